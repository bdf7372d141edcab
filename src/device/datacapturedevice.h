#pragma once

#include "device/deviceprovider.h"
#include "device/devicetypes.h"
#include "device/samplebuffer.h"
#include "device/threadft245rlread.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

class TAppStatus;
class TMessagePresenter;
class TFtdiLibrary;
class TSampleRecorder;

// Receives the samples of each processing tick, in order. The capture engine implements it.
class TSampleConsumer {
public:
    virtual ~TSampleConsumer() = default;
    virtual void processSamples(std::span<const uint8_t> samples) = 0;
};

enum class TCaptureCommandsState : int { Enabled = 0, Disabled };

// What the device side needs from the rest of the program. The composition root implements it.
class TDataCaptureHost {
public:
    virtual ~TDataCaptureHost() = default;

    // The engine's checks before a start command (games log capacity, a usable machine
    // configuration). False refuses the start; the host has told the user why.
    virtual bool DataCapture_CanStart() = 0;
    // Shows the device window modally; its "決定" starts the chosen device.
    virtual void ShowDeviceSelection() = 0;
    // Program settings, read when they apply.
    virtual bool DeviceListOpenEveryTime() const = 0;
    virtual bool AddDeviceIDToMainFormCaption() const = 0;
    virtual void SetMainFormCaption(const QString& caption) = 0;
    // Device-less mode disables the main window's start and stop commands.
    virtual void SetCaptureCommandsEnabled(TCaptureCommandsState state) = 0;
    // The device runs, the processing timer not yet: automatic backup timer off, backup folder,
    // full backup.
    virtual void DataCapture_Starting(const QString& serialNumber) = 0;
    // Capture runs: backup timer on again, settings window, pin monitor skip label, beep.
    virtual void DataCapture_Started(const QString& serialNumber) = 0;
    // Capture has stopped: backup timer off and one periodic backup, settings window.
    virtual void DataCapture_Stopped(const QString& serialNumber) = 0;
};

// Shows that a device is being measured (the preparation window).
class TDeviceMeasureProgress {
public:
    virtual ~TDeviceMeasureProgress() = default;
    virtual void MeasureBegin() = 0;
    virtual void MeasureStep(int step, int stepCount) = 0;
    virtual void MeasureEnd() = 0;
};

// Intervals of the device side; tests shorten them and replace the wait.
struct TDeviceTiming {
    std::chrono::milliseconds SampleInterval{100};
    std::chrono::milliseconds ProcessingInterval{200};
    std::chrono::milliseconds MeasureDuration{3040};
    std::chrono::milliseconds ErrorDelay{250};
    // Waits while windows keep painting (user input is held back). Empty: the default, which runs
    // a local event loop.
    std::function<void(std::chrono::milliseconds)> Wait;
};

// The device side of data capture: finds the devices, measures and remembers each FT245RL's
// speed type, opens the chosen device, runs the sampling thread and the processing timer that
// hands the samples to the engine, and reports every failure through the status line and the
// message dialog. Main thread only.
class TDataCaptureDevice : public QObject {
    Q_OBJECT
public:
    static constexpr int MaxListedDevices = 15;
    static constexpr int MeasureStepCount = 3;
    // The measurement runs a little over three seconds and counts whole seconds.
    static constexpr int MeasureRateDivisor = 3;
    static constexpr int DataCaptureMainSkipLimit = 99;

    TDataCaptureDevice(TAppStatus& status, TMessagePresenter& messages, TDataCaptureHost& host,
                       const QString& deviceListPath, QObject* parent = nullptr);
    ~TDataCaptureDevice() override;

    // Devices are searched in the order their providers were added. Add all before the library check.
    void AddProvider(std::unique_ptr<TSampleDeviceProvider> provider);
    void SetSampleConsumer(TSampleConsumer* consumer) { Consumer = consumer; }
    void SetMeasureProgress(TDeviceMeasureProgress* progress) { MeasureProgress = progress; }
    void SetTiming(TDeviceTiming timing);
    // Records every sample handed to the engine from now on. False (reported on the status line)
    // when the file cannot be created.
    bool StartRecording(const QString& fileName);

    // Start-up: whether the USB library loaded. Without it and without any other device the
    // program runs in device-less mode, which this reports and which disables the capture commands.
    void FtdiLibrary_Check(const TFtdiLibrary& library);
    bool DeviceLessMode() const { return Providers.empty(); }

    // The main window's start and stop commands.
    void DataCapture_StartCommand();
    void DataCapture_StopCommand();

    // Searches every kind of device (at most 15 listed) and returns the number found; exactly one
    // becomes the selected device. When none is usable but some could not be read, tells the user
    // how to grant access.
    int GetCanUseDeviceCount();
    // Opens the device and starts capture; nothing when capture runs already.
    void DataCapture_Start(const QString& serialNumber);
    // Stops capture and closes the device; nothing when capture does not run.
    void DataCapture_Stop();
    // Stops after a sampling error and tells the user.
    void DataCapture_Error();

    TDeviceSpeedType FT245RL_DeviceSpeedTypeCheck(const QString& serialNumber);
    void FT245RL_NewDeviceAddToList(const QString& serialNumber);
    // Kept samples per second the device delivers at one speed type (0 when it cannot be opened).
    int FT245RL_CheckDeviceReadCount(const QString& serialNumber, TDeviceSpeedType speed);

    // One processing tick (the timer calls it): hands the buffered samples to the consumer, or
    // reports a device error. A tick arriving while the previous one has not returned (it waits in
    // a dialog) is skipped and counted, leaving the samples buffered.
    void ProcessingTimerTick();

    // While held (file work runs and lets the event loop turn), the processing ticks leave the
    // samples in the buffer, which holds minutes of them; the first tick after the last release
    // hands them all to the consumer, so nothing is lost and the engine never changes in the
    // middle of the file work. Holds nest.
    void HoldProcessing();
    void ReleaseProcessing();
    bool ProcessingHeld() const { return ProcessingHoldCount > 0; }

    bool NowDataCaptureRunning() const { return DataReadThreadEnabled; }
    bool ProcessingTimerActive() const { return ProcessingTimer.isActive(); }
    int DataCaptureMainSkip() const { return SkipCount; }
    // Samples the running device reported lost on its way (0 for devices that cannot tell).
    uint64_t DeviceSkippedSamples() const { return ReportedDeviceSkips; }
    // The sample buffer's count as it stands (negative: an error waits for the next tick).
    int32_t BufferedSampleCount() const { return Buffer.Count(); }
    const QList<TDeviceInfo>& DeviceList() const { return Devices; }
    const QString& SelectedDeviceSerialNumber() const { return SelectedSerialNumber; }
    void SetSelectedDeviceSerialNumber(const QString& serialNumber) { SelectedSerialNumber = serialNumber; }
    // The serial number of the device capturing now; empty when stopped.
    const QString& CaptureSerialNumber() const { return RunningSerialNumber; }
    const TDeviceTiming& Timing() const { return DeviceTiming; }

signals:
    void DeviceSearchStarted();
    // After each listed device, so that a window can repaint while the search runs.
    void DeviceFound(int count);
    void DeviceSearchFinished(int count);
    void CaptureRunningChanged(bool running);
    void DataCaptureMainSkipChanged(int skipCount);

private:
    TSampleDeviceProvider* ProviderFor(const QString& serialNumber) const;
    void ShowOpenFailure(const TDeviceOpenResult& opened);
    void StartSampling(std::unique_ptr<TSampleSource> source);
    void StopSampling();
    void Wait(std::chrono::milliseconds duration);
    void ReportDeviceSkips();

    TAppStatus& Status;
    TMessagePresenter& Messages;
    TDataCaptureHost& Host;
    QString DeviceListPath;
    std::vector<std::unique_ptr<TSampleDeviceProvider>> Providers;
    TSampleConsumer* Consumer = nullptr;
    TDeviceMeasureProgress* MeasureProgress = nullptr;
    std::unique_ptr<TSampleRecorder> Recorder;
    TDeviceTiming DeviceTiming;

    QList<TDeviceInfo> Devices;
    QString SelectedSerialNumber;
    QString RunningSerialNumber;

    TSampleBuffer Buffer;
    std::unique_ptr<TSampleSource> Source;
    std::unique_ptr<ThreadFT245RLRead> DataReadThread;
    bool DataReadThreadEnabled = false;

    QTimer ProcessingTimer;
    std::vector<uint8_t> USBPortData;
    bool DataCaptureMainIsWorked = false;
    int SkipCount = 0;
    int ProcessingHoldCount = 0;
    uint64_t ReportedDeviceSkips = 0;
};
