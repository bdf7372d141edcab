/*
 * Builds the editor window, with a page tree on the left and a stack of scroll-wrapped setting
 * pages on the right. Each tree item stores its stack index, and Pages keeps every page in the
 * order it was added. SetPages pushes one record into all pages, and PagesSetting collects one
 * back from them. Reset, load, quick setup and the converter's confirmation all go through
 * SetPages. Saving goes through PagesSetting and SavedSetting. Every file dialog goes through
 * ChooseFile, which a FileChooser can replace. A note overlay covers the window each time it is
 * shown until the user acknowledges it.
 */
#include "machineconfig/ui/formmachineconfigeditor.h"

#include "core/appfolders.h"
#include "core/messagepresenter.h"
#include "core/statushistory.h"
#include "machineconfig/machineconfigeditor.h"
#include "machineconfig/machineconfigfile.h"
#include "machineconfig/machineconfigpresets.h"
#include "machineconfig/machineconfigtexts.h"
#include "machineconfig/ui/formmachineconfigconvert.h"
#include "machineconfig/ui/machineconfigeditorpages.h"
#include "machineconfig/ui/machineconfigeditortexts.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace Texts = MachineConfigEditorTexts;

namespace {

// "説明(*.a)|*.a|説明2(*.*)|*.*" as Qt's file dialogs take it: the descriptions joined by ";;".
QString QtFilter(const QString& WindowsFilter) {
    // Odd entries are patterns and are dropped, because the pattern already sits in parentheses in
    // each description. For example, "A(*.a)|*.a|B(*.*)|*.*" splits into four parts, keeps indexes
    // 0 and 2, and returns "A(*.a);;B(*.*)".
    const QStringList parts = WindowsFilter.split(u'|');
    QStringList descriptions;
    for (qsizetype i = 0; i < parts.size(); i += 2)
        descriptions.append(parts[i]);
    return descriptions.join(QStringLiteral(";;"));
}

// Only web addresses go to the browser: a setting must not be able to open a local program.
bool IsWebAddress(const QString& Address) {
    const QUrl url(Address, QUrl::StrictMode);
    return url.isValid() && !url.host().isEmpty() &&
           (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"));
}

} // namespace

TForm_MachineConfigEditor::TForm_MachineConfigEditor(const TAppFolders& Folders, TMessagePresenter& Messages,
                                                     THooks Hooks, QWidget* Parent)
    : QWidget(Parent, Qt::Window), Folders(Folders), Messages(Messages), Hooks(std::move(Hooks)) {
    setObjectName(QStringLiteral("TForm_MachineConfigEditor"));
    setWindowTitle(Texts::WindowCaption);
    resize(1040, 760);
    auto* layout = new QVBoxLayout(this);
    // BuildMenu casts layout() to QVBoxLayout, so the layout above must already be set on this
    // widget.
    BuildMenu();

    auto* splitter = new QSplitter(this);
    Tree = new QTreeWidget(splitter);
    Tree->setHeaderHidden(true);
    Tree->setMinimumWidth(190);
    Tree->setMaximumWidth(240);
    Stack = new QStackedWidget(splitter);
    splitter->addWidget(Tree);
    splitter->addWidget(Stack);
    splitter->setStretchFactor(1, 1);
    layout->addWidget(splitter, 1);
    StatusLine = new QLabel(this);
    StatusLine->setFrameShape(QFrame::StyledPanel);
    layout->addWidget(StatusLine);

    BasicPage = new TFPMCE_BasicPage;
    SignalDetectPage = new TFPMCE_SignalDetectPage;
    OptDetectPage = new TFPMCE_OptDetectPage;
    TimingPage = new TFPMCE_TimingPage;
    GamesCountPage = new TFPMCE_GamesCountPage;
    // There is one signal-type page for each bonus signal type, and each page is told its type
    // index.
    for (int t = 0; t < BonusSignalTypeCount; ++t)
        SignalPages[static_cast<std::size_t>(t)] = new TFPMCE_SignalTypePage(t);
    ChainPage = new TFPMCE_ChainPage;
    FilesPage = new TFPMCE_FilesPage;
    QuickSetupPage = new TFPMCE_QuickSetupPage;
    SettingEstimatePage = new TFPMCE_SettingEstimatePage;

    // The AddPage order sets the order of Pages, which is also the order in which SetPages and
    // PagesSetting visit the pages. The optional-detection and timing pages are children of the
    // detection item.
    AddPage(nullptr, Texts::PageBasic, BasicPage);
    QTreeWidgetItem* detect = AddPage(nullptr, Texts::PageSignalDetect, SignalDetectPage);
    OptDetectItem = AddPage(detect, Texts::PageOptDetect, OptDetectPage);
    TimingItem = AddPage(detect, Texts::PageTiming, TimingPage);
    AddPage(nullptr, Texts::PageGamesCount, GamesCountPage);
    const std::array<QString, BonusSignalTypeCount> signalCaptions{Texts::PageSignal1, Texts::PageSignal2,
                                                                   Texts::PageSignal3, Texts::PageSignalOpt};
    for (std::size_t t = 0; t < SignalPages.size(); ++t)
        AddPage(nullptr, signalCaptions[t], SignalPages[t]);
    AddPage(nullptr, Texts::PageChain, ChainPage);
    AddPage(nullptr, Texts::PageFiles, FilesPage);
    AddPage(nullptr, Texts::PageSettingEstimate, SettingEstimatePage);
    AddPage(nullptr, Texts::PageQuickSetup, QuickSetupPage);
    Tree->expandAll();
    // Item is null when the tree loses its current item. Otherwise the stack index stored by
    // AddPage picks the page to show.
    connect(Tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* Item) {
        if (Item)
            Stack->setCurrentIndex(Item->data(0, Qt::UserRole).toInt());
    });

    // The games count matrix and the signal pages show the same switches.
    for (std::size_t t = 0; t < SignalPages.size(); ++t)
        for (std::size_t j = 0; j < mjJobCount; ++j)
            if (SignalPages[t]->Jobs[j] && GamesCountPage->Jobs[t][j])
                MirrorControls(SignalPages[t]->Jobs[j], GamesCountPage->Jobs[t][j]);
    // The signal pages describe counters by the basic page's current captions, so they are
    // refreshed whenever the counters change.
    connect(BasicPage, &TFPMCE_BasicPage::CountersChanged, this, [this] { RefreshCounterDescriptions(); });
    connect(SignalDetectPage->UseExpert, &QCheckBox::toggled, this, [this] { UpdateExpertPages(); });
    connect(FilesPage->LayoutBrowse, &QPushButton::clicked, this, [this] {
        // Only the file name goes into the setting, not the folder it was chosen from.
        const QString path = ChooseFile(TFileRole::LayoutFile, this->Folders.Path(TAppFolders::Layout));
        if (!path.isEmpty())
            FilesPage->LayoutFile->setText(QFileInfo(path).fileName());
    });
    connect(FilesPage->MemoBrowse, &QPushButton::clicked, this, [this] {
        const QString path = ChooseFile(TFileRole::MemoFile, this->Folders.Path(TAppFolders::PlayMemo));
        if (!path.isEmpty())
            FilesPage->MemoFile->setText(QFileInfo(path).fileName());
    });
    connect(QuickSetupPage->Apply, &QPushButton::clicked, this,
            [this] { ApplyQuickSetup(QuickSetupPage->Types->currentRow()); });

    BuildNote();
    RefreshCounterDescriptions();
    // Fills every page with the reset record without asking, and shows the reset status.
    ResetSettings(false);
    // Selecting the first top-level item fires currentItemChanged, which shows that item's page.
    Tree->setCurrentItem(Tree->topLevelItem(0));
}

TForm_MachineConfigEditor::~TForm_MachineConfigEditor() = default;

void TForm_MachineConfigEditor::BuildMenu() {
    auto* menuBar = new QMenuBar(this);
    // Relies on the QVBoxLayout created in the constructor before BuildMenu is called.
    static_cast<QVBoxLayout*>(layout())->setMenuBar(menuBar);
    QMenu* file = menuBar->addMenu(Texts::MenuFile);
    connect(file->addAction(Texts::MenuLoad), &QAction::triggered, this, [this] { LoadWithDialog(); });
    connect(file->addAction(Texts::MenuSave), &QAction::triggered, this, [this] { SaveWithDialog(); });
    file->addSeparator();
    connect(file->addAction(Texts::MenuClose), &QAction::triggered, this, &QWidget::close);
    QMenu* reset = menuBar->addMenu(Texts::MenuReset);
    connect(reset->addAction(Texts::MenuResetAll), &QAction::triggered, this,
            [this] { ResetSettings(true); });
    QMenu* uploader = menuBar->addMenu(Texts::MenuUploader);
    UploaderMenuAction = uploader->addAction(Texts::MenuUploaderOpen);
    connect(UploaderMenuAction, &QAction::triggered, this, [this] { OpenUploader(); });
    // The address is rechecked each time the menu opens, so a changed program setting takes effect
    // without reopening the window.
    connect(uploader, &QMenu::aboutToShow, this, [this] { UpdateUploaderAction(); });
    QMenu* convert = menuBar->addMenu(Texts::MenuConvert);
    connect(convert->addAction(Texts::MenuConvertOpen), &QAction::triggered, this,
            [this] { OpenConverter(); });
    UpdateUploaderAction();
}

void TForm_MachineConfigEditor::BuildNote() {
    // A child frame laid over the whole window. showEvent and resizeEvent keep its geometry equal
    // to rect().
    Note = new QFrame(this);
    Note->setAutoFillBackground(true);
    Note->setFrameShape(QFrame::Box);
    // The selector matches by object name, so the background applies to this frame only and not to
    // the QLabel inside it, which is also a QFrame.
    Note->setStyleSheet(
        QStringLiteral("QFrame#MachineConfigEditorNote { background: rgba(255, 255, 240, 235); }"));
    Note->setObjectName(QStringLiteral("MachineConfigEditorNote"));
    auto* layout = new QVBoxLayout(Note);
    layout->addStretch();
    auto* text = new QLabel(Texts::NoteText, Note);
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    layout->addWidget(text);
    auto* ok = new QPushButton(Texts::NoteOk, Note);
    layout->addWidget(ok, 0, Qt::AlignCenter);
    layout->addStretch();
    connect(ok, &QPushButton::clicked, this, [this] {
        NoteAcknowledged = true;
        Note->hide();
    });
    Note->hide();
}

QTreeWidgetItem* TForm_MachineConfigEditor::AddPage(QTreeWidgetItem* Parent, const QString& Caption,
                                                    TFPMCE_Page* Page) {
    // Each page is wrapped in a scroll area, and the stack index of that wrapper is what the tree
    // item stores.
    auto* scroll = new QScrollArea(Stack);
    scroll->setWidget(Page);
    scroll->setWidgetResizable(true);
    const int index = Stack->addWidget(scroll);
    // A null Parent makes a top-level item.
    auto* item = Parent ? new QTreeWidgetItem(Parent, {Caption}) : new QTreeWidgetItem(Tree, {Caption});
    item->setData(0, Qt::UserRole, index);
    Pages.push_back(Page);
    return item;
}

void TForm_MachineConfigEditor::showEvent(QShowEvent* Event) {
    QWidget::showEvent(Event);
    UpdateUploaderAction();
    // Shown on every show until its OK button sets NoteAcknowledged. raise() puts it above the
    // splitter, which was created earlier.
    if (!NoteAcknowledged) {
        Note->setGeometry(rect());
        Note->show();
        Note->raise();
    }
}

void TForm_MachineConfigEditor::resizeEvent(QResizeEvent* Event) {
    QWidget::resizeEvent(Event);
    // Runs even while the note is hidden, so it already fits the window the next time it appears.
    Note->setGeometry(rect());
}

bool TForm_MachineConfigEditor::NoteVisible() const {
    return Note->isVisible();
}

QString TForm_MachineConfigEditor::StatusText() const {
    return StatusLine->text();
}

void TForm_MachineConfigEditor::ShowStatus(const QString& Text) {
    StatusLine->setText(TAppStatus::TimePrefix(QDateTime::currentDateTime()) + Text);
}

bool TForm_MachineConfigEditor::SelectPage(const QString& Caption) {
    // MatchRecursive also finds child items such as the optional-detection page. If two items
    // share a caption, the first one found is selected.
    const QList<QTreeWidgetItem*> found = Tree->findItems(Caption, Qt::MatchExactly | Qt::MatchRecursive);
    if (found.isEmpty())
        return false;
    Tree->setCurrentItem(found.front());
    return true;
}

void TForm_MachineConfigEditor::RefreshCounterDescriptions() {
    // The pages receive a function rather than texts, so each call reads BasicPage's captions at
    // that moment.
    const auto description = [this](int Counter) { return BasicPage->CounterDescription(Counter); };
    for (TFPMCE_SignalTypePage* page : SignalPages)
        page->SetCounterDescriptions(description);
}

void TForm_MachineConfigEditor::UpdateExpertPages() {
    // Both the tree items and the pages themselves are disabled, so an expert-only page can
    // neither be reached nor edited.
    const bool expert = SignalDetectPage->UseExpert->isChecked();
    OptDetectItem->setDisabled(!expert);
    TimingItem->setDisabled(!expert);
    OptDetectPage->setEnabled(expert);
    TimingPage->setEnabled(expert);
}

void TForm_MachineConfigEditor::UpdateUploaderAction() {
    // With no hook the address is empty, which fails IsWebAddress and disables the action.
    const QString address = Hooks.UploaderAddress ? Hooks.UploaderAddress().trimmed() : QString();
    UploaderMenuAction->setEnabled(IsWebAddress(address));
}

void TForm_MachineConfigEditor::OpenUploader() {
    // The address is checked again here because it can change between the menu being shown and
    // being clicked.
    const QString address = Hooks.UploaderAddress ? Hooks.UploaderAddress().trimmed() : QString();
    if (!IsWebAddress(address))
        return;
    // The hook, when set, takes the place of the system browser call.
    if (Hooks.OpenWebPage)
        Hooks.OpenWebPage(address);
    else
        QDesktopServices::openUrl(QUrl(address));
}

void TForm_MachineConfigEditor::OpenConverter() {
    // The converter is created once, as a child of this window, and is then reused. Restart clears
    // its entries on every opening.
    if (!ConvertForm) {
        ConvertForm = new TForm_MachineConfigConvert(
            Messages, [this](const TXMLMachineConfigSetting& Setting) { ApplyConvertedSetting(Setting); },
            this);
        ConvertForm->SetFileChooser(
            [this](const QString& Folder) { return ChooseFile(TFileRole::OldConfig, Folder); });
    }
    ConvertForm->Restart();
    ConvertForm->show();
    ConvertForm->raise();
    ConvertForm->activateWindow();
}

QString TForm_MachineConfigEditor::ChooseFile(TFileRole Role, const QString& Folder) {
    // A set FileChooser replaces every dialog, and in that case the folder is not created.
    if (FileChooser)
        return FileChooser(Role, Folder);
    // Creates the folder so that the dialog can open in it even on first use.
    QDir().mkpath(Folder);
    switch (Role) {
    case TFileRole::LoadConfig:
        return QFileDialog::getOpenFileName(this, Texts::MenuLoad, Folder,
                                            QtFilter(MachineConfigTexts::OpenDialogFilter));
    case TFileRole::SaveConfig:
        return QFileDialog::getSaveFileName(this, Texts::MenuSave, Folder,
                                            QtFilter(MachineConfigTexts::SaveDialogFilter));
    case TFileRole::LayoutFile:
        return QFileDialog::getOpenFileName(this, Texts::LabelLayoutFile, Folder,
                                            QtFilter(Texts::LayoutFilter));
    case TFileRole::MemoFile:
        return QFileDialog::getOpenFileName(this, Texts::LabelMemoFile, Folder, QtFilter(Texts::MemoFilter));
    case TFileRole::OldConfig:
        // Parenting the dialog to the converter window keeps it in front of that window rather
        // than the editor.
        return QFileDialog::getOpenFileName(ConvertForm ? static_cast<QWidget*>(ConvertForm) : this,
                                            Texts::MenuConvertOpen, Folder,
                                            QtFilter(MachineConfigConvertTexts::OldFileFilter));
    }
    // Reached only for a role outside the enum, and treated like a cancelled dialog.
    return QString();
}

void TForm_MachineConfigEditor::SetPages(const TXMLMachineConfigSetting& Setting) {
    // The pages are filled from the converted form that EditorPagesFromSetting returns, not from
    // the record as given.
    const TXMLMachineConfigSetting shown = EditorPagesFromSetting(Setting);
    for (TFPMCE_Page* page : Pages)
        page->SetFromSetting(shown);
    GamesCountPage->SetFromSetting(shown); // after the signal pages, whose switches it mirrors
    // Called explicitly, because the UseExpert toggled signal does not fire when the check state
    // is unchanged.
    UpdateExpertPages();
}

TXMLMachineConfigSetting TForm_MachineConfigEditor::PagesSetting() const {
    // Each page writes its own fields into one default record, in Pages order.
    TXMLMachineConfigSetting s;
    for (const TFPMCE_Page* page : Pages)
        page->WriteToSetting(s);
    return s;
}

TXMLMachineConfigSetting TForm_MachineConfigEditor::SavedSetting() const {
    return EditorSaveSetting(PagesSetting());
}

bool TForm_MachineConfigEditor::ResetSettings(bool Ask) {
    // With Ask false, the pages are reset without a question.
    if (Ask && !Messages.AskYesNo(Texts::ResetTitle, Texts::ResetQuestion))
        return false;
    SetPages(MachineConfigResetSetting());
    ShowStatus(Texts::ResetStatus);
    return true;
}

bool TForm_MachineConfigEditor::LoadFile(const QString& FileName) {
    TXMLMachineConfigSetting read;
    TMachineConfigReadError error;
    // On failure SetPages is never reached, so the pages keep their values.
    if (!ReadMachineConfigFromFile(FileName, read, &error)) {
        // "not found" for a missing file, "not valid" for anything else
        Messages.ShowMyMsgDialog(TMsgDialogType::Error, Texts::LoadFailedTitle,
                                 MachineConfigFaultText(error.Fault));
        return false;
    }
    SetPages(read);
    Messages.ShowMyMsgDialog(TMsgDialogType::Information, Texts::LoadedTitle,
                             Texts::LoadedText + QStringLiteral("\r\n") + FileName);
    ShowStatus(Texts::LoadedStatus + FileName);
    return true;
}

void TForm_MachineConfigEditor::LoadWithDialog() {
    const QString path = ChooseFile(TFileRole::LoadConfig, Folders.Path(TAppFolders::MachineConfig));
    if (!path.isEmpty())
        LoadFile(path);
}

bool TForm_MachineConfigEditor::SaveFile(const QString& FileName) {
    const TXMLMachineConfigSetting saved = SavedSetting();
    // The same pin check as in SaveWithDialog, repeated because SaveFile is public and can be
    // called without the dialog.
    if (!EditorPinsDistinct(saved)) {
        Messages.ShowMyMsgDialog(TMsgDialogType::Error, Texts::DuplicateTitle, Texts::DuplicateText);
        return false;
    }
    QString error;
    if (!WriteMachineConfig(FileName, saved, &error)) {
        Messages.ShowMyMsgDialog(TMsgDialogType::Error, Texts::SaveFailedTitle,
                                 Texts::SaveFailedText + QStringLiteral("\r\n") + FileName);
        return false;
    }
    Messages.ShowMyMsgDialog(TMsgDialogType::Information, Texts::SavedTitle,
                             Texts::SavedText + QStringLiteral("\r\n") + FileName);
    ShowStatus(Texts::SavedStatus + FileName);
    return true;
}

void TForm_MachineConfigEditor::SaveWithDialog() {
    // The pins are checked before the dialog, so a refused save asks for no file name.
    if (!EditorPinsDistinct(SavedSetting())) {
        Messages.ShowMyMsgDialog(TMsgDialogType::Error, Texts::DuplicateTitle, Texts::DuplicateText);
        return;
    }
    QString path = ChooseFile(TFileRole::SaveConfig, Folders.Path(TAppFolders::MachineConfig));
    if (path.isEmpty())
        return;
    // The extension is added only when the name has none: "abc" gets FileExtension appended, while
    // "abc.txt" is kept as it is.
    if (QFileInfo(path).suffix().isEmpty())
        path += MachineConfigTexts::FileExtension;
    SaveFile(path);
}

void TForm_MachineConfigEditor::ApplyQuickSetup(int PresetIndex) {
    const auto& presets = QuickSetupPresets();
    // Out-of-range indexes are ignored, including -1, which currentRow gives when no row is
    // selected.
    if (PresetIndex < 0 || PresetIndex >= static_cast<int>(presets.size()))
        return;
    SetPages(QuickSetupSetting(PresetIndex));
    ShowStatus(Texts::QuickSetupStatus + presets[static_cast<std::size_t>(PresetIndex)].Name);
}

void TForm_MachineConfigEditor::ApplyConvertedSetting(const TXMLMachineConfigSetting& Setting) {
    // Resetting first means that any control the converted record does not set shows its reset
    // value rather than what was entered before.
    SetPages(MachineConfigResetSetting());
    SetPages(Setting);
    // Returns the tree to its first page after the conversion.
    Tree->setCurrentItem(Tree->topLevelItem(0));
    ShowStatus(Texts::ConvertedStatus);
}
