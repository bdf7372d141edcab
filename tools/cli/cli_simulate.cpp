// "simulate": writes the simulated machine's pin samples straight to a file, as fast as it can.

#include "cli/clicommands.h"
#include "device/simulatedmachine.h"
#include "device/simulatorconfig.h"
#include "machineconfig/machineconfigfile.h"

#include <QCommandLineParser>
#include <QSaveFile>

#include <optional>

namespace {

const QString UsageText =
    QStringLiteral("usage: simulate [--config FILE.rlbkmc] --games N [--seed S] --out FILE.pins");

// Seed defaults to 1, the same as the --seed option default. An empty ConfigFileName means no
// config file.
struct TSimulateArgs {
    QString ConfigFileName;
    qint64 Games = 0;
    uint32_t Seed = 1;
    QString OutFileName;
};

// --games must parse as a positive integer. --seed must parse as an unsigned number, so "-1" or
// "x" is refused. --out must be given, while --config is optional.
std::optional<TSimulateArgs> ParseArgs(const QStringList& args) {
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("config"), QString(), QStringLiteral("file")});
    parser.addOption({QStringLiteral("games"), QString(), QStringLiteral("count")});
    parser.addOption({QStringLiteral("seed"), QString(), QStringLiteral("seed"), QStringLiteral("1")});
    parser.addOption({QStringLiteral("out"), QString(), QStringLiteral("file")});
    if (!parser.parse(QStringList{QStringLiteral("simulate")} + args) ||
        !parser.positionalArguments().isEmpty())
        return std::nullopt;
    TSimulateArgs parsed;
    bool gamesOk = false;
    bool seedOk = false;
    parsed.ConfigFileName = parser.value(QStringLiteral("config"));
    parsed.Games = parser.value(QStringLiteral("games")).toLongLong(&gamesOk);
    parsed.Seed = parser.value(QStringLiteral("seed")).toUInt(&seedOk);
    parsed.OutFileName = parser.value(QStringLiteral("out"));
    if (!gamesOk || parsed.Games <= 0 || !seedOk || parsed.OutFileName.isEmpty())
        return std::nullopt;
    return parsed;
}

// Converts a sample count to H:MM:SS at 1170 samples per second, dropping any part second. Hours
// do not wrap. For example, 4212000 samples give 3600 seconds and "1:00:00".
QString Duration(qint64 samples) {
    const qint64 seconds = samples / 1170;
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600)
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

int RunSimulateCommand(const QStringList& args) {
    const std::optional<TSimulateArgs> parsed = ParseArgs(args);
    if (!parsed) {
        CliError(UsageText);
        return CliExit::Usage;
    }

    // Without a config, only the seed is set on default parameters. With one, params is replaced
    // entirely and the seed is passed in again.
    TSimulatedMachineParams params;
    params.Seed = parsed->Seed;
    if (!parsed->ConfigFileName.isEmpty()) {
        TXMLMachineConfigSetting config;
        TMachineConfigReadError error;
        if (!ReadMachineConfigFromFile(parsed->ConfigFileName, config, &error)) {
            CliError(QStringLiteral("simulate: %1: %2").arg(parsed->ConfigFileName, error.Message));
            return CliExit::BadInput;
        }
        params = SimulatorParamsFromMachineConfig(config, parsed->Seed);
    }

    // QSaveFile writes to a temporary file and replaces the target only on commit(). Every early
    // return leaves an existing file untouched.
    QSaveFile out(parsed->OutFileName);
    if (!out.open(QIODevice::WriteOnly)) {
        CliError(QStringLiteral("simulate: %1: %2").arg(parsed->OutFileName, out.errorString()));
        return CliExit::BadInput;
    }
    TSimulatedMachine machine(params);
    // Blocks are written in the order the simulator produces them. The write results are not
    // checked here.
    machine.GenerateGames(parsed->Games, [&out](std::span<const uint8_t> block) {
        out.write(reinterpret_cast<const char*>(block.data()), static_cast<qint64>(block.size()));
    });
    // QSaveFile remembers a failed write, so commit() then returns false and discards the
    // temporary file.
    if (!out.commit()) {
        CliError(QStringLiteral("simulate: %1: %2").arg(parsed->OutFileName, out.errorString()));
        return CliExit::BadInput;
    }

    // The stats are read only after generation is complete, so they describe the whole file.
    const TSimulatedMachineStats& stats = machine.Stats();
    CliOut(QStringLiteral("%1 games (BIG %2, REG %3, ART %4), coins in %5, out %6, %7 samples (%8) -> %9\n")
               .arg(stats.Games)
               .arg(stats.BigCount)
               .arg(stats.RegCount)
               .arg(stats.ArtCount)
               .arg(stats.CoinsIn)
               .arg(stats.CoinsOut)
               .arg(stats.Samples)
               .arg(Duration(stats.Samples), parsed->OutFileName));
    return CliExit::Ok;
}
