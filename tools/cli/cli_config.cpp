// "config": shows a machine configuration file as JSON, reads and writes it again, or converts an
// old ".mcnf" file as the converter wizard and the editor's save would.

#include "cli/clicommands.h"
#include "machineconfig/machineconfigconverter.h"
#include "machineconfig/machineconfigeditor.h"
#include "machineconfig/machineconfigfile.h"
#include "machineconfig/machineconfigjson.h"
#include "machineconfig/machineconfigtables.h"

#include <QJsonDocument>

#include <algorithm>
#include <optional>

namespace {

// Printed for every usage error, including a failed parse of the convert options.
const QString UsageText = QStringLiteral(
    "usage: config show FILE | config rewrite IN OUT | config convert OLD.mcnf OUT.rlbkmc "
    "--bonus-types I1,I2,I3,I4 --signal1 P --signal2 P --signal3 P [--name TEXT] [--memo TEXT]");

// Reads a usable configuration, or reports on stderr why the file is not one.
bool ReadUsableConfig(const QString& FileName, TXMLMachineConfigSetting& Setting) {
    // Fills Setting and returns true on success; otherwise the reader's message is printed
    // together with the file name.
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
    // The configuration is turned into JSON and printed as indented UTF-8 text.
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

// Name and Memo are optional, so a value is only put into the pages when the option was given,
// while BonusTypes and each signal are required.
struct TConvertOptions {
    QString OldFileName;
    QString OutFileName;
    QString BonusTypes;
    std::array<QString, ConvertNewSignalCount> Signals;
    std::optional<QString> Name;
    std::optional<QString> Memo;
};

// Parses the arguments after "convert"; false on a usage error.
bool ParseConvertOptions(const QStringList& Args, TConvertOptions& Options) {
    QStringList files;
    std::array<bool, ConvertNewSignalCount> signalGiven{};
    bool typesGiven = false;
    for (qsizetype i = 0; i < Args.size(); ++i) {
        const QString& arg = Args[i];
        if (!arg.startsWith(QLatin1String("--"))) {
            files.append(arg);
            continue;
        }
        if (i + 1 >= Args.size())
            return false;
        const QString value = Args[++i];
        if (arg == QLatin1String("--bonus-types")) {
            Options.BonusTypes = value;
            typesGiven = true;
        } else if (arg == QLatin1String("--name")) {
            Options.Name = value;
        } else if (arg == QLatin1String("--memo")) {
            Options.Memo = value;
        } else {
            bool matched = false;
            // Compares against --signal1 up to --signalN, so the option number is one more than
            // the array slot.
            for (int t = 0; t < ConvertNewSignalCount; ++t) {
                if (arg == QStringLiteral("--signal%1").arg(t + 1)) {
                    Options.Signals[static_cast<std::size_t>(t)] = value;
                    signalGiven[static_cast<std::size_t>(t)] = true;
                    matched = true;
                }
            }
            if (!matched)
                return false;
        }
    }
    // Requires exactly two file names, the old file and then the output, plus the bonus types and
    // every signal option.
    if (files.size() != 2 || !typesGiven ||
        !std::all_of(signalGiven.begin(), signalGiven.end(), [](bool b) { return b; }))
        return false;
    Options.OldFileName = files[0];
    Options.OutFileName = files[1];
    return true;
}

// The four bonus types as positions in the bonus type list, or no value.
std::optional<std::array<std::int32_t, OldCounterCount>> ParseBonusTypes(const QString& Text) {
    // The text must split into exactly OldCounterCount parts; a trailing comma adds an empty part,
    // which then fails to parse.
    const QStringList parts = Text.split(u',');
    if (parts.size() != OldCounterCount)
        return std::nullopt;
    std::array<std::int32_t, OldCounterCount> types{};
    for (std::size_t k = 0; k < types.size(); ++k) {
        bool ok = false;
        // Spaces around each number are trimmed, and any value that is not a number or lies
        // outside BonusTypeIndexRule rejects the whole list.
        types[k] = parts[static_cast<qsizetype>(k)].trimmed().toInt(&ok);
        if (!ok || !BonusTypeIndexRule.Contains(types[k]))
            return std::nullopt;
    }
    return types;
}

QString PinCheckText(TConvertPinCheck Check) {
    switch (Check) {
    // The OK case falls through to an empty text, since no message is printed for it.
    case TConvertPinCheck::cpcOk:
        break;
    case TConvertPinCheck::cpcUnchosen:
        return QStringLiteral("a signal pin must be PIN3, PIN4, PIN5, PIN7, PIN8 or none");
    case TConvertPinCheck::cpcNotOffered:
        return QStringLiteral("a signal pin is not enabled in the old file");
    case TConvertPinCheck::cpcDuplicate:
        return QStringLiteral("two signal types share an old pin");
    case TConvertPinCheck::cpcAllNotUsed:
        return QStringLiteral("all three signal types are none");
    }
    return QString();
}

// The wizard's steps with its initial values, the choices given, then the editor's save.
int Convert(const QStringList& Args) {
    TConvertOptions options;
    if (!ParseConvertOptions(Args, options)) {
        CliError(UsageText);
        return CliExit::Usage;
    }
    TOldMachineConfig old;
    QString message;
    if (!ReadOldMachineConfigFile(options.OldFileName, old, &message)) {
        CliError(QStringLiteral("config: %1: %2").arg(options.OldFileName, message));
        return CliExit::BadInput;
    }
    const auto types = ParseBonusTypes(options.BonusTypes);
    if (!types) {
        CliError(QStringLiteral("config: --bonus-types needs four positions in the bonus type list (0 to %1)")
                     .arg(BonusTypeIndexRule.Last));
        return CliExit::BadInput;
    }
    // Starts from the values the wizard would show for this old file, then lays the command-line
    // choices over them.
    TConvertPages pages = ConvertStartPages(old);
    pages.Basic.BonusType = *types;
    if (options.Name)
        pages.Basic.MachineName = *options.Name;
    if (options.Memo)
        pages.Basic.MachineConfigMemo = *options.Memo;
    for (std::size_t t = 0; t < options.Signals.size(); ++t)
        pages.PinAssignment[t] = ConvertPinChoice(options.Signals[t]);
    const TConvertPinCheck check = ConvertCheckPinAssignment(old, pages.PinAssignment);
    if (check != TConvertPinCheck::cpcOk) {
        CliError(QStringLiteral("config: %1").arg(PinCheckText(check)));
        return CliExit::BadInput;
    }
    ConvertFillSignalPages(old, pages);
    const TXMLMachineConfigSetting setting = ConvertSavedSetting(pages);
    // A second check runs on the finished setting, which can still fail after the wizard's pin
    // check has passed.
    if (!EditorPinsDistinct(setting)) {
        CliError(QStringLiteral("config: the signal pins of the converted configuration overlap"));
        return CliExit::BadInput;
    }
    if (!WriteMachineConfig(options.OutFileName, setting, &message)) {
        CliError(QStringLiteral("config: %1").arg(message));
        return CliExit::BadInput;
    }
    return CliExit::Ok;
}

} // namespace

int RunConfigCommand(const QStringList& args) {
    // show and rewrite need an exact argument count, while convert passes everything after its
    // name on to the option parser.
    if (args.size() == 2 && args[0] == QLatin1String("show"))
        return Show(args[1]);
    if (args.size() == 3 && args[0] == QLatin1String("rewrite"))
        return Rewrite(args[1], args[2]);
    if (!args.isEmpty() && args[0] == QLatin1String("convert"))
        return Convert(args.mid(1));
    CliError(UsageText);
    return CliExit::Usage;
}
