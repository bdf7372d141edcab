#include "app/approot.h"

#include "layout/ui/formcoinchart.h"
#include "layout/ui/formcoinchartsetting.h"

#include "app/appcapturehost.h"
#include "app/enginebridge.h"
#include "app/enginetimers.h"
#include "app/fileworkgate.h"
#include "app/unixsignalwatcher.h"
#include "capture/datacapture.h"
#include "capture/settingestimate.h"
#include "capture/ui/formcountervaluechange.h"
#include "capture/ui/formsettingestimate.h"
#include "capture/ui/formvirtualbalance.h"
#include "core/buildinfo.h"
#include "core/environmentalsetting.h"
#include "core/formsettingslock.h"
#include "core/keepawake.h"
#include "core/settingsdocument.h"
#include "core/ui/dialogmydialog.h"
#include "core/ui/formclosingprogress.h"
#include "core/ui/formenvironmentalsetting.h"
#include "core/ui/formmain.h"
#include "core/ui/formsplash.h"
#include "core/ui/mainmenu.h"
#include "core/ui/windowplacement.h"
#include "core/userguide.h"
#include "core/xmlinifile.h"
#include "datalog/datalogfileservice.h"
#include "datalog/ui/datalogformsettingsmember.h"
#include "datalog/ui/formbonuslog.h"
#include "datalog/ui/formdataexportcsv.h"
#include "datalog/ui/formdatafilemanager.h"
#include "datalog/ui/formdatalogprogress.h"
#include "datalog/ui/formgameslog.h"
#include "datalog/ui/formpayoutcount.h"
#include "datalog/ui/formplaymemo.h"
#include "datalog/ui/logwindows.h"
#include "device/datacapturedevice.h"
#include "device/devicelistfile.h"
#include "device/ftdideviceprovider.h"
#include "device/ftdilibrary.h"
#include "device/simulateddeviceprovider.h"
#include "device/simulatorconfig.h"
#include "device/ui/formdevicepreparing.h"
#include "device/ui/formft245rl.h"
#include "layout/ui/displayenginebinding.h"
#include "layout/ui/fpslumpgraph.h"
#include "layout/ui/fptextinfomation.h"
#include "layout/ui/maindisplay.h"
#include "machineconfig/machineconfigfile.h"
#include "speechlink/boulinkdatalogmember.h"
#include "speechlink/boulinkengineevents.h"
#include "speechlink/boulinkservice.h"
#include "speechlink/ui/formboulinksendlog.h"
#include "speechlink/ui/formboulinksetting.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QTimer>
#include <QUrl>

namespace {
const QString StatusProgramStarted = QStringLiteral("プログラム起動");
const QString AboutCaption = QStringLiteral("このプログラムについて");
constexpr int ClosingStepCount = 8;
const QString ManualUrlVariable = QStringLiteral("RORA_MANUAL_URL");
const QString UserGuideMissing = QStringLiteral("マニュアルが見つかりません");
const QString StartupMachineConfigStatus = QStringLiteral("起動時機種定義ファイル読み込み : ");
const QString DemoMachineConfigFile = QStringLiteral("a-type-big-coin-judged-sin.rlbkmc");
const QString DemoMachineConfigUnreadable = QStringLiteral("デモ用機種定義ファイルを読み込めません : ");
// Shows the most likely setting and its probability on the text information item's estimate lines,
// which draw them at the item's next timer tick.
class TSettingEstimateTextInfo : public TSettingEstimateListener {
public:
    TSettingEstimateTextInfo(const TSettingEstimateModel& model, TFPTextInfomation& item)
        : Model(model), Item(item) {}
    void OnSettingEstimateChanged() override {
        const TSettingEstimateResult& r = Model.Result();
        const bool estimated = Model.HasTable() && r.UsedElementCount > 0;
        const int setting = estimated ? r.MostLikelySetting() : 0;
        Item.Values().SetSettingEstimate(
            setting, estimated ? r.Probability[static_cast<std::size_t>(setting - 1)] : 0.0);
    }

private:
    const TSettingEstimateModel& Model;
    TFPTextInfomation& Item;
};

// The speech link's settings as they were at the end of the last run.
const QString SpeechLinkSettingFile = QStringLiteral("BouLinkSetting.BouLinkSetting");
} // namespace

TAppRoot::TAppRoot(QApplication& app, TCommandLineOptions options)
    : App(app), Options(std::move(options)), Folders(TAppFolders::FromCommandLine(Options.DataDir)),
      FormSettings(FormSettingsLock, Folders) {}

TAppRoot::~TAppRoot() {
    // Signals arriving from here on find the program ending already.
    ShuttingDown = true;
    // The windows go in reverse order of creation; the closing progress shows each one leave.
    std::unique_ptr<TForm_ClosingProgress> closing;
    if (AppWakeup) {
        closing = std::make_unique<TForm_ClosingProgress>(ClosingStepCount);
        closing->show();
    }
    const auto step = [&closing] {
        if (closing)
            closing->StepProgress();
    };
    if (AutoBackupTimer)
        AutoBackupTimer->stop();
    FileWorkGate.reset();
    EngineTimers.reset();
    DisplayBinding.reset();
    EngineBridge.reset();
    DeviceSelectionForm.reset();
    step();
    CaptureDevice.reset(); // stops capture before its consumer and windows go
    step();
    DevicePreparingForm.reset();
    CaptureHost.reset();
    FtdiLibrary.reset();
    step();
    SpeechLinkSettingForm.reset();
    SpeechLinkSendLogForm.reset();
    SpeechLinkEvents.reset();
    CounterValueChangeForm.reset();
    DataFileManagerForm.reset();
    FormSettingsMembers.clear();
    DataLogService.reset();
    SpeechLinkMember.reset();
    SpeechLink.reset();
    AutoBackupTimer.reset();
    step();
    SettingEstimateForm.reset();
    if (SettingEstimate && SettingEstimateTextInfo)
        SettingEstimate->RemoveListener(SettingEstimateTextInfo.get());
    SettingEstimateTextInfo.reset();
    SettingEstimate.reset();
    VirtualBalanceForm.reset();
    LogWindows.reset();
    CoinChartForm.reset();
    step();
    Engine.reset();
    step();
    EnvironmentalSettingForm.reset();
    KeepAwake.reset();
    step();
    Messages.reset();
    MainForm.reset();
    step();
    Splash.reset();
    SignalWatcher.reset();
}

int TAppRoot::Run() {
    Splash = std::make_unique<TForm_Splash>();
    Splash->show();
    Splash->StepProgress();

    CreateWindows();

    // Tool windows are top-level windows of their own: the program ends with the main window.
    App.setQuitOnLastWindowClosed(false);
    QObject::connect(
        MainForm.get(), &TForm_Main::CloseConfirmed, MainForm.get(), [this] { EndProgram(); },
        Qt::QueuedConnection);
    MainForm->show();
    QTimer::singleShot(0, MainForm.get(), [this] { OnFirstShow(); });
    const int exitCode = App.exec();

    SaveMainWindowPlacement();
    if (VirtualBalanceForm)
        FormSettings.WriteAtDestruction(*VirtualBalanceForm);
    if (SettingEstimateForm)
        FormSettings.WriteAtDestruction(*SettingEstimateForm);
    if (LogWindows)
        LogWindows->WriteSettingsAtDestruction(FormSettings);
    if (CoinChartForm)
        FormSettings.WriteAtDestruction(*CoinChartForm);
    SaveEnvironmentalSetting();
    SaveSpeechLinkSetting();
    return exitCode;
}

// The windows made at start-up, in their fixed order; each advances the splash once.
void TAppRoot::CreateWindows() {
    Messages = std::make_unique<TMsgDialogPresenter>(Sound);
    CreateMainWindow();
    Splash->StepProgress();
    Messages->SetParentWindow(MainForm.get());
    Splash->StepProgress();
    Engine = std::make_unique<TDataCapture>(*Messages, Status);
    Splash->StepProgress();
    CreateDisplay();
    Splash->StepProgress();
    VirtualBalanceForm = std::make_unique<TForm_VirtualBalance>(*Engine);
    FormSettings.ReadAtCreation(*VirtualBalanceForm);
    CreateSettingEstimate();
    Splash->StepProgress();
    LogWindows = std::make_unique<TLogWindows>(*Engine, Folders, *Messages, Sound);
    LogWindows->ReadSettingsAtCreation(FormSettings);
    LogWindows->SetSlumpGraphColorSource(
        [this](TSlumpGraphTargetBonusType kind) { return Display->SlumpGraph().GetBonusTypeColor(kind); });
    Splash->StepProgress();
    CreateEnvironmentalSetting();
    Splash->StepProgress();
    CounterValueChangeForm = std::make_unique<TForm_ExSetting_CounterValueChange>(*Engine, *Messages, Sound);
    Splash->StepProgress();
    CreateCaptureDevice();
    Splash->StepProgress();
    CreateDataLogService();
    Splash->StepProgress();
    CreateSpeechLink();
    Splash->StepProgress();

    MainForm->SetCloseHooks({[this] { return Engine->Values().UnsavedGamesDataLog; },
                             [this] { CaptureDevice->DataCapture_Stop(); },
                             [this] {
                                 if (!FileWorkGate->FileWorkRunning())
                                     return false;
                                 FileWorkGate->RunWhenIdle([this] { MainForm->close(); });
                                 return true;
                             }});

    BindMainCommands();
}

void TAppRoot::CreateMainWindow() {
    Folders.CreateAll();
    MainForm = std::make_unique<TForm_Main>(Status, *Messages, Sound);
    MainForm->SetStartupInProgress(true);
    SignalWatcher = std::make_unique<TUnixSignalWatcher>();
    QObject::connect(SignalWatcher.get(), &TUnixSignalWatcher::TerminationRequested, MainForm.get(),
                     [this] { EndBySignal(); });

    Status.SetCaptureStatus(TAppStatus::TCaptureStatus::Stopped);
    Status.ClearHistory();
    Status.ShowStatusText(StatusProgramStarted);

    CenterWindowOnScreen(*MainForm);
    RestoreMainWindowPlacement();
}

void TAppRoot::BindMainCommands() {
    TMainMenu& menu = MainForm->Menu();
    menu.Bind(TMainCommand::ExitProgram, [this] { MainForm->close(); });
    menu.Bind(TMainCommand::EnvironmentalSetting, [this] { ShowToolWindow(*EnvironmentalSettingForm); });
    menu.Bind(TMainCommand::VirtualBalance, [this] { ShowToolWindow(*VirtualBalanceForm); });
    menu.Bind(TMainCommand::SettingEstimate, [this] { ShowToolWindow(*SettingEstimateForm); });
    menu.Bind(TMainCommand::ShowGamesLog, [this] { ShowToolWindow(LogWindows->GamesLog()); });
    menu.Bind(TMainCommand::ShowBonusLog, [this] { ShowToolWindow(LogWindows->BonusLog()); });
    menu.Bind(TMainCommand::ShowPayoutCount, [this] { ShowToolWindow(LogWindows->PayoutCount()); });
    menu.Bind(TMainCommand::DataExportCSV, [this] { ShowToolWindow(LogWindows->DataExportCSV()); });
    menu.Bind(TMainCommand::PlayMemo, [this] { ShowToolWindow(LogWindows->PlayMemo()); });
    menu.Bind(TMainCommand::ShowCoinChartWindow, [this] { ShowToolWindow(*CoinChartForm); });
    menu.Bind(TMainCommand::CounterValueChange, [this] { ShowToolWindow(*CounterValueChangeForm); });
    menu.Bind(TMainCommand::CaptureStart, [this] { CaptureDevice->DataCapture_StartCommand(); });
    menu.Bind(TMainCommand::CaptureStop, [this] { CaptureDevice->DataCapture_StopCommand(); });
    menu.Bind(TMainCommand::DataReset, [this] {
        FileWorkGate->RunWhenIdle([this] {
            if (Engine->DataReset(TResetQuestion::AskUser) && CaptureDevice->NowDataCaptureRunning() &&
                AutoBackupEnabled())
                DataLogService->PrepareAutoBackupFolder(BackupSerialNumber);
        });
    });
    menu.Bind(TMainCommand::SpeechLinkSettings, [this] { ShowToolWindow(*SpeechLinkSettingForm); });
    menu.Bind(TMainCommand::SpeechLinkSendLog, [this] { ShowToolWindow(*SpeechLinkSendLogForm); });
    menu.Bind(TMainCommand::DataLogFileManager, [this] { DataFileManagerForm->ShowManagerMenu(); });
    menu.Bind(TMainCommand::About, [this] {
        Messages->ShowMyMsgDialog(TMsgDialogType::Information, AboutCaption,
                                  QStringLiteral("Reelscribe-Rora %1\n%2")
                                      .arg(BuildInfo::VersionText(), BuildInfo::SplashBuildText().trimmed()));
    });
    menu.Bind(TMainCommand::OnlineManual, [this] {
        QUrl url(qEnvironmentVariable(ManualUrlVariable.toLatin1().constData()));
        if (url.isEmpty()) {
            const QString guide = UserGuidePath(QCoreApplication::applicationDirPath());
            if (guide.isEmpty()) {
                Status.ShowStatusText(UserGuideMissing);
                return;
            }
            url = QUrl::fromLocalFile(guide);
        }
        QDesktopServices::openUrl(url);
    });
}

void TAppRoot::OnFirstShow() {
    if (AppWakeup)
        return;
    Splash->close();
    Splash.reset();
    MainForm->SetStartupInProgress(false);
    LoadStartupMachineConfig();
    AppWakeup = true;
    if (EndBySignalRequested)
        CloseWithoutQuestionWhenIdle();
}

void TAppRoot::EndProgram() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != MainForm.get() && window->isVisible())
            window->hide();
    }
    App.quit();
}

void TAppRoot::EndBySignal() {
    if (ShuttingDown || EndBySignalRequested)
        return;
    EndBySignalRequested = true;
    if (AppWakeup) // otherwise the first show ends the program once start-up is done
        CloseWithoutQuestionWhenIdle();
}

void TAppRoot::CloseWithoutQuestionWhenIdle() {
    FileWorkGate->RunWhenIdle([this] {
        if (!ShuttingDown)
            MainForm->CloseWithoutQuestion();
    });
}

void TAppRoot::RestoreMainWindowPlacement() {
    // Shift held at start leaves the main window centred.
    if (WindowPlacement::CurrentShiftState() == WindowPlacement::TShiftState::Held)
        return;
    FormSettings.ReadAtCreation(*MainForm);
}

void TAppRoot::SaveMainWindowPlacement() {
    if (MainForm)
        FormSettings.WriteAtDestruction(*MainForm);
}

QString TAppRoot::EnvironmentalSettingPath() const {
    return Folders.Path(TAppFolders::AppSetting + EnvironmentalSetting::FileName);
}

void TAppRoot::CreateEnvironmentalSetting() {
    KeepAwake = std::make_unique<TKeepAwake>(); // keeps the system out of standby for the whole run
    TForm_EnvironmentalSetting::THooks hooks;
    hooks.CaptureRunning = [this] { return Status.CaptureStatus() == TAppStatus::TCaptureStatus::Running; };
    hooks.ApplyBackupTimer = [this](bool enabled, std::optional<int> intervalMs) {
        if (intervalMs)
            AutoBackupIntervalMs = *intervalMs;
        if (!AutoBackupTimer)
            return;
        AutoBackupTimer->setInterval(AutoBackupIntervalMs);
        // While capture runs the timer follows the switch; otherwise the next start decides.
        if (CaptureDevice && CaptureDevice->NowDataCaptureRunning()) {
            if (enabled)
                AutoBackupTimer->start();
            else
                AutoBackupTimer->stop();
        }
    };
    hooks.ApplyDisplayRestriction = [this](bool required) { KeepAwake->SetDisplayRequired(required); };
    hooks.ResetWindowPositions = [this] { ResetWindowPositions(); };
    hooks.ApplyUseDataLogSavedFormPos = [this](bool use) {
        if (DataLogService)
            DataLogService->SetUseDataLogSavedFormPos(use ? TUseSavedFormPos::Yes : TUseSavedFormPos::No);
    };
    EnvironmentalSettingForm = std::make_unique<TForm_EnvironmentalSetting>(Folders, std::move(hooks));

    const QString path = EnvironmentalSettingPath();
    if (QFile::exists(path)) {
        const auto hold = FormSettingsLock.Hold();
        if (const std::optional<QDomDocument> document = SettingsDocument::LoadFile(path))
            EnvironmentalSettingForm->SetSetting(
                EnvironmentalSetting::Read(TXmlIniFile(document->documentElement())));
    }
    EnvironmentalSettingForm->ChangeSetting(true);
}

void TAppRoot::SaveEnvironmentalSetting() {
    if (!EnvironmentalSettingForm)
        return;
    const auto hold = FormSettingsLock.Hold();
    QDomDocument document = SettingsDocument::Create(EnvironmentalSetting::RootTag);
    TXmlIniFile ini(document.documentElement());
    EnvironmentalSetting::Write(ini, EnvironmentalSettingForm->Setting());
    SettingsDocument::SaveFile(document, EnvironmentalSettingPath());
}

void TAppRoot::ResetWindowPositions() {
    for (QWidget* window :
         {static_cast<QWidget*>(MainForm.get()), static_cast<QWidget*>(VirtualBalanceForm.get()),
          static_cast<QWidget*>(SettingEstimateForm.get()),
          static_cast<QWidget*>(EnvironmentalSettingForm.get()),
          static_cast<QWidget*>(DataFileManagerForm.get()), static_cast<QWidget*>(CoinChartForm.get()),
          static_cast<QWidget*>(SpeechLinkSettingForm.get()),
          static_cast<QWidget*>(SpeechLinkSendLogForm.get())}) {
        if (window)
            CenterWindowOnScreen(*window);
    }
    if (LogWindows) {
        for (const auto& [slot, owner] : LogWindows->SettingsOwners())
            CenterWindowOnScreen(owner->FormSettingWidget());
    }
}

void TAppRoot::ShowToolWindow(QWidget& window) {
    window.show();
    window.raise();
    window.activateWindow();
}

void TAppRoot::CreateCaptureDevice() {
    CaptureHost = std::make_unique<TAppCaptureHost>(*MainForm, *EnvironmentalSettingForm, Sound);
    CaptureDevice = std::make_unique<TDataCaptureDevice>(Status, *Messages, *CaptureHost,
                                                         Folders.Path(TDeviceListFile::RelativePath));
    FtdiLibrary = std::make_unique<TFtdiLibrary>();
    if (FtdiLibrary->Load())
        CaptureDevice->AddProvider(std::make_unique<TFtdiDeviceProvider>(FtdiLibrary->Functions()));

    // The simulated machine plays the bundled demo configuration's wiring; without it, the model's
    // own wiring (coins on pins 1 and 2, BIG and REG lamps on 3 and 4).
    const std::optional<TSimulatedMachineParams> demoParams =
        SimulatorParamsFromMachineConfigFile(QStringLiteral(":/machineconfig/") + DemoMachineConfigFile, 1);
    if (!demoParams && Options.Device.Demo)
        Status.ShowStatusText(DemoMachineConfigUnreadable + DemoMachineConfigFile);
    ApplyDeviceLaunchOptions(*CaptureDevice, Options.Device, demoParams.value_or(TSimulatedMachineParams{}));
    CaptureDevice->FtdiLibrary_Check(*FtdiLibrary);

    DevicePreparingForm = std::make_unique<TForm_DevicePreparing>(MainForm.get());
    CaptureDevice->SetMeasureProgress(DevicePreparingForm.get());
    DeviceSelectionForm = std::make_unique<TForm_FT245RL>(*CaptureDevice, MainForm.get());
    CaptureHost->SetDeviceSelection(DeviceSelectionForm.get());

    EngineBridge = std::make_unique<TEngineBridge>(*Engine, *CaptureDevice);
}

bool TAppRoot::TakeMachineConfigIntoUse(const QString& path) {
    const bool usable = Engine->LoadDataCaptureMachineConfig(path);
    MainForm->SetMachineConfigUsable(Engine->MachineConfigUsable());
    return usable;
}

// The configuration named in the program settings (or, with --demo, the bundled demo machine),
// which may start capture at once.
void TAppRoot::LoadStartupMachineConfig() {
    MainForm->SetMachineConfigUsable(false);
    if (Options.Device.Demo) {
        const QString demoPath = Folders.Path(TAppFolders::MachineConfig + DemoMachineConfigFile);
        if (!QFile::exists(demoPath))
            QFile::copy(QStringLiteral(":/machineconfig/") + DemoMachineConfigFile, demoPath);
        QFile::setPermissions(demoPath,
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        if (TakeMachineConfigIntoUse(demoPath)) {
            Status.ShowStatusText(StartupMachineConfigStatus + DemoMachineConfigFile);
            CaptureDevice->DataCapture_Start(TSimulatedDeviceProvider::SimulatorSerialNumber);
        }
        return;
    }
    const TEnvironmentalSetting& setting = EnvironmentalSettingForm->Setting();
    const QString name = setting.workLoadingOnStartup_MachineConfig;
    if (name.isEmpty())
        return;
    const QString path = Folders.Path(TAppFolders::MachineConfig + name);
    if (!QFile::exists(path) || !TakeMachineConfigIntoUse(path))
        return; // a missing or refused file is skipped silently
    Status.ShowStatusText(StartupMachineConfigStatus + name);
    if (setting.workLoadingOnStartup_MachineConfig_LoadWithStartDataCapture)
        CaptureDevice->DataCapture_StartCommand();
}

// The display layers and items on the main window, laid out as the built-in default layout says
// until a layout file is loaded, and bound to the engine's values.
void TAppRoot::CreateDisplay() {
    Display = new TMainDisplay(MainForm->DisplayScene());
    QObject::connect(Display, &TMainDisplay::WindowClientSettingsApplied, MainForm.get(),
                     [this](const TWindowClientSettings& settings) {
                         const QSizeF area = MainForm->ApplyWindowClientSettings(
                             settings.ClientAreaWidth, settings.ClientAreaHeight, settings.ShowStatusBar);
                         Display->SetDisplayAreaSize(area);
                     });
    Display->ApplyAppDefaultLayout();
    DisplayBinding = std::make_unique<TDisplayEngineBinding>(*Engine, *Display);
    EngineTimers = std::make_unique<TEngineTimers>(*Engine);
    CoinChartForm = std::make_unique<TForm_CoinChart>(Display->CoinChart());
    CoinChartForm->SetCoinInSource([this](std::int32_t row) {
        return std::as_const(*Engine).Logs().GamesLogData(row).CoinsCount.TotalCoinIn;
    });
    CoinChartForm->SetStatusSource([this] {
        const TDataCaptureLiveValues& values = Engine->Values();
        return std::array<std::int32_t, 4>{values.GamesValue.Total_AllStartGames,
                                           values.CoinsValue.TotalCoinOut - values.CoinsValue.TotalCoinIn,
                                           values.CoinsValue.Result_CoinsHighestCount,
                                           values.CoinsValue.Result_CoinsLowestCount};
    });
    CoinChartForm->SettingForm().SetPresetFolder(
        Folders.Path(TAppFolders::FormSetting + QStringLiteral("FormCoinChart/")));
    FormSettings.ReadAtCreation(*CoinChartForm);
}

// The live setting estimate, its window and the text information's estimate lines. Sub counter
// elements take part once a source of sub counter values is set (SetSubCounterSource).
void TAppRoot::CreateSettingEstimate() {
    SettingEstimate = std::make_unique<TSettingEstimateModel>(*Engine);
    SettingEstimateTextInfo =
        std::make_unique<TSettingEstimateTextInfo>(*SettingEstimate, Display->TextInfomation());
    SettingEstimate->AddListener(SettingEstimateTextInfo.get());
    SettingEstimateForm = std::make_unique<TForm_SettingEstimate>(*SettingEstimate);
    FormSettings.ReadAtCreation(*SettingEstimateForm);
}

bool TAppRoot::AutoBackupEnabled() const {
    return EnvironmentalSettingForm->Setting().workDataAutoBackupEnabled && FtdiLibrary &&
           FtdiLibrary->IsLoaded();
}

// Data log files, the automatic backup while capturing, and the manager window.
void TAppRoot::CreateDataLogService() {
    DataLogService = std::make_unique<TDataLogFileService>(*Engine, Folders, *Messages, Status);
    DataLogService->AddLoadListener(DisplayBinding.get());
    const std::pair<TDataLogMemberSlot, TFormSettingsOwner*> windows[] = {
        {TDataLogMemberSlot::FormMain, MainForm.get()},
        {TDataLogMemberSlot::FormVirtualBalance, VirtualBalanceForm.get()},
        {TDataLogMemberSlot::FormCoinChart, CoinChartForm.get()},
    };
    DataLogService->Registry().Register(TDataLogMemberSlot::PlayMemo, &LogWindows->PlayMemoMember());
    for (const auto& [slot, owner] : LogWindows->SettingsOwners()) {
        FormSettingsMembers.push_back(std::make_unique<TDataLogFormSettingsMember>(FormSettings, *owner));
        DataLogService->Registry().Register(slot, FormSettingsMembers.back().get());
    }
    for (const auto& [slot, owner] : windows) {
        FormSettingsMembers.push_back(std::make_unique<TDataLogFormSettingsMember>(FormSettings, *owner));
        DataLogService->Registry().Register(slot, FormSettingsMembers.back().get());
    }
    DataLogService->SetUseDataLogSavedFormPos(EnvironmentalSettingForm->Setting().workUseDataLogSavedFormPos
                                                  ? TUseSavedFormPos::Yes
                                                  : TUseSavedFormPos::No);
    DataLogProgress = new TForm_DataLogProgress(*DataLogService, MainForm.get());
    DataFileManagerForm = std::make_unique<TForm_DataFileManager>(*DataLogService, *Engine, Folders,
                                                                  *Messages, Status, MainForm.get());
    DataFileManagerForm->setWindowFlag(Qt::Window);
    DataFileManagerForm->SetAfterLoad([this] {
        VirtualBalanceForm->VirtualBalanceReCalc();
        LogWindows->AfterLoad();
    });
    DataFileManagerForm->SetOpenDataExport([this] { ShowToolWindow(LogWindows->DataExportCSV()); });

    FileWorkGate = std::make_unique<TFileWorkGate>(*DataLogService, *CaptureDevice);

    AutoBackupTimer = std::make_unique<QTimer>();
    AutoBackupTimer->setInterval(AutoBackupIntervalMs);
    QObject::connect(AutoBackupTimer.get(), &QTimer::timeout,
                     [this] { DataLogService->WriteAutoBackup(BackupSerialNumber); });

    TAppCaptureHost::THooks hooks;
    hooks.CanStart = [this] { return Engine->MachineConfigUsable() && Engine->DataCapture_CanStart(); };
    hooks.Starting = [this](const QString& serialNumber) {
        AutoBackupTimer->stop();
        BackupSerialNumber = serialNumber;
        if (AutoBackupEnabled()) {
            DataLogService->PrepareAutoBackupFolder(serialNumber);
            DataLogService->WriteFullAutoBackup(serialNumber);
        }
    };
    hooks.Started = [this](const QString&) {
        AutoBackupTimer->setInterval(AutoBackupIntervalMs);
        if (AutoBackupEnabled())
            AutoBackupTimer->start();
    };
    hooks.Stopped = [this](const QString&) {
        AutoBackupTimer->stop();
        if (AutoBackupEnabled())
            DataLogService->WriteAutoBackup(BackupSerialNumber);
    };
    CaptureHost->SetHooks(std::move(hooks));
}

// The speech link: its service follows the engine's events, keeps its settings in data log files
// and across runs, and has a settings window and a send log window.
void TAppRoot::CreateSpeechLink() {
    SpeechLink = std::make_unique<TBouLinkService>(Status, *Messages);
    // The link itself always starts off; only the settings come back.
    if (const std::optional<TBouLinkSetting> setting =
            BouLinkSettingDocument::LoadFile(Folders.Path(TAppFolders::AppSetting + SpeechLinkSettingFile)))
        SpeechLink->SetSetting(*setting);
    SpeechLinkEvents = std::make_unique<TBouLinkEngineEvents>(
        *Engine, SpeechLink->Messages(), [this] { return SpeechLink->LinkEnabled(); },
        [this](const QString& text) { SpeechLink->MessageQueueAdd(text); });
    // Children of the main window, so that they close with it.
    SpeechLinkSendLogForm = std::make_unique<TForm_BouLinkSendLog>(*SpeechLink, MainForm.get());
    SpeechLinkSettingForm = std::make_unique<TForm_BouLinkSetting>(
        *SpeechLink, Status, *Messages, Sound, Folders,
        [this] { return TBouLinkEngineEvents::CounterTexts(*Engine); }, MainForm.get());
    SpeechLinkMember = std::make_unique<TBouLinkDataLogMember>(*SpeechLink);
    DataLogService->Registry().Register(TDataLogMemberSlot::SpeechLink, SpeechLinkMember.get());
}

void TAppRoot::SaveSpeechLinkSetting() {
    if (SpeechLink)
        BouLinkSettingDocument::SaveFile(SpeechLink->Setting(),
                                         Folders.Path(TAppFolders::AppSetting + SpeechLinkSettingFile));
}
