#pragma once

#include "capture/datacapturecore.h"

#include <cstdint>

// Whether a coin-judged bonus reached a bonus counter.
enum class TJudgeOutcome { Missed, Counted };

// Which bonus start takes over the coins of the waiting games.
enum class TCatchUpRule {
    DuringWait,          // ClearRemainGames >= 0
    DuringWaitGamesLeft, // ClearRemainGames > 0 (BIG counted at signal ON)
};

// The bonus chain ("連荘": bonuses that follow each other within the waiting games count as one
// run) and the coin carry-over across it. Main thread only.
class TBonusChain {
public:
    // The chain items blink this many times when their count rises.
    static constexpr std::int32_t ChainBlinkCount = 4;

    explicit TBonusChain(TDataCaptureCore& core) : Core(core) {}

    // A bonus counted when its signal turned ON.
    void CountAtSignalOnStart(int signalType);
    // A coin-judged bonus started: it joins the chain, but counts only once judged.
    void CountAtPayoutCheckStart();
    void CountAtPayoutCheckEnd(int signalType, TJudgeOutcome outcome);

    // Just before a start row stores the carry-over record: a bonus that starts within the
    // waiting games takes over the coins of those games.
    void CarryOverCatchUp(TCatchUpRule rule);

    // At the end of a pin change whose bonus flag changed: while a bonus runs the coins count
    // into the carry-over; after the last one the waiting games begin.
    void CarryOverFollowUp(std::uint16_t nowBonusFlag, std::uint16_t lastBonusFlag);

private:
    bool ChainCountUpEnabled() const;
    // The now count rises when the signal type counts into the chain and separates the slump
    // graph; either way it is shown and may become the best.
    void RiseNowChainCount(int signalType);
    // Chain counting off: every bonus is a chain of its own.
    void SetSingleChain(std::uint16_t count);

    TDataCaptureCore& Core;
};
