#pragma once

#include "speechlink/boulinkmessages.h"
#include "speechlink/boulinksender.h"
#include "speechlink/boulinksetting.h"

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>

#include <deque>

class TAppStatus;
class TMessagePresenter;

enum class TBouLinkState { Stopped, Linked, Failed };

// The speech link: holds the settings and the message rules, queues announcements and sends
// them to the speech program one at a time, every 500 ms at most. Nothing here waits for the
// network. A failed send switches the link off and tells the user. Main thread only.
class TBouLinkService : public QObject {
    Q_OBJECT
public:
    static constexpr int SendIntervalMs = 500;
    static constexpr int QueueLimit = 5;

    // Both services must outlive this object.
    TBouLinkService(TAppStatus& status, TMessagePresenter& messages, QObject* parent = nullptr);

    const TBouLinkSetting& Setting() const { return workSetting; }
    // Takes new settings (a settings page was applied, or a settings file loaded). The link
    // state in setting is ignored: only the link switch and a failed send change it.
    void SetSetting(const TBouLinkSetting& setting);
    // The current settings document, with the link state as it is now.
    QByteArray SettingDocument() const;
    // Applies the announcement rules of a settings document kept in a data log file. The
    // connection settings and the link state stay as they are here, whatever the document says.
    // False (and nothing changed) when the bytes are not a settings document.
    bool LoadFromDataLogDocument(const QByteArray& bytes);

    TBouLinkState State() const { return workState; }
    bool LinkEnabled() const { return workState == TBouLinkState::Linked; }
    void SetLinkEnabled(bool enabled);
    // "連携中", "連携停止" or "連携失敗(連携停止)".
    QString StateText() const;

    // Appends a message unless QueueLimit messages are waiting already (then it is dropped).
    void MessageQueueAdd(const QString& text);
    // Sends a message ahead of the queue (the test buttons); only while the link is on.
    void SendImmediately(const QString& text);
    int QueuedCount() const { return static_cast<int>(workQueue.size()); }

    TBouLinkMessages& Messages() { return workMessages; }

    // One tick of the send timer: takes the first message and sends it while the link is on.
    // While a send still runs the queue waits.
    void SendTimerTick();

signals:
    void StateChanged(TBouLinkState state);
    void SettingChanged();
    // The settings were replaced from a data log file: editors show them again.
    void SettingLoaded();
    // A message reached the speech program.
    void MessageSent(const QDateTime& time, const QString& text);

private:
    void StartSend(const QString& text);
    void OnSendFinished(TBouLinkSendResult result, const QString& errorText);
    void SetState(TBouLinkState state);

    TAppStatus& Status;
    TMessagePresenter& MessagePresenter;
    TBouLinkSetting workSetting;
    TBouLinkMessages workMessages{workSetting};
    TBouLinkState workState = TBouLinkState::Stopped;
    // Messages sent ahead of the queue while a send still ran.
    std::deque<QString> workPriority;
    std::deque<QString> workQueue;
    QString workSendingText;
    TBouLinkSender Sender;
    QTimer SendTimer;
};
