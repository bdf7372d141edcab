#pragma once

#include "machineconfig/machineconfigsetting.h"

#include <QWidget>

#include <array>
#include <functional>

class QAction;
class QFrame;
class QLabel;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TAppFolders;
class TMessagePresenter;
class TForm_MachineConfigConvert;
class TFPMCE_BasicPage;
class TFPMCE_ChainPage;
class TFPMCE_FilesPage;
class TFPMCE_GamesCountPage;
class TFPMCE_OptDetectPage;
class TFPMCE_Page;
class TFPMCE_QuickSetupPage;
class TFPMCE_SettingEstimatePage;
class TFPMCE_SignalDetectPage;
class TFPMCE_SignalTypePage;
class TFPMCE_TimingPage;

// "機種定義ファイルエディタ": creates and changes machine configuration files. It keeps the
// settings in its pages and builds a record only to load or save; it never touches the
// configuration that capture is using.
class TForm_MachineConfigEditor : public QWidget {
    Q_OBJECT
public:
    enum class TFileRole { LoadConfig, SaveConfig, LayoutFile, MemoFile, OldConfig };
    // Returns the chosen file's path, or an empty string when the dialog was cancelled.
    using TFileChooser = std::function<QString(TFileRole Role, const QString& Folder)>;

    struct THooks {
        // The configuration-file sharing page's address (a program setting; empty: none).
        std::function<QString()> UploaderAddress;
        // Opens a web page in the browser.
        std::function<void(const QString& Address)> OpenWebPage;
    };

    TForm_MachineConfigEditor(const TAppFolders& Folders, TMessagePresenter& Messages, THooks Hooks,
                              QWidget* Parent = nullptr);
    ~TForm_MachineConfigEditor() override;

    void SetFileChooser(TFileChooser Chooser) { FileChooser = std::move(Chooser); }

    // "設定項目の初期化": asks first when `Ask`; false when the user said no.
    bool ResetSettings(bool Ask);
    // Loads a configuration into the pages; an unusable file leaves them as they were.
    bool LoadFile(const QString& FileName);
    // Saves the pages after the pin check; false when refused or the write failed.
    bool SaveFile(const QString& FileName);
    // The menu commands, with their file dialogs.
    void LoadWithDialog();
    void SaveWithDialog();
    // The record that the pages hold (before the values without a control are set).
    TXMLMachineConfigSetting PagesSetting() const;
    // The record that saving writes.
    TXMLMachineConfigSetting SavedSetting() const;
    // "上記内容で設定する" for a quick setup preset.
    void ApplyQuickSetup(int PresetIndex);
    // The converter's confirmation: a reset without asking, then the converted record.
    void ApplyConvertedSetting(const TXMLMachineConfigSetting& Setting);
    void OpenConverter();
    void OpenUploader();

    // Selects the page of a tree item by its caption.
    bool SelectPage(const QString& Caption);
    QString StatusText() const;
    bool NoteVisible() const;
    QAction* UploaderAction() const { return UploaderMenuAction; }
    QTreeWidget* PageTree() const { return Tree; }
    TForm_MachineConfigConvert* Converter() const { return ConvertForm; }

    TFPMCE_BasicPage* BasicPage = nullptr;
    TFPMCE_SignalDetectPage* SignalDetectPage = nullptr;
    TFPMCE_OptDetectPage* OptDetectPage = nullptr;
    TFPMCE_TimingPage* TimingPage = nullptr;
    TFPMCE_GamesCountPage* GamesCountPage = nullptr;
    std::array<TFPMCE_SignalTypePage*, BonusSignalTypeCount> SignalPages{};
    TFPMCE_ChainPage* ChainPage = nullptr;
    TFPMCE_FilesPage* FilesPage = nullptr;
    TFPMCE_QuickSetupPage* QuickSetupPage = nullptr;
    TFPMCE_SettingEstimatePage* SettingEstimatePage = nullptr;

protected:
    void showEvent(QShowEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;

private:
    void BuildMenu();
    void BuildNote();
    QTreeWidgetItem* AddPage(QTreeWidgetItem* Parent, const QString& Caption, TFPMCE_Page* Page);
    void SetPages(const TXMLMachineConfigSetting& Setting);
    void ShowStatus(const QString& Text);
    void UpdateExpertPages();
    void UpdateUploaderAction();
    void RefreshCounterDescriptions();
    QString ChooseFile(TFileRole Role, const QString& Folder);

    const TAppFolders& Folders;
    TMessagePresenter& Messages;
    THooks Hooks;
    TFileChooser FileChooser;
    std::vector<TFPMCE_Page*> Pages;
    QTreeWidget* Tree = nullptr;
    QStackedWidget* Stack = nullptr;
    QLabel* StatusLine = nullptr;
    QFrame* Note = nullptr;
    QAction* UploaderMenuAction = nullptr;
    QTreeWidgetItem* OptDetectItem = nullptr;
    QTreeWidgetItem* TimingItem = nullptr;
    TForm_MachineConfigConvert* ConvertForm = nullptr;
    bool NoteAcknowledged = false; // "了解" hides the note until the program starts again
};
