/*
 * Runs the load sequences of the data log file manager. Each sequence checks its files, asks
 * before resetting the capture data, takes the machine configuration into use together with its
 * layout and memo files, loads the data log, refreshes the windows and reports the result. Every
 * optional step goes through a hook that is tested before the call, so an unset hook is skipped;
 * for the configuration, the engine's own load is used instead. Resume reads the configuration and
 * dry-reads the data log before ResetData, so a refusal or a bad file leaves the play untouched.
 * Any failure after the reset reports and returns early, with the data already reset.
 */
#include "datalog/datafileresume.h"

#include "capture/datacapture.h"
#include "core/appfolders.h"
#include "core/messagepresenter.h"
#include "core/statushistory.h"
#include "datalog/datafileresumetexts.h"
#include "datalog/datalogfileservice.h"
#include "machineconfig/machineconfigfile.h"

#include <QFileInfo>

using namespace DataFileResumeTexts;

TDataFileResume::TDataFileResume(TDataLogFileService& service, TDataCapture& engine,
                                 const TAppFolders& folders, TMessagePresenter& messages, TAppStatus& status)
    : Service(service), Engine(engine), Folders(folders), Messages(messages), Status(status) {}

void TDataFileResume::Progress(const QString& caption, const QString& text) {
    if (Hooks.ShowProgress)
        Hooks.ShowProgress(caption, text);
}

// An unset hook counts as capture not running. That affects the backup renewal, the choice of
// dialog and the capture start in every sequence.
bool TDataFileResume::CaptureRunning() const {
    return Hooks.CaptureRunning && Hooks.CaptureRunning();
}

// Unsaved games are reset only when the user agrees; otherwise the reset needs no question.
bool TDataFileResume::ResetData() {
    // DataReset's result carries the user's answer, and the callers turn false into Refused. In
    // the other branch the result is discarded and the reset always counts as done.
    if (Engine.Values().UnsavedGamesDataLog)
        return Engine.DataReset(TResetQuestion::AskUser);
    Engine.DataReset(TResetQuestion::WithoutQuestion);
    return true;
}

TDataFileResumeOutcome TDataFileResume::ReportMachineConfigInvalid() {
    Status.ShowStatusText(MachineConfigInvalidStatus);
    Messages.ShowMyMsgDialog(TMsgDialogType::Error, MachineConfigInvalidCaption, MachineConfigInvalidText);
    return TDataFileResumeOutcome::MachineConfigInvalid;
}

TDataFileResumeOutcome TDataFileResume::ReadMachineConfig(const QString& machineConfigFile,
                                                          TXMLMachineConfigSetting& setting) {
    const QString configPath = Folders.Path(machineConfigFile);
    // An empty name and a name whose resolved path is not a regular file (missing, or a folder)
    // both count as missing. The status line shows the name as given, not the resolved path.
    if (machineConfigFile.isEmpty() || !QFileInfo(configPath).isFile()) {
        Status.ShowStatusText(MachineConfigMissingStatus + machineConfigFile);
        Messages.ShowMyMsgDialog(TMsgDialogType::Error, MachineConfigMissingCaption,
                                 MachineConfigMissingText);
        return TDataFileResumeOutcome::MachineConfigMissing;
    }
    // A file that exists but cannot be parsed is reported as invalid, not as missing.
    if (!ReadMachineConfigFromFile(configPath, setting))
        return ReportMachineConfigInvalid();
    return TDataFileResumeOutcome::Done;
}

TDataFileResumeOutcome TDataFileResume::LoadMachineConfigAndFiles(const QString& machineConfigFile) {
    Progress(MachineConfigProgressCaption, MachineConfigProgressText);
    TXMLMachineConfigSetting setting;
    if (const TDataFileResumeOutcome read = ReadMachineConfig(machineConfigFile, setting);
        read != TDataFileResumeOutcome::Done)
        return read;
    // The path is resolved again for the load itself. The setting read above serves only for the
    // companion file names, while the hook or the engine reads the file from this path.
    const QString configPath = Folders.Path(machineConfigFile);
    // A set hook fully replaces the engine's load. In either case false is reported as an invalid
    // configuration, even though the read above succeeded.
    const bool usable = Hooks.TakeMachineConfigIntoUse ? Hooks.TakeMachineConfigIntoUse(configPath)
                                                       : Engine.LoadDataCaptureMachineConfig(configPath);
    if (!usable)
        return ReportMachineConfigInvalid();

    // The configuration names its companion files by bare name inside their folders.
    const TAdditionalLoadFilesSetting& files = setting.AdditionalLoadFiles;
    Progress(LayoutProgressCaption, LayoutProgressText);
    // Only a bare name is joined to its folder. A missing file or an unset hook skips the step
    // without a message, and the hook's bool result is ignored, so neither companion file can make
    // the sequence fail.
    if (Hooks.LoadLayoutFile && IsBareFileName(files.LayoutFileName)) {
        const QString path = Folders.Path(TAppFolders::Layout + files.LayoutFileName);
        if (QFileInfo(path).isFile())
            Hooks.LoadLayoutFile(path);
    }
    Progress(MemoProgressCaption, MemoProgressText);
    if (Hooks.LoadMachineInfoMemo && IsBareFileName(files.MachineInfoMemoFileName)) {
        const QString path = Folders.Path(TAppFolders::PlayMemo + files.MachineInfoMemoFileName);
        if (QFileInfo(path).isFile())
            Hooks.LoadMachineInfoMemo(path);
    }
    return TDataFileResumeOutcome::Done;
}

void TDataFileResume::StartCaptureIfWanted(TCaptureStartAfterLoad startAfter) {
    // Capture starts only when asked for, not already running, and a hook exists; otherwise
    // nothing happens and no message says so.
    if (startAfter == TCaptureStartAfterLoad::Yes && !CaptureRunning() && Hooks.StartCapture)
        Hooks.StartCapture();
}

void TDataFileResume::ReportDataLogNotLoaded(TDataFileResumeKind kind) {
    // ChosenFiles gets the "broken" text and the other kinds get the "invalid" text, under one
    // shared caption.
    Messages.ShowMyMsgDialog(TMsgDialogType::Error, DataLogDamagedCaption,
                             kind == TDataFileResumeKind::ChosenFiles ? DataLogBrokenText
                                                                      : DataLogInvalidText);
}

TDataFileResumeOutcome TDataFileResume::Resume(TDataFileResumeKind kind, const QString& machineConfigFile,
                                               const QString& dataLogFile,
                                               TCaptureStartAfterLoad startAfter) {
    // Both files are known to be good before the question about the play in hand.
    if (kind != TDataFileResumeKind::DataLogOnly) {
        // This setting is thrown away; only the success of the read matters here.
        // LoadMachineConfigAndFiles reads the file again after the reset.
        TXMLMachineConfigSetting setting;
        if (const TDataFileResumeOutcome read = ReadMachineConfig(machineConfigFile, setting);
            read != TDataFileResumeOutcome::Done)
            return read;
    }
    const QString logPath = Folders.Path(dataLogFile);
    if (dataLogFile.isEmpty() || !QFileInfo(logPath).isFile()) {
        Status.ShowStatusText(DataLogMissingStatus + dataLogFile);
        Messages.ShowMyMsgDialog(TMsgDialogType::Error, DataLogMissingCaption, DataLogMissingText);
        return TDataFileResumeOutcome::DataLogMissing;
    }
    Progress(DataLogProgressCaption, DataLogProgressText);
    // Only a Complete dry read passes. Any other outcome stops before the reset, so
    // DataLogUnusable leaves the capture data as they were.
    if (Service.CheckDataLogFile(logPath).Outcome != TDataLogLoadOutcome::Complete) {
        ReportDataLogNotLoaded(kind);
        return TDataFileResumeOutcome::DataLogUnusable;
    }

    // The reset comes only after both files have been checked, so a refusal returns Refused with
    // nothing changed.
    if (!ResetData())
        return TDataFileResumeOutcome::Refused;
    if (kind != TDataFileResumeKind::DataLogOnly) {
        // The configuration is taken into use before the data log is loaded. A failure here
        // returns with the capture data already reset.
        const TDataFileResumeOutcome config = LoadMachineConfigAndFiles(machineConfigFile);
        if (config != TDataFileResumeOutcome::Done)
            return config;
    }

    Progress(DataLogProgressCaption, DataLogProgressText);
    // This is the second read of the same file, this time into the engine.
    const TDataLogLoadResult loaded = Service.LoadDataLogFile(logPath);
    if (loaded.Outcome != TDataLogLoadOutcome::Complete) {
        // The file changed since the dry read. Whatever part of it did read is not kept: the play
        // starts over from nothing.
        Engine.DataReset(TResetQuestion::WithoutQuestion);
        if (Hooks.RefreshAfterLoad)
            Hooks.RefreshAfterLoad();
        ReportDataLogNotLoaded(kind);
        return TDataFileResumeOutcome::DataLogDamaged;
    }

    if (Hooks.RefreshAfterLoad)
        Hooks.RefreshAfterLoad();
    // The backup is renewed only while capture runs, after the refresh, so the new backup is made
    // from the play that was just loaded.
    if (CaptureRunning() && Hooks.RenewAutoBackup)
        Hooks.RenewAutoBackup();

    if (kind != TDataFileResumeKind::DataLogOnly)
        Status.ShowStatusText(MachineConfigLoadedStatus + machineConfigFile);
    Status.ShowStatusText(DataLogLoadedStatus + dataLogFile);

    // captureWillRun chooses both the closing sentence and the dialog kind. When capture runs or
    // will start, the dialog is non-modal and the code below goes on at once; otherwise a modal
    // dialog tells the user to start capture from the menu.
    const bool captureWillRun = CaptureRunning() || startAfter == TCaptureStartAfterLoad::Yes;
    QString caption;
    QString text;
    if (kind == TDataFileResumeKind::DataLogOnly) {
        caption = DataLogOnlyCaption;
        text = DataLogOnlyText + dataLogFile;
    } else {
        caption = BothLoadedCaption;
        // The text is built with CRLF line breaks: the configuration name, the data log label and
        // name, a blank line, then the capture sentence.
        text = BothLoadedText + machineConfigFile + QStringLiteral("\r\n") + BothLoadedDataLog + dataLogFile +
               QStringLiteral("\r\n\r\n") + (captureWillRun ? CaptureWillRun : CaptureByHand);
    }
    if (captureWillRun)
        Messages.ShowMyMsgDialogNoModal(TMsgDialogType::Information, caption, text);
    else
        Messages.ShowMyMsgDialog(TMsgDialogType::Information, caption, text);
    // The non-modal message is closed right after the start attempt. It is closed even when
    // StartCaptureIfWanted does nothing because the StartCapture hook is unset.
    if (startAfter == TCaptureStartAfterLoad::Yes && !CaptureRunning()) {
        StartCaptureIfWanted(startAfter);
        Messages.CloseMyMsgDialog();
    }
    return TDataFileResumeOutcome::Done;
}

TDataFileResumeOutcome TDataFileResume::NewPlay(const QString& machineConfigFile,
                                                TCaptureStartAfterLoad startAfter) {
    // There is no file check before the reset here. The configuration is read only after the user
    // agrees, so a missing or invalid configuration returns with the data already reset.
    if (!ResetData())
        return TDataFileResumeOutcome::Refused;
    const TDataFileResumeOutcome config = LoadMachineConfigAndFiles(machineConfigFile);
    if (config != TDataFileResumeOutcome::Done)
        return config;
    if (Hooks.RefreshAfterLoad)
        Hooks.RefreshAfterLoad();
    if (CaptureRunning() && Hooks.RenewAutoBackup)
        Hooks.RenewAutoBackup();
    Status.ShowStatusText(MachineConfigLoadedStatus + machineConfigFile);
    const bool captureWillRun = CaptureRunning() || startAfter == TCaptureStartAfterLoad::Yes;
    const QString text = NewPlayText + (captureWillRun ? CaptureWillRun : CaptureByHand);
    if (captureWillRun)
        Messages.ShowMyMsgDialogNoModal(TMsgDialogType::Information, NewPlayCaption, text);
    else
        Messages.ShowMyMsgDialog(TMsgDialogType::Information, NewPlayCaption, text);
    // Unlike in Resume, the non-modal message stays open after capture is started.
    StartCaptureIfWanted(startAfter);
    return TDataFileResumeOutcome::Done;
}

TDataFileResumeOutcome TDataFileResume::ChangeMachineConfig(const QString& machineConfigFile) {
    // No reset, refresh or backup renewal happens here; only the configuration and its companion
    // files change.
    const TDataFileResumeOutcome config = LoadMachineConfigAndFiles(machineConfigFile);
    if (config != TDataFileResumeOutcome::Done)
        return config;
    Status.ShowStatusText(ChangeConfigStatus + machineConfigFile);
    Messages.ShowMyMsgDialog(TMsgDialogType::Information, ChangeConfigCaption, ChangeConfigText);
    return TDataFileResumeOutcome::Done;
}
