#pragma once

#include "machineconfig/machineconfigsetting.h"

#include <QList>
#include <QWidget>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QTableView;
class QTreeWidget;
class QTreeWidgetItem;
class TMachineConfigFileModel;

// Columns of the machine configuration chooser that sort on a header click.
enum class TMachineConfigSortColumn { None, FileName, MachineName };

// The usable configuration files ("*.rlbkmc") directly in a folder, read with the header reader,
// sorted by file name; at most MachineConfigFileInfoCapacity of them.
QList<TMachineConfigFileInfo> ListMachineConfigFiles(const QString& folder);

// The machine configuration file chooser: a tree of "MachineConfig/" and its direct subfolders,
// and the usable files of the chosen folder with their machine name, memo and layout file. The
// embedding page gives it a label for the chosen folder, an edit box for the chosen file name
// and the button a double click presses.
class TFPMachineConfigSelect : public QWidget {
    Q_OBJECT
public:
    explicit TFPMachineConfigSelect(const QString& machineConfigFolder, QWidget* parent = nullptr);

    void SetFolderLabel(QLabel* label) { FolderLabel = label; }
    void SetFileNameEdit(QLineEdit* edit) { FileNameEdit = edit; }
    void SetNextActionButton(QAbstractButton* button) { NextActionButton = button; }

    // Fills the folder tree and lists the root folder.
    void MakeFolderList();
    // Lists a folder: "" for the root, else a direct subfolder's name.
    void SelectFolder(const QString& subFolder);
    // Selects a listed file by name; false when it is not listed.
    bool SelectFile(const QString& fileName);

    // "MachineConfig/" plus the chosen subfolder with a trailing "/".
    QString SelectedFolder() const;
    // The chosen file's name, empty when none is chosen.
    const QString& SelectedMachineConfigFileName() const { return SelectedFileName; }
    // The chosen file relative to the application folder ("MachineConfig/…"), or empty.
    QString SelectedRelativePath() const;

    // Sorts as a click on the column's header does: ascending first, then alternating.
    void SortByHeaderClick(TMachineConfigSortColumn column);
    const QList<TMachineConfigFileInfo>& Files() const;
    QString HeaderText(int column) const;

signals:
    void SelectionChanged();

private:
    void OnRowSelected();
    void OnFolderItemChanged(QTreeWidgetItem* item);

    QString RootFolder;
    QString CurrentSubFolder;
    QString SelectedFileName;
    QTreeWidget* FolderTree = nullptr;
    QTableView* FileGrid = nullptr;
    TMachineConfigFileModel* Model = nullptr;
    QLabel* FolderLabel = nullptr;
    QLineEdit* FileNameEdit = nullptr;
    QAbstractButton* NextActionButton = nullptr;
};
