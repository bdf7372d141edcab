// "estimate": the setting estimate for a saved session, as the program's window would show it
// right after loading the file.

#include "capture/datacapture.h"
#include "capture/settingestimate.h"
#include "cli/clicommands.h"
#include "cli/clidatalogmessages.h"
#include "datalog/datalogformat.h"
#include "datalog/datalogload.h"
#include "datalog/session/headlessdatalogsession.h"
#include "machineconfig/machineconfigfile.h"
#include "subcounter/subcounter.h"

#include <QCommandLineParser>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <memory>

namespace {

// Takes a machine configuration into the headless session's engine, either from --config or from
// the copy stored in the data log file, and does this before the file is loaded. It then loads the
// file and refuses to go on unless the load is complete and the configuration has a setting
// estimate table. The estimate is built from the engine's games and bonus values and from a source
// that reads the session's sub-counters by index. The result goes out as indented JSON, to
// standard output for "-" and to a truncated file otherwise.
const QString Usage = QStringLiteral("usage: estimate FILE.rlbkz [--config CFG.rlbkmc] --json OUT|-");
const QString Command = QStringLiteral("estimate");

struct TEstimateSession {
    TCliDataLogMessages Messages;
    TDataLogHeadlessSession Session{Messages};

    // The returned function captures this, so it stays usable only while this TEstimateSession
    // lives. Each call reads the current counter value and ratio base games for the index, and it
    // never returns nullopt.
    TSubCounterSource SubCounterSource() const {
        return [this](int index) -> std::optional<TSubCounterObservation> {
            const TSubCounter& counter = Session.SubCounter();
            return TSubCounterObservation{counter.GetNowCounterValue(index), counter.RatioBaseGames(index)};
        };
    }
};

// Takes the configuration into use: CFG when given, else the one stored in the data log file.
bool TakeConfig(TEstimateSession& session, const QString& path, const QString& configPath) {
    // Shared by both branches. When the stored member is empty no read is attempted, so Message
    // stays empty and the error text below gets no suffix.
    TMachineConfigReadError readError;
    // A given --config replaces the stored configuration entirely, and the file's member is not
    // read at all.
    if (!configPath.isEmpty()) {
        if (!session.Session.Engine().LoadDataCaptureMachineConfig(configPath, &readError)) {
            CliError(QStringLiteral("%1: %2: %3").arg(Command, configPath, readError.Message));
            return false;
        }
        return true;
    }
    QString error;
    const std::optional<QByteArray> config =
        ReadDataLogFileMember(path, DataLogMember::MachineConfigBackup, &error);
    // nullopt means the member could not be read, and error then holds the reason.
    if (!config) {
        CliError(QStringLiteral("%1: %2: %3").arg(Command, path, error));
        return false;
    }
    // An empty stored member counts as unusable here, whereas "load" goes on without a
    // configuration, because an estimate cannot be made without a table.
    if (config->isEmpty() ||
        !session.Session.Engine().LoadDataCaptureMachineConfigFromBytes(*config, &readError)) {
        CliError(
            QStringLiteral("%1: %2: the stored machine configuration is not usable%3")
                .arg(Command, path,
                     readError.Message.isEmpty() ? QString() : QStringLiteral(": ") + readError.Message));
        return false;
    }
    return true;
}

// Settings are numbered from 1: Probability[0] becomes setting 1, so a six-entry vector gives
// settings 1 to 6. The qint64 casts select QJsonValue's integer constructor for the counts.
QJsonObject EstimateJson(const TSettingEstimateResult& r) {
    QJsonArray settings;
    for (std::size_t s = 0; s < r.Probability.size(); ++s)
        settings.append(QJsonObject{{QStringLiteral("setting"), static_cast<int>(s + 1)},
                                    {QStringLiteral("probability"), r.Probability[s]}});
    QJsonArray elements;
    for (const TSettingEstimateElementResult& e : r.Elements)
        elements.append(QJsonObject{{QStringLiteral("name"), e.Name},
                                    {QStringLiteral("count"), static_cast<qint64>(e.Observed.Count)},
                                    {QStringLiteral("trials"), static_cast<qint64>(e.Observed.Trials)},
                                    {QStringLiteral("used"), e.Used}});
    return QJsonObject{{QStringLiteral("settings"), settings},
                       {QStringLiteral("expected_setting"), r.ExpectedSetting},
                       {QStringLiteral("expected_payout_ratio"), r.ExpectedPayoutRatio},
                       {QStringLiteral("expected_coins_per_1000_games"), r.ExpectedCoinsPer1000Games},
                       {QStringLiteral("elements"), elements}};
}

} // namespace

int RunEstimateCommand(const QStringList& args) {
    QCommandLineParser parser;
    const QCommandLineOption json(QStringLiteral("json"), QString(), QStringLiteral("OUT"));
    const QCommandLineOption config(QStringLiteral("config"), QString(), QStringLiteral("CFG"));
    parser.addOptions({json, config});
    // This is a usage error when parsing fails, when there is not exactly one file, when --json is
    // missing, or when --config is given with an empty value. An empty value would otherwise fall
    // back silently to the stored configuration, because TakeConfig treats an empty path as
    // absent.
    if (!parser.parse(QStringList{Command} + args) || parser.positionalArguments().size() != 1 ||
        !parser.isSet(json) || (parser.isSet(config) && parser.value(config).isEmpty())) {
        CliError(Usage);
        return CliExit::Usage;
    }
    const QString path = parser.positionalArguments().first();
    // Checked before anything else, so a missing file gets a plain message instead of an archive
    // reader error.
    if (!QFile::exists(path)) {
        CliError(QStringLiteral("%1: %2: file not found").arg(Command, path));
        return CliExit::BadInput;
    }

    // SubCounterSource hands out a pointer into this object, so the object must stay alive until
    // the estimate has been computed.
    const auto session = std::make_unique<TEstimateSession>();
    if (!TakeConfig(*session, path, parser.value(config)))
        return CliExit::BadInput;
    const TDataLogLoadResult result = session->Session.Load(path);
    // A partial load is refused, and all of its problems are joined with "; " into one stderr
    // line.
    if (result.Outcome != TDataLogLoadOutcome::Complete) {
        CliError(QStringLiteral("%1: %2: the file did not load complete: %3")
                     .arg(Command, path, result.Problems.join(QStringLiteral("; "))));
        return CliExit::BadInput;
    }
    const TDataCapture& engine = session->Session.Engine();
    const TXMLMachineConfigSetting& setting = engine.DataCaptureMachineConfig();
    // A zero or negative element count means the configuration carries no estimate table.
    if (setting.SettingEstimate.ElementCount <= 0) {
        CliError(QStringLiteral("%1: the machine configuration has no setting estimate table").arg(Command));
        return CliExit::BadInput;
    }
    const TSettingEstimateResult estimate = EstimateFromCounters(
        setting, engine.Values().GamesValue, engine.Values().BonusValue, session->SubCounterSource());

    const QByteArray bytes = QJsonDocument(EstimateJson(estimate)).toJson(QJsonDocument::Indented);
    const QString outName = parser.value(json);
    // Only "-" means standard output; every other name is opened as a file and truncated.
    if (outName == QLatin1String("-")) {
        CliOut(QString::fromUtf8(bytes));
        return CliExit::Ok;
    }
    QFile out(outName);
    // A short write counts as failure, just as a failed open does.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size()) {
        CliError(QStringLiteral("%1: %2: %3").arg(Command, outName, out.errorString()));
        return CliExit::BadInput;
    }
    return CliExit::Ok;
}
