#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Builds a stream of pin samples as the device delivers them: one byte per sample, bit k =
// pin k+1, a set bit a high (OFF) line. Every line starts OFF. Pins are numbered 1 to 8.
class TPinStreamBuilder {
public:
    enum class TLine { ON, OFF };

    // Samples with every line as it stands.
    TPinStreamBuilder& Idle(std::size_t samples) {
        Samples.insert(Samples.end(), samples, Lines);
        return *this;
    }

    // Sets a line from the next sample on.
    TPinStreamBuilder& Hold(int pin, TLine state) {
        const auto bit = static_cast<std::uint8_t>(1U << (pin - 1));
        Lines = static_cast<std::uint8_t>(state == TLine::ON ? (Lines & ~bit) : (Lines | bit));
        return *this;
    }

    // The line ON for onSamples, then OFF for offSamples.
    TPinStreamBuilder& Pulse(int pin, std::size_t onSamples, std::size_t offSamples = 0) {
        Hold(pin, TLine::ON).Idle(onSamples);
        return Hold(pin, TLine::OFF).Idle(offSamples);
    }

    // A raw byte as it is, for patterns the other steps cannot express.
    TPinStreamBuilder& Raw(std::uint8_t sample, std::size_t samples = 1) {
        Samples.insert(Samples.end(), samples, sample);
        return *this;
    }

    std::size_t Size() const { return Samples.size(); }
    const std::vector<std::uint8_t>& Data() const { return Samples; }

private:
    std::uint8_t Lines = 0xFF;
    std::vector<std::uint8_t> Samples;
};

// Timings of a played game in samples (about 1170 per second).
namespace PlayTiming {
inline constexpr int CoinInPin = 1;
inline constexpr int CoinOutPin = 2;
// A coin pulse: about 30 ms low, then a gap.
inline constexpr std::size_t CoinPulseOn = 35;
inline constexpr std::size_t CoinPulseGap = 35;
// Coins are inserted 0.2 s apart.
inline constexpr std::size_t CoinInSpacing = 234;
} // namespace PlayTiming

// One game: `coins` coins inserted 0.2 s apart, the reels for `spinSamples`, then `payout` coins
// paid out and the rest of `gameSamples` idle. Returns the builder.
inline TPinStreamBuilder& PlayGame(TPinStreamBuilder& stream, int coins, int payout, std::size_t gameSamples,
                                   std::size_t spinSamples = 1170) {
    using namespace PlayTiming;
    const std::size_t start = stream.Size();
    for (int i = 0; i < coins; ++i)
        stream.Pulse(CoinInPin, CoinPulseOn, CoinInSpacing - CoinPulseOn);
    stream.Idle(spinSamples);
    for (int i = 0; i < payout; ++i)
        stream.Pulse(CoinOutPin, CoinPulseOn, CoinPulseGap);
    const std::size_t used = stream.Size() - start;
    if (used < gameSamples)
        stream.Idle(gameSamples - used);
    return stream;
}
