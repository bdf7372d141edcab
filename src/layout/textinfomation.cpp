#include "layout/textinfomation.h"

#include <cmath>

// Built once on the first call and returned by reference. The array index is the line number used
// throughout TTextInfomationValues, so the entries must stay in line order.
const std::array<TTextInfomationLineDef, TextInfomationLineCount>& TextInfomationLines() {
    static const std::array<TTextInfomationLineDef, TextInfomationLineCount> Lines{{
        {"累計スタート数", "ShowGames_AllStartGames", 0},
        {"総ゲーム数", "ShowGames_TotalGames", 0},
        {"ゲーム数１", "ShowGames_NowGames1st", 0},
        {"ゲーム数２", "ShowGames_NowGames2nd", 0},
        {"ゲーム数１累計", "ShowGames_Games1stTotal", 0},
        {"ゲーム数２累計", "ShowGames_Games2ndTotal", 0},
        {"状態(通常)累計", "ShowGames_ModeNormalTotal", 0},
        {"状態(BIG中)累計", "ShowGames_ModeBIGTotal", 0},
        {"状態(REG中)累計", "ShowGames_ModeREGTotal", 0},
        {"状態(ART中)累計", "ShowGames_ModeARTTotal", 0},
        {"状態(OPT中)累計", "ShowGames_ModeOPTTotal", 0},
        {"累計投入枚数", "ShowCoins_CoinIn", 1},
        {"累計払出枚数", "ShowCoins_CoinOut", 1},
        {"差枚数", "ShowCoins_TotalCoins", 1},
        {"出玉率", "ShowCoins_PayoutRatio", 1},
        {"最高差枚数", "ShowCoins_TotalBestCoins", 1},
        {"最低差枚数", "ShowCoins_TotalLowestCoins", 1},
        {"最高保持枚数", "ShowCoins_BestHoldingCoins", 1},
        {"現在保持枚数", "ShowCoins_NowHoldingCoins", 1},
        {"最高継続枚数", "ShowCoins_BestContinuousTotal", 1},
        {"現在継続枚数", "ShowCoins_NowContinuousTotal", 1},
        {"継続引継判断", "ShowCoins_ContinuousClearRemainGames", 1},
        {"ボーナス回数1", "ShowBonus_BonusCount1", 2},
        {"ボーナス確率1", "ShowBonus_BonusRatio1", 2},
        {"ボーナス回数2", "ShowBonus_BonusCount2", 2},
        {"ボーナス確率2", "ShowBonus_BonusRatio2", 2},
        {"ボーナス回数3", "ShowBonus_BonusCount3", 2},
        {"ボーナス確率3", "ShowBonus_BonusRatio3", 2},
        {"ボーナス回数4", "ShowBonus_BonusCount4", 2},
        {"ボーナス確率4", "ShowBonus_BonusRatio4", 2},
        {"ボーナス回数5", "ShowBonus_BonusCount5", 2},
        {"ボーナス確率5", "ShowBonus_BonusRatio5", 2},
        {"ボーナス回数6", "ShowBonus_BonusCount6", 2},
        {"ボーナス確率6", "ShowBonus_BonusRatio6", 2},
        {"合算確率１", "ShowBonus_TotalRatio1", 2},
        {"合算確率２", "ShowBonus_TotalRatio2", 2},
        {"最高継続回数", "ShowBonus_BonusChainBest", 2},
        {"現在継続回数", "ShowBonus_BonusChainNow", 2},
        {"推測設定", "ShowEstimate_LikelySetting", 3},
        {"推測設定の確率", "ShowEstimate_LikelySettingProbability", 3},
    }};
    return Lines;
}

// Each line number 0 … 39 appears exactly once, so writing in this order emits every layout key
// once.
const std::array<int, TextInfomationLineCount>& TextInfomationKeyWriteOrder() {
    // Games, then bonus (counts and ratios interleaved), then coins with coins out before in, then
    // the setting estimate.
    static const std::array<int, TextInfomationLineCount> Order{
        0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 22, 23, 24, 25, 26, 27, 28, 29, 30,
        31, 32, 33, 34, 35, 36, 37, 12, 11, 13, 14, 15, 16, 17, 18, 19, 20, 21, 38, 39};
    return Order;
}

bool IsTextInfomationRatioLine(int line) {
    return (line >= 23 && line <= 33 && line % 2 == 1) || line == TextInfoLine::TotalRatio1 ||
           line == TextInfoLine::TotalRatio2;
}

// A coin-in total of zero or less gives -1 and so the placeholder. Otherwise the shown value is
// cut to hundredths: coins in 3 and out 2 give 0.6666667, then 66.66667, then floor(6666.667) /
// 100 = 66.66, where rounding would give 66.67.
QString PayoutRatioText(std::int32_t coinIn, std::int32_t coinOut) {
    // Single precision on purpose: the shown hundredth is truncated from the float value.
    const float r = coinIn <= 0 ? -1.0f : static_cast<float>(coinOut) / static_cast<float>(coinIn);
    const float x = r * 100.0f;
    if (x < 0)
        return QStringLiteral("---.--%");
    return QString::asprintf("%3.2f%%", std::floor(static_cast<double>(x) * 100.0) / 100.0);
}

// Values below -1000, such as RatioUnset, show only dashes, and other negative values keep the 1/
// form with dashes. A valid ratio is truncated: 123.456 becomes 12345.6, is floored to 12345 and
// prints as 1/123.45.
QString BonusRatioText(float ratio) {
    if (ratio < -1000.0f)
        return QStringLiteral("------");
    if (ratio < 0)
        return QStringLiteral("1/---.--");
    return QString::asprintf("1/%3.2f", std::floor(static_cast<double>(ratio) * 100.0) / 100.0);
}

// Ratios start at RatioUnset so they show dashes. Marking and renewing every line here gives each
// Texts entry a text before the first draw, with counters at 0 and the estimate lines as
// placeholders because the setting is 0.
TTextInfomationValues::TTextInfomationValues() {
    RatioValues.fill(RatioUnset);
    MarkAll();
    ChangeItemsStatusRenew();
}

// Lines outside 0 … 39 are ignored, which also keeps the shift in Mark inside the 64-bit mask.
void TTextInfomationValues::SetLineValue(int line, std::int32_t value) {
    if (line < 0 || line >= TextInfomationLineCount)
        return;
    IntValues[static_cast<std::size_t>(line)] = value;
    Mark(line);
    // MakeText derives the difference and payout ratio texts from these two values, so both must
    // be redrawn with them.
    if (line == TextInfoLine::CoinIn || line == TextInfoLine::CoinOut) {
        Mark(TextInfoLine::TotalCoins);
        Mark(TextInfoLine::PayoutRatio);
    }
}

// Only ratio lines are stored, so RatioValues holds meaningful values only at 23, 25 … 33, 34 and
// 35.
void TTextInfomationValues::SetRatio(int line, float value) {
    if (!IsTextInfomationRatioLine(line))
        return;
    RatioValues[static_cast<std::size_t>(line)] = value;
    Mark(line);
}

void TTextInfomationValues::UpdateRatios(const std::array<float, 6>& bonus,
                                         const std::array<float, 2>& combined) {
    // Compares the exact float, so a ratio recalculated to the same value leaves its line
    // unmarked.
    auto update = [this](int line, float value) {
        if (RatioValues[static_cast<std::size_t>(line)] != value)
            SetRatio(line, value);
    };
    for (std::size_t n = 0; n < bonus.size(); ++n)
        update(TextInfoLine::BonusCount1 + 1 + 2 * static_cast<int>(n), bonus[n]);
    update(TextInfoLine::TotalRatio1, combined[0]);
    update(TextInfoLine::TotalRatio2, combined[1]);
}

void TTextInfomationValues::SetSettingEstimate(int MostLikelySetting, double Probability) {
    if (IntValues[TextInfoLine::EstimateSetting] != MostLikelySetting) {
        IntValues[TextInfoLine::EstimateSetting] = MostLikelySetting;
        Mark(TextInfoLine::EstimateSetting);
        Mark(TextInfoLine::EstimateSettingProbability);
    }
    if (EstimateProbability != Probability) {
        EstimateProbability = Probability;
        Mark(TextInfoLine::EstimateSettingProbability);
    }
}

void TTextInfomationValues::SetNowCoinsContinuousTotalAndCreaRemainGames(
    const TCoinsContinuousTotalValue_New_c1& value) {
    Continuous = value;
    Mark(TextInfoLine::NowContinuousTotal);
}

TTextInfomationValues::TLineValues
TTextInfomationValues::LineValuesOf(const TGamesValue& games, const TCoinsValue_New_c1& coins,
                                    const TCoinsContinuousTotalValue_New_c1& continuous,
                                    const TBonusValue& bonus) {
    TLineValues values{};
    const std::array<std::int32_t, 11> gameValues{
        games.Total_AllStartGames, games.Total_TotalGames,   games.NowGames_Games1st,
        games.NowGames_Games2nd,   games.Total_Games1st,     games.Total_Games2nd,
        games.ModeTotal_Normal,    games.ModeTotal_BonusBIG, games.ModeTotal_BonusREG,
        games.ModeTotal_BonusART,  games.ModeTotal_BonusOPT};
    for (std::size_t i = 0; i < gameValues.size(); ++i)
        values[i] = gameValues[i];
    values[11] = coins.TotalCoinIn;
    values[12] = coins.TotalCoinOut;
    values[15] = coins.Result_CoinsHighestCount;
    values[16] = coins.Result_CoinsLowestCount;
    values[17] = coins.Result_BestHoldingCoinsCount;
    values[18] = coins.NowHoldingCoinsCount;
    values[19] = continuous.Result_BestContinuousTotal;
    for (std::size_t n = 0; n < 6; ++n)
        values[static_cast<std::size_t>(TextInfoLine::BonusCount1) + 2 * n] = bonus.BonusCount[n];
    values[TextInfoLine::BonusChainBest] = bonus.BonusChainStatus.Result_BestBonusChainCount;
    values[TextInfoLine::BonusChainNow] = bonus.BonusChainStatus.NowBonusChainCount;
    return values;
}

void TTextInfomationValues::SetNewValues(const TGamesValue& games, const TCoinsValue_New_c1& coins,
                                         const TCoinsContinuousTotalValue_New_c1& continuous,
                                         const TBonusValue& bonus) {
    const TLineValues values = LineValuesOf(games, coins, continuous, bonus);
    for (std::size_t i = 0; i < TextInfomationCounterLineCount; ++i) {
        if (!IsTextInfomationRatioLine(static_cast<int>(i)))
            IntValues[i] = values[i];
    }
    Continuous = continuous;
    // Everything is marked, including the estimate and the ratios, so the next renew redraws the
    // whole list.
    MarkAll();
}

// Uses the same mapping as SetNewValues but calls SetLineValue only for lines whose value differs.
// Changing coins in or out marks 13 and 14 there, which is why those two are skipped in this loop.
void TTextInfomationValues::UpdateValues(const TGamesValue& games, const TCoinsValue_New_c1& coins,
                                         const TCoinsContinuousTotalValue_New_c1& continuous,
                                         const TBonusValue& bonus) {
    const TLineValues values = LineValuesOf(games, coins, continuous, bonus);
    for (std::size_t i = 0; i < TextInfomationCounterLineCount; ++i) {
        const int line = static_cast<int>(i);
        if (IsTextInfomationRatioLine(line) || line == TextInfoLine::TotalCoins ||
            line == TextInfoLine::PayoutRatio || IntValues[i] == values[i])
            continue;
        SetLineValue(line, values[i]);
    }
    if (continuous.ContinuousTotal != Continuous.ContinuousTotal ||
        continuous.ContinuousTotal_2nd != Continuous.ContinuousTotal_2nd ||
        continuous.ClearRemainGames != Continuous.ClearRemainGames)
        SetNowCoinsContinuousTotalAndCreaRemainGames(continuous);
}

QString TTextInfomationValues::MakeText(int line) const {
    const auto at = static_cast<std::size_t>(line);
    if (line == TextInfoLine::TotalCoins)
        return QString::number(IntValues[TextInfoLine::CoinOut] - IntValues[TextInfoLine::CoinIn]);
    if (line == TextInfoLine::PayoutRatio)
        return PayoutRatioText(IntValues[TextInfoLine::CoinIn], IntValues[TextInfoLine::CoinOut]);
    if (IsTextInfomationRatioLine(line))
        return BonusRatioText(RatioValues[at]);
    if (line == TextInfoLine::EstimateSetting || line == TextInfoLine::EstimateSettingProbability) {
        const int setting = IntValues[TextInfoLine::EstimateSetting];
        if (setting <= 0)
            return line == TextInfoLine::EstimateSetting ? QStringLiteral("----") : QStringLiteral("---.--%");
        return line == TextInfoLine::EstimateSetting
                   ? QStringLiteral("設定%1").arg(setting)
                   : QString::asprintf("%3.2f%%", EstimateProbability * 100.0);
    }
    return QString::number(IntValues[at]);
}

std::uint64_t TTextInfomationValues::ChangeItemsStatusRenew() {
    const std::uint64_t marked = work_ValueChangeFlag;
    for (int line = 0; line < TextInfomationLineCount; ++line) {
        if ((marked & (std::uint64_t{1} << line)) == 0)
            continue;
        if (line == TextInfoLine::NowContinuousTotal) {
            // The carry-over state writes both of its lines.
            QString total = QString::number(Continuous.ContinuousTotal);
            QString remain = QStringLiteral("----");
            // A negative remaining count shows the waiting caption beside the plain total. A
            // positive one, such as 15, shows the second total in parentheses and 15G. Zero keeps
            // the plain total and dashes.
            if (Continuous.ClearRemainGames < 0)
                remain = QStringLiteral("終了待機");
            else if (Continuous.ClearRemainGames > 0) {
                total = QStringLiteral("(") + QString::number(Continuous.ContinuousTotal_2nd) +
                        QStringLiteral(")");
                remain = QString::number(Continuous.ClearRemainGames) + QStringLiteral("G");
            }
            Texts[TextInfoLine::NowContinuousTotal] = total;
            Texts[TextInfoLine::ContinuousClearRemainGames] = remain;
        } else if (line != TextInfoLine::ContinuousClearRemainGames) {
            Texts[static_cast<std::size_t>(line)] = MakeText(line);
        }
    }
    work_ValueChangeFlag = 0;
    // The returned bits tell the caller which lines received new texts.
    return marked;
}
