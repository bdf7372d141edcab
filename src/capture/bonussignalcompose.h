#pragma once

#include "capture/datacapturecore.h"

#include <cstdint>

// Turns the fixed pin word into the fixed signal word: the coin lines as they are, the bonus
// lines of BIG, REG and ART as they changed unless an exclusion holds an ON back, and the
// virtual OPT bit judged from the payouts of recent games. Main thread only.
class TBonusSignalComposer {
public:
    explicit TBonusSignalComposer(TDataCaptureCore& core) : Core(core) {}

    // The new fixed signal word for the new fixed pin word, against LastPinData,
    // LastFixedSignalData and NowBonusFlag.
    std::uint16_t ComposeFixedSignalData(std::uint16_t newPinData) const;

    // After a bonus of endedType (BIG, REG or ART) ended, in expert mode with the re-check on: a
    // line of another of these signals that is ON, whose bonus does not run and which excludes a
    // line that is now OFF is set OFF in pinData, so that it turns ON afresh after its ON delay
    // and is detected if no exclusion holds it back any more.
    void ReCheckAfterBonusEnd(int endedType, std::uint16_t& pinData) const;

private:
    // NowBonusFlag bits (1 BIG, 2 REG, 4 ART) of the signal types a signal type's own settings
    // exclude; a signal never excludes itself.
    std::uint16_t ExcludedSignalBits(int signalType) const;

    TDataCaptureCore& Core;
};
