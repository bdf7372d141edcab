/*
 * Plays the effect sounds by queuing decoded samples on one SDL audio device. Play defers each
 * sound by PlayDelayMs on a single-shot timer owned by this object, while Stop goes straight to
 * StartNow. StartNow opens audio on the first real sound, clears whatever is queued and queues the
 * chosen sound. OpenAudio decodes each embedded wave from the Qt resources, keeps those in the
 * first decoded format, opens a device in that format and copies the samples into Samples by enum
 * value. The destructor closes that device and quits the audio subsystem if an open was ever
 * attempted.
 */
#include "subcounter/sesoundplayer.h"

#include <QFile>
#include <QTimer>

#include <SDL.h>

// The resources of a static library are registered by hand (outside any namespace).
static void InitSoundResources() {
    Q_INIT_RESOURCE(subcountersounds);
}

namespace {

// Stop has no resource, so it gets an empty name; WaveData turns that into empty data, and
// OpenAudio skips empty data.
QString ResourceName(TSEPlayType sound) {
    switch (sound) {
    case TSEPlayType::SEPlayCountStart:
        return QStringLiteral(":/sounds/Sound_SE_CountStart");
    case TSEPlayType::SEPlayCountUpDonw:
        return QStringLiteral(":/sounds/Sound_SE_CountUpDown");
    case TSEPlayType::SEPlayCountEnd:
        return QStringLiteral(":/sounds/Sound_SE_CountEnd");
    case TSEPlayType::SEPlayCoursorMove:
        return QStringLiteral(":/sounds/Sound_SE_CoursorMove");
    case TSEPlayType::Stop:
        break;
    }
    return QString();
}

} // namespace

namespace SubCounterSounds {

// Gives empty bytes both when the sound has no resource and when the resource cannot be opened.
QByteArray WaveData(TSEPlayType sound) {
    InitSoundResources();
    const QString name = ResourceName(sound);
    if (name.isEmpty())
        return {};
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace SubCounterSounds

TSESoundPlayer::TSESoundPlayer(QObject* parent) : QObject(parent) {}

// The device is closed only if one was opened, but the subsystem is quit after any attempt,
// including one that failed.
TSESoundPlayer::~TSESoundPlayer() {
    if (Device != 0)
        SDL_CloseAudioDevice(Device);
    if (State != TAudioState::NotTried)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Because the timer's context is this object, a sound still waiting when the player is destroyed
// is never started.
void TSESoundPlayer::Play(TSEPlayType sound) {
    if (sound == TSEPlayType::Stop) {
        StartNow(sound);
        return;
    }
    QTimer::singleShot(SubCounterSounds::PlayDelayMs, this, [this, sound] { StartNow(sound); });
}

void TSESoundPlayer::StartNow(TSEPlayType sound) {
    // A Stop that arrives before any sound never opens audio.
    if (State == TAudioState::NotTried && sound != TSEPlayType::Stop)
        OpenAudio();
    if (Device == 0)
        return;
    // Clearing first is what lets a new sound cut off the one still playing, and what lets Stop
    // end it.
    SDL_ClearQueuedAudio(Device);
    const std::vector<std::uint8_t>& samples = Samples[static_cast<std::size_t>(sound)];
    if (sound == TSEPlayType::Stop || samples.empty())
        return;
    SDL_QueueAudio(Device, samples.data(), static_cast<Uint32>(samples.size()));
    SDL_PauseAudioDevice(Device, 0);
}

void TSESoundPlayer::OpenAudio() {
    // State is marked Unavailable before init, so a failed init is not tried again on later
    // sounds.
    State = TAudioState::Unavailable;
    // The program handles its own signals; SDL must not take SIGINT and SIGTERM.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return;
    State = TAudioState::Open;
    SDL_AudioSpec wanted{};
    bool haveSpec = false;
    // Indexed by TSEPlayType value, like Samples; the Stop slot stays empty.
    std::array<std::pair<Uint8*, Uint32>, 5> decoded{};
    for (const TSEPlayType sound : {TSEPlayType::SEPlayCountStart, TSEPlayType::SEPlayCountUpDonw,
                                    TSEPlayType::SEPlayCountEnd, TSEPlayType::SEPlayCoursorMove}) {
        const QByteArray wave = SubCounterSounds::WaveData(sound);
        if (wave.isEmpty())
            continue;
        SDL_AudioSpec spec{};
        Uint8* buffer = nullptr;
        Uint32 length = 0;
        if (SDL_LoadWAV_RW(SDL_RWFromConstMem(wave.constData(), static_cast<int>(wave.size())), 1, &spec,
                           &buffer, &length) == nullptr)
            continue;
        // Every sound is made in one format; one that differs is not played.
        if (haveSpec &&
            (spec.freq != wanted.freq || spec.format != wanted.format || spec.channels != wanted.channels)) {
            SDL_FreeWAV(buffer);
            continue;
        }
        // Reached only by the first decoded sound or by one in the same format, so the first one
        // sets the format.
        wanted = spec;
        haveSpec = true;
        decoded[static_cast<std::size_t>(sound)] = {buffer, length};
    }
    if (haveSpec) {
        // With no callback, sound is pushed with SDL_QueueAudio instead of being pulled by SDL.
        wanted.callback = nullptr;
        wanted.samples = 1024;
        // SDL converts to what the device takes.
        Device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    }
    // Samples are kept only when a device opened; SDL's buffers are freed in every case.
    for (std::size_t i = 0; i < decoded.size(); ++i) {
        if (decoded[i].first == nullptr)
            continue;
        if (Device != 0)
            Samples[i].assign(decoded[i].first, decoded[i].first + decoded[i].second);
        SDL_FreeWAV(decoded[i].first);
    }
}
