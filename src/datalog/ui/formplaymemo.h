#pragma once

#include "core/ui/formsettingsstore.h"

#include <QByteArray>
#include <QWidget>

#include <array>
#include <functional>

class QPlainTextEdit;
class QSplitter;
class QTabWidget;
class TAppFolders;
class TMessagePresenter;
class TSystemSound;

// The play memo window "各種メモ": the common memo, the machine information memo and the data log
// memo, which also travels in data log files. All three are kept in "PlayMemo/" across restarts.
class TForm_PlayMemo : public QWidget, public TFormSettingsOwner {
    Q_OBJECT
public:
    enum class TTargetMemo : int { Common, MachineInfo, PlayLog };
    static constexpr int MemoCount = 3;

    TForm_PlayMemo(const TAppFolders& folders, TMessagePresenter& messages, TSystemSound& sound,
                   QWidget* parent = nullptr);

    // Empties the memo and reads the file; a file that is not UTF-8 leaves it empty with the error
    // beep, one that cannot be read is reported. Returns whether the memo took the file.
    bool MemoLoadFile(TTargetMemo target, const QString& path);
    bool MemoSaveFile(TTargetMemo target, const QString& path);
    bool MemoLoadStream(TTargetMemo target, const QByteArray& bytes);
    QByteArray MemoSaveStream(TTargetMemo target) const;

    QString MemoText(TTargetMemo target) const;
    void SetMemoText(TTargetMemo target, const QString& text);

    // The three memos from and to their files in "PlayMemo/".
    void LoadLastMemos();
    void SaveLastMemos();

    // Replaces the file dialogs (tests): returns the chosen path, empty when cancelled.
    void
    SetFileChooser(std::function<QString(bool save, const QString& title, const QString& folder)> chooser) {
        FileChooser = std::move(chooser);
    }

    // TFormSettingsOwner
    QWidget& FormSettingWidget() override { return *this; }
    QString FormSettingRootTag() const override { return QStringLiteral("FormSetting_PlayMemo"); }
    QString FormSettingFileName() const override { return QStringLiteral("FormPlayMemo.Setting"); }
    TFormKeys FormSettingKeys() const override { return TFormKeys::PositionAndSize; }
    QSize FormSettingDefaultSize() const override { return {400, 400}; }
    void ReadFormSettingSections(const TXmlIniFile& ini) override;
    void WriteFormSettingSections(TXmlIniFile& ini) const override;

private:
    QPlainTextEdit*& Edit(TTargetMemo target) { return Edits[static_cast<int>(target)]; }
    const QPlainTextEdit* Edit(TTargetMemo target) const { return Edits[static_cast<int>(target)]; }
    void FileAction(TTargetMemo target, bool save, const QString& title);
    QString LastMemoPath(TTargetMemo target) const;

    const TAppFolders& Folders;
    TMessagePresenter& Messages;
    TSystemSound& Sound;
    QTabWidget* Tabs = nullptr;
    QSplitter* Splitter = nullptr;
    std::array<QPlainTextEdit*, MemoCount> Edits{};
    std::function<QString(bool, const QString&, const QString&)> FileChooser;
};
