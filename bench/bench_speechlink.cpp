// The speech link's share of the work per game: the message rules alone over a million games
// (every rule on, fifty games counter 1 items), and a played session through the engine with
// and without the speech link listening, in games per second.

#include "capture/datacapture.h"
#include "core/messagepresenter.h"
#include "core/statushistory.h"
#include "playedsession.h"
#include "speechlink/boulinkengineevents.h"
#include "speechlink/boulinkmessages.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Times the speech link's message rules on their own and through the capture engine. EveryRuleOn
// switches on the bonus, games, arrival, remaining-games and coin rules, and adds one games item
// for every 50 games up to BouLinkGamesItemLimit. One benchmark calls the rules for a million
// games per iteration. The other replays a played session through the engine, with Arg 1 attaching
// TBouLinkEngineEvents. Both report the texts produced per iteration.
class TQuietPresenter : public TMessagePresenter {
public:
    int ShowMyMsgDialog(TMsgDialogType, const QString&, const QString&) override {
        return TMsgDialogResult::No;
    }
    void ShowMyMsgDialogNoModal(TMsgDialogType, const QString&, const QString&) override {}
    void CloseMyMsgDialog() override {}
};

TBouLinkSetting EveryRuleOn() {
    TBouLinkSetting s;
    for (TBouLinkBonusStartEndMessage& m : s.BonusStartMessage_Counter)
        m.SendEnabled = true;
    for (TBouLinkBonusStartEndMessage& m : s.BonusEndMessage_Counter)
        m.SendEnabled = true;
    s.GamesMessageBase.SendEnabled = true;
    // Items fall at 50, 100, 150 games and on, one per index up to the limit.
    for (int i = 1; i <= BouLinkGamesItemLimit; ++i)
        s.GamesMessageItem.push_back({i * 50, QStringLiteral("item")});
    s.ArriveGamesMessage.SendEnabled = true;
    s.ArriveGamesMessage.SendCycle = TBouLinkArriveGamesCycle::blagc500G;
    TBouLinkRemainGames& r = s.RemainGamesMessage;
    r.RemainGamesValue = 100000;
    r.RemainSendEnabled = r.RemainSend500G = r.RemainSend50G = true;
    r.LastSendEnabled = r.LastSend_CountDown_Enabled = true;
    s.UpdateHighestTotalCoinMessage.UpdateCoinsSendEnabled = true;
    s.UpdateLimitTotalCoinIn.CycleSendEnabled = true;
    s.UpdateLimitTotalCoinIn.CountDownSendEnabled = true;
    s.UpdateLimitTotalCoinIn.LimitTotalCoinInCount = 99999;
    return s;
}

void BM_SpeechLink_RulesPerGame(benchmark::State& state) {
    constexpr std::int32_t Games = 1'000'000;
    const TBouLinkSetting setting = EveryRuleOn();
    std::int64_t texts = 0;
    for (auto _ : state) {
        // A fresh TBouLinkMessages each iteration, so every run starts from a new object.
        TBouLinkMessages messages(setting);
        TGamesValue games;
        for (std::int32_t g = 1; g <= Games; ++g) {
            games.Total_AllStartGames = games.Total_TotalGames = g;
            // The first-game counter wraps every 3,000 games and the coin count every 12,000, so
            // the rules see values fall as well as rise, as in 2,999 to 0. g * 3 reaches 3,000,000
            // and fits in the int.
            games.NowGames_Games1st = g % 3000;
            texts += messages.GamesMessage(games).size();
            texts += messages.UpdateTotalCoinIn(g * 3).size();
            texts += messages.UpdateCoinCount(TBouLinkCoinRecord::HighestTotalCoin, g % 12000).size();
        }
    }
    state.SetItemsProcessed(state.iterations() * Games);
    state.counters["texts"] = static_cast<double>(texts) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SpeechLink_RulesPerGame)->Unit(benchmark::kMillisecond);

void BM_SpeechLink_PlayedSession(benchmark::State& state) {
    const bool listening = state.range(0) != 0;
    // Built once and kept across both arguments: 1,800 games with a bonus about once in 120.
    static const std::vector<std::uint8_t> session = PlayedSession::Samples(1800, 120);
    TQuietPresenter presenter;
    TAppStatus status;
    TDataCapture engine(presenter, status);
    engine.LoadDataCaptureMachineConfigFromBytes(PlayedSession::BigRegMachineConfig());
    const TBouLinkSetting setting = EveryRuleOn();
    TBouLinkMessages messages(setting);
    std::int64_t texts = 0;
    std::unique_ptr<TBouLinkEngineEvents> events;
    // The first callback always returns true; the second only counts texts.
    if (listening)
        events = std::make_unique<TBouLinkEngineEvents>(
            engine, messages, [] { return true; }, [&texts](const QString&) { ++texts; });
    for (auto _ : state) {
        state.PauseTiming();
        // The reset is untimed, so each iteration plays the whole session on a cleared engine.
        engine.DataReset(TResetQuestion::WithoutQuestion);
        state.ResumeTiming();
        PlayedSession::RunCycles(engine, session);
    }
    // The games per run are read from the engine after its last run, then multiplied by the
    // iteration count.
    state.SetItemsProcessed(state.iterations() *
                            std::as_const(engine).Values().GamesValue.Total_AllStartGames);
    state.counters["texts"] = static_cast<double>(texts) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SpeechLink_PlayedSession)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
