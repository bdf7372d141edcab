#pragma once

// Record layouts of older data log files and their conversion to the current records. The
// loader still reads them; nothing writes them any more (the tests build such files).

#include "capture/countervalues.h"
#include "capture/logrecords.h"
#include "datalog/datalogformat.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

// The coin record before the in-bonus payout counters existed (13 int32).
struct TCoinsValue_Old52 {
    std::int32_t TotalCoinIn = 0;
    std::int32_t TotalCoinOut = 0;
    std::int32_t InGame_InsertCoins = 0;
    std::int32_t InGame_PayoutCoins = 0;
    std::int32_t InGame_PayoutCoinsFixed = 0;
    std::int32_t InBonus_GetCoins_BIG = 0;
    std::int32_t InBonus_GetCoins_REG = 0;
    std::int32_t InBonus_GetCoins_ART = 0;
    std::int32_t InBonus_GetCoins_OPT = 0;
    std::int32_t Result_CoinsHighestCount = 0;
    std::int32_t Result_CoinsLowestCount = 0;
    std::int32_t Result_BestHoldingCoinsCount = 0;
    std::int32_t NowHoldingCoinsCount = 0;
};
static_assert(sizeof(TCoinsValue_Old52) == 52);
static_assert(offsetof(TCoinsValue_Old52, InBonus_GetCoins_BIG) == 20);
static_assert(offsetof(TCoinsValue_Old52, NowHoldingCoinsCount) == 48);

// The games row with the 52-byte coin record; everything after it sits 24 bytes earlier.
struct TGamesLogData_Old216 {
    double DateTime = 0.0;
    TGamesValue GamesCount;
    TCoinsValue_Old52 CoinsCount;
    TBonusValue BonusCount;
    TCoinsContinuousTotalValue_New_c1 CoinsContinuousTotal;
    std::uint16_t PinData = 0;
    std::uint16_t FixedSignalData = 0;
    std::uint16_t LastFixedSignalData = 0;
    TPinSignalChangeCount PinSignalChangeCount;
    TBonusFlagCheck BonusFlag;
    TBonusTypeFlag_InGamesStatus BonusStatus_OnGameStart;
    TBonusTypeFlag_InGamesStatus BonusStatus_InGames;
    std::array<std::uint8_t, 2> Padding_214{};
};
static_assert(sizeof(TGamesLogData_Old216) == 216);
static_assert(offsetof(TGamesLogData_Old216, CoinsCount) == 60);
static_assert(offsetof(TGamesLogData_Old216, BonusCount) == 112);
static_assert(offsetof(TGamesLogData_Old216, CoinsContinuousTotal) == 152);
static_assert(offsetof(TGamesLogData_Old216, PinData) == 176);
static_assert(offsetof(TGamesLogData_Old216, PinSignalChangeCount) == 182);
static_assert(offsetof(TGamesLogData_Old216, BonusFlag) == 190);
static_assert(offsetof(TGamesLogData_Old216, BonusStatus_OnGameStart) == 198);
static_assert(offsetof(TGamesLogData_Old216, BonusStatus_InGames) == 206);

// The coins a bonus row copied before the payout-only counters existed.
struct TBonusLogCoinsInBonus_Old28 {
    std::int32_t TotalCoinIn = 0;
    std::int32_t TotalCoinOut = 0;
    std::int32_t InBonus_GetCoins_BIG = 0;
    std::int32_t InBonus_GetCoins_REG = 0;
    std::int32_t InBonus_GetCoins_ART = 0;
    std::int32_t InBonus_GetCoins_OPT = 0;
    std::int32_t InBonus_GetCoins_NowBonus = 0;
};
static_assert(sizeof(TBonusLogCoinsInBonus_Old28) == 28);

struct TBonusLogData_Old344 {
    std::int32_t LogIndex = 0;
    std::array<std::uint8_t, 4> Padding_4{};
    double DateTime = 0.0;
    std::uint16_t SignalType = 0;
    std::uint8_t IsStartRecord = 0;
    std::uint8_t Padding_19 = 0;
    std::int32_t GamesLogIndex = 0;
    std::int32_t StartLogIndex = 0;
    std::int32_t EndLogIndex = 0;
    TGamesLogData_Old216 GamesLog;
    TBonusLogCoinsInBonus_Old28 CoinsInBonus;
    TCoinsContinuousTotalValue_New_c1 CoinsContinuousTotal;
    std::uint16_t BonusJudgeStatus = 0;
    TBonusModeLog100Games BonusModeLog;
};
static_assert(sizeof(TBonusLogData_Old344) == 344);
static_assert(offsetof(TBonusLogData_Old344, GamesLog) == 32);
static_assert(offsetof(TBonusLogData_Old344, CoinsInBonus) == 248);
static_assert(offsetof(TBonusLogData_Old344, CoinsContinuousTotal) == 276);
static_assert(offsetof(TBonusLogData_Old344, BonusJudgeStatus) == 300);
static_assert(offsetof(TBonusLogData_Old344, BonusModeLog) == 302);

// The snapshot led by the 216-byte games row; everything after it sits 24 bytes earlier.
struct TDataCaptureNowStatus_Old376 {
    TGamesLogData_Old216 GamesLog;
    TBonusModeLog100Games NowSectionOfBonusModeLog;
    std::uint16_t LastPinData = 0;
    std::uint16_t LastFixedSignalData = 0;
    std::uint16_t NowBonusFlag = 0;
    std::uint16_t LastBonusFlag = 0;
    std::uint16_t CoinsInBonusShowMode = 0;
    std::int32_t GamesLogDataCount = 0;
    std::int32_t BonusLogDataCount = 0;
    TBonusLog_StartIndexs BonusLog_StartIndex;
    std::array<TCounterBlinkMode, BonusCounterCount> BonusCounter_BlinkMode{};
    std::array<std::uint8_t, BonusCounterCount> BonusCounter_ImageType{};
    std::array<std::uint8_t, 6> Padding_370{};
};
static_assert(sizeof(TDataCaptureNowStatus_Old376) == 376);
static_assert(offsetof(TDataCaptureNowStatus_Old376, NowSectionOfBonusModeLog) == 216);
static_assert(offsetof(TDataCaptureNowStatus_Old376, LastPinData) == 258);
static_assert(offsetof(TDataCaptureNowStatus_Old376, GamesLogDataCount) == 268);
static_assert(offsetof(TDataCaptureNowStatus_Old376, BonusLog_StartIndex) == 276);
static_assert(offsetof(TDataCaptureNowStatus_Old376, BonusCounter_BlinkMode) == 292);
static_assert(offsetof(TDataCaptureNowStatus_Old376, BonusCounter_ImageType) == 364);

// Games log manager "RLVGL_m1": the live coins in the old record.
struct TGamesLogManagerRecord_m1 {
    TDataLogMagic Magic{};
    TDataLogStamp SaveStamp{};
    std::int32_t LastChunkNo = 0;
    std::int32_t GamesLogDataCount = 0;
    TGamesValue GamesValue;
    TCoinsValue_Old52 CoinsValue;
    TCoinsContinuousTotalValue_New_c1 CoinsContinuousTotalValue;
};
static_assert(sizeof(TGamesLogManagerRecord_m1) == 152);
static_assert(offsetof(TGamesLogManagerRecord_m1, CoinsValue) == 76);
static_assert(offsetof(TGamesLogManagerRecord_m1, CoinsContinuousTotalValue) == 128);

// Heads of the single-member logs; the rows follow right after the head.
struct TGamesLogHead_a5 {
    TDataLogMagic Magic{};
    TGamesValue GamesValue;
    TCoinsValue_Old52 CoinsValue;
    TCoinsContinuousTotalValue_New_c1 CoinsContinuousTotalValue;
    std::int32_t RowCount = 0;
};
static_assert(sizeof(TGamesLogHead_a5) == 140);
static_assert(offsetof(TGamesLogHead_a5, RowCount) == 136);

struct TBonusLogHead_a5 {
    TDataLogMagic Magic{};
    TBonusValue BonusValue;
    TBonusLog_StartIndexs BonusLog_StartIndex;
    std::int32_t RowCount = 0;
};
static_assert(sizeof(TBonusLogHead_a5) == 68);
static_assert(offsetof(TBonusLogHead_a5, RowCount) == 64);

// The oldest pin state change log: entries 1 to EntryCount follow the head.
struct TPinStateChangeHead_a5 {
    TDataLogMagic Magic{};
    std::uint32_t EntryCount = 0;
    std::int32_t LastAllStartGames = -1;
};
static_assert(sizeof(TPinStateChangeHead_a5) == 16);

static_assert(std::is_trivially_copyable_v<TGamesLogData_Old216> &&
              std::is_trivially_copyable_v<TBonusLogData_Old344> &&
              std::is_trivially_copyable_v<TDataCaptureNowStatus_Old376> &&
              std::is_trivially_copyable_v<TGamesLogManagerRecord_m1> &&
              std::is_trivially_copyable_v<TGamesLogHead_a5> &&
              std::is_trivially_copyable_v<TBonusLogHead_a5>);

namespace DataLogLegacy {
// The fields the old record lacks become zero.
TCoinsValue_New_c1 ConvertCoins(const TCoinsValue_Old52& old);
TGamesLogData_New_c1 ConvertGamesRow(const TGamesLogData_Old216& old);
// The five payout-only values become zero; the three pin words all take the embedded row's pin word.
TBonusLogData ConvertBonusRow(const TBonusLogData_Old344& old);
TDataCaptureNowStatus_NEW_c1 ConvertStatus(const TDataCaptureNowStatus_Old376& old);
} // namespace DataLogLegacy
