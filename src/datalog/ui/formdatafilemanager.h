#pragma once

#include "datalog/datafileresume.h"
#include "datalog/datalogsavehistory.h"

#include <QWidget>

#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QTableView;
class TAppFolders;
class TAppStatus;
class TDataCapture;
class TDataLogFileService;
class TFPDataLogFileSelect;
class TFPMachineConfigSelect;
class TMessagePresenter;
class TSaveHistoryModel;
class TAutoBackupModel;

// "データログファイルの管理": the one place to start a new play, resume a saved one, save the
// current one, change the machine configuration, export CSV and rebuild data from an automatic
// backup. A menu page and one page per task (tabs without headers); each task returns to the
// menu. Everything it saves or loads goes through the data log file service.
class TForm_DataFileManager : public QWidget {
    Q_OBJECT
public:
    enum class TPage { Menu, NewPlay, ChooseAndLoad, LoadOnly, History, Save, ChangeConfig, Recovery };

    // Reads its switch from "AppSetting/DataLogFileManager.Setting"; the destructor writes it.
    TForm_DataFileManager(TDataLogFileService& service, TDataCapture& engine, const TAppFolders& folders,
                          TMessagePresenter& messages, TAppStatus& status, QWidget* parent = nullptr);
    ~TForm_DataFileManager() override;

    // Shows the window on its menu page.
    void ShowManagerMenu();
    void ShowPage(TPage page);
    TPage CurrentPage() const;

    // What the program does around a load (capture, layout, memo, refresh, backup).
    void SetResumeHooks(TDataFileResumeHooks hooks);
    // Shows the CSV export window (its button is enabled once this is set).
    void SetOpenDataExport(std::function<void()> open);

    // The configuration in use and the data log file last loaded or saved, relative to the
    // application folder.
    const QString& LastUseMachineConfigFile() const { return workLastUseMachineConfigFile; }
    const QString& LastLoadGamesLogFile() const { return workLastLoadGamesLogFile; }
    // A configuration was taken into use outside the manager (the start-up configuration).
    void MachineConfigTakenIntoUse(const QString& machineConfigFile);
    // The data reset of the main menu: the play no longer belongs to the last loaded file.
    void ForgetLastLoadGamesLogFile() { workLastLoadGamesLogFile.clear(); }

    bool DataLoadWithDataCaptureStart() const;
    void SetDataLoadWithDataCaptureStart(bool enabled);

    // The tasks as their pages' buttons run them, with names relative to the application folder.
    bool StartNewPlay(const QString& machineConfigFile, TCaptureStartAfterLoad startAfter);
    bool ResumePlay(TDataFileResumeKind kind, const QString& machineConfigFile, const QString& dataLogFile);
    // Asks first; the "LastSaveFile" names.
    bool ResumeLastSave();
    // The save page's "決定": folder relative to the application folder ("GamesLog/…/").
    bool SaveDataLog(const QString& folder, const QString& fileName, const QString& memo);
    // Asks first.
    bool ChangeMachineConfig(const QString& machineConfigFile);
    bool RecoverFromBackup(const QString& backupFolder);

    // The history as it was read when its page opened.
    const TDataLogSaveHistoryList& SaveHistory() const { return History; }
    QString SaveHistoryPath() const;
    QString SettingPath() const;

    // The pages' controls, for the tests that walk through them.
    struct TControls {
        QPushButton* NewPlayButton = nullptr;
        QPushButton* ChooseAndLoadButton = nullptr;
        QPushButton* UseLastSaveButton = nullptr;
        QLabel* LastSaveLabel = nullptr;
        QPushButton* LoadOnlyButton = nullptr;
        QPushButton* HistoryButton = nullptr;
        QPushButton* SaveButton = nullptr;
        QPushButton* ExportButton = nullptr;
        QPushButton* ChangeConfigButton = nullptr;
        QCheckBox* CaptureStartSwitch = nullptr;
        QPushButton* RecoveryButton = nullptr;

        TFPMachineConfigSelect* NewPlayChooser = nullptr;
        QCheckBox* NewPlayCaptureStart = nullptr;
        QPushButton* NewPlayDecide = nullptr;

        QTabWidget* LoadTabs = nullptr;
        TFPMachineConfigSelect* LoadConfigChooser = nullptr;
        TFPDataLogFileSelect* LoadFileChooser = nullptr;
        QPushButton* LoadNext = nullptr;

        QTabWidget* LoadOnlyTabs = nullptr;
        TFPDataLogFileSelect* LoadOnlyFileChooser = nullptr;
        QPushButton* LoadOnlyNext = nullptr;

        QTabWidget* HistoryTabs = nullptr;
        QTableView* HistoryGrid = nullptr;
        QPushButton* HistoryNext = nullptr;

        TFPDataLogFileSelect* SaveFileChooser = nullptr;
        QLineEdit* SaveFileName = nullptr;
        QPlainTextEdit* SaveMemo = nullptr;
        QPushButton* SaveDecide = nullptr;

        TFPMachineConfigSelect* ChangeConfigChooser = nullptr;
        QPushButton* ChangeConfigDecide = nullptr;

        QTabWidget* RecoveryTabs = nullptr;
        QTableView* BackupGrid = nullptr;
        QPushButton* RecoveryMake = nullptr;

        QWidget* ProgressPanel = nullptr;
        QLabel* ProgressCaption = nullptr;
        QLabel* ProgressText = nullptr;
    };
    const TControls& Controls() const { return Ui; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* MakeMenuPage();
    QWidget* MakeNewPlayPage();
    QWidget* MakeChooseAndLoadPage();
    QWidget* MakeLoadOnlyPage();
    TFPDataLogFileSelect* NewDataLogFileChooser(QWidget* parent);
    TFPMachineConfigSelect* NewMachineConfigChooser(QWidget* parent);
    QWidget* MakeHistoryPage();
    QWidget* MakeSavePage();
    QWidget* MakeChangeConfigPage();
    QWidget* MakeRecoveryPage();
    QWidget* PageFrame(const QString& title, const QString& note, QWidget* body, QList<QPushButton*> buttons);

    void OpenPage(TPage page);
    void ReturnToMenu();
    void UpdateButtons();
    void UpdateLoadNext();
    void UpdateLoadOnlyNext();
    void OnHistorySelected();
    void ShowProgress(const QString& caption, const QString& text);
    void HideProgress();
    void AfterSuccessfulLoad(const QString& machineConfigFile, const QString& dataLogFile);
    bool CaptureRunning() const;

    TDataLogFileService& Service;
    TDataCapture& Engine;
    const TAppFolders& Folders;
    TMessagePresenter& Messages;
    TAppStatus& Status;
    TDataFileResume Resume;
    TDataFileResumeHooks Hooks;
    std::function<void()> OpenDataExport;

    QString workLastUseMachineConfigFile;
    QString workLastLoadGamesLogFile;
    bool workDataLoadWithDataCaptureStart = false;
    bool workSaveAndChangeEnabled = false;
    QString LastSaveMachineConfigFile;
    QString LastSaveDataLogFile;
    TDataLogSaveHistoryList History;

    QStackedWidget* Pages = nullptr;
    TControls Ui;
    QPushButton* LoadBack = nullptr;
    QPushButton* LoadOnlyBack = nullptr;
    QPushButton* HistoryBack = nullptr;
    QLabel* LoadConfirmConfig = nullptr;
    QLabel* LoadConfirmLog = nullptr;
    QLabel* LoadOnlyConfirmLog = nullptr;
    QLabel* HistoryConfirmConfig = nullptr;
    QLabel* HistoryConfirmLog = nullptr;
    QLabel* HistoryConfirmConfigPicture = nullptr;
    QLabel* HistoryConfirmLogPicture = nullptr;
    QLabel* SaveFolderLabel = nullptr;
    QLabel* ProgressServiceText = nullptr;
    TSaveHistoryModel* HistoryModel = nullptr;
    TAutoBackupModel* BackupModel = nullptr;
};
