#pragma once

#include "datalog/autobackupfailurenotice.h"
#include "datalog/dataautobackup.h"
#include "datalog/datalogenginemembers.h"
#include "datalog/datalogload.h"
#include "datalog/datalogloadlistener.h"
#include "datalog/datalogprogress.h"
#include "datalog/datalogregistry.h"
#include "datalog/datalogsave.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class TAppFolders;
class TAppStatus;
class TDataCapture;
class TMessagePresenter;

// Whether progress texts let the event loop run (the program) or not (tests, the command line).
enum class TDataLogEventPumping { ProcessEvents, None };

// What the service is doing; the backup timer waits while it is not Idle, and the processing
// cycle is best held back while a load replaces the logs.
enum class TDataLogBusyState { Idle, Saving, Loading };

// The program's entry to data log files and automatic backups: save, load, the file memo, the
// three backup writers and the rebuild from a backup folder. It owns the member registry with the
// capture engine's and the pin state change log's members; the other owners (window settings
// documents, and later the sub counter, speech link and play memo) register their providers.
// Main thread only.
class TDataLogFileService : public QObject, private TDataLogProgress {
    Q_OBJECT
public:
    // Everything given must outlive the service.
    TDataLogFileService(TDataCapture& engine, const TAppFolders& folders, TMessagePresenter& messages,
                        TAppStatus& status, QObject* parent = nullptr);

    TDataLogMemberRegistry& Registry() { return Members.Registry; }
    // Receivers of the rebuilds a load does (coin chart, payout count, hit zones, pin log window).
    void AddLoadListener(TDataLogLoadListener* listener) { Members.Listeners.Add(listener); }
    void RemoveLoadListener(TDataLogLoadListener* listener) { Members.Listeners.Remove(listener); }

    // The program setting "use the window positions of the data log file".
    void SetUseDataLogSavedFormPos(TUseSavedFormPos use) { LoadOptions.UseDataLogSavedFormPos = use; }
    void SetEventPumping(TDataLogEventPumping pumping) { Pumping = pumping; }
    // The time of save stamps, backup information and rebuilt file names (the wall clock by default).
    void SetClock(std::function<QDateTime()> clock) { Clock = std::move(clock); }

    // Asks before replacing an existing file; keeps the replaced one as ".old". A written file
    // clears the engine's unsaved mark.
    TDataLogSaveResult SaveDataLogFile(const QString& path, const QString& fileMemo);
    // Resets all capture data first, whatever the outcome.
    TDataLogLoadResult LoadDataLogFile(const QString& path);
    // How CheckDataLogFile reads a file: into a session of its own with the same members as the
    // registry's (the program gives one with every owner's). Unset: a scratch engine with the
    // engine's members alone.
    using TDataLogChecker =
        std::function<TDataLogLoadResult(const QString& path, TDataLogProgress* progress)>;
    void SetDataLogChecker(TDataLogChecker checker) { Checker = std::move(checker); }
    // A dry read: the outcome LoadDataLogFile would have, learnt without touching the capture data,
    // so that nothing is reset for a file that will not load.
    TDataLogLoadResult CheckDataLogFile(const QString& path);
    std::optional<QString> ReadDataLogFileMemo(const QString& path) const {
        return ::ReadDataLogFileMemo(path);
    }

    // Empties the device's backup folder, or moves it aside when it holds play nobody saved or
    // rebuilt (the status line names the folder it went to).
    bool PrepareAutoBackupFolder(const QString& serialNumber);
    // Shows the backup splash, with the progress texts, while it writes.
    bool WriteFullAutoBackup(const QString& serialNumber);
    // Does nothing (returns false) while other file work runs or the marker folder is missing
    // (a missing backup root is a failure, though); a written backup adds "自動バックアップ実施"
    // to the status line.
    bool WriteAutoBackup(const QString& serialNumber);
    // A failed prepare, full or periodic backup shows on the status line, and the first of a run
    // of failures as a message; the first backup written afterwards says that backups work again.
    bool AutoBackupFailing() const { return BackupFailureNotice.Failing(); }
    // Makes "GamesLog/自動バックアップから作成/BackupData….rlbkz" from a backup folder, under the
    // rebuild splash, and marks the folder as saved; the path of the file made, or nothing.
    std::optional<QString> MakeDataLogFileFromAutoBackup(const QString& backupFolder);

    // workNowDataLoadSaveFlag: a save or load is running.
    bool IsDataLoadSaveBusy() const { return BusyState != TDataLogBusyState::Idle; }
    // Any file work runs: a save, a load, a backup or a rebuild. The work lets the event loop turn
    // (without user input) for its progress, so whatever must not run in its middle (the
    // processing cycle, a data reset, the program's end) waits for FileWorkChanged(false).
    bool IsFileWorkRunning() const { return FileWorkDepth > 0; }
    TDataLogBusyState DataLoadSaveState() const { return BusyState; }
    // The last backup or rebuild error, for the status line or a log.
    const QString& LastError() const { return LastErrorText; }

signals:
    void ProgressTextChanged(const QString& text);
    void DataLoadSaveBusyChanged(bool busy);
    // Emitted when the first file work begins and when the last one ends.
    void FileWorkChanged(bool running);
    // The splash window shows this text while a full backup or a rebuild runs.
    void SplashShowRequested(const QString& text);
    void SplashCloseRequested();

private:
    // Marks file work for its lifetime.
    class TFileWorkScope {
    public:
        explicit TFileWorkScope(TDataLogFileService& service);
        ~TFileWorkScope();
        TFileWorkScope(const TFileWorkScope&) = delete;
        TFileWorkScope& operator=(const TFileWorkScope&) = delete;

    private:
        TDataLogFileService& Service;
    };

    void ShowProgress(const QString& text) override;
    void SetBusy(TDataLogBusyState state);
    // Tells the failure in LastErrorText.
    void BackupFailed();
    void PumpEvents() const;
    QDateTime Now() const;

    TDataCapture& Engine;
    const TAppFolders& Folders;
    TMessagePresenter& Messages;
    TAppStatus& Status;
    TDataLogEngineMembers Members;
    TDataAutoBackup AutoBackup;
    TAutoBackupFailureNotice BackupFailureNotice;
    TDataLogLoadOptions LoadOptions;
    TDataLogEventPumping Pumping = TDataLogEventPumping::ProcessEvents;
    std::function<QDateTime()> Clock;
    TDataLogChecker Checker;
    TDataLogBusyState BusyState = TDataLogBusyState::Idle;
    int FileWorkDepth = 0;
    QString LastErrorText;
};
