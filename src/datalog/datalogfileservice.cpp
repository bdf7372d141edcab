/*
 * Carries out the service's file work on the main thread. Each operation refuses or goes ahead,
 * marks itself with a TFileWorkScope and, for saves, loads and checks, sets BusyState. It then
 * calls the free save, load, backup or rebuild function and reports the result through signals,
 * the status line or the failure notice. Progress from those functions comes back through
 * ShowProgress, which pumps the event loop, so timers can fire in the middle of the work;
 * FileWorkDepth and BusyState are what callers and WriteAutoBackup test to keep that re-entry from
 * starting other work.
 */
#include "datalog/datalogfileservice.h"

#include "capture/datacapture.h"
#include "core/appfolders.h"
#include "core/messagepresenter.h"
#include "core/statushistory.h"
#include "core/tdatetime.h"
#include "datalog/datalogrebuild.h"
#include "datalog/datalogtexts.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(lcAutoBackup, "rora.autobackup")
}

#include <memory>

namespace {
// Reads a file into a scratch engine with the engine's members.
TDataLogLoadResult CheckWithEngineMembers(const QString& path, TDataLogProgress* progress) {
    // Member order matters: the presenter and status are built before the engine that takes them,
    // and Members after the engine, so Members is destroyed first.
    struct TScratch {
        TSilentMessagePresenter Messages;
        TAppStatus Status;
        TDataCapture Engine{Messages, Status};
        TDataLogEngineMembers Members{Engine};
    };
    const auto scratch = std::make_unique<TScratch>();
    // Default options, not the service's LoadOptions, so the window-position setting plays no part
    // in a check.
    return ::LoadDataLogFile(scratch->Engine, scratch->Members.Registry, path, TDataLogLoadOptions{},
                             progress);
}
} // namespace

TDataLogFileService::TDataLogFileService(TDataCapture& engine, const TAppFolders& folders,
                                         TMessagePresenter& messages, TAppStatus& status, QObject* parent)
    : QObject(parent), Engine(engine), Folders(folders), Messages(messages), Status(status), Members(engine),
      AutoBackup(folders, Members.Registry, engine), BackupFailureNotice(messages, status),
      Clock([] { return QDateTime::currentDateTime(); }), Checker(CheckWithEngineMembers) {}

TDataLogSaveResult TDataLogFileService::SaveDataLogFile(const QString& path, const QString& fileMemo) {
    // A save or load reached again through its own progress pumping ends here, with the busy state
    // untouched.
    if (IsDataLoadSaveBusy())
        return {TDataLogSaveOutcome::Failed, QStringLiteral("a save or load is running")};
    // The scope is made before SetBusy and ends after SetBusy(Idle), so FileWorkChanged(true)
    // comes before DataLoadSaveBusyChanged(true) and FileWorkChanged(false) after
    // DataLoadSaveBusyChanged(false).
    const TFileWorkScope work(*this);
    SetBusy(TDataLogBusyState::Saving);
    const TDataLogSaveRequest request{path, fileMemo, TDataLogOverwrite::AskUser,
                                      TDateTimeConv::FromQDateTime(Now())};
    TDataLogSaveResult result = ::SaveDataLogFile(Members.Registry, request, &Messages, this);
    // Only Written clears the unsaved mark; any other outcome leaves it set.
    if (result.Outcome == TDataLogSaveOutcome::Written)
        Engine.MarkGamesDataLogSaved();
    SetBusy(TDataLogBusyState::Idle);
    return result;
}

TDataLogLoadResult TDataLogFileService::LoadDataLogFile(const QString& path) {
    if (IsDataLoadSaveBusy())
        return {TDataLogLoadOutcome::Unreadable, {QStringLiteral("a save or load is running")}};
    const TFileWorkScope work(*this);
    SetBusy(TDataLogBusyState::Loading);
    // LoadOptions carries the window-position setting given through SetUseDataLogSavedFormPos.
    TDataLogLoadResult result = ::LoadDataLogFile(Engine, Members.Registry, path, LoadOptions, this);
    SetBusy(TDataLogBusyState::Idle);
    return result;
}

bool TDataLogFileService::PrepareAutoBackupFolder(const QString& serialNumber) {
    if (serialNumber.isEmpty())
        return false; // no device, nothing to back up
    QString setAside;
    // On failure the call has filled LastErrorText, which BackupFailed logs and hands to the
    // notice.
    if (!AutoBackup.PrepareAutoBackupFolder(serialNumber, Now(), &LastErrorText, &setAside)) {
        BackupFailed();
        return false;
    }
    // A non-empty setAside names the folder moved aside; the status text ends with that folder's
    // own name.
    if (!setAside.isEmpty())
        Status.ShowStatusText(DataLogTexts::AutoBackupSetAsideStatus + TAppFolders::DataAutoBackup +
                              QFileInfo(setAside).fileName());
    return true;
}

TDataLogLoadResult TDataLogFileService::CheckDataLogFile(const QString& path) {
    if (IsDataLoadSaveBusy())
        return {TDataLogLoadOutcome::Unreadable, {QStringLiteral("a save or load is running")}};
    const TFileWorkScope work(*this);
    SetBusy(TDataLogBusyState::Loading);
    TDataLogLoadResult result = Checker ? Checker(path, this) : CheckWithEngineMembers(path, this);
    SetBusy(TDataLogBusyState::Idle);
    return result;
}

bool TDataLogFileService::WriteFullAutoBackup(const QString& serialNumber) {
    const TFileWorkScope work(*this);
    // The splash is requested and events are pumped before the write, so the splash can paint
    // before the long write starts.
    emit SplashShowRequested(DataLogTexts::FullBackupSplash);
    PumpEvents();
    const bool written = AutoBackup.WriteFullAutoBackup(serialNumber, TDateTimeConv::FromQDateTime(Now()),
                                                        this, &LastErrorText);
    emit SplashCloseRequested();
    if (written)
        BackupFailureNotice.BackupWritten();
    else
        BackupFailed();
    return written;
}

bool TDataLogFileService::WriteAutoBackup(const QString& serialNumber) {
    // Not in the middle of other file work (a save, a load, a full backup, a rebuild), whose
    // progress lets the backup timer fire.
    if (IsFileWorkRunning())
        return false;
    // The periodic backup is off while the marker folder is missing; a missing backup root,
    // though, means that the folder is gone (a removed drive, say): a failure.
    const bool rootGone = !AutoBackup.BackupRootExists();
    // Root present and marker missing: a quiet false with no error. Root missing: a failure
    // whatever the marker.
    if (!rootGone && !AutoBackup.MarkerFolderExists())
        return false;
    if (rootGone) {
        LastErrorText = QDir::cleanPath(Folders.Path(TAppFolders::DataAutoBackup)) +
                        QStringLiteral(": the folder is missing");
        BackupFailed();
        return false;
    }
    const TFileWorkScope work(*this);
    // One reading of the clock serves both the TDateTime stamp and the QDateTime, so the two
    // agree.
    const QDateTime now = Now();
    if (!AutoBackup.WriteAutoBackup(serialNumber, TDateTimeConv::FromQDateTime(now), now, &LastErrorText)) {
        BackupFailed();
        return false;
    }
    // The plain backup status text shows only when BackupWritten returns false.
    if (!BackupFailureNotice.BackupWritten())
        Status.ShowStatusText(DataLogTexts::AutoBackupStatus);
    return true;
}

std::optional<QString> TDataLogFileService::MakeDataLogFileFromAutoBackup(const QString& backupFolder) {
    // A missing folder gives nothing and leaves LastErrorText as it was.
    if (!QDir(backupFolder).exists())
        return std::nullopt;
    const QString gamesLog = Folders.Path(TAppFolders::GamesLog);
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(QDir(gamesLog).filePath(DataLogTexts::RebuildFolder))) {
        LastErrorText = gamesLog + DataLogTexts::RebuildFolder + QStringLiteral(": cannot create the folder");
        return std::nullopt;
    }
    // The scope starts only after the early returns, so those emit no FileWorkChanged.
    const TFileWorkScope work(*this);
    emit SplashShowRequested(DataLogTexts::RebuildSplash);
    PumpEvents();
    const QString path = DataLogRebuild::RebuiltFilePath(gamesLog, Now());
    const bool made =
        DataLogRebuild::MakeDataLogFileFromBackupFolder(backupFolder, path, &LastErrorText, this);
    emit SplashCloseRequested();
    if (!made)
        return std::nullopt;
    // The folder's play is in a file now: the next capture start may empty it. Should the mark
    // fail, the folder is only kept longer than needed.
    AutoBackup.MarkRebuilt(backupFolder, nullptr);
    return path;
}

void TDataLogFileService::BackupFailed() {
    qCWarning(lcAutoBackup).noquote() << "automatic backup failed:" << LastErrorText;
    BackupFailureNotice.BackupFailed(LastErrorText);
}

void TDataLogFileService::ShowProgress(const QString& text) {
    emit ProgressTextChanged(text);
    PumpEvents();
}

void TDataLogFileService::SetBusy(TDataLogBusyState state) {
    // A signal goes out only when busy turns on or off; Saving to Loading, for example, emits
    // nothing.
    const bool wasBusy = IsDataLoadSaveBusy();
    BusyState = state;
    if (wasBusy != IsDataLoadSaveBusy())
        emit DataLoadSaveBusyChanged(IsDataLoadSaveBusy());
}

void TDataLogFileService::PumpEvents() const {
    // Windows repaint and timers run; the user's clicks and keys wait until the work is done.
    if (Pumping == TDataLogEventPumping::ProcessEvents && QCoreApplication::instance() != nullptr)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

TDataLogFileService::TFileWorkScope::TFileWorkScope(TDataLogFileService& service) : Service(service) {
    // Only the outermost scope signals: depth 0 to 1 emits true, and the destructor's 1 to 0 emits
    // false.
    if (Service.FileWorkDepth++ == 0)
        emit Service.FileWorkChanged(true);
}

TDataLogFileService::TFileWorkScope::~TFileWorkScope() {
    if (--Service.FileWorkDepth == 0)
        emit Service.FileWorkChanged(false);
}

QDateTime TDataLogFileService::Now() const {
    return Clock();
}
