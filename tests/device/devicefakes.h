#pragma once

#include "core/messagepresenter.h"
#include "device/datacapturedevice.h"
#include "device/deviceprovider.h"
#include "device/samplesource.h"

#include <QStringList>

#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <vector>

// One answer of the fake source: the status and the bytes that wait.
struct TFakeSourceStep {
    TSampleSourceStatus Status = TSampleSourceStatus::Ok;
    std::vector<uint8_t> Bytes;
};

// A scripted sample source. Each status query takes the next step of the script; an empty script
// answers "nothing waiting". Thread-safe, so the sampling thread can run against it.
class TFakeSampleSource : public TSampleSource {
public:
    explicit TFakeSampleSource(std::deque<TFakeSourceStep> script = {}, bool* destroyed = nullptr);
    ~TFakeSampleSource() override;

    void Push(TFakeSourceStep step);
    // True once every scripted step has been queried and its bytes read.
    bool Drained() const;

    TSampleSourceStatus GetStatus(uint32_t& rxBytes) override;
    uint32_t Read(std::span<uint8_t> out) override;

    // A source that claims to have read more than it was asked for.
    int32_t ExtraBytesReported = 0;

private:
    mutable std::mutex Mutex;
    std::deque<TFakeSourceStep> Script;
    std::vector<uint8_t> Waiting;
    bool* Destroyed = nullptr;
};

// Bytes 0, 1, 2, ... (modulo 256).
std::vector<uint8_t> CountingBytes(size_t count);

// Records every dialog.
class TFakeMessagePresenter : public TMessagePresenter {
public:
    struct TMessage {
        TMsgDialogType Type = TMsgDialogType::Information;
        QString Caption;
        QString Text;
    };
    int ShowMyMsgDialog(TMsgDialogType type, const QString& caption, const QString& text) override;
    void ShowMyMsgDialogNoModal(TMsgDialogType type, const QString& caption, const QString& text) override;
    void CloseMyMsgDialog() override {}

    std::vector<TMessage> Messages;
};

// Records what the device side asks of the rest of the program.
class TFakeCaptureHost : public TDataCaptureHost {
public:
    bool DataCapture_CanStart() override { return CanStart; }
    void ShowDeviceSelection() override { ++DeviceSelectionShown; }
    bool DeviceListOpenEveryTime() const override { return OpenEveryTime; }
    bool AddDeviceIDToMainFormCaption() const override { return AddDeviceId; }
    void SetMainFormCaption(const QString& caption) override { Caption = caption; }
    void SetCaptureCommandsEnabled(TCaptureCommandsState state) override { Commands = state; }
    void DataCapture_Starting(const QString& serialNumber) override { Events << "starting " + serialNumber; }
    void DataCapture_Started(const QString& serialNumber) override { Events << "started " + serialNumber; }
    void DataCapture_Stopped(const QString& serialNumber) override { Events << "stopped " + serialNumber; }

    bool CanStart = true;
    bool OpenEveryTime = false;
    bool AddDeviceId = false;
    int DeviceSelectionShown = 0;
    QString Caption;
    TCaptureCommandsState Commands = TCaptureCommandsState::Enabled;
    QStringList Events;
};

// A provider of scripted devices. Opening yields a fake source whose first answer holds as many
// bytes as the device delivers in the measurement time at the speed asked for.
class TFakeDeviceProvider : public TSampleDeviceProvider {
public:
    TDeviceSearchResult Search() override;
    bool Owns(const QString& serialNumber) const override;
    TDeviceRateKind RateKind() const override { return Kind; }
    TDeviceOpenResult Open(const QString& serialNumber, TDeviceSpeedType speed) override;

    // Kept samples per second each speed type delivers (index = speed type).
    void SetRates(int rate2400, int rate4800, int rate9600);

    QList<TDeviceInfo> Devices;
    int InaccessibleCount = 0;
    TDeviceRateKind Kind = TDeviceRateKind::Measured;
    TDeviceOpenError OpenError = TDeviceOpenError::None;
    std::map<int, int> RatePerSpeed;
    // Bytes the capture source starts with (after any measurement).
    std::deque<TFakeSourceStep> CaptureScript;

    std::vector<std::pair<QString, TDeviceSpeedType>> Opens;
    TFakeSampleSource* LastSource = nullptr;
    bool LastSourceDestroyed = false;
};

// Waits (briefly, polling) until `condition` holds; false after two seconds.
bool WaitUntil(const std::function<bool()>& condition);

// Records the samples handed to the engine; can call back into the controller from inside.
class TFakeConsumer : public TSampleConsumer {
public:
    void processSamples(std::span<const uint8_t> samples) override;

    std::vector<uint8_t> Samples;
    int Calls = 0;
    std::function<void()> During;
};
