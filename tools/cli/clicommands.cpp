#include "cli/clicommands.h"

#include <QByteArray>

#include <array>

// Command entry points, each defined in its own file.
// (Add one line here and one in the table below for each new command.)
int RunConfigCommand(const QStringList& args);
int RunReplayCommand(const QStringList& args);
int RunSimulateCommand(const QStringList& args);

namespace {

const std::array<TCliCommand, 3> Commands{{
    {"config", "show FILE | rewrite IN OUT: read and write machine configuration files", RunConfigCommand},
    {"replay", "--config F --samples F [--start-time T --json OUT --rows]: pin samples to counters",
     RunReplayCommand},
    {"simulate", "--games N --out FILE [--config F --seed S]: simulated pin samples", RunSimulateCommand},
}};

} // namespace

std::span<const TCliCommand> CliCommands() { return Commands; }

void CliError(const QString& message) {
    const QByteArray bytes = ("reelscribe-rora-cli: " + message + "\n").toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
}

void CliOut(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
}
