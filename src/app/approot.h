#pragma once

#include "app/commandline.h"
#include "core/appfolders.h"
#include "core/formsettingslock.h"
#include "core/statushistory.h"
#include "core/systemsound.h"
#include "core/ui/formsettingsstore.h"

#include <memory>
#include <vector>

class QApplication;
class TAppCaptureHost;
class TDisplayEngineBinding;
class TEngineBridge;
class TEngineTimers;
class TDataLogFileService;
class TDataLogFormSettingsMember;
class TForm_DataFileManager;
class TForm_DataLogProgress;
class TLogWindows;
class QTimer;
class TMainDisplay;
class TDataCapture;
class TDataCaptureDevice;
class TForm_DevicePreparing;
class TForm_FT245RL;
class TFtdiLibrary;
class TForm_EnvironmentalSetting;
class TForm_ExSetting_CounterValueChange;
class TForm_VirtualBalance;
class TForm_SettingEstimate;
class TSettingEstimateListener;
class TSettingEstimateModel;
class TForm_CoinChart;
class TForm_Main;
class TKeepAwake;
class TForm_Splash;
class TMsgDialogPresenter;
class TFileWorkGate;
class TUnixSignalWatcher;
class TBouLinkService;
class TBouLinkEngineEvents;
class TForm_BouLinkSetting;
class TForm_BouLinkSendLog;
class TBouLinkDataLogMember;

// The composition root: creates the services and windows once, in the start-up order, wires
// them together, runs the event loop and shuts everything down in order.
class TAppRoot {
public:
    TAppRoot(QApplication& app, TCommandLineOptions options);
    ~TAppRoot();

    int Run();

private:
    void CreateWindows();
    void CreateMainWindow();
    void BindMainCommands();
    void OnFirstShow();
    // The main window's close was confirmed: every window goes and the event loop ends.
    void EndProgram();
    // SIGTERM or SIGINT: ends the program without asking, once start-up and file work are done.
    void EndBySignal();
    void CloseWithoutQuestionWhenIdle();
    void RestoreMainWindowPlacement();
    void SaveMainWindowPlacement();
    void CreateEnvironmentalSetting();
    void SaveEnvironmentalSetting();
    void ResetWindowPositions();
    void ShowToolWindow(QWidget& window);
    void CreateCaptureDevice();
    void CreateDisplay();
    void CreateDataLogService();
    void CreateSpeechLink();
    void CreateSettingEstimate();
    void SaveSpeechLinkSetting();
    bool AutoBackupEnabled() const;
    void LoadStartupMachineConfig();
    bool TakeMachineConfigIntoUse(const QString& path);
    QString EnvironmentalSettingPath() const;

    QApplication& App;
    TCommandLineOptions Options;
    TAppFolders Folders;
    TAppStatus Status;
    TSystemSound Sound;
    TFormSettingsLock FormSettingsLock;
    TFormSettingsStore FormSettings;
    std::unique_ptr<TForm_Splash> Splash;
    std::unique_ptr<TForm_Main> MainForm;
    std::unique_ptr<TMsgDialogPresenter> Messages;
    std::unique_ptr<TUnixSignalWatcher> SignalWatcher; // outlives every receiver of its signal
    std::unique_ptr<TKeepAwake> KeepAwake;
    std::unique_ptr<TForm_EnvironmentalSetting> EnvironmentalSettingForm;
    std::unique_ptr<TDataCapture> Engine;
    std::unique_ptr<TForm_VirtualBalance> VirtualBalanceForm;
    std::unique_ptr<TSettingEstimateModel> SettingEstimate;
    std::unique_ptr<TForm_SettingEstimate> SettingEstimateForm;
    std::unique_ptr<TSettingEstimateListener> SettingEstimateTextInfo; // the text information's lines
    std::unique_ptr<TLogWindows> LogWindows;
    std::unique_ptr<TForm_CoinChart> CoinChartForm; // shows the display's coin chart
    std::unique_ptr<TForm_ExSetting_CounterValueChange> CounterValueChangeForm;
    std::unique_ptr<TFtdiLibrary> FtdiLibrary;
    std::unique_ptr<TAppCaptureHost> CaptureHost;
    std::unique_ptr<TDataCaptureDevice> CaptureDevice;
    std::unique_ptr<TForm_DevicePreparing> DevicePreparingForm;
    std::unique_ptr<TForm_FT245RL> DeviceSelectionForm;
    std::unique_ptr<TEngineBridge> EngineBridge;
    TMainDisplay* Display = nullptr; // owned by the main window's scene
    std::unique_ptr<TDisplayEngineBinding> DisplayBinding;
    std::unique_ptr<TEngineTimers> EngineTimers;
    std::unique_ptr<TDataLogFileService> DataLogService;
    std::vector<std::unique_ptr<TDataLogFormSettingsMember>> FormSettingsMembers;
    std::unique_ptr<TForm_DataFileManager> DataFileManagerForm;
    std::unique_ptr<TFileWorkGate> FileWorkGate;
    TForm_DataLogProgress* DataLogProgress = nullptr; // child of the main window
    std::unique_ptr<QTimer> AutoBackupTimer;
    QString BackupSerialNumber; // the device whose backup folder is written
    std::unique_ptr<TBouLinkService> SpeechLink;
    std::unique_ptr<TBouLinkEngineEvents> SpeechLinkEvents;
    std::unique_ptr<TBouLinkDataLogMember> SpeechLinkMember;
    std::unique_ptr<TForm_BouLinkSendLog> SpeechLinkSendLogForm;
    std::unique_ptr<TForm_BouLinkSetting> SpeechLinkSettingForm;
    int AutoBackupIntervalMs = 300000; // taken by the automatic backup when capture starts
    bool AppWakeup = false;
    bool EndBySignalRequested = false;
    bool ShuttingDown = false;
};
