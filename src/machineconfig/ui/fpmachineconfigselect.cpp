/*
 * Lists the "*.rlbkmc" files of a folder by reading each file's header, and shows them in a
 * read-only grid that sorts by file name or machine name. A tree with the root folder and its
 * direct subfolders chooses which folder is listed. SelectFolder reloads the model and clears the
 * file choice. Row selection sets SelectedFileName, and both paths emit SelectionChanged.
 * SelectedRelativePath joins the "MachineConfig/" prefix, the subfolder and the chosen file name.
 */
#include "machineconfig/ui/fpmachineconfigselect.h"

#include "core/ui/readonlygrid.h"
#include "machineconfig/machineconfigfile.h"

#include <QAbstractButton>
#include <QAbstractTableModel>
#include <QCollator>
#include <QDesktopServices>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSplitter>
#include <QTableView>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace {
const QString RootItemText = QStringLiteral("機種定義フォルダ");
const QString FolderPrefix = QStringLiteral("MachineConfig/");
const QString OpenFileBrowserText = QStringLiteral("エクスプローラー起動");
const QString AscendingMark = QStringLiteral("[▲]");
const QString DescendingMark = QStringLiteral("[▼]");
const std::array<QString, 4> ColumnTitles{QStringLiteral("ファイル名"), QStringLiteral("機種名"),
                                          QStringLiteral("設定メモ"), QStringLiteral("レイアウトファイル")};
// Holds the subfolder name of each tree item. The value is an empty string for the root item.
constexpr int SubFolderRole = Qt::UserRole + 1;
} // namespace

QList<TMachineConfigFileInfo> ListMachineConfigFiles(const QString& folder) {
    // Lists files only, ordered by name, before the header reading below.
    const QFileInfoList entries =
        QDir(folder).entryInfoList({QStringLiteral("*.rlbkmc")}, QDir::Files, QDir::Name);
    QList<TMachineConfigFileInfo> files;
    for (const QFileInfo& entry : entries) {
        // Stops once the capacity is reached. Unreadable files are skipped and do not count toward
        // it.
        if (files.size() >= MachineConfigFileInfoCapacity)
            break;
        TXMLMachineConfigSetting setting;
        // A file whose header cannot be read is left out of the list.
        if (!ReadMachineConfigHeaderFromFile(entry.filePath(), setting))
            continue;
        files.append({entry.fileName(), setting.MachineName, setting.MachineConfigMemo,
                      setting.AdditionalLoadFiles.LayoutFileName});
    }
    return files;
}

// The rows of the chooser's grid, with the sort marks in the header.
class TMachineConfigFileModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    QList<TMachineConfigFileInfo> Files;
    TMachineConfigSortColumn SortColumn = TMachineConfigSortColumn::None;
    Qt::SortOrder SortOrder = Qt::AscendingOrder;

    // A new list clears the sort column, so no header shows a mark. headerDataChanged is emitted
    // so that the header redraws without the mark.
    void SetFiles(QList<TMachineConfigFileInfo> files) {
        beginResetModel();
        Files = std::move(files);
        SortColumn = TMachineConfigSortColumn::None;
        endResetModel();
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    }

    void SortBy(TMachineConfigSortColumn column) {
        // Clicking the same column while it is ascending flips it to descending, and every other
        // case sorts ascending. For example, FileName clicked three times gives ascending, then
        // descending, then ascending. Switching to MachineName starts again at ascending.
        SortOrder = (SortColumn == column && SortOrder == Qt::AscendingOrder) ? Qt::DescendingOrder
                                                                              : Qt::AscendingOrder;
        SortColumn = column;
        QCollator collator;
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        // Any column other than FileName sorts by MachineName. The lambda returns a reference, so
        // no key is copied for each comparison.
        const auto key = [column](const TMachineConfigFileInfo& info) -> const QString& {
            return column == TMachineConfigSortColumn::FileName ? info.FileName : info.MachineName;
        };
        beginResetModel();
        // The stable sort keeps rows with equal keys in their previous order. The collator
        // compares the keys without regard to case.
        std::stable_sort(Files.begin(), Files.end(), [&](const auto& a, const auto& b) {
            const int c = collator.compare(key(a), key(b));
            return SortOrder == Qt::AscendingOrder ? c < 0 : c > 0;
        });
        endResetModel();
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    }

    QString HeaderText(int column) const {
        QString text = ColumnTitles.at(static_cast<std::size_t>(column));
        // Only the file name and machine name columns can carry a sort mark.
        const bool marked = (column == 0 && SortColumn == TMachineConfigSortColumn::FileName) ||
                            (column == 1 && SortColumn == TMachineConfigSortColumn::MachineName);
        if (marked)
            text += SortOrder == Qt::AscendingOrder ? AscendingMark : DescendingMark;
        return text;
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(Files.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(ColumnTitles.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        // The tooltip shows the same text as the cell.
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
            return {};
        const TMachineConfigFileInfo& info = Files.at(index.row());
        switch (index.column()) {
        case 0:
            // completeBaseName drops only the last suffix, so "abc.rlbkmc" is shown as "abc".
            return QFileInfo(info.FileName).completeBaseName();
        case 1:
            return info.MachineName;
        case 2:
            return info.ConfigMemo;
        default:
            return info.AdditionalLayoutFile;
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        // Columns outside the range fall back to the base class's header text.
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
            section < columnCount())
            return HeaderText(section);
        return QAbstractTableModel::headerData(section, orientation, role);
    }
};

TFPMachineConfigSelect::TFPMachineConfigSelect(const QString& machineConfigFolder, QWidget* parent)
    : QWidget(parent), RootFolder(machineConfigFolder) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* splitter = new QSplitter(this);
    layout->addWidget(splitter);

    FolderTree = new QTreeWidget(splitter);
    FolderTree->setHeaderHidden(true);
    FolderTree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(FolderTree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { OnFolderItemChanged(item); });
    // The menu opens the root folder in the file browser, whichever item was under the cursor.
    connect(FolderTree, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        QMenu menu(this);
        menu.addAction(OpenFileBrowserText, this,
                       [this] { QDesktopServices::openUrl(QUrl::fromLocalFile(RootFolder)); });
        menu.exec(FolderTree->viewport()->mapToGlobal(pos));
    });

    Model = new TMachineConfigFileModel(this);
    FileGrid = NewReadOnlyRowGrid(splitter);
    FileGrid->setModel(Model);
    FileGrid->horizontalHeader()->setSectionsClickable(true);
    FileGrid->setColumnWidth(0, 180);
    FileGrid->setColumnWidth(1, 180);
    FileGrid->setColumnWidth(2, 160);
    connect(FileGrid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        // Only columns 0 and 1 sort. Clicks on the other columns do nothing.
        if (section == 0)
            SortByHeaderClick(TMachineConfigSortColumn::FileName);
        else if (section == 1)
            SortByHeaderClick(TMachineConfigSortColumn::MachineName);
    });
    connect(FileGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { OnRowSelected(); });
    // OnRowSelected runs first so that SelectedFileName matches the clicked row. The next button
    // is then clicked only if it exists, is enabled and a file is chosen.
    connect(FileGrid, &QTableView::doubleClicked, this, [this] {
        OnRowSelected();
        if (NextActionButton && NextActionButton->isEnabled() && !SelectedFileName.isEmpty())
            NextActionButton->click();
    });
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 3);
    splitter->setSizes({160, 480});
}

void TFPMachineConfigSelect::MakeFolderList() {
    // Blocks currentItemChanged while the tree is rebuilt. SelectFolder is called explicitly at
    // the end instead.
    const QSignalBlocker block(FolderTree);
    FolderTree->clear();
    auto* root = new QTreeWidgetItem(FolderTree, {RootItemText});
    root->setData(0, SubFolderRole, QString());
    // Only one level of subfolders is listed.
    for (const QString& name : QDir(RootFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        auto* child = new QTreeWidgetItem(root, {name});
        child->setData(0, SubFolderRole, name);
    }
    root->setExpanded(true);
    FolderTree->setCurrentItem(root);
    SelectFolder(QString());
}

void TFPMachineConfigSelect::OnFolderItemChanged(QTreeWidgetItem* item) {
    if (item)
        SelectFolder(item->data(0, SubFolderRole).toString());
}

void TFPMachineConfigSelect::SelectFolder(const QString& subFolder) {
    CurrentSubFolder = subFolder;
    // An empty subfolder stands for the root folder itself.
    const QString folder = subFolder.isEmpty() ? RootFolder : QDir(RootFolder).filePath(subFolder);
    Model->SetFiles(ListMachineConfigFiles(folder));
    // The old choice is cleared because the list has been replaced.
    SelectedFileName.clear();
    FileGrid->clearSelection();
    if (FileNameEdit)
        FileNameEdit->clear();
    if (FolderLabel)
        FolderLabel->setText(SelectedFolder());
    // Keep the tree showing the listed folder when a caller chose it by name.
    for (QTreeWidgetItemIterator it(FolderTree); *it; ++it) {
        // The blocker keeps the tree change from calling OnFolderItemChanged and listing the
        // folder a second time.
        if ((*it)->data(0, SubFolderRole).toString() == subFolder && FolderTree->currentItem() != *it) {
            const QSignalBlocker block(FolderTree);
            FolderTree->setCurrentItem(*it);
        }
    }
    emit SelectionChanged();
}

bool TFPMachineConfigSelect::SelectFile(const QString& fileName) {
    // Matches the file name exactly, with case counted. On no match the current selection is left
    // unchanged.
    for (int row = 0; row < Model->rowCount(); ++row) {
        if (Model->Files.at(row).FileName == fileName) {
            FileGrid->setCurrentIndex(Model->index(row, 0));
            FileGrid->selectRow(row);
            OnRowSelected();
            return true;
        }
    }
    return false;
}

void TFPMachineConfigSelect::OnRowSelected() {
    const QModelIndex current = FileGrid->currentIndex();
    // With no current row, the chosen file name becomes empty.
    SelectedFileName = current.isValid() ? Model->Files.at(current.row()).FileName : QString();
    if (FileNameEdit)
        FileNameEdit->setText(SelectedFileName);
    emit SelectionChanged();
}

QString TFPMachineConfigSelect::SelectedFolder() const {
    // For example, the root gives "MachineConfig/", and subfolder "a" gives "MachineConfig/a/".
    return CurrentSubFolder.isEmpty() ? FolderPrefix : FolderPrefix + CurrentSubFolder + QLatin1Char('/');
}

QString TFPMachineConfigSelect::SelectedRelativePath() const {
    // Empty when no file is chosen, rather than just the folder.
    return SelectedFileName.isEmpty() ? QString() : SelectedFolder() + SelectedFileName;
}

void TFPMachineConfigSelect::SortByHeaderClick(TMachineConfigSortColumn column) {
    // The name is saved before sorting because the rows move, and it is then selected again at its
    // new row.
    const QString selected = SelectedFileName;
    Model->SortBy(column);
    if (!selected.isEmpty())
        SelectFile(selected);
}

const QList<TMachineConfigFileInfo>& TFPMachineConfigSelect::Files() const {
    return Model->Files;
}

QString TFPMachineConfigSelect::HeaderText(int column) const {
    return Model->HeaderText(column);
}
