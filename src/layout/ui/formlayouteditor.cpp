/*
 * Builds the layout editor window: a page list and the object-move and placement-aid controls on
 * the left, and a stack of pages on the right. Each page holds one settings group for each layout
 * section whose page number matches. A page's widgets are built only when it is first shown. The
 * aid controls write straight into TLayoutEditor, and SyncAids reads them back whenever the editor
 * signals a change. Load, save, reset and item-switch commands go to the optional callbacks in
 * TLayoutEditorFileActions, and their results appear in a time-stamped status line. Showing the
 * window stops counter effects on the main display, and closing it restarts them.
 */
#include "layout/ui/formlayouteditor.h"

#include "core/messagepresenter.h"
#include "core/statushistory.h"
#include "core/systemsound.h"
#include "layout/layouteditrules.h"
#include "layout/ui/fpcounter.h"
#include "layout/ui/layouteditor.h"
#include "layout/ui/layouteditortexts.h"
#include "layout/ui/layoutfiledialogs.h"
#include "layout/ui/layoutlookcopypanel.h"
#include "layout/ui/layoutsettinggroup.h"
#include "layout/ui/maindisplay.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTime>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QScrollArea>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTreeWidget>
#include <QUndoStack>
#include <QVBoxLayout>

namespace {

namespace T = TLayoutEditorTexts;

// The layer of a page that has a layer panel, for the look copy panels.
bool PageLayer(int page, TLayerPanelId& panel) {
    // Only pages 2, 3, 4 and 6 have a layer. For any other page the result is false and panel is
    // left as the caller set it.
    switch (page) {
    case 2:
        panel = TLayerPanelId::lpGames;
        return true;
    case 3:
        panel = TLayerPanelId::lpBonus;
        return true;
    case 4:
        panel = TLayerPanelId::lpCoins;
        return true;
    case 6:
        panel = TLayerPanelId::lpSubCounter;
        return true;
    default:
        return false;
    }
}

// lpSubCounter, and any value not listed, falls through to the sub counter title.
const QString& ValueCopyTitle(TLayerPanelId panel) {
    switch (panel) {
    case TLayerPanelId::lpGames:
        return T::Copy_ValueGroup_Games;
    case TLayerPanelId::lpBonus:
        return T::Copy_ValueGroup_Bonus;
    case TLayerPanelId::lpCoins:
        return T::Copy_ValueGroup_Coins;
    case TLayerPanelId::lpSubCounter:
        break;
    }
    return T::Copy_ValueGroup_SubCounter;
}

// Only caption and counter sections belong to a layer; the section's Index is looked up in the
// matching inventory.
bool InLayer(const TLayoutSectionEntry& section, TLayerPanelId panel) {
    if (section.Target == TLayoutSectionTargetKind::lstCaption)
        return CaptionInventoryEntry(static_cast<TMainCaptionItem>(section.Index)).Layer == panel;
    if (section.Target == TLayoutSectionTargetKind::lstCounter)
        return CounterInventoryEntry(static_cast<TMainCounterItem>(section.Index)).Layer == panel;
    return false;
}

} // namespace

TForm_LayoutEditor::TForm_LayoutEditor(TLayoutEditor& editor, TMessagePresenter& messages,
                                       TSystemSound* sound, TLayoutEditorFileActions actions, QWidget* parent)
    : QMainWindow(parent), Editor(editor), Messages(messages), Sound(sound), Actions(std::move(actions)),
      PageWidgets(T::PageCount, nullptr) {
    setWindowTitle(T::Caption);
    setObjectName(QStringLiteral("Form_LayoutEditor"));
    // Built first, so the undo and redo actions exist before any page uses the editor.
    BuildMenus();

    auto* client = new QWidget(this);
    auto* row = new QHBoxLayout(client);
    row->setContentsMargins(4, 4, 4, 4);
    auto* left = new QVBoxLayout();
    Tree = new QTreeWidget(client);
    Tree->setHeaderHidden(true);
    Tree->setRootIsDecorated(false);
    // One top-level item per page in the order of T::Pages, so an item's index is its page number;
    // ShowPage and the tree's change handler both rely on this.
    for (const T::TPageText& page : T::Pages)
        Tree->addTopLevelItem(new QTreeWidgetItem(QStringList{page.Entry}));
    Tree->setFixedWidth(260);
    left->addWidget(Tree, 1);
    left->addWidget(BuildMoveGroup(client));
    row->addLayout(left);
    Pages = new QStackedWidget(client);
    // An empty widget keeps each page's slot in the stack until ShowPage builds the real page.
    for (int page = 0; page < T::PageCount; ++page)
        Pages->addWidget(new QWidget(Pages)); // stand-ins until a page is first shown
    row->addWidget(Pages, 1);
    setCentralWidget(client);

    StatusLine = new QLabel(this);
    statusBar()->addWidget(StatusLine, 1);
    connect(Tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        // The current item can be null, for example while the tree is cleared.
        if (item != nullptr)
            ShowPage(Tree->indexOfTopLevelItem(item));
    });
    connect(&Editor, &TLayoutEditor::AidsChanged, this, &TForm_LayoutEditor::SyncAids);
    connect(&Editor, &TLayoutEditor::MoveByMouseChanged, this, &TForm_LayoutEditor::SyncAids);
    // Every table entry with the chosen name is brought forward: its page is shown first, which
    // builds the page, because Group finds groups only on built pages. Scrolling works because
    // BuildPage makes each page a QScrollArea.
    connect(&Editor, &TLayoutEditor::SelectionChanged, this, [this](const QString& section) {
        // The page and group of the item chosen on the main window come forward.
        for (const TLayoutSectionEntry& entry : LayoutSectionTable()) {
            if (entry.Name != section)
                continue;
            ShowPage(T::PageOfSection(entry));
            if (TLayoutSettingGroup* group = Group(section)) {
                group->SetOpen(true);
                if (auto* scroll = qobject_cast<QScrollArea*>(Pages->currentWidget()))
                    scroll->ensureWidgetVisible(group);
            }
        }
    });
    // The first page is built here; every other page is built when it is first shown.
    ShowPage(0);
    // Adds the menu bar and status bar heights so the client area gets about ClientWidth by
    // ClientHeight.
    resize(ClientWidth, ClientHeight + menuBar()->sizeHint().height() + statusBar()->sizeHint().height());
    SyncAids();
}

TForm_LayoutEditor::~TForm_LayoutEditor() = default;

void TForm_LayoutEditor::BuildMenus() {
    QMenu* file = menuBar()->addMenu(T::Menu_File);
    file->addAction(T::Menu_FileLoad, this, &TForm_LayoutEditor::AskLoad);
    file->addAction(T::Menu_FileSave, this, &TForm_LayoutEditor::AskSave);
    file->addSeparator();
    file->addAction(T::Menu_Close, this, &QWidget::close);

    QMenu* edit = menuBar()->addMenu(T::Menu_Edit);
    // Actions created from the editor's undo stack enable and retitle themselves as that stack
    // changes.
    Undo = Editor.UndoStack().createUndoAction(this, T::Menu_Undo);
    Undo->setShortcut(QKeySequence::Undo);
    Redo = Editor.UndoStack().createRedoAction(this, T::Menu_Redo);
    // Redo answers both Ctrl+Shift+Z and the platform's own redo keys.
    Redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence::Redo});
    edit->addAction(Undo);
    edit->addAction(Redo);

    QMenu* reset = menuBar()->addMenu(T::Menu_Reset);
    reset->addAction(T::Menu_ResetSettings, this, [this] { ResetLayout(); });

    QMenu* view = menuBar()->addMenu(T::Menu_View);
    QAction* itemSwitch = view->addAction(T::Menu_ItemSwitch, this, [this] {
        if (Actions.ShowItemSwitch)
            Actions.ShowItemSwitch();
    });
    // Greyed out when no callback is given; the handler still checks in case it is triggered
    // anyway.
    itemSwitch->setEnabled(static_cast<bool>(Actions.ShowItemSwitch));
}

QWidget* TForm_LayoutEditor::BuildMoveGroup(QWidget* parent) {
    auto* group = new QGroupBox(T::Group_ObjectMove, parent);
    auto* column = new QVBoxLayout(group);
    MoveByMouse = new QCheckBox(T::MoveByMouse, group);
    column->addWidget(MoveByMouse);
    AidsGroup = new QGroupBox(T::Group_PlacementAids, group);
    auto* aids = new QGridLayout(AidsGroup);
    aids->addWidget(new QLabel(T::GridStep, AidsGroup), 0, 0);
    GridStepBox = new QSpinBox(AidsGroup);
    GridStepBox->setRange(LayoutGridStepMin, LayoutGridStepMax);
    GridStepBox->setValue(Editor.GridStep());
    aids->addWidget(GridStepBox, 0, 1);
    ShowGridSwitch = new QCheckBox(T::ShowGrid, AidsGroup);
    SnapSwitch = new QCheckBox(T::SnapToGrid, AidsGroup);
    OriginSwitch = new QCheckBox(T::ShowLayerOrigin, AidsGroup);
    aids->addWidget(ShowGridSwitch, 1, 0, 1, 2);
    aids->addWidget(SnapSwitch, 2, 0, 1, 2);
    aids->addWidget(OriginSwitch, 3, 0, 1, 2);
    column->addWidget(AidsGroup);

    // Each control writes into the editor directly. The editor's change signals then run SyncAids,
    // which blocks these controls so the value is not written back again.
    connect(MoveByMouse, &QCheckBox::toggled, &Editor, &TLayoutEditor::SetMoveByMouse);
    connect(GridStepBox, &QSpinBox::valueChanged, &Editor, &TLayoutEditor::SetGridStep);
    connect(ShowGridSwitch, &QCheckBox::toggled, &Editor, &TLayoutEditor::SetGridVisible);
    connect(SnapSwitch, &QCheckBox::toggled, &Editor, &TLayoutEditor::SetSnapToGrid);
    connect(OriginSwitch, &QCheckBox::toggled, &Editor, &TLayoutEditor::SetLayerOriginVisible);
    return group;
}

void TForm_LayoutEditor::SyncAids() {
    // Blocks signals so that refreshing the controls does not call the editor's setters again.
    const QSignalBlocker b1(MoveByMouse), b2(GridStepBox), b3(ShowGridSwitch), b4(SnapSwitch),
        b5(OriginSwitch);
    MoveByMouse->setChecked(Editor.MoveByMouse());
    // Placement aids can be used only while moving by mouse, and snapping only while the grid is
    // shown.
    AidsGroup->setEnabled(Editor.MoveByMouse());
    GridStepBox->setValue(Editor.GridStep());
    ShowGridSwitch->setChecked(Editor.GridVisible());
    SnapSwitch->setChecked(Editor.SnapToGrid());
    SnapSwitch->setEnabled(Editor.GridVisible());
    OriginSwitch->setChecked(Editor.LayerOriginVisible());
}

void TForm_LayoutEditor::ShowPage(int page) {
    // Page numbers outside the list are ignored.
    if (page < 0 || page >= T::PageCount)
        return;
    auto& widget = PageWidgets[static_cast<std::size_t>(page)];
    if (widget == nullptr) {
        widget = BuildPage(page);
        QWidget* standIn = Pages->widget(page);
        // Inserting at the page's index pushes the empty widget one slot up; removing it then
        // leaves every page at its own index.
        Pages->insertWidget(page, widget);
        Pages->removeWidget(standIn);
        standIn->deleteLater();
    }
    Pages->setCurrentIndex(page);
    // Blocked so that selecting the item does not emit currentItemChanged and call ShowPage again.
    const QSignalBlocker blocker(Tree);
    Tree->setCurrentItem(Tree->topLevelItem(page));
}

int TForm_LayoutEditor::CurrentPage() const {
    return Pages->currentIndex();
}

QWidget* TForm_LayoutEditor::BuildPage(int page) {
    auto* scroll = new QScrollArea(Pages);
    scroll->setWidgetResizable(true);
    auto* content = new QWidget(scroll);
    auto* column = new QVBoxLayout(content);
    auto* title = new QLabel(QStringLiteral("<b>%1</b>").arg(T::Pages[page].Page), content);
    column->addWidget(title);
    std::vector<const TLayoutSectionEntry*> captions, values, ratios;
    TLayerPanelId panel = TLayerPanelId::lpGames;
    // On a layer page, sections of that layer are gathered by family for the look copy panels.
    const bool layerPage = PageLayer(page, panel);
    // Groups are added in table order, one for each section whose page number matches.
    for (const TLayoutSectionEntry& section : LayoutSectionTable()) {
        if (T::PageOfSection(section) != page)
            continue;
        auto* group = new TLayoutSettingGroup(Editor, section, content);
        column->addWidget(group);
        if (layerPage && InLayer(section, panel)) {
            if (section.Family == TLayoutSectionFamily::lsfCaption)
                captions.push_back(&section);
            else if (section.Family == TLayoutSectionFamily::lsfCounterValue)
                values.push_back(&section);
            else if (section.Family == TLayoutSectionFamily::lsfRatio)
                ratios.push_back(&section);
        }
    }
    // A page of one item opens its group at once.
    const auto groups = content->findChildren<TLayoutSettingGroup*>();
    if (groups.size() == 1)
        groups.front()->SetOpen(true);
    if (layerPage) {
        // A copy panel appears only for two or more sections of one family: one caption gives no
        // panel, two captions give one.
        if (captions.size() > 1)
            column->addWidget(new TLayoutLookCopyPanel(Editor, Sound, T::Copy_CaptionGroup,
                                                       T::Copy_SourceCaption, captions, content));
        if (values.size() > 1)
            column->addWidget(new TLayoutLookCopyPanel(Editor, Sound, ValueCopyTitle(panel),
                                                       T::Copy_SourceValue, values, content));
        if (ratios.size() > 1)
            column->addWidget(new TLayoutLookCopyPanel(Editor, Sound, T::Copy_RatioGroup, T::Copy_SourceValue,
                                                       ratios, content));
    }
    column->addStretch(1);
    scroll->setWidget(content);
    return scroll;
}

// Looks up a group by object name on built pages only; it returns null for a section whose page
// has not been shown yet.
TLayoutSettingGroup* TForm_LayoutEditor::Group(const QString& section) const {
    for (QWidget* page : PageWidgets) {
        if (page == nullptr)
            continue;
        if (auto* group = page->findChild<TLayoutSettingGroup*>(section))
            return group;
    }
    return nullptr;
}

std::vector<TLayoutLookCopyPanel*> TForm_LayoutEditor::CopyPanels(int page) const {
    std::vector<TLayoutLookCopyPanel*> panels;
    // Empty for an out-of-range page or a page not yet built.
    if (page >= 0 && page < T::PageCount && PageWidgets[static_cast<std::size_t>(page)] != nullptr) {
        for (auto* panel : PageWidgets[static_cast<std::size_t>(page)]->findChildren<TLayoutLookCopyPanel*>())
            panels.push_back(panel);
    }
    return panels;
}

void TForm_LayoutEditor::ShowStatus(const QString& text) {
    // The tooltip repeats the full line, in case the label cuts it off.
    const QString line = TAppStatus::TimePrefix(QDateTime::currentDateTime()) + text;
    StatusLine->setText(line);
    StatusLine->setToolTip(line);
}

QString TForm_LayoutEditor::StatusText() const {
    return StatusLine->text();
}

void TForm_LayoutEditor::AskLoad() {
    // An empty folder is passed when no folder callback is set.
    const QString path = AskLayoutFileToLoad(this, Actions.LayoutFolder ? Actions.LayoutFolder() : QString());
    if (!path.isEmpty())
        LoadLayoutFile(path);
}

void TForm_LayoutEditor::AskSave() {
    const QString path = AskLayoutFileToSave(this, Actions.LayoutFolder ? Actions.LayoutFolder() : QString());
    if (!path.isEmpty())
        SaveLayoutFile(path);
}

bool TForm_LayoutEditor::LoadLayoutFile(const QString& path) {
    // A missing load callback counts as a failure. The status line names the path either way, and
    // the sound plays only on success.
    if (!Actions.Load || !Actions.Load(path)) {
        ShowStatus(T::Status_LoadFailed + path);
        return false;
    }
    ShowStatus(T::Status_Loaded + path);
    if (Sound != nullptr)
        Sound->Play(TSystemSound::TKind::Information);
    return true;
}

bool TForm_LayoutEditor::SaveLayoutFile(const QString& path) {
    if (!Actions.Save || !Actions.Save(path)) {
        ShowStatus(T::Status_SaveFailed + path);
        return false;
    }
    ShowStatus(T::Status_Saved + path);
    if (Sound != nullptr)
        Sound->Play(TSystemSound::TKind::Information);
    return true;
}

bool TForm_LayoutEditor::ResetLayout() {
    // With no reset callback it returns false without asking; a declined question also returns
    // false and changes nothing.
    if (!Actions.Reset || !Messages.AskYesNo(T::Reset_Title, T::Reset_Question))
        return false;
    Actions.Reset();
    if (Sound != nullptr)
        Sound->Play(TSystemSound::TKind::Information);
    ShowStatus(T::Status_Reset);
    return true;
}

void TForm_LayoutEditor::SetLayoutEditing(bool editing) {
    // Sets the flag on the display counter of every inventory item.
    for (const TCounterInventoryEntry& entry : CounterInventory())
        Editor.Display().Counter(entry.Item).SetCounterEffectStop_NowLayoutEditing(editing);
}

void TForm_LayoutEditor::showEvent(QShowEvent* event) {
    SetLayoutEditing(true);
    QMainWindow::showEvent(event);
}

void TForm_LayoutEditor::closeEvent(QCloseEvent* event) {
    // Mouse moving is turned off before the counter effects run again.
    Editor.SetMoveByMouse(false);
    SetLayoutEditing(false);
    QMainWindow::closeEvent(event);
}
