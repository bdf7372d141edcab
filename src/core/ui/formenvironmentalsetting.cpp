/*
 * Builds the settings window: five tabs of controls over one TEnvironmentalSetting kept in Values,
 * with an apply button and a status line under them. ReflectSettings copies Values into every
 * control on construction, on SetSetting, on each tab change and on each show, so edits not yet
 * applied on a tab are dropped when the user switches tabs. ApplyTab copies one tab's controls
 * back into Values, calls that tab's hook when one is set and returns the status text.
 * ChangeSetting applies only the visible tab on "適用", or every tab when called for the first time.
 * The order in which the constructor adds the pages must match the TTab numbers, because the
 * current tab index is cast straight to TTab.
 */
#include "core/ui/formenvironmentalsetting.h"

#include "core/appfolders.h"
#include "core/statushistory.h"
#include "core/ui/overlaysettingpage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
const QString WindowCaption = QStringLiteral("環境設定");
const QString TabSystem = QStringLiteral("システム設定");
const QString TabStartup = QStringLiteral("プログラム起動時");
const QString TabCapture = QStringLiteral("データ取得");
const QString TabFormPosition = QStringLiteral("フォーム位置");
const QString TabOverlay = QStringLiteral("オーバーレイ");
const QString ApplyText = QStringLiteral("適用");
const QString BrowseText = QStringLiteral("参照");
const QString ClearText = QStringLiteral("クリア");
const QString BackupGroupText =
    QStringLiteral("取得中データのバックアップ (データ取得中は設定変更出来ません)");
const QString ResetPositionsText = QStringLiteral("各フォームの位置リセット");

const QString StandbyText = QStringLiteral("スタンバイ(スリープ)を抑制する");
const QString ScreenSaverText = QStringLiteral("スクリーンセーバー・モニタの電源OFFを抑制する");
const QString UploaderAddressText =
    QStringLiteral("機種定義ファイルアップローダーのアドレス (空欄：使用しない)");
const QString StartupLayoutText = QStringLiteral("起動時に読み込むレイアウトファイル");
const QString StartupMachineConfigText = QStringLiteral("起動時に読み込む機種定義ファイル");
const QString StartupStartCaptureText = QStringLiteral("機種定義ファイル読み込み後にデータ取得を開始する");
const QString StartupVersionCheckText = QStringLiteral("起動時に新しいバージョンを確認する");
const QString StartupShowManagerText = QStringLiteral("起動時にデータログファイルの管理を表示する");
const QString DeviceListEveryTimeText = QStringLiteral("データ取得開始時に毎回デバイスリストを表示する");
const QString DeviceIdInCaptionText = QStringLiteral("メインフォームのタイトルにデバイスIDを表示する");
const QString BackupEnabledText = QStringLiteral("データ取得中に自動でバックアップを行う");
const QString BackupCycleLabel = QStringLiteral("バックアップ間隔");
const QString UseSavedFormPosText = QStringLiteral("データログファイルに保存されたフォーム位置を使用する");

const QString LayoutDialogTitle = QStringLiteral("起動時に読み込むレイアウトファイルの指定");
const QString LayoutDialogFilter =
    QStringLiteral("レイアウトファイル(*.RLBK_Layout *.Rlbk_Layout);;全てのファイル(*)");
const QString MachineConfigDialogTitle = QStringLiteral("起動時に読み込む機種定義ファイルの指定");
const QString MachineConfigDialogFilter = QStringLiteral("機種定義ファイル(*.rlbkmc);;全てのファイル(*)");

const QString StatusSystem = QStringLiteral("システム設定を更新しました。");
const QString StatusCapture = QStringLiteral("データ取得設定を更新しました。");
const QString StatusStartup = QStringLiteral("プログラム起動時設定を更新しました。");
const QString StatusFormPosition = QStringLiteral("フォーム位置設定を更新しました。");
const QString StatusOverlay = QStringLiteral("オーバーレイ設定を更新しました。");
} // namespace

TForm_EnvironmentalSetting::TForm_EnvironmentalSetting(const TAppFolders& folders, THooks hooks,
                                                       QWidget* parent)
    : QWidget(parent, Qt::Window), Folders(folders), Hooks(std::move(hooks)) {
    setObjectName(QStringLiteral("TForm_EnvironmentalSetting"));
    setWindowTitle(WindowCaption);

    TabWidget = new QTabWidget(this);
    TabWidget->addTab(BuildSystemTab(), TabSystem);
    TabWidget->addTab(BuildStartupTab(), TabStartup);
    TabWidget->addTab(BuildCaptureTab(), TabCapture);
    TabWidget->addTab(BuildFormPositionTab(), TabFormPosition);
    // Created without a parent; addTab gives it to the tab widget, which then owns it like the
    // other pages.
    Overlay = new TFrame_OverlayServerSetting;
    TabWidget->addTab(Overlay, TabOverlay);
    // Any tab switch reloads every control from Values, so unapplied edits on the tab left behind
    // are lost.
    connect(TabWidget, &QTabWidget::currentChanged, this, [this] { ReflectSettings(); });

    StatusLabel = new QLabel(this);
    auto* apply = new QPushButton(ApplyText, this);
    apply->setObjectName(QStringLiteral("ApplyButton"));
    // The button applies only the visible tab; the every-tab pass is reached only through
    // ChangeSetting(true).
    connect(apply, &QPushButton::clicked, this, [this] { ChangeSetting(false); });

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(StatusLabel, 1);
    bottom->addWidget(apply);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TabWidget, 1);
    layout->addLayout(bottom);
    resize(520, 340);

    // Index 0 is the value of TTab::System, so the page order above must stay in step with the
    // enum.
    TabWidget->setCurrentIndex(static_cast<int>(TTab::System));
    // Fills the controls from Values as it stands now; SetSetting later replaces those values and
    // refreshes the controls again.
    ReflectSettings();
}

QWidget* TForm_EnvironmentalSetting::BuildSystemTab() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    RestrictionStandby = new QCheckBox(StandbyText, page);
    RestrictionStandby->setChecked(true);
    RestrictionStandby->setEnabled(false); // the standby restriction is always on
    RestrictionScreenSaver = new QCheckBox(ScreenSaverText, page);
    layout->addWidget(RestrictionStandby);
    layout->addWidget(RestrictionScreenSaver);
    layout->addWidget(new QLabel(UploaderAddressText, page));
    UploaderAddress = new QLineEdit(page);
    // Only a hint: a field left untouched still reads as empty text, which ApplyTab stores after
    // trimming.
    UploaderAddress->setPlaceholderText(QStringLiteral("https://"));
    layout->addWidget(UploaderAddress);
    layout->addStretch(1);
    return page;
}

QWidget* TForm_EnvironmentalSetting::BuildStartupTab() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    // Adds a label plus a row of line edit, browse and clear buttons for one startup file; `field`
    // is a reference, so the caller's member pointer is set to the new line edit.
    const auto addFileRow = [this, page, layout](const QString& label, QLineEdit*& field,
                                                 const QString& folder, const QString& title,
                                                 const QString& filter) {
        layout->addWidget(new QLabel(label, page));
        auto* row = new QHBoxLayout;
        field = new QLineEdit(page);
        auto* browse = new QPushButton(BrowseText, page);
        auto* clear = new QPushButton(ClearText, page);
        QLineEdit* target = field;
        // The handler runs after this lambda has returned, so it captures the line edit pointer
        // and copies of folder, title and filter.
        connect(browse, &QPushButton::clicked, this,
                [this, target, folder, title, filter] { ChooseStartupFile(target, folder, title, filter); });
        // Clearing only empties the field; Values changes when the Startup tab is applied.
        connect(clear, &QPushButton::clicked, target, &QLineEdit::clear);
        row->addWidget(field, 1);
        row->addWidget(browse);
        row->addWidget(clear);
        layout->addLayout(row);
    };
    addFileRow(StartupLayoutText, StartupLayoutFile, TAppFolders::Layout, LayoutDialogTitle,
               LayoutDialogFilter);
    addFileRow(StartupMachineConfigText, StartupMachineConfig, TAppFolders::MachineConfig,
               MachineConfigDialogTitle, MachineConfigDialogFilter);
    StartupStartCapture = new QCheckBox(StartupStartCaptureText, page);
    StartupVersionCheck = new QCheckBox(StartupVersionCheckText, page);
    StartupShowManager = new QCheckBox(StartupShowManagerText, page);
    layout->addWidget(StartupStartCapture);
    layout->addWidget(StartupVersionCheck);
    layout->addWidget(StartupShowManager);
    layout->addStretch(1);
    return page;
}

QWidget* TForm_EnvironmentalSetting::BuildCaptureTab() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    DeviceListEveryTime = new QCheckBox(DeviceListEveryTimeText, page);
    DeviceIdInCaption = new QCheckBox(DeviceIdInCaptionText, page);
    layout->addWidget(DeviceListEveryTime);
    layout->addWidget(DeviceIdInCaption);

    BackupGroup = new QGroupBox(BackupGroupText, page);
    auto* group = new QFormLayout(BackupGroup);
    BackupEnabled = new QCheckBox(BackupEnabledText, BackupGroup);
    BackupCycle = new QComboBox(BackupGroup);
    // Item index equals the choice number, because ReflectSettings and ApplyTab store the combo
    // box index directly as workDataAutoBackupCycle.
    for (int choice = 0; choice < EnvironmentalSetting::BackupCycleChoiceCount; ++choice)
        BackupCycle->addItem(EnvironmentalSetting::BackupCycleText(choice));
    group->addRow(BackupEnabled);
    group->addRow(BackupCycleLabel, BackupCycle);
    layout->addWidget(BackupGroup);
    layout->addStretch(1);
    return page;
}

QWidget* TForm_EnvironmentalSetting::BuildFormPositionTab() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    UseSavedFormPos = new QCheckBox(UseSavedFormPosText, page);
    auto* reset = new QPushButton(ResetPositionsText, page);
    reset->setObjectName(QStringLiteral("ResetPositionsButton"));
    // Takes effect at once, without "適用", unlike the check box on this tab, which waits to be
    // applied.
    connect(reset, &QPushButton::clicked, this, [this] {
        if (Hooks.ResetWindowPositions)
            Hooks.ResetWindowPositions();
    });
    layout->addWidget(UseSavedFormPos);
    layout->addWidget(reset, 0, Qt::AlignLeft);
    layout->addStretch(1);
    return page;
}

void TForm_EnvironmentalSetting::ChooseStartupFile(QLineEdit* field, const QString& folder,
                                                   const QString& title, const QString& filter) {
    // The folder is both where the dialog opens and the base for the stored path. For example,
    // base /app/Layout and chosen /app/Layout/sub/a.RLBK_Layout store sub/a.RLBK_Layout; a file
    // outside the base gives a path with ../ steps.
    const QDir base(Folders.Path(folder));
    const QString chosen = QFileDialog::getOpenFileName(this, title, base.absolutePath(), filter);
    // A cancelled dialog returns an empty string, and the field keeps its old text.
    if (!chosen.isEmpty())
        field->setText(base.relativeFilePath(chosen));
}

void TForm_EnvironmentalSetting::SetSetting(const TEnvironmentalSetting& setting) {
    Values = setting;
    ReflectSettings();
}

void TForm_EnvironmentalSetting::ReflectSettings() {
    RestrictionScreenSaver->setChecked(Values.workSystem_RestrictionScreenSaver);
    UploaderAddress->setText(Values.workMachineConfigUploaderAddress);
    StartupLayoutFile->setText(Values.workLoadingOnStartup_LayoutFile);
    StartupMachineConfig->setText(Values.workLoadingOnStartup_MachineConfig);
    StartupStartCapture->setChecked(Values.workLoadingOnStartup_MachineConfig_LoadWithStartDataCapture);
    StartupVersionCheck->setChecked(Values.workVersionCheck_OnStarting);
    StartupShowManager->setChecked(Values.workLoadingOnStartup_ShowDataLogFileManager);
    DeviceListEveryTime->setChecked(Values.workCaptureDeviceList_DeviceListOpenEveryTime);
    DeviceIdInCaption->setChecked(Values.workCaptureDeviceList_AddDeviceIDToMainFormCaption);
    BackupEnabled->setChecked(Values.workDataAutoBackupEnabled);
    // A stored choice outside the list shows no item and is kept as it is.
    const bool known = EnvironmentalSetting::BackupIntervalMs(Values.workDataAutoBackupCycle).has_value();
    // For example, a stored cycle of 2 selects item 2 when BackupIntervalMs(2) has a value; a
    // stored value without one sets index -1, a blank box.
    BackupCycle->setCurrentIndex(known ? Values.workDataAutoBackupCycle : -1);
    // Without a CaptureRunning hook the group stays enabled. The state is read again on every
    // reflect, so showing the window or switching tabs brings it up to date.
    BackupGroup->setEnabled(!(Hooks.CaptureRunning && Hooks.CaptureRunning()));
    UseSavedFormPos->setChecked(Values.workUseDataLogSavedFormPos);
    Overlay->SetValues(Values.workOverlayServer);
}

// The Startup tab has no hook, so applying it only updates Values.
QString TForm_EnvironmentalSetting::ApplyTab(TTab tab) {
    switch (tab) {
    case TTab::System:
        Values.workSystem_RestrictionScreenSaver = RestrictionScreenSaver->isChecked();
        // Stored trimmed, so a field holding only spaces is saved as empty.
        Values.workMachineConfigUploaderAddress = UploaderAddress->text().trimmed();
        if (Hooks.ApplyDisplayRestriction)
            Hooks.ApplyDisplayRestriction(Values.workSystem_RestrictionScreenSaver);
        return StatusSystem;
    case TTab::Capture: {
        Values.workCaptureDeviceList_DeviceListOpenEveryTime = DeviceListEveryTime->isChecked();
        Values.workCaptureDeviceList_AddDeviceIDToMainFormCaption = DeviceIdInCaption->isChecked();
        Values.workDataAutoBackupEnabled = BackupEnabled->isChecked();
        // Index -1, the blank box left for an unknown stored choice, keeps that stored value; the
        // hook then gets whatever BackupIntervalMs gives for it, which may be no interval.
        if (BackupCycle->currentIndex() >= 0)
            Values.workDataAutoBackupCycle = BackupCycle->currentIndex();
        if (Hooks.ApplyBackupTimer)
            Hooks.ApplyBackupTimer(Values.workDataAutoBackupEnabled,
                                   EnvironmentalSetting::BackupIntervalMs(Values.workDataAutoBackupCycle));
        return StatusCapture;
    }
    case TTab::Startup:
        Values.workVersionCheck_OnStarting = StartupVersionCheck->isChecked();
        Values.workLoadingOnStartup_LayoutFile = StartupLayoutFile->text();
        Values.workLoadingOnStartup_MachineConfig = StartupMachineConfig->text();
        Values.workLoadingOnStartup_MachineConfig_LoadWithStartDataCapture = StartupStartCapture->isChecked();
        Values.workLoadingOnStartup_ShowDataLogFileManager = StartupShowManager->isChecked();
        return StatusStartup;
    case TTab::FormPosition:
        Values.workUseDataLogSavedFormPos = UseSavedFormPos->isChecked();
        if (Hooks.ApplyUseDataLogSavedFormPos)
            Hooks.ApplyUseDataLogSavedFormPos(Values.workUseDataLogSavedFormPos);
        return StatusFormPosition;
    case TTab::Overlay: {
        Values.workOverlayServer = Overlay->Values();
        // With no hook, or a hook that returns empty text, the standard overlay status is shown;
        // otherwise the hook's own text is shown.
        const QString result =
            Hooks.ApplyOverlayServer ? Hooks.ApplyOverlayServer(Values.workOverlayServer) : QString();
        return result.isEmpty() ? StatusOverlay : result;
    }
    }
    // Reached only for a value outside the five named tabs; the status text is then empty.
    return {};
}

void TForm_EnvironmentalSetting::ChangeSetting(bool firstTime) {
    QString messages;
    // The first pass applies every tab so that each hook receives the loaded values; the status
    // texts are discarded and the line is cleared.
    if (firstTime) {
        for (TTab tab : {TTab::System, TTab::Capture, TTab::Startup, TTab::FormPosition, TTab::Overlay})
            ApplyTab(tab);
        StatusLabel->clear();
        return;
    }
    // The tab to apply comes from the widget's current index, which relies on the page order
    // matching TTab.
    messages = ApplyTab(static_cast<TTab>(TabWidget->currentIndex()));
    // The message is prefixed with the time text TAppStatus builds from the current moment.
    StatusLabel->setText(TAppStatus::TimePrefix(QDateTime::currentDateTime()) + messages);
}

void TForm_EnvironmentalSetting::showEvent(QShowEvent* event) {
    // Reloads before showing, so the window never opens with edits left unapplied on an earlier
    // visit, and the backup group matches whether capture is running now.
    ReflectSettings();
    QWidget::showEvent(event);
}
