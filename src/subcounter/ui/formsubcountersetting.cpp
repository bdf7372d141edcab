/*
 * Builds the sub counter settings window from two tab sets: operation pages for keys, game pad and
 * sounds, and one page per counter. The widgets act as a form over the TSubCounter. ShowSettings
 * copies the counter's settings into them at construction and each time the window is shown.
 * Nothing reaches the counter until an Apply button reads a page back and hands it over, after
 * which the status line reports the change. The three operation pages share one apply that sends
 * all of them together, while each counter page applies only its own counter. The File menu loads
 * or saves the whole setting set as a document and shows errors in a dialog.
 */
#include "subcounter/ui/formsubcountersetting.h"

#include "core/appfolders.h"
#include "core/messagepresenter.h"
#include "core/statushistory.h"
#include "subcounter/subcountertexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString MenuFile = QStringLiteral("ファイル");
const QString MenuLoad = QStringLiteral("サブカウンタ設定の読み込み");
const QString MenuSave = QStringLiteral("サブカウンタ設定の保存");
const QString MenuView = QStringLiteral("表示");
const QString MenuShowCounter = QStringLiteral("サブカウンタを表示");
const QString TabOperation = QStringLiteral("操作設定");
const QString TabCounters = QStringLiteral("サブカウンタ設定");
const QString PageKeyboard = QStringLiteral("キーボードでの操作");
const QString PageGamePad = QStringLiteral("ゲームパッドでの操作");
const QString PageSound = QStringLiteral("操作時動作音");
const QString ApplyText = QStringLiteral("適用");
const QString ApplyNote = QStringLiteral("※設定変更時は必ず適用ボタンを押してください");
const QString FileFilter = QStringLiteral("サブカウンタ設定ファイル (*.SubCounterSetting)");
const QString FileErrorCaption = QStringLiteral("サブカウンタ設定ファイル");

const QString KeyUpLabel = QStringLiteral("数値加算/開始");
const QString KeyDownLabel = QStringLiteral("数値減算");
const QString SelectedCounterLabel = QStringLiteral("選択中のサブカウンタ");
const QString UseGamePadText = QStringLiteral("ゲームパッドを使用する");
const QString GamePadLabel = QStringLiteral("使用するゲームパッド");
const QString UsePOVText = QStringLiteral("POV(ハットスイッチ)で選択を移動する");
const QString SECursorMoveText = QStringLiteral("キーボード/ゲームパッドで選択を移動した時");
const QString SEClickedText = QStringLiteral("マウスでサブカウンタを選択した時");

const QString GroupBasic = QStringLiteral("基本設定");
const QString CaptionLabel = QStringLiteral("サブカウンタ名称");
const QString TriggerLabel = QStringLiteral("カウント方法");
const QString RatioLabel = QStringLiteral("確率表示分母");
const QString GroupManual = QStringLiteral("手動");
const QString MinusText = QStringLiteral("マイナス数値有効");
const QString GroupPayout = QStringLiteral("払出枚数");
const QString PayoutTriggerLabel = QStringLiteral("カウントする払出枚数");
const QString ExceptLabel = QStringLiteral("カウント無効処理");
const QString GroupAutoUp = QStringLiteral("自動カウントアップ");
const QString GroupAutoDown = QStringLiteral("自動カウントダウン");
const QString AutoTriggerLabel = QStringLiteral("開始する払出枚数");
const QString NoReWriteText = QStringLiteral("カウント上書きしない");
const QString MaxLabel = QStringLiteral("カウントアップ上限数");
const QString MaxToResetText = QStringLiteral("上限値到達時リセット");
const QString StartLabel = QStringLiteral("カウントダウン開始値");
const QString NextGameText = QStringLiteral("次ゲームからカウント開始");
const QString GroupSum = QStringLiteral("カウンタ合算 / ポイント計算");
const QString SumHeader = QStringLiteral("合算対象");
const QString PointHeader = QStringLiteral("ポイント倍率");
const QString GroupSound = QStringLiteral("動作音");
const QString SEStartText = QStringLiteral("自動開始時");
const QString SEIncDecText = QStringLiteral("数値増減時");
const QString SEEndClearText = QStringLiteral("終了/クリア時");
const QString ExceptNames[4] = {QStringLiteral("BIG中"), QStringLiteral("REG中"), QStringLiteral("ART中"),
                                QStringLiteral("OPT中")};

QComboBox* NewCombo(QWidget* parent, const QStringList& items) {
    auto* combo = new QComboBox(parent);
    combo->addItems(items);
    return combo;
}

// Entries run from 1枚 to 18枚, and the combo index is the coin count minus 1: index 0 stands for 1
// coin and index 17 for 18.
QStringList PayoutItems() {
    QStringList items;
    for (int coins = 1; coins <= SubCounterPayoutTriggerMax; ++coins)
        items.append(QString::number(coins) + QStringLiteral("枚"));
    return items;
}

// Turns a zero-based index into a 1-based label: index 0 gives カウンタ1.
QString CounterName(int index) {
    return QStringLiteral("カウンタ") + QString::number(index + 1);
}

} // namespace

// Builds every page before ShowSettings, so each widget pointer it fills is already set. Tab i of
// the counter tab set edits counter i.
TForm_SubCounter_Setting::TForm_SubCounter_Setting(TSubCounter& counter, TAppStatus& status,
                                                   TMessagePresenter& messages, const TAppFolders& folders,
                                                   QWidget* parent)
    : QMainWindow(parent), Counter(counter), Status(status), Messages(messages), Folders(folders) {
    setWindowTitle(SubCounterTexts::SettingWindowCaption);
    QMenu* file = menuBar()->addMenu(MenuFile);
    connect(file->addAction(MenuLoad), &QAction::triggered, this,
            &TForm_SubCounter_Setting::ChooseAndLoadFile);
    connect(file->addAction(MenuSave), &QAction::triggered, this,
            &TForm_SubCounter_Setting::ChooseAndSaveFile);
    QMenu* view = menuBar()->addMenu(MenuView);
    connect(view->addAction(MenuShowCounter), &QAction::triggered, this, [this] {
        // The menu item does nothing until a callback is set.
        if (ShowCounterWindow)
            ShowCounterWindow();
    });

    OuterTabs = new QTabWidget(this);
    auto* operation = new QTabWidget(OuterTabs);
    operation->addTab(BuildKeyboardPage(), PageKeyboard);
    operation->addTab(BuildGamePadPage(), PageGamePad);
    operation->addTab(BuildSoundPage(), PageSound);
    OuterTabs->addTab(operation, TabOperation);
    auto* counters = new QTabWidget(OuterTabs);
    for (int i = 0; i < SubCounterCount; ++i)
        counters->addTab(BuildCounterPage(i), CounterName(i));
    OuterTabs->addTab(counters, TabCounters);
    setCentralWidget(OuterTabs);

    StatusLine = new QLabel(this);
    statusBar()->addWidget(StatusLine, 1);
    StatusLine->setText(status.CurrentText());
    connect(&status, &TAppStatus::StatusTextChanged, StatusLine, &QLabel::setText);
    ShowSettings();
}

QString TForm_SubCounter_Setting::StatusLineText() const {
    return StatusLine->text();
}

// Places the apply note and button under the content and hands the button back through apply for
// the caller to connect. The content is reparented to the new page, which itself has no parent
// until addTab takes it.
QWidget* TForm_SubCounter_Setting::WithApplyButton(QWidget* content, QPushButton*& apply) {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(content, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(ApplyNote, page), 1);
    apply = new QPushButton(ApplyText, page);
    bottom->addWidget(apply);
    layout->addLayout(bottom);
    content->setParent(page);
    return page;
}

QWidget* TForm_SubCounter_Setting::BuildKeyboardPage() {
    auto* content = new QWidget;
    auto* grid = new QGridLayout(content);
    grid->addWidget(new QLabel(KeyUpLabel, content), 0, 1);
    grid->addWidget(new QLabel(KeyDownLabel, content), 0, 2);
    const QStringList keys = SubCounterTexts::KeyNames();
    // Nine rows: counters 1 to 8, then the selected counter. The combo for row r and column k goes
    // to KeyCombos[2r+k], which matches the TKeyBoardKeyAssign slots. For example, counter 3's
    // down key lands in slot 5 and the selected counter's up key in slot 16. Each combo lists key
    // names in key-index order, so its current index is the stored key index.
    for (int row = 0; row <= SubCounterCount; ++row) {
        const QString name = row < SubCounterCount ? QStringLiteral("サブカウンタ") + QString::number(row + 1)
                                                   : SelectedCounterLabel;
        grid->addWidget(new QLabel(name, content), row + 1, 0);
        for (int k = 0; k < 2; ++k) {
            QComboBox* combo = NewCombo(content, keys);
            grid->addWidget(combo, row + 1, k + 1);
            KeyCombos[static_cast<std::size_t>(2 * row + k)] = combo;
        }
    }
    // Row 0 holds the headers and rows 1 to 9 the combos, so stretching row 10 keeps them packed
    // at the top.
    grid->setRowStretch(SubCounterCount + 2, 1);
    QPushButton* apply = nullptr;
    QWidget* page = WithApplyButton(content, apply);
    connect(apply, &QPushButton::clicked, this, &TForm_SubCounter_Setting::ApplyOperationPages);
    return page;
}

QWidget* TForm_SubCounter_Setting::BuildGamePadPage() {
    auto* content = new QWidget;
    auto* form = new QFormLayout(content);
    UseGamePad = new QCheckBox(UseGamePadText, content);
    form->addRow(UseGamePad);
    // The combo index is the stored GamePadID, 0 or 1.
    GamePadId = NewCombo(content, {QStringLiteral("ゲームパッド１"), QStringLiteral("ゲームパッド２")});
    form->addRow(GamePadLabel, GamePadId);
    UsePOV = new QCheckBox(UsePOVText, content);
    form->addRow(UsePOV);
    QStringList buttons;
    for (int b = 1; b <= SubCounterGamePadButtonCount; ++b)
        buttons.append(QStringLiteral("ボタン") + QString(QChar(u'０' + b)));
    UpButton = NewCombo(content, buttons);
    DownButton = NewCombo(content, buttons);
    form->addRow(KeyUpLabel, UpButton);
    form->addRow(KeyDownLabel, DownButton);
    QPushButton* apply = nullptr;
    QWidget* page = WithApplyButton(content, apply);
    connect(apply, &QPushButton::clicked, this, &TForm_SubCounter_Setting::ApplyOperationPages);
    return page;
}

QWidget* TForm_SubCounter_Setting::BuildSoundPage() {
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    SECursorMove = new QCheckBox(SECursorMoveText, content);
    SEClicked = new QCheckBox(SEClickedText, content);
    layout->addWidget(SECursorMove);
    layout->addWidget(SEClicked);
    layout->addStretch(1);
    QPushButton* apply = nullptr;
    QWidget* page = WithApplyButton(content, apply);
    connect(apply, &QPushButton::clicked, this, &TForm_SubCounter_Setting::ApplyOperationPages);
    return page;
}

// The left column holds basic, manual, payout and auto up; the right holds auto down, the sum and
// point grid, and sounds. Each method group is the parent of its widgets, and
// UpdateCounterPageEnabling relies on this when it enables a whole group through parentWidget().
QWidget* TForm_SubCounter_Setting::BuildCounterPage(int index) {
    TCounterPage& p = CounterPages[static_cast<std::size_t>(index)];
    auto* content = new QWidget;
    auto* columns = new QHBoxLayout(content);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);

    auto* basic = new QGroupBox(GroupBasic, content);
    auto* basicForm = new QFormLayout(basic);
    p.Caption = new QLineEdit(basic);
    p.TriggerType = NewCombo(basic, SubCounterTexts::TriggerTypeNames);
    p.RatioBase = NewCombo(basic, SubCounterTexts::RatioBaseNames);
    basicForm->addRow(CaptionLabel, p.Caption);
    basicForm->addRow(TriggerLabel, p.TriggerType);
    basicForm->addRow(RatioLabel, p.RatioBase);
    left->addWidget(basic);

    auto* manual = new QGroupBox(GroupManual, content);
    auto* manualLayout = new QVBoxLayout(manual);
    p.EnableMinus = new QCheckBox(MinusText, manual);
    manualLayout->addWidget(p.EnableMinus);
    left->addWidget(manual);

    auto* payout = new QGroupBox(GroupPayout, content);
    auto* payoutForm = new QFormLayout(payout);
    // The payout trigger and both automatic trigger combos share the 1 to 18 list and its index
    // plus 1 mapping.
    p.PayoutTrigger = NewCombo(payout, PayoutItems());
    payoutForm->addRow(PayoutTriggerLabel, p.PayoutTrigger);
    auto* excepts = new QHBoxLayout;
    for (std::size_t e = 0; e < p.PayoutExcept.size(); ++e) {
        p.PayoutExcept[e] = new QCheckBox(ExceptNames[e], payout);
        excepts->addWidget(p.PayoutExcept[e]);
    }
    payoutForm->addRow(ExceptLabel, excepts);
    left->addWidget(payout);

    auto* up = new QGroupBox(GroupAutoUp, content);
    auto* upForm = new QFormLayout(up);
    p.AutoUpTrigger = NewCombo(up, PayoutItems());
    p.AutoUpNoReWrite = new QCheckBox(NoReWriteText, up);
    p.AutoUpMax = new QSpinBox(up);
    // The 2 to 9999 range matches the header limits. The setValue in ShowCounterPage clamps a
    // stored value into it.
    p.AutoUpMax->setRange(SubCounterAutoLimitMin, SubCounterAutoLimitMax);
    p.AutoUpMaxToReset = new QCheckBox(MaxToResetText, up);
    upForm->addRow(AutoTriggerLabel, p.AutoUpTrigger);
    upForm->addRow(p.AutoUpNoReWrite);
    upForm->addRow(MaxLabel, p.AutoUpMax);
    upForm->addRow(p.AutoUpMaxToReset);
    left->addWidget(up);

    auto* down = new QGroupBox(GroupAutoDown, content);
    auto* downForm = new QFormLayout(down);
    p.AutoDownTrigger = NewCombo(down, PayoutItems());
    p.AutoDownNoReWrite = new QCheckBox(NoReWriteText, down);
    p.AutoDownStart = new QSpinBox(down);
    p.AutoDownStart->setRange(SubCounterAutoLimitMin, SubCounterAutoLimitMax);
    p.AutoDownNextGame = new QCheckBox(NextGameText, down);
    downForm->addRow(AutoTriggerLabel, p.AutoDownTrigger);
    downForm->addRow(p.AutoDownNoReWrite);
    downForm->addRow(StartLabel, p.AutoDownStart);
    downForm->addRow(p.AutoDownNextGame);
    right->addWidget(down);

    auto* sum = new QGroupBox(GroupSum, content);
    auto* sumGrid = new QGridLayout(sum);
    sumGrid->addWidget(new QLabel(SumHeader, sum), 0, 0);
    sumGrid->addWidget(new QLabel(PointHeader, sum), 0, 1);
    // Row t+1 holds counter t's sum checkbox and its point factor box, which ranges from -10 to
    // 10.
    for (int t = 0; t < SubCounterCount; ++t) {
        p.SumTarget[static_cast<std::size_t>(t)] = new QCheckBox(CounterName(t), sum);
        auto* mag = new QSpinBox(sum);
        mag->setRange(SubCounterPointMagMin, SubCounterPointMagMax);
        p.PointMag[static_cast<std::size_t>(t)] = mag;
        sumGrid->addWidget(p.SumTarget[static_cast<std::size_t>(t)], t + 1, 0);
        sumGrid->addWidget(mag, t + 1, 1);
    }
    right->addWidget(sum);

    auto* sound = new QGroupBox(GroupSound, content);
    auto* soundLayout = new QHBoxLayout(sound);
    p.SEStart = new QCheckBox(SEStartText, sound);
    p.SEIncDec = new QCheckBox(SEIncDecText, sound);
    p.SEEndClear = new QCheckBox(SEEndClearText, sound);
    soundLayout->addWidget(p.SEStart);
    soundLayout->addWidget(p.SEIncDec);
    soundLayout->addWidget(p.SEEndClear);
    right->addWidget(sound);
    left->addStretch(1);
    right->addStretch(1);

    // Changing the method only re-enables groups; nothing is stored before Apply.
    connect(p.TriggerType, &QComboBox::currentIndexChanged, this,
            [this, index] { UpdateCounterPageEnabling(index); });
    QWidget* page = WithApplyButton(content, p.Apply);
    connect(p.Apply, &QPushButton::clicked, this, [this, index] { ApplyCounterPage(index); });
    return page;
}

// Enables only the chosen method's group. Sum checkboxes are enabled only for the sum method and
// factor boxes only for the point method. For example, counter 3 (index 2) set to point
// calculation enables the factor boxes of counters 1, 2 and 4 to 8, and nothing else in the grid.
void TForm_SubCounter_Setting::UpdateCounterPageEnabling(int index) {
    const TCounterPage& p = CounterPages[static_cast<std::size_t>(index)];
    // The combo index is cast straight to the enum, so TriggerTypeNames must list the methods in
    // enum order.
    const auto type = static_cast<TSubCounterTriggerType>(p.TriggerType->currentIndex());
    p.EnableMinus->parentWidget()->setEnabled(type == TSubCounterTriggerType::scttManual);
    p.PayoutTrigger->parentWidget()->setEnabled(type == TSubCounterTriggerType::scttPayoutCount);
    p.AutoUpTrigger->parentWidget()->setEnabled(type == TSubCounterTriggerType::scttAutoCountUp);
    p.AutoDownTrigger->parentWidget()->setEnabled(type == TSubCounterTriggerType::scttAutoCountDown);
    const bool sum = type == TSubCounterTriggerType::scttCounterValueSum;
    const bool point = type == TSubCounterTriggerType::scttPointMagSum;
    for (int t = 0; t < SubCounterCount; ++t) {
        // A counter never adds itself.
        p.SumTarget[static_cast<std::size_t>(t)]->setEnabled(sum && t != index);
        p.PointMag[static_cast<std::size_t>(t)]->setEnabled(point && t != index);
    }
}

// Refills every widget from the counter each time the window is shown, so edits that were not
// applied are discarded.
void TForm_SubCounter_Setting::showEvent(QShowEvent* event) {
    ShowSettings();
    QMainWindow::showEvent(event);
}

void TForm_SubCounter_Setting::ShowSettings() {
    // Key indexes and game pad values go into the combos as indexes, unchanged.
    const auto& keys = Counter.KeyAssign().Keys;
    for (std::size_t k = 0; k < KeyCombos.size(); ++k)
        KeyCombos[k]->setCurrentIndex(keys[k]);
    const TGamePadAssign& pad = Counter.GamePadAssign();
    UseGamePad->setChecked(pad.UseGamePad);
    GamePadId->setCurrentIndex(pad.GamePadID);
    UsePOV->setChecked(pad.UsePOV);
    UpButton->setCurrentIndex(pad.ButtonCountUpIndex);
    DownButton->setCurrentIndex(pad.ButtonCountDownIndex);
    SECursorMove->setChecked(Counter.SESetting().SE_Enabled_CursorMove);
    SEClicked->setChecked(Counter.SESetting().SE_Enabled_SubCounterClicked);
    for (int i = 0; i < SubCounterCount; ++i)
        ShowCounterPage(i);
}

void TForm_SubCounter_Setting::ShowCounterPage(int index) {
    const TCounterPage& p = CounterPages[static_cast<std::size_t>(index)];
    const TSubCounterSetting_NEW_v2& s = Counter.Setting(index);
    p.Caption->setText(s.CounterCaption);
    p.TriggerType->setCurrentIndex(static_cast<int>(s.CounterTriggerType));
    // A stored base beyond the list (the normal play total) shows as none.
    const int base = static_cast<int>(s.CounterRatioCalcBaseType);
    p.RatioBase->setCurrentIndex(base < SubCounterRatioBaseListCount ? base : 0);
    p.EnableMinus->setChecked(s.Manual_EnableMinusValue);
    // Stored trigger counts 1 to 18 become combo indexes 0 to 17.
    p.PayoutTrigger->setCurrentIndex(s.PayoutCount_TriggerValue - 1);
    p.PayoutExcept[0]->setChecked(s.PayoutCount_ExceptBonusMode_BIG);
    p.PayoutExcept[1]->setChecked(s.PayoutCount_ExceptBonusMode_REG);
    p.PayoutExcept[2]->setChecked(s.PayoutCount_ExceptBonusMode_ART);
    p.PayoutExcept[3]->setChecked(s.PayoutCount_ExceptBonusMode_OPT);
    p.AutoUpTrigger->setCurrentIndex(s.AutoCountUp_TriggerValue - 1);
    p.AutoUpNoReWrite->setChecked(s.AutoCountUp_NoReWrite);
    p.AutoUpMax->setValue(s.AutoCountUp_MaxValue);
    p.AutoUpMaxToReset->setChecked(s.AutoCountUp_MaxToReset);
    p.AutoDownTrigger->setCurrentIndex(s.AutoCountDown_TriggerValue - 1);
    p.AutoDownNoReWrite->setChecked(s.AutoCountDown_NoReWrite);
    p.AutoDownStart->setValue(s.AutoCountDown_StartValue);
    p.AutoDownNextGame->setChecked(s.AutoCountDown_CountStartInNextGame);
    for (std::size_t t = 0; t < SubCounterCount; ++t) {
        p.SumTarget[t]->setChecked(s.CounterValueSum_CalcTargetCounter[t]);
        p.PointMag[t]->setValue(s.PointMagSum_CounterPointMag[t]);
    }
    p.SEStart->setChecked(s.SE_Enable_Start);
    p.SEIncDec->setChecked(s.SE_Enable_ValueIncDec);
    p.SEEndClear->setChecked(s.SE_Enable_EndClear);
    UpdateCounterPageEnabling(index);
}

// Reverses ShowCounterPage by turning combo indexes back into enum values, or into counts for the
// coin combos. A stored base of 8, shown as none, is therefore read back as 0. Disabled widgets
// are read too, so settings of methods other than the chosen one keep their values.
TSubCounterSetting_NEW_v2 TForm_SubCounter_Setting::ReadCounterPage(int index) const {
    const TCounterPage& p = CounterPages[static_cast<std::size_t>(index)];
    TSubCounterSetting_NEW_v2 s;
    s.CounterCaption = p.Caption->text();
    s.CounterTriggerType = static_cast<TSubCounterTriggerType>(p.TriggerType->currentIndex());
    s.CounterRatioCalcBaseType = static_cast<TSubCounterRatioCalcBaseType>(p.RatioBase->currentIndex());
    s.Manual_EnableMinusValue = p.EnableMinus->isChecked();
    s.PayoutCount_TriggerValue = p.PayoutTrigger->currentIndex() + 1;
    s.PayoutCount_ExceptBonusMode_BIG = p.PayoutExcept[0]->isChecked();
    s.PayoutCount_ExceptBonusMode_REG = p.PayoutExcept[1]->isChecked();
    s.PayoutCount_ExceptBonusMode_ART = p.PayoutExcept[2]->isChecked();
    s.PayoutCount_ExceptBonusMode_OPT = p.PayoutExcept[3]->isChecked();
    s.AutoCountUp_TriggerValue = p.AutoUpTrigger->currentIndex() + 1;
    s.AutoCountUp_NoReWrite = p.AutoUpNoReWrite->isChecked();
    s.AutoCountUp_MaxValue = p.AutoUpMax->value();
    s.AutoCountUp_MaxToReset = p.AutoUpMaxToReset->isChecked();
    s.AutoCountDown_TriggerValue = p.AutoDownTrigger->currentIndex() + 1;
    s.AutoCountDown_NoReWrite = p.AutoDownNoReWrite->isChecked();
    s.AutoCountDown_StartValue = p.AutoDownStart->value();
    s.AutoCountDown_CountStartInNextGame = p.AutoDownNextGame->isChecked();
    for (std::size_t t = 0; t < SubCounterCount; ++t) {
        s.CounterValueSum_CalcTargetCounter[t] = p.SumTarget[t]->isChecked();
        s.PointMagSum_CounterPointMag[t] = p.PointMag[t]->value();
    }
    s.SE_Enable_Start = p.SEStart->isChecked();
    s.SE_Enable_ValueIncDec = p.SEIncDec->isChecked();
    s.SE_Enable_EndClear = p.SEEndClear->isChecked();
    return s;
}

void TForm_SubCounter_Setting::ApplyCounterPage(int index) {
    Counter.ApplyCounterSetting(index, ReadCounterPage(index));
    // The page shows what was stored (trimmed caption, dropped targets).
    for (int i = 0; i < SubCounterCount; ++i)
        ShowCounterPage(i);
    // Counters are numbered from 1 in the message, so index 2 reports サブカウンタ3.
    Status.ShowStatusText(SubCounterTexts::CounterSettingChanged(index + 1));
}

// Gathers all three operation pages whichever page's button was pressed, so unapplied edits on the
// other two pages are applied as well.
void TForm_SubCounter_Setting::ApplyOperationPages() {
    TKeyBoardKeyAssign keys;
    for (std::size_t k = 0; k < KeyCombos.size(); ++k)
        keys.Keys[k] = KeyCombos[k]->currentIndex();
    TGamePadAssign pad;
    pad.UseGamePad = UseGamePad->isChecked();
    pad.GamePadID = GamePadId->currentIndex();
    pad.UsePOV = UsePOV->isChecked();
    pad.ButtonCountUpIndex = UpButton->currentIndex();
    pad.ButtonCountDownIndex = DownButton->currentIndex();
    const TSESetting_Common se{SECursorMove->isChecked(), SEClicked->isChecked()};
    Counter.ApplyOperationSetting(se, keys, pad);
    Status.ShowStatusText(SubCounterTexts::OperationSettingChanged);
}

// On failure, the error text from LoadFile is placed under the fixed message and the counter is
// left as it was. On success, the whole set goes to the counter with TApplyStatus::Yes and the
// form is refilled from it.
bool TForm_SubCounter_Setting::LoadSettingFile(const QString& path) {
    QString error;
    const std::optional<TSubCounterSettingSet> set = SubCounterSettingDocument::LoadFile(path, &error);
    if (!set) {
        Messages.ShowMyMsgDialog(TMsgDialogType::Error, FileErrorCaption,
                                 SubCounterTexts::SettingFileLoadFailed + QStringLiteral("\n") + error);
        return false;
    }
    Counter.ApplySettingSet(*set, TSubCounter::TApplyStatus::Yes);
    ShowSettings();
    Status.ShowStatusText(SubCounterTexts::SettingFileLoaded);
    return true;
}

// Forces the .SubCounterSetting extension. The suffix is compared without its dot and without
// regard to case. Otherwise completeBaseName drops only the last suffix before the extension is
// added: "a.txt" becomes "a.SubCounterSetting", "a" gains the extension, and "a.subcountersetting"
// is kept.
bool TForm_SubCounter_Setting::SaveSettingFile(const QString& path) {
    QString target = path;
    const QFileInfo info(path);
    if (info.suffix().compare(SubCounterSettingDocument::FileExtension.mid(1), Qt::CaseInsensitive) != 0)
        target = QFileInfo(info.dir(), info.completeBaseName() + SubCounterSettingDocument::FileExtension)
                     .filePath();
    QString error;
    // Saves the counter's current settings rather than what the form shows, so edits that were not
    // applied are left out.
    if (!SubCounterSettingDocument::SaveFile(Counter.CurrentSettingSet(), target, &error)) {
        Messages.ShowMyMsgDialog(TMsgDialogType::Error, FileErrorCaption,
                                 SubCounterTexts::SettingFileSaveFailed + QStringLiteral("\n") + error);
        return false;
    }
    Status.ShowStatusText(SubCounterTexts::SettingFileSaved);
    return true;
}

void TForm_SubCounter_Setting::ChooseAndLoadFile() {
    // The dialog opens in the ExternalAppConfig folder. Cancelling it returns an empty path, and
    // then nothing is loaded.
    const QString path = QFileDialog::getOpenFileName(
        this, MenuLoad, Folders.Path(TAppFolders::ExternalAppConfig), FileFilter);
    if (!path.isEmpty())
        LoadSettingFile(path);
}

void TForm_SubCounter_Setting::ChooseAndSaveFile() {
    const QString path = QFileDialog::getSaveFileName(
        this, MenuSave, Folders.Path(TAppFolders::ExternalAppConfig), FileFilter);
    if (!path.isEmpty())
        SaveSettingFile(path);
}
