/*
 * Converts records read from older data log files into the current records, field by field by name
 * rather than by copying memory, since the old layouts place fields at other offsets.
 * ConvertBonusRow and ConvertStatus each convert their embedded games row through ConvertGamesRow,
 * which converts its coin record through ConvertCoins. Each function starts from a
 * default-constructed new record, so any field it does not assign keeps that default.
 */
#include "datalog/dataloglegacy.h"

namespace DataLogLegacy {

// Only the 13 counters the old 52-byte record holds are assigned; every other counter of the new
// record stays as default construction left it.
TCoinsValue_New_c1 ConvertCoins(const TCoinsValue_Old52& old) {
    TCoinsValue_New_c1 coins;
    coins.TotalCoinIn = old.TotalCoinIn;
    coins.TotalCoinOut = old.TotalCoinOut;
    coins.InGame_InsertCoins = old.InGame_InsertCoins;
    coins.InGame_PayoutCoins = old.InGame_PayoutCoins;
    coins.InGame_PayoutCoinsFixed = old.InGame_PayoutCoinsFixed;
    coins.InBonus_GetCoins_BIG = old.InBonus_GetCoins_BIG;
    coins.InBonus_GetCoins_REG = old.InBonus_GetCoins_REG;
    coins.InBonus_GetCoins_ART = old.InBonus_GetCoins_ART;
    coins.InBonus_GetCoins_OPT = old.InBonus_GetCoins_OPT;
    coins.Result_CoinsHighestCount = old.Result_CoinsHighestCount;
    coins.Result_CoinsLowestCount = old.Result_CoinsLowestCount;
    coins.Result_BestHoldingCoinsCount = old.Result_BestHoldingCoinsCount;
    coins.NowHoldingCoinsCount = old.NowHoldingCoinsCount;
    return coins;
}

// The coin record is the one field converted rather than assigned, because its old and new layouts
// differ; every later field moved 24 bytes in the old row.
TGamesLogData_New_c1 ConvertGamesRow(const TGamesLogData_Old216& old) {
    TGamesLogData_New_c1 row;
    row.DateTime = old.DateTime;
    row.GamesCount = old.GamesCount;
    row.CoinsCount = ConvertCoins(old.CoinsCount);
    row.BonusCount = old.BonusCount;
    row.CoinsContinuousTotal = old.CoinsContinuousTotal;
    row.PinData = old.PinData;
    row.FixedSignalData = old.FixedSignalData;
    row.LastFixedSignalData = old.LastFixedSignalData;
    row.PinSignalChangeCount = old.PinSignalChangeCount;
    row.BonusFlag = old.BonusFlag;
    row.BonusStatus_OnGameStart = old.BonusStatus_OnGameStart;
    row.BonusStatus_InGames = old.BonusStatus_InGames;
    return row;
}

TBonusLogData ConvertBonusRow(const TBonusLogData_Old344& old) {
    TBonusLogData row;
    row.LogIndex = old.LogIndex;
    row.DateTime = old.DateTime;
    row.SignalType = old.SignalType;
    row.IsStartRecord = old.IsStartRecord;
    row.GamesLogIndex = old.GamesLogIndex;
    row.StartLogIndex = old.StartLogIndex;
    row.EndLogIndex = old.EndLogIndex;
    row.GamesLog = ConvertGamesRow(old.GamesLog);
    // The old 28-byte bonus coins hold seven counters, copied by name; the new record's remaining
    // coin fields keep their defaults.
    row.CoinsInBonus.TotalCoinIn = old.CoinsInBonus.TotalCoinIn;
    row.CoinsInBonus.TotalCoinOut = old.CoinsInBonus.TotalCoinOut;
    row.CoinsInBonus.InBonus_GetCoins_NowBonus = old.CoinsInBonus.InBonus_GetCoins_NowBonus;
    row.CoinsInBonus.InBonus_GetCoins_BIG = old.CoinsInBonus.InBonus_GetCoins_BIG;
    row.CoinsInBonus.InBonus_GetCoins_REG = old.CoinsInBonus.InBonus_GetCoins_REG;
    row.CoinsInBonus.InBonus_GetCoins_ART = old.CoinsInBonus.InBonus_GetCoins_ART;
    row.CoinsInBonus.InBonus_GetCoins_OPT = old.CoinsInBonus.InBonus_GetCoins_OPT;
    row.CoinsContinuousTotal = old.CoinsContinuousTotal;
    // The old row kept one pin word only.
    row.LastPinData = old.GamesLog.PinData;
    // All three pin words get the same value, so a converted row shows no pin change between its
    // last, backup and current pin data.
    row.LastPinData_Backup = old.GamesLog.PinData;
    row.PinData = old.GamesLog.PinData;
    row.BonusJudgeStatus = old.BonusJudgeStatus;
    row.BonusModeLog = old.BonusModeLog;
    return row;
}

// The log counts and bonus start indexes are assigned unchanged, so they still refer to the same
// rows once those rows are converted.
TDataCaptureNowStatus_NEW_c1 ConvertStatus(const TDataCaptureNowStatus_Old376& old) {
    TDataCaptureNowStatus_NEW_c1 status;
    status.GamesLog = ConvertGamesRow(old.GamesLog);
    status.NowSectionOfBonusModeLog = old.NowSectionOfBonusModeLog;
    status.LastPinData = old.LastPinData;
    status.LastFixedSignalData = old.LastFixedSignalData;
    status.NowBonusFlag = old.NowBonusFlag;
    status.LastBonusFlag = old.LastBonusFlag;
    status.CoinsInBonusShowMode = old.CoinsInBonusShowMode;
    status.GamesLogDataCount = old.GamesLogDataCount;
    status.BonusLogDataCount = old.BonusLogDataCount;
    status.BonusLog_StartIndex = old.BonusLog_StartIndex;
    status.BonusCounter_BlinkMode = old.BonusCounter_BlinkMode;
    status.BonusCounter_ImageType = old.BonusCounter_ImageType;
    return status;
}

} // namespace DataLogLegacy
