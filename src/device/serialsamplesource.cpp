/*
 * Runs a sampler board's stream on its own thread and hands the bytes to the sampling thread
 * through a ring. Start() launches ReaderLoop() and blocks on a promise that the loop fulfils once
 * the board is identified and streaming, or once that fails. The loop then moves parsed samples
 * into the ring until a stop request, a broken port or silence.
 */
#include "device/serialsamplesource.h"

#include "device/devicetypes.h"

#include <QDeadlineTimer>

#include <vector>

TSerialSampleSource::TSerialSampleSource(const QString& path, const QString& expectedId,
                                         const TSerialBoardTiming& timing)
    : PortPath(path), ExpectedId(expectedId), Timing(timing), Ring(RingCapacity) {}

TSerialSampleSource::~TSerialSampleSource() {
    StopReader.store(true);
    if (Reader)
        Reader->Join();
}

TSerialSampleSource::TStartResult TSerialSampleSource::Start() {
    // A second start is refused: the promise can be fulfilled only once.
    if (Reader)
        return TStartResult::OpenFailed;
    std::future<TStartResult> started = StartPromise.get_future();
    Reader = std::make_unique<TFunctionThread>([this] { ReaderLoop(); });
    Reader->start(QThread::HighestPriority);
    return started.get();
}

QString TSerialSampleSource::StartErrorText() const {
    return StartError;
}

void TSerialSampleSource::ReaderLoop() {
    TSerialBoardPort port(PortPath);
    // A failed start sets the text and Ended before fulfilling the promise, so both are in place
    // when Start() returns.
    const auto fail = [this, &port](TStartResult result) {
        StartError = port.ErrorText();
        Ended.store(true);
        StartPromise.set_value(result);
    };
    switch (port.Open()) {
    case TSerialBoardPort::TOpenError::None:
        break;
    case TSerialBoardPort::TOpenError::PermissionDenied:
        return fail(TStartResult::PermissionDenied);
    case TSerialBoardPort::TOpenError::Failed:
        return fail(TStartResult::OpenFailed);
    }
    const std::optional<TSerialBoardHello> hello = port.Handshake(Timing);
    if (!hello)
        return fail(TStartResult::NoAnswer);
    if (hello->Id != ExpectedId)
        return fail(TStartResult::OtherBoard);
    if (!port.Send(SerialSampler::StartCommand))
        return fail(TStartResult::OpenFailed);
    StartPromise.set_value(TStartResult::Started);

    TSerialFrameParser parser;
    std::vector<uint8_t> samples;
    std::vector<uint8_t> raw;
    // The silence timer restarts only when a frame yields samples; bytes that form no frame do not
    // count as activity.
    QDeadlineTimer silence(Timing.StallTimeout);
    while (!StopReader.load()) {
        bool failed = false;
        const QByteArray bytes = port.Read(Timing.ReadWait, failed);
        if (failed)
            break;
        samples.clear();
        parser.Feed(
            std::span(reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size())),
            samples);
        Skipped.store(parser.SkippedSamples(), std::memory_order_relaxed);
        if (samples.empty()) {
            if (silence.hasExpired())
                break;
            continue;
        }
        silence.setRemainingTime(Timing.StallTimeout);
        // Each sample is repeated Decimation times to give the raw rate the sampling thread
        // expects; at sixteen, a 64-sample frame becomes 1024 bytes.
        raw.clear();
        for (const uint8_t sample : samples)
            raw.insert(raw.end(), DeviceRate::Decimation, sample);
        Ring.Put(raw);
    }
    // The stop command goes out only on a requested stop; after a failure or a stall the port is
    // just closed.
    if (StopReader.load())
        port.Send(SerialSampler::StopCommand);
    port.Close();
    Ended.store(true);
}

TSampleSourceStatus TSerialSampleSource::GetStatus(uint32_t& rxBytes) {
    rxBytes = 0;
    if (Ring.Overrun())
        return TSampleSourceStatus::Overrun;
    // Ended is read first: bytes put in before the reader ended are then all counted below.
    const bool ended = Ended.load();
    rxBytes = Ring.Available();
    // Ended with bytes still waiting reports Ok, so the last samples are read before the end is
    // reported.
    if (rxBytes == 0 && ended)
        return TSampleSourceStatus::Ended;
    return TSampleSourceStatus::Ok;
}

uint32_t TSerialSampleSource::Read(std::span<uint8_t> out) {
    return Ring.Take(out);
}
