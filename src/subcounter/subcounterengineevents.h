#pragma once

#include "capture/datacapturelistener.h"

class TDataCapture;
class TSubCounter;

// Feeds the capture engine's settled payouts and game starts to the sub counter: a game row
// finished with no payout running settles that game's payout now and steps the automatic counts
// for the new game; a payout still running at the game start is settled later, when it ends,
// together with that game's step. The ratios follow every game and every renewal of the counters.
class TSubCounterEngineEvents : public TDataCaptureListener {
public:
    // Both must outlive this object; it adds itself to the engine's listeners and gives the sub
    // counter the engine's games totals for its ratios.
    TSubCounterEngineEvents(TDataCapture& engine, TSubCounter& counter);
    ~TSubCounterEngineEvents() override;
    TSubCounterEngineEvents(const TSubCounterEngineEvents&) = delete;
    TSubCounterEngineEvents& operator=(const TSubCounterEngineEvents&) = delete;

    void OnGamesLogRowFinished(std::int32_t GamesLogIndex, TPayoutWindow payout) override;
    void OnLatePayoutSettled(std::int32_t PayoutStartIndex, std::int32_t GamesLogIndex) override;
    void OnCounterValuesRenewed(const TCounterDerivedValues& derived) override;

private:
    void Settle(std::int32_t NowGamesIndex, std::int32_t PayoutStartIndex, bool EnabledFixGamesCount);

    TDataCapture& Engine;
    TSubCounter& Counter;
};
