/*
 * Runs the data log file manager window: a stack of pages, the menu plus one page per task, all
 * built in the constructor. Menu buttons go through OpenPage, which refreshes the target page's
 * choosers and lists before switching to it. Each page's decide button calls a task method
 * (StartNewPlay, ResumePlay, SaveDataLog, ChangeMachineConfig or RecoverFromBackup), which hands
 * the work to the Resume helper or the Service and, on success, records the files in use and
 * mostly closes the window. The work* fields and the LastSave* names read from the settings file
 * are shared by the pages and drive UpdateButtons. A progress panel covering every page is shown
 * through the Resume hook and the service's busy signal, and each task hides it once its call
 * returns.
 */
#include "datalog/ui/formdatafilemanager.h"

#include "capture/datacapture.h"
#include "core/appfolders.h"
#include "core/messagepresenter.h"
#include "core/statushistory.h"
#include "core/ui/readonlygrid.h"
#include "datalog/autobackuplist.h"
#include "datalog/datafilemanagersetting.h"
#include "datalog/datafileresumetexts.h"
#include "datalog/datalogfileservice.h"
#include "datalog/datalogtexts.h"
#include "datalog/ui/datafilemanagermodels.h"
#include "datalog/ui/fpdatalogfileselect.h"
#include "machineconfig/ui/fpmachineconfigselect.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// Several of these texts serve twice: NewPlayText, ChooseAndLoadText, HistoryText, SaveText and
// ChangeConfigText label a menu button and are also the heading of the page that button opens.
const QString WindowCaption = QStringLiteral("データログファイルの管理");

const QString GroupNew = QStringLiteral("データログの新規作成");
const QString GroupLoad = QStringLiteral("データログの読み込み");
const QString GroupSave = QStringLiteral("データログの保存");
const QString GroupConfig = QStringLiteral("機種定義");
const QString GroupCapture = QStringLiteral("データ取得");
const QString GroupRecover = QStringLiteral("データ復旧");
const QString NewPlayText = QStringLiteral("新規にプレイを開始する");
const QString ChooseAndLoadText = QStringLiteral("機種定義とデータログを選択しプレイ再開する");
const QString UseLastSaveText = QStringLiteral("前回保存したデータログを読み込みプレイ再開する");
// The "\r\n" in button texts is turned into "\n" by Plain when the menu button is made; texts
// passed straight to message dialogs keep their "\r\n".
const QString LoadOnlyText = QStringLiteral("現在使用している機種定義のまま\r\nデータログファイルを読み込む");
const QString HistoryText = QStringLiteral("保存履歴からデータログを選択しプレイ再開する");
const QString SaveText = QStringLiteral("プレイ情報をデータログに保存する");
const QString ExportText = QStringLiteral("現在のゲーム履歴とボーナス履歴をエクスポートする");
const QString ChangeConfigText = QStringLiteral("現在使用している機種定義ファイルを変更する");
const QString CaptureStartSwitchText =
    QStringLiteral("機種定義及びデータログ読み込み後、データ取得を開始する。");
const QString RecoveryText = QStringLiteral("取得データの復旧");
const QString CloseText = QStringLiteral("閉じる");
const QString LastSaveConfig = QStringLiteral("機種定義：");
const QString LastSaveLog = QStringLiteral("データログ：");

const QString BackToMenu = QStringLiteral("メニューに戻る");
const QString NextText = QStringLiteral("次へ");
const QString DecideText = QStringLiteral("決定");
const QString BackText = QStringLiteral("戻る");
const QString FolderCaption = QStringLiteral("フォルダ：");
const QString FileCaption = QStringLiteral("ファイル名：");

const QString NewPlayCaptureStart = QStringLiteral("データ取得も同時に開始する");
const QString NewPlayNote = QStringLiteral("使用する機種定義ファイルを選択してください。");

const QString LoadTab1 = QStringLiteral("１.【機種定義ファイルの選択】");
const QString LoadTab2 = QStringLiteral("２.【データログファイルの選択】");
const QString LoadTab3 = QStringLiteral("３.【読み込みファイルの確認】");
const QString ConfirmQuestion = QStringLiteral("以下のファイルを読み込みます。よろしいですか？");
const QString LoadOnlyTitle =
    QStringLiteral("現在使用している機種定義のまま、データログファイルを読み込むみます。");
const QString LoadOnlyTab1 = QStringLiteral("１.【データログファイルの選択】");
const QString LoadOnlyTab2 = QStringLiteral("２.【読み込みファイルの確認】");
const QString LoadOnlyNote = QStringLiteral(
    "注意：現在使用している機種定義ファイルによっては、データに不整合が発生する場合があります。");
const QString HistoryTab1 = QStringLiteral("１.【保存履歴の選択】");
const QString HistoryTab2 = QStringLiteral("２.【読み込みファイルの確認】");

const QString UseLastSaveCaption = QStringLiteral("プレイ再開");
const QString UseLastSaveQuestion = QStringLiteral("前回保存したデータログからプレイ再開しますか？");

const QString SaveTitle = QStringLiteral("データログファイルの保存");
const QString SaveMemoCaption = QStringLiteral("データログファイルメモ");
// Filled in OpenPage for the Save page: %1 with GamesValue.Total_TotalGames and %2 with
// GamesValue.NowGames_Games1st.
const QString SaveMemoPrefill = QStringLiteral("総ゲーム数：%1 ボーナス間：%2 ");
// SaveDataLog appends this to a file name that does not already end with it, comparing without
// regard to case.
const QString Extension = QStringLiteral(".rlbkz");
const QString BadNameCaption = QStringLiteral("データログファイル名エラー");
const QString BadNameText = QStringLiteral("ファイル名にフォルダの区切り文字は使用できません。");

const QString ChangeConfigNote =
    QStringLiteral("変更するタイミングによってはプレイデータに不整合が発生する可能性があります。");
const QString ChangeConfigCaption = QStringLiteral("機種定義ファイル変更確認");
const QString ChangeConfigQuestion = QStringLiteral(
    "データ取得用機種定義ファイルを変更しますか？\r\n(プレイデータに不整合が発生する場合があります)");

const QString RecoveryTitle = QStringLiteral("自動バックアップからプレイログファイルを作成します");
const QString RecoveryExplanation = QStringLiteral(
    "＝取得データの復旧について＝\n\n"
    "データ取得中は、環境設定で指定した間隔で取得データが自動的にバックアップされます。\n"
    "プログラムが正しく終了できなかった場合などに、このバックアップからデータログファイルを作成できます。\n\n"
    "作成したデータログファイルは「GamesLog/自動バックアップから作成/」フォルダに保存されます。\n"
    "作成後は「機種定義とデータログを選択しプレイ再開する」から読み込んでください。\n\n"
    "データ取得を再び開始したとき、保存も復旧もされていないバックアップは消さずに"
    "「デバイスID.previous-日時」フォルダへ退避され、この一覧に残ります (デバイスごとに新しい3つまで)。");
const QString RecoveryMakeText = QStringLiteral("ファイル作成");
const QString RecoveryRunningNote = QStringLiteral("※データ取得中は取得データの復旧は出来ません。");
const QString RecoveryCaption = QStringLiteral("自動バックアップからデータログファイル作成");
const QString RecoveryDone =
    QStringLiteral("GamesLog/自動バックアップから作成/ フォルダへ\r\nデータログファイルを作成しました。");
const QString RecoveryFailed = QStringLiteral("データログファイルの作成に失敗しました。");

// Minimum height of each menu button made by the button lambda in MakeMenuPage.
constexpr int MenuButtonHeight = 44;

// Returns a copy with each CRLF pair turned into LF, e.g. "A\r\nB" becomes "A\nB"; the argument is
// left unchanged.
QString Plain(const QString& text) {
    return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// The tab bar is hidden, so the user cannot switch tabs; only the Next and Back buttons of each
// wizard page change the current index, which keeps the steps in order.
QTabWidget* HeaderlessTabs(QWidget* parent) {
    auto* tabs = new QTabWidget(parent);
    tabs->tabBar()->hide();
    tabs->setDocumentMode(true);
    return tabs;
}

// "GamesLog/sub/name.rlbkz" → "sub" (empty for the root folder).
QString SubFolderOf(const QString& dataLogFile) {
    // Traced: "GamesLog/sub/name.rlbkz" leaves rest = "sub/name.rlbkz", the last '/' is at 3, so
    // "sub" is returned; "GamesLog/a/b/n.rlbkz" gives "a/b"; a file in the root has no slash and
    // gives an empty string.
    QString rest = WithoutLeadingFolder(dataLogFile, TAppFolders::GamesLog);
    const qsizetype slash = rest.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : rest.left(slash);
}
} // namespace

// Takes references to the service, engine, folders, message presenter and status, so all of them
// must outlive the window; Resume is built from the same objects.
TForm_DataFileManager::TForm_DataFileManager(TDataLogFileService& service, TDataCapture& engine,
                                             const TAppFolders& folders, TMessagePresenter& messages,
                                             TAppStatus& status, QWidget* parent)
    : QWidget(parent, Qt::Window), Service(service), Engine(engine), Folders(folders), Messages(messages),
      Status(status), Resume(service, engine, folders, messages, status) {
    setObjectName(QStringLiteral("TForm_DataFileManager"));
    setWindowTitle(WindowCaption);

    // Read before the pages are built, because MakeMenuPage sets the capture-start switch from
    // workDataLoadWithDataCaptureStart.
    const TDataFileManagerSetting setting = TDataFileManagerSetting::Load(SettingPath());
    workDataLoadWithDataCaptureStart = setting.DataLoadWithDataCaptureStart;
    LastSaveMachineConfigFile = setting.LastSaveMachineConfigFile;
    LastSaveDataLogFile = setting.LastSaveDataLogFile;

    auto* layout = new QVBoxLayout(this);
    Pages = new QStackedWidget(this);
    layout->addWidget(Pages);
    // The order here is the stack index that CurrentPage and OpenPage convert to and from TPage,
    // so it has to follow that enum's order.
    Pages->addWidget(MakeMenuPage());
    Pages->addWidget(MakeNewPlayPage());
    Pages->addWidget(MakeChooseAndLoadPage());
    Pages->addWidget(MakeLoadOnlyPage());
    Pages->addWidget(MakeHistoryPage());
    Pages->addWidget(MakeSavePage());
    Pages->addWidget(MakeChangeConfigPage());
    Pages->addWidget(MakeRecoveryPage());

    // The covering panel of a running load or save, over every page.
    Ui.ProgressPanel = new QWidget(this);
    // An opaque background lets the panel hide the page beneath it while it is raised.
    Ui.ProgressPanel->setAutoFillBackground(true);
    Ui.ProgressPanel->setObjectName(QStringLiteral("DataFileManagerProgress"));
    auto* panelLayout = new QVBoxLayout(Ui.ProgressPanel);
    panelLayout->addStretch();
    Ui.ProgressCaption = new QLabel(Ui.ProgressPanel);
    Ui.ProgressText = new QLabel(Ui.ProgressPanel);
    // Third label, filled only by the service's ProgressTextChanged signal; ShowProgress clears it
    // so an old line is not shown under a new caption.
    ProgressServiceText = new QLabel(Ui.ProgressPanel);
    QFont captionFont = Ui.ProgressCaption->font();
    // Caption drawn 1.4 times the default size and bold.
    captionFont.setPointSizeF(captionFont.pointSizeF() * 1.4);
    captionFont.setBold(true);
    Ui.ProgressCaption->setFont(captionFont);
    for (QLabel* label : {Ui.ProgressCaption, Ui.ProgressText, ProgressServiceText}) {
        label->setAlignment(Qt::AlignCenter);
        panelLayout->addWidget(label);
    }
    panelLayout->addStretch();
    Ui.ProgressPanel->hide();
    connect(&Service, &TDataLogFileService::ProgressTextChanged, ProgressServiceText, &QLabel::setText);
    // Reacts only when the service becomes busy; the panel is hidden by the task methods right
    // after their service or Resume call returns.
    connect(&Service, &TDataLogFileService::DataLoadSaveBusyChanged, this, [this](bool busy) {
        if (!busy)
            return;
        // A save always sets the save text. A load sets the load text only when the panel is
        // hidden, so a caption already set through the Resume ShowProgress hook is not
        // overwritten.
        if (Service.DataLoadSaveState() == TDataLogBusyState::Saving)
            ShowProgress(QString(), DataLogTexts::SavePanelText);
        else if (Ui.ProgressPanel->isHidden())
            ShowProgress(QString(), DataLogTexts::LoadPanelText);
    });

    // Called with empty hooks so Resume gets this window's ShowProgress from the start, before an
    // owner installs its own hooks.
    SetResumeHooks({});
    // Starting size in pixels; the progress panel follows it through resizeEvent.
    resize(760, 560);
}

// Only the capture-start flag is written here; the last-saved file names are written by
// SaveDataLog when a save succeeds.
TForm_DataFileManager::~TForm_DataFileManager() {
    TDataFileManagerSetting::SaveDataLoadWithDataCaptureStart(SettingPath(),
                                                              workDataLoadWithDataCaptureStart);
}

QString TForm_DataFileManager::SettingPath() const {
    // Both settings files live in the AppSetting folder, resolved through Folders.
    return Folders.Path(TAppFolders::AppSetting + TDataFileManagerSetting::FileName);
}

QString TForm_DataFileManager::SaveHistoryPath() const {
    return Folders.Path(TAppFolders::AppSetting + TDataLogSaveHistoryList::FileName);
}

// The caller's hooks are kept as given in Hooks, which CaptureRunning reads. Resume gets a copy
// whose ShowProgress always goes to this window's panel, so a ShowProgress supplied by the caller
// is not passed on.
void TForm_DataFileManager::SetResumeHooks(TDataFileResumeHooks hooks) {
    Hooks = std::move(hooks);
    TDataFileResumeHooks own = Hooks;
    own.ShowProgress = [this](const QString& caption, const QString& text) { ShowProgress(caption, text); };
    Resume.SetHooks(std::move(own));
}

void TForm_DataFileManager::SetOpenDataExport(std::function<void()> open) {
    OpenDataExport = std::move(open);
    // The export button is enabled only while a callback is set; passing an empty function
    // disables it again.
    Ui.ExportButton->setEnabled(static_cast<bool>(OpenDataExport));
}

bool TForm_DataFileManager::CaptureRunning() const {
    // Reports false when no CaptureRunning hook is installed.
    return Hooks.CaptureRunning && Hooks.CaptureRunning();
}

bool TForm_DataFileManager::DataLoadWithDataCaptureStart() const {
    return workDataLoadWithDataCaptureStart;
}

void TForm_DataFileManager::SetDataLoadWithDataCaptureStart(bool enabled) {
    // The switch's toggled handler writes this same field, so field and switch agree whichever one
    // changes first.
    workDataLoadWithDataCaptureStart = enabled;
    if (Ui.CaptureStartSwitch->isChecked() != enabled)
        Ui.CaptureStartSwitch->setChecked(enabled);
}

// Records a machine config put into use outside this window, for the next save's settings and
// history entry, and enables Save and Change config.
void TForm_DataFileManager::MachineConfigTakenIntoUse(const QString& machineConfigFile) {
    workLastUseMachineConfigFile = machineConfigFile;
    workSaveAndChangeEnabled = true;
    UpdateButtons();
}

// ---- pages -----------------------------------------------------------------------------------

QWidget* TForm_DataFileManager::PageFrame(const QString& title, const QString& note, QWidget* body,
                                          QList<QPushButton*> buttons) {
    // Wraps a page body in a bold heading, an optional note in red, and a bottom row holding the
    // back-to-menu button followed by the page's own buttons on the right.
    auto* page = new QWidget(Pages);
    auto* layout = new QVBoxLayout(page);
    auto* heading = new QLabel(title, page);
    QFont font = heading->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.2);
    heading->setFont(font);
    layout->addWidget(heading);
    if (!note.isEmpty()) {
        auto* noteLabel = new QLabel(note, page);
        noteLabel->setWordWrap(true);
        noteLabel->setStyleSheet(QStringLiteral("color: #B00000;"));
        layout->addWidget(noteLabel);
    }
    // Bodies and buttons are created without a parent by the Make*Page methods; giving them the
    // page here makes the page own and delete them.
    body->setParent(page);
    layout->addWidget(body, 1);
    auto* row = new QHBoxLayout;
    auto* back = new QPushButton(BackToMenu, page);
    // Every page's back button goes to the menu through ReturnToMenu, which also rereads the
    // last-saved names.
    connect(back, &QPushButton::clicked, this, &TForm_DataFileManager::ReturnToMenu);
    row->addWidget(back);
    row->addStretch();
    for (QPushButton* button : buttons) {
        button->setParent(page);
        button->setMinimumWidth(96);
        row->addWidget(button);
    }
    layout->addLayout(row);
    return page;
}

QWidget* TForm_DataFileManager::MakeMenuPage() {
    auto* page = new QWidget(Pages);
    auto* grid = new QGridLayout(page);
    // Menu buttons get their text through Plain and a common minimum height.
    const auto button = [page](const QString& text) {
        auto* b = new QPushButton(Plain(text), page);
        b->setMinimumHeight(MenuButtonHeight);
        return b;
    };
    // Each group box gets its own vertical layout, which the code below reaches through
    // box->layout().
    const auto group = [page](const QString& title) {
        auto* box = new QGroupBox(title, page);
        new QVBoxLayout(box);
        return box;
    };

    QGroupBox* newBox = group(GroupNew);
    Ui.NewPlayButton = button(NewPlayText);
    newBox->layout()->addWidget(Ui.NewPlayButton);

    QGroupBox* loadBox = group(GroupLoad);
    Ui.ChooseAndLoadButton = button(ChooseAndLoadText);
    Ui.UseLastSaveButton = button(UseLastSaveText);
    Ui.LastSaveLabel = new QLabel(page);
    Ui.LastSaveLabel->setWordWrap(true);
    Ui.LastSaveLabel->setStyleSheet(QStringLiteral("color: #404040;"));
    Ui.LoadOnlyButton = button(LoadOnlyText);
    Ui.HistoryButton = button(HistoryText);
    // The last-save label sits between the two resume buttons inside the load group.
    for (QWidget* w : std::initializer_list<QWidget*>{Ui.ChooseAndLoadButton, Ui.UseLastSaveButton,
                                                      Ui.LastSaveLabel, Ui.LoadOnlyButton, Ui.HistoryButton})
        loadBox->layout()->addWidget(w);

    QGroupBox* saveBox = group(GroupSave);
    Ui.SaveButton = button(SaveText);
    Ui.ExportButton = button(ExportText);
    // Stays disabled until SetOpenDataExport supplies a callback.
    Ui.ExportButton->setEnabled(false);
    saveBox->layout()->addWidget(Ui.SaveButton);
    saveBox->layout()->addWidget(Ui.ExportButton);

    QGroupBox* configBox = group(GroupConfig);
    Ui.ChangeConfigButton = button(ChangeConfigText);
    configBox->layout()->addWidget(Ui.ChangeConfigButton);

    QGroupBox* captureBox = group(GroupCapture);
    Ui.CaptureStartSwitch = new QCheckBox(CaptureStartSwitchText, page);
    // Starts from the value read from the settings file in the constructor.
    Ui.CaptureStartSwitch->setChecked(workDataLoadWithDataCaptureStart);
    captureBox->layout()->addWidget(Ui.CaptureStartSwitch);
    // Each toggle updates the field at once; the destructor persists it, and ResumePlay reads it
    // for every resume.
    connect(Ui.CaptureStartSwitch, &QCheckBox::toggled, this,
            [this](bool on) { workDataLoadWithDataCaptureStart = on; });

    QGroupBox* recoverBox = group(GroupRecover);
    Ui.RecoveryButton = button(RecoveryText);
    recoverBox->layout()->addWidget(Ui.RecoveryButton);

    // Two columns of groups at their natural heights; the space left goes below them.
    auto* left = new QVBoxLayout;
    left->addWidget(newBox);
    left->addWidget(loadBox);
    left->addStretch();
    auto* right = new QVBoxLayout;
    for (QGroupBox* box : {saveBox, configBox, captureBox, recoverBox})
        right->addWidget(box);
    right->addStretch();
    grid->addLayout(left, 0, 0);
    grid->addLayout(right, 0, 1);
    auto* close = new QPushButton(CloseText, page);
    close->setMinimumWidth(96);
    grid->addWidget(close, 1, 1, Qt::AlignRight);
    // Row 0, holding both columns, takes the spare height, so the close button stays at the bottom
    // right.
    grid->setRowStretch(0, 1);

    // Most buttons only open a page; the last-save button skips the pages and goes straight to
    // ResumeLastSave.
    connect(Ui.NewPlayButton, &QPushButton::clicked, this, [this] { OpenPage(TPage::NewPlay); });
    connect(Ui.ChooseAndLoadButton, &QPushButton::clicked, this, [this] { OpenPage(TPage::ChooseAndLoad); });
    connect(Ui.UseLastSaveButton, &QPushButton::clicked, this, [this] { ResumeLastSave(); });
    connect(Ui.LoadOnlyButton, &QPushButton::clicked, this, [this] { OpenPage(TPage::LoadOnly); });
    connect(Ui.HistoryButton, &QPushButton::clicked, this, [this] { OpenPage(TPage::History); });
    connect(Ui.SaveButton, &QPushButton::clicked, this, [this] { OpenPage(TPage::Save); });
    connect(Ui.ExportButton, &QPushButton::clicked, this, [this] {
        if (OpenDataExport)
            OpenDataExport();
    });
    connect(Ui.ChangeConfigButton, &QPushButton::clicked, this, [this] { OpenPage(TPage::ChangeConfig); });
    connect(Ui.RecoveryButton, &QPushButton::clicked, this, [this] { OpenPage(TPage::Recovery); });
    // Closes the window itself, not just the page.
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    return page;
}

// New-play page: a machine config chooser with its folder and read-only file name shown below, and
// a switch for starting capture right away.
QWidget* TForm_DataFileManager::MakeNewPlayPage() {
    auto* body = new QWidget;
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* folderLabel = new QLabel(body);
    auto* nameEdit = new QLineEdit(body);
    nameEdit->setReadOnly(true);
    Ui.NewPlayChooser = NewMachineConfigChooser(body);
    Ui.NewPlayChooser->SetFolderLabel(folderLabel);
    Ui.NewPlayChooser->SetFileNameEdit(nameEdit);
    layout->addWidget(Ui.NewPlayChooser, 1);
    auto* form = new QFormLayout;
    form->addRow(FolderCaption, folderLabel);
    form->addRow(FileCaption, nameEdit);
    layout->addLayout(form);
    Ui.NewPlayCaptureStart = new QCheckBox(NewPlayCaptureStart, body);
    layout->addWidget(Ui.NewPlayCaptureStart);
    Ui.NewPlayDecide = new QPushButton(DecideText);
    Ui.NewPlayChooser->SetNextActionButton(Ui.NewPlayDecide);
    // Decide is enabled only while the chooser has a machine config file selected.
    connect(Ui.NewPlayChooser, &TFPMachineConfigSelect::SelectionChanged, this, [this] {
        Ui.NewPlayDecide->setEnabled(!Ui.NewPlayChooser->SelectedMachineConfigFileName().isEmpty());
    });
    // Uses this page's own switch, which OpenPage presets from workDataLoadWithDataCaptureStart,
    // so a change here affects this one start only.
    connect(Ui.NewPlayDecide, &QPushButton::clicked, this, [this] {
        StartNewPlay(Ui.NewPlayChooser->SelectedRelativePath(), Ui.NewPlayCaptureStart->isChecked()
                                                                    ? TCaptureStartAfterLoad::Yes
                                                                    : TCaptureStartAfterLoad::No);
    });
    return PageFrame(NewPlayText, NewPlayNote, body, {Ui.NewPlayDecide});
}

QWidget* TForm_DataFileManager::MakeChooseAndLoadPage() {
    // Three-step wizard: tab 0 picks the machine config, tab 1 the data log, tab 2 confirms both.
    // PageFrame gives the tabs their parent.
    Ui.LoadTabs = HeaderlessTabs(nullptr);
    auto* configTab = new QWidget;
    auto* configLayout = new QVBoxLayout(configTab);
    configLayout->addWidget(new QLabel(LoadTab1, configTab));
    Ui.LoadConfigChooser = NewMachineConfigChooser(configTab);
    configLayout->addWidget(Ui.LoadConfigChooser, 1);
    Ui.LoadTabs->addTab(configTab, LoadTab1);

    auto* fileTab = new QWidget;
    auto* fileLayout = new QVBoxLayout(fileTab);
    fileLayout->addWidget(new QLabel(LoadTab2, fileTab));
    Ui.LoadFileChooser = NewDataLogFileChooser(fileTab);
    fileLayout->addWidget(Ui.LoadFileChooser, 1);
    Ui.LoadTabs->addTab(fileTab, LoadTab2);

    auto* confirmTab = new QWidget;
    auto* confirmLayout = new QFormLayout(confirmTab);
    confirmLayout->addRow(new QLabel(LoadTab3, confirmTab));
    confirmLayout->addRow(new QLabel(ConfirmQuestion, confirmTab));
    LoadConfirmConfig = new QLabel(confirmTab);
    LoadConfirmLog = new QLabel(confirmTab);
    confirmLayout->addRow(LastSaveConfig, LoadConfirmConfig);
    confirmLayout->addRow(LastSaveLog, LoadConfirmLog);
    Ui.LoadTabs->addTab(confirmTab, LoadTab3);

    // Kept in LoadBack so OpenPage can disable it when the wizard restarts on tab 0.
    auto* back = LoadBack = new QPushButton(BackText);
    Ui.LoadNext = new QPushButton(NextText);
    Ui.LoadConfigChooser->SetNextActionButton(Ui.LoadNext);
    Ui.LoadFileChooser->SetNextActionButton(Ui.LoadNext);
    connect(Ui.LoadConfigChooser, &TFPMachineConfigSelect::SelectionChanged, this,
            &TForm_DataFileManager::UpdateLoadNext);
    connect(Ui.LoadFileChooser, &TFPDataLogFileSelect::FileChosen, this,
            &TForm_DataFileManager::UpdateLoadNext);
    // On every step change the button reads Decide on the last tab, Back works past the first, and
    // the confirm labels are refilled from the choosers so tab 2 shows the current choices.
    connect(Ui.LoadTabs, &QTabWidget::currentChanged, this, [this, back](int tab) {
        Ui.LoadNext->setText(tab == 2 ? DecideText : NextText);
        back->setEnabled(tab > 0);
        LoadConfirmConfig->setText(Ui.LoadConfigChooser->SelectedRelativePath());
        LoadConfirmLog->setText(Ui.LoadFileChooser->SelectedFolder() +
                                Ui.LoadFileChooser->SelectedFileName());
        UpdateLoadNext();
    });
    connect(back, &QPushButton::clicked, this,
            [this] { Ui.LoadTabs->setCurrentIndex(std::max(0, Ui.LoadTabs->currentIndex() - 1)); });
    // Next moves forward until tab 2; on tab 2 it resumes play from the chosen config and data
    // log.
    connect(Ui.LoadNext, &QPushButton::clicked, this, [this] {
        if (Ui.LoadTabs->currentIndex() < 2) {
            Ui.LoadTabs->setCurrentIndex(Ui.LoadTabs->currentIndex() + 1);
            return;
        }
        ResumePlay(TDataFileResumeKind::ChosenFiles, Ui.LoadConfigChooser->SelectedRelativePath(),
                   Ui.LoadFileChooser->SelectedFolder() + Ui.LoadFileChooser->SelectedFileName());
    });
    return PageFrame(ChooseAndLoadText, QString(), Ui.LoadTabs, {back, Ui.LoadNext});
}

// Every data log file chooser lists "GamesLog/" with the memos the service reads.
TFPDataLogFileSelect* TForm_DataFileManager::NewDataLogFileChooser(QWidget* parent) {
    // The memo reader captures this, so the chooser must not outlive the window; it is parented
    // inside it.
    return new TFPDataLogFileSelect(
        Folders.Path(TAppFolders::GamesLog),
        [this](const QString& path) { return Service.ReadDataLogFileMemo(path); }, Messages, parent);
}

TFPMachineConfigSelect* TForm_DataFileManager::NewMachineConfigChooser(QWidget* parent) {
    return new TFPMachineConfigSelect(Folders.Path(TAppFolders::MachineConfig), parent);
}

// Tab 0 needs only a machine config; tabs 1 and 2 need a config and a data log file. For example,
// on tab 1 with a config chosen but no file yet, Next stays disabled.
void TForm_DataFileManager::UpdateLoadNext() {
    const int tab = Ui.LoadTabs->currentIndex();
    const bool config = !Ui.LoadConfigChooser->SelectedMachineConfigFileName().isEmpty();
    const bool file = !Ui.LoadFileChooser->SelectedFileName().isEmpty();
    Ui.LoadNext->setEnabled(tab == 0 ? config : config && file);
}

// Two-step wizard that loads a data log but keeps the machine config now in use, which is why
// ResumePlay gets an empty config name.
QWidget* TForm_DataFileManager::MakeLoadOnlyPage() {
    Ui.LoadOnlyTabs = HeaderlessTabs(nullptr);
    auto* fileTab = new QWidget;
    auto* fileLayout = new QVBoxLayout(fileTab);
    fileLayout->addWidget(new QLabel(LoadOnlyTab1, fileTab));
    Ui.LoadOnlyFileChooser = NewDataLogFileChooser(fileTab);
    fileLayout->addWidget(Ui.LoadOnlyFileChooser, 1);
    Ui.LoadOnlyTabs->addTab(fileTab, LoadOnlyTab1);

    auto* confirmTab = new QWidget;
    auto* confirmLayout = new QFormLayout(confirmTab);
    confirmLayout->addRow(new QLabel(LoadOnlyTab2, confirmTab));
    confirmLayout->addRow(new QLabel(ConfirmQuestion, confirmTab));
    LoadOnlyConfirmLog = new QLabel(confirmTab);
    confirmLayout->addRow(LastSaveLog, LoadOnlyConfirmLog);
    auto* note = new QLabel(LoadOnlyNote, confirmTab);
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("color: #B00000;"));
    confirmLayout->addRow(note);
    Ui.LoadOnlyTabs->addTab(confirmTab, LoadOnlyTab2);

    auto* back = LoadOnlyBack = new QPushButton(BackText);
    Ui.LoadOnlyNext = new QPushButton(NextText);
    Ui.LoadOnlyFileChooser->SetNextActionButton(Ui.LoadOnlyNext);
    connect(Ui.LoadOnlyFileChooser, &TFPDataLogFileSelect::FileChosen, this,
            &TForm_DataFileManager::UpdateLoadOnlyNext);
    // Same step handling as the choose-and-load wizard, with tab 1 as the last step.
    connect(Ui.LoadOnlyTabs, &QTabWidget::currentChanged, this, [this, back](int tab) {
        Ui.LoadOnlyNext->setText(tab == 1 ? DecideText : NextText);
        back->setEnabled(tab > 0);
        LoadOnlyConfirmLog->setText(Ui.LoadOnlyFileChooser->SelectedFolder() +
                                    Ui.LoadOnlyFileChooser->SelectedFileName());
        UpdateLoadOnlyNext();
    });
    // With only two tabs, Back always returns to the first one.
    connect(back, &QPushButton::clicked, this, [this] { Ui.LoadOnlyTabs->setCurrentIndex(0); });
    connect(Ui.LoadOnlyNext, &QPushButton::clicked, this, [this] {
        if (Ui.LoadOnlyTabs->currentIndex() == 0) {
            Ui.LoadOnlyTabs->setCurrentIndex(1);
            return;
        }
        ResumePlay(TDataFileResumeKind::DataLogOnly, QString(),
                   Ui.LoadOnlyFileChooser->SelectedFolder() + Ui.LoadOnlyFileChooser->SelectedFileName());
    });
    return PageFrame(LoadOnlyTitle, QString(), Ui.LoadOnlyTabs, {back, Ui.LoadOnlyNext});
}

// Next depends only on a data log file being chosen.
void TForm_DataFileManager::UpdateLoadOnlyNext() {
    Ui.LoadOnlyNext->setEnabled(!Ui.LoadOnlyFileChooser->SelectedFileName().isEmpty());
}

// Two-step wizard over the save history: tab 0 lists the entries with check pictures for the
// selected one, tab 1 confirms.
QWidget* TForm_DataFileManager::MakeHistoryPage() {
    Ui.HistoryTabs = HeaderlessTabs(nullptr);
    auto* listTab = new QWidget;
    auto* listLayout = new QVBoxLayout(listTab);
    listLayout->addWidget(new QLabel(HistoryTab1, listTab));
    // Parented to the form so it lives as long as the grid that shows it.
    HistoryModel = new TSaveHistoryModel(this);
    Ui.HistoryGrid = NewReadOnlyRowGrid(listTab);
    Ui.HistoryGrid->setModel(HistoryModel);
    Ui.HistoryGrid->setColumnWidth(0, 40);
    Ui.HistoryGrid->setColumnWidth(1, 140);
    Ui.HistoryGrid->setColumnWidth(2, 200);
    Ui.HistoryGrid->setColumnWidth(3, 180);
    listLayout->addWidget(Ui.HistoryGrid, 1);
    auto* form = new QFormLayout;
    HistoryConfirmConfig = new QLabel(listTab);
    HistoryConfirmLog = new QLabel(listTab);
    HistoryConfirmConfigPicture = new QLabel(listTab);
    HistoryConfirmLogPicture = new QLabel(listTab);
    // Puts a check picture in front of a file name on one form row.
    const auto pictureRow = [listTab](QLabel* picture, QLabel* name) {
        auto* row = new QWidget(listTab);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(picture);
        layout->addWidget(name, 1);
        return row;
    };
    form->addRow(LastSaveConfig, pictureRow(HistoryConfirmConfigPicture, HistoryConfirmConfig));
    form->addRow(LastSaveLog, pictureRow(HistoryConfirmLogPicture, HistoryConfirmLog));
    listLayout->addLayout(form);
    Ui.HistoryTabs->addTab(listTab, HistoryTab1);

    auto* confirmTab = new QWidget;
    auto* confirmLayout = new QFormLayout(confirmTab);
    confirmLayout->addRow(new QLabel(HistoryTab2, confirmTab));
    confirmLayout->addRow(new QLabel(ConfirmQuestion, confirmTab));
    auto* confirmConfig = new QLabel(confirmTab);
    auto* confirmLog = new QLabel(confirmTab);
    confirmLayout->addRow(LastSaveConfig, confirmConfig);
    confirmLayout->addRow(LastSaveLog, confirmLog);
    Ui.HistoryTabs->addTab(confirmTab, HistoryTab2);

    auto* back = HistoryBack = new QPushButton(BackText);
    Ui.HistoryNext = new QPushButton(NextText);
    // Each change of the current row refills the names and pictures and sets whether Next is
    // enabled.
    connect(Ui.HistoryGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TForm_DataFileManager::OnHistorySelected);
    // Double-click acts like Next, but only when the selected entry can be loaded.
    connect(Ui.HistoryGrid, &QTableView::doubleClicked, this, [this] {
        if (Ui.HistoryNext->isEnabled())
            Ui.HistoryNext->click();
    });
    // The confirm tab copies the names that OnHistorySelected put on the list tab.
    connect(Ui.HistoryTabs, &QTabWidget::currentChanged, this,
            [this, back, confirmConfig, confirmLog](int tab) {
                Ui.HistoryNext->setText(tab == 1 ? DecideText : NextText);
                back->setEnabled(tab > 0);
                confirmConfig->setText(HistoryConfirmConfig->text());
                confirmLog->setText(HistoryConfirmLog->text());
            });
    connect(back, &QPushButton::clicked, this, [this] { Ui.HistoryTabs->setCurrentIndex(0); });
    // Nothing happens without a current row. On tab 0 it moves to confirm; on tab 1 it resumes
    // with the entry's own machine config and data log.
    connect(Ui.HistoryNext, &QPushButton::clicked, this, [this] {
        const QModelIndex current = Ui.HistoryGrid->currentIndex();
        if (!current.isValid())
            return;
        if (Ui.HistoryTabs->currentIndex() == 0) {
            Ui.HistoryTabs->setCurrentIndex(1);
            return;
        }
        const TDataLogSaveHistory& entry = HistoryModel->Row(current.row());
        ResumePlay(TDataFileResumeKind::WithMachineConfig, entry.UseMachineConfigFileName,
                   entry.SaveLogFileName);
    });
    return PageFrame(HistoryText, QString(), Ui.HistoryTabs, {back, Ui.HistoryNext});
}

void TForm_DataFileManager::OnHistorySelected() {
    const QModelIndex current = Ui.HistoryGrid->currentIndex();
    // With no current row the names and pictures are cleared and Next is disabled.
    if (!current.isValid()) {
        HistoryConfirmConfig->clear();
        HistoryConfirmLog->clear();
        HistoryConfirmConfigPicture->clear();
        HistoryConfirmLogPicture->clear();
        Ui.HistoryNext->setEnabled(false);
        return;
    }
    const TDataLogSaveHistory& entry = HistoryModel->Row(current.row());
    using namespace SaveLogFileCheckFlag;
    HistoryConfirmConfig->setText(entry.UseMachineConfigFileName);
    HistoryConfirmLog->setText(entry.SaveLogFileName);
    // The config picture shows only Ok or Missing, from the MachineConfigExists flag.
    HistoryConfirmConfigPicture->setPixmap(HistoryCheckPixmap(entry.SaveLogFileCheck & MachineConfigExists
                                                                  ? THistoryCheckPicture::Ok
                                                                  : THistoryCheckPicture::Missing));
    // A missing log file wins over the date flag: no LogFileExists gives Missing, file present
    // with LogFileDateMatches gives Ok, file present otherwise gives DateMismatch.
    const THistoryCheckPicture logPicture =
        !(entry.SaveLogFileCheck & LogFileExists)       ? THistoryCheckPicture::Missing
        : (entry.SaveLogFileCheck & LogFileDateMatches) ? THistoryCheckPicture::Ok
                                                        : THistoryCheckPicture::DateMismatch;
    HistoryConfirmLogPicture->setPixmap(HistoryCheckPixmap(logPicture));
    HistoryConfirmLogPicture->setToolTip(HistoryCheckText(logPicture));
    // Whether Next is enabled comes from entry.CanLoad(), not from the pictures.
    Ui.HistoryNext->setEnabled(entry.CanLoad());
}

// Save page: a data log file chooser for the target folder, an editable file name and a memo.
QWidget* TForm_DataFileManager::MakeSavePage() {
    auto* body = new QWidget;
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    Ui.SaveFileChooser = NewDataLogFileChooser(body);
    layout->addWidget(Ui.SaveFileChooser, 1);
    auto* form = new QFormLayout;
    SaveFolderLabel = new QLabel(body);
    Ui.SaveFileName = new QLineEdit(body);
    Ui.SaveMemo = new QPlainTextEdit(body);
    // Fits four text lines plus 12 pixels of padding.
    Ui.SaveMemo->setFixedHeight(Ui.SaveMemo->fontMetrics().lineSpacing() * 4 + 12);
    form->addRow(FolderCaption, SaveFolderLabel);
    form->addRow(FileCaption, Ui.SaveFileName);
    form->addRow(SaveMemoCaption, Ui.SaveMemo);
    layout->addLayout(form);
    Ui.SaveDecide = new QPushButton(DecideText);
    Ui.SaveFileChooser->SetNextActionButton(Ui.SaveDecide);
    // Choosing a file shows its folder and copies its name into the edit, so saving over it needs
    // no typing; an empty name keeps what was typed.
    connect(Ui.SaveFileChooser, &TFPDataLogFileSelect::FileChosen, this, [this](const QString& name) {
        SaveFolderLabel->setText(Ui.SaveFileChooser->SelectedFolder());
        if (!name.isEmpty())
            Ui.SaveFileName->setText(name);
    });
    // Enter in the name field acts as Decide.
    connect(Ui.SaveFileName, &QLineEdit::returnPressed, Ui.SaveDecide, &QPushButton::click);
    connect(Ui.SaveDecide, &QPushButton::clicked, this, [this] {
        SaveDataLog(Ui.SaveFileChooser->SelectedFolder(), Ui.SaveFileName->text(),
                    Ui.SaveMemo->toPlainText());
    });
    return PageFrame(SaveTitle, QString(), body, {Ui.SaveDecide});
}

// Change-config page: a machine config chooser; Decide asks again before anything changes.
QWidget* TForm_DataFileManager::MakeChangeConfigPage() {
    auto* body = new QWidget;
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* folderLabel = new QLabel(body);
    auto* nameEdit = new QLineEdit(body);
    nameEdit->setReadOnly(true);
    Ui.ChangeConfigChooser = NewMachineConfigChooser(body);
    Ui.ChangeConfigChooser->SetFolderLabel(folderLabel);
    Ui.ChangeConfigChooser->SetFileNameEdit(nameEdit);
    layout->addWidget(Ui.ChangeConfigChooser, 1);
    auto* form = new QFormLayout;
    form->addRow(FolderCaption, folderLabel);
    form->addRow(FileCaption, nameEdit);
    layout->addLayout(form);
    Ui.ChangeConfigDecide = new QPushButton(DecideText);
    Ui.ChangeConfigChooser->SetNextActionButton(Ui.ChangeConfigDecide);
    // Decide is enabled only while a machine config file is selected.
    connect(Ui.ChangeConfigChooser, &TFPMachineConfigSelect::SelectionChanged, this, [this] {
        Ui.ChangeConfigDecide->setEnabled(!Ui.ChangeConfigChooser->SelectedMachineConfigFileName().isEmpty());
    });
    connect(Ui.ChangeConfigDecide, &QPushButton::clicked, this,
            [this] { ChangeMachineConfig(Ui.ChangeConfigChooser->SelectedRelativePath()); });
    return PageFrame(ChangeConfigText, ChangeConfigNote, body, {Ui.ChangeConfigDecide});
}

QWidget* TForm_DataFileManager::MakeRecoveryPage() {
    // Tab 0 explains recovery; tab 1 lists the automatic backups.
    Ui.RecoveryTabs = HeaderlessTabs(nullptr);
    auto* explain = new QLabel(RecoveryExplanation);
    explain->setWordWrap(true);
    explain->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    explain->setMargin(8);
    Ui.RecoveryTabs->addTab(explain, RecoveryText);

    auto* listTab = new QWidget;
    auto* listLayout = new QVBoxLayout(listTab);
    BackupModel = new TAutoBackupModel(this);
    Ui.BackupGrid = NewReadOnlyRowGrid(listTab);
    Ui.BackupGrid->setModel(BackupModel);
    Ui.BackupGrid->setColumnWidth(0, 135);
    Ui.BackupGrid->setColumnWidth(1, 90);
    Ui.BackupGrid->setColumnWidth(2, 130);
    Ui.BackupGrid->setColumnWidth(3, 255);
    listLayout->addWidget(Ui.BackupGrid, 1);
    auto* runningNote = new QLabel(RecoveryRunningNote, listTab);
    runningNote->setStyleSheet(QStringLiteral("color: #B00000;"));
    listLayout->addWidget(runningNote);
    Ui.RecoveryTabs->addTab(listTab, RecoveryText);

    auto* next = new QPushButton(NextText);
    Ui.RecoveryMake = new QPushButton(RecoveryMakeText);
    // Next shows on tab 0 and the make button on tab 1; making needs a selected backup and no
    // capture running.
    const auto update = [this, next] {
        const bool onList = Ui.RecoveryTabs->currentIndex() == 1;
        next->setVisible(!onList);
        Ui.RecoveryMake->setVisible(onList);
        Ui.RecoveryMake->setEnabled(onList && Ui.BackupGrid->currentIndex().isValid() && !CaptureRunning());
    };
    connect(Ui.RecoveryTabs, &QTabWidget::currentChanged, this, [this, update](int tab) {
        // The backup list is read from disk each time tab 1 is entered, so newly moved backups
        // appear.
        if (tab == 1)
            BackupModel->SetBackups(ListAutoBackups(Folders.Path(TAppFolders::DataAutoBackup)));
        update();
    });
    // Reruns the check whenever the selected backup row changes.
    connect(Ui.BackupGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, update);
    connect(next, &QPushButton::clicked, this, [this] { Ui.RecoveryTabs->setCurrentIndex(1); });
    connect(Ui.RecoveryMake, &QPushButton::clicked, this, [this] {
        const QModelIndex current = Ui.BackupGrid->currentIndex();
        // Checked again at click time, because update runs only on tab and row changes and capture
        // may have started since then.
        if (current.isValid() && !CaptureRunning())
            RecoverFromBackup(BackupModel->Row(current.row()).FolderPath);
    });
    QWidget* page = PageFrame(RecoveryText, RecoveryTitle, Ui.RecoveryTabs, {next, Ui.RecoveryMake});
    // Sets the button state once, since no signal has fired yet.
    update();
    return page;
}

// ---- navigation ------------------------------------------------------------------------------

void TForm_DataFileManager::ShowManagerMenu() {
    // Always starts from the menu with fresh last-save names, then brings the window to the front.
    ReturnToMenu();
    show();
    raise();
    activateWindow();
}

TForm_DataFileManager::TPage TForm_DataFileManager::CurrentPage() const {
    // Relies on the stack order set up in the constructor matching TPage.
    return static_cast<TPage>(Pages->currentIndex());
}

void TForm_DataFileManager::ShowPage(TPage page) {
    if (page == TPage::Menu)
        ReturnToMenu();
    else
        OpenPage(page);
}

// Hides any leftover progress panel, resets the target page's choosers or wizard step, then
// switches the stack to it.
void TForm_DataFileManager::OpenPage(TPage page) {
    HideProgress();
    switch (page) {
    case TPage::NewPlay:
        Ui.NewPlayChooser->MakeFolderList();
        // The new-play switch starts from the global capture-start setting each time the page
        // opens.
        Ui.NewPlayCaptureStart->setChecked(workDataLoadWithDataCaptureStart);
        break;
    case TPage::ChooseAndLoad:
        Ui.LoadConfigChooser->MakeFolderList();
        Ui.LoadFileChooser->MakeFolderList();
        Ui.LoadTabs->setCurrentIndex(0);
        Ui.LoadNext->setText(NextText);
        LoadBack->setEnabled(false);
        UpdateLoadNext();
        break;
    case TPage::LoadOnly:
        Ui.LoadOnlyFileChooser->MakeFolderList();
        Ui.LoadOnlyTabs->setCurrentIndex(0);
        Ui.LoadOnlyNext->setText(NextText);
        LoadOnlyBack->setEnabled(false);
        UpdateLoadOnlyNext();
        break;
    case TPage::History:
        // The history is reloaded from its file and its files are checked on every open, so the
        // pictures match the disk as it is now.
        History = TDataLogSaveHistoryList::Load(SaveHistoryPath());
        History.CheckFiles(Folders);
        HistoryModel->SetHistory(History, [this](const QString& relative) {
            return Service.ReadDataLogFileMemo(Folders.Path(relative));
        });
        Ui.HistoryTabs->setCurrentIndex(0);
        Ui.HistoryNext->setText(NextText);
        HistoryBack->setEnabled(false);
        // OnHistorySelected is called directly because the row-changed signal fires only when the
        // current row actually changes, and the row may already be unset.
        Ui.HistoryGrid->clearSelection();
        Ui.HistoryGrid->setCurrentIndex({});
        OnHistorySelected();
        break;
    case TPage::Save: {
        // The last loaded or saved file chooses the starting folder. Example: last =
        // "GamesLog/sub/a.rlbkz" opens folder "sub"; if the chooser really selected "sub" the name
        // field gets "a.rlbkz", otherwise it stays empty.
        const QString last = workLastLoadGamesLogFile;
        Ui.SaveFileChooser->MakeFolderList(SubFolderOf(last));
        SaveFolderLabel->setText(Ui.SaveFileChooser->SelectedFolder());
        const bool sameFolder =
            !last.isEmpty() && SubFolderOf(last) == Ui.SaveFileChooser->SelectedSubFolder();
        Ui.SaveFileName->setText(sameFolder ? QFileInfo(last).fileName() : QString());
        const TGamesValue& games = Engine.Values().GamesValue;
        // The memo is refilled from the engine's current game counts each time the page opens.
        Ui.SaveMemo->setPlainText(SaveMemoPrefill.arg(games.Total_TotalGames).arg(games.NowGames_Games1st));
        Ui.SaveFileName->setFocus();
        break;
    }
    case TPage::ChangeConfig:
        Ui.ChangeConfigChooser->MakeFolderList();
        break;
    case TPage::Recovery:
        Ui.RecoveryTabs->setCurrentIndex(0);
        break;
    case TPage::Menu:
        break;
    }
    Pages->setCurrentIndex(static_cast<int>(page));
}

void TForm_DataFileManager::ReturnToMenu() {
    HideProgress();
    // The last-save names are reread from the settings file so the menu shows its current
    // contents, not the values read at construction.
    const TDataFileManagerSetting setting = TDataFileManagerSetting::Load(SettingPath());
    LastSaveMachineConfigFile = setting.LastSaveMachineConfigFile;
    LastSaveDataLogFile = setting.LastSaveDataLogFile;
    Pages->setCurrentIndex(static_cast<int>(TPage::Menu));
    UpdateButtons();
}

void TForm_DataFileManager::showEvent(QShowEvent* event) {
    // Refreshed on every show because the last-save check looks at files on disk, which may have
    // changed while the window was hidden.
    UpdateButtons();
    QWidget::showEvent(event);
}

void TForm_DataFileManager::resizeEvent(QResizeEvent* event) {
    // Keeps the progress panel over the whole window after each resize.
    Ui.ProgressPanel->setGeometry(rect());
    QWidget::resizeEvent(event);
}

void TForm_DataFileManager::UpdateButtons() {
    // The last-save button needs both names set and both files present on disk; the label shows
    // the names even when they are empty or missing.
    const bool lastSaveThere = !LastSaveMachineConfigFile.isEmpty() && !LastSaveDataLogFile.isEmpty() &&
                               QFileInfo(Folders.Path(LastSaveMachineConfigFile)).isFile() &&
                               QFileInfo(Folders.Path(LastSaveDataLogFile)).isFile();
    Ui.UseLastSaveButton->setEnabled(lastSaveThere);
    Ui.LastSaveLabel->setText(LastSaveConfig + LastSaveMachineConfigFile + QLatin1Char('\n') + LastSaveLog +
                              LastSaveDataLogFile);
    // Loading only a data log needs a usable machine config in the engine.
    Ui.LoadOnlyButton->setEnabled(Engine.MachineConfigUsable());
    // Save and Change config wait for a load, a new play or MachineConfigTakenIntoUse; nothing
    // here sets the flag back to false.
    Ui.SaveButton->setEnabled(workSaveAndChangeEnabled);
    Ui.ChangeConfigButton->setEnabled(workSaveAndChangeEnabled);
}

// Shows the panel over every page with a new caption and text and an empty service line.
void TForm_DataFileManager::ShowProgress(const QString& caption, const QString& text) {
    Ui.ProgressCaption->setText(caption);
    Ui.ProgressText->setText(text);
    ProgressServiceText->clear();
    Ui.ProgressPanel->setGeometry(rect());
    Ui.ProgressPanel->show();
    Ui.ProgressPanel->raise();
    // repaint draws the panel at once, so it appears even while the load or save that follows
    // keeps the event loop busy.
    if (isVisible())
        Ui.ProgressPanel->repaint();
}

void TForm_DataFileManager::HideProgress() {
    Ui.ProgressPanel->hide();
}

// ---- tasks -----------------------------------------------------------------------------------

void TForm_DataFileManager::AfterSuccessfulLoad(const QString& machineConfigFile,
                                                const QString& dataLogFile) {
    // An empty config name keeps the config recorded before, as in a load of a data log only.
    if (!machineConfigFile.isEmpty())
        workLastUseMachineConfigFile = machineConfigFile;
    // A new play passes an empty data log name, so the next Save page starts with no file name.
    workLastLoadGamesLogFile = dataLogFile;
    workSaveAndChangeEnabled = true;
    HideProgress();
    Pages->setCurrentIndex(static_cast<int>(TPage::Menu));
    UpdateButtons();
    // The window closes after every successful load; the menu is set first so it is the page seen
    // when it opens again.
    close();
}

bool TForm_DataFileManager::StartNewPlay(const QString& machineConfigFile,
                                         TCaptureStartAfterLoad startAfter) {
    // The page's own capture-start choice is passed in; any outcome other than Done leaves the
    // page open.
    const TDataFileResumeOutcome outcome = Resume.NewPlay(machineConfigFile, startAfter);
    HideProgress();
    if (outcome != TDataFileResumeOutcome::Done)
        return false;
    AfterSuccessfulLoad(machineConfigFile, QString());
    return true;
}

bool TForm_DataFileManager::ResumePlay(TDataFileResumeKind kind, const QString& machineConfigFile,
                                       const QString& dataLogFile) {
    // Resumes use the global capture-start setting, not a per-page switch.
    const TDataFileResumeOutcome outcome = Resume.Resume(
        kind, machineConfigFile, dataLogFile,
        workDataLoadWithDataCaptureStart ? TCaptureStartAfterLoad::Yes : TCaptureStartAfterLoad::No);
    HideProgress();
    if (outcome != TDataFileResumeOutcome::Done) {
        // A load that failed after the reset leaves the play reset: it no longer belongs to the
        // last loaded file.
        if (outcome == TDataFileResumeOutcome::DataLogDamaged)
            workLastLoadGamesLogFile.clear();
        // For other failures the last loaded file is kept; the buttons are refreshed in both
        // cases.
        UpdateButtons();
        return false;
    }
    // A data-log-only load passes an empty config so the config recorded before stays in use.
    AfterSuccessfulLoad(kind == TDataFileResumeKind::DataLogOnly ? QString() : machineConfigFile,
                        dataLogFile);
    return true;
}

bool TForm_DataFileManager::ResumeLastSave() {
    // Asks first; No returns false with nothing loaded.
    if (!Messages.AskYesNo(UseLastSaveCaption, UseLastSaveQuestion))
        return false;
    return ResumePlay(TDataFileResumeKind::WithMachineConfig, LastSaveMachineConfigFile, LastSaveDataLogFile);
}

bool TForm_DataFileManager::SaveDataLog(const QString& folder, const QString& fileName, const QString& memo) {
    QString name = fileName.trimmed();
    // An empty or blank name returns false with no message.
    if (name.isEmpty())
        return false;
    // The name is a file inside the chosen folder, never a path of its own.
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name == QStringLiteral("..")) {
        Messages.ShowMyMsgDialog(TMsgDialogType::Error, BadNameCaption, BadNameText);
        return false;
    }
    // Example: "play" becomes "play.rlbkz"; "Play.RLBKZ" is kept as it is.
    if (!name.endsWith(Extension, Qt::CaseInsensitive))
        name += Extension;
    // The path is relative to the application folders and becomes absolute through Folders.Path
    // only for the service.
    const QString relative = folder + name;
    const TDataLogSaveResult result = Service.SaveDataLogFile(Folders.Path(relative), memo.trimmed());
    HideProgress();
    // Only Failed shows a message; any other outcome that is not Written also returns false,
    // silently.
    if (result.Outcome == TDataLogSaveOutcome::Failed) {
        // The page stays as it is, so the user can choose another folder or name.
        Status.ShowStatusText(DataFileResumeTexts::SaveFailedStatus + relative);
        Messages.ShowMyMsgDialog(TMsgDialogType::Error, DataFileResumeTexts::SaveFailedCaption,
                                 DataFileResumeTexts::SaveFailedText(relative, result.Error));
    }
    if (result.Outcome != TDataLogSaveOutcome::Written)
        return false;

    // After a write: remember the file for the next Save page, mark the engine's data as saved,
    // report it, then persist the last-save names and a history entry.
    workLastLoadGamesLogFile = relative;
    Engine.MarkGamesDataLogSaved();
    Status.ShowStatusText(DataFileResumeTexts::SaveStatus + relative);
    Messages.ShowMyMsgDialog(TMsgDialogType::Information, DataFileResumeTexts::SaveCaption,
                             DataFileResumeTexts::SaveText + relative);
    // The settings file gets the pair so ReturnToMenu and the last-save button read it back later.
    TDataFileManagerSetting::SaveLastSaveFile(SettingPath(), workLastUseMachineConfigFile, relative);
    LastSaveMachineConfigFile = workLastUseMachineConfigFile;
    LastSaveDataLogFile = relative;
    // The history is loaded fresh, extended and written back, so entries saved elsewhere in the
    // meantime are kept.
    TDataLogSaveHistoryList history = TDataLogSaveHistoryList::Load(SaveHistoryPath());
    history.Add(TDataLogSaveHistoryList::MakeEntry(Folders, relative, workLastUseMachineConfigFile));
    history.Save(SaveHistoryPath());
    // Ends like a load: menu page, refreshed buttons, window closed.
    Pages->setCurrentIndex(static_cast<int>(TPage::Menu));
    UpdateButtons();
    close();
    return true;
}

bool TForm_DataFileManager::ChangeMachineConfig(const QString& machineConfigFile) {
    // Asks first; No leaves the config unchanged.
    if (!Messages.AskYesNo(ChangeConfigCaption, ChangeConfigQuestion))
        return false;
    const TDataFileResumeOutcome outcome = Resume.ChangeMachineConfig(machineConfigFile);
    HideProgress();
    if (outcome != TDataFileResumeOutcome::Done)
        return false;
    // Unlike a load, the window stays open and returns to the menu.
    workLastUseMachineConfigFile = machineConfigFile;
    ReturnToMenu();
    return true;
}

bool TForm_DataFileManager::RecoverFromBackup(const QString& backupFolder) {
    // Only whether a file was made is used; the made path is not shown, and the window stays on
    // the recovery page either way.
    const std::optional<QString> made = Service.MakeDataLogFileFromAutoBackup(backupFolder);
    if (!made) {
        Messages.ShowMyMsgDialog(TMsgDialogType::Error, RecoveryCaption, RecoveryFailed);
        return false;
    }
    Messages.ShowMyMsgDialog(TMsgDialogType::Information, RecoveryCaption, RecoveryDone);
    return true;
}
