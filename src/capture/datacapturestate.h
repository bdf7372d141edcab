#pragma once

#include "capture/countervalues.h"

#include <array>
#include <cstdint>

// The live counter records and the engine state words beside them. One instance lives in the
// engine; everything else reads it on the main thread.
struct TDataCaptureLiveValues {
    TGamesValue GamesValue;
    TCoinsValue_New_c1 CoinsValue;
    TBonusValue BonusValue;
    TCoinsContinuousTotalValue_New_c1 CoinsContinuousTotalValue;

    // Signal bits of the running bonuses, the judging bit and the counter number in bits 12-15.
    std::uint16_t NowBonusFlag = 0;
    // NowBonusFlag at the end of the previous pin change.
    std::uint16_t LastBonusFlag = 0;
    // Live judgement word per signal type.
    TBonusTypeFlag_InGamesStatus BonusStatus_InGames;
    // BonusStatus_InGames as it was at the last game start.
    TBonusTypeFlag_InGamesStatus BonusStatus_OnGameStart;
    TBonusModeLog100Games NowSectionOfBonusModeLog;
    // What the coin difference counter shows: 0 the difference, else the signal bit of a bonus.
    std::uint16_t CoinsInBonusShowMode = 0;
    // Samples left in the payout window.
    std::int32_t PayoutWaitCount = 0;
    // Games log index of the game in which the running payout began.
    std::int32_t PayoutStartIndex = 0;
    // Samples left before a coin-in edge may start a new game.
    std::int32_t NextGameStartWaitCount = 0;
    // Set by any change of the debounced pins; cleared by a reset and by saving.
    bool UnsavedGamesDataLog = false;
};

// Pin words with every line OFF (active-low), without and with the virtual OPT bit.
inline constexpr std::uint16_t PinWord_AllOFF = 0x00FF;
inline constexpr std::uint16_t FixedSignalWord_AllOFF = 0x01FF;

// Debounce state of one input line, in samples.
struct TPinDataDelayChangeCount {
    // Consecutive samples whose raw bit differed from the fixed bit (capped at 8192).
    std::uint16_t ChangeCount = 0;
    std::uint16_t DelayON = 10;
    std::uint16_t DelayOFF = 10;
};

// Pin decoding state. Words are active-low: a set bit is an OFF line.
struct TPinDecodingState {
    // Fixed (debounced) pin word after the last change.
    std::uint16_t LastPinData = PinWord_AllOFF;
    // Raw word of the sample that caused the last change.
    std::uint16_t LastPinData_Backup = PinWord_AllOFF;
    // Fixed signal word after the last change: the lines plus the virtual OPT bit 0x100.
    std::uint16_t LastFixedSignalData = FixedSignalWord_AllOFF;
    // Accepted edges per line during the current game.
    TPinSignalChangeCount SignalChangeCount;
    std::array<TPinDataDelayChangeCount, PinCount> PinDataDelayChangeCount{};
    // The previous raw word, for logging raw line changes. Not part of a data reset: it follows
    // the lines, not the counters.
    std::uint8_t LastPinData_USBOriginalData = 0xFF;
};

// Expert mode: game starts still to see with a bonus line OFF before its OFF is taken.
struct TSignalOFF_HoldGamesCount {
    std::int32_t Hold_BIG = 0;
    std::int32_t Hold_REG = 0;
    std::int32_t Hold_ART = 0;
    std::int32_t Hold_OPT = 0;

    // By TBonusSignalType (BIG, REG, ART, OPT).
    std::int32_t& Hold(int signalType) {
        return signalType == 0   ? Hold_BIG
               : signalType == 1 ? Hold_REG
               : signalType == 2 ? Hold_ART
                                 : Hold_OPT;
    }
    std::int32_t Hold(int signalType) const {
        return signalType == 0   ? Hold_BIG
               : signalType == 1 ? Hold_REG
               : signalType == 2 ? Hold_ART
                                 : Hold_OPT;
    }
};
