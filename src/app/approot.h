#pragma once

#include "app/commandline.h"
#include "core/appfolders.h"
#include "core/formsettingslock.h"
#include "core/statushistory.h"
#include "core/systemsound.h"
#include "core/ui/formsettingsstore.h"

#include <functional>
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
class TForm_WorkSplash;
class TLogWindows;
class QTimer;
class TMainDisplay;
class TLayoutModel;
class TLayoutFileManager;
class TForm_LayoutItemSwitch;
class TLayoutEditor;
class TForm_LayoutEditor;
class TDataCapture;
class TDataCaptureDevice;
class TForm_DevicePreparing;
class TForm_FT245RL;
class TFtdiLibrary;
class TForm_EnvironmentalSetting;
class TForm_ExSetting_CounterValueChange;
class TForm_MachineConfigEditor;
class TForm_VirtualBalance;
class TForm_SettingEstimate;
class TSettingEstimateListener;
class TSettingEstimateModel;
class TForm_CoinChart;
class TForm_Main;
class TForm_PinMonitor;
class TForm_PinStateChangeLog;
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
class TSubCounter;
class TSESoundPlayer;
class TSubCounterEngineEvents;
class TSubCounterGamePadPoller;
class TDataLogSessionMembers;
class TSubCounterDisplayBinding;
class TForm_SubCounter;
class TForm_SubCounter_Setting;
class TOverlayPublisher;
class TSubCounterListener;
class TOverlayServer;
struct TOverlayServerSetting;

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
    void CreateLayoutEditor();
    void CreateDataLogService();
    void CreateBackupSplash();
    void CreateSpeechLink();
    void CreateSettingEstimate();
    void SaveSpeechLinkSetting();
    void CreateSubCounter();
    void SaveSubCounterSetting();
    void CreateOverlayServer();
    // Starts, restarts or stops the overlay server as the setting says; returns the text for the
    // settings window's status line.
    QString ApplyOverlayServer(const TOverlayServerSetting& setting);
    QString StartOverlayServer(bool network, quint16 port, const QByteArray& token);
    bool AutoBackupEnabled() const;
    void LoadStartupMachineConfig();
    void LoadStartupLayout();
    void LoadLayoutFromMenu();
    void SaveLayoutFromMenu();
    bool TakeMachineConfigIntoUse(const QString& path);
    // The start-up configuration's path when one is set and the file exists, else empty.
    QString StartupMachineConfigPath() const;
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
    std::unique_ptr<TForm_PinMonitor> PinMonitorForm;
    std::unique_ptr<TForm_PinStateChangeLog> PinStateChangeLogForm;
    std::unique_ptr<TForm_MachineConfigEditor> MachineConfigEditorForm; // works on files only
    std::unique_ptr<TFtdiLibrary> FtdiLibrary;
    std::unique_ptr<TAppCaptureHost> CaptureHost;
    std::unique_ptr<TDataCaptureDevice> CaptureDevice;
    std::unique_ptr<TForm_DevicePreparing> DevicePreparingForm;
    std::unique_ptr<TForm_FT245RL> DeviceSelectionForm;
    std::unique_ptr<TEngineBridge> EngineBridge;
    TMainDisplay* Display = nullptr; // owned by the main window's scene
    std::unique_ptr<TDisplayEngineBinding> DisplayBinding;
    std::unique_ptr<TLayoutModel> LayoutModel;       // the current layout
    std::unique_ptr<TLayoutFileManager> LayoutFiles; // keeps the display in step with it
    std::unique_ptr<TForm_LayoutItemSwitch> LayoutItemSwitchForm;
    std::unique_ptr<TLayoutEditor> LayoutEditor; // edits the layout model with undo
    std::unique_ptr<TForm_LayoutEditor> LayoutEditorForm;
    std::unique_ptr<TEngineTimers> EngineTimers;
    std::unique_ptr<TDataLogFileService> DataLogService;
    std::vector<std::unique_ptr<TDataLogFormSettingsMember>> FormSettingsMembers;
    std::unique_ptr<TDataLogSessionMembers> DataLogMembers; // the sub counter's, and keepers
    std::unique_ptr<TForm_DataFileManager> DataFileManagerForm;
    std::unique_ptr<TFileWorkGate> FileWorkGate;
    TForm_DataLogProgress* DataLogProgress = nullptr; // child of the main window
    TForm_WorkSplash* BackupSplash = nullptr;         // child of the main window
    std::unique_ptr<QTimer> AutoBackupTimer;
    QString BackupSerialNumber; // the device whose backup folder is written
    std::unique_ptr<TBouLinkService> SpeechLink;
    std::unique_ptr<TBouLinkEngineEvents> SpeechLinkEvents;
    std::unique_ptr<TBouLinkDataLogMember> SpeechLinkMember;
    std::unique_ptr<TForm_BouLinkSendLog> SpeechLinkSendLogForm;
    std::unique_ptr<TForm_BouLinkSetting> SpeechLinkSettingForm;
    std::unique_ptr<TSubCounter> SubCounter;
    std::unique_ptr<TAppStatus> SubCounterStatus; // the status lines of the sub counter windows
    std::unique_ptr<TSESoundPlayer> SubCounterSound;
    std::unique_ptr<TSubCounterEngineEvents> SubCounterEvents;
    std::unique_ptr<TSubCounterGamePadPoller> SubCounterGamePad;
    std::unique_ptr<TSubCounterDisplayBinding> SubCounterDisplay;
    std::unique_ptr<TSubCounterListener> SubCounterEstimateRefresh; // sub counter changes → estimate
    std::unique_ptr<TForm_SubCounter> SubCounterForm;
    std::unique_ptr<TForm_SubCounter_Setting> SubCounterSettingForm;
    std::unique_ptr<TOverlayPublisher> OverlayPublisher;
    std::unique_ptr<TOverlayServer> OverlayServer;
    int AutoBackupIntervalMs = 300000; // taken by the automatic backup when capture starts
    bool AppWakeup = false;
    bool EndBySignalRequested = false;
    bool ShuttingDown = false;
};
