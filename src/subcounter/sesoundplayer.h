#pragma once

#include "subcounter/subcountersetting.h"

#include <QByteArray>
#include <QObject>

#include <array>
#include <cstdint>
#include <vector>

// The embedded wave data of the four effect sounds ("Sound_SE_CountStart", …); empty for Stop.
namespace SubCounterSounds {
QByteArray WaveData(TSEPlayType sound);
inline constexpr int PlayDelayMs = 500;
} // namespace SubCounterSounds

// Plays the sub counter's effect sounds through SDL2 audio: each request starts the sound half a
// second later, without waiting for one that plays (a new sound replaces it); Stop ends what
// plays. The audio device is opened at the first sound; without one (no sound server, no card)
// every request is silently dropped, and a sound that cannot be decoded is never played.
class TSESoundPlayer : public QObject {
    Q_OBJECT
public:
    explicit TSESoundPlayer(QObject* parent = nullptr);
    ~TSESoundPlayer() override;

    void Play(TSEPlayType sound);
    // Whether a device was opened (false before the first sound and without audio).
    bool AudioAvailable() const { return Device != 0; }

private:
    void StartNow(TSEPlayType sound);
    void OpenAudio();

    enum class TAudioState { NotTried, Open, Unavailable };
    TAudioState State = TAudioState::NotTried;
    std::uint32_t Device = 0;
    // Decoded samples of each sound in the device's format, by TSEPlayType.
    std::array<std::vector<std::uint8_t>, 5> Samples;
};
