/*
 * Tracks failing backups with one flag. BackupFailed sets it and shows a message only when it was
 * clear; BackupWritten clears it and reports the recovery once.
 */
#include "datalog/autobackupfailurenotice.h"

#include "core/messagepresenter.h"
#include "core/statushistory.h"
#include "datalog/datalogtexts.h"

TAutoBackupFailureNotice::TAutoBackupFailureNotice(TMessagePresenter& messages, TAppStatus& status)
    : Messages(messages), Status(status) {}

void TAutoBackupFailureNotice::BackupFailed(const QString& reason) {
    Status.ShowStatusText(DataLogTexts::AutoBackupFailedStatus + reason);
    if (FailingNow)
        return;
    FailingNow = true;
    Messages.ShowMyMsgDialogNoModal(TMsgDialogType::Error, DataLogTexts::AutoBackupFailedCaption,
                                    DataLogTexts::AutoBackupFailedText + reason);
}

// Returns false without touching the status line when nothing had failed.
bool TAutoBackupFailureNotice::BackupWritten() {
    if (!FailingNow)
        return false;
    FailingNow = false;
    Status.ShowStatusText(DataLogTexts::AutoBackupRestoredStatus);
    return true;
}
