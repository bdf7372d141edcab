#pragma once

#include "captureenginetest.h"

#include "capture/coinsinbonusshowmode.h"
#include "capture/counterderivedvalues.h"

#include <cstdint>
#include <string>
#include <vector>

// Input pins of the bonus lamps in BonusTestConfig.
namespace BonusPins {
inline constexpr int BIG = 3;
inline constexpr int REG = 4;
inline constexpr int ART = 5;
} // namespace BonusPins

// BIG on pin 3, REG on pin 4, ART on pin 5, each counted when its signal turns ON on bonus
// counters 1, 2 and 3 ("BIG", "REG", "ART"; counters 4 to 6 "SIN", "B5", "B6"). Games inside a
// bonus count nowhere but in the all-start games; outside, into the total and games counter 1.
TXMLMachineConfigSetting BonusTestConfig();

// Records the bonus events of the engine as text lines, in order, and the last values handed over.
class TBonusEventSpy : public TDataCaptureListener {
public:
    std::vector<std::string> Events;
    std::vector<TCoinsInBonusShow> CoinsInBonusShows;
    std::vector<TBonusRatios> Ratios;
    int BlinkTimerTicks = 0;
    int TextInformationTicks = 0;
    int CoinsIn = 0;
    int CoinsOut = 0;

    void OnBonusStarted(int signalType, std::int32_t CounterIndex) override;
    void OnBonusEnded(int signalType, std::int32_t CounterIndex) override;
    void OnBonusCounterValueShown(int BonusIndex, std::int32_t Value) override;
    void OnBonusRatiosShown(const TBonusRatios& ratios) override { Ratios.push_back(ratios); }
    void OnBonusChainNowCountShown(std::int32_t Value) override;
    void OnBonusChainBestCountShown(std::int32_t Value) override;
    void OnCounterBlinkModeChanged(TCounterDisplayItem item) override;
    void OnCounterImageTypeChanged(TCounterDisplayItem item) override;
    void OnCounterBlinkTimer() override { ++BlinkTimerTicks; }
    void OnTextInformationChangeItemsStatusRenew() override { ++TextInformationTicks; }
    void OnGamesValueChanged() override { Events.emplace_back("GamesValueChanged"); }
    void OnCoinsInBonusShowModeChanged(const TCoinsInBonusShow& show) override {
        CoinsInBonusShows.push_back(show);
    }
    void OnGamesLogNowBonusStatus(std::uint16_t NowBonusFlag) override;
    void OnGamesLogRedraw() override { Events.emplace_back("GamesLogRedraw"); }
    void OnPinMonitorExceptBonusFlag(std::uint16_t ExceptBonusFlag) override;
    void OnCoinCounted(TCoinEdge edge, const TCoinDisplayValues& /*display*/) override {
        ++(edge == TCoinEdge::CoinIn ? CoinsIn : CoinsOut);
    }

    // The events whose text starts with prefix.
    std::vector<std::string> With(const std::string& prefix) const;
};

// Plays a session on a stream builder, game by game, so a test can say in which game a lamp
// turns ON or OFF. Games are numbered from 1 as the engine numbers them.
class TBonusSession {
public:
    // Games of `coins` coins each paying `payout`, with time to settle afterwards.
    TBonusSession& Games(int count, int payout = 0, int coins = 3);
    // Coins paid out in the game being played (no coin in).
    TBonusSession& Payout(int coins);
    // A lamp switches and stays so long that the engine takes it.
    TBonusSession& Lamp(int pin, TPinStreamBuilder::TLine state);
    TBonusSession& On(int pin) { return Lamp(pin, TPinStreamBuilder::TLine::ON); }
    TBonusSession& Off(int pin) { return Lamp(pin, TPinStreamBuilder::TLine::OFF); }
    TBonusSession& Idle(std::size_t samples);

    // The number of the game being played (0 before the first).
    int Game() const { return GamesPlayed; }
    const TPinStreamBuilder& Stream() const { return Builder; }

private:
    TPinStreamBuilder Builder;
    int GamesPlayed = 0;
};

// An engine with BonusTestConfig and a bonus event spy besides the counting spy.
class BonusEngineTest : public CaptureEngineTest {
protected:
    BonusEngineTest();
    ~BonusEngineTest() override { Engine.RemoveListener(&Bonus); }

    // Takes Config into use and starts from a reset.
    void Apply();
    // Runs the session's samples added since the last call.
    void Play(const TBonusSession& session);

    const TBonusValue& BonusValue() const { return Engine.Values().BonusValue; }
    const TBonusChainValue& Chain() const { return Engine.Values().BonusValue.BonusChainStatus; }
    const TCoinsContinuousTotalValue_New_c1& CarryOver() const {
        return Engine.Values().CoinsContinuousTotalValue;
    }
    std::uint16_t NowBonusFlag() const { return Engine.Values().NowBonusFlag; }
    const TGamesLogData_New_c1& GamesRow(std::int32_t index) const {
        return Engine.Logs().GamesLogData(index);
    }
    const TBonusLogData& BonusRow(std::int32_t index) const { return Engine.Logs().BonusLogData(index); }
    // Games numbers (Total_AllStartGames) of the pin state change entries with this code.
    std::vector<std::int32_t> PinLogGames(std::uint16_t changeCode) const;

    TXMLMachineConfigSetting Config = BonusTestConfig();
    TBonusEventSpy Bonus;

private:
    std::size_t PlayedSamples = 0;
};
