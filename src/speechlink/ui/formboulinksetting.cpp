/*
 * Builds the speech link's settings window on four tabs and moves values between its widgets and
 * the service's TBouLinkSetting. ShowSetting copies a whole setting into the widgets, both at
 * construction and whenever the service reports a loaded setting. Each group's apply button starts
 * from a copy of the service's current setting, overwrites only that group's fields from the
 * widgets and hands the copy back through SetSetting, so edits in other groups stay out of the
 * setting until their own apply. Test buttons fill a sample text's placeholders from the current
 * widgets and send it straight to the service. The link switch, state label and file load/save
 * also go through the service.
 */
#include "speechlink/ui/formboulinksetting.h"

#include "core/appfolders.h"
#include "core/messagepresenter.h"
#include "core/statushistory.h"
#include "core/systemsound.h"
#include "speechlink/boulinkservice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <QValidator>

#include <algorithm>

namespace {
const QString WindowCaption = QStringLiteral("棒読みちゃん連携");
const QString PageLink = QStringLiteral("連携設定");
const QString PageGames = QStringLiteral("ゲーム数(ボーナス間/累計スタート/総ゲーム)");
const QString PageBonus = QStringLiteral("ボーナス(開始時/終了時)");
const QString PageCoins = QStringLiteral("コイン枚数(記録更新/累計投入)");

const QString GroupConnection = QStringLiteral("接続先");
const QString GroupLink = QStringLiteral("連携");
const QString GroupFile = QStringLiteral("設定ファイル");
const QString GroupGamesItems = QStringLiteral("ボーナス間指定ゲーム数");
const QString GroupArrive = QStringLiteral("累計ゲーム数到達");
const QString GroupRemain = QStringLiteral("残りゲーム数・最終ゲーム");
const QString GroupBonusStart = QStringLiteral("ボーナス開始時");
const QString GroupBonusEnd = QStringLiteral("ボーナス終了時");
const QString GroupCoinRecords = QStringLiteral("記録更新");
const QString GroupCoinIn = QStringLiteral("累計投入枚数");

const QString LabelHost = QStringLiteral("ホスト");
const QString LabelPort = QStringLiteral("ポート");
const QString LabelVoice = QStringLiteral("声質ID指定");
const QString VoicePlaceholder = QStringLiteral("空欄で標準の声");
const QString LabelState = QStringLiteral("状態");
const QString ButtonLinkStart = QStringLiteral("連携開始");
const QString ButtonLinkStop = QStringLiteral("連携停止");
const QString ButtonReadTest = QStringLiteral("読み上げテスト");
const QString ButtonLoadFile = QStringLiteral("設定ファイル読み込み");
const QString ButtonSaveFile = QStringLiteral("設定ファイル保存");
const QString ButtonApply = QStringLiteral("適用");
const QString ButtonTest = QStringLiteral("テスト");
const QString ReadEnabled = QStringLiteral("読み上げ有効");
const QString ButtonAddItem = QStringLiteral("項目追加");
const QString ButtonDeleteItem = QStringLiteral("項目削除");
const QString ButtonClearItems = QStringLiteral("オールクリア");
const QString ButtonInitItems = QStringLiteral("初期化");
const QString HeaderGames = QStringLiteral("ゲーム数");
const QString HeaderItemText = QStringLiteral("追加メッセージ");
const QString LabelBaseText = QStringLiteral("基本メッセージ");
const QString LabelCountType = QStringLiteral("カウント対象");
const QString LabelCycle = QStringLiteral("読み上げ周期");
const QString LabelRemainTarget = QStringLiteral("目標ゲーム数");
const QString LabelRemain = QStringLiteral("残りゲーム数");
const QString LabelLast = QStringLiteral("最終ゲーム");
const QString LabelCountDown = QStringLiteral("カウントダウン");
const QString LabelCounter = QStringLiteral("カウンタ%1");
const QString LabelPayoutCheck = QStringLiteral("枚数判断開始");
const QString LabelUnReadched = QStringLiteral("閾値未達");
const QString LabelHighest = QStringLiteral("最高差枚数");
const QString LabelHolding = QStringLiteral("最高保持枚数");
const QString LabelContinuous = QStringLiteral("継続枚数");
const QString LabelCoinInCycle = QStringLiteral("投入枚数");
const QString LabelCoinInCountDown = QStringLiteral("残り枚数");
const QString LabelLimit = QStringLiteral("規定枚数");
const QString LabelNoticePeriod = QStringLiteral("通知開始(残り枚数)");
const QString LabelLimitJust = QStringLiteral("規定枚数到達");
const QString LabelLimitOver = QStringLiteral("規定枚数オーバー");
// The index order matches TBouLinkGamesCountType (0 all start games, 1 total games), because the
// combos are cast straight to and from the enum.
const QStringList CountTypeItems{QStringLiteral("累計スタート数"), QStringLiteral("総ゲーム数")};
// Index 0 and 1 match blagc500G and blagc1000G, for the same casts.
const QStringList ArriveCycleItems{QStringLiteral("５００Ｇ毎"), QStringLiteral("１０００G毎")};
// Indexes 0 to 2 are the values LastSend_CountDown_ValueIndex stores: ten, five and three counts.
const QStringList CountDownItems{QStringLiteral("10カウント"), QStringLiteral("5カウント"),
                                 QStringLiteral("3カウント")};
// Index 0 and 1 are the CycleCountIndex values that ApplyTotalCoinIn stores.
const QStringList CoinInCycleItems{QStringLiteral("１０００枚毎"), QStringLiteral("３０００枚毎")};
// Values of the six remaining-games check boxes, in the order RemainSend500G to RemainSend50G.
// ShowSetting, ApplyRemainGames and the remaining-games test all index by this order.
const std::array<int, 6> RemainPointValues{500, 400, 300, 200, 100, 50};

const QString StatusConnection = QStringLiteral("連携設定を更新しました。");
const QString StatusGamesItems = QStringLiteral("ボーナス間指定ゲーム数設定を更新しました。");
const QString StatusArrive = QStringLiteral("累計ゲーム数到達設定を更新しました。");
const QString StatusRemain = QStringLiteral("残りゲーム数設定を更新しました。");
const QString StatusBonusStart = QStringLiteral("ボーナス開始時設定を更新しました。");
const QString StatusBonusEnd = QStringLiteral("ボーナス終了時設定を更新しました。");
const QString StatusCoinRecords = QStringLiteral("コイン枚数記録更新設定を更新しました。");
const QString StatusCoinIn = QStringLiteral("累計投入枚数設定を更新しました。");
const QString StatusFileLoaded = QStringLiteral("棒読みちゃん連携設定ファイルを読み込みました。 : ");
const QString StatusFileSaved = QStringLiteral("棒読みちゃん連携設定ファイルを保存しました。 : ");
const QString HostEmptyText = QStringLiteral("ホストを入力してください。");
const QString FileErrorCaption = QStringLiteral("棒読みちゃん連携設定ファイル");
const QString FileLoadErrorText = QStringLiteral("設定ファイルを読み込めませんでした。");
const QString FileSaveErrorText = QStringLiteral("設定ファイルを保存できませんでした。");
const QString FileFilter = QStringLiteral("棒読みちゃん連携設定 (*.BouLinkSetting)");

// The init button fills 20 items spaced 100 apart: 100, 200, ..., 2000. That stays inside
// ItemGamesMax 2500 and the 50-item limit.
constexpr int InitItemCount = 20;
constexpr int InitItemStep = 100;
// Sample games number of the games counter 1 test when no item is selected.
constexpr int GamesTestSample = 100;

// Accepts an empty text or up to five digits that fit the two bytes of the wire field.
class TVoiceIdValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Over-long or non-digit text gets Invalid rather than Intermediate, so the edit refuses the
    // keystroke. Checking each character keeps out a sign that toInt would accept. The five-digit
    // cap keeps toInt far from overflow. Example: typing 65536 refuses the last 6 and leaves 6553.
    State validate(QString& input, int& /*pos*/) const override {
        if (input.isEmpty())
            return Acceptable;
        if (input.size() > BouLinkLimits::VoiceIdMaxDigits ||
            !std::all_of(input.cbegin(), input.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
            return Invalid;
        return input.toInt() <= BouLinkLimits::VoiceMax ? Acceptable : Invalid;
    }
};

QGroupBox* Group(const QString& title, QWidget* parent) {
    return new QGroupBox(title, parent);
}

QComboBox* Combo(const QStringList& items, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->addItems(items);
    return box;
}

// Acceleration speeds up stepping while an arrow is held, which matters for ranges up to 100000.
QSpinBox* SpinBox(int low, int high, QWidget* parent) {
    auto* box = new QSpinBox(parent);
    box->setRange(low, high);
    box->setAccelerated(true);
    return box;
}

// The content is resized to the area's width, so a page scrolls only when it is taller than the
// tab. addTab gives the parentless area its parent.
QWidget* Scrolled(QWidget* content) {
    auto* area = new QScrollArea;
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(content);
    return area;
}

// Works for any row struct with an Enabled check box and a Text line edit, such as the message
// rows and the coin record rows.
void ShowRow(const auto& row, bool enabled, const QString& text) {
    row.Enabled->setChecked(enabled);
    row.Text->setText(text);
}

} // namespace

// The pages are built before the first ShowSetting so every widget pointer it touches exists.
// After that first fill, the two connections keep the widgets in step with the service.
TForm_BouLinkSetting::TForm_BouLinkSetting(TBouLinkService& service, TAppStatus& status,
                                           TMessagePresenter& messages, TSystemSound& sound,
                                           const TAppFolders& folders, TCounterTextsSource counterTexts,
                                           QWidget* parent)
    : QWidget(parent, Qt::Window), Service(service), Status(status), MessagePresenter(messages), Sound(sound),
      Folders(folders), CounterTexts(std::move(counterTexts)) {
    setObjectName(QStringLiteral("TForm_BouLinkSetting"));
    setWindowTitle(WindowCaption);

    Pages = new QTabWidget(this);
    Pages->addTab(BuildLinkPage(), PageLink);
    Pages->addTab(BuildGamesPage(), PageGames);
    Pages->addTab(BuildBonusPage(), PageBonus);
    Pages->addTab(BuildCoinsPage(), PageCoins);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Pages);
    resize(880, 720);

    connect(&Service, &TBouLinkService::StateChanged, this, [this] { ShowLinkState(); });
    // A setting loaded through the service replaces every widget value, so edits not yet applied
    // are discarded.
    connect(&Service, &TBouLinkService::SettingLoaded, this, [this] { ShowSetting(Service.Setting()); });
    ShowSetting(Service.Setting());
    ShowLinkState();
}

// The text function runs at click time, so a test sends what the widgets show then, applied or
// not. Tests use SendImmediately, while the read-aloud test button uses MessageQueueAdd.
QPushButton* TForm_BouLinkSetting::TestButton(const std::function<QString()>& text) {
    auto* button = new QPushButton(ButtonTest, this);
    button->setObjectName(QStringLiteral("TestButton"));
    connect(button, &QPushButton::clicked, this, [this, text] { Service.SendImmediately(text()); });
    return button;
}

QPushButton* TForm_BouLinkSetting::ApplyButton(const std::function<void()>& apply) {
    auto* button = new QPushButton(ButtonApply, this);
    connect(button, &QPushButton::clicked, this, apply);
    return button;
}

QWidget* TForm_BouLinkSetting::BuildLinkPage() {
    auto* page = new QWidget;
    auto* connection = Group(GroupConnection, page);
    HostEdit = new QLineEdit(connection);
    HostEdit->setObjectName(QStringLiteral("HostEdit"));
    // The port range is 49152 to 65535. QSpinBox clamps a stored port outside it when ShowSetting
    // sets it.
    PortBox = SpinBox(BouLinkLimits::PortMin, BouLinkLimits::PortMax, connection);
    PortBox->setObjectName(QStringLiteral("PortBox"));
    VoiceEdit = new QLineEdit(connection);
    VoiceEdit->setObjectName(QStringLiteral("VoiceEdit"));
    // The length cap and the validator together keep the text to at most five digits no greater
    // than 65535. This matches the two-byte voice field that BouLinkVoiceNumber produces.
    VoiceEdit->setMaxLength(BouLinkLimits::VoiceIdMaxDigits);
    VoiceEdit->setValidator(new TVoiceIdValidator(VoiceEdit));
    VoiceEdit->setPlaceholderText(VoicePlaceholder);
    HostEdit->setMinimumWidth(280);
    auto* form = new QFormLayout(connection);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    form->addRow(LabelHost, HostEdit);
    form->addRow(LabelPort, PortBox);
    form->addRow(LabelVoice, VoiceEdit);
    auto* applyRow = new QHBoxLayout;
    applyRow->addStretch();
    applyRow->addWidget(ApplyButton([this] { ApplyConnection(); }));
    form->addRow(applyRow);

    auto* link = Group(GroupLink, page);
    StateLabel = new QLabel(link);
    StateLabel->setObjectName(QStringLiteral("StateLabel"));
    QFont stateFont = StateLabel->font();
    stateFont.setBold(true);
    StateLabel->setFont(stateFont);
    LinkButton = new QPushButton(ButtonLinkStart, link);
    LinkButton->setObjectName(QStringLiteral("LinkButton"));
    // Toggles from the service's own link state, not from the button text. The label and button
    // then update through StateChanged.
    connect(LinkButton, &QPushButton::clicked, this,
            [this] { Service.SetLinkEnabled(!Service.LinkEnabled()); });
    auto* readTest = new QPushButton(ButtonReadTest, link);
    connect(readTest, &QPushButton::clicked, this,
            [this] { Service.MessageQueueAdd(BouLinkTexts::ReadAloudTestMessage); });
    auto* linkRow = new QHBoxLayout(link);
    linkRow->addWidget(new QLabel(LabelState, link));
    linkRow->addWidget(StateLabel, 1);
    linkRow->addWidget(LinkButton);
    linkRow->addWidget(readTest);

    auto* file = Group(GroupFile, page);
    auto* load = new QPushButton(ButtonLoadFile, file);
    connect(load, &QPushButton::clicked, this, [this] { ChooseAndLoadFile(); });
    auto* save = new QPushButton(ButtonSaveFile, file);
    connect(save, &QPushButton::clicked, this, [this] { ChooseAndSaveFile(); });
    auto* fileRow = new QHBoxLayout(file);
    fileRow->addWidget(load);
    fileRow->addWidget(save);
    fileRow->addStretch();

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(connection);
    layout->addWidget(link);
    layout->addWidget(file);
    layout->addStretch();
    return page;
}

QWidget* TForm_BouLinkSetting::BuildGamesPage() {
    auto* page = new QWidget;

    // Games counter 1
    auto* items = Group(GroupGamesItems, page);
    GamesBase.Enabled = new QCheckBox(ReadEnabled, items);
    GamesBase.Text = new QLineEdit(items);
    // Column 0 holds the games number as int display data and column 1 the added text.
    // ShowGamesItems makes column 0 read-only, so only the text can be edited in the table.
    GamesItemModel = new QStandardItemModel(0, 2, this);
    GamesItemModel->setHorizontalHeaderLabels({HeaderGames, HeaderItemText});
    GamesItemView = new QTableView(items);
    GamesItemView->setObjectName(QStringLiteral("GamesItemView"));
    GamesItemView->setModel(GamesItemModel);
    GamesItemView->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Single selection, because delete and the test use only the first selected row.
    GamesItemView->setSelectionMode(QAbstractItemView::SingleSelection);
    GamesItemView->verticalHeader()->hide();
    GamesItemView->horizontalHeader()->setStretchLastSection(true);
    GamesItemView->setMinimumHeight(150);
    GamesItemBox = SpinBox(BouLinkLimits::ItemGamesMin, BouLinkLimits::ItemGamesMax, items);
    GamesItemBox->setSuffix(QStringLiteral(" G"));
    auto* add = new QPushButton(ButtonAddItem, items);
    // Adds the spin box's value. AddGamesItem refuses duplicates, a full list and out-of-range
    // numbers with a warning sound.
    connect(add, &QPushButton::clicked, this, [this] { AddGamesItem(GamesItemBox->value()); });
    auto* remove = new QPushButton(ButtonDeleteItem, items);
    connect(remove, &QPushButton::clicked, this, [this] { DeleteSelectedGamesItem(); });
    auto* clear = new QPushButton(ButtonClearItems, items);
    connect(clear, &QPushButton::clicked, this, [this] { ClearGamesItems(); });
    auto* init = new QPushButton(ButtonInitItems, items);
    connect(init, &QPushButton::clicked, this, [this] { InitGamesItems(); });

    auto* itemsGrid = new QGridLayout(items);
    itemsGrid->addWidget(GamesBase.Enabled, 0, 0);
    itemsGrid->addWidget(new QLabel(LabelBaseText, items), 0, 1);
    itemsGrid->addWidget(GamesBase.Text, 0, 2);
    // With a row selected, the test reads the base text plus that item's text, using the item's
    // games number. With none selected, it reads the base text with 100.
    itemsGrid->addWidget(TestButton([this] { return GamesItemTestText(); }), 0, 3);
    itemsGrid->addWidget(GamesItemView, 1, 0, 1, 4);
    auto* itemButtons = new QHBoxLayout;
    itemButtons->addWidget(GamesItemBox);
    itemButtons->addWidget(add);
    itemButtons->addWidget(remove);
    itemButtons->addWidget(clear);
    itemButtons->addWidget(init);
    itemButtons->addStretch();
    itemButtons->addWidget(ApplyButton([this] { ApplyGamesItems(); }));
    itemsGrid->addLayout(itemButtons, 2, 0, 1, 4);
    itemsGrid->setColumnStretch(2, 1);

    // Milestones
    auto* arrive = Group(GroupArrive, page);
    Arrive.Enabled = new QCheckBox(ReadEnabled, arrive);
    Arrive.Text = new QLineEdit(arrive);
    ArriveCountType = Combo(CountTypeItems, arrive);
    ArriveCycle = Combo(ArriveCycleItems, arrive);
    auto* arriveGrid = new QGridLayout(arrive);
    auto* arriveRow = new QHBoxLayout;
    arriveRow->addWidget(Arrive.Enabled);
    arriveRow->addWidget(new QLabel(LabelCountType, arrive));
    arriveRow->addWidget(ArriveCountType);
    arriveRow->addWidget(new QLabel(LabelCycle, arrive));
    arriveRow->addWidget(ArriveCycle);
    arriveRow->addStretch();
    arriveGrid->addLayout(arriveRow, 0, 0, 1, 5);
    arriveGrid->addWidget(Arrive.Text, 1, 0, 1, 5);
    // The sample number is ArriveGamesStep for the chosen cycle. The combo index is cast to the
    // enum, which relies on ArriveCycleItems keeping the enum's order.
    arriveGrid->addWidget(TestButton([this] {
                              return TBouLinkMessages::ReplaceGames(
                                  Arrive.Text->text(),
                                  TBouLinkMessages::ArriveGamesStep(
                                      static_cast<TBouLinkArriveGamesCycle>(ArriveCycle->currentIndex())));
                          }),
                          1, 5);
    arriveGrid->addWidget(ApplyButton([this] { ApplyArriveGames(); }), 2, 5);
    arriveGrid->setColumnStretch(0, 1);

    // Remaining games and the last game
    auto* remain = Group(GroupRemain, page);
    RemainCountType = Combo(CountTypeItems, remain);
    RemainGamesBox = SpinBox(BouLinkLimits::RemainGamesMin, BouLinkLimits::RemainGamesMax, remain);
    RemainGamesBox->setSuffix(QStringLiteral(" G"));
    Remain.Enabled = new QCheckBox(LabelRemain + QStringLiteral(" ") + ReadEnabled, remain);
    Remain.Text = new QLineEdit(remain);
    Last.Enabled = new QCheckBox(LabelLast + QStringLiteral(" ") + ReadEnabled, remain);
    Last.Text = new QLineEdit(remain);
    CountDownEnabled = new QCheckBox(LabelCountDown, remain);
    CountDownIndex = Combo(CountDownItems, remain);
    auto* remainGrid = new QGridLayout(remain);
    auto* targetRow = new QHBoxLayout;
    targetRow->addWidget(new QLabel(LabelCountType, remain));
    targetRow->addWidget(RemainCountType);
    targetRow->addWidget(new QLabel(LabelRemainTarget, remain));
    targetRow->addWidget(RemainGamesBox);
    targetRow->addStretch();
    remainGrid->addLayout(targetRow, 0, 0, 1, 3);
    remainGrid->addWidget(Remain.Enabled, 1, 0);
    remainGrid->addWidget(Remain.Text, 1, 1);
    // The sample is the first ticked point in 500-to-50 order. With 300G and 100G ticked it reads
    // 300; with nothing ticked it falls back to 500.
    remainGrid->addWidget(TestButton([this] {
                              int sample = RemainPointValues.front();
                              for (std::size_t i = 0; i < RemainPoints.size(); ++i) {
                                  if (RemainPoints[i]->isChecked()) {
                                      sample = RemainPointValues[i];
                                      break;
                                  }
                              }
                              return TBouLinkMessages::ReplaceGames(Remain.Text->text(), sample);
                          }),
                          1, 2);
    auto* pointsRow = new QHBoxLayout;
    // RemainPoints is filled here in RemainPointValues order. The test lambda above reads it only
    // on click, after this loop has run.
    for (std::size_t i = 0; i < RemainPoints.size(); ++i) {
        RemainPoints[i] = new QCheckBox(QStringLiteral("%1G").arg(RemainPointValues[i]), remain);
        pointsRow->addWidget(RemainPoints[i]);
    }
    pointsRow->addStretch();
    remainGrid->addLayout(pointsRow, 2, 1);
    remainGrid->addWidget(Last.Enabled, 3, 0);
    remainGrid->addWidget(Last.Text, 3, 1);
    // The last-game test fills its text with the target games value from RemainGamesBox.
    remainGrid->addWidget(TestButton([this] {
                              return TBouLinkMessages::ReplaceGames(Last.Text->text(),
                                                                    RemainGamesBox->value());
                          }),
                          3, 2);
    auto* countDownRow = new QHBoxLayout;
    countDownRow->addWidget(CountDownEnabled);
    countDownRow->addWidget(CountDownIndex);
    countDownRow->addStretch();
    remainGrid->addLayout(countDownRow, 4, 1);
    remainGrid->addWidget(ApplyButton([this] { ApplyRemainGames(); }), 5, 2);
    remainGrid->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(items);
    layout->addWidget(arrive);
    layout->addWidget(remain);
    layout->addStretch();
    // Wrapped in a scroll area because the three groups together can be taller than the window.
    return Scrolled(page);
}

QWidget* TForm_BouLinkSetting::BuildBonusPage() {
    auto* page = new QWidget;
    // Builds one group of six counter rows, one extra row and an apply button. counters and extra
    // are taken by reference, so the created check boxes and edits land directly in
    // BonusStart/BonusEnd and their extra row.
    const auto buildGroup = [this, page](const QString& title, auto& counters, TMessageRow& extra,
                                         const QString& extraLabel, const std::function<void()>& apply) {
        auto* group = Group(title, page);
        auto* grid = new QGridLayout(group);
        const auto addRow = [this, group, grid](int row, const QString& label, TMessageRow& message) {
            message.Enabled = new QCheckBox(label, group);
            message.Text = new QLineEdit(group);
            grid->addWidget(message.Enabled, row, 0);
            grid->addWidget(message.Text, row, 1);
            // The lambda holds a reference to the row struct, which is a member of this window.
            // The test therefore reads the edit at click time and fills counter placeholders from
            // the texts CounterTexts() returns then.
            grid->addWidget(TestButton([this, &message] {
                                return TBouLinkMessages::ReplaceCounterTexts(message.Text->text(),
                                                                             CounterTexts());
                            }),
                            row, 2);
        };
        // Grid rows 0 to 5 are counters 1 to 6, row 6 is the extra message and row 7 holds the
        // apply button.
        for (int i = 0; i < BouLinkBonusCounterCount; ++i)
            addRow(i, LabelCounter.arg(i + 1), counters[static_cast<std::size_t>(i)]);
        addRow(BouLinkBonusCounterCount, extraLabel, extra);
        grid->addWidget(ApplyButton(apply), BouLinkBonusCounterCount + 1, 2);
        grid->setColumnStretch(1, 1);
        return group;
    };
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(buildGroup(GroupBonusStart, BonusStart, BonusStartPayoutCheck, LabelPayoutCheck,
                                 [this] { ApplyBonusStart(); }));
    layout->addWidget(buildGroup(GroupBonusEnd, BonusEnd, BonusEndUnReadched, LabelUnReadched,
                                 [this] { ApplyBonusEnd(); }));
    layout->addStretch();
    return Scrolled(page);
}

QWidget* TForm_BouLinkSetting::BuildCoinsPage() {
    auto* page = new QWidget;

    auto* records = Group(GroupCoinRecords, page);
    auto* recordsGrid = new QGridLayout(records);
    const QString labels[] = {LabelHighest, LabelHolding, LabelContinuous};
    // Each record takes two grid rows: row 2r holds the check box, text and test, and row 2r+1 its
    // ten timing boxes. With the three labels above, the apply button lands on row 6.
    for (std::size_t r = 0; r < CoinRecords.size(); ++r) {
        TCoinRecordRow& row = CoinRecords[r];
        const int gridRow = static_cast<int>(r) * 2;
        row.Enabled = new QCheckBox(labels[r], records);
        row.Text = new QLineEdit(records);
        recordsGrid->addWidget(row.Enabled, gridRow, 0);
        recordsGrid->addWidget(row.Text, gridRow, 1);
        recordsGrid->addWidget(
            TestButton([&row] { return TBouLinkMessages::ReplaceCoins(row.Text->text(), 1000); }), gridRow,
            2);
        auto* timing = new QHBoxLayout;
        for (int t = 1; t <= BouLinkUpdateCoinsTimingCount; ++t) {
            // Box t is labelled t*1000, so box 1 reads 1000 and box 10 reads 10000. Index 0 gets
            // no box, matching the unused index 0 of UpdateCoinsSendTiming.
            row.Timing[static_cast<std::size_t>(t)] = new QCheckBox(QString::number(t * 1000), records);
            timing->addWidget(row.Timing[static_cast<std::size_t>(t)]);
        }
        timing->addStretch();
        recordsGrid->addLayout(timing, gridRow + 1, 1, 1, 2);
    }
    recordsGrid->addWidget(ApplyButton([this] { ApplyCoinRecords(); }), 6, 2);
    recordsGrid->setColumnStretch(1, 1);

    auto* coinIn = Group(GroupCoinIn, page);
    CoinInCycle.Enabled = new QCheckBox(LabelCoinInCycle, coinIn);
    CoinInCycle.Text = new QLineEdit(coinIn);
    CoinInCycleIndex = Combo(CoinInCycleItems, coinIn);
    CoinInCountDown.Enabled = new QCheckBox(LabelCoinInCountDown, coinIn);
    CoinInCountDown.Text = new QLineEdit(coinIn);
    LimitBox = SpinBox(BouLinkLimits::LimitTotalCoinInMin, BouLinkLimits::LimitTotalCoinInMax, coinIn);
    // The notice period has a floor of 10 and shares the limit's upper bound of 99999. Nothing
    // here ties it to the current limit value.
    NoticePeriodBox =
        SpinBox(BouLinkLimits::LimitNoticePeriodMin, BouLinkLimits::LimitTotalCoinInMax, coinIn);
    LimitJustEdit = new QLineEdit(coinIn);
    LimitOverEdit = new QLineEdit(coinIn);
    auto* coinGrid = new QGridLayout(coinIn);
    coinGrid->addWidget(CoinInCycle.Enabled, 0, 0);
    auto* cycleRow = new QHBoxLayout;
    cycleRow->addWidget(CoinInCycleIndex);
    cycleRow->addWidget(CoinInCycle.Text, 1);
    coinGrid->addLayout(cycleRow, 0, 1);
    // The sample count is TotalCoinInStep of the chosen cycle index.
    coinGrid->addWidget(TestButton([this] {
                            return TBouLinkMessages::ReplaceCoins(
                                CoinInCycle.Text->text(),
                                TBouLinkMessages::TotalCoinInStep(CoinInCycleIndex->currentIndex()));
                        }),
                        0, 2);
    auto* limitRow = new QHBoxLayout;
    limitRow->addWidget(new QLabel(LabelLimit, coinIn));
    limitRow->addWidget(LimitBox);
    limitRow->addWidget(new QLabel(LabelNoticePeriod, coinIn));
    limitRow->addWidget(NoticePeriodBox);
    limitRow->addStretch();
    coinGrid->addLayout(limitRow, 1, 1);
    coinGrid->addWidget(CoinInCountDown.Enabled, 2, 0);
    coinGrid->addWidget(CoinInCountDown.Text, 2, 1);
    // The countdown test uses the notice period as its remaining count, 30 with the defaults.
    coinGrid->addWidget(TestButton([this] {
                            return TBouLinkMessages::ReplaceCoins(CoinInCountDown.Text->text(),
                                                                  NoticePeriodBox->value());
                        }),
                        2, 2);
    coinGrid->addWidget(new QLabel(LabelLimitJust, coinIn), 3, 0);
    coinGrid->addWidget(LimitJustEdit, 3, 1);
    // Both limit tests fill their text with the current value of LimitBox.
    coinGrid->addWidget(TestButton([this] {
                            return TBouLinkMessages::ReplaceLimit(LimitJustEdit->text(), LimitBox->value());
                        }),
                        3, 2);
    coinGrid->addWidget(new QLabel(LabelLimitOver, coinIn), 4, 0);
    coinGrid->addWidget(LimitOverEdit, 4, 1);
    coinGrid->addWidget(TestButton([this] {
                            return TBouLinkMessages::ReplaceLimit(LimitOverEdit->text(), LimitBox->value());
                        }),
                        4, 2);
    coinGrid->addWidget(ApplyButton([this] { ApplyTotalCoinIn(); }), 5, 2);
    coinGrid->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(records);
    layout->addWidget(coinIn);
    layout->addStretch();
    return Scrolled(page);
}

// Writes every widget from s without applying anything. Spin boxes clamp values outside their
// range, so a shown value can differ from s until that group is applied again.
void TForm_BouLinkSetting::ShowSetting(const TBouLinkSetting& s) {
    HostEdit->setText(s.Connection.LinkHost);
    PortBox->setValue(s.Connection.LinkPort);
    VoiceEdit->setText(s.Connection.VoiceID);

    ShowRow(GamesBase, s.GamesMessageBase.SendEnabled, s.GamesMessageBase.SendMessage);
    ShowGamesItems(s.GamesMessageItem);

    ShowRow(Arrive, s.ArriveGamesMessage.SendEnabled, s.ArriveGamesMessage.SendMessage);
    // Enum values are used directly as combo indexes.
    ArriveCountType->setCurrentIndex(static_cast<int>(s.ArriveGamesMessage.CountType));
    ArriveCycle->setCurrentIndex(static_cast<int>(s.ArriveGamesMessage.SendCycle));

    const TBouLinkRemainGames& r = s.RemainGamesMessage;
    RemainCountType->setCurrentIndex(static_cast<int>(r.CountType));
    RemainGamesBox->setValue(r.RemainGamesValue);
    ShowRow(Remain, r.RemainSendEnabled, r.RemainSendMessage);
    // Same 500-to-50 order as RemainPointValues and RemainPoints.
    const bool points[] = {r.RemainSend500G, r.RemainSend400G, r.RemainSend300G,
                           r.RemainSend200G, r.RemainSend100G, r.RemainSend50G};
    for (std::size_t i = 0; i < RemainPoints.size(); ++i)
        RemainPoints[i]->setChecked(points[i]);
    ShowRow(Last, r.LastSendEnabled, r.LastSendMessage);
    CountDownEnabled->setChecked(r.LastSend_CountDown_Enabled);
    // Clamped to 0 to 2 so a stored index outside the three choices still selects an entry. For
    // example, 5 shows as three counts and -1 as ten counts.
    CountDownIndex->setCurrentIndex(std::clamp(r.LastSend_CountDown_ValueIndex, 0, 2));

    for (std::size_t i = 0; i < BonusStart.size(); ++i) {
        ShowRow(BonusStart[i], s.BonusStartMessage_Counter[i].SendEnabled,
                s.BonusStartMessage_Counter[i].SendMessage);
        ShowRow(BonusEnd[i], s.BonusEndMessage_Counter[i].SendEnabled,
                s.BonusEndMessage_Counter[i].SendMessage);
    }
    ShowRow(BonusStartPayoutCheck, s.BonusStartMessage_PayoutCheck.SendEnabled,
            s.BonusStartMessage_PayoutCheck.SendMessage);
    ShowRow(BonusEndUnReadched, s.BonusEndMessage_UnReadchedThreshold.SendEnabled,
            s.BonusEndMessage_UnReadchedThreshold.SendMessage);

    // Same order as the labels in BuildCoinsPage and the records in ApplyCoinRecords.
    const TBouLinkUpdateCoins* records[] = {&s.UpdateHighestTotalCoinMessage, &s.UpdateBestHoldingCoinMessage,
                                            &s.UpdateBestContinuousCoinMessage};
    for (std::size_t r2 = 0; r2 < CoinRecords.size(); ++r2) {
        ShowRow(CoinRecords[r2], records[r2]->UpdateCoinsSendEnabled, records[r2]->UpdateCoinsSendMessage);
        // The loops start at 1 on both sides, so the unused index 0 is never read or written.
        for (int t = 1; t <= BouLinkUpdateCoinsTimingCount; ++t)
            CoinRecords[r2].Timing[static_cast<std::size_t>(t)]->setChecked(
                records[r2]->UpdateCoinsSendTiming[static_cast<std::size_t>(t)]);
    }

    const TBouLinkUpdateTotalCoinIn& l = s.UpdateLimitTotalCoinIn;
    ShowRow(CoinInCycle, l.CycleSendEnabled, l.CycleSendMessage);
    // Any stored index other than 0 shows as index 1. For example, 7 displays as every 3000 coins.
    CoinInCycleIndex->setCurrentIndex(l.CycleCountIndex == 0 ? 0 : 1);
    ShowRow(CoinInCountDown, l.CountDownSendEnabled, l.CountDownSendMessage);
    LimitBox->setValue(l.LimitTotalCoinInCount);
    NoticePeriodBox->setValue(l.LimitNoticePeriodCount);
    LimitJustEdit->setText(l.LimitJustMessage);
    LimitOverEdit->setText(l.LimitOverMessage);
}

// Green while linked, red after a failure, otherwise the default colour. The button text flips
// between start and stop with the link state.
void TForm_BouLinkSetting::ShowLinkState() {
    const bool linked = Service.LinkEnabled();
    StateLabel->setText(Service.StateText());
    StateLabel->setStyleSheet(linked                                     ? QStringLiteral("color: #1a7f37;")
                              : Service.State() == TBouLinkState::Failed ? QStringLiteral("color: #c62828;")
                                                                         : QString());
    LinkButton->setText(linked ? ButtonLinkStop : ButtonLinkStart);
    // Where the messages go is fixed while the link runs.
    HostEdit->setEnabled(!linked);
    PortBox->setEnabled(!linked);
}

// Every group's apply ends here: the whole setting goes to the service, and the status line names
// the group that changed.
void TForm_BouLinkSetting::ApplyChanged(const TBouLinkSetting& setting, const QString& statusText) {
    Service.SetSetting(setting);
    Status.ShowStatusText(statusText);
}

// Only the host needs checking here, because the spin box holds the port in range and the
// validator only ever leaves an acceptable voice text. A blank or whitespace-only host shows an
// error, moves focus to the edit and leaves the setting unchanged. The host is stored trimmed, so
// " localhost " becomes "localhost".
bool TForm_BouLinkSetting::ApplyConnection() {
    const QString host = HostEdit->text().trimmed();
    if (host.isEmpty()) {
        MessagePresenter.ShowMyMsgDialog(TMsgDialogType::Error, WindowCaption, HostEmptyText);
        HostEdit->setFocus();
        return false;
    }
    // Starting from the service's setting keeps every field outside this group as it was last
    // applied. Each apply method below does the same.
    TBouLinkSetting s = Service.Setting();
    s.Connection.LinkHost = host;
    s.Connection.LinkPort = PortBox->value();
    s.Connection.VoiceID = VoiceEdit->text();
    ApplyChanged(s, StatusConnection);
    return true;
}

void TForm_BouLinkSetting::ApplyGamesItems() {
    TBouLinkSetting s = Service.Setting();
    s.GamesMessageBase = {GamesBase.Enabled->isChecked(), GamesBase.Text->text()};
    // Items are taken in table order. Their games numbers cannot be edited in the table, only
    // their texts.
    s.GamesMessageItem = EditedGamesItems();
    ApplyChanged(s, StatusGamesItems);
}

void TForm_BouLinkSetting::ApplyArriveGames() {
    TBouLinkSetting s = Service.Setting();
    TBouLinkArriveGames& a = s.ArriveGamesMessage;
    a.SendEnabled = Arrive.Enabled->isChecked();
    a.SendMessage = Arrive.Text->text();
    // Combo indexes are cast straight to the enums. Each combo has exactly as many entries as its
    // enum has values.
    a.CountType = static_cast<TBouLinkGamesCountType>(ArriveCountType->currentIndex());
    a.SendCycle = static_cast<TBouLinkArriveGamesCycle>(ArriveCycle->currentIndex());
    ApplyChanged(s, StatusArrive);
}

void TForm_BouLinkSetting::ApplyRemainGames() {
    TBouLinkSetting s = Service.Setting();
    TBouLinkRemainGames& r = s.RemainGamesMessage;
    r.CountType = static_cast<TBouLinkGamesCountType>(RemainCountType->currentIndex());
    r.RemainGamesValue = RemainGamesBox->value();
    r.RemainSendEnabled = Remain.Enabled->isChecked();
    r.RemainSendMessage = Remain.Text->text();
    bool* points[] = {&r.RemainSend500G, &r.RemainSend400G, &r.RemainSend300G,
                      &r.RemainSend200G, &r.RemainSend100G, &r.RemainSend50G};
    for (std::size_t i = 0; i < RemainPoints.size(); ++i)
        *points[i] = RemainPoints[i]->isChecked();
    r.LastSendEnabled = Last.Enabled->isChecked();
    r.LastSendMessage = Last.Text->text();
    r.LastSend_CountDown_Enabled = CountDownEnabled->isChecked();
    // Stores the combo index, 0 to 2.
    r.LastSend_CountDown_ValueIndex = CountDownIndex->currentIndex();
    ApplyChanged(s, StatusRemain);
}

void TForm_BouLinkSetting::ApplyBonusStart() {
    TBouLinkSetting s = Service.Setting();
    // BonusStart holds BouLinkBonusCounterCount rows, matching the setting's counter array one for
    // one.
    for (std::size_t i = 0; i < BonusStart.size(); ++i)
        s.BonusStartMessage_Counter[i] = {BonusStart[i].Enabled->isChecked(), BonusStart[i].Text->text()};
    s.BonusStartMessage_PayoutCheck = {BonusStartPayoutCheck.Enabled->isChecked(),
                                       BonusStartPayoutCheck.Text->text()};
    ApplyChanged(s, StatusBonusStart);
}

void TForm_BouLinkSetting::ApplyBonusEnd() {
    TBouLinkSetting s = Service.Setting();
    for (std::size_t i = 0; i < BonusEnd.size(); ++i)
        s.BonusEndMessage_Counter[i] = {BonusEnd[i].Enabled->isChecked(), BonusEnd[i].Text->text()};
    s.BonusEndMessage_UnReadchedThreshold = {BonusEndUnReadched.Enabled->isChecked(),
                                             BonusEndUnReadched.Text->text()};
    ApplyChanged(s, StatusBonusEnd);
}

void TForm_BouLinkSetting::ApplyCoinRecords() {
    TBouLinkSetting s = Service.Setting();
    TBouLinkUpdateCoins* records[] = {&s.UpdateHighestTotalCoinMessage, &s.UpdateBestHoldingCoinMessage,
                                      &s.UpdateBestContinuousCoinMessage};
    for (std::size_t r = 0; r < CoinRecords.size(); ++r) {
        records[r]->UpdateCoinsSendEnabled = CoinRecords[r].Enabled->isChecked();
        records[r]->UpdateCoinsSendMessage = CoinRecords[r].Text->text();
        for (int t = 1; t <= BouLinkUpdateCoinsTimingCount; ++t)
            records[r]->UpdateCoinsSendTiming[static_cast<std::size_t>(t)] =
                CoinRecords[r].Timing[static_cast<std::size_t>(t)]->isChecked();
    }
    ApplyChanged(s, StatusCoinRecords);
}

void TForm_BouLinkSetting::ApplyTotalCoinIn() {
    TBouLinkSetting s = Service.Setting();
    TBouLinkUpdateTotalCoinIn& l = s.UpdateLimitTotalCoinIn;
    l.CycleSendEnabled = CoinInCycle.Enabled->isChecked();
    l.CycleSendMessage = CoinInCycle.Text->text();
    // Stores the combo index, 0 or 1.
    l.CycleCountIndex = CoinInCycleIndex->currentIndex();
    l.CountDownSendEnabled = CoinInCountDown.Enabled->isChecked();
    l.CountDownSendMessage = CoinInCountDown.Text->text();
    l.LimitTotalCoinInCount = LimitBox->value();
    l.LimitNoticePeriodCount = NoticePeriodBox->value();
    l.LimitJustMessage = LimitJustEdit->text();
    l.LimitOverMessage = LimitOverEdit->text();
    ApplyChanged(s, StatusCoinIn);
}

// Rebuilds the table from items. The games number is stored as int display data, so it reads back
// as the same number, and it is made read-only so only the added text can be edited in place.
void TForm_BouLinkSetting::ShowGamesItems(const std::vector<TBouLinkGamesMessageItem>& items) {
    GamesItemModel->removeRows(0, GamesItemModel->rowCount());
    for (const TBouLinkGamesMessageItem& item : items) {
        auto* games = new QStandardItem;
        games->setData(item.Games, Qt::DisplayRole);
        games->setEditable(false);
        GamesItemModel->appendRow({games, new QStandardItem(item.SendMessage)});
    }
}

// Reads the table back row by row. Column 0 goes through toInt, returning the number
// ShowGamesItems stored, and column 1 gives the text as edited.
std::vector<TBouLinkGamesMessageItem> TForm_BouLinkSetting::EditedGamesItems() const {
    std::vector<TBouLinkGamesMessageItem> items;
    for (int row = 0; row < GamesItemModel->rowCount(); ++row)
        items.push_back({GamesItemModel->item(row, 0)->data(Qt::DisplayRole).toInt(),
                         GamesItemModel->item(row, 1)->text()});
    return items;
}

int TForm_BouLinkSetting::GamesItemCount() const {
    return GamesItemModel->rowCount();
}

// Rows out of range are ignored, including the -1 that DeleteSelectedGamesItem passes after the
// last row is removed.
void TForm_BouLinkSetting::SelectGamesRow(int row) {
    if (row < 0 || row >= GamesItemModel->rowCount())
        return;
    GamesItemView->selectRow(row);
    GamesItemView->scrollTo(GamesItemModel->index(row, 0));
}

// Refuses with a warning sound a games number already listed, a list already holding 50 items, or
// a number outside 1 to 2500. Otherwise the item goes before the first larger number, keeping
// ascending order. Adding 250 to 100, 200, 300 puts it at row 2 and selects it. Rebuilding from
// EditedGamesItems keeps any text already typed into the table.
bool TForm_BouLinkSetting::AddGamesItem(int games) {
    std::vector<TBouLinkGamesMessageItem> items = EditedGamesItems();
    const bool listed =
        std::any_of(items.begin(), items.end(),
                    [games](const TBouLinkGamesMessageItem& item) { return item.Games == games; });
    if (listed || static_cast<int>(items.size()) >= BouLinkGamesItemLimit ||
        games < BouLinkLimits::ItemGamesMin || games > BouLinkLimits::ItemGamesMax) {
        Sound.Play(TSystemSound::TKind::Warning);
        return false;
    }
    const auto at = std::find_if(items.begin(), items.end(), [games](const TBouLinkGamesMessageItem& item) {
        return item.Games > games;
    });
    // The row is taken before the insert, which invalidates the iterator.
    const int row = static_cast<int>(at - items.begin());
    items.insert(at, {games, QString()});
    ShowGamesItems(items);
    SelectGamesRow(row);
    return true;
}

void TForm_BouLinkSetting::DeleteSelectedGamesItem() {
    const QModelIndexList selected = GamesItemView->selectionModel()->selectedRows();
    if (selected.isEmpty())
        return;
    const int row = selected.first().row();
    GamesItemModel->removeRow(row);
    // Selects the row that moved into the deleted one's place, or the new last row. Deleting row 4
    // of five selects row 3. Deleting the only row passes -1, which SelectGamesRow ignores.
    SelectGamesRow(std::min(row, GamesItemModel->rowCount() - 1));
}

// Empties only the table; the setting changes when the group is applied.
void TForm_BouLinkSetting::ClearGamesItems() {
    GamesItemModel->removeRows(0, GamesItemModel->rowCount());
}

// Replaces the table with 100, 200, ..., 2000 and empty texts, dropping any typed text. Nothing is
// applied.
void TForm_BouLinkSetting::InitGamesItems() {
    std::vector<TBouLinkGamesMessageItem> items;
    for (int i = 1; i <= InitItemCount; ++i)
        items.push_back({i * InitItemStep, QString()});
    ShowGamesItems(items);
}

// With no row selected, the base text is filled with 100. With a row selected, that item's text is
// appended to the base text and filled with the item's games number, so the 300 item reads the
// base text then its own text with 300.
QString TForm_BouLinkSetting::GamesItemTestText() const {
    const QModelIndexList selected = GamesItemView->selectionModel()->selectedRows();
    if (selected.isEmpty())
        return TBouLinkMessages::ReplaceGames(GamesBase.Text->text(), GamesTestSample);
    const int row = selected.first().row();
    const int games = GamesItemModel->item(row, 0)->data(Qt::DisplayRole).toInt();
    return TBouLinkMessages::ReplaceGames(GamesBase.Text->text() + GamesItemModel->item(row, 1)->text(),
                                          games);
}

// On failure, the reason from LoadFile follows the fixed text on a new line and the current
// setting stays as it is. On success, the whole loaded setting replaces the service's, including
// groups not yet applied.
bool TForm_BouLinkSetting::LoadSettingFile(const QString& path) {
    QString error;
    const std::optional<TBouLinkSetting> setting = BouLinkSettingDocument::LoadFile(path, &error);
    if (!setting) {
        MessagePresenter.ShowMyMsgDialog(TMsgDialogType::Error, FileErrorCaption,
                                         FileLoadErrorText + QStringLiteral("\n") + error);
        return false;
    }
    // The link stays as it is: SetSetting ignores the stored link state.
    Service.SetSetting(*setting);
    // The widgets are refilled from what the service holds after SetSetting, not straight from the
    // file's values.
    ShowSetting(Service.Setting());
    Status.ShowStatusText(StatusFileLoaded + QFileInfo(path).fileName());
    return true;
}

// Saves the applied setting the service holds, not what the widgets show, so unapplied edits are
// not written.
bool TForm_BouLinkSetting::SaveSettingFile(const QString& path) {
    QString error;
    if (!BouLinkSettingDocument::SaveFile(Service.Setting(), path, &error)) {
        MessagePresenter.ShowMyMsgDialog(TMsgDialogType::Error, FileErrorCaption,
                                         FileSaveErrorText + QStringLiteral("\n") + error);
        return false;
    }
    Status.ShowStatusText(StatusFileSaved + QFileInfo(path).fileName());
    return true;
}

// The dialog opens in the external application config folder. A cancelled dialog returns an empty
// path and nothing is loaded.
void TForm_BouLinkSetting::ChooseAndLoadFile() {
    const QString path = QFileDialog::getOpenFileName(
        this, ButtonLoadFile, Folders.Path(TAppFolders::ExternalAppConfig), FileFilter);
    if (!path.isEmpty())
        LoadSettingFile(path);
}

void TForm_BouLinkSetting::ChooseAndSaveFile() {
    QString path = QFileDialog::getSaveFileName(this, ButtonSaveFile,
                                                Folders.Path(TAppFolders::ExternalAppConfig), FileFilter);
    if (path.isEmpty())
        return;
    // Adds the extension when it is missing, so "mine" becomes "mine.BouLinkSetting". The check is
    // case-sensitive.
    if (!path.endsWith(BouLinkSettingDocument::FileExtension))
        path += BouLinkSettingDocument::FileExtension;
    SaveSettingFile(path);
}
