/*
 * Support for the bonus tests: the bonus configuration, a listener spy that turns bonus callbacks
 * into text lines, a builder that lays out a pin stream game by game, and a fixture that feeds the
 * engine. BonusTestConfig starts from TestMachineConfig, moves the third signal onto a used pin
 * and captions all counters. A test grows one TBonusSession and calls Play after each step. Play
 * remembers how many samples it already ran and passes only the new ones, so one session can be
 * played in stages while checking the engine in between.
 */
#include "bonusenginetest.h"

#include <algorithm>
#include <span>

TXMLMachineConfigSetting BonusTestConfig() {
    TXMLMachineConfigSetting config = TestMachineConfig();
    config.BonusPinSetting[bstSignalType1].UsePinIndex = 0; // pin 3
    config.BonusPinSetting[bstSignalType2].UsePinIndex = 1; // pin 4
    config.BonusPinSetting[bstSignalType3].UsePinIndex = 2; // pin 5
    // The loop below reads this array up to BonusCounterCount, so it needs a caption for each
    // counter.
    const char16_t* captions[BonusCounterCount] = {u"BIG", u"REG", u"ART", u"SIN", u"B5", u"B6"};
    for (int k = 0; k < BonusCounterCount; ++k) {
        config.BonusCounter.CounterSetting[static_cast<std::size_t>(k)].CounterCaption =
            QString::fromUtf16(captions[k]);
    }
    config.BonusCounter.CounterSetting[3].CounterContentTypeIndex = 10; // SIN
    for (int type = 0; type < BonusSignalTypeCount; ++type) {
        TBonusPinSetting& pin = config.BonusPinSetting[static_cast<std::size_t>(type)];
        // Signal types 0, 1 and 2 count up on counters 0, 1 and 2; every later type shares counter
        // index 2.
        pin.CounterUp_SignalOn_UpCounterIndex = std::min(type, 2);
        pin.CounterUp_SignalOn_CounterBlinkTypeIndex = 3; // no blink
    }
    return config;
}

namespace {
// Name and numbers are joined by single spaces, e.g. Line("BonusStarted", 1, 0) gives
// "BonusStarted 1 0". The prefix queries in With depend on this form.
std::string Line(const char* name, long long a) {
    return std::string(name) + " " + std::to_string(a);
}
std::string Line(const char* name, long long a, long long b) {
    return Line(name, a) + " " + std::to_string(b);
}
} // namespace

void TBonusEventSpy::OnBonusStarted(int signalType, std::int32_t CounterIndex) {
    Events.push_back(Line("BonusStarted", signalType, CounterIndex));
}
void TBonusEventSpy::OnBonusEnded(int signalType, std::int32_t CounterIndex) {
    Events.push_back(Line("BonusEnded", signalType, CounterIndex));
}
void TBonusEventSpy::OnBonusCounterValueShown(int BonusIndex, std::int32_t Value) {
    Events.push_back(Line("BonusCounterValueShown", BonusIndex, Value));
}
void TBonusEventSpy::OnBonusChainNowCountShown(std::int32_t Value) {
    Events.push_back(Line("ChainNow", Value));
}
void TBonusEventSpy::OnBonusChainBestCountShown(std::int32_t Value) {
    Events.push_back(Line("ChainBest", Value));
}
void TBonusEventSpy::OnCounterBlinkModeChanged(TCounterDisplayItem item) {
    // The enum is cast to int, so the event text carries the item's number.
    Events.push_back(Line("BlinkMode", static_cast<int>(item)));
}
void TBonusEventSpy::OnCounterImageTypeChanged(TCounterDisplayItem item) {
    Events.push_back(Line("ImageType", static_cast<int>(item)));
}
void TBonusEventSpy::OnGamesLogNowBonusStatus(std::uint16_t NowBonusFlag) {
    Events.push_back(Line("GamesLogNowBonusStatus", NowBonusFlag));
}
void TBonusEventSpy::OnPinMonitorExceptBonusFlag(std::uint16_t ExceptBonusFlag) {
    Events.push_back(Line("PinMonitorExceptBonusFlag", ExceptBonusFlag));
}

std::vector<std::string> TBonusEventSpy::With(const std::string& prefix) const {
    std::vector<std::string> found;
    std::copy_if(Events.begin(), Events.end(), std::back_inserter(found),
                 [&](const std::string& event) { return event.rfind(prefix, 0) == 0; });
    return found;
}

TBonusSession& TBonusSession::Games(int count, int payout, int coins) {
    using namespace PlayTiming;
    // Room for the coins, the reels, the payout and a payout window that runs out in the game.
    const std::size_t gameSamples = static_cast<std::size_t>(coins) * CoinInSpacing + 1170 +
                                    static_cast<std::size_t>(payout) * (CoinPulseOn + CoinPulseGap) + 1300;
    for (int i = 0; i < count; ++i) {
        PlayGame(Builder, coins, payout, gameSamples);
        // Counts each game as it is laid out, so Game() gives the number of the game just added.
        ++GamesPlayed;
    }
    return *this;
}

TBonusSession& TBonusSession::Payout(int coins) {
    using namespace PlayTiming;
    // Pulses only CoinOutPin, with no coin-in pulses, then adds 700 idle samples.
    for (int i = 0; i < coins; ++i)
        Builder.Pulse(CoinOutPin, CoinPulseOn, CoinPulseGap);
    Builder.Idle(700);
    return *this;
}

TBonusSession& TBonusSession::Lamp(int pin, TPinStreamBuilder::TLine state) {
    // The 50 idle samples after the Hold give the new level its time on the line before the next
    // step.
    Builder.Hold(pin, state).Idle(50);
    return *this;
}

TBonusSession& TBonusSession::Idle(std::size_t samples) {
    Builder.Idle(samples);
    return *this;
}

BonusEngineTest::BonusEngineTest() {
    // The spy is registered once, and Apply later assigns a fresh spy into this same object, so
    // the engine's pointer to it stays valid.
    Engine.AddListener(&Bonus);
    Apply();
}

void BonusEngineTest::Apply() {
    UseConfig(Config);
    // The reset runs before the spy is cleared, so events raised by the reset do not show in
    // Bonus.Events.
    Engine.DataReset(TResetQuestion::WithoutQuestion);
    // With the count back at 0, the next Play runs its session from the first sample.
    PlayedSamples = 0;
    Bonus = TBonusEventSpy{};
}

void BonusEngineTest::Play(const TBonusSession& session) {
    const std::vector<std::uint8_t>& data = session.Stream().Data();
    TPinStreamBuilder added;
    // Copies only the samples after those already played. If the session is shorter than the
    // count, nothing runs and the count drops to the session's size.
    for (std::size_t i = PlayedSamples; i < data.size(); ++i)
        added.Raw(data[i]);
    PlayedSamples = data.size();
    // Run feeds the copied samples in cycles of its default cycle size.
    Run(added);
}

std::vector<std::int32_t> BonusEngineTest::PinLogGames(std::uint16_t changeCode) const {
    std::vector<std::int32_t> games;
    const TPinStateChangeLog& log = Engine.PinStateChangeLog();
    // Log entries are numbered from 1 to Count inclusive.
    for (std::uint32_t no = 1; no <= log.Count(); ++no) {
        if (log.Entry(no).ChangeCode == changeCode)
            games.push_back(log.Entry(no).Total_AllStartGames);
    }
    return games;
}
