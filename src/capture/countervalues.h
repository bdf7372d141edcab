#pragma once

// The live counter records of the capture engine and the small records that travel with them.
// Data log files store them byte for byte, so each is a fixed little-endian layout: every gap is
// an explicit padding field, every field sits at its natural alignment (so members can be bound
// to references without packed-member tricks), and the layout is pinned by static_asserts.
// Boolean bytes are kept as uint8_t (0 = false, anything else = true) so that whatever a file
// holds there is a valid value.

#include "machineconfig/machineconfigsetting.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>

static_assert(std::endian::native == std::endian::little, "the stored records are little-endian");

// Bits of the bonus flag words (NowBonusFlag, TBonusFlagCheck) and of the judgement words
// (TBonusTypeFlag_InGamesStatus). Signals are named by their signal type.
inline constexpr std::uint16_t SignalBit_BIG = 0x0001;
inline constexpr std::uint16_t SignalBit_REG = 0x0002;
inline constexpr std::uint16_t SignalBit_ART = 0x0004;
inline constexpr std::uint16_t SignalBit_OPT = 0x0008;
inline constexpr std::uint16_t SignalBit_AllTypes =
    SignalBit_BIG | SignalBit_REG | SignalBit_ART | SignalBit_OPT;
// A coin-judged bonus is being judged by its coin count.
inline constexpr std::uint16_t BonusJudge_Judging = 0x0010;
// Judged and counted on the counter in bits 12-15.
inline constexpr std::uint16_t BonusJudge_Counted = 0x0020;
// Judged, but the bonus ended without reaching any coin threshold.
inline constexpr std::uint16_t BonusJudge_Missed = 0x0040;
// Bits 12-15: number 1-6 of the bonus counter the bonus was counted on (0 = none yet).
inline constexpr int BonusCounterNo_Shift = 12;
inline constexpr std::uint16_t BonusCounterNo_Mask = 0xF000;

constexpr std::uint16_t BonusCounterNoBits(int counterNo) {
    return static_cast<std::uint16_t>((counterNo << BonusCounterNo_Shift) & BonusCounterNo_Mask);
}
constexpr int BonusCounterNoOf(std::uint16_t word) {
    return (word & BonusCounterNo_Mask) >> BonusCounterNo_Shift;
}

// BonusCounterCount (bonus counters 1 to 6) comes from the machine configuration record.
// Input lines of the interface.
inline constexpr int PinCount = 8;

struct TGamesValue {
    std::int32_t Total_AllStartGames = 0;
    std::int32_t Total_TotalGames = 0;
    std::int32_t Total_Games1st = 0;
    std::int32_t Total_Games2nd = 0;
    std::int32_t NowGames_Games1st = 0;
    std::int32_t NowGames_Games2nd = 0;
    std::int32_t AtTheStart_Games1st = 0;
    std::int32_t AtTheStart_Games2nd = 0;
    std::int32_t ModeTotal_Normal = 0;
    std::int32_t ModeTotal_BonusBIG = 0;
    std::int32_t ModeTotal_BonusREG = 0;
    std::int32_t ModeTotal_BonusART = 0;
    std::int32_t ModeTotal_BonusOPT = 0;
};
static_assert(sizeof(TGamesValue) == 52);
static_assert(offsetof(TGamesValue, Total_AllStartGames) == 0);
static_assert(offsetof(TGamesValue, NowGames_Games1st) == 16);
static_assert(offsetof(TGamesValue, ModeTotal_Normal) == 32);
static_assert(offsetof(TGamesValue, ModeTotal_BonusOPT) == 48);

struct TCoinsValue_New_c1 {
    std::int32_t TotalCoinIn = 0;
    std::int32_t TotalCoinOut = 0;
    std::int32_t InGame_InsertCoins = 0;
    std::int32_t InGame_PayoutCoins = 0;
    std::int32_t InGame_PayoutCoinsFixed = 0;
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
    std::int32_t Result_CoinsHighestCount = 0;
    std::int32_t Result_CoinsLowestCount = 0;
    std::int32_t Result_BestHoldingCoinsCount = 0;
    std::int32_t NowHoldingCoinsCount = 0;
};
static_assert(sizeof(TCoinsValue_New_c1) == 76);
static_assert(offsetof(TCoinsValue_New_c1, TotalCoinIn) == 0);
static_assert(offsetof(TCoinsValue_New_c1, InBonus_GetCoins_NowBonus) == 20);
static_assert(offsetof(TCoinsValue_New_c1, InBonus_PayoutOnly_NowBonus) == 40);
static_assert(offsetof(TCoinsValue_New_c1, Result_CoinsHighestCount) == 60);
static_assert(offsetof(TCoinsValue_New_c1, NowHoldingCoinsCount) == 72);

struct TBonusChainValue {
    std::uint16_t BonusChainIndex = 0;
    std::uint16_t NowBonusChainCount = 0;
    std::uint16_t Result_BestBonusChainCount = 0;
};
static_assert(sizeof(TBonusChainValue) == 6);
static_assert(offsetof(TBonusChainValue, NowBonusChainCount) == 2);
static_assert(offsetof(TBonusChainValue, Result_BestBonusChainCount) == 4);

struct TBonusValue {
    // Entries 0-5 are bonus counters 1-6; entries 6 and 7 stay 0.
    std::array<std::int32_t, 8> BonusCount{};
    TBonusChainValue BonusChainStatus;
    std::array<std::uint8_t, 2> Padding_38{};
};
static_assert(sizeof(TBonusValue) == 40);
static_assert(offsetof(TBonusValue, BonusCount) == 0);
static_assert(offsetof(TBonusValue, BonusChainStatus) == 32);
static_assert(offsetof(TBonusValue, Padding_38) == 38);

// Coin carry-over across a chain of bonuses.
struct TCoinsContinuousTotalValue_New_c1 {
    std::uint8_t AuthorizeAddCoins = 0; // Boolean byte: carry-over running
    std::array<std::uint8_t, 3> Padding_1{};
    std::int32_t GmaesCount = 0;
    std::int32_t ClearRemainGames = 0;
    std::int32_t ContinuousTotal = 0;
    std::int32_t ContinuousTotal_2nd = 0;
    std::int32_t Result_BestContinuousTotal = 0;
};
static_assert(sizeof(TCoinsContinuousTotalValue_New_c1) == 24);
static_assert(offsetof(TCoinsContinuousTotalValue_New_c1, AuthorizeAddCoins) == 0);
static_assert(offsetof(TCoinsContinuousTotalValue_New_c1, GmaesCount) == 4);
static_assert(offsetof(TCoinsContinuousTotalValue_New_c1, ClearRemainGames) == 8);
static_assert(offsetof(TCoinsContinuousTotalValue_New_c1, ContinuousTotal) == 12);
static_assert(offsetof(TCoinsContinuousTotalValue_New_c1, ContinuousTotal_2nd) == 16);
static_assert(offsetof(TCoinsContinuousTotalValue_New_c1, Result_BestContinuousTotal) == 20);

// Accepted edges per input line during one game, each capped at 200.
struct TPinSignalChangeCount {
    std::array<std::uint8_t, PinCount> ChangeCount{};
};
static_assert(sizeof(TPinSignalChangeCount) == 8);

// Bonus flag words of one game.
struct TBonusFlagCheck {
    std::uint16_t NowStatus = 0;
    std::uint16_t StartOfGame = 0;
    std::uint16_t InGame = 0;
    std::uint16_t EndOfGame = 0;
};
static_assert(sizeof(TBonusFlagCheck) == 8);
static_assert(offsetof(TBonusFlagCheck, StartOfGame) == 2);
static_assert(offsetof(TBonusFlagCheck, InGame) == 4);
static_assert(offsetof(TBonusFlagCheck, EndOfGame) == 6);

// One judgement word per signal type.
struct TBonusTypeFlag_InGamesStatus {
    std::uint16_t TypeBIG = 0;
    std::uint16_t TypeREG = 0;
    std::uint16_t TypeART = 0;
    std::uint16_t TypeOPT = 0;
};
static_assert(sizeof(TBonusTypeFlag_InGamesStatus) == 8);
static_assert(offsetof(TBonusTypeFlag_InGamesStatus, TypeREG) == 2);
static_assert(offsetof(TBonusTypeFlag_InGamesStatus, TypeART) == 4);
static_assert(offsetof(TBonusTypeFlag_InGamesStatus, TypeOPT) == 6);

// Word k: the bonus flags seen while the games since the last bonus were in their k-th hundred
// (k capped at 20).
struct TBonusModeLog100Games {
    static constexpr int SectionCount = 21;
    std::array<std::uint16_t, SectionCount> GamesSection{};
};
static_assert(sizeof(TBonusModeLog100Games) == 42);

// Index of the open start row of each signal type in the bonus log, -1 when none is open.
struct TBonusLog_StartIndexs {
    std::int32_t BonusBIG_StartIndex = -1;
    std::int32_t BonusREG_StartIndex = -1;
    std::int32_t BonusART_StartIndex = -1;
    std::int32_t BonusOPT_StartIndex = -1;
};
static_assert(sizeof(TBonusLog_StartIndexs) == 16);
static_assert(offsetof(TBonusLog_StartIndexs, BonusREG_StartIndex) == 4);
static_assert(offsetof(TBonusLog_StartIndexs, BonusART_StartIndex) == 8);
static_assert(offsetof(TBonusLog_StartIndexs, BonusOPT_StartIndex) == 12);

static_assert(std::is_trivially_copyable_v<TGamesValue> && std::is_trivially_copyable_v<TCoinsValue_New_c1> &&
              std::is_trivially_copyable_v<TBonusValue> &&
              std::is_trivially_copyable_v<TCoinsContinuousTotalValue_New_c1> &&
              std::is_trivially_copyable_v<TBonusModeLog100Games> &&
              std::is_trivially_copyable_v<TBonusLog_StartIndexs>);
