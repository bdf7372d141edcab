/*
 * Checks the status line and its history. Each line carries a time prefix, each capture state
 * writes its own line, and the history keeps a bounded list with the newest first.
 */
#include "core/statushistory.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

TEST(AppStatus, TimePrefixIsTwoDigitYearMonthDayAndTime) {
    const QDateTime when(QDate(2026, 3, 4), QTime(5, 6, 7));
    // The prefix keeps only the year's last two digits, pads every field to two digits and ends
    // with one space before the message.
    EXPECT_EQ(TAppStatus::TimePrefix(when), QStringLiteral("26/03/04 05:06:07 "));
}

TEST(AppStatus, StatusLineCarriesTheTimePrefix) {
    TAppStatus status;
    status.ShowStatusText(QStringLiteral("プログラム起動"));
    // The clock is real here, so the time is matched by its shape only; the anchors make sure
    // nothing comes before the prefix or after the message.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d プログラム起動$"))
                    .match(status.CurrentText())
                    .hasMatch())
        << status.CurrentText().toStdString();
}

struct TCaptureLineCase {
    TAppStatus::TCaptureStatus Status;
    QString Serial;
    QString ExpectedSuffix;
};

TEST(AppStatus, CaptureStatusWritesItsLineWithTheSerialNumber) {
    using S = TAppStatus::TCaptureStatus;
    const TCaptureLineCase cases[] = {
        {S::Stopped, QString(), QStringLiteral(" データ取得停止")},
        {S::Running, QStringLiteral("A1B2C3"), QStringLiteral(" データ取得開始：A1B2C3")},
        {S::Error, QStringLiteral("X"), QStringLiteral(" データ取得エラー：X")},
    };
    // A fresh status for each case, so each case checks only the line its own call wrote.
    for (const TCaptureLineCase& c : cases) {
        TAppStatus status;
        status.SetCaptureStatus(c.Status, c.Serial);
        EXPECT_EQ(status.CaptureStatus(), c.Status);
        EXPECT_TRUE(status.CurrentText().endsWith(c.ExpectedSuffix)) << status.CurrentText().toStdString();
    }
}

TEST(AppStatus, HistoryKeepsTheLastEightNewestFirst) {
    TAppStatus status;
    for (int i = 1; i <= 9; ++i)
        status.ShowStatusText(QString::number(i));
    ASSERT_EQ(status.HistoryLines().size(), 8);
    EXPECT_TRUE(status.HistoryLines().first().endsWith(QStringLiteral(" 9")));
    EXPECT_TRUE(status.HistoryLines().last().endsWith(QStringLiteral(" 2")));
    status.ClearHistory();
    EXPECT_TRUE(status.HistoryLines().isEmpty());
}

} // namespace
