#pragma once

// The CSV export of the games log and the bonus log: CP932 without byte-order mark, lines ended
// CR LF, every cell followed by a comma (except the date cell that ends a bonus data line). A cell
// holding a comma, a double quote, CR or LF is quoted with inner quotes doubled, so a memo never
// shifts the columns after it; characters CP932 cannot hold are written as "?".

#include "capture/capturelogs.h"
#include "capture/logrecords.h"
#include "datalog/logrowtexts.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QIODevice;

enum class TGamesCsvColumn : int {
    AllStartGames,
    TotalGames,
    NowGames1st,
    NowGames2nd,
    BonusState1,
    BonusState2,
    BonusCount1,
    BonusCount2,
    BonusCount3,
    BonusCount4,
    BonusCount5,
    BonusCount6,
    TotalCoinOut,
    TotalCoinIn,
    TotalCoins,
    InsertCoins,
    PayoutCoins,
    PayoutCoinsFixed,
    GetCoinsInNowBonus,
    GetCoinsBIG,
    GetCoinsREG,
    GetCoinsART,
    GetCoinsOPT,
    PayoutOnlyInNowBonus,
    PayoutOnlyBIG,
    PayoutOnlyREG,
    PayoutOnlyART,
    PayoutOnlyOPT,
    CoinsHighestCount,
    CoinsLowestCount,
    BestHoldingCoinsCount,
    NowHoldingCoinsCount,
    ContinuousTotal,
    ContinuousTotal2nd,
    ClearRemainGames,
    GamesMemo,
    StoreDateTime,
    Count
};

enum class TBonusCsvColumn : int {
    AllStartGames,
    AllStartGamesStartToEnd,
    TotalGames,
    TotalGamesStartToEnd,
    Games1st,
    Games2nd,
    BonusName,
    BonusType,
    SignalType,
    GetCoinsInNowBonus,
    GetCoinsInBIG,
    GetCoinsInREG,
    GetCoinsInART,
    GetCoinsInOPT,
    PayoutOnlyInNowBonus,
    PayoutOnlyInBIG,
    PayoutOnlyInREG,
    PayoutOnlyInART,
    PayoutOnlyInOPT,
    ContinuousCoins,
    StoreDateTime,
    Count
};

inline constexpr int GamesCsvColumnCount = static_cast<int>(TGamesCsvColumn::Count);
inline constexpr int BonusCsvColumnCount = static_cast<int>(TBonusCsvColumn::Count);

namespace CsvExport {

// Switch names ("Switch_GamesLog_Games_AllStartGames", …) and header texts, in output order.
QString GamesSwitchName(int column);
QString GamesHeader(int column);
QString BonusSwitchName(int column);
QString BonusHeader(int column);
inline const QString GamesSwitchPrefix = QStringLiteral("Switch_GamesLog_");
inline const QString BonusSwitchPrefix = QStringLiteral("Switch_BonusLog_");
// The header of the always-written position column of the bonus export.
inline const QString BonusPositionHeader = QStringLiteral("回前");

// Parses "all", "none" or a comma-separated list of switch names without prefix into one
// switch per column; nullopt and the unknown name in *unknown when a name is not a column.
std::optional<std::vector<bool>> ParseGamesColumns(const QString& list, QString* unknown);
std::optional<std::vector<bool>> ParseBonusColumns(const QString& list, QString* unknown);

// One cell as written: CP932, quoted when it holds a comma, a double quote, CR or LF.
QByteArray EncodeCell(const QString& text);

// What the games export reads: the log, the status snapshot for the "最新" line and the live
// carry-over record (the snapshot does not hold it).
struct TGamesCsvSource {
    const TCaptureLogs& Logs;
    const TDataCaptureNowStatus_NEW_c1& NowStatus;
    const TCoinsContinuousTotalValue_New_c1& LiveCarryOver;
    const TLogCounterCaptions& Captions;
};

// Writes the games export through sink in pieces; false when sink refused a piece.
using TCsvSink = std::function<bool(const QByteArray&)>;
bool WriteGamesCsv(const TGamesCsvSource& source, const std::vector<bool>& columns, const TCsvSink& sink);
// Writes the bonus export of the rows of the list (newest first, as RefineBonusLogData gives them).
bool WriteBonusCsv(const TCaptureLogs& logs, const std::vector<std::int32_t>& listRows,
                   const TLogCounterCaptions& captions, const std::vector<bool>& columns,
                   const TCsvSink& sink);

// Writes a file through a temporary file that replaces path only when everything was written; on
// any error nothing is left behind and *error says why.
bool WriteFile(const QString& path, const std::function<bool(const TCsvSink&)>& write, QString* error);

} // namespace CsvExport
