/*
 * Queues announcement texts and hands them one at a time to the sender, driven by a repeating
 * timer at SendIntervalMs. SendImmediately skips the queue, and while a send runs its texts go to
 * a priority list that is drained only from the completion handler after a successful send.
 * Settings are copied in, and their stored link flag is always overwritten with the live state, so
 * applying or loading settings never turns the link on or off. A failed send clears the priority
 * list, marks the link Failed (which LinkEnabled treats as off), logs the endpoint and shows a
 * modeless error.
 */
#include "speechlink/boulinkservice.h"

#include "core/messagepresenter.h"
#include "core/statushistory.h"
#include "speechlink/boulinktexts.h"
#include "speechlink/boulinkwire.h"

#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(lcBouLink, "rora.speechlink")
}

TBouLinkService::TBouLinkService(TAppStatus& status, TMessagePresenter& messages, QObject* parent)
    : QObject(parent), Status(status), MessagePresenter(messages) {
    // Every send ends here, and this handler is the only place where priority texts are chained
    // and failures switch the link off.
    connect(&Sender, &TBouLinkSender::Finished, this, &TBouLinkService::OnSendFinished);
    SendTimer.setInterval(SendIntervalMs);
    connect(&SendTimer, &QTimer::timeout, this, &TBouLinkService::SendTimerTick);
    // The timer runs from construction whatever the link state, so texts queued while the link is
    // off are still taken, one per tick, and then dropped unsent.
    SendTimer.start();
}

void TBouLinkService::SetSetting(const TBouLinkSetting& setting) {
    // The copy's link flag is replaced with the live state, so a setting that says "enabled"
    // cannot start the link.
    workSetting = setting;
    workSetting.BouLinkStatusEnabled = LinkEnabled();
    emit SettingChanged();
}

QByteArray TBouLinkService::SettingDocument() const {
    TBouLinkSetting setting = workSetting;
    setting.BouLinkStatusEnabled = LinkEnabled();
    return BouLinkSettingDocument::ToBytes(setting);
}

bool TBouLinkService::LoadFromDataLogDocument(const QByteArray& bytes) {
    std::optional<TBouLinkSetting> stored = BouLinkSettingDocument::FromBytes(bytes);
    if (!stored)
        return false;
    // A data log file may come from another computer: where the announcements go (host, port,
    // voice) and whether the link runs stay as this computer has them.
    stored->Connection = workSetting.Connection;
    // SetSetting then puts the live link state back into the stored flag as well, so both the
    // connection and the link switch stay local.
    SetSetting(*stored);
    emit SettingLoaded();
    Status.ShowStatusText(BouLinkTexts::LoadedFromDataFile);
    return true;
}

QString TBouLinkService::StateText() const {
    // Stopped breaks out to the shared return below, so any value outside the three cases also
    // reads as stopped.
    switch (workState) {
    case TBouLinkState::Linked:
        return BouLinkTexts::StateLinked;
    case TBouLinkState::Failed:
        return BouLinkTexts::StateFailed;
    case TBouLinkState::Stopped:
        break;
    }
    return BouLinkTexts::StateStopped;
}

void TBouLinkService::SetState(TBouLinkState state) {
    if (workState == state)
        return;
    workState = state;
    // Keeps the stored flag in step, so SettingDocument and Setting() report the state that was
    // just set.
    workSetting.BouLinkStatusEnabled = LinkEnabled();
    emit StateChanged(state);
}

void TBouLinkService::SetLinkEnabled(bool enabled) {
    if (enabled == LinkEnabled())
        return;
    if (enabled) {
        SetState(TBouLinkState::Linked);
        Status.ShowStatusText(BouLinkTexts::LinkStarted);
        // The start text goes through the queue, so it counts against QueueLimit and goes out on a
        // later tick, not at once.
        MessageQueueAdd(BouLinkTexts::LinkStartMessage);
    } else {
        SetState(TBouLinkState::Stopped);
        Status.ShowStatusText(BouLinkTexts::LinkStopped);
    }
}

void TBouLinkService::MessageQueueAdd(const QString& text) {
    // The newest text is the one dropped: with 5 waiting, a sixth is discarded and the five older
    // ones stay.
    if (workQueue.size() < static_cast<std::size_t>(QueueLimit))
        workQueue.push_back(text);
}

void TBouLinkService::SendImmediately(const QString& text) {
    if (!LinkEnabled())
        return;
    if (Sender.Busy())
        workPriority.push_back(text);
    else
        StartSend(text);
}

void TBouLinkService::SendTimerTick() {
    // One send at a time: a text stays at the front until the running send has finished.
    if (Sender.Busy() || workQueue.empty())
        return;
    const QString text = workQueue.front();
    workQueue.pop_front();
    // The text has already been removed, so while the link is off the queue empties without
    // sending.
    if (LinkEnabled())
        StartSend(text);
}

void TBouLinkService::StartSend(const QString& text) {
    const TBouLinkConnection& c = workSetting.Connection;
    workSendingText = text;
    // The result of Send is not checked; each caller reaches this point only while the sender is
    // idle.
    Sender.Send(c.LinkHost.trimmed(), static_cast<quint16>(c.LinkPort),
                BouLinkWire::Message(text, BouLinkVoiceNumber(c.VoiceID)));
}

void TBouLinkService::OnSendFinished(TBouLinkSendResult result, const QString& errorText) {
    // Clears the sending text before anything else, so a send started below records its own text.
    const QString text = std::exchange(workSendingText, QString());
    if (result == TBouLinkSendResult::Sent) {
        emit MessageSent(QDateTime::currentDateTime(), text);
        // Priority texts are chained only after a success; queued texts wait for the next tick.
        if (!workPriority.empty() && LinkEnabled()) {
            const QString next = workPriority.front();
            workPriority.pop_front();
            StartSend(next);
        }
        return;
    }
    // Priority texts are dropped on any failure, while queued texts stay and are discarded by
    // later ticks once the link is off.
    workPriority.clear();
    if (workState != TBouLinkState::Linked)
        return; // switched off meanwhile: the user stopped the link, nothing failed for them
    SetState(TBouLinkState::Failed);
    Status.ShowStatusText(BouLinkTexts::LinkFailed);
    qCWarning(lcBouLink).noquote() << BouLinkTexts::LinkFailed << workSetting.Connection.LinkHost.trimmed()
                                   << workSetting.Connection.LinkPort << errorText;
    // Modeless, so that capture and the event loop go on while the message is shown.
    MessagePresenter.ShowMyMsgDialogNoModal(TMsgDialogType::Error, BouLinkTexts::LinkFailedCaption,
                                            BouLinkTexts::LinkFailed + QStringLiteral("\n") +
                                                BouLinkTexts::LinkFailedDialogSuffix);
}
