#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

// What a load rebuilds besides the engine's own records: the coin chart and the payout count
// from the loaded games log, the bonus hit zones, the pin state change log window. Every method
// has an empty body, so a receiver overrides only what it keeps. All calls come on the main
// thread, during LoadDataLogFile.
class TDataLogLoadListener {
public:
    virtual ~TDataLogLoadListener() = default;

    // The coin chart goes into bulk mode with this skip count, takes one point per finished
    // games row, then gets the skip count back and leaves bulk mode.
    virtual void OnCoinChartBulkBegin(std::int32_t /*skipCount*/) {}
    virtual void OnCoinChartAddPoint(std::uint16_t /*modeWord*/, std::int32_t /*gamesLogIndex*/,
                                     std::int32_t /*totalCoinOut*/, std::int32_t /*totalCoinIn*/) {}
    virtual void OnCoinChartBulkEnd(std::int32_t /*skipCount*/) {}
    // The payout count, row by row with the chart: a payout for a row that paid out, one base
    // game per row, and a recalculation at the end.
    virtual void OnPayoutCountAddPayout(std::int32_t /*gamesLogIndex*/, std::int32_t /*payoutCoins*/) {}
    virtual void OnPayoutCountAddBaseGame() {}
    virtual void OnPayoutCountRecalculate() {}
    // The bonus log was loaded: the hit zones start again from games counter 1.
    virtual void OnBonusHitZonesReset(std::int32_t /*nowGames1st*/) {}
    // The pin state change log holds the loaded entries.
    virtual void OnPinStateChangeLogLoaded(std::uint32_t /*count*/) {}
};

// The receivers of one load; not owned.
class TDataLogLoadListeners {
public:
    void Add(TDataLogLoadListener* listener) {
        if (listener != nullptr && std::find(Listeners.begin(), Listeners.end(), listener) == Listeners.end())
            Listeners.push_back(listener);
    }
    void Remove(TDataLogLoadListener* listener) {
        Listeners.erase(std::remove(Listeners.begin(), Listeners.end(), listener), Listeners.end());
    }
    template <typename TMethod, typename... TArgs> void Notify(TMethod method, const TArgs&... args) const {
        for (TDataLogLoadListener* listener : Listeners)
            (listener->*method)(args...);
    }

private:
    std::vector<TDataLogLoadListener*> Listeners;
};
