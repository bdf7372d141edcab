/*
 * Shows the capture engine's games log as a table under a row of live status values, with an
 * editor for one game's memo and quick-text buttons. Most engine listener callbacks and the memo
 * store only set GridRenewFlag and NowStatusRenewFlag. A repeating timer runs RefreshNow, which
 * applies the flags, so a burst of engine events becomes one update per tick. The memo editor
 * follows the newest start count unless the user is typing in it. The settings methods read and
 * write the grid's columns and colours, the user-defined quick texts and the engine's bonus memo
 * switches.
 */
#include "datalog/ui/formgameslog.h"

#include "capture/datacapture.h"
#include "core/xmlinifile.h"
#include "datalog/logwindowsettings.h"
#include "datalog/ui/loggridsettings.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const QString WindowCaption = QStringLiteral("ゲーム履歴");
// RefreshStatusLabels pairs these with its values array by position, so the two orders must match.
// The captions also key StatusLabels, so each must be distinct and different from
// StatusMemoCaption.
const QStringList StatusCaptions = {
    QStringLiteral("累計スタート数"), QStringLiteral("総ゲーム数"), QStringLiteral("ゲーム数１"),
    QStringLiteral("ゲーム数２"),     QStringLiteral("差枚数"),     QStringLiteral("投入枚数"),
    QStringLiteral("払出枚数"),
};
const QString StatusMemoCaption = QStringLiteral("ゲームメモ");
const QString NowStartButtonText = QStringLiteral("現スタート数");
const QString StoreButtonText = QStringLiteral("登録");
// Each of these buttons appends its own caption to the memo box.
const QStringList QuickItemTexts = {
    QStringLiteral("弱"),     QStringLiteral("強"),       QStringLiteral("リプレイ"),
    QStringLiteral("ベル"),   QStringLiteral("スイカ"),   QStringLiteral("チャンス目"),
    QStringLiteral("特定役"), QStringLiteral("チェリー"),
};
const QString QuickItemSection = QStringLiteral("QuickItemButton");
const QString BonusAddTextSection = QStringLiteral("BonusAddText");

// The label is 1-based, so slot 0 gets ユーザー定義1 and slot 1 gets ユーザー定義2.
QString DefaultUserText(int i) {
    return QStringLiteral("ユーザー定義%1").arg(i + 1);
}

// "ShowHeader" keys of the games log columns (the index column is always shown).
const QStringList GamesShowKeys = {
    QString(),
    QStringLiteral("Games_TotalGames"),
    QStringLiteral("Games_NowGames1st"),
    QStringLiteral("Games_NowGames2nd"),
    QStringLiteral("Bonus_BonusState1"),
    QStringLiteral("Bonus_BonusState2"),
    QStringLiteral("Bonus_VirtulaSignal"),
    QStringLiteral("Bonus_BonusCount1"),
    QStringLiteral("Bonus_BonusCount2"),
    QStringLiteral("Bonus_BonusCount3"),
    QStringLiteral("Bonus_BonusCount4"),
    QStringLiteral("Bonus_BonusCount5"),
    QStringLiteral("Bonus_BonusCount6"),
    QStringLiteral("Coins_TotalCoinOut"),
    QStringLiteral("Coins_TotalCoinIn"),
    QStringLiteral("Coins_TotalCoins"),
    QStringLiteral("Coins_InsertCoins"),
    QStringLiteral("Coins_PayoutCoins"),
    QStringLiteral("Coins_PayoutCoins_Fixed"),
    QStringLiteral("Coins_GetCoins_NowBonus"),
    QStringLiteral("Coins_GetCoins_BIG"),
    QStringLiteral("Coins_GetCoins_REG"),
    QStringLiteral("Coins_GetCoins_ART"),
    QStringLiteral("Coins_GetCoins_OPT"),
    QStringLiteral("Coins_PayoutOnly_NowBonus"),
    QStringLiteral("Coins_PayoutOnly_BIG"),
    QStringLiteral("Coins_PayoutOnly_REG"),
    QStringLiteral("Coins_PayoutOnly_ART"),
    QStringLiteral("Coins_PayoutOnly_OPT"),
    QStringLiteral("Coins_Result_CoinsHighestCount"),
    QStringLiteral("Coins_Result_CoinsLowestCount"),
    QStringLiteral("Coins_Result_BestHoldingCoinsCount"),
    QStringLiteral("Coins_NowHoldingCoinsCount"),
    QStringLiteral("Coins_ContinuousTotal"),
    QStringLiteral("Coins_ContinuousTotal2nd"),
    QStringLiteral("Coins_Continuous_ValueClearRemainGames"),
    QStringLiteral("Other_GamesMemo"),
    QStringLiteral("Other_StoreDateTime"),
    QStringLiteral("Other_CountUpCounter"),
    QStringLiteral("Other_PinOriginalStatus"),
};

// Built fresh for every settings read and write. It takes one key per model column from the model
// itself, and GamesShowKeys supplies the show keys laid out per column.
TLogGridColumns GamesColumns() {
    TLogGridColumns columns;
    for (int c = 0; c < TGamesLogTableModel::ColumnCount; ++c)
        columns.ColumnKeys << TGamesLogTableModel::ColumnKey(c);
    columns.ShowKeys = GamesShowKeys;
    return columns;
}

// A pointer to a bool member, so one table drives both reading and writing of the memo switches
// and the stored key always belongs to the same member.
struct TMemoSwitchKey {
    bool TGamesLogMemoSetting::*Member;
    const char* Key;
};
// These keys are the names in the BonusAddText section, and several are shorter than the member
// names. Renaming a member doesn't change what is stored, but changing a key string here would
// lose the saved value.
const TMemoSwitchKey MemoSwitchKeys[] = {
    {&TGamesLogMemoSetting::BonusAddText_Enabled, "BonusAddText_Enabled"},
    {&TGamesLogMemoSetting::BonusAddText_BonusStart_AddItem_BonusSignalType_Enabled,
     "BonusStart_BonusSignalType"},
    {&TGamesLogMemoSetting::BonusAddText_BonusStart_AddItem_NowGames1st_Enabled, "BonusStart_NowGames1st"},
    {&TGamesLogMemoSetting::BonusAddText_BonusStart_AddItem_NowGames2nd_Enabled, "BonusStart_NowGames2nd"},
    {&TGamesLogMemoSetting::BonusAddText_BonusStart_AddItem_BonusCaption_Enabled, "BonusStart_BonusCaption"},
    {&TGamesLogMemoSetting::BonusAddText_BonusEnd_AddItem_BonusSignalType_Enabled,
     "BonusEnd_BonusSignalType"},
    {&TGamesLogMemoSetting::BonusAddText_BonusEnd_AddItem_NowGames1st_Enabled, "BonusEnd_NowGames1st"},
    {&TGamesLogMemoSetting::BonusAddText_BonusEnd_AddItem_NowGames2nd_Enabled, "BonusEnd_NowGames2nd"},
    {&TGamesLogMemoSetting::BonusAddText_BonusEnd_AddItem_BonusJudgmentResult_Enabled,
     "BonusEnd_BonusJudgeResult"},
    {&TGamesLogMemoSetting::BonusAddText_BonusEnd_AddItem_BonusGetCoins_Enabled, "BonusEnd_GetCoins"},
};
} // namespace

TForm_GamesLog::TForm_GamesLog(TDataCapture& engine, QWidget* parent) : QWidget(parent), Engine(engine) {
    setWindowTitle(WindowCaption);
    setWindowFlag(Qt::Window);
    resize(800, 480);
    auto* layout = new QVBoxLayout(this);
    auto* menuBar = new QMenuBar(this);
    QMenu* settings = menuBar->addMenu(QStringLiteral("設定"));
    connect(settings->addAction(QStringLiteral("表示項目の設定")), &QAction::triggered, this, [this] {
        if (ShowSettingWindow)
            ShowSettingWindow();
    });
    layout->setMenuBar(menuBar);
    auto* statusGrid = new QGridLayout;
    BuildStatusLabels(statusGrid);
    layout->addLayout(statusGrid);

    // The model reads the engine's logs directly; the view only displays rows, and editing is
    // switched off below.
    GridModel = new TGamesLogTableModel(Engine.Logs(), this);
    GridView = new QTableView(this);
    GridView->setModel(GridModel);
    GridView->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridView->setSelectionMode(QAbstractItemView::SingleSelection);
    GridView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridView->verticalHeader()->hide();
    GridView->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    GridView->verticalHeader()->setDefaultSectionSize(22);
    GridView->horizontalHeader()->setSectionsMovable(true);
    GridView->setWordWrap(false);
    layout->addWidget(GridView, 1);
    // Runs after setModel, so the view already has the model's columns to size.
    ColumnWidthReset();
    // Moving the current row loads that game's memo into the editor. Rows for which the model
    // reports a negative log index leave the editor as it was.
    connect(GridView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                const std::int32_t index = GridModel->LogIndexOfRow(current.row());
                if (index >= 0)
                    SetMemoIndex(index);
            });

    BuildMemoEditor(layout);

    // Gives every user button its default caption until the settings supply texts.
    for (int i = 0; i < UserDefinedTextCount; ++i)
        SetUserDefinedText(i, QString());

    // Fires every RefreshIntervalMs; flags set between ticks are applied together on the next
    // tick.
    RefreshTimer = new QTimer(this);
    RefreshTimer->setInterval(RefreshIntervalMs);
    connect(RefreshTimer, &QTimer::timeout, this, &TForm_GamesLog::RefreshNow);
    RefreshTimer->start();

    // Registered only after every widget exists, because the callbacks touch the model and labels.
    // The destructor removes it again.
    Engine.AddListener(this);
    TakeCaptions();
    // Loads rows for whatever logs already exist when the window opens.
    GamesLogGridRefresh();
}

TForm_GamesLog::~TForm_GamesLog() {
    // Unregisters so the engine stops calling into this window once it is destroyed.
    Engine.RemoveListener(this);
}

QString TForm_GamesLog::FormSettingRootTag() const {
    return LogWindowSettings::GamesLogRootTag;
}

// Puts each caption above its value in its own column, then the memo in the last column, which
// takes all extra width. Values are later found by caption in StatusLabels.
void TForm_GamesLog::BuildStatusLabels(QGridLayout* grid) {
    int column = 0;
    for (const QString& caption : StatusCaptions) {
        auto* name = new QLabel(caption, this);
        auto* value = new QLabel(QStringLiteral("0"), this);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setMinimumWidth(60);
        value->setFrameShape(QFrame::StyledPanel);
        grid->addWidget(name, 0, column);
        grid->addWidget(value, 1, column);
        StatusLabels.insert(caption, value);
        ++column;
    }
    auto* memoName = new QLabel(StatusMemoCaption, this);
    auto* memoValue = new QLabel(this);
    memoValue->setFrameShape(QFrame::StyledPanel);
    grid->addWidget(memoName, 0, column);
    grid->addWidget(memoValue, 1, column);
    grid->setColumnStretch(column, 1);
    StatusLabels.insert(StatusMemoCaption, memoValue);
}

void TForm_GamesLog::BuildMemoEditor(QVBoxLayout* layout) {
    auto* editRow = new QHBoxLayout;
    MemoIndexLabel = new QLabel(QStringLiteral("0"), this);
    MemoIndexLabel->setMinimumWidth(60);
    MemoIndexLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    MemoIndexLabel->setFrameShape(QFrame::StyledPanel);
    auto* nowButton = new QPushButton(NowStartButtonText, this);
    MemoEditBox = new QLineEdit(this);
    MemoEditBox->setMaxLength(GamesMemoMaxLength);
    auto* storeButton = new QPushButton(StoreButtonText, this);
    editRow->addWidget(nowButton);
    editRow->addWidget(MemoIndexLabel);
    editRow->addWidget(MemoEditBox, 1);
    editRow->addWidget(storeButton);
    layout->addLayout(editRow);
    // Jumps the editor to the newest start count, replacing any unsaved text.
    connect(nowButton, &QPushButton::clicked, this,
            [this] { SetMemoIndex(Engine.Values().GamesValue.Total_AllStartGames); });
    connect(storeButton, &QPushButton::clicked, this, &TForm_GamesLog::StoreMemo);
    connect(MemoEditBox, &QLineEdit::returnPressed, this, &TForm_GamesLog::StoreMemo);

    auto* quickRow = new QHBoxLayout;
    for (const QString& text : QuickItemTexts) {
        auto* button = new QPushButton(text, this);
        // NoFocus keeps focus in the memo box. Otherwise, clicking a quick button would take focus
        // away, and the next refresh could move the memo index while text is being composed.
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QPushButton::clicked, this, [this, text] { AddQuickText(text); });
        quickRow->addWidget(button);
    }
    for (int i = 0; i < UserDefinedTextCount; ++i) {
        UserButtons[i] = new QPushButton(this);
        UserButtons[i]->setFocusPolicy(Qt::NoFocus);
        connect(UserButtons[i], &QPushButton::clicked, this,
                [this, i] { AddQuickText(UserDefinedTexts[i]); });
        quickRow->addWidget(UserButtons[i]);
    }
    quickRow->addStretch(1);
    layout->addLayout(quickRow);
}

// Appends at the end and refocuses the box. A focused, non-empty box keeps RefreshNow from moving
// the memo index.
void TForm_GamesLog::AddQuickText(const QString& text) {
    MemoEditBox->setText(MemoEditBox->text() + text);
    MemoEditBox->setFocus();
}

// Replaces whatever is in the box with the stored, trimmed memo for index, so unsaved typing is
// discarded.
void TForm_GamesLog::SetMemoIndex(std::int32_t index) {
    workMemoIndex = index;
    MemoIndexLabel->setText(QString::number(index));
    MemoEditBox->setText(Engine.Logs().GamesMemo(index).trimmed());
}

// Stores only for games 1 through the current start count. Index 0, or a game not yet reached, is
// ignored: with 120 starts, index 121 does nothing. The text is trimmed and cut to the memo
// length, then both flags are set and applied at once.
void TForm_GamesLog::StoreMemo() {
    const std::int32_t index = workMemoIndex;
    if (index <= 0 || index > Engine.Values().GamesValue.Total_AllStartGames)
        return;
    Engine.SetGamesMemo(index, CutToGamesMemoLength(MemoEditBox->text().trimmed()));
    DataRenew();
    RefreshNow();
}

void TForm_GamesLog::SelectGame(std::int32_t logIndex) {
    // Refreshes first so a row for a just-finished game exists before it is looked up. The memo
    // index is set even when no row is found.
    RefreshNow();
    const int row = GridModel->RowOfLogIndex(logIndex);
    if (row >= 0) {
        GridView->selectRow(row);
        GridView->scrollTo(GridModel->index(row, 0), QAbstractItemView::PositionAtCenter);
    }
    SetMemoIndex(logIndex);
}

void TForm_GamesLog::DataRenew() {
    // Only marks the work; RefreshNow applies it on the next tick or direct call.
    GridRenewFlag = true;
    NowStatusRenewFlag = true;
}

// Rebuilds the rows from the logs' count. Setting workLastAllStartGames to -1 makes the next
// refresh treat the start count as changed, so the memo index is reloaded, subject to the focus
// rule.
void TForm_GamesLog::GamesLogGridRefresh() {
    GridModel->ResetFromLogs(Engine.Logs().GamesLogDataCount);
    workLastAllStartGames = -1;
    NowStatusRenewFlag = true;
    RefreshNow();
}

void TForm_GamesLog::RefreshNow() {
    // The live row count is synced on every call, while status labels and row redraws run only
    // when their flags are set. Both flags are cleared at the end.
    const std::int32_t nowGames = Engine.Logs().GamesLogDataCount;
    if (nowGames != GridModel->NowGames())
        GridModel->SetNowGames(nowGames);
    if (NowStatusRenewFlag) {
        RefreshStatusLabels();
        const std::int32_t allStart = Engine.Values().GamesValue.Total_AllStartGames;
        if (allStart != workLastAllStartGames) {
            workLastAllStartGames = allStart;
            // Moves to the new game unless the user is typing a non-empty memo in the box, so
            // arriving games don't wipe unsaved text.
            if (!MemoEditBox->hasFocus() || MemoEditBox->text().isEmpty())
                SetMemoIndex(allStart);
        }
    }
    if (GridRenewFlag)
        GridModel->RowsChanged();
    GridRenewFlag = false;
    NowStatusRenewFlag = false;
}

void TForm_GamesLog::RefreshStatusLabels() {
    const TDataCaptureLiveValues& v = Engine.Values();
    // Positions pair with StatusCaptions. The 差枚数 entry is coins out minus coins in, computed in
    // 64 bits: 300 out and 500 in shows -200.
    const std::int64_t values[] = {
        v.GamesValue.Total_AllStartGames,
        v.GamesValue.Total_TotalGames,
        v.GamesValue.NowGames_Games1st,
        v.GamesValue.NowGames_Games2nd,
        static_cast<std::int64_t>(v.CoinsValue.TotalCoinOut) - v.CoinsValue.TotalCoinIn,
        v.CoinsValue.InGame_InsertCoins,
        v.CoinsValue.InGame_PayoutCoinsFixed,
    };
    for (int i = 0; i < StatusCaptions.size(); ++i)
        StatusLabels.value(StatusCaptions[i])->setText(QString::number(values[i]));
    // Shows the memo of the current start count, which may differ from the game being edited
    // below.
    StatusLabels.value(StatusMemoCaption)->setText(Engine.Logs().GamesMemo(v.GamesValue.Total_AllStartGames));
}

QString TForm_GamesLog::StatusText(const QString& caption) const {
    // An unknown caption gives a null label, and then an empty string.
    const QLabel* label = StatusLabels.value(caption);
    return label ? label->text() : QString();
}

void TForm_GamesLog::TakeCaptions() {
    GridModel->SetCaptions(TLogCounterCaptions::FromConfig(Engine.DataCaptureMachineConfig()));
}

void TForm_GamesLog::SetUserDefinedText(int index, const QString& text) {
    // Out-of-range slots are ignored. Blank or whitespace-only text falls back to the default
    // caption; other text is kept untrimmed.
    if (index < 0 || index >= UserDefinedTextCount)
        return;
    UserDefinedTexts[index] = text.trimmed().isEmpty() ? DefaultUserText(index) : text;
    UserButtons[index]->setText(UserDefinedTexts[index]);
}

QString TForm_GamesLog::UserDefinedText(int index) const {
    return index >= 0 && index < UserDefinedTextCount ? UserDefinedTexts[index] : QString();
}

void TForm_GamesLog::SetBonusTypeColor(TSlumpGraphTargetBonusType kind, const TGridCellColor& color) {
    // Copies the colour set, changes one entry using the bonus kind's enum value as the index, and
    // hands the whole set back so the model sees the change.
    TLogRowColors colors = GridModel->Colors();
    colors.Colors[static_cast<int>(kind)] = color;
    GridModel->SetColors(colors);
}

TGridCellColor TForm_GamesLog::GetBonusTypeColor(TSlumpGraphTargetBonusType kind) const {
    return GridModel->Colors().Colors[static_cast<int>(kind)];
}

void TForm_GamesLog::SetColors(const TLogRowColors& colors) {
    GridModel->SetColors(colors);
}

void TForm_GamesLog::ColumnWidthReset() {
    LogGridSettings::ColumnWidthReset(*GridView,
                                      {TGamesLogTableModel::BonusMode1, TGamesLogTableModel::BonusMode2,
                                       TGamesLogTableModel::GamesMemo, TGamesLogTableModel::StoreDateTime},
                                      {TGamesLogTableModel::VirtualSignal});
}

void TForm_GamesLog::ColumnOrderReset() {
    LogGridSettings::ColumnOrderReset(*GridView);
}

// These listener callbacks only set flags for the next refresh, except a configuration load, which
// retakes the captions at once.
void TForm_GamesLog::OnGamesLogRowFinished(std::int32_t, TPayoutWindow) {
    DataRenew();
}
void TForm_GamesLog::OnGamesLogWindowStatusRenew() {
    NowStatusRenewFlag = true;
}
void TForm_GamesLog::OnGamesLogRedraw() {
    GridRenewFlag = true;
}
void TForm_GamesLog::OnBonusLogRowWritten(std::int32_t) {
    DataRenew();
}
void TForm_GamesLog::OnMachineConfigLoaded(TMachineConfigLoadResult) {
    TakeCaptions();
}

void TForm_GamesLog::ReadFormSettingSections(const TXmlIniFile& ini) {
    // Colours are read into a copy and set back. User texts use two-digit keys, so slot 0 reads
    // UserDefinedText_Text01. Each memo switch keeps the engine's current value when its key is
    // absent, and the whole memo setting goes back to the engine in one call.
    TLogRowColors colors = GridModel->Colors();
    LogGridSettings::Read(ini, *GridView, GamesColumns(), colors, LogGridSettings::TColorKinds::SignalOnly);
    GridModel->SetColors(colors);
    for (int i = 0; i < UserDefinedTextCount; ++i)
        SetUserDefinedText(
            i, ini.ReadString(QuickItemSection,
                              QStringLiteral("UserDefinedText_Text%1").arg(i + 1, 2, 10, QLatin1Char('0')),
                              QString()));
    TGamesLogMemoSetting memo = Engine.GamesLogMemoSetting();
    for (const TMemoSwitchKey& k : MemoSwitchKeys)
        memo.*k.Member = ini.ReadBool(BonusAddTextSection, QString::fromLatin1(k.Key), memo.*k.Member);
    Engine.SetGamesLogMemoSetting(memo);
}

// Writes under the same sections and keys the read uses. The memo switches come from the engine's
// current setting, not from this window.
void TForm_GamesLog::WriteFormSettingSections(TXmlIniFile& ini) const {
    LogGridSettings::WriteShowHeader(ini, *GridView, GamesColumns());
    const TGamesLogMemoSetting& memo = Engine.GamesLogMemoSetting();
    for (const TMemoSwitchKey& k : MemoSwitchKeys)
        ini.WriteBool(BonusAddTextSection, QString::fromLatin1(k.Key), memo.*k.Member);
    for (int i = 0; i < UserDefinedTextCount; ++i)
        ini.WriteString(QuickItemSection,
                        QStringLiteral("UserDefinedText_Text%1").arg(i + 1, 2, 10, QLatin1Char('0')),
                        UserDefinedTexts[i]);
    LogGridSettings::Write(ini, *GridView, GamesColumns(), GridModel->Colors(),
                           LogGridSettings::TColorKinds::SignalOnly);
}
