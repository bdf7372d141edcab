#include "../datalog/datalogtestsupport.h"
#include "fakemessagepresenter.h"

#include "app/enginebridge.h"
#include "app/fileworkgate.h"
#include "app/unixsignalwatcher.h"
#include "capture/datacapture.h"
#include "core/appfolders.h"
#include "core/statushistory.h"
#include "core/systemsound.h"
#include "core/ui/dialogmydialog.h"
#include "datalog/datalogfileservice.h"
#include "datalog/datalogload.h"
#include "device/datacapturedevice.h"
#include "device/simulateddeviceprovider.h"
#include "device/simulatedmachine.h"
#include "device/simulatorconfig.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>

namespace {

using namespace std::chrono_literals;

// The device side needs nothing of the program here.
class TQuietCaptureHost : public TDataCaptureHost {
public:
    bool DataCapture_CanStart() override { return true; }
    void ShowDeviceSelection() override {}
    bool DeviceListOpenEveryTime() const override { return false; }
    bool AddDeviceIDToMainFormCaption() const override { return false; }
    void SetMainFormCaption(const QString&) override {}
    void SetCaptureCommandsEnabled(TCaptureCommandsState) override {}
    void DataCapture_Starting(const QString&) override {}
    void DataCapture_Started(const QString&) override {}
    void DataCapture_Stopped(const QString&) override {}
};

// A recorded stretch of play as a stream.
class TRecordedSamples : public TKeptSampleGenerator {
public:
    explicit TRecordedSamples(std::vector<uint8_t> samples) : Samples(std::move(samples)) {}
    size_t Generate(std::span<uint8_t> out) override {
        const size_t count = std::min(out.size(), Samples.size() - Position);
        std::copy_n(Samples.begin() + static_cast<std::ptrdiff_t>(Position), count, out.begin());
        Position += count;
        return count;
    }

private:
    std::vector<uint8_t> Samples;
    size_t Position = 0;
};

bool PumpUntil(const std::function<bool()>& condition, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// The session as a data log file carries it, less the blink and picture state of the bonus
// counter items, which the file stores in a coarser form.
QByteArray SessionStateWithoutDisplay(const TDataCapture& engine) {
    constexpr qsizetype DisplayStateBytes = BonusCounterCount * (sizeof(TCounterDisplayState::BlinkType) +
                                                                 sizeof(TCounterDisplayState::ImageType));
    return SessionState(engine).chopped(DisplayStateBytes);
}

template <typename T> bool SameBytes(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// The engine, a device playing the simulated machine much faster than real time, and the data log
// file service that lets the event loop turn while it works, wired as the program wires them.
struct FileWorkGateTest : ::testing::Test {
    // Fast enough to keep samples arriving through the save, slow enough that the sample buffer
    // (a few seconds of play at this speed) holds what arrives while the save runs.
    static constexpr double PlaySpeed = 40.0;

    QTemporaryDir Dir;
    TAppFolders Folders{Dir.path()};
    TFakeMessagePresenter Messages;
    TAppStatus Status;
    TQuietCaptureHost Host;
    TDataCapture Engine{Messages, Status};
    TDataLogFileService Service{Engine, Folders, Messages, Status};
    TDataCaptureDevice Device{Status, Messages, Host, Dir.filePath(QStringLiteral("DeviceList.dat"))};
    TEngineBridge Bridge{Engine, Device};
    TFileWorkGate Gate{Service, Device};
    std::vector<uint8_t> Played; // what the device plays, after what the engine was fed directly
    std::vector<uint8_t> Fed;

    void SetUp() override {
        Folders.CreateAll();
        const QString config = QStringLiteral(RORA_DEMO_MACHINE_CONFIG);
        ASSERT_TRUE(Engine.LoadDataCaptureMachineConfig(config));
        const std::optional<TSimulatedMachineParams> params = SimulatorParamsFromMachineConfigFile(config, 7);
        ASSERT_TRUE(params.has_value());

        // A session of some size already counted, then more play that arrives through the device.
        TSimulatedMachine machine(*params);
        machine.GenerateGames(
            1500, [&](std::span<const uint8_t> block) { Fed.insert(Fed.end(), block.begin(), block.end()); });
        Engine.processSamples(Fed);
        machine.GenerateGames(40, [&](std::span<const uint8_t> block) {
            Played.insert(Played.end(), block.begin(), block.end());
        });

        Device.AddProvider(std::make_unique<TSimulatedDeviceProvider>(
            TDeviceInfo{TSimulatedDeviceProvider::ReplayDeviceType,
                        TSimulatedDeviceProvider::ReplaySerialNumber},
            [this](QString&) { return std::make_unique<TRecordedSamples>(Played); }, PlaySpeed));
        Device.SetTiming({1ms, 1ms, 3040ms, 250ms, {}});
    }
    void TearDown() override { Device.DataCapture_Stop(); }

    int64_t TotalSamples() const { return static_cast<int64_t>(Fed.size() + Played.size()); }
};

// A save while samples keep arriving: the processing cycle must not run between the members the
// save writes, so the file holds one consistent moment, and every sample held back meanwhile is
// counted afterwards.
TEST_F(FileWorkGateTest, SaveWhileCapturingWritesOneMomentAndLosesNoSample) {
    Device.DataCapture_Start(TSimulatedDeviceProvider::ReplaySerialNumber);
    ASSERT_TRUE(Device.NowDataCaptureRunning());
    const int64_t fed = static_cast<int64_t>(Fed.size());
    ASSERT_TRUE(PumpUntil([&] { return Engine.ProcessedSampleCount() > fed; }, 20s));

    int64_t processedAtStart = -1;
    int64_t processedAtEnd = -1;
    QByteArray stateAtEnd;
    QObject::connect(&Service, &TDataLogFileService::FileWorkChanged, [&](bool running) {
        if (running) {
            processedAtStart = Engine.ProcessedSampleCount();
            return;
        }
        processedAtEnd = Engine.ProcessedSampleCount();
        stateAtEnd = SessionStateWithoutDisplay(Engine);
    });
    const QString path = Folders.Path(TAppFolders::GamesLog + QStringLiteral("during-capture.rlbkz"));
    const TDataLogSaveResult saved = Service.SaveDataLogFile(path, QStringLiteral("memo"));
    ASSERT_EQ(saved.Outcome, TDataLogSaveOutcome::Written);
    EXPECT_EQ(processedAtStart, processedAtEnd) << "the engine changed in the middle of the save";

    TTestSession loaded;
    const TDataLogLoadResult load =
        LoadDataLogFile(loaded.Engine, loaded.Members.Registry, path, TDataLogLoadOptions{}, nullptr);
    ASSERT_EQ(load.Outcome, TDataLogLoadOutcome::Complete)
        << load.Problems.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(SessionStateWithoutDisplay(loaded.Engine) == stateAtEnd)
        << "the file differs from the engine at the save's end";

    ASSERT_TRUE(PumpUntil([&] { return Engine.ProcessedSampleCount() >= TotalSamples(); }, 30s))
        << Engine.ProcessedSampleCount() << " of " << TotalSamples() << " samples counted";
    EXPECT_EQ(Engine.ProcessedSampleCount(), TotalSamples());

    // The same samples fed in one go count the same games, coins and bonuses.
    TFakeMessagePresenter referenceMessages;
    TAppStatus referenceStatus;
    TDataCapture reference(referenceMessages, referenceStatus);
    ASSERT_TRUE(reference.LoadDataCaptureMachineConfig(QStringLiteral(RORA_DEMO_MACHINE_CONFIG)));
    reference.processSamples(Fed);
    reference.processSamples(Played);
    EXPECT_TRUE(SameBytes(Engine.Values().GamesValue, reference.Values().GamesValue));
    EXPECT_TRUE(SameBytes(Engine.Values().CoinsValue, reference.Values().CoinsValue));
    EXPECT_TRUE(SameBytes(Engine.Values().BonusValue, reference.Values().BonusValue));
    EXPECT_GT(Engine.Values().GamesValue.Total_AllStartGames, 1500);
}

// A command given while file work runs (a data reset, the program's end) waits for the work to
// end and then runs outside the work's own call chain.
TEST_F(FileWorkGateTest, CommandsDuringFileWorkRunAfterIt) {
    std::vector<QString> events;
    QObject::connect(&Service, &TDataLogFileService::ProgressTextChanged, [&](const QString&) {
        if (events.empty()) {
            events.push_back(QStringLiteral("progress"));
            Gate.RunWhenIdle([&] {
                events.push_back(Service.IsFileWorkRunning() ? QStringLiteral("ran during")
                                                             : QStringLiteral("ran after"));
            });
        }
    });
    const QString path = Folders.Path(TAppFolders::GamesLog + QStringLiteral("deferred.rlbkz"));
    ASSERT_EQ(Service.SaveDataLogFile(path, QString()).Outcome, TDataLogSaveOutcome::Written);
    events.push_back(QStringLiteral("save returned"));
    ASSERT_TRUE(PumpUntil([&] { return events.size() == 3; }, 5s));
    EXPECT_EQ(events, (std::vector<QString>{QStringLiteral("progress"), QStringLiteral("save returned"),
                                            QStringLiteral("ran after")}));

    bool ranAtOnce = false;
    Gate.RunWhenIdle([&] { ranAtOnce = true; });
    EXPECT_TRUE(ranAtOnce);
}

// SIGTERM (a logout) while a save waits on its overwrite question: the program ends as it does
// for any SIGTERM, answering every question as a cancel and closing once the file work is done.
// The save then ends cancelled, the file stays as it was, and the end runs after the work.
TEST(SignalDuringFileWorkQuestionTest, TheQuestionIsCancelledAndTheEndFollowsTheWork) {
    QTemporaryDir dir;
    TAppFolders folders(dir.path());
    folders.CreateAll();
    TSystemSound sound;
    TMsgDialogPresenter messages(sound);
    TAppStatus status;
    TQuietCaptureHost host;
    TDataCapture engine(messages, status);
    TDataLogFileService service(engine, folders, messages, status);
    TDataCaptureDevice device(status, messages, host, dir.filePath(QStringLiteral("DeviceList.dat")));
    TFileWorkGate gate(service, device);
    TUnixSignalWatcher watcher;
    std::vector<QString> events;
    QObject::connect(&watcher, &TUnixSignalWatcher::TerminationRequested, [&] {
        events.push_back(QStringLiteral("signal"));
        messages.AnswerEverythingCancelling();
        gate.RunWhenIdle([&] {
            events.push_back(service.IsFileWorkRunning() ? QStringLiteral("ended during the work")
                                                         : QStringLiteral("ended"));
        });
    });

    const QString path = folders.Path(TAppFolders::GamesLog + QStringLiteral("play.rlbkz"));
    QFile existing(path);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("earlier save");
    existing.close();
    // The signal comes once the question is up. Should it not end the question, the question is
    // answered "はい" after a while, so that the test fails instead of waiting for ever.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (QApplication::activeModalWidget() == nullptr)
            return;
        watch.stop();
        events.push_back(QStringLiteral("question"));
        std::raise(SIGTERM);
    });
    watch.start(10);
    QTimer::singleShot(10'000, [] {
        if (auto* question = qobject_cast<TDialog_MyDialog*>(QApplication::activeModalWidget()))
            question->YesButton()->click();
    });
    const TDataLogSaveResult saved = service.SaveDataLogFile(path, QString());
    events.push_back(QStringLiteral("save returned"));

    EXPECT_EQ(saved.Outcome, TDataLogSaveOutcome::Cancelled);
    ASSERT_TRUE(PumpUntil([&] { return events.size() == 4; }, 5s));
    EXPECT_EQ(events, (std::vector<QString>{QStringLiteral("question"), QStringLiteral("signal"),
                                            QStringLiteral("save returned"), QStringLiteral("ended")}));
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), QByteArray("earlier save"));
}

} // namespace
