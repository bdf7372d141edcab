/*
 * Table models that show capture logs in grids, reading records through a held TCaptureLogs
 * reference each time a cell is asked for. TGamesLogTableModel shows one row for each log index
 * from 1 to nowGames minus one, newest first, and SetNowGames grows it by inserting rows at the
 * top. TBonusLogTableModel shows the bonus entries RefineBonusLogData picks under the current
 * filter, rebuilt by a model reset when filter or captions change. Both take column keys and
 * headers from static tables indexed by their column enums, and both colour rows by classifying
 * each record into a TSlumpGraphTargetBonusType that TLogRowColors turns into a colour blended
 * toward white.
 */
#include "datalog/ui/loggridmodels.h"

#include "capture/gameslogmemo.h"

namespace {

// Key is ASCII read as Latin-1 and Header is UTF-8; ColumnKey and ColumnHeader convert them.
struct TColumnText {
    const char* Key;
    const char* Header;
};

// Entries are indexed by the model's column enum, so their order must match it; the data-index
// column has an empty header.
const std::array<TColumnText, TGamesLogTableModel::ColumnCount> GamesColumns{{
    {"00_DataIndex", ""},
    {"01_TotalGames", "総ゲーム数"},
    {"01_NowGames1st", "ゲーム数１"},
    {"01_NowGames2nd", "ゲーム数２"},
    {"02_BonusMode1", "ボーナス状態１（ボーナス名称）"},
    {"02_BonusMode2", "ボーナス状態２"},
    {"02_VirtualSignal", "仮想信号状態"},
    {"03_Bonus1Value", "ボーナス１回数"},
    {"03_Bonus2Value", "ボーナス２回数"},
    {"03_Bonus3Value", "ボーナス３回数"},
    {"03_Bonus4Value", "ボーナス４回数"},
    {"03_Bonus5Value", "ボーナス５回数"},
    {"03_Bonus6Value", "ボーナス６回数"},
    {"04_TotalCoinOut", "総払出枚数"},
    {"04_TotalCoinIn", "総投入枚数"},
    {"04_TotalCoins", "差枚数"},
    {"04_InGames_InsertCoins", "投入枚数"},
    {"04_InGames_PayoutCoins", "払出枚数"},
    {"04_InGames_PayoutCoinsFixed", "払出枚数(補正後)"},
    {"05_GetCoinsInBonus_NowBonus", "ボーナス中獲得枚数"},
    {"05_GetCoinsInBonus_BonusBIG", "ボーナス中獲得枚数(BIG)"},
    {"05_GetCoinsInBonus_BonusREG", "ボーナス中獲得枚数(REG)"},
    {"05_GetCoinsInBonus_BonusART", "ボーナス中獲得枚数(ART)"},
    {"05_GetCoinsInBonus_BonusOPT", "ボーナス中獲得枚数(OPT)"},
    {"05_PayoutOnlyInBonus_NowBonus", "ボーナス中払出枚数"},
    {"05_PayoutOnlyInBonus_BonusBIG", "ボーナス中払出枚数(BIG)"},
    {"05_PayoutOnlyInBonus_BonusREG", "ボーナス中払出枚数(REG)"},
    {"05_PayoutOnlyInBonus_BonusART", "ボーナス中払出枚数(ART)"},
    {"05_PayoutOnlyInBonus_BonusOPT", "ボーナス中払出枚数(OPT)"},
    {"06_Result_CoinsHighestCount", "最高差枚数"},
    {"06_Result_CoinsLowestCount", "最低差枚数"},
    {"06_Result_BestHoldingCoinsCount", "最高獲得枚数"},
    {"06_NowHoldingCoinsCount", "現在獲得枚数"},
    {"06_CoinsContinuousTotal", "継続獲得枚数"},
    {"06_CoinsContinuousTotal_2nd", "継続獲得枚数(未確定)"},
    {"06_CoinsContinuous_ClearRemainGames", "継続引継判断"},
    {"07_GamesMemo_Memo", "ゲームメモ"},
    {"07_StoreDateTime", "データ日時"},
    {"07_CountUpCounter", "ボーナスカウンタ状態"},
    {"07_PinOriginalaStatus", "実信号状態"},
}};

// Same layout for the bonus log, indexed by TBonusLogTableModel's column enum.
const std::array<TColumnText, TBonusLogTableModel::ColumnCount> BonusColumns{{
    {"00_DataIndex", ""},
    {"01_GamesAllStart", "累計スタート数"},
    {"01_GamesAllStart_StartToEnd", "累計スタート数(開始～終了)"},
    {"01_TotalGames", "総ゲーム数"},
    {"01_TotalGames_StartToEnd", "総ゲーム数(開始～終了)"},
    {"01_Games1st", "ゲーム数１"},
    {"01_Games2nd", "ゲーム数２"},
    {"02_BonusName", "ボーナス名称"},
    {"02_BonusType", "ボーナス種別"},
    {"02_SignalType", "信号種別"},
    {"02_VirtualBonusFlag", "仮想信号状態"},
    {"03_GetCoinsInNowBonus", "獲得枚数(今回)"},
    {"03_GetCoinsInBIG", "獲得枚数(BIG)"},
    {"03_GetCoinsInREG", "獲得枚数(REG)"},
    {"03_GetCoinsInART", "獲得枚数(ART)"},
    {"03_GetCoinsInOPT", "獲得枚数(OPT)"},
    {"03_PayoutOnlyInNowBonus", "払出枚数(今回)"},
    {"03_PayoutOnlyInBIG", "払出枚数(BIG)"},
    {"03_PayoutOnlyInREG", "払出枚数(REG)"},
    {"03_PayoutOnlyInART", "払出枚数(ART)"},
    {"03_PayoutOnlyInOPT", "払出枚数(OPT)"},
    {"04_ContinuousCoins", "継続獲得枚数"},
    {"05_StoreDate", "データ日時"},
}};

// Lamp pictures as text: a filled mark per lit signal, in the order BIG, REG, ART, OPT.
QString LampText(std::uint16_t word) {
    // Example: a word with the BIG and ART bits set gives "B・A・"; bits other than the four are
    // ignored.
    QString text;
    const std::array<std::pair<std::uint16_t, QChar>, 4> lamps{
        {{SignalBit_BIG, u'B'}, {SignalBit_REG, u'R'}, {SignalBit_ART, u'A'}, {SignalBit_OPT, u'O'}}};
    for (const auto& [bit, letter] : lamps)
        text += (word & bit) ? letter : QChar(u'・');
    return text;
}

// The counters named by the start-of-game judgement words, or the judging marks.
QString CountUpText(const TBonusTypeFlag_InGamesStatus& words) {
    QString text;
    // One entry per word in BIG, REG, ART, OPT order: the counter number from BonusCounterNoOf
    // when non-zero, else "?" while judging, else "-". Example: BIG naming counter 2, REG judging,
    // ART and OPT idle gives "2?--".
    for (const std::uint16_t word : {words.TypeBIG, words.TypeREG, words.TypeART, words.TypeOPT}) {
        const int n = BonusCounterNoOf(word);
        text += n != 0                        ? QString::number(n)
                : (word & BonusJudge_Judging) ? QStringLiteral("?")
                                              : QStringLiteral("-");
    }
    return text;
}

// Active-low pin word: a filled circle for an ON line, pin 1 first.
QString PinText(std::uint16_t pins) {
    QString text;
    // A set bit is an OFF line and prints ○, a clear bit prints ●. Example: pins ending in binary
    // 110 print ● for pin 1, then ○ for pins 2 and 3.
    for (int i = 0; i < PinCount; ++i)
        text += (pins & (1u << i)) ? QChar(u'○') : QChar(u'●');
    return text;
}

QRgb Blend(QRgb color, int opacityPercent) {
    // Mixes each channel toward white: opacity 100 keeps the colour, 0 gives white, and values
    // outside are clamped; the result is opaque. Example: channel 64 at 50 gives (64·50 +
    // 255·50)/100 = 159.
    const int a = std::clamp(opacityPercent, 0, 100);
    auto mix = [a](int c) { return (c * a + 255 * (100 - a)) / 100; };
    return qRgb(mix(qRed(color)), mix(qGreen(color)), mix(qBlue(color)));
}

} // namespace

// Only background colours are filled; every other field, text colours included, stays
// value-initialized. Entries are indexed by the enum's integer value.
std::array<TGridCellColor, BonusTypeColorCount> TLogRowColors::Defaults() {
    std::array<TGridCellColor, BonusTypeColorCount> c{};
    using K = TSlumpGraphTargetBonusType;
    auto set = [&c](K kind, QRgb bg) { c[static_cast<int>(kind)].BGColor = bg; };
    set(K::sgtbtSignal_BIG, 0xFFFF4040);
    set(K::sgtbtSignal_REG, 0xFF4080FF);
    set(K::sgtbtSignal_ART, 0xFF40C040);
    set(K::sgtbtSignal_OPT, 0xFFFFC000);
    set(K::sgtbtSignal_NowChecking, 0xFFB0B0B0);
    set(K::sgtbtSignal_NotReached, 0xFFA060C0);
    const QRgb detail[] = {0xFFFF4040, 0xFFFF6060, 0xFFFF8080, 0xFFFF2080, 0xFF4080FF, 0xFF40A0FF, 0xFF40C040,
                           0xFF60D060, 0xFF80E080, 0xFF20A080, 0xFFFFC000, 0xFFFF8000, 0xFFC0C0C0};
    // The thirteen detail kinds must be consecutive from sgtbtDetail_BIG; RowColorKind relies on
    // the same range when it adds a caption type of 0 to 12.
    for (int i = 0; i < 13; ++i)
        c[static_cast<int>(K::sgtbtDetail_BIG) + i].BGColor = detail[i];
    set(K::sgtbtDetail_NowChecking, 0xFFB0B0B0);
    set(K::sgtbtDetail_NotReached, 0xFFA060C0);
    return c;
}

QColor TLogRowColors::Background(TSlumpGraphTargetBonusType kind) const {
    // The normal kind uses entry 0 as stored; every other kind is blended toward white by
    // BGColorOpacityPercent. fromRgb takes the colour as opaque, while Text below keeps the stored
    // alpha.
    if (kind == TSlumpGraphTargetBonusType::sgtbtNormal_Normal)
        return QColor::fromRgb(Colors[0].BGColor);
    return QColor::fromRgb(Blend(Colors[static_cast<int>(kind)].BGColor, BGColorOpacityPercent));
}

QColor TLogRowColors::Text(TSlumpGraphTargetBonusType kind) const {
    return QColor::fromRgba(Colors[static_cast<int>(kind)].TextColor);
}

// Three passes over the signals, each able to overwrite the last, so later checks win. Pass one
// takes the signal lit at game start, and with OPT, ART, REG, BIG ordering BIG wins when several
// are lit. Pass two lets a judging or missed start-of-game status override it. Pass three gives
// priority to a signal lit during the game but not at start or end, as its own kind, or NotReached
// if its in-game status missed. Example: REG and BIG at start, ART judging, OPT lit only in game
// gives OPT.
TSlumpGraphTargetBonusType GamesRowColorKind(const TGamesLogData_New_c1& row) {
    using K = TSlumpGraphTargetBonusType;
    struct TStep {
        std::uint16_t Bit;
        // Member pointer to the status word of the same signal, so one table serves both the
        // start-of-game and in-game status structs.
        std::uint16_t TBonusTypeFlag_InGamesStatus::*Word;
        K Kind;
    };
    static constexpr TStep steps[] = {
        {SignalBit_OPT, &TBonusTypeFlag_InGamesStatus::TypeOPT, K::sgtbtSignal_OPT},
        {SignalBit_ART, &TBonusTypeFlag_InGamesStatus::TypeART, K::sgtbtSignal_ART},
        {SignalBit_REG, &TBonusTypeFlag_InGamesStatus::TypeREG, K::sgtbtSignal_REG},
        {SignalBit_BIG, &TBonusTypeFlag_InGamesStatus::TypeBIG, K::sgtbtSignal_BIG},
    };
    const TBonusFlagCheck& flag = row.BonusFlag;
    K kind = K::sgtbtNormal_Normal;
    for (const TStep& s : steps) {
        if (flag.StartOfGame & s.Bit)
            kind = s.Kind;
    }
    for (const TStep& s : steps) {
        const std::uint16_t word = row.BonusStatus_OnGameStart.*s.Word;
        // Within one word a missed bit wins over judging; across words the last with either bit
        // set decides.
        if (word & BonusJudge_Judging)
            kind = K::sgtbtSignal_NowChecking;
        if (word & BonusJudge_Missed)
            kind = K::sgtbtSignal_NotReached;
    }
    for (const TStep& s : steps) {
        if (!(flag.StartOfGame & s.Bit) && (flag.InGame & s.Bit) && !(flag.EndOfGame & s.Bit))
            kind = (row.BonusStatus_InGames.*s.Word & BonusJudge_Missed) ? K::sgtbtSignal_NotReached : s.Kind;
    }
    return kind;
}

// ---- games log ----

QString TGamesLogTableModel::ColumnKey(int column) {
    // at() throws for a column outside the table.
    return QString::fromLatin1(GamesColumns.at(column).Key);
}
QString TGamesLogTableModel::ColumnHeader(int column) {
    return QString::fromUtf8(GamesColumns.at(column).Header);
}

TGamesLogTableModel::TGamesLogTableModel(const TCaptureLogs& logs, QObject* parent)
    : QAbstractTableModel(parent), Logs(logs) {}

void TGamesLogTableModel::SetCaptions(const TLogCounterCaptions& captions) {
    workCaptions = captions;
    RowsChanged();
}

void TGamesLogTableModel::SetColors(const TLogRowColors& colors) {
    workColors = colors;
    RowsChanged();
}

void TGamesLogTableModel::SetNowGames(std::int32_t nowGames) {
    // The count is clamped to the log capacity; rows are one fewer than the count, newest at row
    // 0, so a larger count inserts rows at the top. Example: going from 6 to 8 games moves from 5
    // to 7 rows and inserts rows 0 and 1. A smaller count resets the whole model; an equal row
    // count, as from 0 to 1, only stores the value.
    nowGames = std::clamp(nowGames, 0, TCaptureLogs::GamesLogDataCapacity);
    const int oldRows = rowCount();
    const int newRows = std::max(nowGames - 1, 0);
    if (newRows == oldRows) {
        workNowGames = nowGames;
        return;
    }
    if (newRows < oldRows) {
        ResetFromLogs(nowGames);
        return;
    }
    // workNowGames changes between begin and end so rowCount still gives the old count while the
    // view prepares for the insert.
    beginInsertRows(QModelIndex(), 0, newRows - oldRows - 1);
    workNowGames = nowGames;
    endInsertRows();
}

void TGamesLogTableModel::ResetFromLogs(std::int32_t nowGames) {
    beginResetModel();
    workNowGames = std::clamp(nowGames, 0, TCaptureLogs::GamesLogDataCapacity);
    endResetModel();
}

// Repaints every cell without changing rows, for caption or colour changes; skipped with no rows,
// since index(-1, …) would be invalid.
void TGamesLogTableModel::RowsChanged() {
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
}

std::int32_t TGamesLogTableModel::LogIndexOfRow(int row) const {
    // Row 0 is the newest: log index workNowGames minus one down to 1 at the last row, and index 0
    // is never shown. Example: 6 games map rows 0 to 4 onto indexes 5 to 1; an out-of-range row
    // gives -1.
    if (row < 0 || row >= rowCount())
        return -1;
    return workNowGames - row - 1;
}

int TGamesLogTableModel::RowOfLogIndex(std::int32_t index) const {
    // Inverse of LogIndexOfRow; index 0 and indexes at or past workNowGames give -1.
    if (index < 1 || index >= workNowGames)
        return -1;
    return workNowGames - index - 1;
}

int TGamesLogTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : std::max(workNowGames - 1, 0);
}

int TGamesLogTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QString TGamesLogTableModel::CellText(const TGamesLogData_New_c1& row, std::int32_t logIndex,
                                      int column) const {
    const TGamesValue& g = row.GamesCount;
    const TCoinsValue_New_c1& c = row.CoinsCount;
    switch (column) {
    case DataIndex:
        return QString::number(logIndex);
    case TotalGames:
        return QString::number(g.Total_TotalGames);
    case NowGames1st:
        return QString::number(g.NowGames_Games1st);
    case NowGames2nd:
        return QString::number(g.NowGames_Games2nd);
    case BonusMode1:
        return GamesBonusState1Text(row, workCaptions);
    case BonusMode2:
        return GamesBonusState2Text(row);
    case VirtualSignal:
        // Lamps for signals lit either during the game or at its start.
        return LampText(row.BonusFlag.InGame | row.BonusFlag.StartOfGame);
    case Bonus1Value:
    case Bonus2Value:
    case Bonus3Value:
    case Bonus4Value:
    case Bonus5Value:
    case Bonus6Value:
        // Relies on Bonus1Value to Bonus6Value being consecutive: Bonus3Value reads BonusCount[2].
        return QString::number(row.BonusCount.BonusCount[column - Bonus1Value]);
    case TotalCoinOut:
        return QString::number(c.TotalCoinOut);
    case TotalCoinIn:
        return QString::number(c.TotalCoinIn);
    case TotalCoins:
        // The first total is widened to std::int64_t before subtracting, so the difference is
        // computed in at least 64 bits.
        return QString::number(static_cast<std::int64_t>(c.TotalCoinOut) - c.TotalCoinIn);
    case InsertCoins:
        return QString::number(c.InGame_InsertCoins);
    case PayoutCoins:
        return QString::number(c.InGame_PayoutCoins);
    case PayoutCoinsFixed:
        return QString::number(c.InGame_PayoutCoinsFixed);
    case GetCoinsNowBonus:
        return QString::number(c.InBonus_GetCoins_NowBonus);
    case GetCoinsBIG:
        return QString::number(c.InBonus_GetCoins_BIG);
    case GetCoinsREG:
        return QString::number(c.InBonus_GetCoins_REG);
    case GetCoinsART:
        return QString::number(c.InBonus_GetCoins_ART);
    case GetCoinsOPT:
        return QString::number(c.InBonus_GetCoins_OPT);
    case PayoutOnlyNowBonus:
        return QString::number(c.InBonus_PayoutOnly_NowBonus);
    case PayoutOnlyBIG:
        return QString::number(c.InBonus_PayoutOnly_BIG);
    case PayoutOnlyREG:
        return QString::number(c.InBonus_PayoutOnly_REG);
    case PayoutOnlyART:
        return QString::number(c.InBonus_PayoutOnly_ART);
    case PayoutOnlyOPT:
        return QString::number(c.InBonus_PayoutOnly_OPT);
    case CoinsHighestCount:
        return QString::number(c.Result_CoinsHighestCount);
    case CoinsLowestCount:
        return QString::number(c.Result_CoinsLowestCount);
    case BestHoldingCoinsCount:
        return QString::number(c.Result_BestHoldingCoinsCount);
    case NowHoldingCoinsCount:
        return QString::number(c.NowHoldingCoinsCount);
    case ContinuousTotal:
        return QString::number(row.CoinsContinuousTotal.ContinuousTotal);
    case ContinuousTotal2nd:
        return QString::number(row.CoinsContinuousTotal.ContinuousTotal_2nd);
    case ClearRemainGames:
        return ClearRemainGamesText(row.CoinsContinuousTotal.ClearRemainGames);
    case GamesMemo:
        // The memo comes from Logs by log index, not from the record.
        return Logs.GamesMemo(logIndex);
    case StoreDateTime:
        return LogDateTimeText(row.DateTime);
    case CountUpCounter:
        return CountUpText(row.BonusStatus_OnGameStart);
    case PinOriginalStatus:
        return PinText(row.PinData);
    default:
        return {};
    }
}

QVariant TGamesLogTableModel::data(const QModelIndex& index, int role) const {
    // An out-of-range row maps to -1 and yields an empty variant for every role.
    const std::int32_t logIndex = LogIndexOfRow(index.row());
    if (logIndex < 0 || index.column() < 0 || index.column() >= ColumnCount)
        return {};
    const TGamesLogData_New_c1& row = Logs.GamesLogData(logIndex);
    switch (role) {
    case Qt::DisplayRole:
        return CellText(row, logIndex, index.column());
    case Qt::BackgroundRole:
        // In bonus-detail mode games rows keep the plain normal background; only signal mode
        // colours them by GamesRowColorKind.
        if (workColors.Mode == TSlumpGraphBonusTypeBGColorMode::sgbtbgcmBonusDetail)
            return workColors.Background(TSlumpGraphTargetBonusType::sgtbtNormal_Normal);
        return workColors.Background(GamesRowColorKind(row));
    case Qt::ForegroundRole:
        return workColors.Text(TSlumpGraphTargetBonusType::sgtbtNormal_Normal);
    case Qt::TextAlignmentRole:
        // Memo and bonus state 1 are left-aligned; every other column aligns right.
        return index.column() == GamesMemo || index.column() == BonusMode1
                   ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                   : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant TGamesLogTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Gives no vertical header text and no other roles.
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return {};
    return ColumnHeader(section);
}

// ---- bonus log ----

QString TBonusLogTableModel::ColumnKey(int column) {
    return QString::fromLatin1(BonusColumns.at(column).Key);
}
QString TBonusLogTableModel::ColumnHeader(int column) {
    return QString::fromUtf8(BonusColumns.at(column).Header);
}

TBonusLogTableModel::TBonusLogTableModel(const TCaptureLogs& logs, QObject* parent)
    : QAbstractTableModel(parent), Logs(logs) {}

void TBonusLogTableModel::SetCaptions(const TLogCounterCaptions& captions) {
    workCaptions = captions;
    // Rebuilds the rows through a model reset, which also repaints the caption-based texts and
    // colours.
    RefineBonusLogGridRefresh();
}

void TBonusLogTableModel::SetColors(const TLogRowColors& colors) {
    // Colours do not change which entries are listed, so only a repaint of all cells is signalled.
    workColors = colors;
    if (!Rows.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
}

void TBonusLogTableModel::SetFilter(const TBonusLogFilter& filter) {
    workFilter = filter;
    RefineBonusLogGridRefresh();
}

void TBonusLogTableModel::RefineBonusLogGridRefresh() {
    beginResetModel();
    // Rows holds the entries RefineBonusLogData selects for the filter; each is passed back to
    // Logs.BonusLogData and TBonusLogRowTexts. A reset is used because the count and order of rows
    // can change.
    Rows = ::RefineBonusLogData(Logs, workFilter);
    endResetModel();
}

std::int32_t TBonusLogTableModel::GamesLogIndexOfRow(int row) const {
    if (row < 0 || row >= rowCount())
        return -1;
    // Builds a TBonusLogRowTexts on each call to find the games-log index of the bonus;
    // out-of-range rows give -1.
    return TBonusLogRowTexts(Logs, Rows[static_cast<std::size_t>(row)], workCaptions).GamesLogIndexOfBonus();
}

int TBonusLogTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(Rows.size());
}

int TBonusLogTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QString TBonusLogTableModel::CellText(int row, int column) const {
    // A texts helper is built per cell from the row's entry and the current captions.
    const TBonusLogRowTexts texts(Logs, Rows[static_cast<std::size_t>(row)], workCaptions);
    const TBonusLogData& r = texts.Row();
    const TGamesValue& g = r.GamesLog.GamesCount;
    const TBonusLogCoinsInBonus& c = r.CoinsInBonus;
    switch (column) {
    case DataIndex:
        // The 1-based position in the filtered list, not a log index: row 0 shows "1".
        return QString::number(row + 1);
    case GamesAllStart:
        return QString::number(g.Total_AllStartGames);
    case GamesAllStartStartToEnd:
        return texts.AllStartGamesStartToEnd();
    case TotalGames:
        return QString::number(g.Total_TotalGames);
    case TotalGamesStartToEnd:
        return texts.TotalGamesStartToEnd();
    case Games1st:
        return QString::number(g.NowGames_Games1st);
    case Games2nd:
        return QString::number(g.NowGames_Games2nd);
    case BonusName:
        return texts.BonusName();
    case BonusType:
        return texts.BonusType();
    case SignalType:
        return texts.SignalType();
    case VirtualBonusFlag:
        return LampText(r.SignalType);
    case GetCoinsInNowBonus:
        return QString::number(c.InBonus_GetCoins_NowBonus);
    case GetCoinsInBIG:
        return QString::number(c.InBonus_GetCoins_BIG);
    case GetCoinsInREG:
        return QString::number(c.InBonus_GetCoins_REG);
    case GetCoinsInART:
        return QString::number(c.InBonus_GetCoins_ART);
    case GetCoinsInOPT:
        return QString::number(c.InBonus_GetCoins_OPT);
    case PayoutOnlyInNowBonus:
        return QString::number(c.InBonus_PayoutOnly_NowBonus);
    case PayoutOnlyInBIG:
        return QString::number(c.InBonus_PayoutOnly_BIG);
    case PayoutOnlyInREG:
        return QString::number(c.InBonus_PayoutOnly_REG);
    case PayoutOnlyInART:
        return QString::number(c.InBonus_PayoutOnly_ART);
    case PayoutOnlyInOPT:
        return QString::number(c.InBonus_PayoutOnly_OPT);
    case ContinuousCoins:
        return QString::number(r.CoinsContinuousTotal.ContinuousTotal);
    case StoreDate:
        return texts.StoreDate();
    default:
        return {};
    }
}

TSlumpGraphTargetBonusType TBonusLogTableModel::RowColorKind(const TBonusLogData& row) const {
    using K = TSlumpGraphTargetBonusType;
    // A missed status takes priority in both modes. In detail mode a counter number from 1 to
    // BonusCounterCount is mapped through workCaptions.TypeIndex to one of the thirteen detail
    // kinds, so type 4 gives sgtbtDetail_BIG + 4; without a usable type the row is NowChecking
    // while judging, else normal. In signal mode the kind follows SignalType.
    const bool detail = workColors.Mode == TSlumpGraphBonusTypeBGColorMode::sgbtbgcmBonusDetail;
    const std::uint16_t status = row.BonusJudgeStatus;
    const int counterNo = BonusCounterNoOf(status);
    if ((status & 0xF0) == BonusJudge_Missed)
        return detail ? K::sgtbtDetail_NotReached : K::sgtbtSignal_NotReached;
    if (detail) {
        if (counterNo >= 1 && counterNo <= BonusCounterCount) {
            const std::int32_t type = workCaptions.TypeIndex[counterNo - 1];
            if (type >= 0 && type <= 12)
                return static_cast<K>(static_cast<int>(K::sgtbtDetail_BIG) + type);
        }
        return (status & BonusJudge_Judging) ? K::sgtbtDetail_NowChecking : K::sgtbtNormal_Normal;
    }
    // Exact match: a SignalType with more than one bit set, or none, falls to the normal kind.
    switch (row.SignalType) {
    case SignalBit_BIG:
        return K::sgtbtSignal_BIG;
    case SignalBit_REG:
        return K::sgtbtSignal_REG;
    case SignalBit_ART:
        return K::sgtbtSignal_ART;
    case SignalBit_OPT:
        return K::sgtbtSignal_OPT;
    default:
        return K::sgtbtNormal_Normal;
    }
}

QVariant TBonusLogTableModel::data(const QModelIndex& index, int role) const {
    // Rows outside the filtered list and unknown columns give an empty variant.
    if (index.row() < 0 || index.row() >= rowCount() || index.column() < 0 || index.column() >= ColumnCount)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return CellText(index.row(), index.column());
    case Qt::BackgroundRole:
        // The record is fetched through the row's entry on each request, so the colour follows the
        // current log contents and colour mode.
        return workColors.Background(
            RowColorKind(Logs.BonusLogData(Rows[static_cast<std::size_t>(index.row())])));
    case Qt::ForegroundRole:
        return workColors.Text(TSlumpGraphTargetBonusType::sgtbtNormal_Normal);
    case Qt::TextAlignmentRole: {
        const int c = index.column();
        // Left-aligned for the text-valued columns, right-aligned for numbers.
        const bool text = c == BonusName || c == BonusType || c == SignalType || c == VirtualBonusFlag ||
                          c == StoreDate || c == GamesAllStartStartToEnd || c == TotalGamesStartToEnd;
        return text ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                    : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    }
    default:
        return {};
    }
}

QVariant TBonusLogTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return {};
    return ColumnHeader(section);
}
