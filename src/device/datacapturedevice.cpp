/*
 * Drives capture from device search to sample delivery. A start command searches every provider,
 * finds the provider that owns the chosen serial number, and gets the FT245RL speed type from the
 * device list file, measuring it when it is missing. It then opens a sample source and starts the
 * sampling thread that fills Buffer. On the main thread the processing timer drains Buffer into
 * the recorder and the consumer. A tick is skipped while a previous tick is still running or while
 * processing is held. The stop and error paths end the thread before the source and report through
 * the status line, the dialog and the host callbacks. Measurement uses the same sampling path with
 * the timer off and counts what piles up.
 */
#include "device/datacapturedevice.h"

#include "core/messagepresenter.h"
#include "core/statushistory.h"
#include "device/devicelistfile.h"
#include "device/devicespeed.h"
#include "device/devicetexts.h"
#include "device/ftdilibrary.h"
#include "device/samplerecorder.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <thread>

namespace {

// A device with a fixed rate is opened with this speed type; it ignores it.
constexpr TDeviceSpeedType FixedRateSpeedType = TDeviceSpeedType::Baud9600;

// Resets a flag when the scope ends, however it ends.
class TFlagGuard {
public:
    // Guards DataCaptureMainIsWorked in ProcessingTimerTick. A dialog shown from inside a tick
    // lets further ticks arrive, and they see the flag set until that tick returns.
    explicit TFlagGuard(bool& flag) : Flag(flag) { Flag = true; }
    ~TFlagGuard() { Flag = false; }
    TFlagGuard(const TFlagGuard&) = delete;
    TFlagGuard& operator=(const TFlagGuard&) = delete;

private:
    bool& Flag;
};

} // namespace

TDataCaptureDevice::TDataCaptureDevice(TAppStatus& status, TMessagePresenter& messages,
                                       TDataCaptureHost& host, const QString& deviceListPath, QObject* parent)
    : QObject(parent), Status(status), Messages(messages), Host(host), DeviceListPath(deviceListPath),
      ProcessingTimer(this) {
    // Reserves room for a full buffer's worth of samples, so draining it into USBPortData need not
    // grow the vector during capture.
    USBPortData.reserve(TSampleBuffer::Capacity);
    ProcessingTimer.setInterval(DeviceTiming.ProcessingInterval);
    // The timer is created stopped; only DataCapture_Start starts it.
    connect(&ProcessingTimer, &QTimer::timeout, this, &TDataCaptureDevice::ProcessingTimerTick);
}

TDataCaptureDevice::~TDataCaptureDevice() {
    // The threads must end before the device closes; no messages at this point.
    ProcessingTimer.stop();
    // With nothing running, StopSampling just resets empty pointers.
    StopSampling();
}

void TDataCaptureDevice::AddProvider(std::unique_ptr<TSampleDeviceProvider> provider) {
    if (provider)
        Providers.push_back(std::move(provider));
}

void TDataCaptureDevice::SetTiming(TDeviceTiming timing) {
    // The new processing interval applies at once; the sample interval is used from the next
    // StartSampling.
    DeviceTiming = std::move(timing);
    ProcessingTimer.setInterval(DeviceTiming.ProcessingInterval);
}

bool TDataCaptureDevice::StartRecording(const QString& fileName) {
    auto recorder = std::make_unique<TSampleRecorder>(fileName);
    // Recorder is replaced only when the new file opens, so a failed call keeps any recorder
    // already running.
    if (!recorder->Open()) {
        Status.ShowStatusText(DeviceTexts::StatusRecordFailed + fileName);
        return false;
    }
    Recorder = std::move(recorder);
    return true;
}

void TDataCaptureDevice::FtdiLibrary_Check(const TFtdiLibrary& library) {
    if (library.IsLoaded())
        return;
    // Reached only when at least one provider exists.
    if (!DeviceLessMode()) {
        // Other devices still capture; the FT245RL user still learns why theirs is not listed.
        Status.ShowStatusText(DeviceTexts::LibraryLoadFailedCaption(library.FileName()));
        return;
    }
    // Device-less means no provider at all was added.
    Host.SetCaptureCommandsEnabled(TCaptureCommandsState::Disabled);
    Status.SetCaptureStatus(TAppStatus::TCaptureStatus::Error);
    Status.ShowStatusText(DeviceTexts::StatusDeviceLess);
    Messages.ShowMyMsgDialog(TMsgDialogType::Error, DeviceTexts::LibraryLoadFailedCaption(library.FileName()),
                             DeviceTexts::LibraryLoadFailedText(library.FileName()));
}

void TDataCaptureDevice::DataCapture_StartCommand() {
    if (DeviceLessMode()) {
        Status.SetCaptureStatus(TAppStatus::TCaptureStatus::Error);
        Status.ShowStatusText(DeviceTexts::StatusDeviceLess);
        return;
    }
    if (!Host.DataCapture_CanStart())
        return;
    // Each command searches again. With exactly one device it starts at once, unless the settings
    // ask for the list every time. With zero or several devices the selection window opens.
    const int count = GetCanUseDeviceCount();
    if (count == 1 && !Host.DeviceListOpenEveryTime())
        DataCapture_Start(SelectedSerialNumber);
    else
        Host.ShowDeviceSelection();
}

void TDataCaptureDevice::DataCapture_StopCommand() {
    if (DeviceLessMode()) {
        Status.SetCaptureStatus(TAppStatus::TCaptureStatus::Error);
        Status.ShowStatusText(DeviceTexts::StatusDeviceLess);
        return;
    }
    DataCapture_Stop();
}

int TDataCaptureDevice::GetCanUseDeviceCount() {
    SelectedSerialNumber.clear();
    Devices.clear();
    emit DeviceSearchStarted();

    int inaccessible = 0;
    for (const std::unique_ptr<TSampleDeviceProvider>& provider : Providers) {
        const TDeviceSearchResult result = provider->Search();
        inaccessible += result.InaccessibleCount;
        for (const TDeviceInfo& device : result.Devices) {
            // This break leaves only the current provider's list. Later providers are still
            // searched and their inaccessible counts still add up, but they list nothing more.
            if (Devices.size() >= MaxListedDevices)
                break;
            // Entries without a type or serial number are neither listed nor announced.
            if (device.DeviceType.isEmpty() || device.DeviceSerialNumber.isEmpty())
                continue;
            Devices.append(device);
            emit DeviceFound(static_cast<int>(Devices.size()));
        }
    }

    const int count = static_cast<int>(Devices.size());
    emit DeviceSearchFinished(count);
    // Only when nothing usable was found: the same vendor and product numbers are common to many
    // USB serial adapters, which need not be readable when the interface itself is.
    if (count == 0 && inaccessible > 0) {
        Status.ShowStatusText(DeviceTexts::StatusDeviceNoAccess);
        Messages.ShowMyMsgDialog(TMsgDialogType::Error, DeviceTexts::CaptionDeviceError,
                                 DeviceTexts::TextDeviceNoAccess + DeviceTexts::HintNoAccess);
    }
    // SelectedSerialNumber was cleared at the top, so it stays empty unless exactly one device was
    // found.
    if (count == 1)
        SelectedSerialNumber = Devices.first().DeviceSerialNumber;
    return count;
}

TSampleDeviceProvider* TDataCaptureDevice::ProviderFor(const QString& serialNumber) const {
    if (serialNumber.isEmpty())
        return nullptr;
    // The devices that exist only in the program are added last and own their fixed serial
    // numbers; ask them first so that an interface never claims them.
    for (auto it = Providers.rbegin(); it != Providers.rend(); ++it) {
        if ((*it)->Owns(serialNumber))
            return it->get();
    }
    return nullptr;
}

void TDataCaptureDevice::DataCapture_Start(const QString& serialNumber) {
    // A second start while sampling runs does nothing.
    if (DataReadThreadEnabled)
        return;

    TSampleDeviceProvider* provider = ProviderFor(serialNumber);
    TDeviceSpeedType speed = TDeviceSpeedType::Unknown;
    // Fixed-rate providers skip the device list. Otherwise a stored speed type is used, and a
    // second measurement happens only when the lookup still yields Unknown.
    if (provider && provider->RateKind() == TDeviceRateKind::Fixed) {
        speed = FixedRateSpeedType;
    } else {
        speed = FT245RL_DeviceSpeedTypeCheck(serialNumber);
        if (speed == TDeviceSpeedType::Unknown) {
            FT245RL_NewDeviceAddToList(serialNumber);
            speed = FT245RL_DeviceSpeedTypeCheck(serialNumber);
        }
    }
    if (speed == TDeviceSpeedType::Unknown) {
        Status.ShowStatusText(DeviceTexts::StatusSpeedTypeFailed);
        Messages.ShowMyMsgDialog(TMsgDialogType::Error, DeviceTexts::CaptionDeviceError,
                                 DeviceTexts::TextSpeedTypeFailed);
        return;
    }

    // With no owning provider the result stays empty, and Error is set to Failed so the generic
    // open message is shown.
    TDeviceOpenResult opened = provider ? provider->Open(serialNumber, speed) : TDeviceOpenResult{};
    if (!opened.Source) {
        if (!provider)
            opened.Error = TDeviceOpenError::Failed;
        ShowOpenFailure(opened);
        return;
    }

    // Sampling starts before DataCapture_Starting and the timer starts after it, matching the
    // host's expectation that the device runs while processing does not yet.
    StartSampling(std::move(opened.Source));
    RunningSerialNumber = serialNumber;
    Host.DataCapture_Starting(serialNumber);

    // Skip counters restart with each capture run.
    SkipCount = 0;
    ReportedDeviceSkips = 0;
    emit DataCaptureMainSkipChanged(SkipCount);
    ProcessingTimer.start();
    Status.SetCaptureStatus(TAppStatus::TCaptureStatus::Running, serialNumber);

    QString caption = DeviceTexts::MainFormCaption;
    if (Host.AddDeviceIDToMainFormCaption())
        caption += QStringLiteral(" [") + serialNumber + QLatin1Char(']');
    Host.SetMainFormCaption(caption);

    Host.DataCapture_Started(serialNumber);
    emit CaptureRunningChanged(true);
}

void TDataCaptureDevice::ShowOpenFailure(const TDeviceOpenResult& opened) {
    // Setup failures name the refused step; any other error gets the generic text plus a hint for
    // access or busy errors.
    if (opened.Error == TDeviceOpenError::SetupFailed) {
        // The chip opened but would not take the capture settings: say which step refused.
        Status.ShowStatusText(DeviceTexts::StatusSetupFailed);
        Messages.ShowMyMsgDialog(TMsgDialogType::Error, DeviceTexts::CaptionDeviceError,
                                 DeviceTexts::TextSetupFailed(opened.FailedStep));
        return;
    }
    QString text = DeviceTexts::TextOpenFailed;
    if (opened.Error == TDeviceOpenError::PermissionDenied)
        text += DeviceTexts::HintNoAccess;
    else if (opened.Error == TDeviceOpenError::Busy)
        text += DeviceTexts::HintBusy;
    Status.ShowStatusText(DeviceTexts::StatusOpenFailed);
    Messages.ShowMyMsgDialog(TMsgDialogType::Error, DeviceTexts::CaptionDeviceError, text);
}

void TDataCaptureDevice::StartSampling(std::unique_ptr<TSampleSource> source) {
    Source = std::move(source);
    // The thread reads from *Source into Buffer, so Source must outlive it; StopSampling keeps
    // that order.
    DataReadThread = std::make_unique<ThreadFT245RLRead>(*Source, Buffer, DeviceTiming.SampleInterval);
    DataReadThread->Start();
    DataReadThreadEnabled = true;
}

void TDataCaptureDevice::StopSampling() {
    // The sampling thread reads from the source, so it ends first; the source then ends its own
    // reader and closes the device.
    DataReadThread.reset();
    Source.reset();
    DataReadThreadEnabled = false;
}

void TDataCaptureDevice::DataCapture_Stop() {
    if (!DataReadThreadEnabled)
        return;
    ProcessingTimer.stop();
    StopSampling();
    // Copied before clearing, so the status line and the host get the number of the device that
    // just stopped.
    const QString serialNumber = RunningSerialNumber;
    RunningSerialNumber.clear();
    // The recorder is flushed but kept, so a later capture keeps writing to the same file.
    if (Recorder)
        Recorder->Flush();
    Status.SetCaptureStatus(TAppStatus::TCaptureStatus::Stopped, serialNumber);
    Host.DataCapture_Stopped(serialNumber);
    SelectedSerialNumber.clear();
    emit CaptureRunningChanged(false);
}

void TDataCaptureDevice::DataCapture_Error() {
    // Taken before DataCapture_Stop, which clears RunningSerialNumber.
    const QString serialNumber = RunningSerialNumber;
    DataCapture_Stop();
    // The timer is already stopped here, so no tick runs during the wait.
    Wait(DeviceTiming.ErrorDelay);
    Status.SetCaptureStatus(TAppStatus::TCaptureStatus::Error, serialNumber);
    Messages.ShowMyMsgDialog(TMsgDialogType::Error, DeviceTexts::CaptionDeviceError,
                             DeviceTexts::TextCaptureError);
    SelectedSerialNumber.clear();
}

TDeviceSpeedType TDataCaptureDevice::FT245RL_DeviceSpeedTypeCheck(const QString& serialNumber) {
    // A missing list file triggers a measurement, which creates the file. If it still does not
    // exist, the speed type is Unknown.
    const TDeviceListFile file(DeviceListPath);
    if (!file.Exists()) {
        FT245RL_NewDeviceAddToList(serialNumber);
        if (!file.Exists())
            return TDeviceSpeedType::Unknown;
    }
    // The default of -1 tells a missing entry apart from a stored value. After measuring, a second
    // miss reads 0.
    int stored = file.ReadSpeedType(serialNumber, -1);
    if (stored < 0) {
        FT245RL_NewDeviceAddToList(serialNumber);
        stored = file.ReadSpeedType(serialNumber, 0);
    }
    return DeviceSpeedTypeFromStored(stored);
}

// Measures every speed type in turn. The cast treats step numbers 1 to MeasureStepCount as speed
// type values, and the rate of step n lands in rates[n-1].
void TDataCaptureDevice::FT245RL_NewDeviceAddToList(const QString& serialNumber) {
    if (MeasureProgress)
        MeasureProgress->MeasureBegin();
    std::array<int, MeasureStepCount> rates{};
    for (int step = 1; step <= MeasureStepCount; ++step) {
        if (MeasureProgress)
            MeasureProgress->MeasureStep(step, MeasureStepCount);
        rates[static_cast<size_t>(step - 1)] =
            FT245RL_CheckDeviceReadCount(serialNumber, static_cast<TDeviceSpeedType>(step));
    }
    if (MeasureProgress)
        MeasureProgress->MeasureEnd();

    // The file is created even for an empty serial number, but an entry is written only when there
    // is one.
    const TDeviceSpeedType speed = ChooseDeviceSpeedType(rates);
    const TDeviceListFile file(DeviceListPath);
    file.CreateIfMissing();
    if (!serialNumber.isEmpty())
        file.WriteDevice(serialNumber, speed, rates);
}

int TDataCaptureDevice::FT245RL_CheckDeviceReadCount(const QString& serialNumber, TDeviceSpeedType speed) {
    TSampleDeviceProvider* provider = ProviderFor(serialNumber);
    // Refused while capture runs, since StartSampling would replace the running source; that step
    // then records a rate of 0.
    if (!provider || DataReadThreadEnabled)
        return 0;
    TDeviceOpenResult opened = provider->Open(serialNumber, speed);
    if (!opened.Source)
        return 0;
    // The processing timer stays off, so the samples pile up in the buffer.
    StartSampling(std::move(opened.Source));
    // Count is read before StopSampling, while the samples are still in the buffer.
    Wait(DeviceTiming.MeasureDuration);
    const int32_t count = Buffer.Count();
    StopSampling();
    // The buffer is emptied so measured samples never reach the consumer or the recorder.
    Buffer.Reset();
    // Integer division over the three-second measurement: 9000 buffered samples give 3000, and 8
    // give 2.
    return count / MeasureRateDivisor;
}

void TDataCaptureDevice::ProcessingTimerTick() {
    // While held, a tick returns without counting a skip, and the samples wait in the buffer.
    if (ProcessingHoldCount > 0)
        return;
    // A re-entered tick counts a skip, up to 99, and signals the count each time.
    if (DataCaptureMainIsWorked) {
        if (SkipCount < DataCaptureMainSkipLimit)
            ++SkipCount;
        emit DataCaptureMainSkipChanged(SkipCount);
        return;
    }
    // The first tick that runs after skips resets the count to 0.
    if (SkipCount != 0) {
        SkipCount = 0;
        emit DataCaptureMainSkipChanged(SkipCount);
    }

    const TFlagGuard busy(DataCaptureMainIsWorked);
    // A negative count marks a sampling error. Device skips are reported before the error is
    // handled.
    const int32_t count = Buffer.TakeAll(USBPortData);
    ReportDeviceSkips();
    if (count < 0) {
        // The guard clears the busy flag when this tick returns from the error dialog.
        DataCapture_Error();
        return;
    }
    if (count == 0)
        return;
    // The recorder gets each batch before the consumer does.
    if (Recorder)
        Recorder->Write(USBPortData);
    if (Consumer)
        Consumer->processSamples(USBPortData);
}

void TDataCaptureDevice::ReportDeviceSkips() {
    const uint64_t skipped = Source ? Source->SkippedSamples() : 0;
    // The status line changes only when the device's count moves; reading 5 twice shows one
    // message.
    if (skipped == ReportedDeviceSkips)
        return;
    ReportedDeviceSkips = skipped;
    Status.ShowStatusText(DeviceTexts::StatusSamplesSkipped(skipped));
}

void TDataCaptureDevice::HoldProcessing() {
    ++ProcessingHoldCount;
}

void TDataCaptureDevice::ReleaseProcessing() {
    // A release without a matching hold is ignored.
    if (ProcessingHoldCount == 0)
        return;
    --ProcessingHoldCount;
    // Catch up at once rather than a whole interval later.
    if (ProcessingHoldCount == 0 && ProcessingTimer.isActive())
        QTimer::singleShot(0, this, &TDataCaptureDevice::ProcessingTimerTick);
}

void TDataCaptureDevice::Wait(std::chrono::milliseconds duration) {
    // A Wait function in the timing replaces the default wait.
    if (DeviceTiming.Wait) {
        DeviceTiming.Wait(duration);
        return;
    }
    // Without an application object there is no event loop, so the wait just blocks the thread.
    if (!QCoreApplication::instance()) {
        std::this_thread::sleep_for(duration);
        return;
    }
    // Windows keep painting (the preparation window shows its steps); input waits until the end.
    QEventLoop loop;
    // The timer's context is the loop, so the timeout quits exactly this loop.
    QTimer::singleShot(duration, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}
