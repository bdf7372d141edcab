#pragma once

#include "datalog/datalogfilelist.h"

#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;
class QTableView;
class QTreeWidget;
class QTreeWidgetItem;
class TDataLogFileModel;
class TMessagePresenter;

// The data log file chooser of the load and save pages: a tree of "GamesLog/" and its direct
// subfolders, and the ".rlbkz" files of the chosen folder with their time and file memo. Its
// context menu makes, renames and removes (empty) folders.
class TFPDataLogFileSelect : public QWidget {
    Q_OBJECT
public:
    using TMemoReader = std::function<std::optional<QString>(const QString& path)>;
    // Asks for a folder's new name (the rename dialog); an empty result cancels.
    using TRenameAsker = std::function<QString(const QString& oldName)>;

    TFPDataLogFileSelect(const QString& gamesLogFolder, TMemoReader readMemo, TMessagePresenter& messages,
                         QWidget* parent = nullptr);

    void SetNextActionButton(QAbstractButton* button) { NextActionButton = button; }
    void SetRenameAsker(TRenameAsker asker) { RenameAsker = std::move(asker); }

    // Fills the folder tree; selects the subfolder given ("" for the root) and lists it.
    void MakeFolderList(const QString& selectSubFolder = QString());
    void SelectFolder(const QString& subFolder);
    bool SelectFile(const QString& fileName);

    // "GamesLog/" plus the chosen subfolder with a trailing "/".
    QString SelectedFolder() const;
    const QString& SelectedSubFolder() const { return CurrentSubFolder; }
    const QString& SelectedFileName() const { return SelectedName; }

    void SortByHeaderClick(TDataLogFileSortColumn column);
    const QList<TDataLogFileInfo>& Files() const;
    QString HeaderText(int column) const;

    // The context menu's folder commands.
    void CreateFolder();
    void RenameSelectedFolder();
    void RemoveSelectedFolder();

signals:
    // A file was chosen (its name) or the choice was cleared (empty).
    void FileChosen(const QString& fileName);

private:
    void OnRowSelected();
    void ShowFolderMenu(const QPoint& pos);

    QString GamesLogFolder;
    TMemoReader ReadMemo;
    TMessagePresenter& Messages;
    TRenameAsker RenameAsker;
    QString CurrentSubFolder;
    QString SelectedName;
    QTreeWidget* FolderTree = nullptr;
    QTableView* FileGrid = nullptr;
    TDataLogFileModel* Model = nullptr;
    QAbstractButton* NextActionButton = nullptr;
};

// "データフォルダのリネーム": the new name with the old one beside it; the new name, or empty
// when cancelled or unchanged.
QString AskDataFolderRename(QWidget* parent, const QString& oldName);
