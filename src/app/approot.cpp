/*
 * Composition root of the desktop program. It builds every window and service in a fixed order,
 * wires them together with callbacks and listeners, and runs the Qt event loop. Run shows the
 * splash, calls CreateWindows, whose Create* helpers depend on objects made by earlier ones, and
 * enters exec. After the loop ends it writes window placements and settings files. The destructor
 * then tears objects down roughly in reverse, always dropping a consumer before what it uses.
 * Shared flags (AppWakeup, ShuttingDown, EndBySignalRequested) coordinate start-up, a termination
 * signal and shutdown, whichever comes first.
 */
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
#include "core/ui/formworksplash.h"
#include "core/ui/mainmenu.h"
#include "core/ui/windowplacement.h"
#include "core/userguide.h"
#include "core/xmlinifile.h"
#include "datalog/datalogfileservice.h"
#include "datalog/session/datalogsessionmembers.h"
#include "datalog/session/headlessdatalogsession.h"
#include "datalog/ui/backupsplashbinding.h"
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
#include "device/ui/formpinmonitor.h"
#include "device/ui/formpinstatechangelog.h"
#include "layout/layoutmodel.h"
#include "layout/ui/displayenginebinding.h"
#include "layout/ui/formlayouteditor.h"
#include "layout/ui/formlayoutitemswitch.h"
#include "layout/ui/fpslumpgraph.h"
#include "layout/ui/fptextinfomation.h"
#include "layout/ui/layouteditor.h"
#include "layout/ui/layoutfiledialogs.h"
#include "layout/ui/layoutfilemanager.h"
#include "layout/ui/maindisplay.h"
#include "machineconfig/machineconfigfile.h"
#include "machineconfig/ui/formmachineconfigeditor.h"
#include "overlay/overlaypublisher.h"
#include "overlay/overlayserver.h"
#include "speechlink/boulinkdatalogmember.h"
#include "speechlink/boulinkengineevents.h"
#include "speechlink/boulinkservice.h"
#include "speechlink/ui/formboulinksendlog.h"
#include "speechlink/ui/formboulinksetting.h"
#include "subcounter/sdlgamepadreader.h"
#include "subcounter/sesoundplayer.h"
#include "subcounter/subcounter.h"
#include "subcounter/subcounterengineevents.h"
#include "subcounter/subcountergamepadpoller.h"
#include "subcounter/ui/formsubcounter.h"
#include "subcounter/ui/formsubcountersetting.h"
#include "subcounter/ui/subcounterdisplaybinding.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <QUrl>

#include <cstdio>

namespace {

// Runs one function whenever a sub counter's value, ratio or settings change.
class TSubCounterEstimateRefresh : public TSubCounterListener {
public:
    explicit TSubCounterEstimateRefresh(std::function<void()> refresh) : Refresh(std::move(refresh)) {}
    // The index is ignored: any change to any sub counter recalculates the whole estimate.
    void OnSubCounterValueChanged(int /*index*/) override { Refresh(); }
    void OnSubCounterSettingApplied(int /*index*/) override { Refresh(); }

private:
    std::function<void()> Refresh;
};
const QString StatusProgramStarted = QStringLiteral("プログラム起動");
const QString AboutCaption = QStringLiteral("このプログラムについて");
const QString AboutText = QStringLiteral("Reelscribe-Rora %1\n%2\nデータの保存先：%3");
// Matches the eight step() calls in the destructor, so the closing progress reaches its end as the
// last group of objects goes.
constexpr int ClosingStepCount = 8;
// Read in the online manual command; a URL set here wins over the bundled user guide.
const QString ManualUrlVariable = QStringLiteral("RORA_MANUAL_URL");
const QString UserGuideMissing = QStringLiteral("マニュアルが見つかりません");
const QString StartupMachineConfigStatus = QStringLiteral("起動時機種定義ファイル読み込み : ");
const QString StartupLayoutStatus = QStringLiteral("起動時レイアウトファイル読み込み : ");
const QString LayoutLoadedStatus = QStringLiteral("レイアウトファイル読み込み： ");
const QString LayoutSavedStatus = QStringLiteral("レイアウトファイル保存： ");
// Bundled under the ":/machineconfig/" resources; in demo mode it is also copied into the machine
// config folder.
const QString DemoMachineConfigFile = QStringLiteral("a-type-big-coin-judged-sin.rlbkmc");
const QString DemoMachineConfigUnreadable = QStringLiteral("デモ用機種定義ファイルを読み込めません : ");
// Shows the most likely setting and its probability on the text information item's estimate lines,
// which draw them at the item's next timer tick.
class TSettingEstimateTextInfo : public TSettingEstimateListener {
public:
    TSettingEstimateTextInfo(const TSettingEstimateModel& model, TFPTextInfomation& item)
        : Model(model), Item(item) {}
    // With no table, or no elements used yet, setting 0 and probability 0.0 are shown. Otherwise
    // the probability is read at setting − 1, so a most likely setting of 4 reads Probability[3].
    void OnSettingEstimateChanged() override {
        const TSettingEstimateResult& r = Model.Result();
        const bool estimated = Model.HasTable() && r.UsedElementCount > 0;
        const int setting = estimated ? r.MostLikelySetting() : 0;
        Item.Values().SetSettingEstimate(
            setting, estimated ? r.Probability[static_cast<std::size_t>(setting - 1)] : 0.0);
    }

private:
    // Both are references: the destructor removes this listener from the model before either goes.
    const TSettingEstimateModel& Model;
    TFPTextInfomation& Item;
};

// The speech link's settings as they were at the end of the last run.
const QString SpeechLinkSettingFile = QStringLiteral("BouLinkSetting.BouLinkSetting");
// The sub counter's settings as they were at the end of the last run.
const QString SubCounterSettingFile = QStringLiteral("SubCounterSetting.SubCounterSetting");
const QString OverlayStarted = QStringLiteral("オーバーレイサーバー開始 : ");
const QString OverlayStopped = QStringLiteral("オーバーレイサーバー停止");
// %1 is the port, %2 the server's error text.
const QString OverlayFailed = QStringLiteral("オーバーレイサーバーを開始できません (ポート %1) : %2");
} // namespace

// Every folder path comes from the data directory given on the command line. The form settings
// store shares the settings lock with the environmental settings load and save.
TAppRoot::TAppRoot(QApplication& app, TCommandLineOptions options)
    : App(app), Options(std::move(options)), Folders(TAppFolders::FromCommandLine(Options.DataDir)),
      FormSettings(FormSettingsLock, Folders) {}

// Objects are reset explicitly, rather than left to member destruction order, so each consumer
// goes before what it refers to. The closing progress appears only after start-up has finished
// (AppWakeup), because before that there is no shown program to close.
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
    // Stopped first, so a timeout cannot write a backup while the data log service and engine are
    // being torn down.
    if (AutoBackupTimer)
        AutoBackupTimer->stop();
    // The gate and the other engine and display bindings go before the device, service and engine
    // they refer to.
    FileWorkGate.reset();
    EngineTimers.reset();
    DisplayBinding.reset();
    LayoutEditorForm.reset();
    LayoutEditor.reset();
    LayoutItemSwitchForm.reset();
    LayoutFiles.reset();
    LayoutModel.reset();
    EngineBridge.reset();
    DeviceSelectionForm.reset();
    step();
    CaptureDevice.reset(); // stops capture before its consumer and windows go
    step();
    DevicePreparingForm.reset();
    // The host and the FTDI library go after the device, which uses the host and was given the
    // library's functions through its provider.
    CaptureHost.reset();
    FtdiLibrary.reset();
    step();
    OverlayServer.reset();
    OverlayPublisher.reset();
    SpeechLinkSettingForm.reset();
    SpeechLinkSendLogForm.reset();
    SpeechLinkEvents.reset();
    CounterValueChangeForm.reset();
    PinStateChangeLogForm.reset();
    PinMonitorForm.reset();
    DataFileManagerForm.reset();
    // The form settings members and session members registered in the service's registry go before
    // the service itself.
    FormSettingsMembers.clear();
    DataLogMembers.reset();
    DataLogService.reset();
    SpeechLinkMember.reset();
    SpeechLink.reset();
    // The listener is removed and the estimate's source cleared before the sub counter goes,
    // because the estimate lives longer and its source reads the sub counter.
    if (SubCounter && SubCounterEstimateRefresh)
        SubCounter->RemoveListener(SubCounterEstimateRefresh.get());
    SubCounterEstimateRefresh.reset();
    if (SettingEstimate)
        SettingEstimate->SetSubCounterSource({});
    SubCounterDisplay.reset();
    SubCounterSettingForm.reset();
    SubCounterForm.reset();
    SubCounterGamePad.reset();
    SubCounterEvents.reset();
    SubCounterSound.reset();
    SubCounter.reset();
    SubCounterStatus.reset();
    AutoBackupTimer.reset();
    step();
    SettingEstimateForm.reset();
    // The text information listener is detached before it is destroyed, since the model is still
    // alive at that point.
    if (SettingEstimate && SettingEstimateTextInfo)
        SettingEstimate->RemoveListener(SettingEstimateTextInfo.get());
    SettingEstimateTextInfo.reset();
    SettingEstimate.reset();
    VirtualBalanceForm.reset();
    LogWindows.reset();
    CoinChartForm.reset();
    step();
    // The engine goes only after every window, model and binding made with a reference to it.
    Engine.reset();
    step();
    EnvironmentalSettingForm.reset();
    KeepAwake.reset();
    step();
    // The message presenter goes before the main window it uses as its parent.
    Messages.reset();
    MainForm.reset();
    step();
    // The splash still exists here when the program ended before its first show.
    Splash.reset();
    SignalWatcher.reset();
}

// Runs start-up, the event loop and the end-of-run saves. Window settings are written after exec
// returns, while every window still exists; destruction comes later in the destructor.
int TAppRoot::Run() {
    Splash = std::make_unique<TForm_Splash>();
    Splash->show();
    Splash->StepProgress();

    CreateWindows();

    // Tool windows are top-level windows of their own: the program ends with the main window.
    App.setQuitOnLastWindowClosed(false);
    // Queued, so EndProgram runs after the main window's close handling has returned, not from
    // inside it.
    QObject::connect(
        MainForm.get(), &TForm_Main::CloseConfirmed, MainForm.get(), [this] { EndProgram(); },
        Qt::QueuedConnection);
    MainForm->show();
    // A zero-delay timer runs OnFirstShow once the event loop has started and the main window is
    // on screen.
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
    if (PinMonitorForm)
        FormSettings.WriteAtDestruction(*PinMonitorForm);
    if (SubCounterForm)
        FormSettings.WriteAtDestruction(*SubCounterForm);
    if (LayoutEditorForm)
        FormSettings.WriteAtDestruction(*LayoutEditorForm);
    SaveEnvironmentalSetting();
    SaveSpeechLinkSetting();
    SaveSubCounterSetting();
    return exitCode;
}

// The windows made at start-up, in their fixed order; each advances the splash once.
void TAppRoot::CreateWindows() {
    // Order matters here. The presenter must exist before the main window, which takes it, and
    // only gets the window as parent afterwards. The engine needs the presenter, and the display
    // needs the engine. The setting estimate needs the display's text item. Capture needs the
    // settings window and the pin monitor. The data log service needs the capture host and every
    // window it registers. The sub counter needs the estimate, display and service.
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
    PinMonitorForm = std::make_unique<TForm_PinMonitor>(*Engine);
    FormSettings.ReadAtCreation(*PinMonitorForm);
    PinStateChangeLogForm = std::make_unique<TForm_PinStateChangeLog>(*Engine, *Messages);
    MachineConfigEditorForm = std::make_unique<TForm_MachineConfigEditor>(
        Folders, *Messages,
        TForm_MachineConfigEditor::THooks{
            [this] { return EnvironmentalSettingForm->Setting().workMachineConfigUploaderAddress; }, {}});
    Splash->StepProgress();
    CreateCaptureDevice();
    Splash->StepProgress();
    CreateDataLogService();
    Splash->StepProgress();
    CreateSpeechLink();
    CreateOverlayServer();
    Splash->StepProgress();
    CreateSubCounter();
    Splash->StepProgress();

    // The first hook reports whether the games log has unsaved data, and the second stops capture.
    // The third, while file work runs, defers the close until the gate is idle and returns true to
    // hold the close back; otherwise it returns false.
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
    // Creates the folders before any of them is read or written.
    Folders.CreateAll();
    MainForm = std::make_unique<TForm_Main>(Status, *Messages, Sound);
    MainForm->SetStartupInProgress(true);
    SignalWatcher = std::make_unique<TUnixSignalWatcher>();
    // The main window is the context, so the connection ends when the window is destroyed.
    QObject::connect(SignalWatcher.get(), &TUnixSignalWatcher::TerminationRequested, MainForm.get(),
                     [this] { EndBySignal(); });

    Status.SetCaptureStatus(TAppStatus::TCaptureStatus::Stopped);
    Status.ClearHistory();
    Status.ShowStatusText(StatusProgramStarted);

    // Centred first; the restore then overrides that only when saved placement is read.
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
    menu.Bind(TMainCommand::PinMonitor, [this] { ShowToolWindow(*PinMonitorForm); });
    menu.Bind(TMainCommand::PinStateChangeLog, [this] { ShowToolWindow(*PinStateChangeLogForm); });
    menu.Bind(TMainCommand::ForceBonusStatus, [this] {
        PinMonitorForm->EnabledBonusSignalChangePanel();
        ShowToolWindow(*PinMonitorForm);
    });
    // The submenu title opens the editor too.
    menu.Bind(TMainCommand::MachineConfigEditor, [this] { ShowToolWindow(*MachineConfigEditorForm); });
    menu.Bind(TMainCommand::MachineConfigEditorOpen, [this] { ShowToolWindow(*MachineConfigEditorForm); });
    menu.Bind(TMainCommand::CaptureStart, [this] { CaptureDevice->DataCapture_StartCommand(); });
    menu.Bind(TMainCommand::CaptureStop, [this] { CaptureDevice->DataCapture_StopCommand(); });
    // Goes through the file work gate, so a reset waits for running file work to finish. A reset
    // the user declines changes nothing. After a reset, a running capture with backups enabled
    // gets a fresh backup folder under the same serial number.
    menu.Bind(TMainCommand::DataReset, [this] {
        FileWorkGate->RunWhenIdle([this] {
            if (!Engine->DataReset(TResetQuestion::AskUser))
                return;
            DataFileManagerForm->ForgetLastLoadGamesLogFile();
            if (CaptureDevice->NowDataCaptureRunning() && AutoBackupEnabled())
                DataLogService->PrepareAutoBackupFolder(BackupSerialNumber);
        });
    });
    const auto showSubCounter = [this] { ShowToolWindow(*SubCounterForm); };
    menu.Bind(TMainCommand::SubCounter, showSubCounter);
    menu.Bind(TMainCommand::SubCounterShow, showSubCounter);
    menu.Bind(TMainCommand::SubCounterSettings, [this] { ShowToolWindow(*SubCounterSettingForm); });
    menu.Bind(TMainCommand::SpeechLinkSettings, [this] { ShowToolWindow(*SpeechLinkSettingForm); });
    menu.Bind(TMainCommand::SpeechLinkSendLog, [this] { ShowToolWindow(*SpeechLinkSendLogForm); });
    menu.Bind(TMainCommand::LayoutFileLoad, [this] { LoadLayoutFromMenu(); });
    menu.Bind(TMainCommand::LayoutFileSave, [this] { SaveLayoutFromMenu(); });
    menu.Bind(TMainCommand::LayoutItemSwitch, [this] { ShowToolWindow(*LayoutItemSwitchForm); });
    menu.Bind(TMainCommand::LayoutEditorOpen, [this] { ShowToolWindow(*LayoutEditorForm); });
    menu.Bind(TMainCommand::DataLogFileManager, [this] { DataFileManagerForm->ShowManagerMenu(); });
    menu.Bind(TMainCommand::About, [this] {
        Messages->ShowMyMsgDialog(TMsgDialogType::Information, AboutCaption,
                                  AboutText.arg(BuildInfo::VersionText(),
                                                BuildInfo::SplashBuildText().trimmed(),
                                                QDir::cleanPath(Folders.Root())));
    });
    menu.Bind(TMainCommand::OnlineManual, [this] {
        // A URL from the environment wins; otherwise the user guide next to the executable. When
        // neither exists, only a status message is shown.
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
    // AppWakeup guards against a second run, and once set it marks start-up as complete for the
    // destructor and EndBySignal.
    if (AppWakeup)
        return;
    Splash->close();
    Splash.reset();
    MainForm->SetStartupInProgress(false);
    // The layout loads before the machine configuration, whose load may start capture at once.
    LoadStartupLayout();
    LoadStartupMachineConfig();
    if (EnvironmentalSettingForm->Setting().workLoadingOnStartup_ShowDataLogFileManager)
        DataFileManagerForm->ShowManagerMenu();
    AppWakeup = true;
    // A termination signal that arrived during start-up was only recorded; it ends the program
    // here.
    if (EndBySignalRequested)
        CloseWithoutQuestionWhenIdle();
}

// Hides the other visible top-level windows, then leaves the event loop; Run's saving and the
// destructor follow.
void TAppRoot::EndProgram() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != MainForm.get() && window->isVisible())
            window->hide();
    }
    App.quit();
}

void TAppRoot::EndBySignal() {
    // Runs once: a repeated signal, or one during shutdown, is ignored.
    if (ShuttingDown || EndBySignalRequested)
        return;
    EndBySignalRequested = true;
    // A question open in the middle of file work (an overwrite, say) would hold the end back until
    // the system kills the program: it is answered as a cancel, and so is every later one.
    Messages->AnswerEverythingCancelling();
    if (AppWakeup) // otherwise the first show ends the program once start-up is done
        CloseWithoutQuestionWhenIdle();
}

// The close waits for running file work. If teardown has begun by the time the gate runs it,
// nothing is closed.
void TAppRoot::CloseWithoutQuestionWhenIdle() {
    FileWorkGate->RunWhenIdle([this] {
        if (!ShuttingDown)
            MainForm->CloseWithoutQuestion();
    });
}

// Saved placement is read only when Shift is not held at start.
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

// The hooks reach objects made later, so each checks for them or reads them only when called. The
// settings file is loaded under the settings lock; a missing or unreadable file leaves the form's
// defaults. ChangeSetting(true) then applies whichever setting is in place.
void TAppRoot::CreateEnvironmentalSetting() {
    KeepAwake = std::make_unique<TKeepAwake>(); // keeps the system out of standby for the whole run
    TForm_EnvironmentalSetting::THooks hooks;
    hooks.CaptureRunning = [this] { return Status.CaptureStatus() == TAppStatus::TCaptureStatus::Running; };
    hooks.ApplyBackupTimer = [this](bool enabled, std::optional<int> intervalMs) {
        // A call without an interval keeps the last one. Before CreateDataLogService makes the
        // timer, only the interval is stored, and that function uses it.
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
    hooks.ApplyOverlayServer = [this](const TOverlayServerSetting& setting) {
        // Returns the status text of the change, which is empty when nothing changed or the server
        // does not exist yet.
        return ApplyOverlayServer(setting);
    };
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

// Writes under the settings lock into a fresh document, replacing the file with the current
// settings.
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
    // Windows not created yet are null and skipped. The log windows are centred through their
    // settings owners.
    for (QWidget* window :
         {static_cast<QWidget*>(MainForm.get()), static_cast<QWidget*>(VirtualBalanceForm.get()),
          static_cast<QWidget*>(SettingEstimateForm.get()),
          static_cast<QWidget*>(EnvironmentalSettingForm.get()),
          static_cast<QWidget*>(DataFileManagerForm.get()), static_cast<QWidget*>(CoinChartForm.get()),
          static_cast<QWidget*>(SpeechLinkSettingForm.get()),
          static_cast<QWidget*>(SpeechLinkSendLogForm.get()), static_cast<QWidget*>(PinMonitorForm.get()),
          static_cast<QWidget*>(PinStateChangeLogForm.get()), static_cast<QWidget*>(SubCounterForm.get()),
          static_cast<QWidget*>(SubCounterSettingForm.get()),
          static_cast<QWidget*>(LayoutEditorForm.get())}) {
        if (window)
            CenterWindowOnScreen(*window);
    }
    if (LogWindows) {
        for (const auto& [slot, owner] : LogWindows->SettingsOwners())
            CenterWindowOnScreen(owner->FormSettingWidget());
    }
}

// Shows, raises and activates, so a tool window that is already open comes to the front.
void TAppRoot::ShowToolWindow(QWidget& window) {
    window.show();
    window.raise();
    window.activateWindow();
}

// Providers are added in order: FTDI only when its library loads, then a serial board from the
// command-line device options. The simulated machine's wiring comes from, in turn: with --demo,
// the user's start-up configuration; then the bundled demo configuration; then default parameters.
// A missing demo file is reported only when --demo was given.
void TAppRoot::CreateCaptureDevice() {
    CaptureHost = std::make_unique<TAppCaptureHost>(*MainForm, *EnvironmentalSettingForm, Sound);
    CaptureDevice = std::make_unique<TDataCaptureDevice>(Status, *Messages, *CaptureHost,
                                                         Folders.Path(TDeviceListFile::RelativePath));
    FtdiLibrary = std::make_unique<TFtdiLibrary>();
    if (FtdiLibrary->Load())
        CaptureDevice->AddProvider(std::make_unique<TFtdiDeviceProvider>(FtdiLibrary->Functions()));
    AddSerialBoardProvider(*CaptureDevice, Options.Device);

    // The simulated machine plays the bundled demo configuration's wiring; without it, the model's
    // own wiring (coins on pins 1 and 2, BIG and REG lamps on 3 and 4).
    // A start-up configuration of the user's own, when one is set, wires the simulated machine
    // instead, so that a configuration made in the editor can be tried with --demo.
    const QString startupConfig = StartupMachineConfigPath();
    std::optional<TSimulatedMachineParams> demoParams;
    if (Options.Device.Demo && !startupConfig.isEmpty())
        demoParams = SimulatorParamsFromMachineConfigFile(startupConfig, 1);
    if (!demoParams)
        demoParams = SimulatorParamsFromMachineConfigFile(
            QStringLiteral(":/machineconfig/") + DemoMachineConfigFile, 1);
    if (!demoParams && Options.Device.Demo)
        Status.ShowStatusText(DemoMachineConfigUnreadable + DemoMachineConfigFile);
    ApplyDeviceLaunchOptions(*CaptureDevice, Options.Device, demoParams.value_or(TSimulatedMachineParams{}));
    CaptureDevice->FtdiLibrary_Check(*FtdiLibrary);

    DevicePreparingForm = std::make_unique<TForm_DevicePreparing>(MainForm.get());
    CaptureDevice->SetMeasureProgress(DevicePreparingForm.get());
    DeviceSelectionForm = std::make_unique<TForm_FT245RL>(*CaptureDevice, MainForm.get());
    CaptureHost->SetDeviceSelection(DeviceSelectionForm.get());

    EngineBridge = std::make_unique<TEngineBridge>(*Engine, *CaptureDevice);
    // The pin monitor shows the device's skip count whenever it changes.
    QObject::connect(CaptureDevice.get(), &TDataCaptureDevice::DataCaptureMainSkipChanged,
                     PinMonitorForm.get(), &TForm_PinMonitor::SetSkipCount);
}

// The main window's usable state follows the engine's own state even when the load fails, so a
// failed load can leave an earlier configuration usable.
bool TAppRoot::TakeMachineConfigIntoUse(const QString& path) {
    const bool usable = Engine->LoadDataCaptureMachineConfig(path);
    MainForm->SetMachineConfigUsable(Engine->MachineConfigUsable());
    return usable;
}

// The configuration named in the program settings (or, with --demo, the bundled demo machine),
// which may start capture at once.
QString TAppRoot::StartupMachineConfigPath() const {
    // Empty when no name is set or the named file is missing from the machine config folder.
    const QString name = EnvironmentalSettingForm->Setting().workLoadingOnStartup_MachineConfig;
    if (name.isEmpty())
        return QString();
    const QString path = Folders.Path(TAppFolders::MachineConfig + name);
    return QFile::exists(path) ? path : QString();
}

void TAppRoot::LoadStartupMachineConfig() {
    MainForm->SetMachineConfigUsable(false);
    // In demo mode, the user's start-up configuration is tried first, then the bundled demo.
    // Either one starts capture on the simulated device at once by its serial number.
    if (Options.Device.Demo) {
        const QString startupPath = StartupMachineConfigPath();
        if (!startupPath.isEmpty() && TakeMachineConfigIntoUse(startupPath)) {
            Status.ShowStatusText(StartupMachineConfigStatus +
                                  EnvironmentalSettingForm->Setting().workLoadingOnStartup_MachineConfig);
            CaptureDevice->DataCapture_Start(TSimulatedDeviceProvider::SimulatorSerialNumber);
            return;
        }
        const QString demoPath = Folders.Path(TAppFolders::MachineConfig + DemoMachineConfigFile);
        // An existing copy is kept, so the user's edits to it survive.
        if (!QFile::exists(demoPath))
            QFile::copy(QStringLiteral(":/machineconfig/") + DemoMachineConfigFile, demoPath);
        // A file copied from Qt resources comes out read-only; this makes it writable by its
        // owner.
        QFile::setPermissions(demoPath,
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        if (TakeMachineConfigIntoUse(demoPath)) {
            DataFileManagerForm->MachineConfigTakenIntoUse(TAppFolders::MachineConfig +
                                                           DemoMachineConfigFile);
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
    DataFileManagerForm->MachineConfigTakenIntoUse(TAppFolders::MachineConfig + name);
    Status.ShowStatusText(StartupMachineConfigStatus + name);
    // Outside demo mode, capture starts only when the settings ask for it, through the start
    // command.
    if (setting.workLoadingOnStartup_MachineConfig_LoadWithStartDataCapture)
        CaptureDevice->DataCapture_StartCommand();
}

// The built-in layout, then the start-up layout file the program settings name (a file that is
// not there is skipped silently).
void TAppRoot::LoadStartupLayout() {
    // The built-in layout is loaded first, so an empty or missing file name leaves it in place.
    LayoutFiles->LoadAppDefaultLayout();
    const QString name = EnvironmentalSettingForm->Setting().workLoadingOnStartup_LayoutFile;
    if (LayoutFiles->LoadLayoutFileFromLayoutFolder(name))
        Status.ShowStatusText(StartupLayoutStatus + name);
}

void TAppRoot::LoadLayoutFromMenu() {
    const QString path = AskLayoutFileToLoad(MainForm.get(), LayoutFiles->LayoutFolder());
    // An empty path means the dialog was cancelled; a failed load or save shows no status text and
    // plays no sound.
    if (path.isEmpty() || !LayoutFiles->LoadLayoutFromFile(path))
        return;
    Status.ShowStatusText(LayoutLoadedStatus + path);
    Sound.Play(TSystemSound::TKind::Information);
}

void TAppRoot::SaveLayoutFromMenu() {
    const QString path = AskLayoutFileToSave(MainForm.get(), LayoutFiles->LayoutFolder());
    if (path.isEmpty() || !LayoutFiles->SaveLayout(path))
        return;
    Status.ShowStatusText(LayoutSavedStatus + path);
    Sound.Play(TSystemSound::TKind::Information);
}

// The layout editor works on the layout model; its file commands are the layout file manager's.
void TAppRoot::CreateLayoutEditor() {
    // The editor's file actions go through the layout file manager, so loads and saves from the
    // editor and from the menu behave alike.
    LayoutEditor = std::make_unique<TLayoutEditor>(*LayoutModel, *Display);
    LayoutEditor->AttachMainWindow(*MainForm);
    TLayoutEditorFileActions actions;
    actions.Load = [this](const QString& path) { return LayoutFiles->LoadLayoutFromFile(path); };
    actions.Save = [this](const QString& path) { return LayoutFiles->SaveLayout(path); };
    actions.Reset = [this] { LayoutFiles->LoadAppDefaultLayout(); };
    actions.ShowItemSwitch = [this] { ShowToolWindow(*LayoutItemSwitchForm); };
    actions.LayoutFolder = [this] { return LayoutFiles->LayoutFolder(); };
    LayoutEditorForm =
        std::make_unique<TForm_LayoutEditor>(*LayoutEditor, *Messages, &Sound, std::move(actions));
    FormSettings.ReadAtCreation(*LayoutEditorForm);
}

// The display layers and items on the main window, laid out as the built-in default layout says
// until a layout file is loaded, and bound to the engine's values.
void TAppRoot::CreateDisplay() {
    Display = new TMainDisplay(MainForm->DisplayScene());
    // When a layout sets the client area, the main window resizes itself, and the display is told
    // the area that resulted.
    QObject::connect(Display, &TMainDisplay::WindowClientSettingsApplied, MainForm.get(),
                     [this](const TWindowClientSettings& settings) {
                         const QSizeF area = MainForm->ApplyWindowClientSettings(
                             settings.ClientAreaWidth, settings.ClientAreaHeight, settings.ShowStatusBar);
                         Display->SetDisplayAreaSize(area);
                     });
    Display->ApplyAppDefaultLayout();
    LayoutModel = std::make_unique<TLayoutModel>();
    LayoutFiles = std::make_unique<TLayoutFileManager>(*LayoutModel, *Display, *Messages,
                                                       Folders.Path(TAppFolders::Layout));
    LayoutItemSwitchForm = std::make_unique<TForm_LayoutItemSwitch>(*LayoutModel);
    CreateLayoutEditor();
    // The display binding and engine timers are made here because both need the display and the
    // engine.
    DisplayBinding = std::make_unique<TDisplayEngineBinding>(*Engine, *Display);
    EngineTimers = std::make_unique<TEngineTimers>(*Engine);
    CoinChartForm = std::make_unique<TForm_CoinChart>(Display->CoinChart());
    CoinChartForm->SetCoinInSource([this](std::int32_t row) {
        // Reads the engine through a const reference, so only the const overload of Logs is used.
        return std::as_const(*Engine).Logs().GamesLogData(row).CoinsCount.TotalCoinIn;
    });
    CoinChartForm->SetStatusSource([this] {
        const TDataCaptureLiveValues& values = Engine->Values();
        // The second value is coins out minus coins in; for example, 450 out and 300 in give 150.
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
    // The estimate starts with engine values only; CreateSubCounter later adds the sub counter
    // source.
    SettingEstimate = std::make_unique<TSettingEstimateModel>(*Engine);
    SettingEstimateTextInfo =
        std::make_unique<TSettingEstimateTextInfo>(*SettingEstimate, Display->TextInfomation());
    SettingEstimate->AddListener(SettingEstimateTextInfo.get());
    SettingEstimateForm = std::make_unique<TForm_SettingEstimate>(*SettingEstimate);
    FormSettings.ReadAtCreation(*SettingEstimateForm);
}

// Every device backs up, whichever library it needs: a serial board, the simulated machine or a
// replay captures without libftdi1.
bool TAppRoot::AutoBackupEnabled() const {
    return EnvironmentalSettingForm->Setting().workDataAutoBackupEnabled;
}

// Data log files, the automatic backup while capturing, and the manager window.
void TAppRoot::CreateDataLogService() {
    // Makes the data log service and registers every member a data log file carries: the play
    // memo, each log window's settings and the four main windows' settings. A later call adds the
    // sub counter's members. It also sets the resume hooks that load a file's configuration,
    // layout and memo, the file work gate, and the automatic backup timer driven by the capture
    // host's hooks.
    DataLogService = std::make_unique<TDataLogFileService>(*Engine, Folders, *Messages, Status);
    DataLogService->AddLoadListener(DisplayBinding.get());
    const std::pair<TDataLogMemberSlot, TFormSettingsOwner*> windows[] = {
        {TDataLogMemberSlot::FormMain, MainForm.get()},
        {TDataLogMemberSlot::FormVirtualBalance, VirtualBalanceForm.get()},
        {TDataLogMemberSlot::FormCoinChart, CoinChartForm.get()},
        {TDataLogMemberSlot::FormPinMonitor, PinMonitorForm.get()},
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
    // A file is dry-read with the members of a whole session before the play in hand is reset.
    DataLogService->SetDataLogChecker(DryReadDataLogFile);
    DataLogService->SetUseDataLogSavedFormPos(EnvironmentalSettingForm->Setting().workUseDataLogSavedFormPos
                                                  ? TUseSavedFormPos::Yes
                                                  : TUseSavedFormPos::No);
    // Raw pointers with the main window as Qt parent, which deletes them with it.
    DataLogProgress = new TForm_DataLogProgress(*DataLogService, MainForm.get());
    CreateBackupSplash();
    DataFileManagerForm = std::make_unique<TForm_DataFileManager>(*DataLogService, *Engine, Folders,
                                                                  *Messages, Status, MainForm.get());
    DataFileManagerForm->setWindowFlag(Qt::Window);
    TDataFileResumeHooks resumeHooks;
    resumeHooks.TakeMachineConfigIntoUse = [this](const QString& path) {
        return TakeMachineConfigIntoUse(path);
    };
    resumeHooks.LoadLayoutFile = [this](const QString& path) {
        return LayoutFiles->LoadLayoutFromFile(path);
    };
    resumeHooks.LoadMachineInfoMemo = [this](const QString& path) {
        return LogWindows->PlayMemo().MemoLoadFile(TForm_PlayMemo::TTargetMemo::MachineInfo, path);
    };
    resumeHooks.CaptureRunning = [this] { return CaptureDevice->NowDataCaptureRunning(); };
    resumeHooks.StartCapture = [this] { CaptureDevice->DataCapture_StartCommand(); };
    resumeHooks.RefreshAfterLoad = [this] {
        VirtualBalanceForm->VirtualBalanceReCalc();
        LogWindows->AfterLoad();
    };
    // A load renews the backup: the folder is prepared again and a full backup written, but only
    // when backups are enabled.
    resumeHooks.RenewAutoBackup = [this] {
        if (!AutoBackupEnabled())
            return;
        DataLogService->PrepareAutoBackupFolder(BackupSerialNumber);
        DataLogService->WriteFullAutoBackup(BackupSerialNumber);
    };
    DataFileManagerForm->SetResumeHooks(std::move(resumeHooks));
    DataFileManagerForm->SetOpenDataExport([this] { ShowToolWindow(LogWindows->DataExportCSV()); });

    FileWorkGate = std::make_unique<TFileWorkGate>(*DataLogService, *CaptureDevice);

    AutoBackupTimer = std::make_unique<QTimer>();
    AutoBackupTimer->setInterval(AutoBackupIntervalMs);
    QObject::connect(AutoBackupTimer.get(), &QTimer::timeout,
                     [this] { DataLogService->WriteAutoBackup(BackupSerialNumber); });

    TAppCaptureHost::THooks hooks;
    hooks.CanStart = [this] { return Engine->MachineConfigUsable() && Engine->DataCapture_CanStart(); };
    // Each start stops the timer, records the serial number used by every later backup, and writes
    // a full backup. Started then restarts the timer at the current interval, and Stopped writes a
    // last incremental backup.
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

// The splash of a full backup and of a rebuild from a backup, over the main window.
void TAppRoot::CreateBackupSplash() {
    BackupSplash = new TForm_WorkSplash(MainForm.get());
    BindBackupSplash(*DataLogService, *BackupSplash);
}

// The speech link: its service follows the engine's events, keeps its settings in data log files
// and across runs, and has a settings window and a send log window.
void TAppRoot::CreateSpeechLink() {
    SpeechLink = std::make_unique<TBouLinkService>(Status, *Messages);
    // The link itself always starts off; only the settings come back.
    if (const std::optional<TBouLinkSetting> setting =
            BouLinkSettingDocument::LoadFile(Folders.Path(TAppFolders::AppSetting + SpeechLinkSettingFile)))
        SpeechLink->SetSetting(*setting);
    // The events only queue messages while the link is enabled.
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

// The sub counter: counted by keys, the game pad, the mouse and the engine's settled payouts, with
// its effect sounds, its two windows, its items on the main window and its data log members. Its
// settings come back from the last run; the counts start at zero, as the capture data does.
void TAppRoot::CreateSubCounter() {
    SubCounter = std::make_unique<TSubCounter>();
    // A status of the sub counter's own, separate from the main window's status.
    SubCounterStatus = std::make_unique<TAppStatus>();
    if (const std::optional<TSubCounterSettingSet> set = SubCounterSettingDocument::LoadFile(
            Folders.Path(TAppFolders::AppSetting + SubCounterSettingFile)))
        SubCounter->ApplySettingSet(*set, TSubCounter::TApplyStatus::No);
    SubCounterSound = std::make_unique<TSESoundPlayer>();
    SubCounter->SetSoundSink([this](TSEPlayType sound) { SubCounterSound->Play(sound); });
    SubCounterEvents = std::make_unique<TSubCounterEngineEvents>(*Engine, *SubCounter);
    SubCounterGamePad =
        std::make_unique<TSubCounterGamePadPoller>(*SubCounter, std::make_unique<TSdlGamePadReader>());
    SubCounterDisplay = std::make_unique<TSubCounterDisplayBinding>(*SubCounter, *Display);
    SubCounterForm = std::make_unique<TForm_SubCounter>(*SubCounter, *SubCounterStatus);
    FormSettings.ReadAtCreation(*SubCounterForm);
    SubCounterSettingForm =
        std::make_unique<TForm_SubCounter_Setting>(*SubCounter, *SubCounterStatus, *Messages, Folders);
    SubCounterForm->SetOpenSettings([this] { ShowToolWindow(*SubCounterSettingForm); });
    // The setting estimate reads the sub counters and follows their changes.
    SettingEstimate->SetSubCounterSource([this](int index) -> std::optional<TSubCounterObservation> {
        return TSubCounterObservation{SubCounter->GetNowCounterValue(index),
                                      SubCounter->RatioBaseGames(index)};
    });
    SubCounterEstimateRefresh =
        std::make_unique<TSubCounterEstimateRefresh>([this] { SettingEstimate->Recalculate(); });
    SubCounter->AddListener(SubCounterEstimateRefresh.get());
    SubCounterSettingForm->SetShowCounterWindow([this] { ShowToolWindow(*SubCounterForm); });

    // The registry is now complete: the sub counter's members, as every program has them.
    DataLogMembers = std::make_unique<TDataLogSessionMembers>(DataLogService->Registry(), *SubCounter,
                                                              SubCounterStatus.get());
    FormSettingsMembers.push_back(
        std::make_unique<TDataLogFormSettingsMember>(FormSettings, *SubCounterForm));
    DataLogService->Registry().Register(TDataLogMemberSlot::FormSubCounter, FormSettingsMembers.back().get());
}

void TAppRoot::SaveSubCounterSetting() {
    if (SubCounter)
        SubCounterSettingDocument::SaveFile(SubCounter->CurrentSettingSet(),
                                            Folders.Path(TAppFolders::AppSetting + SubCounterSettingFile));
}

// The overlay's web server: from the command line for this run, otherwise as the settings say.
void TAppRoot::CreateOverlayServer() {
    OverlayPublisher = std::make_unique<TOverlayPublisher>(*Engine);
    OverlayServer = std::make_unique<TOverlayServer>(*OverlayPublisher);
    // A port from the command line starts a local-only server without a token and ignores the
    // saved setting.
    if (Options.OverlayPort) {
        StartOverlayServer(false, *Options.OverlayPort, {});
        return;
    }
    ApplyOverlayServer(EnvironmentalSettingForm->Setting().workOverlayServer);
}

QString TAppRoot::ApplyOverlayServer(const TOverlayServerSetting& setting) {
    if (!OverlayServer) // the first apply of the settings window comes before the server exists
        return {};
    // Disabled stops the server; a status text appears only when it was listening.
    if (!setting.Enabled) {
        const bool wasRunning = OverlayServer->IsListening();
        OverlayServer->Stop();
        if (wasRunning)
            Status.ShowStatusText(OverlayStopped);
        return wasRunning ? OverlayStopped : QString();
    }
    // The access token is used only on the local network; a local-only server gets none.
    const bool network = setting.ListenAddress == TOverlayListenAddress::LocalNetwork;
    return StartOverlayServer(network, static_cast<quint16>(setting.Port),
                              network ? setting.AccessToken.toLatin1() : QByteArray());
}

QString TAppRoot::StartOverlayServer(bool network, quint16 port, const QByteArray& token) {
    // Listens on every IPv4 address for the local network, otherwise only on the loopback address.
    // An empty error text means the server started.
    const QString error = OverlayServer->Start(
        network ? QHostAddress(QHostAddress::AnyIPv4) : QHostAddress(QHostAddress::LocalHost), port, token);
    QString text;
    if (error.isEmpty()) {
        // The token stays out of the status line and its history.
        text = OverlayStarted + (network ? QStringLiteral("ローカルネットワーク ポート %1").arg(port)
                                         : QStringLiteral("http://127.0.0.1:%1/").arg(port));
    } else {
        text = OverlayFailed.arg(port).arg(error);
        // A failure also goes to standard error.
        std::fprintf(stderr, "reelscribe-rora: overlay server: port %u: %s\n", static_cast<unsigned>(port),
                     qPrintable(error));
    }
    Status.ShowStatusText(text);
    return text;
}
