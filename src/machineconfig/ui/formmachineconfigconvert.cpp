/*
 * A wizard window that reads an old machine definition file and turns it into an editor setting,
 * which it hands to the Apply callback without saving anything. Pages sit in a stacked widget:
 * intro, old file, basic settings, pin assignment, two pages for each of the three new signal
 * types, two virtual-signal pages, then confirmation. The parsed file is kept in Old and the page
 * model in Pages. Widgets are filled from Pages when a page group is entered and read back into
 * Pages when the user moves away, so the confirmation summary and Apply both work from Pages
 * alone. Navigation maps stack positions to page numbers through PageNumbers and steps by page
 * number plus or minus one in the default cases.
 */
#include "machineconfig/ui/formmachineconfigconvert.h"

#include "core/messagepresenter.h"
#include "machineconfig/machineconfigeditor.h"
#include "machineconfig/machineconfigtables.h"
#include "machineconfig/ui/machineconfigeditorcontrols.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTextEdit>
#include <QVBoxLayout>

namespace Range = MachineConfigEditorRange;
using namespace MachineConfigEditorControls;

namespace {

const QString IntroText = QStringLiteral(
    "Reelscribe2用の機種定義ファイル(*.mcnf)を読み込み、機種定義ファイルエディタへ反映します。\n\n"
    "旧形式には無い項目(ボーナス種別など)と、旧PINと新しい信号種別の対応を指定してください。\n"
    "このウィザードはファイルを保存しません。\n\n"
    "機種定義ファイルエディタへ反映後、細かな点の調整及びファイル保存を行ってください。");
const QString Back = QStringLiteral("戻る");
const QString Next = QStringLiteral("次へ");
const QString Finish = QStringLiteral("終了");
const QString Browse = QStringLiteral("参照");
const QString ConfirmText = QStringLiteral("機種定義ファイルエディタへ反映");
const QString ConfirmHint =
    QStringLiteral("機種定義ファイルエディタへ反映後、細かな点の調整及びファイル保存を行ってください。");
const QString PageOldFileTitle = QStringLiteral("変換元の機種定義ファイル");
const QString PageBasicTitle = QStringLiteral("基本設定");
const QString PagePinsTitle = QStringLiteral("信号PINの割り当て");
const QString PageConfirmTitle = QStringLiteral("確認");
// %1 is filled with 1 or 2 for the first and second page of the pair; SignalPageTitles below works
// the same way.
const QString PageVirtualTitle = QStringLiteral("仮想信号(払出回数)の信号処理設定 (%1/2)");
const std::array<QString, ConvertNewSignalCount> SignalPageTitles{
    QStringLiteral("信号種別１(主にBIG)の信号処理設定 (%1/2)"),
    QStringLiteral("信号種別２(主にREG)の信号処理設定 (%1/2)"),
    QStringLiteral("信号種別３(主にART)の信号処理設定 (%1/2)"),
};
const std::array<QString, ConvertNewSignalCount> SignalNames{QStringLiteral("信号種別１(主にBIG)"),
                                                             QStringLiteral("信号種別２(主にREG)"),
                                                             QStringLiteral("信号種別３(主にART)")};
// The index is the signal type: BuildSignalPages hides entry t on signal type t's own page.
const std::array<QString, 3> ExceptNames{QStringLiteral("信号種別１(BIG)がON中は検知しない"),
                                         QStringLiteral("信号種別２(REG)がON中は検知しない"),
                                         QStringLiteral("信号種別３(ART)がON中は検知しない")};
const QString ErrorTitle = QStringLiteral("設定項目エラー");
const QString NoFileText = QStringLiteral("変換元の機種定義ファイルが指定されていません。");
const QString UnreadableText = QStringLiteral("変換元の機種定義ファイルを読み込めませんでした。");
const QString DiscardTitle = QStringLiteral("機種定義ファイルのコンバート");
const QString DiscardText = QStringLiteral("入力した内容を破棄して前の画面に戻りますか？");
const QString LabelMachineName = QStringLiteral("機種名");
const QString LabelMemo = QStringLiteral("設定メモ");
const QString LabelCounter = QStringLiteral("カウンタ%1");
const QString LabelSetting = QStringLiteral("設定%1");
const QString LabelUse = QStringLiteral("使用する");
const QString LabelCombined = QStringLiteral("ボーナス合算の計算対象");
const QString LabelRatioBase = QStringLiteral("確率計算分母");
const QString LabelInfo = QStringLiteral("情報取得：");
const QString LabelExcept = QStringLiteral("ボーナス判断例外設定：");
const QString LabelTiming = QStringLiteral("カウントアップタイミング：");
const QString LabelCounterUp = QStringLiteral("ボーナス回数加算カウンタ：");
const QString Enabled = QStringLiteral("有効");
const QString Disabled = QStringLiteral("無効");
const QString None = QStringLiteral("なし");
const QString TimingOn = QStringLiteral("信号ON時");
const QString TimingCoin = QStringLiteral("獲得枚数で判断");
const QString NotUsed = QStringLiteral("使用しない");
const QString LabelTimingChoice = QStringLiteral("カウンタを加算するタイミング");
const QString LabelUpCounter = QStringLiteral("加算するカウンタ");
const QString LabelThreshold = QStringLiteral("枚以上");
const QString LabelShowCoins = QStringLiteral("ボーナス中は獲得枚数表示に切り替える");
const QString LabelFix = QStringLiteral("ボーナス開始時の獲得枚数補正");
const QString LabelCountGames1 = QStringLiteral("ボーナス中もゲーム数１を加算する");
const QString LabelResetGames1 = QStringLiteral("ボーナス終了時にゲーム数１をリセットする");
const QString LabelNotReached = QStringLiteral("判断枚数未達の場合はリセット処理を行わない");
const QString LabelVirtualUse = QStringLiteral("仮想信号(払出回数)を使用する");
const QString LabelWindow = QStringLiteral("判断期間(スタート回数)");
const QString LabelOnThreshold = QStringLiteral("開始条件：コイン払出回数が閾値を超えた時");
const QString LabelOffThreshold = QStringLiteral("終了条件：コイン払出回数が閾値を下回った時");

// The box is parented to Parent, so it is owned by the page being built.
QSpinBox* NumberBox(std::int32_t Min, std::int32_t Max, QWidget* Parent) {
    auto* box = new QSpinBox(Parent);
    box->setRange(Min, Max);
    return box;
}

} // namespace

// Each page is built and then added to the stack in page order, and the buttons are connected only
// after every page exists. Restart then clears the state and shows the intro.
TForm_MachineConfigConvert::TForm_MachineConfigConvert(TMessagePresenter& Messages, TApply Apply,
                                                       QWidget* Parent)
    : QWidget(Parent, Qt::Window), Messages(Messages), Apply(std::move(Apply)) {
    setObjectName(QStringLiteral("TForm_MachineConfigConvert"));
    setWindowTitle(MachineConfigConvertTexts::WindowCaption);
    resize(760, 600);
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(MachineConfigConvertTexts::TitleLine, this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    layout->addWidget(title);
    Stack = new QStackedWidget(this);
    layout->addWidget(Stack, 1);
    auto* buttons = new QHBoxLayout;
    BackButton = new QPushButton(Back, this);
    NextButton = new QPushButton(Next, this);
    buttons->addStretch();
    buttons->addWidget(BackButton);
    buttons->addWidget(NextButton);
    layout->addLayout(buttons);

    // Keeps PageNumbers parallel to the stack, so stack index i shows page PageNumbers[i];
    // CurrentPage and ShowPage depend on this.
    const auto add = [this](int Number, QWidget* Page) {
        Stack->addWidget(Page);
        PageNumbers.push_back(Number);
    };
    add(cpIntro, BuildIntroPage());
    add(cpOldFile, BuildOldFilePage());
    add(cpBasic, BuildBasicPage());
    add(cpPins, BuildPinsPage());
    // Signal type t gets page numbers cpSignalFirst + 2t and cpSignalFirst + 2t + 1. For example,
    // t = 2 gives cpSignalFirst + 4 and cpSignalFirst + 5.
    for (int t = 0; t < ConvertNewSignalCount; ++t) {
        BuildSignalPages(t);
        add(cpSignalFirst + 2 * t, Signals[static_cast<std::size_t>(t)].Page1);
        add(cpSignalFirst + 2 * t + 1, Signals[static_cast<std::size_t>(t)].Page2);
    }
    BuildVirtualPages();
    add(cpVirtual1, Virtual.Page1);
    add(cpVirtual2, Virtual.Page2);
    add(cpConfirm, BuildConfirmPage());

    connect(BackButton, &QPushButton::clicked, this, [this] { GoBack(); });
    connect(NextButton, &QPushButton::clicked, this, [this] { GoNext(); });
    // ConfirmButton is created inside BuildConfirmPage, so this connection must come after that
    // call.
    connect(ConfirmButton, &QPushButton::clicked, this, [this] { Confirm(); });
    // The first browse starts on the desktop; ChooseOldFile later moves LastFolder to the folder
    // of the chosen file.
    LastFolder = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    Restart();
}

// Wraps a page's content in a titled group box with a frameless scroll area. The box has no parent
// until Stack->addWidget takes it.
QWidget* TForm_MachineConfigConvert::PageFrame(const QString& Title, QWidget* Content) {
    auto* page = new QGroupBox(Title);
    auto* layout = new QVBoxLayout(page);
    auto* scroll = new QScrollArea(page);
    scroll->setWidget(Content);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    layout->addWidget(scroll);
    return page;
}

QWidget* TForm_MachineConfigConvert::BuildIntroPage() {
    auto* label = new QLabel(IntroText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    return PageFrame(MachineConfigConvertTexts::WindowCaption, label);
}

QWidget* TForm_MachineConfigConvert::BuildOldFilePage() {
    auto* content = new QWidget;
    auto* layout = new QHBoxLayout(content);
    OldFileName = new QLineEdit(content);
    auto* browse = new QPushButton(Browse, content);
    layout->addWidget(OldFileName, 1);
    layout->addWidget(browse);
    layout->setAlignment(Qt::AlignTop);
    // Browsing only fills the line edit; the file is read when Next is pressed on this page.
    connect(browse, &QPushButton::clicked, this, [this] { ChooseOldFile(); });
    return PageFrame(PageOldFileTitle, content);
}

QWidget* TForm_MachineConfigConvert::BuildBasicPage() {
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    auto* names = new QFormLayout;
    MachineName = new QLineEdit(content);
    Memo = new QLineEdit(content);
    names->addRow(LabelMachineName, MachineName);
    names->addRow(LabelMemo, Memo);
    layout->addLayout(names);
    auto* counters = new QGridLayout;
    for (int k = 0; k < OldCounterCount; ++k) {
        const auto ki = static_cast<std::size_t>(k);
        Captions[ki] = new QLineEdit(content);
        BonusTypes[ki] = ChoiceBox(BonusTypeTexts, content);
        RatioBases[ki] = ChoiceBox(RatioBaseTexts, content);
        CombinedItems[ki] = new QCheckBox(LabelCombined, content);
        counters->addWidget(new QLabel(LabelCounter.arg(k + 1), content), k, 0);
        counters->addWidget(Captions[ki], k, 1);
        counters->addWidget(BonusTypes[ki], k, 2);
        counters->addWidget(RatioBases[ki], k, 3);
        counters->addWidget(CombinedItems[ki], k, 4);
        // A change of bonus type re-evaluates whether Next is enabled on the basic page.
        connect(BonusTypes[ki], &QComboBox::currentIndexChanged, this, [this] { UpdateButtons(); });
    }
    CombinedBase = ChoiceBox(RatioBaseTexts, content);
    // The combined-ratio base gets its own row below the four counter rows, at row 4, in the
    // ratio-base and checkbox columns.
    counters->addWidget(new QLabel(LabelRatioBase, content), OldCounterCount, 3, Qt::AlignRight);
    counters->addWidget(CombinedBase, OldCounterCount, 4);
    layout->addLayout(counters);
    auto* ratios = new QGridLayout;
    // Lays out settings 1 to 3 in columns 0 to 2 and settings 4 to 6 in columns 3 to 5. For
    // example, s = 4 (setting 5) goes to row 1, columns 3, 4 and 5.
    for (int s = 0; s < 6; ++s) {
        const auto si = static_cast<std::size_t>(s);
        Ratios[si] = new QDoubleSpinBox(content);
        Ratios[si]->setRange(Range::RatioMin, Range::RatioMax);
        Ratios[si]->setDecimals(1);
        Ratios[si]->setSingleStep(0.1);
        Ratios[si]->setSuffix(QStringLiteral(" %"));
        RatioEnables[si] = new QCheckBox(LabelUse, content);
        ratios->addWidget(new QLabel(LabelSetting.arg(s + 1), content), s % 3, (s / 3) * 3);
        ratios->addWidget(Ratios[si], s % 3, (s / 3) * 3 + 1);
        ratios->addWidget(RatioEnables[si], s % 3, (s / 3) * 3 + 2);
    }
    layout->addLayout(ratios);
    layout->addStretch();
    return PageFrame(PageBasicTitle, content);
}

QWidget* TForm_MachineConfigConvert::BuildPinsPage() {
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    PinSummary = new QLabel(content);
    PinSummary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(PinSummary);
    auto* form = new QFormLayout;
    // One combo per new signal type. The combos stay empty until FillBasicAndPins lists the pins
    // of the file that was read.
    for (std::size_t t = 0; t < PinChoices.size(); ++t) {
        PinChoices[t] = new QComboBox(content);
        form->addRow(SignalNames[t], PinChoices[t]);
        connect(PinChoices[t], &QComboBox::currentIndexChanged, this, [this] { UpdateButtons(); });
    }
    layout->addLayout(form);
    layout->addStretch();
    return PageFrame(PagePinsTitle, content);
}

void TForm_MachineConfigConvert::BuildSignalPages(int SignalType) {
    TSignalControls& c = Signals[static_cast<std::size_t>(SignalType)];
    auto* first = new QWidget;
    auto* firstLayout = new QVBoxLayout(first);
    for (std::size_t e = 0; e < c.Except.size(); ++e) {
        c.Except[e] = new QCheckBox(ExceptNames[e], first);
        // Hides the box that would make a signal exclude itself: signal type 0 hides Except[0],
        // and so on.
        c.Except[e]->setVisible(static_cast<int>(e) != SignalType);
        firstLayout->addWidget(c.Except[e]);
    }
    auto* form = new QFormLayout;
    c.Timing = ChoiceBox(CounterUpTimingTexts, first);
    c.UpCounter = new QComboBox(first);
    form->addRow(LabelTimingChoice, c.Timing);
    form->addRow(LabelUpCounter, c.UpCounter);
    firstLayout->addLayout(form);
    auto* thresholds = new QGridLayout;
    for (int k = 0; k < OldCounterCount; ++k) {
        const auto ki = static_cast<std::size_t>(k);
        c.ThresholdEnables[ki] = new QCheckBox(LabelCounter.arg(k + 1), first);
        c.Thresholds[ki] = NumberBox(Range::ThresholdMin, Range::ThresholdMax, first);
        thresholds->addWidget(c.ThresholdEnables[ki], k, 0);
        thresholds->addWidget(c.Thresholds[ki], k, 1);
        thresholds->addWidget(new QLabel(LabelThreshold, first), k, 2);
    }
    firstLayout->addLayout(thresholds);
    firstLayout->addStretch();

    auto* second = new QWidget;
    auto* secondLayout = new QVBoxLayout(second);
    c.ShowCoins = new QCheckBox(LabelShowCoins, second);
    secondLayout->addWidget(c.ShowCoins);
    auto* fix = new QHBoxLayout;
    c.FixType = new QComboBox(second);
    c.FixType->addItem(GetCoinsFixTypeTexts[gcfNone].toString());
    c.FixType->addItem(GetCoinsFixTypeTexts[gcfAddFixValue].toString());
    c.FixValue = NumberBox(Range::FixValueMin, Range::FixValueMax, second);
    fix->addWidget(new QLabel(LabelFix, second));
    fix->addWidget(c.FixType);
    fix->addWidget(c.FixValue);
    fix->addStretch();
    secondLayout->addLayout(fix);
    c.CountGames1 = new QCheckBox(LabelCountGames1, second);
    c.ResetGames1 = new QCheckBox(LabelResetGames1, second);
    c.NotReached = new QCheckBox(LabelNotReached, second);
    secondLayout->addWidget(c.CountGames1);
    secondLayout->addWidget(c.ResetGames1);
    secondLayout->addWidget(c.NotReached);
    secondLayout->addStretch();
    // The fix value is enabled only while the fix type is gcfAddFixValue. The spin box is the
    // connection context, so the connection ends when the box is destroyed.
    QSpinBox* value = c.FixValue;
    connect(c.FixType, &QComboBox::currentIndexChanged, value,
            [value](int index) { value->setEnabled(index == gcfAddFixValue); });

    const QString title = SignalPageTitles[static_cast<std::size_t>(SignalType)];
    c.Page1 = PageFrame(title.arg(1), first);
    c.Page2 = PageFrame(title.arg(2), second);
}

void TForm_MachineConfigConvert::BuildVirtualPages() {
    TVirtualControls& v = Virtual;
    auto* first = new QWidget;
    auto* firstLayout = new QVBoxLayout(first);
    v.Use = new QCheckBox(LabelVirtualUse, first);
    v.Use->setEnabled(false); // follows the old file
    firstLayout->addWidget(v.Use);
    for (std::size_t e = 0; e < v.Except.size(); ++e) {
        v.Except[e] = new QCheckBox(ExceptNames[e], first);
        firstLayout->addWidget(v.Except[e]);
    }
    auto* form = new QFormLayout;
    v.UpCounter = new QComboBox(first);
    form->addRow(LabelUpCounter, v.UpCounter);
    firstLayout->addLayout(form);
    firstLayout->addStretch();

    auto* second = new QWidget;
    auto* secondLayout = new QVBoxLayout(second);
    auto* on = new QGroupBox(LabelOnThreshold, second);
    auto* onForm = new QFormLayout(on);
    v.OnWindow = NumberBox(Range::OptWindowMin, Range::OptWindowMax, on);
    v.OnThreshold = NumberBox(Range::OptOnThresholdMin, Range::OptOnThresholdMax, on);
    onForm->addRow(LabelWindow, v.OnWindow);
    // The row label is the part of the group title before the full-width colon; the off group
    // below does the same.
    onForm->addRow(LabelOnThreshold.section(u'：', 0, 0), v.OnThreshold);
    auto* off = new QGroupBox(LabelOffThreshold, second);
    auto* offForm = new QFormLayout(off);
    v.OffWindow = NumberBox(Range::OptWindowMin, Range::OptWindowMax, off);
    v.OffThreshold = NumberBox(Range::OptOffThresholdMin, Range::OptOffThresholdMax, off);
    offForm->addRow(LabelWindow, v.OffWindow);
    offForm->addRow(LabelOffThreshold.section(u'：', 0, 0), v.OffThreshold);
    secondLayout->addWidget(on);
    secondLayout->addWidget(off);
    v.CountGames1 = new QCheckBox(LabelCountGames1, second);
    v.ResetGames1 = new QCheckBox(LabelResetGames1, second);
    secondLayout->addWidget(v.CountGames1);
    secondLayout->addWidget(v.ResetGames1);
    secondLayout->addStretch();
    v.Page1 = PageFrame(PageVirtualTitle.arg(1), first);
    v.Page2 = PageFrame(PageVirtualTitle.arg(2), second);
}

QWidget* TForm_MachineConfigConvert::BuildConfirmPage() {
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    ConfirmSummary = new QTextEdit(content);
    ConfirmSummary->setReadOnly(true);
    layout->addWidget(ConfirmSummary, 1);
    layout->addWidget(new QLabel(ConfirmHint, content));
    ConfirmButton = new QPushButton(ConfirmText, content);
    layout->addWidget(ConfirmButton, 0, Qt::AlignRight);
    return PageFrame(PageConfirmTitle, content);
}

// Resets the model and the file name only. Widgets on later pages keep their old contents until
// OpenOldFile and FillSignalPages refill them.
void TForm_MachineConfigConvert::Restart() {
    Old = TOldMachineConfig{};
    Pages = TConvertPages{};
    OldFileName->clear();
    ShowPage(cpIntro);
}

// Translates the stack's current index into a page number, so it needs at least one page added.
int TForm_MachineConfigConvert::CurrentPage() const {
    return PageNumbers[static_cast<std::size_t>(Stack->currentIndex())];
}

// Looks up the stack position holding this page number; an unknown number leaves the current page
// shown. The back button reads Finish only on the intro.
void TForm_MachineConfigConvert::ShowPage(int Page) {
    for (std::size_t i = 0; i < PageNumbers.size(); ++i)
        if (PageNumbers[i] == Page)
            Stack->setCurrentIndex(static_cast<int>(i));
    BackButton->setText(Page == cpIntro ? Finish : Back);
    if (Page == cpConfirm) {
        // The summary is rebuilt from Pages each time the confirmation page is shown, so Pages
        // must already hold what the signal pages contain. GoNext reads them before it comes here.
        const TXMLMachineConfigSetting s = ConvertEditorSetting(Pages);
        QStringList lines;
        lines << QStringLiteral("%1 : %2").arg(LabelMachineName, s.MachineName);
        for (std::size_t t = 0; t < SignalNames.size(); ++t)
            lines << QStringLiteral("%1 : %2").arg(
                SignalNames[t], ChoiceText(UsePinTexts, s.BonusPinSetting[t].UsePinIndex).toString());
        lines << QStringLiteral("%1 : %2").arg(LabelVirtualUse, s.BonusPinUseOPTDetect ? Enabled : Disabled);
        ConfirmSummary->setPlainText(lines.join(u'\n'));
    }
    UpdateButtons();
}

void TForm_MachineConfigConvert::UpdateButtons() {
    // Combos connected while pages are being built can fire before the stack, the page list or the
    // confirm button exist; nothing is checked until construction is complete.
    if (Stack == nullptr || PageNumbers.empty() || ConfirmButton == nullptr)
        return;
    bool canGoOn = true;
    switch (CurrentPage()) {
    // Builds a throwaway basic page from the bonus-type combos alone, so Next follows the current
    // choice before ReadBasic has stored anything.
    case cpBasic: {
        TConvertBasicPage basic;
        for (std::size_t k = 0; k < BonusTypes.size(); ++k)
            basic.BonusType[k] = BonusTypes[k]->currentIndex();
        canGoOn = ConvertBasicPageComplete(basic);
        break;
    }
    case cpPins: {
        std::array<int, ConvertNewSignalCount> assignment{};
        for (std::size_t t = 0; t < PinChoices.size(); ++t)
            assignment[t] =
                PinChoices[t]->currentIndex() < 0 ? ConvertPinUnchosen : PinChoices[t]->currentData().toInt();
        canGoOn = ConvertCheckPinAssignment(Old, assignment) == TConvertPinCheck::cpcOk;
        break;
    }
    case cpConfirm:
        canGoOn = false; // the confirmation's own button goes on
        break;
    default:
        break;
    }
    NextButton->setEnabled(canGoOn);
}

// A missing FileChooser or a cancelled choice (empty path) leaves both the file name and
// LastFolder unchanged.
void TForm_MachineConfigConvert::ChooseOldFile() {
    const QString path = FileChooser ? FileChooser(LastFolder) : QString();
    if (path.isEmpty())
        return;
    OldFileName->setText(path);
    LastFolder = QFileInfo(path).absolutePath();
}

// Reads into a local first, so a failed read leaves Old and Pages unchanged. On success, both are
// replaced and any entries on later pages from an earlier file are discarded.
bool TForm_MachineConfigConvert::OpenOldFile() {
    const QString name = OldFileName->text().trimmed();
    if (name.isEmpty()) {
        Messages.ShowMyMsgDialog(TMsgDialogType::Error, ErrorTitle, NoFileText);
        return false;
    }
    TOldMachineConfig read;
    // The reader's own reason is not requested; the message shows a fixed text and the file name
    // on its next line.
    if (!ReadOldMachineConfigFile(name, read)) {
        Messages.ShowMyMsgDialog(TMsgDialogType::Error, ErrorTitle,
                                 UnreadableText + QStringLiteral("\r\n") + name);
        return false;
    }
    Old = read;
    Pages = ConvertStartPages(Old);
    FillBasicAndPins();
    return true;
}

// Copies the freshly started basic page into its widgets, then rebuilds the pin summary and the
// pin combos for the new Old.
void TForm_MachineConfigConvert::FillBasicAndPins() {
    const TConvertBasicPage& b = Pages.Basic;
    MachineName->setText(b.MachineName);
    Memo->setText(b.MachineConfigMemo);
    for (std::size_t k = 0; k < Captions.size(); ++k) {
        Captions[k]->setText(b.Caption[k]);
        SelectIndex(BonusTypes[k], b.BonusType[k]);
        SelectIndex(RatioBases[k], b.RatioBase[k]);
        CombinedItems[k]->setChecked(b.CombinedRatio[k]);
    }
    SelectIndex(CombinedBase, b.CombinedRatioBase);
    for (std::size_t s = 0; s < Ratios.size(); ++s) {
        Ratios[s]->setValue(b.Ratio[s]);
        RatioEnables[s]->setChecked(b.RatioEnable[s]);
    }
    PinSummary->setText(PinSummaryText());
    // The blocker keeps clear and addItem from calling UpdateButtons on every change. Each combo
    // lists the offered pins, then 使用しない, and is left unselected so the user must choose.
    for (QComboBox* box : PinChoices) {
        const QSignalBlocker block(box);
        box->clear();
        for (const int pin : ConvertOfferedPins(Old))
            box->addItem(ConvertPinName(pin), pin);
        box->addItem(NotUsed, ConvertPinNotUsed);
        box->setCurrentIndex(-1);
    }
}

// Lists every old pin with its enabled state. For enabled pins it adds the exceptions, the
// count-up timing and the counter caption; disabled pins stop after the enabled line.
QString TForm_MachineConfigConvert::PinSummaryText() const {
    QStringList lines;
    for (std::size_t i = 0; i < OldPinNumbers.size(); ++i) {
        const TOldPinSetting& p = Old.Pins[i];
        lines << QStringLiteral("【PIN%1】").arg(OldPinNumbers[i]);
        lines << QStringLiteral("　%1%2").arg(LabelInfo, p.Enabled ? Enabled : Disabled);
        if (!p.Enabled)
            continue;
        QStringList excepts;
        // ExceptPIN is indexed by pin number, and a pin's flag for itself is skipped. For example,
        // PIN4 with ExceptPIN[3] and ExceptPIN[4] set shows only PIN3.
        for (std::size_t pin = 0; pin < p.ExceptPIN.size(); ++pin)
            if (p.ExceptPIN[pin] && pin != static_cast<std::size_t>(OldPinNumbers[i]))
                excepts << QStringLiteral("PIN%1").arg(pin);
        lines << QStringLiteral("　%1%2").arg(LabelExcept, excepts.isEmpty() ? None : excepts.join(u','));
        // The ON timing is shown whenever the ON flag is set or the coin flag is clear; the coin
        // timing is shown only when ON is clear and coin is set.
        lines << QStringLiteral("　%1%2").arg(
            LabelTiming, p.CountUpTiming_ON || !p.CountUpTiming_Coin ? TimingOn : TimingCoin);
        // A counter outside 0 to 3 falls back to 0, which keeps the Caption index in range.
        const int counter = p.CountUpTiming_ON_Counter >= 0 && p.CountUpTiming_ON_Counter < OldCounterCount
                                ? p.CountUpTiming_ON_Counter
                                : 0;
        lines << QStringLiteral("　%1%2").arg(LabelCounterUp, Old.Caption[static_cast<std::size_t>(counter)]);
    }
    return lines.join(u'\n');
}

// Stores the basic page widgets into Pages.Basic. A combo with no selection stores -1, and each
// ratio is narrowed from the spin box's double to float.
void TForm_MachineConfigConvert::ReadBasic() {
    TConvertBasicPage& b = Pages.Basic;
    b.MachineName = MachineName->text();
    b.MachineConfigMemo = Memo->text();
    for (std::size_t k = 0; k < Captions.size(); ++k) {
        b.Caption[k] = Captions[k]->text();
        b.BonusType[k] = BonusTypes[k]->currentIndex();
        b.RatioBase[k] = RatioBases[k]->currentIndex();
        b.CombinedRatio[k] = CombinedItems[k]->isChecked();
    }
    b.CombinedRatioBase = CombinedBase->currentIndex();
    for (std::size_t s = 0; s < Ratios.size(); ++s) {
        b.Ratio[s] = static_cast<float>(Ratios[s]->value());
        b.RatioEnable[s] = RatioEnables[s]->isChecked();
    }
}

// Counter lists are built from Pages.Basic captions as "カウンタn:caption", so this must follow
// ReadBasic for edited captions to appear.
void TForm_MachineConfigConvert::FillSignalPages() {
    QStringList counterNames;
    for (std::size_t k = 0; k < Pages.Basic.Caption.size(); ++k)
        counterNames << QStringLiteral("%1:%2").arg(LabelCounter.arg(k + 1), Pages.Basic.Caption[k]);
    for (std::size_t t = 0; t < Signals.size(); ++t) {
        TSignalControls& c = Signals[t];
        const TConvertSignalPage& p = Pages.Signals[t];
        // Clears before adding, so repeated visits do not pile up duplicate counter entries.
        c.UpCounter->clear();
        c.UpCounter->addItems(counterNames);
        c.Except[0]->setChecked(p.ExceptBIG);
        c.Except[1]->setChecked(p.ExceptREG);
        c.Except[2]->setChecked(p.ExceptART);
        SelectIndex(c.Timing, static_cast<int>(p.Timing));
        SelectIndex(c.UpCounter, p.UpCounter);
        for (std::size_t k = 0; k < c.Thresholds.size(); ++k) {
            // The threshold checkboxes are relabelled with the same counter names as the counter
            // lists.
            c.ThresholdEnables[k]->setText(counterNames[static_cast<qsizetype>(k)]);
            c.ThresholdEnables[k]->setChecked(p.Thresholds[k].ThresholdEnable);
            c.Thresholds[k]->setValue(p.Thresholds[k].ThresholdValue);
        }
        c.ShowCoins->setChecked(p.ShowGetCoins);
        SelectIndex(c.FixType, p.FixType);
        c.FixValue->setValue(p.FixValue);
        // Set directly as well, because the FixType connection fires only when the index actually
        // changes.
        c.FixValue->setEnabled(p.FixType == gcfAddFixValue);
        c.CountGames1->setChecked(p.CountUpNowGames1stInBonus);
        c.ResetGames1->setChecked(p.ResetNowGames1stAtEnd);
        c.NotReached->setChecked(p.NotReachedNoReset);
        // Pages of a signal that is not enabled remain in the navigation but are greyed out.
        for (QWidget* page : {c.Page1, c.Page2})
            page->setEnabled(p.Enabled);
    }
    const TConvertVirtualPage& v = Pages.Virtual;
    Virtual.UpCounter->clear();
    Virtual.UpCounter->addItems(counterNames);
    Virtual.Use->setChecked(v.Enabled);
    Virtual.Except[0]->setChecked(v.ExceptBIG);
    Virtual.Except[1]->setChecked(v.ExceptREG);
    Virtual.Except[2]->setChecked(v.ExceptART);
    SelectIndex(Virtual.UpCounter, v.UpCounter);
    Virtual.OnWindow->setValue(v.OnWindow);
    Virtual.OnThreshold->setValue(v.OnThreshold);
    Virtual.OffWindow->setValue(v.OffWindow);
    Virtual.OffThreshold->setValue(v.OffThreshold);
    Virtual.CountGames1->setChecked(v.CountUpNowGames1stInBonus);
    Virtual.ResetGames1->setChecked(v.ResetNowGames1stAtEnd);
    for (QWidget* page : {Virtual.Page1, Virtual.Page2})
        page->setEnabled(v.Enabled);
}

// Reads every signal and virtual page, whichever one is on screen. Disabled signals are skipped,
// so their data in Pages stays as ConvertFillSignalPages left it.
void TForm_MachineConfigConvert::ReadSignalPages() {
    for (std::size_t t = 0; t < Signals.size(); ++t) {
        const TSignalControls& c = Signals[t];
        TConvertSignalPage& p = Pages.Signals[t];
        if (!p.Enabled)
            continue;
        p.ExceptBIG = c.Except[0]->isChecked();
        p.ExceptREG = c.Except[1]->isChecked();
        p.ExceptART = c.Except[2]->isChecked();
        // std::max turns an unselected combo's -1 into 0.
        p.Timing = static_cast<TCounterUpTimingType>(std::max(0, c.Timing->currentIndex()));
        p.UpCounter = std::max(0, c.UpCounter->currentIndex());
        for (std::size_t k = 0; k < c.Thresholds.size(); ++k)
            p.Thresholds[k] = {c.Thresholds[k]->value(), c.ThresholdEnables[k]->isChecked()};
        p.ShowGetCoins = c.ShowCoins->isChecked();
        p.FixType = std::max(0, c.FixType->currentIndex());
        p.FixValue = c.FixValue->value();
        p.CountUpNowGames1stInBonus = c.CountGames1->isChecked();
        p.ResetNowGames1stAtEnd = c.ResetGames1->isChecked();
        p.NotReachedNoReset = c.NotReached->isChecked();
    }
    TConvertVirtualPage& v = Pages.Virtual;
    // When the virtual signal is disabled, its values in Pages stay as they were filled.
    if (!v.Enabled)
        return;
    v.ExceptBIG = Virtual.Except[0]->isChecked();
    v.ExceptREG = Virtual.Except[1]->isChecked();
    v.ExceptART = Virtual.Except[2]->isChecked();
    v.UpCounter = std::max(0, Virtual.UpCounter->currentIndex());
    v.OnWindow = Virtual.OnWindow->value();
    v.OnThreshold = Virtual.OnThreshold->value();
    v.OffWindow = Virtual.OffWindow->value();
    v.OffThreshold = Virtual.OffThreshold->value();
    v.CountUpNowGames1stInBonus = Virtual.CountGames1->isChecked();
    v.ResetNowGames1stAtEnd = Virtual.ResetGames1->isChecked();
}

// Each step stores the page being left before the next page is shown. A step that fails stays on
// the current page.
void TForm_MachineConfigConvert::GoNext() {
    const int page = CurrentPage();
    switch (page) {
    case cpIntro:
        ShowPage(cpOldFile);
        return;
    case cpOldFile:
        // If the file cannot be read, the error has already been shown and the wizard stays on the
        // file page.
        if (OpenOldFile())
            ShowPage(cpBasic);
        return;
    case cpBasic:
        // Stores the entries first, so Pages keeps what was typed even when the check keeps the
        // user on this page.
        ReadBasic();
        if (ConvertBasicPageComplete(Pages.Basic))
            ShowPage(cpPins);
        return;
    case cpPins: {
        std::array<int, ConvertNewSignalCount> assignment{};
        for (std::size_t t = 0; t < PinChoices.size(); ++t)
            assignment[t] =
                PinChoices[t]->currentIndex() < 0 ? ConvertPinUnchosen : PinChoices[t]->currentData().toInt();
        // Checked again here although Next is already disabled for an invalid assignment.
        if (ConvertCheckPinAssignment(Old, assignment) != TConvertPinCheck::cpcOk)
            return;
        Pages.PinAssignment = assignment;
        // The signal and virtual widgets are refilled from Pages each time the pins page is left
        // forward.
        ConvertFillSignalPages(Old, Pages);
        FillSignalPages();
        ShowPage(cpSignalFirst);
        return;
    }
    // The last virtual page leads to confirmation by name rather than by page + 1.
    case cpVirtual2:
        ReadSignalPages();
        ShowPage(cpConfirm);
        return;
    case cpConfirm:
        return;
    default:
        // Covers the signal pages and the first virtual page: store them, then move to the next
        // page number.
        ReadSignalPages();
        ShowPage(page + 1);
        return;
    }
}

void TForm_MachineConfigConvert::GoBack() {
    const int page = CurrentPage();
    switch (page) {
    case cpIntro:
        // The back button reads Finish here, and pressing it closes the window.
        close();
        return;
    case cpBasic:
        // Going back from the basic page discards the old file's conversion only after a yes.
        // Pages is replaced by the next successful OpenOldFile.
        if (Messages.AskYesNo(DiscardTitle, DiscardText))
            ShowPage(cpOldFile);
        return;
    // The first signal page goes back to the pin assignment rather than to page - 1.
    case cpSignalFirst:
        ReadSignalPages();
        ShowPage(cpPins);
        return;
    case cpConfirm:
        // The confirmation page has no inputs, so nothing is read before going back.
        ShowPage(cpVirtual2);
        return;
    default:
        // Pages after the pins are signal or virtual pages, so they are stored. Leaving the pins
        // page backward stores the basic page instead; the file page goes back to the intro
        // without storing anything.
        if (page > cpPins)
            ReadSignalPages();
        else if (page == cpPins)
            ReadBasic();
        ShowPage(page - 1);
        return;
    }
}

// Pages was fully stored when the last virtual page was left, and the confirmation page has no
// inputs. The window closes even when no Apply is set.
void TForm_MachineConfigConvert::Confirm() {
    if (Apply)
        Apply(ConvertEditorSetting(Pages));
    close();
}
