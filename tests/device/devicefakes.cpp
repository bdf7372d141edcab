/*
 * Implements the test doubles that the device tests plug into the capture code: a scripted sample
 * source, a presenter that records dialogs, a scripted device provider, a polling wait and a
 * consumer that records samples. A provider's Open builds a new TFakeSampleSource from a copy of
 * its capture script, and keeps a raw pointer to it and a flag that the source sets when it is
 * destroyed. The source's GetStatus moves scripted bytes into a waiting buffer, and Read drains
 * that buffer. Both calls take one mutex, so a sampling thread and the test can use the source at
 * the same time.
 */
#include "devicefakes.h"

#include <thread>

TFakeSampleSource::TFakeSampleSource(std::deque<TFakeSourceStep> script, bool* destroyed)
    : Script(std::move(script)), Destroyed(destroyed) {
    // The caller's flag is cleared on construction, so a flag reused across several opens reflects
    // only the newest source's lifetime.
    if (Destroyed)
        *Destroyed = false;
}

TFakeSampleSource::~TFakeSampleSource() {
    if (Destroyed)
        *Destroyed = true;
}

void TFakeSampleSource::Push(TFakeSourceStep step) {
    const std::scoped_lock lock(Mutex);
    Script.push_back(std::move(step));
}

bool TFakeSampleSource::Drained() const {
    const std::scoped_lock lock(Mutex);
    return Script.empty() && Waiting.empty();
}

// Each call consumes at most one step. An error step returns its status with rxBytes 0 and leaves
// the waiting bytes alone. An Ok step appends its bytes, and rxBytes then counts everything still
// unread, including leftovers from earlier steps.
TSampleSourceStatus TFakeSampleSource::GetStatus(uint32_t& rxBytes) {
    const std::scoped_lock lock(Mutex);
    if (!Script.empty()) {
        TFakeSourceStep step = std::move(Script.front());
        Script.pop_front();
        if (step.Status != TSampleSourceStatus::Ok) {
            rxBytes = 0;
            return step.Status;
        }
        Waiting.insert(Waiting.end(), step.Bytes.begin(), step.Bytes.end());
    }
    rxBytes = static_cast<uint32_t>(Waiting.size());
    return TSampleSourceStatus::Ok;
}

uint32_t TFakeSampleSource::Read(std::span<uint8_t> out) {
    const std::scoped_lock lock(Mutex);
    const size_t n = std::min(out.size(), Waiting.size());
    std::copy_n(Waiting.begin(), n, out.begin());
    Waiting.erase(Waiting.begin(), Waiting.begin() + static_cast<std::ptrdiff_t>(n));
    // ExtraBytesReported is added only to the returned count; exactly n bytes are copied and
    // removed from Waiting whatever it holds.
    return static_cast<uint32_t>(static_cast<int64_t>(n) + ExtraBytesReported);
}

std::vector<uint8_t> CountingBytes(size_t count) {
    std::vector<uint8_t> bytes(count);
    for (size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<uint8_t>(i & 0xFF);
    return bytes;
}

int TFakeMessagePresenter::ShowMyMsgDialog(TMsgDialogType type, const QString& caption, const QString& text) {
    Messages.push_back({type, caption, text});
    return TMsgDialogResult::Ok;
}

void TFakeMessagePresenter::ShowMyMsgDialogNoModal(TMsgDialogType type, const QString& caption,
                                                   const QString& text) {
    Messages.push_back({type, caption, text});
}

TDeviceSearchResult TFakeDeviceProvider::Search() {
    return {Devices, InaccessibleCount};
}

bool TFakeDeviceProvider::Owns(const QString& serialNumber) const {
    // A Measured provider claims any non-empty serial number, even one missing from Devices; any
    // other kind matches only listed serial numbers.
    if (Kind == TDeviceRateKind::Measured)
        return !serialNumber.isEmpty();
    for (const TDeviceInfo& device : Devices) {
        if (device.DeviceSerialNumber == serialNumber)
            return true;
    }
    return false;
}

void TFakeDeviceProvider::SetRates(int rate2400, int rate4800, int rate9600) {
    // Open looks these keys up by the integer value of the requested speed.
    RatePerSpeed = {{1, rate2400}, {2, rate4800}, {3, rate9600}};
}

TDeviceOpenResult TFakeDeviceProvider::Open(const QString& serialNumber, TDeviceSpeedType speed) {
    Opens.emplace_back(serialNumber, speed);
    TDeviceOpenResult result;
    if (OpenError != TDeviceOpenError::None) {
        result.Error = OpenError;
        return result;
    }
    std::deque<TFakeSourceStep> script = CaptureScript;
    const auto rate = RatePerSpeed.find(static_cast<int>(speed));
    // A measurement is the only opening at a speed with a scripted rate and no capture script.
    if (rate != RatePerSpeed.end() && CaptureScript.empty())
        script.push_back({TSampleSourceStatus::Ok,
                          std::vector<uint8_t>(static_cast<size_t>(rate->second) * 3 * 16, 0xFF)});
    auto source = std::make_unique<TFakeSampleSource>(std::move(script), &LastSourceDestroyed);
    // The caller owns the source through result.Source, so LastSource can dangle;
    // LastSourceDestroyed tells tests whether it is still alive.
    LastSource = source.get();
    result.Source = std::move(source);
    return result;
}

bool WaitUntil(const std::function<bool()>& condition) {
    // The condition is polled every millisecond on a steady clock, so wall-clock changes do not
    // shorten or stretch the two-second limit.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void TFakeConsumer::processSamples(std::span<const uint8_t> samples) {
    ++Calls;
    Samples.insert(Samples.end(), samples.begin(), samples.end());
    // During runs after the batch is recorded, so a callback already sees this batch in Samples
    // and Calls.
    if (During)
        During();
}
