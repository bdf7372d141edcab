/*
 * Polls one game pad through SDL's joystick subsystem. Read starts the subsystem on its first call
 * and keeps the outcome in State, so a failed start is never retried, and the destructor quits the
 * subsystem only after a successful start. One joystick stays open between calls and is reopened
 * when the pad id changes or the pad is unplugged. Axes come out as 0..65535, the first hat as
 * hundredths of degrees and buttons as a bit mask.
 */
#include "subcounter/sdlgamepadreader.h"

#include <SDL.h>

#include <algorithm>

namespace {

// Clockwise from up in hundredths of degrees, e.g. right-down gives 13500; centred or combined
// values give 0xFFFF.
std::uint32_t PovOfHat(Uint8 hat) {
    switch (hat) {
    case SDL_HAT_UP:
        return 0;
    case SDL_HAT_RIGHTUP:
        return 4500;
    case SDL_HAT_RIGHT:
        return 9000;
    case SDL_HAT_RIGHTDOWN:
        return 13500;
    case SDL_HAT_DOWN:
        return 18000;
    case SDL_HAT_LEFTDOWN:
        return 22500;
    case SDL_HAT_LEFT:
        return 27000;
    case SDL_HAT_LEFTUP:
        return 31500;
    default:
        return 0xFFFF;
    }
}

// Shifts -32768..32767 to 0..65535, so a centred axis at 0 becomes 32768.
std::uint32_t AxisOnFullScale(Sint16 value) {
    return static_cast<std::uint32_t>(static_cast<int>(value) + 32768);
}

} // namespace

TSdlGamePadReader::~TSdlGamePadReader() {
    Close();
    if (State == TState::Ready)
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

void TSdlGamePadReader::Close() {
    if (Joystick != nullptr)
        SDL_JoystickClose(static_cast<SDL_Joystick*>(Joystick));
    Joystick = nullptr;
    OpenPadId = -1;
}

std::optional<TGamePadState> TSdlGamePadReader::Read(int padId) {
    if (State == TState::NotTried) {
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        State = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0 ? TState::Ready : TState::Unavailable;
        // Joystick events are ignored because each Read polls the states itself.
        if (State == TState::Ready)
            SDL_JoystickEventState(SDL_IGNORE);
    }
    if (State != TState::Ready)
        return std::nullopt;
    // Updates the states and notices pads plugged in or out.
    SDL_JoystickUpdate();
    auto* joystick = static_cast<SDL_Joystick*>(Joystick);
    if (joystick != nullptr && (OpenPadId != padId || !SDL_JoystickGetAttached(joystick))) {
        Close();
        joystick = nullptr;
    }
    if (joystick == nullptr) {
        if (padId < 0 || padId >= SDL_NumJoysticks())
            return std::nullopt;
        joystick = SDL_JoystickOpen(padId);
        if (joystick == nullptr)
            return std::nullopt;
        Joystick = joystick;
        OpenPadId = padId;
    }
    TGamePadState state;
    if (SDL_JoystickNumAxes(joystick) >= 2) {
        state.X = AxisOnFullScale(SDL_JoystickGetAxis(joystick, 0));
        state.Y = AxisOnFullScale(SDL_JoystickGetAxis(joystick, 1));
    }
    if (SDL_JoystickNumHats(joystick) >= 1)
        state.POV = PovOfHat(SDL_JoystickGetHat(joystick, 0));
    // Buttons past SubCounterGamePadButtonCount are dropped, so every set bit stays within the
    // mask.
    const int buttons = std::min(SDL_JoystickNumButtons(joystick), SubCounterGamePadButtonCount);
    for (int b = 0; b < buttons; ++b) {
        if (SDL_JoystickGetButton(joystick, b) != 0)
            state.Buttons |= 1u << b;
    }
    return state;
}
