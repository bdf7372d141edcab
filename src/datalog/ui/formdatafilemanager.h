#pragma once

#include <QWidget>

#include <functional>

class QPushButton;
class TAppFolders;
class TAppStatus;
class TDataCapture;
class TDataLogFileService;
class TMessagePresenter;

// "データログファイルの管理": the entry to saving the current play, resuming a saved one with
// the machine configuration in use, and rebuilding a data log file from an automatic backup.
class TForm_DataFileManager : public QWidget {
    Q_OBJECT
public:
    TForm_DataFileManager(TDataLogFileService& service, TDataCapture& engine, const TAppFolders& folders,
                          TMessagePresenter& messages, TAppStatus& status, QWidget* parent = nullptr);

    // Shows the window on its menu.
    void ShowManagerMenu();

    // The three tasks, each with its file chooser (public so tests can drive them with a path).
    bool SaveTo(const QString& path, const QString& memo);
    bool LoadFrom(const QString& path);
    bool RebuildFrom(const QString& backupFolder);

    // Called after a load so that the rest of the program refreshes (virtual balance, …).
    void SetAfterLoad(std::function<void()> afterLoad) { AfterLoad = std::move(afterLoad); }
    // Shows the CSV export window (the export button is enabled once this is set).
    void SetOpenDataExport(std::function<void()> open);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ChooseAndSave();
    void ChooseAndLoad();
    void ChooseAndRebuild();
    void UpdateButtons();

    TDataLogFileService& Service;
    TDataCapture& Engine;
    const TAppFolders& Folders;
    TMessagePresenter& Messages;
    TAppStatus& Status;
    std::function<void()> AfterLoad;
    std::function<void()> OpenDataExport;
    class QPushButton* ExportButton = nullptr;
    QPushButton* SaveButton = nullptr;
    QPushButton* LoadButton = nullptr;
    QPushButton* RebuildButton = nullptr;
    QString LastFolder;
};
