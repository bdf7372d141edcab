/*
 * Records the caption and text of every dialog, modal or not, in two parallel lists, so tests can
 * check what was shown last. Modal dialogs return Answer, which a test changes to script the
 * reply.
 */
#pragma once

#include "core/messagepresenter.h"

#include <QStringList>

// Answers every question with a scripted result and records what was asked.
class TFakeMessagePresenter : public TMessagePresenter {
public:
    // Yes by default, so questions are agreed to unless a test says otherwise.
    int Answer = TMsgDialogResult::Yes;
    QStringList Captions;
    QStringList Texts;

    int ShowMyMsgDialog(TMsgDialogType, const QString& caption, const QString& text) override {
        Captions << caption;
        Texts << text;
        return Answer;
    }
    void ShowMyMsgDialogNoModal(TMsgDialogType, const QString& caption, const QString& text) override {
        Captions << caption;
        Texts << text;
    }
    void CloseMyMsgDialog() override {}
};
