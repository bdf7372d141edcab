#pragma once

#include "cli/clicommands.h"
#include "core/messagepresenter.h"

#include <QString>

// The data log commands have no window: dialogs become lines on stderr; questions are answered
// "no".
class TCliDataLogMessages : public TMessagePresenter {
public:
    int ShowMyMsgDialog(TMsgDialogType, const QString& caption, const QString& text) override {
        Report(caption, text);
        return TMsgDialogResult::No;
    }
    void ShowMyMsgDialogNoModal(TMsgDialogType, const QString& caption, const QString& text) override {
        Report(caption, text);
    }
    void CloseMyMsgDialog() override {}

private:
    static void Report(const QString& caption, const QString& text) {
        CliError(caption + QStringLiteral(": ") +
                 QString(text).replace(QStringLiteral("\r\n"), QStringLiteral(" ")));
    }
};
