#pragma once

#include "capture/datacapturecore.h"

#include <cstdint>

enum class TGamesCounterNo { Games1st, Games2nd };

// The per-bonus jobs on the games and coin counters that the machine configuration switches per
// signal type: games counter resets at bonus start and end, the correction of the coins a bonus
// gained at its start, and the games correction of a coin-judged bonus that turns out to be SIN.
// Main thread only.
class TBonusJobs {
public:
    explicit TBonusJobs(TDataCaptureCore& core) : Core(core) {}

    // Games counter 1: the count, and the section words start over from the bonus flag. Games
    // counter 2: the count. The cumulative counts stay.
    void GamesCounterReset(TGamesCounterNo counter);

    // At every start, after the start row.
    void StartResets(int signalType);
    // At starts of BIG, REG and ART, after the start resets: the bonus's net coins start from the
    // configured value or from the payout of the game in which the signal turned ON.
    void GetCoinsCorrection(int signalType);

    // At the end of a bonus counted when its signal turned ON (and of every OPT bonus).
    void SignalOnEndResets(int signalType);
    // At the end of a coin-judged bonus that reached CounterIndex (NoBonusCounter when none).
    // A bonus that missed its thresholds keeps the counts when so configured; a BIG or REG
    // judged onto a SIN counter keeps them when the SIN method says so.
    void PayoutCheckEndResets(int signalType, std::int32_t CounterIndex);

    // A coin-judged BIG or REG judged onto a SIN counter with the correcting method: the games of
    // the bonus after its first row (firstRow, from the relabelling) count as ordinary games, in
    // the finished rows and live. Nothing happens otherwise.
    void SINGamesCorrection(int signalType, std::int32_t CounterIndex, std::int32_t firstRow);

private:
    bool IsSINCounter(std::int32_t CounterIndex) const;
    void Resets(bool games1st, bool games2nd);

    TDataCaptureCore& Core;
};

// The SIN games correction on the logs and the live games record: rows firstRow + 1 to the last
// finished row get the total, games counter 1, its cumulative count and its start-of-game copy of
// row firstRow plus 1, 2, …; the live counts rise by the number of those rows plus one.
void CorrectSINGames(TCaptureLogs& logs, TGamesValue& games, std::int32_t firstRow);
