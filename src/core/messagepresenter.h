#pragma once

#include <QString>

// The program's message dialog as the model code sees it. The user interface implements it
// with TDialog_MyDialog; tests implement it with a scripted fake. Every user-facing success or
// failure goes through it.
enum class TMsgDialogType : int {
    Information = 1,         // information icon and sound, one "確認" button
    Error = 2,               // error icon and sound, one "確認" button
    Question = 3,            // question icon, warning sound, "はい" / "いいえ" (focus on "いいえ")
    InformationQuestion = 4, // information icon, warning sound, "はい" / "いいえ"
};

// Modal results, as the dialog returns them.
namespace TMsgDialogResult {
inline constexpr int Ok = 1;
inline constexpr int Cancel = 2;
inline constexpr int Yes = 6;
inline constexpr int No = 7;
} // namespace TMsgDialogResult

class TMessagePresenter {
public:
    virtual ~TMessagePresenter() = default;

    // Shows the dialog and waits for the answer; returns a TMsgDialogResult code.
    virtual int ShowMyMsgDialog(TMsgDialogType type, const QString& caption, const QString& text) = 0;
    // Shows the dialog without waiting; any button just closes it.
    virtual void ShowMyMsgDialogNoModal(TMsgDialogType type, const QString& caption, const QString& text) = 0;
    // Closes a dialog shown without waiting.
    virtual void CloseMyMsgDialog() = 0;

    // Convenience for the common yes/no question: true only for "はい".
    bool AskYesNo(const QString& caption, const QString& text) {
        return ShowMyMsgDialog(TMsgDialogType::Question, caption, text) == TMsgDialogResult::Yes;
    }
};

// The answer that changes nothing: "いいえ" to a question, "確認" to anything else.
inline int CancellingAnswer(TMsgDialogType type) {
    return type == TMsgDialogType::Question || type == TMsgDialogType::InformationQuestion
               ? TMsgDialogResult::No
               : TMsgDialogResult::Ok;
}

// Shows nothing and gives every dialog its cancelling answer: for work that has no user to ask.
class TSilentMessagePresenter : public TMessagePresenter {
public:
    int ShowMyMsgDialog(TMsgDialogType type, const QString&, const QString&) override {
        return CancellingAnswer(type);
    }
    void ShowMyMsgDialogNoModal(TMsgDialogType, const QString&, const QString&) override {}
    void CloseMyMsgDialog() override {}
};
