#pragma once

#include "core/ui/formsettingsstore.h"

#include <QMainWindow>

#include <functional>
#include <vector>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QSpinBox;
class QStackedWidget;
class QTreeWidget;
class TAppStatus;
class TLayoutEditor;
class TLayoutSettingGroup;
class TLayoutLookCopyPanel;
class TMessagePresenter;
class TSystemSound;

// What the editor's file commands do; the program's layout file operations.
struct TLayoutEditorFileActions {
    // Each returns true on success and reports its own failures to the user.
    std::function<bool(const QString& path)> Load;
    std::function<bool(const QString& path)> Save;
    std::function<void()> Reset;
    std::function<void()> ShowItemSwitch;
    // Where the file dialogs open.
    std::function<QString()> LayoutFolder;
};

// The layout editor window: a tree of pages, each with the setting groups of its items, the
// mouse-move switch with its placement aids, the file and reset commands, undo and redo, and a
// status line of the last action. It keeps its place on the desktop like the other tool windows;
// its size is its own.
class TForm_LayoutEditor : public QMainWindow, public TFormSettingsOwner {
    Q_OBJECT
public:
    static constexpr int ClientWidth = 975;
    static constexpr int ClientHeight = 600;

    TForm_LayoutEditor(TLayoutEditor& editor, TMessagePresenter& messages, TSystemSound* sound,
                       TLayoutEditorFileActions actions, QWidget* parent = nullptr);
    ~TForm_LayoutEditor() override;

    void ShowPage(int page);
    int CurrentPage() const;
    // The setting group of a section (made with its page).
    TLayoutSettingGroup* Group(const QString& section) const;
    std::vector<TLayoutLookCopyPanel*> CopyPanels(int page) const;

    // The file commands with a path already chosen (the menu entries ask for it first).
    bool LoadLayoutFile(const QString& path);
    bool SaveLayoutFile(const QString& path);
    // Asks first; true when the layout was reset.
    bool ResetLayout();

    QString StatusText() const;
    QAction& UndoAction() const { return *Undo; }
    QAction& RedoAction() const { return *Redo; }
    QCheckBox& MoveByMouseSwitch() const { return *MoveByMouse; }

    // TFormSettingsOwner
    QWidget& FormSettingWidget() override { return *this; }
    QString FormSettingRootTag() const override { return QStringLiteral("FormSetting_LayoutEditor"); }
    QString FormSettingFileName() const override { return QStringLiteral("FormLayoutEditor.Setting"); }
    TFormKeys FormSettingKeys() const override { return TFormKeys::PositionOnly; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenus();
    QWidget* BuildMoveGroup(QWidget* parent);
    QWidget* BuildPage(int page);
    void ShowStatus(const QString& text);
    void AskLoad();
    void AskSave();
    void SyncAids();
    void SetLayoutEditing(bool editing);

    TLayoutEditor& Editor;
    TMessagePresenter& Messages;
    TSystemSound* Sound;
    TLayoutEditorFileActions Actions;
    QTreeWidget* Tree = nullptr;
    QStackedWidget* Pages = nullptr;
    std::vector<QWidget*> PageWidgets; // nullptr until the page is first shown
    QLabel* StatusLine = nullptr;
    QAction* Undo = nullptr;
    QAction* Redo = nullptr;
    QCheckBox* MoveByMouse = nullptr;
    QGroupBox* AidsGroup = nullptr;
    QSpinBox* GridStepBox = nullptr;
    QCheckBox* ShowGridSwitch = nullptr;
    QCheckBox* SnapSwitch = nullptr;
    QCheckBox* OriginSwitch = nullptr;
};
