/*
 * Base fixture for the capture engine tests: a minimal machine configuration, a listener spy that
 * turns counting and log callbacks into text lines, and the fixture that wires everything up. The
 * constructor sets the virtual clock, loads the configuration through its serialised file bytes
 * and then registers the spy. Run then cuts a pin stream into fixed-size cycles for processSamples
 * and stops at the first cycle that stops capture. With and PinLogCodes let tests query the
 * recorded events and the pin state change log.
 */
#include "captureenginetest.h"

#include "machineconfig/machineconfigfile.h"

#include <algorithm>
#include <span>

TXMLMachineConfigSetting TestMachineConfig() {
    TXMLMachineConfigSetting config;
    config.UsableMachineConfigFile = true;
    config.MachineName = QStringLiteral("テスト機");
    config.BonusPinSetting[bstSignalType1].UsePinIndex = 0; // pin 3
    config.BonusPinSetting[bstSignalType2].UsePinIndex = 1; // pin 4
    config.BonusPinSetting[bstSignalType3].UsePinIndex = 5; // not used
    config.BonusCounter.CounterSetting[0].CounterCaption = QStringLiteral("BIG");
    config.BonusCounter.CounterSetting[1].CounterCaption = QStringLiteral("REG");
    return config;
}

void TCaptureEventSpy::OnGameStarted(const TGameStartCounts& counted) {
    // Each count gives a letter or a dash. For example, TotalGames and Games1st set without
    // Games2nd gives "GameStarted T1-".
    Events.push_back(std::string("GameStarted ") + (counted.TotalGames ? "T" : "-") +
                     (counted.Games1st ? "1" : "-") + (counted.Games2nd ? "2" : "-"));
}
void TCaptureEventSpy::OnCoinCounted(TCoinEdge edge, const TCoinDisplayValues& display) {
    Events.emplace_back(edge == TCoinEdge::CoinIn ? "CoinCounted In" : "CoinCounted Out");
    CoinDisplays.push_back(display);
}
void TCaptureEventSpy::OnBonusChainNowCountShown(std::int32_t Value) {
    Events.push_back("BonusChainNowCountShown " + std::to_string(Value));
}
void TCaptureEventSpy::OnGameCoinInFinished(std::int32_t TotalCoinIn) {
    Events.push_back("GameCoinInFinished " + std::to_string(TotalCoinIn));
}
void TCaptureEventSpy::OnGamesLogRowFinished(std::int32_t GamesLogIndex, TPayoutWindow payout) {
    // Any payout window other than Closed is written as Running.
    Events.push_back("GamesLogRowFinished " + std::to_string(GamesLogIndex) +
                     (payout == TPayoutWindow::Closed ? " Closed" : " Running"));
}
void TCaptureEventSpy::OnLatePayoutSettled(std::int32_t PayoutStartIndex, std::int32_t GamesLogIndex) {
    Events.push_back("LatePayoutSettled " + std::to_string(PayoutStartIndex) + " " +
                     std::to_string(GamesLogIndex));
}
void TCaptureEventSpy::OnBonusLogRowWritten(std::int32_t BonusLogIndex) {
    Events.push_back("BonusLogRowWritten " + std::to_string(BonusLogIndex));
}
void TCaptureEventSpy::OnDataCaptureStopRequested(TDataCaptureStopReason reason) {
    // Any reason other than GamesLogFull is written as BonusLogFull.
    Events.emplace_back(reason == TDataCaptureStopReason::GamesLogFull ? "StopRequested GamesLogFull"
                                                                       : "StopRequested BonusLogFull");
}
void TCaptureEventSpy::OnPinMonitorRawData(std::uint8_t RawData) {
    Events.push_back("PinMonitorRawData " + std::to_string(RawData));
}
void TCaptureEventSpy::OnPinMonitorFixedSignal(std::uint16_t FixedSignalData) {
    Events.push_back("PinMonitorFixedSignal " + std::to_string(FixedSignalData));
}

std::vector<std::string> TCaptureEventSpy::With(const std::string& prefix) const {
    std::vector<std::string> found;
    std::copy_if(Events.begin(), Events.end(), std::back_inserter(found),
                 [&](const std::string& event) { return event.rfind(prefix, 0) == 0; });
    return found;
}

CaptureEngineTest::CaptureEngineTest() {
    // The clock is set before the configuration loads. The spy is added last, so any events raised
    // while loading reach no spy.
    Engine.SetClock(&Clock);
    UseConfig(TestMachineConfig());
    Engine.AddListener(&Spy);
}

void CaptureEngineTest::UseConfig(const TXMLMachineConfigSetting& config) {
    TMachineConfigReadError error;
    // ASSERT_TRUE returns only from UseConfig, not from the calling test, and streams the read
    // error's message into the failure.
    ASSERT_TRUE(Engine.LoadDataCaptureMachineConfigFromBytes(SerializeMachineConfig(config), &error))
        << error.Message.toStdString();
}

TProcessSamplesResult CaptureEngineTest::Run(const TPinStreamBuilder& stream, std::size_t cycleSamples) {
    const std::span<const std::uint8_t> samples(stream.Data());
    // With 500 samples and the default 234, the cycles hold 234, 234 and 32 samples. The last
    // subspan is cut to what remains.
    for (std::size_t offset = 0; offset < samples.size(); offset += cycleSamples) {
        const auto cycle = samples.subspan(offset, std::min(cycleSamples, samples.size() - offset));
        // Stops at the first CaptureStopped; the remaining samples are never processed.
        if (Engine.processSamples(cycle) == TProcessSamplesResult::CaptureStopped)
            return TProcessSamplesResult::CaptureStopped;
    }
    return TProcessSamplesResult::Completed;
}

std::vector<std::uint16_t> CaptureEngineTest::PinLogCodes() const {
    std::vector<std::uint16_t> codes;
    const TPinStateChangeLog& log = Engine.PinStateChangeLog();
    // Log entries are numbered from 1 to Count inclusive, so the codes come oldest first.
    for (std::uint32_t no = 1; no <= log.Count(); ++no)
        codes.push_back(log.Entry(no).ChangeCode);
    return codes;
}
