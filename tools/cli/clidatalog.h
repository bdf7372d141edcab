#pragma once

#include <QJsonObject>
#include <QString>

class TDataCapture;

enum class TCaptureReportRows { Without, With };

// The replay report of an engine's state (cli_replay.cpp); "load" prints the same.
QJsonObject CaptureReportJson(const TDataCapture& engine, TCaptureReportRows rows);

// Saves the engine's session as a data log file (cli_datalog.cpp), replacing an existing file and
// keeping it as ".old". Reports a failure on stderr.
bool SaveCapturedSession(TDataCapture& engine, const QString& path);
