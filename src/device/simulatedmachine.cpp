/*
 * Turns a seeded model of play into a stream of kept samples: one byte per sample, one bit per
 * input pin, active-low. PlanNextGame appends one game's timeline to the Plan queue as segments,
 * each a sample count with a pin byte: pause, coin-in pulses, reel time, coin-out pulses and
 * settle. It also advances the bonus mode and its counters and adds to Statistics. EmitPlanned
 * copies queued segments into caller buffers and can split a segment across calls. Generate plans
 * a game whenever the queue runs dry, while GenerateGames hands whole games to a sink. Every
 * random draw goes through Below on the one generator, so the seed fixes the whole stream.
 */
#include "device/simulatedmachine.h"

#include "device/devicetypes.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// Pins are numbered 1 to 8; 0 and any other value count as unwired.
bool ValidPin(int pin) {
    return pin >= 1 && pin <= 8;
}

// Pin n maps to bit n-1, so pin 3 gives 0x04. An invalid pin gives 0, and clearing that bit leaves
// a pin byte unchanged.
uint8_t PinBit(int pin) {
    return ValidPin(pin) ? static_cast<uint8_t>(1u << (pin - 1)) : 0;
}

// A bonus with neither limit ends after its first game; otherwise either limit ends it. With the
// default Big (15 per game, total 312), 20 games have paid 300, and game 21 reaches 315 ≥ 312 and
// ends the bonus.
bool BonusEnds(const TSimulatedBonusParams& bonus, int games, int paid) {
    if (bonus.PayoutTotal <= 0 && bonus.LengthGames <= 0)
        return true;
    return (bonus.PayoutTotal > 0 && paid >= bonus.PayoutTotal) ||
           (bonus.LengthGames > 0 && games >= bonus.LengthGames);
}

} // namespace

TSimulatedMachine::TSimulatedMachine(const TSimulatedMachineParams& params)
    : Params(params), Random(params.Seed) {}

int64_t TSimulatedMachine::MsToSamples(int ms) {
    // Rounds ms × rate / 1000 to the nearest sample (the +500 does this) and never returns less
    // than 1, so a zero or negative duration still gives a one-sample segment.
    return std::max<int64_t>(1, (static_cast<int64_t>(ms) * DeviceRate::KeptSamplesPerSecond + 500) / 1000);
}

uint32_t TSimulatedMachine::Below(uint32_t n) {
    // n of 0 or 1 returns 0 without drawing, so such calls consume nothing from the generator.
    if (n <= 1)
        return 0;
    // Rejection keeps the draw uniform and independent of the standard library's distributions,
    // so a seed gives the same machine everywhere.
    const uint32_t limit = UINT32_MAX - (UINT32_MAX % n);
    // limit is the largest multiple of n that does not exceed UINT32_MAX. For n = 7, UINT32_MAX %
    // 7 is 3, so the top three values are redrawn.
    uint32_t value = 0;
    do {
        value = static_cast<uint32_t>(Random());
    } while (value >= limit);
    return value % n;
}

int TSimulatedMachine::Jitter(int ms) {
    // The offset is uniform in [-jitter, +jitter]. With the default 3, Below(7) gives 0..6, so a
    // 25 ms width becomes 22 to 28 ms. A negative setting counts as 0, and the result is never
    // below 1 ms.
    const int jitter = std::max(0, Params.Timing.PulseJitterMs);
    return std::max(1, ms + static_cast<int>(Below(static_cast<uint32_t>(2 * jitter + 1))) - jitter);
}

bool TSimulatedMachine::Hit(int oneIn) {
    // True with probability 1/oneIn. With oneIn ≤ 0 it never hits, and with 1 it always hits;
    // neither case draws.
    return oneIn > 0 && Below(static_cast<uint32_t>(oneIn)) == 0;
}

const TSimulatedBonusParams& TSimulatedMachine::ActiveBonus() const {
    // Normal falls through to the Art parameters; the callers here use the result only outside
    // Normal.
    switch (Mode) {
    case TMode::Big:
        return Params.Big;
    case TMode::Reg:
        return Params.Reg;
    case TMode::Art:
    case TMode::Normal:
        break;
    }
    return Params.Art;
}

uint8_t TSimulatedMachine::IdlePins() const {
    // In a bonus, the active bonus's lamp pin is held low. Big on pin 3 gives 0xFF & ~0x04 = 0xFB.
    if (Mode == TMode::Normal)
        return 0xFF;
    return static_cast<uint8_t>(0xFF & ~PinBit(ActiveBonus().Pin));
}

void TSimulatedMachine::AddSegment(int ms, uint8_t pins) {
    Plan.push_back({MsToSamples(ms), pins});
}

// Each pulse is a low segment followed by a gap at idle, both jittered. The lamp state is taken at
// planning time, so pulses planned in a bonus keep its lamp low. A count ≤ 0 adds nothing.
void TSimulatedMachine::AddPulses(int count, int pin, int lowMs, int gapMs) {
    for (int i = 0; i < count; ++i) {
        AddSegment(Jitter(lowMs), static_cast<uint8_t>(IdlePins() & ~PinBit(pin)));
        AddSegment(Jitter(gapMs), IdlePins());
    }
}

void TSimulatedMachine::PlanNextGame() {
    const TSimulatedTiming& timing = Params.Timing;

    // The player's pause; a machine does not start games faster than its minimum interval.
    const int thinkSpanMs = std::max(0, timing.ThinkTimeMaxMs - timing.ThinkTimeMinMs);
    // The think time is drawn even for the first game, so the first game consumes the same draws
    // as later ones.
    int64_t pause =
        MsToSamples(timing.ThinkTimeMinMs + static_cast<int>(Below(static_cast<uint32_t>(thinkSpanMs) + 1)));
    // Before the first game the pause is a fixed second. After that it is stretched so that first
    // coin to first coin spans at least GameIntervalMinMs. For example, a previous game of 3.5 s
    // against a 4.1 s minimum forces a pause of at least 0.6 s.
    if (PreviousGameSamples < 0)
        pause = MsToSamples(1000);
    else
        pause = std::max(pause, MsToSamples(timing.GameIntervalMinMs) - PreviousGameSamples);
    // Pushed in samples rather than through AddSegment, because the subtraction above can go to
    // zero or below. gameStart marks the first coin segment.
    Plan.push_back({std::max<int64_t>(1, pause), IdlePins()});
    const size_t gameStart = Plan.size();

    const bool inBonusGame = Mode == TMode::Big || Mode == TMode::Reg;
    // Only Big and Reg games use the bonus bet; Art games bet Params.CoinsPerGame.
    const int coins = std::max(0, inBonusGame ? ActiveBonus().CoinsPerGame : Params.CoinsPerGame);
    AddPulses(coins, Params.PinCoinIn, timing.CoinInLowMs, timing.CoinInGapMs);
    const int reelSpanMs = std::max(0, timing.ReelTimeMaxMs - timing.ReelTimeMinMs);
    AddSegment(timing.ReelTimeMinMs + static_cast<int>(Below(static_cast<uint32_t>(reelSpanMs) + 1)),
               IdlePins());

    int payout = 0;
    TMode next = Mode;
    // Draw order is Big, Reg, Art, then the roles in list order. An unwired bonus is skipped
    // without a draw. The game that wins a bonus pays nothing itself.
    if (Mode == TMode::Normal) {
        if (ValidPin(Params.Big.Pin) && Hit(Params.Big.OneIn)) {
            next = TMode::Big;
            ++Statistics.BigCount;
        } else if (ValidPin(Params.Reg.Pin) && Hit(Params.Reg.OneIn)) {
            next = TMode::Reg;
            ++Statistics.RegCount;
        } else if (ValidPin(Params.Art.Pin) && Hit(Params.Art.OneIn)) {
            next = TMode::Art;
            ++Statistics.ArtCount;
        } else {
            for (const TSimulatedRole& role : Params.Roles) {
                if (Hit(role.OneIn)) {
                    payout = std::max(0, role.Payout);
                    break;
                }
            }
        }
    } else {
        // Every bonus game, Art included, pays its full PayoutPerGame, so a bonus's total can
        // overshoot PayoutTotal (315 against 312).
        const TSimulatedBonusParams& bonus = ActiveBonus();
        payout = std::max(0, bonus.PayoutPerGame);
        ++BonusGames;
        BonusPaid += payout;
        if (BonusEnds(bonus, BonusGames, BonusPaid))
            next = TMode::Normal;
    }
    // The payout is planned under the old mode, so a bonus's last payout still shows its lamp.
    AddPulses(payout, Params.PinCoinOut, timing.CoinOutLowMs, timing.CoinOutGapMs);

    // Lamps change once the game's payout is done.
    if (next != Mode) {
        Mode = next;
        BonusGames = 0;
        BonusPaid = 0;
    }
    AddSegment(timing.SettleMs, IdlePins());

    // Counts the game from its first coin through settle and leaves out the pause. Both callers
    // plan only on an empty queue, so everything from gameStart belongs to this game.
    PreviousGameSamples = 0;
    for (size_t i = gameStart; i < Plan.size(); ++i)
        PreviousGameSamples += Plan[i].Samples;
    ++Statistics.Games;
    Statistics.CoinsIn += coins;
    Statistics.CoinsOut += payout;
}

size_t TSimulatedMachine::EmitPlanned(std::span<uint8_t> out) {
    size_t done = 0;
    // A segment longer than the space left is partly written and stays at the front with the rest.
    // A 10000-sample segment into a 4096-byte buffer leaves 5904 for the next call.
    while (done < out.size() && !Plan.empty()) {
        TSegment& segment = Plan.front();
        const size_t n =
            static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(out.size() - done), segment.Samples));
        std::memset(out.data() + done, segment.Pins, n);
        done += n;
        segment.Samples -= static_cast<int64_t>(n);
        if (segment.Samples <= 0)
            Plan.pop_front();
    }
    // Returns less than out.size() only when the plan runs out.
    Statistics.Samples += static_cast<int64_t>(done);
    return done;
}

size_t TSimulatedMachine::Generate(std::span<uint8_t> out) {
    size_t done = 0;
    // Always fills the whole span, so a game can end in one call and continue in the next.
    while (done < out.size()) {
        if (Plan.empty())
            PlanNextGame();
        done += EmitPlanned(out.subspan(done));
    }
    return done;
}

void TSimulatedMachine::GenerateGames(int64_t games,
                                      const std::function<void(std::span<const uint8_t>)>& sink) {
    // The leftover from earlier Generate calls is drained first, so each later game reaches the
    // sink whole. Each span points into block, which the next call overwrites, so a sink that
    // keeps data must copy it.
    std::array<uint8_t, 4096> block{};
    const auto drain = [&] {
        while (!Plan.empty()) {
            const size_t n = EmitPlanned(block);
            sink(std::span<const uint8_t>(block).first(n));
        }
    };
    drain();
    for (int64_t game = 0; game < games; ++game) {
        PlanNextGame();
        drain();
    }
}
