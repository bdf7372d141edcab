#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>

// The status area's model: the capture status and the status line with its short history.
// Every line is prefixed with the local time as "yy/mm/dd hh:mm:ss ".
class TAppStatus : public QObject {
    Q_OBJECT
public:
    enum class TCaptureStatus : int { Stopped = 0, Running = 1, Error = 2 };

    static constexpr int HistoryLength = 8;

    explicit TAppStatus(QObject* parent = nullptr);

    // Shows a message on the status line (time-prefixed) and records it in the history.
    void ShowStatusText(const QString& text);
    // Sets the capture status and writes its status line ("データ取得停止", "データ取得開始",
    // "データ取得エラー"), followed by "：" and the serial number when one is given.
    void SetCaptureStatus(TCaptureStatus status, const QString& serialNumber = QString());
    void ClearHistory();

    QString CurrentText() const { return Current; }
    // The last lines, newest first, joined by line breaks (the status line's tooltip).
    QString HistoryText() const { return History.join(QLatin1Char('\n')); }
    const QStringList& HistoryLines() const { return History; }
    TCaptureStatus CaptureStatus() const { return Status; }

    // The time prefix as the status line shows it.
    static QString TimePrefix(const QDateTime& now);

signals:
    void StatusTextChanged(const QString& text);
    void CaptureStatusChanged(TAppStatus::TCaptureStatus status);

private:
    QString Current;
    QStringList History;
    TCaptureStatus Status = TCaptureStatus::Stopped;
};
