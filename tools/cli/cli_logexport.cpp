// "export-csv" and "payout-count": what the export window and the payout count window would show
// right after the program loaded a data log file.

#include "capture/datacapture.h"
#include "cli/clicommands.h"
#include "cli/clidatalogmessages.h"
#include "datalog/csvexport.h"
#include "datalog/datalogformat.h"
#include "datalog/datalogload.h"
#include "datalog/logwindowsettings.h"
#include "datalog/payoutcount.h"
#include "datalog/session/headlessdatalogsession.h"

#include <QCommandLineParser>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstring>
#include <memory>

namespace {

// Implements "export-csv" and "payout-count". Each loads a data log file completely into a
// headless session, after first taking in the machine configuration stored in that file.
// export-csv checks its column lists and its bonus filter before the session loads, so bad options
// end with a usage exit without loading the log. It then writes the games and bonus CSV files for
// whichever output options are given, taking them in that order. payout-count rebuilds the payout
// count tables from the loaded logs, applies the show-item switches kept from the file, and writes
// everything as JSON.
const QString ExportUsage = QStringLiteral(
    "usage: export-csv FILE.rlbkz [--games OUT.csv] [--bonuses OUT.csv] [--games-columns LIST] "
    "[--bonus-columns LIST] [--show-counters LIST] [--show-not-reached yes|no]");
const QString PayoutUsage = QStringLiteral("usage: payout-count FILE.rlbkz --json OUT|-");

// A headless session whose dialogs become lines on stderr.
struct TCliSession {
    // Messages is declared first, so it is constructed before Session, which receives it, and is
    // destroyed after it.
    TCliDataLogMessages Messages;
    TDataLogHeadlessSession Session{Messages};
};

// Loads FILE with its machine configuration; false (after one stderr line) unless it loaded complete.
bool LoadComplete(TCliSession& cli, const QString& path, const QString& command) {
    QString error;
    // Unlike "load", a stored configuration that fails to parse is passed over silently, because
    // the result of the call below is not used; an empty member is skipped.
    const std::optional<QByteArray> config =
        ReadDataLogFileMember(path, DataLogMember::MachineConfigBackup, &error);
    if (!config) {
        CliError(QStringLiteral("%1: %2: %3").arg(command, path, error));
        return false;
    }
    if (!config->isEmpty())
        cli.Session.Engine().LoadDataCaptureMachineConfigFromBytes(*config);
    const TDataLogLoadResult result = cli.Session.Load(path);
    // Anything short of a complete load is refused, with all of its problems joined into one
    // stderr line.
    if (result.Outcome != TDataLogLoadOutcome::Complete) {
        CliError(QStringLiteral("%1: %2: the file did not load complete: %3")
                     .arg(command, path, result.Problems.join(QStringLiteral("; "))));
        return false;
    }
    return true;
}

// The snapshot as the file stored it: the time of the "最新" line is the stored time.
TDataCaptureNowStatus_NEW_c1 StoredSnapshot(const TDataCapture& engine, const QString& path) {
    // The snapshot starts from the engine's current status. Only the games log time is replaced,
    // and only when the LastStatus member is exactly the size of TDataLogStatusRecord; otherwise
    // the engine's time stays.
    TDataCaptureNowStatus_NEW_c1 status;
    engine.SaveNowDataCaptureStatusToBuffer(status);
    QString error;
    const std::optional<QByteArray> bytes = ReadDataLogFileMember(path, DataLogMember::LastStatus, &error);
    TDataLogStatusRecord record;
    if (bytes && bytes->size() == static_cast<qsizetype>(sizeof(record))) {
        std::memcpy(&record, bytes->constData(), sizeof(record));
        status.GamesLog.DateTime = record.Status.GamesLog.DateTime;
    }
    return status;
}

// The filter starts from the bonus log window's document stored in the file, or from a default
// filter when that member cannot be read. The command-line options then override its parts.
// Returns nullopt after one stderr line for a bad value.
std::optional<TBonusLogFilter> FilterFor(const QString& path, const QCommandLineParser& parser,
                                         const QCommandLineOption& counters,
                                         const QCommandLineOption& notReached) {
    QString error;
    const std::optional<QByteArray> document =
        ReadDataLogFileMember(path, DataLogMember::FormBonusLog, &error);
    TBonusLogFilter filter =
        document ? LogWindowSettings::BonusLogFilterFromDocument(*document) : TBonusLogFilter{};
    if (parser.isSet(counters)) {
        // "all" and "none" as for the column lists.
        const QString list = parser.value(counters).trimmed();
        // "all" sets every counter and "none" clears them all. A list clears every counter and
        // then sets the named ones, so "2,5" shows only counters 2 and 5, which are indices 1 and
        // 4. An empty list shows none.
        filter.ShowBonusCounter.fill(list == QLatin1String("all"));
        const bool named = list != QLatin1String("all") && list != QLatin1String("none");
        // Empty parts are skipped, so "2,,5" is the same as "2,5".
        for (const QString& part : named ? list.split(QLatin1Char(','), Qt::SkipEmptyParts) : QStringList()) {
            bool ok = false;
            const int n = part.trimmed().toInt(&ok);
            // Counters are numbered 1 to BonusCounterCount, so n - 1 below is always a valid
            // index.
            if (!ok || n < 1 || n > BonusCounterCount) {
                CliError(QStringLiteral("export-csv: --show-counters: not a counter 1-6: %1").arg(part));
                return std::nullopt;
            }
            filter.ShowBonusCounter[n - 1] = true;
        }
    }
    if (parser.isSet(notReached)) {
        const QString value = parser.value(notReached);
        // Only lowercase "yes" or "no" is accepted.
        if (value != QLatin1String("yes") && value != QLatin1String("no")) {
            CliError(QStringLiteral("export-csv: --show-not-reached: yes or no"));
            return std::nullopt;
        }
        filter.ShowBonusNotReached = value == QLatin1String("yes");
    }
    return filter;
}

bool WriteOut(const QString& outName, const QByteArray& bytes, const QString& command) {
    // Unlike the library command's writer, an empty name also means standard output.
    if (outName.isEmpty() || outName == QLatin1String("-")) {
        CliOut(QString::fromUtf8(bytes));
        return true;
    }
    QFile out(outName);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size()) {
        CliError(QStringLiteral("%1: %2: %3").arg(command, outName, out.errorString()));
        return false;
    }
    return true;
}

} // namespace

int RunExportCsvCommand(const QStringList& args) {
    QCommandLineParser parser;
    const QCommandLineOption games(QStringLiteral("games"), QString(), QStringLiteral("OUT"));
    const QCommandLineOption bonuses(QStringLiteral("bonuses"), QString(), QStringLiteral("OUT"));
    const QCommandLineOption gamesColumns(QStringLiteral("games-columns"), QString(), QStringLiteral("LIST"));
    const QCommandLineOption bonusColumns(QStringLiteral("bonus-columns"), QString(), QStringLiteral("LIST"));
    const QCommandLineOption counters(QStringLiteral("show-counters"), QString(), QStringLiteral("LIST"));
    const QCommandLineOption notReached(QStringLiteral("show-not-reached"), QString(),
                                        QStringLiteral("yes|no"));
    parser.addOptions({games, bonuses, gamesColumns, bonusColumns, counters, notReached});
    if (!parser.parse(QStringList{QStringLiteral("export-csv")} + args) ||
        parser.positionalArguments().size() != 1) {
        CliError(ExportUsage);
        return CliExit::Usage;
    }
    QString unknown;
    // When a column option is absent, "all" columns are used. A bad name in either list is a usage
    // error.
    const auto gamesOn = CsvExport::ParseGamesColumns(
        parser.isSet(gamesColumns) ? parser.value(gamesColumns) : QStringLiteral("all"), &unknown);
    const auto bonusOn = CsvExport::ParseBonusColumns(
        parser.isSet(bonusColumns) ? parser.value(bonusColumns) : QStringLiteral("all"), &unknown);
    if (!gamesOn || !bonusOn) {
        CliError(QStringLiteral("export-csv: unknown column: %1").arg(unknown));
        return CliExit::Usage;
    }
    const QString path = parser.positionalArguments().first();
    // This reads the file's bonus window document before the session loads, so a bad filter option
    // stops the command before any loading.
    const std::optional<TBonusLogFilter> filter = FilterFor(path, parser, counters, notReached);
    if (!filter)
        return CliExit::Usage;

    const auto cli = std::make_unique<TCliSession>();
    if (!LoadComplete(*cli, path, QStringLiteral("export-csv")))
        return CliExit::BadInput;
    const TDataCapture& engine = cli->Session.Engine();
    const TCaptureLogs& logs = engine.Logs();
    const TLogCounterCaptions captions = TLogCounterCaptions::FromConfig(engine.DataCaptureMachineConfig());
    QString error;
    // With neither --games nor --bonuses the file is still loaded, nothing is written, and the
    // exit is Ok.
    if (parser.isSet(games)) {
        // An empty log writes no file, yet the command goes on to the bonuses and still exits Ok.
        if (logs.GamesLogDataCount == 0) {
            CliError(QStringLiteral("export-csv: the games log is empty; nothing written"));
        } else {
            // The stored-time snapshot is built only when a games CSV is wanted.
            const TDataCaptureNowStatus_NEW_c1 status = StoredSnapshot(engine, path);
            const CsvExport::TGamesCsvSource source{logs, status, engine.Values().CoinsContinuousTotalValue,
                                                    captions};
            // A failure here returns at once, so the bonus CSV is then not written either.
            if (!CsvExport::WriteFile(
                    parser.value(games),
                    [&](const CsvExport::TCsvSink& sink) {
                        return CsvExport::WriteGamesCsv(source, *gamesOn, sink);
                    },
                    &error)) {
                CliError(QStringLiteral("export-csv: %1: %2").arg(parser.value(games), error));
                return CliExit::BadInput;
            }
        }
    }
    if (parser.isSet(bonuses)) {
        if (logs.BonusLogDataCount == 0) {
            CliError(QStringLiteral("export-csv: the bonus log is empty; nothing written"));
        } else {
            // The filter picks the bonus log rows to export, and only those rows are handed to the
            // writer.
            const std::vector<std::int32_t> rows = RefineBonusLogData(logs, *filter);
            if (!CsvExport::WriteFile(
                    parser.value(bonuses),
                    [&](const CsvExport::TCsvSink& sink) {
                        return CsvExport::WriteBonusCsv(logs, rows, captions, *bonusOn, sink);
                    },
                    &error)) {
                CliError(QStringLiteral("export-csv: %1: %2").arg(parser.value(bonuses), error));
                return CliExit::BadInput;
            }
        }
    }
    return CliExit::Ok;
}

QJsonObject PayoutCountJson(const TPayoutCount& count) {
    QJsonArray tables;
    // For each table, the raw PayoutCount entries go out as integer arrays next to the grid rows
    // the window shows, which GridRows narrows by ShowItemFlag.
    for (int t = 0; t < TPayoutCount::TableCount; ++t) {
        const TPayoutCountTable& table = count.Tables[t];
        QJsonArray entries;
        for (const TPayoutCountTable::TEntry& entry : table.PayoutCount) {
            QJsonArray values;
            for (const std::int32_t v : entry)
                values.append(v);
            entries.append(values);
        }
        QJsonArray rows;
        for (const QStringList& row : table.GridRows(count.ShowItemFlag))
            rows.append(QJsonArray::fromStringList(row));
        tables.append(QJsonObject{
            {QStringLiteral("name"), TPayoutCount::TableName(t)},
            {QStringLiteral("CalcBaseGames"), table.CalcBaseGames},
            {QStringLiteral("CalcModeGames"), table.CalcModeGames},
            {QStringLiteral("CalcPayoutGames"), table.CalcPayoutGames},
            {QStringLiteral("PayoutCount"), entries},
            {QStringLiteral("labels"),
             QJsonObject{{QStringLiteral("base"), table.BaseGamesText()},
                         {QStringLiteral("mode"), table.ModeGamesText()},
                         {QStringLiteral("state_ratio"), table.StateRatioText()},
                         {QStringLiteral("payout_ratio"), table.PayoutRatioText()}}},
            {QStringLiteral("rows"), rows},
        });
    }
    return QJsonObject{{QStringLiteral("ShowItemFlag"), static_cast<qint64>(count.ShowItemFlag)},
                       {QStringLiteral("tables"), tables}};
}

int RunPayoutCountCommand(const QStringList& args) {
    QCommandLineParser parser;
    const QCommandLineOption json(QStringLiteral("json"), QString(), QStringLiteral("OUT"));
    parser.addOption(json);
    if (!parser.parse(QStringList{QStringLiteral("payout-count")} + args) ||
        parser.positionalArguments().size() != 1 || !parser.isSet(json)) {
        CliError(PayoutUsage);
        return CliExit::Usage;
    }
    const QString path = parser.positionalArguments().first();
    const auto cli = std::make_unique<TCliSession>();
    if (!LoadComplete(*cli, path, QStringLiteral("payout-count")))
        return CliExit::BadInput;
    TPayoutCount count;
    // The tables are computed from the loaded logs. The switches come from what the session kept
    // while loading, and the file is not read again.
    count.Rebuild(cli->Session.Engine().Logs());
    // The rows the window shows: the switches of its document in the file, all rows without one.
    if (const std::optional<QByteArray> document =
            cli->Session.Members().Kept(DataLogMember::FormPayoutCount))
        count.ShowItemFlag = LogWindowSettings::PayoutShowItemFlagFromDocument(*document);
    return WriteOut(parser.value(json), QJsonDocument(PayoutCountJson(count)).toJson(QJsonDocument::Indented),
                    QStringLiteral("payout-count"))
               ? CliExit::Ok
               : CliExit::BadInput;
}
