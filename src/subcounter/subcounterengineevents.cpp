/*
 * Passes capture engine events on to the sub counter. Finished game rows with the payout window
 * closed and late settled payouts both go through Settle. Settle looks up the games log row where
 * the payout began and hands its fixed payout coins and start-of-game bonus bits to the counter.
 * It then steps the automatic counts with the sound that call chose.
 */
#include "subcounter/subcounterengineevents.h"

#include "capture/datacapture.h"
#include "subcounter/subcounter.h"

TSubCounterEngineEvents::TSubCounterEngineEvents(TDataCapture& engine, TSubCounter& counter)
    : Engine(engine), Counter(counter) {
    // The lambda captures this and reads the engine's current games value on each call, so the
    // destructor must clear the source before the object goes away.
    Counter.SetGamesSource([this] { return Engine.Values().GamesValue; });
    Engine.AddListener(this);
}

TSubCounterEngineEvents::~TSubCounterEngineEvents() {
    Engine.RemoveListener(this);
    Counter.SetGamesSource({});
}

void TSubCounterEngineEvents::OnGamesLogRowFinished(std::int32_t GamesLogIndex, TPayoutWindow payout) {
    // While the payout window is still open nothing is settled here; OnLatePayoutSettled settles
    // that game once the payout ends.
    if (payout == TPayoutWindow::Closed)
        Settle(GamesLogIndex, GamesLogIndex, false);
}

void TSubCounterEngineEvents::OnLatePayoutSettled(std::int32_t PayoutStartIndex, std::int32_t GamesLogIndex) {
    // The late path is the only one that passes true as EnabledFixGamesCount, and here the current
    // index and the payout start index can differ.
    Settle(GamesLogIndex, PayoutStartIndex, true);
}

void TSubCounterEngineEvents::OnCounterValuesRenewed(const TCounterDerivedValues& /*derived*/) {
    Counter.RecalcRatios();
}

void TSubCounterEngineEvents::Settle(std::int32_t NowGamesIndex, std::int32_t PayoutStartIndex,
                                     bool EnabledFixGamesCount) {
    const TCaptureLogs& logs = Engine.Logs();
    // An invalid start index drops the event entirely, so neither the payout count nor the
    // automatic count steps.
    if (!TCaptureLogs::IsGamesLogIndex(PayoutStartIndex))
        return;
    const TGamesLogData_New_c1& row = logs.GamesLogData(PayoutStartIndex);
    const TSubCounterPlaySEType sound = Counter.CountUpTrigger_PayoutCount(
        NowGamesIndex, PayoutStartIndex, EnabledFixGamesCount, row.CoinsCount.InGame_PayoutCoinsFixed,
        static_cast<std::uint16_t>(row.BonusFlag.StartOfGame & SignalBit_AllTypes));
    Counter.GamesCountUp_AutoCount(sound);
}
