#pragma once

#include <memory>

// Desktop event sounds (information, warning, error, question) through libcanberra.
// Silent when no sound server or device is available.
class TSystemSound {
public:
    enum class TKind { Default, Information, Warning, Error, Question };

    TSystemSound();
    ~TSystemSound();
    TSystemSound(const TSystemSound&) = delete;
    TSystemSound& operator=(const TSystemSound&) = delete;

    void Play(TKind kind);
    // The program's numbered beep kinds: 1 and 6 information, 2 and 5 warning, 3 and 7 error,
    // 4 question, anything else the default sound.
    void Beep(int kind) { Play(KindOfBeep(kind)); }
    static TKind KindOfBeep(int kind);

private:
    struct TContext;
    std::unique_ptr<TContext> Context;
};
