/*
 * Counts how often each payout size came, over all games and split by the state in which each game
 * started, and turns the counts into grid and label texts. Rebuild or the per-game calls feed
 * TPayoutCount, which sends each game to the All table and to the one table of its state. Each
 * table holds per-size entries plus base, mode and payout game counters, from which its ratio and
 * probability texts are derived.
 */
#include "datalog/payoutcount.h"

#include <algorithm>
#include <cmath>

namespace {
const QString NoRatioText = QStringLiteral("---");
const QString CoinsUnit = QStringLiteral("枚");
const QString CoinsOrMoreUnit = QStringLiteral("枚以上");
const QString TimesUnit = QStringLiteral("回");
const std::array<const char*, TPayoutCount::TableCount> TableNames{"全て",    "通常時",  "BIG信号",
                                                                   "REG信号", "ART信号", "OPT処理"};

QString ProbabilityText(std::int32_t modeGames, std::int32_t occurrences) {
    // Divides mode games less one by the occurrences: 101 mode games and 8 occurrences give 100 /
    // 8, shown as "1/12.500". No occurrences, or at most one mode game, shows "1/---".
    const std::int32_t a = std::max(modeGames - 1, 0);
    if (occurrences == 0 || a == 0)
        return QStringLiteral("1/") + NoRatioText;
    // Single precision as the counts are shown, rounded down to three decimals.
    const float quotient = static_cast<float>(a) / static_cast<float>(occurrences);
    const double r = std::floor(static_cast<double>(quotient) * 1000.0) / 1000.0;
    return QStringLiteral("1/") + QString::asprintf("%1.3f", r);
}
} // namespace

QString PayoutPercentText(std::int64_t numerator, std::int64_t denominator) {
    // Counts tenths of a percent, floored: 1 of 3 gives 333, printed "33.3"; 1 of 1 gives 1000,
    // printed "100" because a zero tenth is left out. The ratio texts call this only with a
    // denominator above zero.
    const auto tenths = static_cast<std::int64_t>(
        std::floor(static_cast<double>(numerator) / static_cast<double>(denominator) * 1000.0));
    QString text = QString::number(tenths / 10);
    if (tenths % 10 != 0)
        text += QLatin1Char('.') + QString::number(std::abs(tenths % 10));
    return text;
}

TPayoutPlayState PayoutPlayStateOf(const TGamesLogData_New_c1& row) {
    const std::uint16_t start = row.BonusFlag.StartOfGame;
    // BIG is tested first, so a start word with several signal bits counts as the highest of BIG,
    // REG, ART and OPT.
    if (start & SignalBit_BIG)
        return TPayoutPlayState::BIG;
    if (start & SignalBit_REG)
        return TPayoutPlayState::REG;
    if (start & SignalBit_ART)
        return TPayoutPlayState::ART;
    if (start & SignalBit_OPT)
        return TPayoutPlayState::OPT;
    return TPayoutPlayState::Normal;
}

void TPayoutCountTable::Reset() {
    PayoutCount = {};
    CalcModeGames = 0;
    CalcBaseGames = 0;
    CalcPayoutGames = 0;
}

void TPayoutCountTable::AddPayoutCount(std::int32_t CountItemIdx, std::int32_t CoinBetCount) {
    // A game with no payout, or a negative one, adds nothing.
    if (CountItemIdx <= 0)
        return;
    // Sizes above 17 share entry 17, and the bet is clamped to 0-4: a 20-coin payout on 3 coins
    // adds to entry 17's total and to its slot 4.
    TEntry& entry = PayoutCount[std::min(CountItemIdx, PayoutCountLastEntry)];
    ++entry[0];
    ++entry[1 + std::clamp(CoinBetCount, 0, 4)];
    ++CalcPayoutGames;
}

QString TPayoutCountTable::StateRatioText() const {
    const QString ratio =
        CalcBaseGames > 0 ? PayoutPercentText(CalcModeGames, CalcBaseGames) + QLatin1Char('%') : NoRatioText;
    return ratio + QStringLiteral(" (%1G/%2G)").arg(CalcModeGames).arg(CalcBaseGames);
}

QString TPayoutCountTable::PayoutRatioText() const {
    const QString ratio = CalcBaseGames > 0 && CalcModeGames > 0
                              ? PayoutPercentText(CalcPayoutGames, CalcModeGames) + QLatin1Char('%')
                              : NoRatioText;
    return ratio + QStringLiteral(" (%1G/%2G)").arg(CalcPayoutGames).arg(CalcModeGames);
}

std::vector<QStringList> TPayoutCountTable::GridRows(std::uint32_t showItemFlag) const {
    std::vector<QStringList> rows;
    // Only bets 1, 2 and 3 (slots 2 to 4) appear in the split; games bet 0 or 4 and more count in
    // the total alone.
    for (int i = 1; i <= 16; ++i) {
        if (!(showItemFlag & (1u << i)))
            continue;
        const TEntry& e = PayoutCount[i];
        rows.push_back({QString::number(i) + CoinsUnit, QString::number(e[0]) + TimesUnit,
                        ProbabilityText(CalcModeGames, e[0]),
                        QString::asprintf("%d / %d / %d", e[2], e[3], e[4])});
    }
    if (showItemFlag & (1u << PayoutCountLastEntry)) {
        const TEntry& e = PayoutCount[PayoutCountLastEntry];
        rows.push_back({QString::number(PayoutCountLastEntry) + CoinsOrMoreUnit,
                        QString::number(e[0]) + TimesUnit, ProbabilityText(CalcModeGames, e[0]), QString()});
    }
    return rows;
}

QString TPayoutCount::TableName(int table) {
    // at throws std::out_of_range for a table number outside 0-5.
    return QString::fromUtf8(TableNames.at(table));
}

int TPayoutCount::TableOf(TPayoutPlayState state) {
    switch (state) {
    case TPayoutPlayState::BIG:
        return BonusBIG;
    case TPayoutPlayState::REG:
        return BonusREG;
    case TPayoutPlayState::ART:
        return BonusART;
    case TPayoutPlayState::OPT:
        return BonusOPT;
    case TPayoutPlayState::Normal:
        break;
    }
    return Normal;
}

void TPayoutCount::Reset() {
    for (TPayoutCountTable& table : Tables)
        table.Reset();
}

void TPayoutCount::PayoutCountAddData(const TCaptureLogs& logs, std::int32_t LogDataIndex) {
    // Row 0 is never counted, matching IncCalcBaseGames, which needs the row before the game.
    if (LogDataIndex <= 0 || !TCaptureLogs::IsGamesLogIndex(LogDataIndex))
        return;
    const TGamesLogData_New_c1& row = logs.GamesLogData(LogDataIndex);
    const std::int32_t payout = row.CoinsCount.InGame_PayoutCoinsFixed;
    const std::int32_t bet = row.CoinsCount.InGame_InsertCoins;
    Tables[All].AddPayoutCount(payout, bet);
    Tables[TableOf(PayoutPlayStateOf(row))].AddPayoutCount(payout, bet);
}

void TPayoutCount::IncCalcBaseGames(const TCaptureLogs& logs, std::int32_t LogDataIndex) {
    if (LogDataIndex < 1 || !TCaptureLogs::IsGamesLogIndex(LogDataIndex))
        return;
    // Every table counts base games, OPT included, so that all state ratios work alike.
    for (TPayoutCountTable& table : Tables)
        table.IncCalcBaseGames();
    // A game is a mode game of the state in which the game before it started.
    const TGamesLogData_New_c1& previous = logs.GamesLogData(LogDataIndex - 1);
    // The All table therefore gains a mode game with every base game, and a state table's share is
    // its mode games over all base games. For example, a row after a game that started in BIG adds
    // to the BIG and All mode games.
    Tables[All].IncCalcModeGames();
    Tables[TableOf(PayoutPlayStateOf(previous))].IncCalcModeGames();
}

void TPayoutCount::Rebuild(const TCaptureLogs& logs) {
    Reset();
    const std::int32_t count = std::min(logs.GamesLogDataCount, TCaptureLogs::GamesLogDataCapacity);
    // Starts at row 1 because each game's state comes from the row before it; the count is clamped
    // to the capacity.
    for (std::int32_t i = 1; i < count; ++i) {
        if (logs.GamesLogData(i).CoinsCount.InGame_PayoutCoinsFixed > 0)
            PayoutCountAddData(logs, i);
        IncCalcBaseGames(logs, i);
    }
}
