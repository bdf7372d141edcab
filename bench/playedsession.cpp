/*
 * Builds a repeatable played session for the benchmarks: a serialized machine configuration, the
 * pin samples of a run of games, and a feeder that hands the samples to the engine one processing
 * cycle at a time. Every choice in Samples comes from TSessionRandom, whose fixed seed gives the
 * same bytes on every run.
 */
#include "playedsession.h"

#include "../tests/capture/pinstreambuilder.h" // the stream builder the capture tests use
#include "capture/datacapture.h"
#include "machineconfig/machineconfigfile.h"

#include <algorithm>

namespace PlayedSession {
namespace {

constexpr int BigPin = 3;
constexpr int RegPin = 4;
constexpr int BigGames = 30;
constexpr int RegGames = 10;

// A small fixed-seed generator, so every run plays the same session.
class TSessionRandom {
public:
    std::uint32_t Next(std::uint32_t bound) {
        // One 64-bit linear congruential step. The top 31 bits are reduced by bound, which must
        // not be zero.
        State = State * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::uint32_t>(State >> 33) % bound;
    }

private:
    std::uint64_t State = 0x5EED;
};

} // namespace

QByteArray BigRegMachineConfig() {
    TXMLMachineConfigSetting config;
    config.UsableMachineConfigFile = true;
    config.BonusPinSetting[bstSignalType1].UsePinIndex = 0;
    config.BonusPinSetting[bstSignalType2].UsePinIndex = 1;
    config.BonusPinSetting[bstSignalType3].UsePinIndex = 5;
    return SerializeMachineConfig(config);
}

std::vector<std::uint8_t> Samples(int games, std::uint32_t bonusOneIn) {
    TSessionRandom random;
    TPinStreamBuilder stream;
    int bonusGamesLeft = 0;
    int bonusPin = 0;
    for (int game = 0; game < games; ++game) {
        // A new bonus can start only after the previous one has ended. One start in three is REG
        // and the rest are BIG.
        if (bonusGamesLeft == 0 && random.Next(bonusOneIn) == 0) {
            bonusPin = random.Next(3) == 0 ? RegPin : BigPin;
            bonusGamesLeft = bonusPin == BigPin ? BigGames : RegGames;
            stream.Hold(bonusPin, TPinStreamBuilder::TLine::ON);
        }
        int payout = 0;
        if (bonusGamesLeft > 0)
            payout = 15;
        else if (random.Next(3) == 0)
            payout = 2 + static_cast<int>(random.Next(14));
        PlayGame(stream, 3, payout, 4800 + random.Next(2400));
        // The pin goes OFF after the last bonus game, so a BIG drops it after 30 games.
        if (bonusGamesLeft > 0 && --bonusGamesLeft == 0)
            stream.Hold(bonusPin, TPinStreamBuilder::TLine::OFF);
    }
    return stream.Data();
}

void RunCycles(TDataCapture& engine, std::span<const std::uint8_t> samples) {
    // Full cycles of CycleSamples go first, then a short last one: 1,000 samples go as four chunks
    // of 234 and one of 64.
    for (std::size_t offset = 0; offset < samples.size(); offset += CycleSamples)
        engine.processSamples(samples.subspan(offset, std::min(CycleSamples, samples.size() - offset)));
}

} // namespace PlayedSession
