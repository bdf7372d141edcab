#pragma once

#include "device/keptsamplegenerator.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <random>
#include <vector>

// One bonus (or assist time) of the simulated machine.
struct TSimulatedBonusParams {
    int Pin = 0;           // its lamp's input pin, 1 to 8; 0 = not wired, never played
    int OneIn = 0;         // chance per normal game: 1 in OneIn; 0 = never
    int PayoutPerGame = 0; // coins paid in each game of the bonus
    int PayoutTotal = 0;   // the bonus ends with the game whose payout reaches this total (0 = no limit)
    int LengthGames = 0;   // ... or after this many games (0 = no limit)
    int CoinsPerGame = 3;  // coins bet in each game of the bonus
};

// A small win of a normal game.
struct TSimulatedRole {
    int OneIn = 0;
    int Payout = 0;
};

// Pulse widths and gaps in milliseconds, like a real machine's signals.
struct TSimulatedTiming {
    int CoinInLowMs = 25;
    int CoinInGapMs = 45;
    int CoinOutLowMs = 30;
    int CoinOutGapMs = 40;
    int PulseJitterMs = 3;    // widths and gaps vary by up to this much either way
    int ReelTimeMinMs = 1500; // from the last coin in to the reels' stop
    int ReelTimeMaxMs = 3000;
    int ThinkTimeMinMs = 200; // the player's pause after a game
    int ThinkTimeMaxMs = 1500;
    int GameIntervalMinMs = 4100; // the machine starts a game at most this often
    int SettleMs = 300;           // after the last payout, before the next pause
};

// The model of play the simulated machine follows. Pins are 1 to 8; 0 leaves a signal unwired.
struct TSimulatedMachineParams {
    uint32_t Seed = 1;
    int PinCoinIn = 1;
    int PinCoinOut = 2;
    int CoinsPerGame = 3;
    TSimulatedBonusParams Big{3, 280, 15, 312, 0, 3};
    TSimulatedBonusParams Reg{4, 400, 15, 104, 0, 3};
    TSimulatedBonusParams Art{0, 0, 8, 0, 50, 3};
    std::vector<TSimulatedRole> Roles{{7, 3}, {6, 8}, {40, 4}, {80, 12}};
    TSimulatedTiming Timing;
};

// What the simulated machine has played so far (counted when a game is planned).
struct TSimulatedMachineStats {
    int64_t Games = 0;
    int64_t CoinsIn = 0;
    int64_t CoinsOut = 0;
    int64_t BigCount = 0;
    int64_t RegCount = 0;
    int64_t ArtCount = 0;
    int64_t Samples = 0; // samples generated
};

// A pachislot machine wired to the interface, as a stream of kept samples at the engine's rate.
// Each game: a pause, the coins-in pulses, the reels' time, the payout as coin-out pulses; bonus
// lamps light after the winning game and go out after the bonus's last payout. Signals are
// active-low. The same seed gives the same samples.
class TSimulatedMachine : public TKeptSampleGenerator {
public:
    explicit TSimulatedMachine(const TSimulatedMachineParams& params);

    size_t Generate(std::span<uint8_t> out) override;

    // Finishes the game under way, then generates exactly `games` whole games into `sink`, in
    // blocks.
    void GenerateGames(int64_t games, const std::function<void(std::span<const uint8_t>)>& sink);

    const TSimulatedMachineStats& Stats() const { return Statistics; }

    // Milliseconds as samples at the engine's rate (at least 1).
    static int64_t MsToSamples(int ms);

private:
    enum class TMode { Normal, Big, Reg, Art };
    struct TSegment {
        int64_t Samples = 0;
        uint8_t Pins = 0xFF;
    };

    void PlanNextGame();
    // Writes planned samples only (plans nothing); returns how many.
    size_t EmitPlanned(std::span<uint8_t> out);
    void AddSegment(int ms, uint8_t pins);
    void AddPulses(int count, int pin, int lowMs, int gapMs);
    uint8_t IdlePins() const;
    uint32_t Below(uint32_t n); // uniform in [0, n)
    int Jitter(int ms);
    bool Hit(int oneIn);
    const TSimulatedBonusParams& ActiveBonus() const;

    TSimulatedMachineParams Params;
    std::mt19937 Random;
    std::deque<TSegment> Plan;
    TMode Mode = TMode::Normal;
    int BonusGames = 0;
    int BonusPaid = 0;
    int64_t PreviousGameSamples = -1; // length of the last game from its first coin; -1 before the first
    TSimulatedMachineStats Statistics;
};
