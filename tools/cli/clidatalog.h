#pragma once

#include <QJsonObject>
#include <QString>

class TDataCapture;
class TDataLogHeadlessSession;

enum class TCaptureReportRows { Without, With };

// The replay report of an engine's state (cli_replay.cpp); "load" prints the same.
QJsonObject CaptureReportJson(const TDataCapture& engine, TCaptureReportRows rows);

// Saves the session as a data log file (cli_datalog.cpp), replacing an existing file and keeping
// it as ".old". Reports a failure on stderr.
bool SaveCapturedSession(TDataLogHeadlessSession& session, const QString& path);
