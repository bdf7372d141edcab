/*
 * Keeps the status line and its short history. Each message gets the local-time prefix, goes to
 * the front of History (trimmed to HistoryLength), and is announced through StatusTextChanged.
 * SetCaptureStatus stores the status and emits CaptureStatusChanged before writing its fixed text
 * through the same path.
 */
#include "core/statushistory.h"

namespace {
const QString StatusTextStopped = QStringLiteral("データ取得停止");
const QString StatusTextRunning = QStringLiteral("データ取得開始");
const QString StatusTextError = QStringLiteral("データ取得エラー");
const QString SerialSeparator = QStringLiteral("：");
} // namespace

TAppStatus::TAppStatus(QObject* parent) : QObject(parent) {}

QString TAppStatus::TimePrefix(const QDateTime& now) {
    return now.toString(QStringLiteral("yy/MM/dd HH:mm:ss "));
}

void TAppStatus::ShowStatusText(const QString& text) {
    Current = TimePrefix(QDateTime::currentDateTime()) + text;
    History.prepend(Current);
    // Trimming runs after the prepend, so the ninth and older lines are the ones dropped.
    while (History.size() > HistoryLength)
        History.removeLast();
    emit StatusTextChanged(Current);
}

void TAppStatus::SetCaptureStatus(TCaptureStatus status, const QString& serialNumber) {
    Status = status;
    QString text;
    switch (status) {
    case TCaptureStatus::Stopped:
        text = StatusTextStopped;
        break;
    case TCaptureStatus::Running:
        text = StatusTextRunning;
        break;
    case TCaptureStatus::Error:
        text = StatusTextError;
        break;
    }
    if (!serialNumber.isEmpty())
        text += SerialSeparator + serialNumber;
    emit CaptureStatusChanged(status);
    ShowStatusText(text);
}

void TAppStatus::ClearHistory() { History.clear(); }
