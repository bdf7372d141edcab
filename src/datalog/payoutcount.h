#pragma once

// The payout count: how often each payout size (1 to 16 coins, 17 or more) came, for all games and
// per bonus state, with the probability and the split by coins bet. Plain model; the window shows
// the texts it builds.

#include "capture/capturelogs.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

inline constexpr int PayoutCountEntryCount = 21; // entries 0 to 20; 1-16 sizes, 17 = 17 or more
inline constexpr int PayoutCountLastEntry = 17;
inline constexpr std::uint32_t PayoutShowAllItems = 0xFFFFFFFFu;

// The state in which a game started, from the start-of-game flag word.
enum class TPayoutPlayState : int { Normal, BIG, REG, ART, OPT };
TPayoutPlayState PayoutPlayStateOf(const TGamesLogData_New_c1& row);

// One table (one tab).
class TPayoutCountTable {
public:
    // Each entry: games, then games by bet 0 or less, 1, 2, 3, 4 or more.
    using TEntry = std::array<std::int32_t, 6>;

    void Reset();
    void AddPayoutCount(std::int32_t CountItemIdx, std::int32_t CoinBetCount);
    void IncCalcBaseGames() { ++CalcBaseGames; }
    void IncCalcModeGames() { ++CalcModeGames; }

    // The label values.
    QString BaseGamesText() const { return QString::number(CalcBaseGames); }
    QString ModeGamesText() const { return QString::number(CalcModeGames); }
    QString StateRatioText() const;
    QString PayoutRatioText() const;
    // The grid rows for the mask: size, occurrences, probability, bet split ("" for 17 or more).
    std::vector<QStringList> GridRows(std::uint32_t showItemFlag) const;

    std::array<TEntry, PayoutCountEntryCount> PayoutCount{};
    std::int32_t CalcModeGames = 0;
    std::int32_t CalcBaseGames = 0;
    std::int32_t CalcPayoutGames = 0;
};

// The six tables in tab order and the games the engine finishes.
class TPayoutCount {
public:
    enum TTableIndex : int { All = 0, Normal, BonusBIG, BonusREG, BonusART, BonusOPT, TableCount };

    static QString TableName(int table);

    void Reset();
    // One finished game's settled payout (row LogDataIndex of the games log).
    void PayoutCountAddData(const TCaptureLogs& logs, std::int32_t LogDataIndex);
    // One finished game for the base and mode games.
    void IncCalcBaseGames(const TCaptureLogs& logs, std::int32_t LogDataIndex);
    // Rebuilds every table from the finished rows of the log (after a load).
    void Rebuild(const TCaptureLogs& logs);

    // Which table counts a game that started in this state.
    static int TableOf(TPayoutPlayState state);

    std::array<TPayoutCountTable, TableCount> Tables{};
    std::uint32_t ShowItemFlag = PayoutShowAllItems;
};

// Rounds down to a tenth of a percent and writes the shortest form: "100", "33.3".
QString PayoutPercentText(std::int64_t numerator, std::int64_t denominator);
