/*
 * Checks the simulated slot machine as a sampler would see it: each byte holds one bit per input
 * pin, and a low bit means ON. LowRuns turns a byte stream into the low stretches of one pin.
 * Games joins every block that GenerateGames passes to its callback into one vector. GameStarts
 * groups coin-in pulses into games using a gap of 1170 samples. The tests compare these pulses
 * with the machine's Stats and with the params each test sets: seeding, normal play, the big lamp,
 * the art lamp and endless generation.
 */
#include "device/simulatedmachine.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A level run of one pin: where it starts and how long it lasts, in samples.
struct TPulse {
    int64_t Start = 0;
    int64_t Length = 0;
};

// The stretches in which `pin` (1 to 8) is low (ON).
std::vector<TPulse> LowRuns(const std::vector<uint8_t>& samples, int pin) {
    std::vector<TPulse> runs;
    // The pin must be 1 to 8: pin 1 maps to bit 0x01, and pin 3 maps to bit 0x04.
    const uint8_t bit = static_cast<uint8_t>(1u << (pin - 1));
    for (size_t i = 0; i < samples.size(); ++i) {
        if (samples[i] & bit)
            continue;
        // A run starts at a low sample that is either the first sample or follows a high one. For
        // example, levels high, low, low, high, low give runs {1, 2} and {4, 1}.
        if (i == 0 || (samples[i - 1] & bit))
            runs.push_back({static_cast<int64_t>(i), 0});
        ++runs.back().Length;
    }
    return runs;
}

std::vector<uint8_t> Games(TSimulatedMachine& machine, int64_t games) {
    std::vector<uint8_t> samples;
    // The callback can fire several times, and appending each block keeps the samples in order.
    machine.GenerateGames(games, [&](std::span<const uint8_t> block) {
        samples.insert(samples.end(), block.begin(), block.end());
    });
    return samples;
}

// A game starts at a coin-in edge with no coin-in during the second before it.
std::vector<int64_t> GameStarts(const std::vector<uint8_t>& samples, int pinCoinIn) {
    std::vector<int64_t> starts;
    // This lies far in the past, so the first coin-in always counts as a game start.
    int64_t lastIn = -1'000'000;
    for (const TPulse& pulse : LowRuns(samples, pinCoinIn)) {
        // Only the gap between the starts of consecutive coin-in pulses matters. Three coins a few
        // tens of milliseconds apart make one game, and 1170 samples is one second at the rate
        // used below.
        if (pulse.Start - lastIn > 1170)
            starts.push_back(pulse.Start);
        lastIn = pulse.Start;
    }
    return starts;
}

// Two machines built from the same params must emit identical streams, and changing only the seed
// must change the stream.
TEST(SimulatedMachine, SameSeedSameSamplesOtherSeedOtherSamples) {
    TSimulatedMachineParams params;
    params.Seed = 42;
    TSimulatedMachine first(params);
    TSimulatedMachine second(params);
    params.Seed = 43;
    TSimulatedMachine other(params);

    const std::vector<uint8_t> a = Games(first, 50);
    EXPECT_EQ(a, Games(second, 50));
    EXPECT_NE(a, Games(other, 50));
}

TEST(SimulatedMachine, PlaysGamesLikeAMachine) {
    TSimulatedMachineParams params;
    params.Seed = 7;
    params.Big.OneIn = 0; // normal play only
    params.Reg.OneIn = 0;
    TSimulatedMachine machine(params);

    const std::vector<uint8_t> samples = Games(machine, 200);

    // Stats must agree with exactly what the callback delivered.
    EXPECT_EQ(machine.Stats().Games, 200);
    EXPECT_EQ(machine.Stats().Samples, static_cast<int64_t>(samples.size()));
    const std::vector<int64_t> starts = GameStarts(samples, params.PinCoinIn);
    ASSERT_EQ(starts.size(), 200u);
    for (size_t i = 1; i < starts.size(); ++i)
        EXPECT_GE(starts[i] - starts[i - 1], TSimulatedMachine::MsToSamples(4100) - 1) << "game " << i;
    // A game every few seconds.
    const double secondsPerGame = static_cast<double>(samples.size()) / 1170.0 / 200.0;
    // For example, 1,170,000 samples over 200 games gives 1,170,000 / 1170 / 200 = 5 seconds per
    // game.
    EXPECT_GT(secondsPerGame, 4.1);
    EXPECT_LT(secondsPerGame, 10.0);

    const std::vector<TPulse> coinsIn = LowRuns(samples, params.PinCoinIn);
    EXPECT_EQ(static_cast<int64_t>(coinsIn.size()), machine.Stats().CoinsIn);
    // 600 coin-ins over 200 games means three coins per game in normal play.
    EXPECT_EQ(machine.Stats().CoinsIn, 600);
    const std::vector<TPulse> coinsOut = LowRuns(samples, params.PinCoinOut);
    EXPECT_EQ(static_cast<int64_t>(coinsOut.size()), machine.Stats().CoinsOut);
    EXPECT_GT(machine.Stats().CoinsOut, 0);
    // Pulses of tens of milliseconds, clearly longer than the engine's 10-sample debounce.
    for (const auto& runs : {coinsIn, coinsOut}) {
        for (const TPulse& pulse : runs) {
            EXPECT_GE(pulse.Length, TSimulatedMachine::MsToSamples(22));
            EXPECT_LE(pulse.Length, TSimulatedMachine::MsToSamples(33));
        }
    }
    // Lamps and unwired pins stay high.
    for (const uint8_t sample : samples)
        EXPECT_EQ(sample | 0x03, 0xFF);
}

// The lamp is on pin 3, the first value in params.Big. It must light once, inside the winning
// game, and go dark after the last payout pulse ends but before the stream ends.
TEST(SimulatedMachine, BigLampBurnsFromTheWinningGameToTheBonusEnd) {
    TSimulatedMachineParams params;
    params.Big = {3, 1, 15, 45, 0, 3}; // always hit; three games of 15 coins
    params.Reg.OneIn = 0;
    params.Roles.clear();
    TSimulatedMachine machine(params);

    const std::vector<uint8_t> samples = Games(machine, 4); // the winning game and three bonus games

    const std::vector<TPulse> lamp = LowRuns(samples, 3);
    ASSERT_EQ(lamp.size(), 1u);
    const std::vector<int64_t> starts = GameStarts(samples, params.PinCoinIn);
    ASSERT_EQ(starts.size(), 4u);
    EXPECT_GT(lamp[0].Start, starts[0]);
    EXPECT_LT(lamp[0].Start, starts[1]);
    const std::vector<TPulse> coinsOut = LowRuns(samples, params.PinCoinOut);
    // 45 coin-outs, the 45 given in params.Big.
    ASSERT_EQ(coinsOut.size(), 45u);
    EXPECT_GT(lamp[0].Start + lamp[0].Length, coinsOut.back().Start + coinsOut.back().Length);
    EXPECT_LT(lamp[0].Start + lamp[0].Length, static_cast<int64_t>(samples.size()));
    EXPECT_EQ(machine.Stats().BigCount, 1);
}

// With Art set, the lamp on pin 5 must span ten game starts. With Art.Pin set to 0, nothing on pin
// 5 goes low and ArtCount stays 0.
TEST(SimulatedMachine, ArtLampLastsItsGamesOnlyWhenWired) {
    TSimulatedMachineParams params;
    params.Big.OneIn = 0;
    params.Reg.OneIn = 0;
    params.Art = {5, 1, 8, 0, 10, 3};
    TSimulatedMachine machine(params);
    const std::vector<uint8_t> samples = Games(machine, 12);

    const std::vector<TPulse> lamp = LowRuns(samples, 5);
    ASSERT_GE(lamp.size(), 1u);
    const std::vector<int64_t> starts = GameStarts(samples, params.PinCoinIn);
    int gamesInLamp = 0;
    for (const int64_t start : starts)
        gamesInLamp += start > lamp[0].Start && start < lamp[0].Start + lamp[0].Length ? 1 : 0;
    EXPECT_EQ(gamesInLamp, 10);

    params.Art.Pin = 0;
    TSimulatedMachine unwired(params);
    const std::vector<uint8_t> plain = Games(unwired, 12);
    EXPECT_TRUE(LowRuns(plain, 5).empty());
    EXPECT_EQ(unwired.Stats().ArtCount, 0);
}

// Generate fills the whole buffer and returns its size. 100,000 samples is about 85 seconds at
// 1170 per second, so it must hold more than ten games.
TEST(SimulatedMachine, EndlessGenerationFillsEveryRequest) {
    TSimulatedMachine machine(TSimulatedMachineParams{});
    std::vector<uint8_t> block(100'000, 0);
    EXPECT_EQ(machine.Generate(block), block.size());
    EXPECT_GT(machine.Stats().Games, 10);
}

} // namespace
