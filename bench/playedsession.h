#pragma once

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class TDataCapture;

namespace PlayedSession {

// Samples the 200 ms processing timer hands the engine at the device's rate.
inline constexpr std::size_t CycleSamples = 234;
inline constexpr double SamplesPerSecond = 1170.0;

// A machine configuration with the BIG lamp on pin 3 and the REG lamp on pin 4.
QByteArray BigRegMachineConfig();

// The pin lines of `games` games as a player plays them, the same on every run: three coins a
// game, small payouts in a third of the games, and about once in `bonusOneIn` games a BIG (pin 3
// ON for 30 paying games) or a REG (pin 4, 10 games).
std::vector<std::uint8_t> Samples(int games, std::uint32_t bonusOneIn);

// Feeds the samples to the engine in processing cycles.
void RunCycles(TDataCapture& engine, std::span<const std::uint8_t> samples);

} // namespace PlayedSession
