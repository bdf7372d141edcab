#pragma once

#include "capture/countervalues.h"

#include <QString>

#include <array>
#include <cstdint>

inline constexpr int TextInfomationLineCount = 40;
// Lines 0-37 show the counter records; the lines after them show the setting estimate.
inline constexpr int TextInfomationCounterLineCount = 38;

// Lines with a meaning of their own; the others show an integer counter.
namespace TextInfoLine {
inline constexpr int AllStartGames = 0;
inline constexpr int CoinIn = 11;
inline constexpr int CoinOut = 12;
inline constexpr int TotalCoins = 13;
inline constexpr int PayoutRatio = 14;
inline constexpr int NowContinuousTotal = 20;
inline constexpr int ContinuousClearRemainGames = 21;
inline constexpr int BonusCount1 = 22; // counts at 22, 24 … 32, ratios at 23, 25 … 33
inline constexpr int TotalRatio1 = 34;
inline constexpr int TotalRatio2 = 35;
inline constexpr int BonusChainBest = 36;
inline constexpr int BonusChainNow = 37;
inline constexpr int EstimateSetting = 38;            // the most likely machine setting
inline constexpr int EstimateSettingProbability = 39; // and its probability
} // namespace TextInfoLine

// The caption of each line, its layout key and its menu group (0 games, 1 coins, 2 bonus,
// 3 setting estimate).
struct TTextInfomationLineDef {
    const char* Caption;
    const char* LayoutKey;
    int Group;
};
const std::array<TTextInfomationLineDef, TextInfomationLineCount>& TextInfomationLines();
// The layout keys in the order the layout document writes them.
const std::array<int, TextInfomationLineCount>& TextInfomationKeyWriteOrder();

// Texts of the payout ratio and the bonus ratios.
QString PayoutRatioText(std::int32_t coinIn, std::int32_t coinOut);
QString BonusRatioText(float ratio);
bool IsTextInfomationRatioLine(int line);

// The values of the text information list. Setting a value only marks its line; Renew turns the
// marked lines into texts at once, so that values set between two timer ticks draw together.
class TTextInfomationValues {
public:
    static constexpr float RatioUnset = -99999.0f;

    TTextInfomationValues();

    // An integer line (not 13, 14, 20, 21 or a ratio line); coins in and out also mark 13 and 14.
    void SetLineValue(int line, std::int32_t value);
    void SetRatio(int line, float value);
    float Ratio(int line) const { return RatioValues[static_cast<std::size_t>(line)]; }
    // The six bonus ratios and the two combined ratios; marks only those that changed.
    void UpdateRatios(const std::array<float, 6>& bonus, const std::array<float, 2>& combined);
    // The most likely setting (1-6; 0 while nothing can be estimated) and its probability (0-1);
    // marks the two estimate lines when they change.
    void SetSettingEstimate(int MostLikelySetting, double Probability);
    void SetNowCoinsContinuousTotalAndCreaRemainGames(const TCoinsContinuousTotalValue_New_c1& value);
    // Every value of the four counter records at once; marks every line. Ratios and the setting
    // estimate are not part of it.
    void SetNewValues(const TGamesValue& games, const TCoinsValue_New_c1& coins,
                      const TCoinsContinuousTotalValue_New_c1& continuous, const TBonusValue& bonus);
    // The same values, marking only the lines whose value differs from what they hold.
    void UpdateValues(const TGamesValue& games, const TCoinsValue_New_c1& coins,
                      const TCoinsContinuousTotalValue_New_c1& continuous, const TBonusValue& bonus);
    void MarkAll() { work_ValueChangeFlag = (std::uint64_t{1} << TextInfomationLineCount) - 1; }

    // Turns the marked lines into texts and clears the marks; returns the lines that were marked.
    std::uint64_t ChangeItemsStatusRenew();
    std::uint64_t ChangeFlags() const { return work_ValueChangeFlag; }
    const QString& ValueText(int line) const { return Texts[static_cast<std::size_t>(line)]; }

private:
    QString MakeText(int line) const;
    using TLineValues = std::array<std::int32_t, TextInfomationLineCount>;
    static TLineValues LineValuesOf(const TGamesValue& games, const TCoinsValue_New_c1& coins,
                                    const TCoinsContinuousTotalValue_New_c1& continuous,
                                    const TBonusValue& bonus);
    void Mark(int line) { work_ValueChangeFlag |= std::uint64_t{1} << line; }

    std::array<std::int32_t, TextInfomationLineCount> IntValues{};
    std::array<float, TextInfomationLineCount> RatioValues{};
    TCoinsContinuousTotalValue_New_c1 Continuous;
    double EstimateProbability = 0.0; // the setting itself is in IntValues
    std::uint64_t work_ValueChangeFlag = 0;
    std::array<QString, TextInfomationLineCount> Texts;
};
