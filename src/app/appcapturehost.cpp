/*
 * Answers the capture device's questions and notices by forwarding them to the main window, the
 * program settings window and the system sound. Optional hooks, set later by the composition root,
 * let the engine and backup code take part in starting and stopping.
 */
#include "app/appcapturehost.h"

#include "core/systemsound.h"
#include "core/ui/formenvironmentalsetting.h"
#include "core/ui/formmain.h"
#include "device/ui/formft245rl.h"

TAppCaptureHost::TAppCaptureHost(TForm_Main& mainForm, TForm_EnvironmentalSetting& settings, TSystemSound& sound)
    : MainForm(mainForm), Settings(settings), Sound(sound) {}

// An unset CanStart hook allows capture to start.
bool TAppCaptureHost::DataCapture_CanStart() { return !Hooks.CanStart || Hooks.CanStart(); }

// Until a selection window is set, asking for one shows nothing.
void TAppCaptureHost::ShowDeviceSelection() {
    if (DeviceSelection)
        DeviceSelection->exec();
}

bool TAppCaptureHost::DeviceListOpenEveryTime() const {
    return Settings.Setting().workCaptureDeviceList_DeviceListOpenEveryTime;
}

bool TAppCaptureHost::AddDeviceIDToMainFormCaption() const {
    return Settings.Setting().workCaptureDeviceList_AddDeviceIDToMainFormCaption;
}

void TAppCaptureHost::SetMainFormCaption(const QString& caption) { MainForm.setWindowTitle(caption); }

void TAppCaptureHost::SetCaptureCommandsEnabled(TCaptureCommandsState state) {
    MainForm.SetDeviceCommandsAvailable(state == TCaptureCommandsState::Enabled);
}

void TAppCaptureHost::DataCapture_Starting(const QString& serialNumber) {
    if (Hooks.Starting)
        Hooks.Starting(serialNumber);
}

// The hook runs first, then the settings window and the main window follow the running state, and
// a single beep is sounded.
void TAppCaptureHost::DataCapture_Started(const QString& serialNumber) {
    if (Hooks.Started)
        Hooks.Started(serialNumber);
    Settings.ReflectSettings();
    MainForm.SetCaptureRunning(true);
    Sound.Beep(1);
}

void TAppCaptureHost::DataCapture_Stopped(const QString& serialNumber) {
    if (Hooks.Stopped)
        Hooks.Stopped(serialNumber);
    Settings.ReflectSettings();
    MainForm.SetCaptureRunning(false);
}
