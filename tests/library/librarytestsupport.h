#pragma once

#include <QString>
#include <QStringList>

int RunSimulateCommand(const QStringList& args);
int RunReplayCommand(const QStringList& args);
int RunLoadCommand(const QStringList& args);
int RunLibraryCommand(const QStringList& args);

// Saves a simulated session of the demo machine as a data log file; false when a command failed.
bool MakeSessionFile(const QString& workFolder, const QString& out, int games, int seed);
