#pragma once

#include <QStringList>

#include <cstdio>
#include <span>

// One sub-command of reelscribe-rora-cli. `run` gets the arguments after the command name
// and returns the process exit code: 0 success, 1 usage error, 2 bad input file.
struct TCliCommand {
    const char* Name;
    const char* Summary;
    int (*Run)(const QStringList& args);
};

namespace CliExit {
inline constexpr int Ok = 0;
inline constexpr int Usage = 1;
inline constexpr int BadInput = 2;
} // namespace CliExit

std::span<const TCliCommand> CliCommands();

// Writes one line to stderr, prefixed with the program name.
void CliError(const QString& message);
// Writes text to stdout as UTF-8.
void CliOut(const QString& text);
