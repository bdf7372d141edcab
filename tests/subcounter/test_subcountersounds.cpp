/*
 * Tests that each sound effect is a short PCM wave, that the sound player starts a sound half a
 * second late and plays real samples, that with no usable audio driver requests are dropped, and
 * that the gamepad poller reads the pad only while pad use is assigned. The player tests swap
 * SDL's audio driver through environment variables set before the player exists and cleared after
 * it is destroyed. The poller test injects a fake reader whose recorded pad ids and preset state
 * show what the poller asked for and what it did with the answer.
 */
#include "subcounter/sesoundplayer.h"
#include "subcounter/subcountergamepadpoller.h"
#include "subcountertestsupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

TEST(SubCounterSounds, EveryEffectIsAShortPcmWave) {
    for (const TSEPlayType sound : {TSEPlayType::SEPlayCountStart, TSEPlayType::SEPlayCountUpDonw,
                                    TSEPlayType::SEPlayCountEnd, TSEPlayType::SEPlayCoursorMove}) {
        SCOPED_TRACE(static_cast<int>(sound));
        const QByteArray wave = SubCounterSounds::WaveData(sound);
        // A plain RIFF/WAVE file has a 44-byte header, so anything longer has sample bytes after
        // it.
        ASSERT_GT(wave.size(), 44);
        EXPECT_TRUE(wave.startsWith("RIFF"));
        EXPECT_EQ(wave.mid(8, 8), QByteArray("WAVEfmt "));
        const auto* bytes = reinterpret_cast<const uchar*>(wave.constData());
        // Offset 20 holds the audio format field of the fmt chunk, and 1 means uncompressed PCM.
        EXPECT_EQ(qFromLittleEndian<quint16>(bytes + 20), 1); // PCM
        const quint32 byteRate = qFromLittleEndian<quint32>(bytes + 28);
        const quint32 dataBytes = qFromLittleEndian<quint32>(bytes + 40);
        // The data chunk's size plus the 44 header bytes must equal the whole array, so no other
        // chunk may sit between the header and the samples.
        EXPECT_EQ(dataBytes + 44, static_cast<quint32>(wave.size()));
        // Duration is data bytes over byte rate, and it must stay strictly under half a second:
        // 11025 bytes at 22050 bytes per second gives exactly 0.5 and fails.
        EXPECT_LT(static_cast<double>(dataBytes) / byteRate, 0.5);
    }
    // Stop has no wave of its own and yields an empty array.
    EXPECT_TRUE(SubCounterSounds::WaveData(TSEPlayType::Stop).isEmpty());
}

// SDL's disk driver stands in for a sound card: it writes what would be played to a file.
TEST(SESoundPlayer, StartsTheSoundHalfASecondLaterAndPlaysItsSamples) {
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("played.raw"));
    // Both variables are set before the player is built so that the audio it opens uses the disk
    // driver and the chosen output file.
    qputenv("SDL_AUDIODRIVER", "disk");
    qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(out));
    {
        TSESoundPlayer player;
        player.Play(TSEPlayType::SEPlayCountEnd);
        // 300 ms is short of the half-second delay, so no audio may be open yet.
        QTest::qWait(300);
        EXPECT_FALSE(player.AudioAvailable()) << "nothing starts before the delay";
        // After 700 ms in all the delay has passed and audio must be open.
        QTest::qWait(400);
        ASSERT_TRUE(player.AudioAvailable());
        QTest::qWait(600);
        player.Play(TSEPlayType::Stop);
    }
    // The variables are cleared only after the inner block has destroyed the player, so they hold
    // for its whole life.
    qunsetenv("SDL_AUDIODRIVER");
    qunsetenv("SDL_DISKAUDIOFILE");
    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray played = file.readAll();
    EXPECT_GT(played.size(), 1000);
    // The file must hold some zero bytes and some that are not zero, so it is neither empty
    // padding nor pure silence.
    EXPECT_GT(played.count('\0'), 0);
    EXPECT_LT(played.count('\0'), played.size()) << "the sound is not silence";
}

TEST(SESoundPlayer, WithoutAudioEveryRequestIsDropped) {
    // An unknown driver name makes opening audio fail, so the player never gets audio.
    qputenv("SDL_AUDIODRIVER", "no-such-driver");
    {
        TSESoundPlayer player;
        player.Play(TSEPlayType::SEPlayCountStart);
        // 700 ms is past the half-second delay, so a request that had not been dropped would have
        // opened audio by now.
        QTest::qWait(700);
        EXPECT_FALSE(player.AudioAvailable());
        player.Play(TSEPlayType::Stop);
    }
    qunsetenv("SDL_AUDIODRIVER");
}

// Records every pad id it is asked for and returns whatever Next holds, where an empty Next stands
// for a pad that is not there.
class TFakePadReader : public TGamePadReader {
public:
    std::optional<TGamePadState> Next;
    std::vector<int> ReadIds;
    std::optional<TGamePadState> Read(int padId) override {
        ReadIds.push_back(padId);
        return Next;
    }
};

TEST(SubCounterGamePadPoller, PollsOnlyWhileAPadIsUsedAndReadsTheChosenPad) {
    TRecordingSubCounter r;
    auto reader = std::make_unique<TFakePadReader>();
    TFakePadReader& fake = *reader;
    TSubCounterGamePadPoller poller(r.Counter, std::move(reader));
    EXPECT_FALSE(poller.Polling());
    poller.PollOnce();
    EXPECT_TRUE(fake.ReadIds.empty());

    // Turning pad use on, with pad 1, switches polling on at once; no poll happens until PollOnce
    // is called.
    r.Counter.ApplyOperationSetting({}, {}, TGamePadAssign{true, 1, false, 0, 1});
    EXPECT_TRUE(poller.Polling());
    fake.Next = TGamePadState{65535, 32767, 0xFFFF, 0};
    poller.PollOnce();
    EXPECT_EQ(fake.ReadIds, std::vector<int>{1});
    // The state read from pad 1 moves the selection from counter 0 to counter 1.
    EXPECT_EQ(r.Counter.SelectedIndex(), 1);
    // A missing pad is skipped without a change.
    fake.Next.reset();
    poller.PollOnce();
    EXPECT_EQ(r.Counter.SelectedIndex(), 1);

    // A default assignment turns pad use off, and polling stops with it.
    r.Counter.ApplyOperationSetting({}, {}, TGamePadAssign{});
    EXPECT_FALSE(poller.Polling());
}

} // namespace
