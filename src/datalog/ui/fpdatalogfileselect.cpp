/*
 * Pairs a folder tree of the games-log root and its direct subfolders with a read-only table of
 * the chosen folder's files, and reports the chosen file through FileChosen. MakeFolderList
 * rebuilds the tree with its signals blocked and then calls SelectFolder, which reloads
 * TDataLogFileModel and clears the file choice. A row change in the grid goes through
 * OnRowSelected, which stores SelectedName and emits it, while header clicks sort inside the model
 * and reselect the previous file by name. The context menu's commands change folders on disk
 * through DataLogFileList and then call MakeFolderList to rebuild the tree around the resulting
 * folder.
 */
#include "datalog/ui/fpdatalogfileselect.h"

#include "core/messagepresenter.h"
#include "core/ui/readonlygrid.h"

#include <QAbstractButton>
#include <QAbstractTableModel>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QUrl>
#include <QVBoxLayout>

#include <array>

namespace {
const QString RootItemText = QStringLiteral("データログフォルダ");
const QString FolderPrefix = QStringLiteral("GamesLog/");
const QString CreateFolderText = QStringLiteral("データフォルダの作成");
const QString RenameFolderText = QStringLiteral("データフォルダ名変更");
const QString RemoveFolderText = QStringLiteral("データフォルダの削除");
const QString OpenFileBrowserText = QStringLiteral("エクスプローラー起動");
const QString RenameCaption = QStringLiteral("データフォルダのリネーム");
const QString RenameNewName = QStringLiteral("新しい名前");
const QString RenameOldName = QStringLiteral("元の名前");
const QString RenameButton = QStringLiteral("リネーム");
const QString CancelButton = QStringLiteral("キャンセル");
const QString RenameFailed = QStringLiteral("データフォルダの名前を変更できませんでした。");
const QString RemoveQuestion =
    QStringLiteral("データフォルダを削除しますか？\r\n(空のフォルダのみ削除できます)");
const QString RemoveFailed =
    QStringLiteral("データフォルダを削除できませんでした。\r\nフォルダが空ではありません。");
const QString CreateFailed = QStringLiteral("データフォルダを作成できませんでした。");
const QString AscendingMark = QStringLiteral("[▲]");
const QString DescendingMark = QStringLiteral("[▼]");
const std::array<QString, 3> ColumnTitles{QStringLiteral("ログファイル名"), QStringLiteral("更新日"),
                                          QStringLiteral("メモ")};
// Tree items carry their subfolder name under this role; the root carries an empty string, which
// SelectFolder reads as the games-log folder itself.
constexpr int SubFolderRole = Qt::UserRole + 1;
} // namespace

// Table model over the file list that holds the sort state itself: the grid view does no sorting,
// and the header texts show which column is sorted and in which direction.
class TDataLogFileModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    QList<TDataLogFileInfo> Files;
    // Empty after SetFiles, meaning the list keeps the order DataLogFileList::ListFiles returned
    // and no header carries a mark.
    std::optional<TDataLogFileSortColumn> SortColumn;
    Qt::SortOrder SortOrder = Qt::AscendingOrder;

    // Replaces the list and drops any sort; headerDataChanged is emitted so the header re-reads
    // HeaderText, whose marks depend on SortColumn.
    void SetFiles(QList<TDataLogFileInfo> files) {
        beginResetModel();
        Files = std::move(files);
        SortColumn.reset();
        endResetModel();
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    }
    void SortBy(TDataLogFileSortColumn column) {
        // Clicking the sorted column while ascending turns it descending; any other click (a new
        // column, or the same column already descending) sorts ascending. Example: FileName
        // ascending, a click on FileName gives descending, another gives ascending, then a click
        // on TimeStamp gives TimeStamp ascending.
        SortOrder = (SortColumn == column && SortOrder == Qt::AscendingOrder) ? Qt::DescendingOrder
                                                                              : Qt::AscendingOrder;
        SortColumn = column;
        beginResetModel();
        DataLogFileList::Sort(Files, column, SortOrder);
        endResetModel();
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    }
    QString HeaderText(int column) const {
        // column must be 0 to 2, since at() checks the index against the three titles; headerData
        // bounds the section before calling.
        QString text = ColumnTitles.at(static_cast<std::size_t>(column));
        // Only the name and date columns can show a mark, because the memo column is never sorted.
        // Example: TimeStamp sorted descending makes column 1 read its title followed by
        // DescendingMark.
        if ((column == 0 && SortColumn == TDataLogFileSortColumn::FileName) ||
            (column == 1 && SortColumn == TDataLogFileSortColumn::TimeStamp))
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
        // Only display and tooltip text are given; every other role gets an empty variant, so the
        // view uses its defaults.
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
            return {};
        const TDataLogFileInfo& info = Files.at(index.row());
        switch (index.column()) {
        case 0:
            return info.FileName;
        case 1:
            return info.TimeStamp;
        default:
            // The memo is kept with CR LF line ends; one line in the grid.
            return role == Qt::ToolTipRole ? info.Memo : info.Memo.simplified();
        }
    }
    // Vertical headers and other roles fall back to the base class.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
            section < columnCount())
            return HeaderText(section);
        return QAbstractTableModel::headerData(section, orientation, role);
    }
};

// The default RenameAsker opens AskDataFolderRename over this widget, and SetRenameAsker can
// replace it. The layout is a zero-margin splitter with the folder tree on the left and the file
// grid on the right.
TFPDataLogFileSelect::TFPDataLogFileSelect(const QString& gamesLogFolder, TMemoReader readMemo,
                                           TMessagePresenter& messages, QWidget* parent)
    : QWidget(parent), GamesLogFolder(gamesLogFolder), ReadMemo(std::move(readMemo)), Messages(messages),
      RenameAsker([this](const QString& oldName) { return AskDataFolderRename(this, oldName); }) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* splitter = new QSplitter(this);
    layout->addWidget(splitter);

    FolderTree = new QTreeWidget(splitter);
    FolderTree->setHeaderHidden(true);
    FolderTree->setContextMenuPolicy(Qt::CustomContextMenu);
    // A null item is ignored. MakeFolderList and SelectFolder block the tree's signals while they
    // change the current item, so this handler does not run again for those changes.
    connect(FolderTree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item)
            SelectFolder(item->data(0, SubFolderRole).toString());
    });
    connect(FolderTree, &QWidget::customContextMenuRequested, this, &TFPDataLogFileSelect::ShowFolderMenu);

    Model = new TDataLogFileModel(this);
    FileGrid = NewReadOnlyRowGrid(splitter);
    FileGrid->setModel(Model);
    FileGrid->setColumnWidth(0, 200);
    FileGrid->setColumnWidth(1, 140);
    // Only sections 0 and 1 sort; a click on the memo column does nothing.
    connect(FileGrid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (section == 0)
            SortByHeaderClick(TDataLogFileSortColumn::FileName);
        else if (section == 1)
            SortByHeaderClick(TDataLogFileSortColumn::TimeStamp);
    });
    // Connected after setModel, because setting a model gives the view a new selection model; one
    // taken before would not report this model's rows.
    connect(FileGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { OnRowSelected(); });
    // Double-click first refreshes the choice so FileChosen listeners see the clicked file, then
    // presses the next-action button only when one is set, enabled and a file name is held, so a
    // double-click chooses and continues in one step.
    connect(FileGrid, &QTableView::doubleClicked, this, [this] {
        OnRowSelected();
        if (NextActionButton && NextActionButton->isEnabled() && !SelectedName.isEmpty())
            NextActionButton->click();
    });
    // Extra width goes to the grid three to one; the initial split is 160 and 520 pixels.
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 3);
    splitter->setSizes({160, 520});
}

// The requested subfolder is matched by exact name; when it is empty or not found, the root item
// stays selected.
void TFPDataLogFileSelect::MakeFolderList(const QString& selectSubFolder) {
    QTreeWidgetItem* selected = nullptr;
    {
        // Signals are blocked so clear() and setCurrentItem do not fire currentItemChanged on
        // half-built items; the folder is then listed once, after the blocker is released.
        const QSignalBlocker block(FolderTree);
        FolderTree->clear();
        auto* root = new QTreeWidgetItem(FolderTree, {RootItemText});
        root->setData(0, SubFolderRole, QString());
        selected = root;
        for (const QString& name : DataLogFileList::SubFolders(GamesLogFolder)) {
            auto* child = new QTreeWidgetItem(root, {name});
            child->setData(0, SubFolderRole, name);
            if (name == selectSubFolder)
                selected = child;
        }
        root->setExpanded(true);
        FolderTree->setCurrentItem(selected);
    }
    SelectFolder(selected->data(0, SubFolderRole).toString());
}

// Lists the files of the root (empty subFolder) or of GamesLogFolder/subFolder, drops any sort,
// and keeps the tree's current item in step when the call did not come from the tree.
void TFPDataLogFileSelect::SelectFolder(const QString& subFolder) {
    CurrentSubFolder = subFolder;
    const QString folder = subFolder.isEmpty() ? GamesLogFolder : QDir(GamesLogFolder).filePath(subFolder);
    Model->SetFiles(DataLogFileList::ListFiles(folder, ReadMemo));
    for (QTreeWidgetItemIterator it(FolderTree); *it; ++it) {
        // Moves the current item only when it differs, and with signals blocked, so the
        // currentItemChanged handler does not call back into this method.
        if ((*it)->data(0, SubFolderRole).toString() == subFolder && FolderTree->currentItem() != *it) {
            const QSignalBlocker block(FolderTree);
            FolderTree->setCurrentItem(*it);
        }
    }
    // The model reset leaves no current row, so the file choice is cleared and listeners get an
    // empty name.
    SelectedName.clear();
    emit FileChosen(QString());
}

// Finds the first row whose name matches exactly and makes it current and selected; OnRowSelected
// is called explicitly because currentRowChanged does not fire when that row was already current.
// Returns false, leaving the choice untouched, when the file is not listed.
bool TFPDataLogFileSelect::SelectFile(const QString& fileName) {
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

void TFPDataLogFileSelect::OnRowSelected() {
    const QModelIndex current = FileGrid->currentIndex();
    // An invalid current index, as with an empty list or after a model reset, yields an empty
    // name.
    SelectedName = current.isValid() ? Model->Files.at(current.row()).FileName : QString();
    emit FileChosen(SelectedName);
}

QString TFPDataLogFileSelect::SelectedFolder() const {
    // Relative to the log root, not a full path. Example: no subfolder gives "GamesLog/",
    // subfolder "A" gives "GamesLog/A/".
    return CurrentSubFolder.isEmpty() ? FolderPrefix : FolderPrefix + CurrentSubFolder + QLatin1Char('/');
}

// The name is kept before sorting because the model reset clears the grid's current index; it is
// then found again by name in its new row. With no file chosen nothing is reselected.
void TFPDataLogFileSelect::SortByHeaderClick(TDataLogFileSortColumn column) {
    const QString selected = SelectedName;
    Model->SortBy(column);
    if (!selected.isEmpty())
        SelectFile(selected);
}

const QList<TDataLogFileInfo>& TFPDataLogFileSelect::Files() const {
    return Model->Files;
}

QString TFPDataLogFileSelect::HeaderText(int column) const {
    return Model->HeaderText(column);
}

void TFPDataLogFileSelect::ShowFolderMenu(const QPoint& pos) {
    // The menu acts on the folder already current, not on the item under the cursor; rename and
    // remove are disabled while the root is current.
    const bool onSubFolder = !CurrentSubFolder.isEmpty();
    QMenu menu(this);
    menu.addAction(CreateFolderText, this, &TFPDataLogFileSelect::CreateFolder);
    menu.addAction(RenameFolderText, this, &TFPDataLogFileSelect::RenameSelectedFolder)
        ->setEnabled(onSubFolder);
    menu.addAction(RemoveFolderText, this, &TFPDataLogFileSelect::RemoveSelectedFolder)
        ->setEnabled(onSubFolder);
    menu.addSeparator();
    menu.addAction(OpenFileBrowserText, this,
                   [this] { QDesktopServices::openUrl(QUrl::fromLocalFile(GamesLogFolder)); });
    // pos arrives in viewport coordinates from customContextMenuRequested; exec blocks until the
    // menu closes, so the stack menu outlives its actions.
    menu.exec(FolderTree->viewport()->mapToGlobal(pos));
}

void TFPDataLogFileSelect::CreateFolder() {
    // DataLogFileList picks the new folder's name; on success the tree is rebuilt with that folder
    // selected, on failure an error is shown and nothing changes.
    const std::optional<QString> made = DataLogFileList::CreateNewFolder(GamesLogFolder);
    if (!made) {
        Messages.ShowMyMsgDialog(TMsgDialogType::Error, CreateFolderText, CreateFailed);
        return;
    }
    MakeFolderList(*made);
}

void TFPDataLogFileSelect::RenameSelectedFolder() {
    // Does nothing on the root or when the asker was cleared with SetRenameAsker.
    if (CurrentSubFolder.isEmpty() || !RenameAsker)
        return;
    const QString oldName = CurrentSubFolder;
    // The answer is trimmed; an empty answer (cancel) or the unchanged name returns before
    // anything on disk is touched.
    const QString newName = RenameAsker(oldName).trimmed();
    if (newName.isEmpty() || newName == oldName)
        return;
    if (!DataLogFileList::RenameFolder(GamesLogFolder, oldName, newName)) {
        Messages.ShowMyMsgDialog(TMsgDialogType::Error, RenameCaption, RenameFailed);
        return;
    }
    // The tree is rebuilt only after a successful rename, selecting the folder under its new name.
    MakeFolderList(newName);
}

void TFPDataLogFileSelect::RemoveSelectedFolder() {
    // Asks first; DataLogFileList::RemoveEmptyFolder refuses folders that still hold files, which
    // the error text tells the user.
    if (CurrentSubFolder.isEmpty() || !Messages.AskYesNo(RemoveFolderText, RemoveQuestion))
        return;
    if (!DataLogFileList::RemoveEmptyFolder(GamesLogFolder, CurrentSubFolder)) {
        Messages.ShowMyMsgDialog(TMsgDialogType::Error, RemoveFolderText, RemoveFailed);
        return;
    }
    // The removed folder cannot be reselected, so the rebuilt tree selects the root.
    MakeFolderList();
}

// Modal rename dialog: the new-name field starts as the old name with its text selected so typing
// replaces it, and the old name sits read-only beneath. Returns empty on cancel; on accept it
// returns the text as typed, untrimmed, which may equal oldName, and RenameSelectedFolder trims it
// and ignores an unchanged name.
QString AskDataFolderRename(QWidget* parent, const QString& oldName) {
    QDialog dialog(parent);
    dialog.setWindowTitle(RenameCaption);
    // All widgets are children of the stack dialog and are deleted with it when the function
    // returns, after newEdit's text is read.
    auto* form = new QFormLayout(&dialog);
    auto* newEdit = new QLineEdit(oldName, &dialog);
    auto* oldEdit = new QLineEdit(oldName, &dialog);
    oldEdit->setReadOnly(true);
    form->addRow(RenameNewName, newEdit);
    form->addRow(RenameOldName, oldEdit);
    auto* buttons = new QDialogButtonBox(&dialog);
    buttons->addButton(RenameButton, QDialogButtonBox::AcceptRole);
    buttons->addButton(CancelButton, QDialogButtonBox::RejectRole);
    form->addRow(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    newEdit->selectAll();
    // Width is fixed at 360 while height follows the laid-out contents.
    dialog.resize(360, dialog.sizeHint().height());
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return newEdit->text();
}
