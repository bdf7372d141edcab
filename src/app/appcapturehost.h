#pragma once

#include "device/datacapturedevice.h"

#include <functional>

class TForm_EnvironmentalSetting;
class TForm_FT245RL;
class TForm_Main;
class TSystemSound;

// What the device side asks of the rest of the program, answered by the windows and services
// the composition root made.
class TAppCaptureHost : public TDataCaptureHost {
public:
    struct THooks {
        // The engine's own checks before capture may start (it tells the user why not).
        std::function<bool()> CanStart;
        std::function<void(const QString& serialNumber)> Starting;
        std::function<void(const QString& serialNumber)> Started;
        std::function<void(const QString& serialNumber)> Stopped;
    };

    TAppCaptureHost(TForm_Main& mainForm, TForm_EnvironmentalSetting& settings, TSystemSound& sound);

    void SetHooks(THooks hooks) { Hooks = std::move(hooks); }
    void SetDeviceSelection(TForm_FT245RL* window) { DeviceSelection = window; }

    bool DataCapture_CanStart() override;
    void ShowDeviceSelection() override;
    bool DeviceListOpenEveryTime() const override;
    bool AddDeviceIDToMainFormCaption() const override;
    void SetMainFormCaption(const QString& caption) override;
    void SetCaptureCommandsEnabled(TCaptureCommandsState state) override;
    void DataCapture_Starting(const QString& serialNumber) override;
    void DataCapture_Started(const QString& serialNumber) override;
    void DataCapture_Stopped(const QString& serialNumber) override;

private:
    TForm_Main& MainForm;
    TForm_EnvironmentalSetting& Settings;
    TSystemSound& Sound;
    TForm_FT245RL* DeviceSelection = nullptr;
    THooks Hooks;
};
