#pragma once

#include "pinstreambuilder.h"

#include "machineconfig/machineconfigsetting.h"

#include <cstdint>

// A seeded random session of play: games of one to three coins, small and large payouts, bonus
// lamps on pins 3, 4 and 5 that switch before, inside and between games and overlap each other,
// and short flickers the debouncing drops. The same seed gives the same samples.
struct TRandomSession {
    TPinStreamBuilder Stream;
    // Pulses long enough to be counted.
    std::int64_t CoinsIn = 0;
    std::int64_t CoinsOut = 0;
    int Games = 0;
};

TRandomSession MakeRandomSession(std::uint32_t seed, int games);

// A seeded random machine configuration: every signal type with a random timing, counter,
// thresholds, exclusions and jobs; expert mode, the re-check, OPT detection and chain counting
// switched at random (even seeds always in expert mode with OPT detection).
TXMLMachineConfigSetting MakeRandomMachineConfig(std::uint32_t seed);
