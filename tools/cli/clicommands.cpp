/*
 * Holds the fixed table of sub-commands that main searches by name and lists for --help, together
 * with the two output helpers the commands share. Each table row pairs a name and a one-line
 * summary with the Run function declared above it. CliCommands hands out the table as a read-only
 * span over static storage, so the span stays valid for the whole run. CliError and CliOut turn
 * text into UTF-8 and write the bytes unchanged with fwrite; only CliError adds the program-name
 * prefix and a trailing newline.
 */
#include "cli/clicommands.h"

#include <QByteArray>

#include <array>

// Command entry points, each defined in its own file.
// (Add one line here and one in the table below for each new command.)
int RunConfigCommand(const QStringList& args);
int RunConvertCommand(const QStringList& args);
int RunEstimateCommand(const QStringList& args);
int RunExportCsvCommand(const QStringList& args);
int RunPayoutCountCommand(const QStringList& args);
int RunLayoutCommand(const QStringList& args);
int RunLibraryCommand(const QStringList& args);
int RunLoadCommand(const QStringList& args);
int RunRebuildCommand(const QStringList& args);
int RunRecordCommand(const QStringList& args);
int RunReplayCommand(const QStringList& args);
int RunSimulateCommand(const QStringList& args);
int RunSpeakCommand(const QStringList& args);

namespace {

// The size 13 must match the number of rows. One row too many does not compile, and one too few
// leaves a zeroed row with null pointers that the help listing and the lookup would still visit.
// The help text prints the rows in this order, and names must be unique because main runs the
// first match.
const std::array<TCliCommand, 13> Commands{{
    {"config", "show FILE | rewrite IN OUT | convert OLD OUT ...: machine configuration files",
     RunConfigCommand},
    {"convert", "IN OUT: load a data log file of any supported layout and save the current one",
     RunConvertCommand},
    {"estimate", "FILE [--config CFG] --json OUT|-: the setting estimate for a saved session",
     RunEstimateCommand},
    {"export-csv", "FILE [--games OUT --bonuses OUT --games-columns L --bonus-columns L]: CSV export",
     RunExportCsvCommand},
    {"layout",
     "default OUT | rewrite IN OUT [--layout-dir DIR]: write the built-in layout, or load and save a layout "
     "file",
     RunLayoutCommand},
    {"library",
     "import DIR | list --json OUT|- | summary --by day|month|machine|hall --json OUT|- | export-csv OUT "
     "[--library PATH|URL --data-dir DIR]: the session library",
     RunLibraryCommand},
    {"load", "FILE [--json OUT --rows]: load a data log file and print the counters", RunLoadCommand},
    {"payout-count", "FILE --json OUT|-: the payout count tables after loading FILE", RunPayoutCountCommand},
    {"rebuild", "BACKUPFOLDER OUT: make a data log file from an automatic backup folder", RunRebuildCommand},
    {"record", "--device serial:PATH --seconds N --out FILE.pins: record a sampler board's pin samples",
     RunRecordCommand},
    {"replay",
     "--config F --samples F [--start-time T --json OUT --rows --speech-settings F --speech-log OUT]: "
     "pin samples to counters",
     RunReplayCommand},
    {"simulate", "--games N --out FILE [--config F --seed S]: simulated pin samples", RunSimulateCommand},
    {"speak", "TEXT [--host H --port P --voice N]: send one message to the speech program", RunSpeakCommand},
}};

} // namespace

// Returns a span over the static array, so callers can keep it without copying.
std::span<const TCliCommand> CliCommands() {
    return Commands;
}

void CliError(const QString& message) {
    const QByteArray bytes = ("reelscribe-rora-cli: " + message + "\n").toUtf8();
    // fwrite copies the bytes as they are, so a '%' inside the message is never read as a format
    // directive.
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
}

// Adds no newline; callers end their text with "\n" themselves, as main's usage and version texts
// do.
void CliOut(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
}
