// "load", "convert" and "rebuild": data log files from the command line, and the save behind
// "replay --save". Only the capture engine's and the pin state change log's members have owners
// here; "convert" carries the other owners' members over unchanged.

#include "capture/datacapture.h"
#include "cli/clicommands.h"
#include "cli/clidatalog.h"
#include "cli/clidatalogmessages.h"
#include "core/messagepresenter.h"
#include "core/statushistory.h"
#include "core/tdatetime.h"
#include "datalog/datalogenginemembers.h"
#include "datalog/datalogload.h"
#include "datalog/datalogrebuild.h"
#include "datalog/datalogregistry.h"
#include "datalog/datalogsave.h"
#include "datalog/ziparchivereader.h"
#include "machineconfig/machineconfigfile.h"

#include <QCommandLineParser>
#include <QFile>
#include <QJsonDocument>

#include <memory>
#include <vector>

namespace {

const QString LoadUsage = QStringLiteral("usage: load FILE.rlbkz [--json OUT|-] [--rows]");
const QString ConvertUsage = QStringLiteral("usage: convert IN.rlbkz OUT.rlbkz");
const QString RebuildUsage = QStringLiteral("usage: rebuild BACKUPFOLDER OUT.rlbkz");
const QString StandardOutputName = QStringLiteral("-");

// "load": exit codes by outcome.
constexpr int LoadExitIncomplete = 1;
constexpr int LoadExitUnreadable = 2;

// Members of owners this program does not have, kept as they were read.
class TPassThroughMembers : public TDataLogMemberProvider {
public:
    explicit TPassThroughMembers(QStringList names) : Names(std::move(names)) {}

    bool ReadsMember(const QString& name) const override { return Names.contains(name); }

    bool WriteMembers(TDataLogMemberWriter& writer) override {
        for (qsizetype i = 0; i < Names.size(); ++i) {
            if (Kept[i] && !writer.AddMember(Names[i], *Kept[i]))
                return false;
        }
        return true;
    }
    bool ReadMembers(TDataLogMemberReader& reader) override {
        Kept.clear();
        for (const QString& name : Names)
            Kept.push_back(reader.Take(name));
        return true;
    }

private:
    QStringList Names;
    std::vector<std::optional<QByteArray>> Kept;
};

// An engine with the members the command line owns.
struct TCliDataLogSession {
    TCliDataLogMessages Messages;
    TAppStatus Status;
    TDataCapture Engine{Messages, Status};
    TDataLogEngineMembers Members{Engine};
};

// Takes the file's machine configuration into use, so that the ratios are those of the session.
// False only when the file cannot be opened as an archive at all.
bool LoadConfigurationOf(const QString& path, TDataCapture& engine, const QString& command) {
    QString error;
    if (!TZipArchiveReader::Open(path, &error)) {
        CliError(QStringLiteral("%1: %2: %3").arg(command, path, error));
        return false;
    }
    const std::optional<QByteArray> config =
        ReadDataLogFileMember(path, DataLogMember::MachineConfigBackup, &error);
    TMachineConfigReadError configError;
    if (!config)
        CliError(QStringLiteral("%1: %2: %3").arg(command, path, error));
    else if (!config->isEmpty() && !engine.LoadDataCaptureMachineConfigFromBytes(*config, &configError))
        CliError(QStringLiteral("%1: %2: machine configuration: %3").arg(command, path, configError.Message));
    return true;
}

TDataLogLoadResult LoadForCli(TCliDataLogSession& session, const QString& path, const QString& command) {
    TDataLogLoadResult result =
        LoadDataLogFile(session.Engine, session.Members.Registry, path, TDataLogLoadOptions{}, nullptr);
    for (const QString& problem : result.Problems)
        CliError(QStringLiteral("%1: %2: %3").arg(command, path, problem));
    return result;
}

bool WriteJson(const QString& outName, const QByteArray& json) {
    if (outName.isEmpty() || outName == StandardOutputName) {
        CliOut(QString::fromUtf8(json));
        return true;
    }
    QFile out(outName);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(json) != json.size()) {
        CliError(QStringLiteral("load: %1: %2").arg(outName, out.errorString()));
        return false;
    }
    return true;
}

bool SaveSession(const TDataLogMemberRegistry& registry, const QString& path, const QString& memo,
                 const QString& command) {
    const TDataLogSaveRequest request{path, memo, TDataLogOverwrite::Replace, TDateTimeConv::Now()};
    const TDataLogSaveResult result = SaveDataLogFile(registry, request, nullptr, nullptr);
    if (result.Outcome != TDataLogSaveOutcome::Written) {
        CliError(QStringLiteral("%1: %2: %3").arg(command, path, result.Error));
        return false;
    }
    return true;
}

} // namespace

bool SaveCapturedSession(TDataCapture& engine, const QString& path) {
    TDataLogEngineMembers members(engine);
    return SaveSession(members.Registry, path, QString(), QStringLiteral("replay"));
}

int RunLoadCommand(const QStringList& args) {
    QCommandLineParser parser;
    const QCommandLineOption jsonOption(QStringLiteral("json"), QString(), QStringLiteral("OUT"));
    const QCommandLineOption rowsOption(QStringLiteral("rows"));
    parser.addOptions({jsonOption, rowsOption});
    if (!parser.parse(QStringList{QStringLiteral("load")} + args) ||
        parser.positionalArguments().size() != 1) {
        CliError(LoadUsage);
        return CliExit::Usage;
    }
    const QString path = parser.positionalArguments().first();
    const auto session = std::make_unique<TCliDataLogSession>();
    if (!LoadConfigurationOf(path, session->Engine, QStringLiteral("load")))
        return LoadExitUnreadable;
    const TDataLogLoadResult result = LoadForCli(*session, path, QStringLiteral("load"));
    if (result.Outcome == TDataLogLoadOutcome::Unreadable)
        return LoadExitUnreadable;

    const bool complete = result.Outcome == TDataLogLoadOutcome::Complete;
    QJsonObject report = CaptureReportJson(
        session->Engine, parser.isSet(rowsOption) ? TCaptureReportRows::With : TCaptureReportRows::Without);
    report.insert(QStringLiteral("Complete"), complete);
    if (!WriteJson(parser.value(jsonOption), QJsonDocument(report).toJson(QJsonDocument::Indented)))
        return LoadExitUnreadable;
    return complete ? CliExit::Ok : LoadExitIncomplete;
}

int RunConvertCommand(const QStringList& args) {
    if (args.size() != 2) {
        CliError(ConvertUsage);
        return CliExit::Usage;
    }
    const QString& in = args[0];
    const QString& out = args[1];
    const auto session = std::make_unique<TCliDataLogSession>();
    // The other owners' members and the file memo go over as they are.
    TPassThroughMembers subCounter({DataLogMember::SubCounter, DataLogMember::SubCounterStatus});
    TPassThroughMembers speechLink({DataLogMember::BouLink});
    TPassThroughMembers playMemo({DataLogMember::PlayMemo});
    std::vector<std::unique_ptr<TPassThroughMembers>> forms;
    const std::vector<std::pair<TDataLogMemberSlot, QString>> formSlots{
        {TDataLogMemberSlot::FormMain, DataLogMember::FormMain},
        {TDataLogMemberSlot::FormGamesLog, DataLogMember::FormGamesLog},
        {TDataLogMemberSlot::FormBonusLog, DataLogMember::FormBonusLog},
        {TDataLogMemberSlot::FormPayoutCount, DataLogMember::FormPayoutCount},
        {TDataLogMemberSlot::FormPlayMemo, DataLogMember::FormPlayMemo},
        {TDataLogMemberSlot::FormCoinChart, DataLogMember::FormCoinChart},
        {TDataLogMemberSlot::FormSubCounter, DataLogMember::FormSubCounter},
        {TDataLogMemberSlot::FormVirtualBalance, DataLogMember::FormVirtualBalance},
        {TDataLogMemberSlot::FormPinMonitor, DataLogMember::FormPinMonitor},
    };
    session->Members.Registry.Register(TDataLogMemberSlot::SubCounter, &subCounter);
    session->Members.Registry.Register(TDataLogMemberSlot::SpeechLink, &speechLink);
    session->Members.Registry.Register(TDataLogMemberSlot::PlayMemo, &playMemo);
    for (const auto& [slot, name] : formSlots) {
        forms.push_back(std::make_unique<TPassThroughMembers>(QStringList{name}));
        session->Members.Registry.Register(slot, forms.back().get());
    }

    if (!LoadConfigurationOf(in, session->Engine, QStringLiteral("convert")))
        return CliExit::BadInput;
    const std::optional<QString> memo = ReadDataLogFileMemo(in);
    const TDataLogLoadResult result = LoadForCli(*session, in, QStringLiteral("convert"));
    if (result.Outcome != TDataLogLoadOutcome::Complete) {
        CliError(QStringLiteral("convert: %1: not converted, the file did not load complete").arg(in));
        return CliExit::BadInput;
    }
    // The memo member ends every line with CR LF; the save adds the last one again.
    QString fileMemo = memo.value_or(QString());
    if (fileMemo.endsWith(QStringLiteral("\r\n")))
        fileMemo.chop(2);
    return SaveSession(session->Members.Registry, out, fileMemo, QStringLiteral("convert"))
               ? CliExit::Ok
               : CliExit::BadInput;
}

int RunRebuildCommand(const QStringList& args) {
    if (args.size() != 2) {
        CliError(RebuildUsage);
        return CliExit::Usage;
    }
    QString error;
    if (!DataLogRebuild::MakeDataLogFileFromBackupFolder(args[0], args[1], &error)) {
        CliError(QStringLiteral("rebuild: %1").arg(error));
        return CliExit::BadInput;
    }
    return CliExit::Ok;
}
