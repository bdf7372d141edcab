#pragma once

#include "subcounter/subcountersetting.h"

#include <cstdint>
#include <optional>

class TSubCounter;

enum class TPadDirection { None, Left, Down, Right, Up };

// One poll of a game pad: stick position on the 0-65535 scale (32767 centred), the point-of-view
// hat in hundredths of a degree clockwise from up (0xFFFF centred), and buttons 1 to 8 as bits 0-7.
struct TGamePadState {
    std::uint32_t X = 32767;
    std::uint32_t Y = 32767;
    std::uint32_t POV = 0xFFFF;
    std::uint32_t Buttons = 0;
};

namespace SubCounterGamePad {
inline constexpr std::uint32_t AxisLow = 2048;
inline constexpr std::uint32_t AxisHigh = 63488;
inline constexpr int PollIntervalMs = 175;

// The stick: left, else down, else right, else up, each near its end of the axis.
TPadDirection DirectionFromAxes(std::uint32_t x, std::uint32_t y);
// The hat: exactly 27000 left, 18000 down, 9000 right, 0 up; diagonals and centre are none.
TPadDirection DirectionFromPOV(std::uint32_t pov);
} // namespace SubCounterGamePad

// Turns successive polls of the pad into selection moves and button presses on the sub counter:
// a direction moves only when the poll before had none, a button acts only on the poll in which
// it goes down. A poll that could not read the pad is skipped and changes nothing.
class TSubCounterGamePadInput {
public:
    explicit TSubCounterGamePadInput(TSubCounter& counter) : Counter(counter) {}

    void Poll(const std::optional<TGamePadState>& state);
    // Forgets the last poll (a pad was switched, so its held buttons do not count as new).
    void Reset();

private:
    TSubCounter& Counter;
    TPadDirection MoveFlag = TPadDirection::None;
    std::uint32_t Buttons = 0;
};

// Where the polls come from: the program reads a pad through SDL2, tests hand in states.
class TGamePadReader {
public:
    virtual ~TGamePadReader() = default;
    // The state of pad `padId` (0 or 1); nothing when it is missing or unplugged.
    virtual std::optional<TGamePadState> Read(int padId) = 0;
};
