// "config": shows a machine configuration file as JSON, or reads and writes it again.

#include "cli/clicommands.h"
#include "machineconfig/machineconfigfile.h"
#include "machineconfig/machineconfigjson.h"

#include <QJsonDocument>

namespace {

const QString UsageText = QStringLiteral("usage: config show FILE | config rewrite IN OUT");

// Reads a usable configuration, or reports on stderr why the file is not one.
bool ReadUsableConfig(const QString& FileName, TXMLMachineConfigSetting& Setting) {
    TMachineConfigReadError error;
    if (ReadMachineConfigFromFile(FileName, Setting, &error))
        return true;
    CliError(QStringLiteral("config: %1: %2").arg(FileName, error.Message));
    return false;
}

int Show(const QString& FileName) {
    TXMLMachineConfigSetting setting;
    if (!ReadUsableConfig(FileName, setting))
        return CliExit::BadInput;
    CliOut(QString::fromUtf8(QJsonDocument(MachineConfigToJson(setting)).toJson(QJsonDocument::Indented)));
    return CliExit::Ok;
}

// The same as loading the file into the editor and saving it unchanged.
int Rewrite(const QString& InFileName, const QString& OutFileName) {
    TXMLMachineConfigSetting setting;
    if (!ReadUsableConfig(InFileName, setting))
        return CliExit::BadInput;
    QString message;
    if (!WriteMachineConfig(OutFileName, setting, &message)) {
        CliError(QStringLiteral("config: %1").arg(message));
        return CliExit::BadInput;
    }
    return CliExit::Ok;
}

} // namespace

int RunConfigCommand(const QStringList& args) {
    if (args.size() == 2 && args[0] == QLatin1String("show"))
        return Show(args[1]);
    if (args.size() == 3 && args[0] == QLatin1String("rewrite"))
        return Rewrite(args[1], args[2]);
    CliError(UsageText);
    return CliExit::Usage;
}
