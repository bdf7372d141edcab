// "load", "convert" and "rebuild": data log files from the command line, and the save behind
// "replay --save". They load and save through a headless session, whose members are those the
// program has: the program opens what they write and they accept what the program accepts. The
// members of the program's windows, speech link and play memo go over unchanged.

#include "capture/datacapture.h"
#include "cli/clicommands.h"
#include "cli/clidatalog.h"
#include "cli/clidatalogmessages.h"
#include "core/tdatetime.h"
#include "datalog/datalogload.h"
#include "datalog/datalogrebuild.h"
#include "datalog/session/headlessdatalogsession.h"
#include "datalog/ziparchivereader.h"
#include "machineconfig/machineconfigfile.h"

#include <QCommandLineParser>
#include <QFile>
#include <QJsonDocument>

#include <memory>

namespace {

const QString LoadUsage = QStringLiteral("usage: load FILE.rlbkz [--json OUT|-] [--rows]");
const QString ConvertUsage = QStringLiteral("usage: convert IN.rlbkz OUT.rlbkz");
const QString RebuildUsage = QStringLiteral("usage: rebuild BACKUPFOLDER OUT.rlbkz");
const QString StandardOutputName = QStringLiteral("-");

// "load": exit codes by outcome.
constexpr int LoadExitIncomplete = 1;
constexpr int LoadExitUnreadable = 2;

// A headless session whose dialogs become lines on stderr.
struct TCliDataLogSession {
    TCliDataLogMessages Messages;
    TDataLogHeadlessSession Session{Messages};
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

TDataLogLoadResult LoadForCli(TDataLogHeadlessSession& session, const QString& path, const QString& command) {
    TDataLogLoadResult result = session.Load(path);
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

bool SaveSession(TDataLogHeadlessSession& session, const QString& path, const QString& memo,
                 const QString& command) {
    const TDataLogSaveResult result = session.Save(path, memo, TDateTimeConv::Now());
    if (result.Outcome != TDataLogSaveOutcome::Written) {
        CliError(QStringLiteral("%1: %2: %3").arg(command, path, result.Error));
        return false;
    }
    return true;
}

} // namespace

bool SaveCapturedSession(TDataLogHeadlessSession& session, const QString& path) {
    return SaveSession(session, path, QString(), QStringLiteral("replay"));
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
    const auto cli = std::make_unique<TCliDataLogSession>();
    TDataLogHeadlessSession& session = cli->Session;
    if (!LoadConfigurationOf(path, session.Engine(), QStringLiteral("load")))
        return LoadExitUnreadable;
    const TDataLogLoadResult result = LoadForCli(session, path, QStringLiteral("load"));
    if (result.Outcome == TDataLogLoadOutcome::Unreadable)
        return LoadExitUnreadable;

    const bool complete = result.Outcome == TDataLogLoadOutcome::Complete;
    QJsonObject report = CaptureReportJson(
        session.Engine(), parser.isSet(rowsOption) ? TCaptureReportRows::With : TCaptureReportRows::Without);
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
    const auto cli = std::make_unique<TCliDataLogSession>();
    TDataLogHeadlessSession& session = cli->Session;
    if (!LoadConfigurationOf(in, session.Engine(), QStringLiteral("convert")))
        return CliExit::BadInput;
    const std::optional<QString> memo = ReadDataLogFileMemo(in);
    const TDataLogLoadResult result = LoadForCli(session, in, QStringLiteral("convert"));
    if (result.Outcome != TDataLogLoadOutcome::Complete) {
        CliError(QStringLiteral("convert: %1: not converted, the file did not load complete").arg(in));
        return CliExit::BadInput;
    }
    // The memo member ends every line with CR LF; the save adds the last one again.
    QString fileMemo = memo.value_or(QString());
    if (fileMemo.endsWith(QStringLiteral("\r\n")))
        fileMemo.chop(2);
    return SaveSession(session, out, fileMemo, QStringLiteral("convert")) ? CliExit::Ok : CliExit::BadInput;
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
