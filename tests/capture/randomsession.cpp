/*
 * Generates deterministic test inputs from a seed: a pin sample stream of simulated play and a
 * randomized machine configuration. A 64-bit linear congruential generator supplies every random
 * draw, so the same seed gives the same samples and settings on any platform. TSessionWriter
 * appends one game at a time to a TRandomSession's stream and counts coins and games as it goes,
 * while it tracks which of the three lamp lines is lit. MakeRandomMachineConfig draws from its own
 * generator, and the order of its draws fixes which value each setting receives.
 */
#include "randomsession.h"

#include <array>

namespace {

// A small fixed generator, so that sessions are the same on every platform.
class TRandom {
public:
    // The seed is widened to 64 bits before the multiply; State starts at 1 for seed 0.
    explicit TRandom(std::uint32_t seed) : State(seed * 0x9E3779B97F4A7C15ULL + 1) {}
    // Takes bits 33 to 63 of the new state and reduces them modulo bound, giving 0 to bound-1;
    // bound must be at least 1.
    std::uint32_t Below(std::uint32_t bound) {
        State = State * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::uint32_t>(State >> 33) % bound;
    }
    // Inclusive on both ends: Between(1, 2) calls Below(2) and returns 1 or 2; high must not be
    // below low.
    std::int32_t Between(std::int32_t low, std::int32_t high) {
        return low + static_cast<std::int32_t>(Below(static_cast<std::uint32_t>(high - low + 1)));
    }
    // Chance(85) holds for 85 of the 100 possible draws; Chance(0) is never true and Chance(100)
    // always is.
    bool Chance(std::uint32_t percent) { return Below(100) < percent; }

private:
    std::uint64_t State = 0;
};

// Index i of Lit is the lamp on LampPins[i]; Payout reads the three entries directly.
constexpr std::array<int, 3> LampPins{3, 4, 5};
constexpr int CoinInPin = 1;
constexpr int CoinOutPin = 2;

class TSessionWriter {
public:
    TSessionWriter(std::uint32_t seed, TRandomSession& session) : Random(seed), Session(session) {}

    // Each call appends one whole game and counts it; lamps may change before, during and after
    // it.
    void Game() {
        SwitchLamps(12);
        // 85 percent of games take three coins; the rest take one or two, chosen evenly.
        const int coins = Random.Chance(85) ? 3 : Random.Between(1, 2);
        for (int i = 0; i < coins; ++i)
            Pulse(CoinInPin, Session.CoinsIn);
        // The reels, and now and then a lamp that lights while they spin.
        Session.Stream.Idle(static_cast<std::size_t>(Random.Between(1170, 2400)));
        // This comes after the reel idle, so a lamp switched here changes between the spin and the
        // payout.
        SwitchLamps(3);
        const int payout = Payout();
        for (int i = 0; i < payout; ++i) {
            Pulse(CoinOutPin, Session.CoinsOut);
            // Only one pulse in a hundred is followed by a lamp switch, each lamp then toggling at
            // 50 percent.
            if (Random.Chance(1))
                SwitchLamps(50);
        }
        if (Random.Chance(3))
            Flicker();
        Session.Stream.Idle(static_cast<std::size_t>(Random.Between(100, 1500)));
        ++Session.Games;
    }

private:
    // Every pulse is counted, because even the shortest ON time of 12 samples is taken to be long
    // enough to count.
    void Pulse(int pin, std::int64_t& counted) {
        Session.Stream.Pulse(pin, static_cast<std::size_t>(Random.Between(12, 40)),
                             static_cast<std::size_t>(Random.Between(12, 120)));
        ++counted;
    }

    // Each lamp switches with the given chance; two may switch in the same sample.
    void SwitchLamps(std::uint32_t percent) {
        // Hold only sets the lines for later samples, so all lamps switched in one call change
        // together at the next sample.
        for (std::size_t i = 0; i < LampPins.size(); ++i) {
            if (!Random.Chance(percent))
                continue;
            Lit[i] = !Lit[i];
            Session.Stream.Hold(LampPins[i],
                                Lit[i] ? TPinStreamBuilder::TLine::ON : TPinStreamBuilder::TLine::OFF);
        }
        // The idle samples are appended even when no lamp switched.
        Session.Stream.Idle(static_cast<std::size_t>(Random.Between(1, 30)));
    }

    // A lamp glitch shorter than the debounce delay.
    void Flicker() {
        // Lit is not changed, so the lamp returns to its tracked state after the glitch.
        const std::size_t i = Random.Below(static_cast<std::uint32_t>(LampPins.size()));
        const auto glitch = Lit[i] ? TPinStreamBuilder::TLine::OFF : TPinStreamBuilder::TLine::ON;
        const auto back = Lit[i] ? TPinStreamBuilder::TLine::ON : TPinStreamBuilder::TLine::OFF;
        Session.Stream.Hold(LampPins[i], glitch).Idle(static_cast<std::size_t>(Random.Between(1, 9)));
        // The 20 idle samples keep the restored line steady after the 1 to 9 glitch samples.
        Session.Stream.Hold(LampPins[i], back).Idle(20);
    }

    int Payout() {
        // With a lamp lit the chances are 70 percent for 5 to 40 coins, 9 percent (30 of the
        // remaining 30) for 1 to 15, and 21 percent for none.
        const bool anyLamp = Lit[0] || Lit[1] || Lit[2];
        if (anyLamp && Random.Chance(70))
            return Random.Between(5, 40);
        if (Random.Chance(30))
            return Random.Between(1, 15);
        return 0;
    }

    TRandom Random;
    // The writer holds a reference, so it must not outlive the session it fills.
    TRandomSession& Session;
    // All false, which matches the builder's starting state of every line OFF.
    std::array<bool, 3> Lit{};
};

} // namespace

TRandomSession MakeRandomSession(std::uint32_t seed, int games) {
    TRandomSession session;
    TSessionWriter writer(seed, session);
    for (int i = 0; i < games; ++i)
        writer.Game();
    // About 1.7 s of quiet at the header's rate of 1170 samples per second follows the last game.
    session.Stream.Idle(2000);
    return session;
}

TXMLMachineConfigSetting MakeRandomMachineConfig(std::uint32_t seed) {
    // Multiplying by the odd constant is one-to-one, so this generator starts from a different
    // state than the session generator for the same seed.
    TRandom random(seed ^ 0xC0FFEEU);
    TXMLMachineConfigSetting config;
    config.UsableMachineConfigFile = true;
    config.MachineName = QStringLiteral("乱数機");
    for (int k = 0; k < BonusCounterCount; ++k) {
        TBonusCounterType& counter = config.BonusCounter.CounterSetting[static_cast<std::size_t>(k)];
        counter.CounterCaption = QStringLiteral("B%1").arg(k + 1);
        const std::array<std::int32_t, 4> types{0, 4, 10, 6}; // BIG, REG, SIN, ART
        // Below(4) picks evenly among the four listed content types.
        counter.CounterContentTypeIndex = types[random.Below(4)];
        counter.RatioCalcBaseIndex = random.Between(0, 6);
        counter.BonusRatioCalc1AddingUpItem = random.Chance(50);
        counter.BonusRatioCalc2AddingUpItem = random.Chance(50);
    }
    config.BonusCounter.BonusRatioCalc1_CalcBaseIndex = random.Between(0, 6);
    config.BonusCounter.BonusRatioCalc2_CalcBaseIndex = random.Between(0, 6);

    // Every other seed plays in expert mode with OPT detection, so a few seeds cover both.
    config.BonusPinUseExpertMode = seed % 2 == 0 || random.Chance(40);
    // For even seeds the || short-circuits and no Chance is drawn, so every later draw in this
    // function falls on a different value of the sequence than it would for an odd seed.
    config.BonusPinUseOPTDetect = seed % 2 == 0 || random.Chance(60);
    TBonusOPTDetectSetting& opt = config.BonusPinOPTDetectSetting;
    opt.DetectExceptPIN_BIG = random.Chance(20);
    opt.DetectExceptPIN_REG = random.Chance(20);
    opt.DetectExceptPIN_ART = random.Chance(20);
    opt.SignalON_CheckGamesLength = random.Between(3, 12);
    // The threshold is drawn after the length, so it never exceeds the window: a length of 3
    // allows 1 to 3.
    opt.SignalON_ThresholdCount = random.Between(1, opt.SignalON_CheckGamesLength);
    opt.SignalOFF_CheckGamesLength = random.Between(3, 12);
    opt.SignalOFF_ThresholdCount = random.Between(1, opt.SignalOFF_CheckGamesLength);

    TSignalDetectTimingSetting& timing = config.SignalDetectTimingSetting;
    timing.UseSignalDetectTimingSetting = random.Chance(60);
    timing.GamesStartDetect_DetectIndex = random.Between(0, 1);
    timing.SignalBIG_ON_DetectIndex = random.Between(0, 2);
    timing.SignalBIG_OFF_DetectIndex = random.Between(0, 2);
    timing.SignalREG_ON_DetectIndex = random.Between(0, 2);
    timing.SignalREG_OFF_DetectIndex = random.Between(0, 2);
    timing.SignalART_ON_DetectIndex = random.Between(0, 2);
    timing.SignalART_OFF_DetectIndex = random.Between(0, 2);
    timing.SignalReCheckAfterBonus_Enabled = random.Chance(60);

    TBonusChainCountUPSetting& chain = config.BonusChainCountUPSetting;
    chain.BonusChainCountUPEnabled = random.Chance(70);
    chain.CountUpEnabled_SignalBIG = random.Chance(80);
    chain.CountUpEnabled_SignalREG = random.Chance(80);
    chain.CountUpEnabled_SignalART = random.Chance(80);
    chain.CountUpEnabled_SignalOPT = random.Chance(80);
    chain.ResetWaitGames = random.Between(0, 30);
    config.GamesCountAdd_Normal_NowGames2nd = random.Chance(50);

    for (int type = 0; type < BonusSignalTypeCount; ++type) {
        TBonusPinSetting& pin = config.BonusPinSetting[static_cast<std::size_t>(type)];
        // The first three types get their own pin index; every later type shares pin index 0.
        pin.UsePinIndex = type < 3 ? type : 0;
        pin.Except_BonusPinSignalBIG = random.Chance(20);
        pin.Except_BonusPinSignalREG = random.Chance(20);
        pin.Except_BonusPinSignalART = random.Chance(20);
        pin.ExpertMode_SignalOFF_DetectTypeIndex = random.Between(0, 1);
        pin.ExpertMode_SignalOFF_Type_GamesStartSignalOFF_CheckCount = random.Between(0, 2);
        pin.CounterUpTiming_TypeIndex =
            random.Chance(50) ? TCounterUpTimingType::cutPayoutCheck : TCounterUpTimingType::cutSignalON;
        pin.CounterUp_PayoutCheck_AfterCheckType = random.Chance(50)
                                                       ? TPayoutCheckAfterCheckType::pacPayoutCoins
                                                       : TPayoutCheckAfterCheckType::pacGetCoins;
        pin.CounterUp_SignalOn_UpCounterIndex = random.Between(0, 5);
        pin.CounterUp_SignalOn_CounterBlinkTypeIndex = random.Between(0, 4);
        pin.CounterUp_SignalOn_CounterBlinkCount = random.Between(0, 8);
        for (TPayoutCountThreshold& pair : pin.CounterUp_PayoutCount)
            pair = TPayoutCountThreshold{random.Between(0, 300), random.Chance(40)};
        pin.CounterUp_PayoutCount_CounterBlinkCount = random.Between(0, 8);
        pin.Job_BonusStart_ResetNowGames1st = random.Chance(60);
        pin.Job_BonusStart_ResetNowGames2nd = random.Chance(40);
        pin.Job_BonusStart_DisabledSlumpGraphSeparator = random.Chance(30);
        pin.Job_BonusStart_ShowGetCoinsInBonus = random.Chance(60);
        pin.Job_BonusStart_ShowCoinCountType =
            random.Chance(50) ? TShowCoinCountType::sccPayoutCoins : TShowCoinCountType::sccGetCoins;
        pin.Job_BonusStart_GetCoinsFix_FixType = random.Between(0, 2);
        pin.Job_BonusStart_GetCoinsFix_FixValue = random.Between(0, 50);
        pin.Job_InBonus_CountUpTotalGames = random.Chance(30);
        pin.Job_InBonus_CountUpNowGames1st = random.Chance(30);
        pin.Job_InBonus_CountUpNowGames2nd = random.Chance(30);
        pin.Job_BonusEnd_ResetNowGames1st = random.Chance(60);
        pin.Job_BonusEnd_ResetNowGames2nd = random.Chance(40);
        pin.Job_BonusEnd_CheckPayoutCount_NotReached_NoReset = random.Chance(50);
        pin.Job_BonusEnd_PayoutCount_BonusSIN_ProcessingMethodType = random.Between(0, 2);
    }
    // Now and then ART shares BIG's line or has none.
    const std::uint32_t artLine = random.Below(10);
    // Each override happens for one draw in ten; otherwise ART keeps the index from the loop.
    if (artLine == 0)
        config.BonusPinSetting[bstSignalType3].UsePinIndex = 0;
    else if (artLine == 1)
        config.BonusPinSetting[bstSignalType3].UsePinIndex = 5;
    return config;
}
