// "speak": sends one message to the speech program, as the speech link does, and reports
// whether it was sent. Connecting and writing are bounded by the link's own timeouts.

#include "cli/clicommands.h"
#include "speechlink/boulinksender.h"
#include "speechlink/boulinksetting.h"
#include "speechlink/boulinkwire.h"

#include <QCommandLineParser>
#include <QEventLoop>

#include <algorithm>

namespace {

// Printed on stderr, with exit code 1, when parsing fails or when anything other than exactly one
// positional TEXT is given, so a message of several words must be passed as one quoted argument.
const QString UsageText = QStringLiteral(
    "usage: speak TEXT [--host H] [--port P] [--voice N]  (defaults 127.0.0.1, 50001, no voice)");

} // namespace

// Validates host, port and voice, then blocks in a local event loop until the sender emits
// Finished. Returns 0 when the result is Sent, CliExit::Usage for bad arguments, and 1 for a
// connect or write failure.
int RunSpeakCommand(const QStringList& args) {
    // The option defaults come from a default-built connection setting.
    const TBouLinkConnection defaults;
    QCommandLineParser parser;
    const QCommandLineOption hostOption(QStringLiteral("host"), QString(), QStringLiteral("H"),
                                        defaults.LinkHost);
    const QCommandLineOption portOption(QStringLiteral("port"), QString(), QStringLiteral("P"),
                                        QString::number(defaults.LinkPort));
    const QCommandLineOption voiceOption(QStringLiteral("voice"), QString(), QStringLiteral("N"));
    parser.addOptions({hostOption, portOption, voiceOption});
    // QCommandLineParser::parse treats the first list element as the program name, so "speak" is
    // put in front; without it the first real argument would be swallowed.
    if (!parser.parse(QStringList{QStringLiteral("speak")} + args) ||
        parser.positionalArguments().size() != 1) {
        CliError(UsageText);
        return CliExit::Usage;
    }
    const QString host = parser.value(hostOption).trimmed();
    bool portOk = false;
    const uint port = parser.value(portOption).toUInt(&portOk);
    // The range check keeps the later cast to quint16 exact: "70000" parses as a number but is
    // rejected here instead of wrapping to 4464.
    if (host.isEmpty() || !portOk || port == 0 || port > 65535) {
        CliError(QStringLiteral("speak: not a host and port: %1:%2").arg(host, parser.value(portOption)));
        return CliExit::Usage;
    }
    const QString voiceText = parser.value(voiceOption);
    // An empty voice means no voice and is accepted. Otherwise the text must be ASCII digits only,
    // at most VoiceIdMaxDigits long, and its value at most VoiceMax; the length is tested before
    // toUInt is called.
    bool voiceOk = voiceText.isEmpty();
    if (!voiceOk && voiceText.size() <= BouLinkLimits::VoiceIdMaxDigits &&
        std::all_of(voiceText.cbegin(), voiceText.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        voiceOk = voiceText.toUInt() <= static_cast<uint>(BouLinkLimits::VoiceMax);
    // Computed before the check, but used only after voiceOk has passed.
    const std::uint16_t voice = BouLinkVoiceNumber(voiceText);
    if (!voiceOk) {
        CliError(QStringLiteral("speak: the voice is a number from 0 to 65535: %1").arg(voiceText));
        return CliExit::Usage;
    }

    TBouLinkSender sender;
    QEventLoop loop;
    TBouLinkSendResult result = TBouLinkSendResult::ConnectFailed;
    QString error;
    // The handler is connected before Send is called. It records the outcome and ends loop.exec().
    QObject::connect(&sender, &TBouLinkSender::Finished, &loop,
                     [&](TBouLinkSendResult sendResult, const QString& errorText) {
                         result = sendResult;
                         error = errorText;
                         loop.quit();
                     });
    sender.Send(host, static_cast<quint16>(port),
                BouLinkWire::Message(parser.positionalArguments().first(), voice));
    loop.exec();
    if (result == TBouLinkSendResult::Sent)
        return CliExit::Ok;
    const QString what = result == TBouLinkSendResult::ConnectFailed ? QStringLiteral("connection failed")
                                                                     : QStringLiteral("write failed");
    CliError(QStringLiteral("speak: %1:%2: %3: %4").arg(host).arg(port).arg(what, error));
    return 1;
}
