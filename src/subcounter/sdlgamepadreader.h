#pragma once

#include "subcounter/subcountergamepad.h"

// Reads game pads 1 and 2 through SDL2's joystick API: the first two axes scaled to 0-65535,
// the first hat as hundredths of a degree, buttons 1 to 8. The joystick subsystem starts at the
// first read; a pad that is missing or was unplugged reads as nothing, and is opened again once
// it is back.
class TSdlGamePadReader : public TGamePadReader {
public:
    TSdlGamePadReader() = default;
    ~TSdlGamePadReader() override;
    TSdlGamePadReader(const TSdlGamePadReader&) = delete;
    TSdlGamePadReader& operator=(const TSdlGamePadReader&) = delete;

    std::optional<TGamePadState> Read(int padId) override;

private:
    void Close();

    enum class TState { NotTried, Ready, Unavailable };
    TState State = TState::NotTried;
    void* Joystick = nullptr; // SDL_Joystick
    int OpenPadId = -1;
};
