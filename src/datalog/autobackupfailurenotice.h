#pragma once

#include <QString>

class TAppStatus;
class TMessagePresenter;

// Makes failed automatic backups seen: each failure goes to the status line with its reason, the
// first of a run of failures also as a message (without waiting, so that capture goes on), and
// the first backup written after failures says on the status line that backups work again.
class TAutoBackupFailureNotice {
public:
    // Both must outlive the notice.
    TAutoBackupFailureNotice(TMessagePresenter& messages, TAppStatus& status);

    void BackupFailed(const QString& reason);
    // True when it told that backups work again (the status line then needs nothing more).
    bool BackupWritten();
    bool Failing() const { return FailingNow; }

private:
    TMessagePresenter& Messages;
    TAppStatus& Status;
    bool FailingNow = false;
};
