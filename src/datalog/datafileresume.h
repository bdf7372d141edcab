#pragma once

#include <QString>

#include <functional>

class TAppFolders;
class TAppStatus;
class TDataCapture;
class TDataLogFileService;
class TMessagePresenter;
struct TXMLMachineConfigSetting;

// What the program around the manager does for a load: the progress panel, taking a
// configuration into use (with the main window's commands), the layout and memo files it names,
// capture, the windows' refresh and the backup. Every hook may be left unset.
struct TDataFileResumeHooks {
    std::function<void(const QString& caption, const QString& text)> ShowProgress;
    // Unset: the engine takes the configuration.
    std::function<bool(const QString& path)> TakeMachineConfigIntoUse;
    // Loads a layout file (a path below "Layout/"); unset: skipped.
    std::function<bool(const QString& path)> LoadLayoutFile;
    // Loads the machine information memo (a path below "PlayMemo/"); unset: skipped.
    std::function<bool(const QString& path)> LoadMachineInfoMemo;
    std::function<bool()> CaptureRunning;
    std::function<void()> StartCapture;
    // The games log status, counters, log windows, coin chart and virtual balance follow a load.
    std::function<void()> RefreshAfterLoad;
    // While capture runs with the automatic backup on: a fresh backup folder with a full backup.
    std::function<void()> RenewAutoBackup;
};

enum class TDataFileResumeOutcome {
    Done,
    Refused, // the user kept the unsaved data
    MachineConfigMissing,
    MachineConfigInvalid,
    DataLogMissing,
    DataLogUnusable, // the dry read found it will not load: nothing was touched
    DataLogDamaged,  // the load failed after all: the capture data are left reset
};

// Whether the sequence also reads the configuration, and which words a damaged file gets.
enum class TDataFileResumeKind { WithMachineConfig, ChosenFiles, DataLogOnly };

// Capture after a successful load or new play.
enum class TCaptureStartAfterLoad { No, Yes };

// The load sequences of the data log file manager: resume a play from a configuration and a data
// log file, load a data log file alone, start a new play, change the configuration. Names are
// relative to the application folder ("MachineConfig/…", "GamesLog/…"). Nothing is reset before
// the files are known to be good: the configuration is read and the data log file dry-read
// (TDataLogFileService::CheckDataLogFile) first, so a file that will not load leaves the play as
// it is. Every failure is reported through the message dialog and the status line and leaves the
// capture data either untouched (before the reset) or reset. Main thread only.
class TDataFileResume {
public:
    TDataFileResume(TDataLogFileService& service, TDataCapture& engine, const TAppFolders& folders,
                    TMessagePresenter& messages, TAppStatus& status);

    void SetHooks(TDataFileResumeHooks hooks) { Hooks = std::move(hooks); }

    TDataFileResumeOutcome Resume(TDataFileResumeKind kind, const QString& machineConfigFile,
                                  const QString& dataLogFile, TCaptureStartAfterLoad startAfter);
    TDataFileResumeOutcome NewPlay(const QString& machineConfigFile, TCaptureStartAfterLoad startAfter);
    // No data reset; the caller has asked the user.
    TDataFileResumeOutcome ChangeMachineConfig(const QString& machineConfigFile);

private:
    bool ResetData();
    // Reads the configuration without taking it into use; Done, or the reported failure.
    TDataFileResumeOutcome ReadMachineConfig(const QString& machineConfigFile,
                                             TXMLMachineConfigSetting& setting);
    TDataFileResumeOutcome ReportMachineConfigInvalid();
    TDataFileResumeOutcome LoadMachineConfigAndFiles(const QString& machineConfigFile);
    void ReportDataLogNotLoaded(TDataFileResumeKind kind);
    void Progress(const QString& caption, const QString& text);
    bool CaptureRunning() const;
    void StartCaptureIfWanted(TCaptureStartAfterLoad startAfter);

    TDataLogFileService& Service;
    TDataCapture& Engine;
    const TAppFolders& Folders;
    TMessagePresenter& Messages;
    TAppStatus& Status;
    TDataFileResumeHooks Hooks;
};
