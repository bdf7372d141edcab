#pragma once

// Rows of the games log and the bonus log, and the engine's status snapshot. Data log files
// store them byte for byte; the same layout rules as countervalues.h apply.

#include "capture/countervalues.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

// One games log row: the counters at the end of one game.
struct TGamesLogData_New_c1 {
    double DateTime = 0.0; // day count from 1899-12-30, when the row was finished
    TGamesValue GamesCount;
    TCoinsValue_New_c1 CoinsCount;
    TBonusValue BonusCount;
    TCoinsContinuousTotalValue_New_c1 CoinsContinuousTotal;
    std::uint16_t PinData = 0;
    std::uint16_t FixedSignalData = 0;
    std::uint16_t LastFixedSignalData = 0;
    TPinSignalChangeCount PinSignalChangeCount;
    TBonusFlagCheck BonusFlag;
    TBonusTypeFlag_InGamesStatus BonusStatus_OnGameStart;
    TBonusTypeFlag_InGamesStatus BonusStatus_InGames;
    std::array<std::uint8_t, 2> Padding_238{};
};
static_assert(sizeof(TGamesLogData_New_c1) == 240);
static_assert(offsetof(TGamesLogData_New_c1, DateTime) == 0);
static_assert(offsetof(TGamesLogData_New_c1, GamesCount) == 8);
static_assert(offsetof(TGamesLogData_New_c1, CoinsCount) == 60);
static_assert(offsetof(TGamesLogData_New_c1, BonusCount) == 136);
static_assert(offsetof(TGamesLogData_New_c1, CoinsContinuousTotal) == 176);
static_assert(offsetof(TGamesLogData_New_c1, PinData) == 200);
static_assert(offsetof(TGamesLogData_New_c1, FixedSignalData) == 202);
static_assert(offsetof(TGamesLogData_New_c1, LastFixedSignalData) == 204);
static_assert(offsetof(TGamesLogData_New_c1, PinSignalChangeCount) == 206);
static_assert(offsetof(TGamesLogData_New_c1, BonusFlag) == 214);
static_assert(offsetof(TGamesLogData_New_c1, BonusStatus_OnGameStart) == 222);
static_assert(offsetof(TGamesLogData_New_c1, BonusStatus_InGames) == 230);
static_assert(offsetof(TGamesLogData_New_c1, Padding_238) == 238);

// The coin counters a bonus log row copies.
struct TBonusLogCoinsInBonus {
    std::int32_t TotalCoinIn = 0;
    std::int32_t TotalCoinOut = 0;
    std::int32_t InBonus_GetCoins_NowBonus = 0;
    std::int32_t InBonus_GetCoins_BIG = 0;
    std::int32_t InBonus_GetCoins_REG = 0;
    std::int32_t InBonus_GetCoins_ART = 0;
    std::int32_t InBonus_GetCoins_OPT = 0;
    std::int32_t InBonus_PayoutOnly_NowBonus = 0;
    std::int32_t InBonus_PayoutOnly_BIG = 0;
    std::int32_t InBonus_PayoutOnly_REG = 0;
    std::int32_t InBonus_PayoutOnly_ART = 0;
    std::int32_t InBonus_PayoutOnly_OPT = 0;
};
static_assert(sizeof(TBonusLogCoinsInBonus) == 48);
static_assert(offsetof(TBonusLogCoinsInBonus, InBonus_GetCoins_NowBonus) == 8);
static_assert(offsetof(TBonusLogCoinsInBonus, InBonus_PayoutOnly_NowBonus) == 28);
static_assert(offsetof(TBonusLogCoinsInBonus, InBonus_PayoutOnly_OPT) == 44);

// One bonus log row: a bonus start or end.
struct TBonusLogData {
    std::int32_t LogIndex = 0;
    std::array<std::uint8_t, 4> Padding_4{};
    double DateTime = 0.0;
    std::uint16_t SignalType = 0;   // one signal bit
    std::uint8_t IsStartRecord = 0; // 1 start row, 0 end row
    std::uint8_t Padding_19 = 0;
    std::int32_t GamesLogIndex = 0;
    std::int32_t StartLogIndex = 0;
    std::int32_t EndLogIndex = 0; // -1 while the bonus is open
    TGamesLogData_New_c1 GamesLog;
    TBonusLogCoinsInBonus CoinsInBonus;
    TCoinsContinuousTotalValue_New_c1 CoinsContinuousTotal;
    std::uint16_t LastPinData = 0;
    std::uint16_t LastPinData_Backup = 0;
    std::uint16_t PinData = 0;
    std::uint16_t BonusJudgeStatus = 0;
    TBonusModeLog100Games BonusModeLog;
    std::array<std::uint8_t, 6> Padding_394{};
};
static_assert(sizeof(TBonusLogData) == 400);
static_assert(offsetof(TBonusLogData, LogIndex) == 0);
static_assert(offsetof(TBonusLogData, Padding_4) == 4);
static_assert(offsetof(TBonusLogData, DateTime) == 8);
static_assert(offsetof(TBonusLogData, SignalType) == 16);
static_assert(offsetof(TBonusLogData, IsStartRecord) == 18);
static_assert(offsetof(TBonusLogData, Padding_19) == 19);
static_assert(offsetof(TBonusLogData, GamesLogIndex) == 20);
static_assert(offsetof(TBonusLogData, StartLogIndex) == 24);
static_assert(offsetof(TBonusLogData, EndLogIndex) == 28);
static_assert(offsetof(TBonusLogData, GamesLog) == 32);
static_assert(offsetof(TBonusLogData, CoinsInBonus) == 272);
static_assert(offsetof(TBonusLogData, CoinsContinuousTotal) == 320);
static_assert(offsetof(TBonusLogData, LastPinData) == 344);
static_assert(offsetof(TBonusLogData, LastPinData_Backup) == 346);
static_assert(offsetof(TBonusLogData, PinData) == 348);
static_assert(offsetof(TBonusLogData, BonusJudgeStatus) == 350);
static_assert(offsetof(TBonusLogData, BonusModeLog) == 352);
static_assert(offsetof(TBonusLogData, Padding_394) == 394);

// Blink modes of a counter item. The numbering is stored in files.
enum class TCounterBlinkType : std::uint8_t {
    cbtNormal = 0,
    cbtAlwaysON = 1,
    cbtAlwaysBlink = 2,
    cbtBlinkCount = 3,
    cbtOnCount = 4,
    cbtInit = 5,
};

// Display states of a counter item. The numbering is stored in files.
enum class TCounterImageType : std::uint8_t {
    citNormal = 0,
    citAlwaysON = 1,
    citBlinkON = 2,
    citBlinkOFF = 3,
    citPayoutCheck = 4,
};

// A counter item's blink mode as the snapshot stores it. The type stays a raw byte here because
// a file may hold any value; readers map it to TCounterBlinkType.
struct TCounterBlinkMode {
    std::uint8_t BlinkType = 0;
    std::array<std::uint8_t, 3> Padding_1{};
    std::int32_t BlinkCount = 0;
    std::uint8_t NowBlinking = 0; // Boolean byte
    std::array<std::uint8_t, 3> Padding_9{};
};
static_assert(sizeof(TCounterBlinkMode) == 12);
static_assert(offsetof(TCounterBlinkMode, BlinkType) == 0);
static_assert(offsetof(TCounterBlinkMode, BlinkCount) == 4);
static_assert(offsetof(TCounterBlinkMode, NowBlinking) == 8);

// The engine's status snapshot that a data log file stores so that a saved capture can go on.
struct TDataCaptureNowStatus_NEW_c1 {
    TGamesLogData_New_c1 GamesLog;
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
    std::array<std::uint8_t, BonusCounterCount> BonusCounter_ImageType{}; // raw TCounterImageType
    std::array<std::uint8_t, 6> Padding_394{};
};
static_assert(sizeof(TDataCaptureNowStatus_NEW_c1) == 400);
static_assert(offsetof(TDataCaptureNowStatus_NEW_c1, GamesLog) == 0);
static_assert(offsetof(TDataCaptureNowStatus_NEW_c1, NowSectionOfBonusModeLog) == 240);
static_assert(offsetof(TDataCaptureNowStatus_NEW_c1, LastPinData) == 282);
static_assert(offsetof(TDataCaptureNowStatus_NEW_c1, LastFixedSignalData) == 284);
static_assert(offsetof(TDataCaptureNowStatus_NEW_c1, NowBonusFlag) == 286);
static_assert(offsetof(TDataCaptureNowStatus_NEW_c1, LastBonusFlag) == 288);
static_assert(offsetof(TDataCaptureNowStatus_NEW_c1, CoinsInBonusShowMode) == 290);
static_assert(offsetof(TDataCaptureNowStatus_NEW_c1, GamesLogDataCount) == 292);
static_assert(offsetof(TDataCaptureNowStatus_NEW_c1, BonusLogDataCount) == 296);
static_assert(offsetof(TDataCaptureNowStatus_NEW_c1, BonusLog_StartIndex) == 300);
static_assert(offsetof(TDataCaptureNowStatus_NEW_c1, BonusCounter_BlinkMode) == 316);
static_assert(offsetof(TDataCaptureNowStatus_NEW_c1, BonusCounter_ImageType) == 388);
static_assert(offsetof(TDataCaptureNowStatus_NEW_c1, Padding_394) == 394);

static_assert(std::is_trivially_copyable_v<TGamesLogData_New_c1> &&
              std::is_trivially_copyable_v<TBonusLogData> &&
              std::is_trivially_copyable_v<TDataCaptureNowStatus_NEW_c1>);
