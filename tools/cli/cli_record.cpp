// "record": records what a sampler board on a serial port sends into a sample file, the same
// file the program's --record writes.

#include "cli/clicommands.h"
#include "device/samplerecorder.h"
#include "device/serialboardport.h"

#include <QCommandLineParser>
#include <QDeadlineTimer>

#include <optional>
#include <vector>

namespace {

const QString UsageText = QStringLiteral("usage: record --device serial:PATH --seconds N --out FILE.pins");
const QString SerialPrefix = QStringLiteral("serial:");
// The longest recording: a day.
constexpr qint64 MaxSeconds = 24 * 3600;

// Filled only by ParseArgs. PortPath holds the part after "serial:". Seconds lies in
// 1..MaxSeconds, and OutFileName is never empty.
struct TRecordArgs {
    QString PortPath;
    qint64 Seconds = 0;
    QString OutFileName;
};

// Returns nullopt for any bad input, and the caller prints the usage text. "record" is put in
// front because QCommandLineParser::parse takes the first element as the program name. A missing
// option reads as an empty string, so a missing --device fails the prefix test, a missing
// --seconds fails toLongLong, and a missing --out fails isEmpty.
std::optional<TRecordArgs> ParseArgs(const QStringList& args) {
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("device"), QString(), QStringLiteral("device")});
    parser.addOption({QStringLiteral("seconds"), QString(), QStringLiteral("seconds")});
    parser.addOption({QStringLiteral("out"), QString(), QStringLiteral("file")});
    if (!parser.parse(QStringList{QStringLiteral("record")} + args) ||
        !parser.positionalArguments().isEmpty())
        return std::nullopt;
    TRecordArgs parsed;
    const QString device = parser.value(QStringLiteral("device"));
    bool secondsOk = false;
    parsed.Seconds = parser.value(QStringLiteral("seconds")).toLongLong(&secondsOk);
    parsed.OutFileName = parser.value(QStringLiteral("out"));
    // "--device serial:" alone is refused because it is no longer than the prefix. "--seconds 0"
    // and "--seconds 86401" fall outside 1..MaxSeconds, and so does any non-number.
    if (!device.startsWith(SerialPrefix) || device.size() == SerialPrefix.size() || !secondsOk ||
        parsed.Seconds <= 0 || parsed.Seconds > MaxSeconds || parsed.OutFileName.isEmpty())
        return std::nullopt;
    // For example, "serial:COM3" becomes "COM3".
    parsed.PortPath = device.mid(SerialPrefix.size());
    return parsed;
}

} // namespace

// The timing is a parameter so that tests can shorten the waits.
int RunRecordCommandWithTiming(const QStringList& args, const TSerialBoardTiming& timing) {
    const std::optional<TRecordArgs> parsed = ParseArgs(args);
    if (!parsed) {
        CliError(UsageText);
        return CliExit::Usage;
    }
    // The port is opened and the board must answer the handshake before the output file is opened,
    // so a missing board fails before TSampleRecorder is created.
    TSerialBoardPort port(parsed->PortPath);
    if (port.Open() != TSerialBoardPort::TOpenError::None) {
        CliError(QStringLiteral("record: %1: %2").arg(parsed->PortPath, port.ErrorText()));
        return CliExit::BadInput;
    }
    const std::optional<TSerialBoardHello> hello = port.Handshake(timing);
    if (!hello) {
        CliError(QStringLiteral("record: %1: no sampler board answers").arg(parsed->PortPath));
        return CliExit::BadInput;
    }
    // The banner goes to stdout before recording starts. It shows the protocol version and the
    // rate and id that the board reported.
    CliOut(QStringLiteral("RORA-SAMPLER %1 RATE=%2 ID=%3\n")
               .arg(SerialSampler::ProtocolVersion)
               .arg(hello->SamplesPerSecond)
               .arg(hello->Id));

    TSampleRecorder recorder(parsed->OutFileName);
    if (!recorder.Open()) {
        CliError(QStringLiteral("record: %1: %2").arg(parsed->OutFileName, recorder.ErrorText()));
        return CliExit::BadInput;
    }
    if (!port.Send(SerialSampler::StartCommand)) {
        CliError(QStringLiteral("record: %1: %2").arg(parsed->PortPath, port.ErrorText()));
        return CliExit::BadInput;
    }

    // The board's own count of samples is the clock: the file holds exactly the time asked for.
    const size_t wanted = static_cast<size_t>(parsed->Seconds) * static_cast<size_t>(hello->SamplesPerSecond);
    // For example, 10 seconds at 1170 samples per second gives wanted = 11700, and the loop runs
    // until written reaches it.
    size_t written = 0;
    TSerialFrameParser parser;
    std::vector<uint8_t> samples;
    // This deadline is restarted only when bytes arrive, so it measures silence since the last
    // data, not total time.
    QDeadlineTimer silence(timing.StallTimeout);
    bool lost = false;
    while (written < wanted) {
        bool failed = false;
        const QByteArray bytes = port.Read(timing.ReadWait, failed);
        // A failed read ends the loop at once. An empty read only counts as loss once StallTimeout
        // has passed since the last bytes; before that it just reads again.
        if (failed || (bytes.isEmpty() && silence.hasExpired())) {
            lost = true;
            break;
        }
        if (bytes.isEmpty())
            continue;
        silence.setRemainingTime(timing.StallTimeout);
        // The vector is cleared so that only the samples decoded from this chunk are counted and
        // written.
        samples.clear();
        parser.Feed(
            std::span(reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size())),
            samples);
        // This trims the last chunk to the time asked for. With wanted 11700, written 11650 and 80
        // new samples, take is 50 and the other 30 are dropped.
        const size_t take = std::min(samples.size(), wanted - written);
        if (!recorder.Write(std::span(samples).first(take))) {
            CliError(QStringLiteral("record: %1: %2").arg(parsed->OutFileName, recorder.ErrorText()));
            return CliExit::BadInput;
        }
        written += take;
    }
    // Stop is sent and the file is flushed both after a full recording and after a loss. A failed
    // write returns earlier, without either.
    port.Send(SerialSampler::StopCommand);
    recorder.Flush();

    // The counts are printed even when the board went silent, so a partial file's size is still
    // reported.
    CliOut(QStringLiteral("samples: %1\nskipped samples: %2\n").arg(written).arg(parser.SkippedSamples()));
    if (lost) {
        CliError(QStringLiteral("record: %1: the board stopped sending after %2 samples")
                     .arg(parsed->PortPath)
                     .arg(written));
        return CliExit::BadInput;
    }
    return CliExit::Ok;
}

// Uses the timing's default values; only RunRecordCommandWithTiming lets a caller change them.
int RunRecordCommand(const QStringList& args) {
    return RunRecordCommandWithTiming(args, TSerialBoardTiming{});
}
