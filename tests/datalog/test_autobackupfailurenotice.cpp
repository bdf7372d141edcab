/*
 * Checks how the auto backup failure notice reports a sequence of backup outcomes as message
 * dialogs and status lines. Each case plays a string of events against a fresh notice, records
 * dialog texts through a presenter that answers Ok, and records each status change with its time
 * prefix cut off.
 */
#include "core/messagepresenter.h"
#include "core/statushistory.h"
#include "datalog/autobackupfailurenotice.h"
#include "datalog/datalogtexts.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Keeps the text of every dialog, modal or not, and answers Ok.
class TRecordingMessages : public TMessagePresenter {
public:
    QStringList Texts;
    int ShowMyMsgDialog(TMsgDialogType, const QString&, const QString& text) override {
        Texts.append(text);
        return TMsgDialogResult::Ok;
    }
    void ShowMyMsgDialogNoModal(TMsgDialogType, const QString&, const QString& text) override {
        Texts.append(text);
    }
    void CloseMyMsgDialog() override {}
};

// Each letter one backup: F failed (reason "r" + its position), W written.
TEST(AutoBackupFailureNoticeTest, EveryFailureShowsTheFirstOfARunAsAMessageAndARecoveryIsTold) {
    struct TCase {
        const char* Events;
        QStringList Messages;    // the reasons that came as a message
        QStringList StatusLines; // without the time
    };
    const QString failed = DataLogTexts::AutoBackupFailedStatus;
    const QString restored = DataLogTexts::AutoBackupRestoredStatus;
    // By these cases, only the first failure after the start or after a write becomes a message,
    // every failure adds a status line, and only the first write after failures adds the restored
    // line; in FWF, positions 0 and 2 both become messages.
    const TCase cases[] = {
        {"W", {}, {}},
        {"F", {"r0"}, {failed + "r0"}},
        {"FF", {"r0"}, {failed + "r0", failed + "r1"}},
        {"FWW", {"r0"}, {failed + "r0", restored}},
        {"FWF", {"r0", "r2"}, {failed + "r0", restored, failed + "r2"}},
        {"WFFWFW", {"r1", "r4"}, {failed + "r1", failed + "r2", restored, failed + "r4", restored}},
    };
    for (const TCase& c : cases) {
        TRecordingMessages messages;
        TAppStatus status;
        TAutoBackupFailureNotice notice(messages, status);
        QStringList lines;
        // Cuts off as many characters as the time prefix has at the moment of the change, which
        // relies on the prefix length being the same at each call.
        QObject::connect(&status, &TAppStatus::StatusTextChanged, [&] {
            lines.append(
                status.CurrentText().mid(TAppStatus::TimePrefix(QDateTime::currentDateTime()).size()));
        });
        const QString events = QString::fromLatin1(c.Events);
        for (int i = 0; i < events.size(); ++i) {
            if (events[i] == QLatin1Char('F'))
                notice.BackupFailed(QStringLiteral("r%1").arg(i));
            else
                notice.BackupWritten();
        }
        QStringList reasons;
        for (const QString& text : messages.Texts) {
            EXPECT_TRUE(text.startsWith(DataLogTexts::AutoBackupFailedText)) << c.Events;
            reasons.append(text.mid(DataLogTexts::AutoBackupFailedText.size()));
        }
        EXPECT_EQ(reasons, c.Messages) << c.Events;
        EXPECT_EQ(lines, c.StatusLines) << c.Events;
        // Failing is expected exactly when the last event was a failure.
        EXPECT_EQ(notice.Failing(), events.endsWith(QLatin1Char('F'))) << c.Events;
    }
}

} // namespace
