/*
 * Writes games log and bonus log rows from the live counters in TDataCaptureCore.
 * AppendGamesLogRow closes the current games row and opens the next one from the live bonus flag
 * and status. Each bonus row goes through WriteBonusRowHeader, which claims row n, clears row n +
 * 1's header and snapshots the games counters. The start or end path then fills in the coins and
 * pin state, links start and end through BonusLog_StartIndex, raises BonusLogDataCount and
 * notifies listeners.
 */
#include "capture/capturelogwriter.h"

#include "capture/signaltypefields.h"

namespace {
// Marks a missing link: no open start row, or an end not written yet.
constexpr std::int32_t NoLogIndex = -1;

TBonusLogCoinsInBonus CoinsInBonusOf(const TCoinsValue_New_c1& coins) {
    TBonusLogCoinsInBonus copy;
    copy.TotalCoinIn = coins.TotalCoinIn;
    copy.TotalCoinOut = coins.TotalCoinOut;
    copy.InBonus_GetCoins_NowBonus = coins.InBonus_GetCoins_NowBonus;
    copy.InBonus_GetCoins_BIG = coins.InBonus_GetCoins_BIG;
    copy.InBonus_GetCoins_REG = coins.InBonus_GetCoins_REG;
    copy.InBonus_GetCoins_ART = coins.InBonus_GetCoins_ART;
    copy.InBonus_GetCoins_OPT = coins.InBonus_GetCoins_OPT;
    copy.InBonus_PayoutOnly_NowBonus = coins.InBonus_PayoutOnly_NowBonus;
    copy.InBonus_PayoutOnly_BIG = coins.InBonus_PayoutOnly_BIG;
    copy.InBonus_PayoutOnly_REG = coins.InBonus_PayoutOnly_REG;
    copy.InBonus_PayoutOnly_ART = coins.InBonus_PayoutOnly_ART;
    copy.InBonus_PayoutOnly_OPT = coins.InBonus_PayoutOnly_OPT;
    return copy;
}

// Checks signalType before it indexes SignalTypeBits or the start indexes.
bool IsSignalType(int signalType) {
    return signalType >= 0 && signalType < BonusSignalTypeCount;
}
} // namespace

void TCaptureLogWriter::FillGamesLogCounters(TGamesLogData_New_c1& row) const {
    const TDataCaptureLiveValues& v = Core.LiveValues;
    row.GamesCount = v.GamesValue;
    row.CoinsCount = v.CoinsValue;
    row.BonusCount = v.BonusValue;
    row.PinData = Core.SamplePinData;
    row.FixedSignalData = Core.PinDecoding.LastFixedSignalData;
    row.PinSignalChangeCount = Core.PinDecoding.SignalChangeCount;
    // Only EndOfGame is written here; the row's other flag words keep what was set at game start
    // and during the game.
    row.BonusFlag.EndOfGame = v.NowBonusFlag;
    row.BonusStatus_InGames = v.BonusStatus_InGames;
}

bool TCaptureLogWriter::AppendGamesLogRow() {
    TCaptureLogs& logs = Core.CaptureLogs;
    TDataCaptureLiveValues& v = Core.LiveValues;
    const std::int32_t index = logs.GamesLogDataCount;
    // A count equal to the limit is still logged, so row 1,000,000 is the last one; above the
    // limit nothing is written and false is returned.
    if (index > TCaptureLogs::GamesLogDataCaptureLimitCount)
        return false;
    // The limit keeps both rows far inside the log.
    TGamesLogData_New_c1& row = *logs.GamesLogDataForWrite(index);
    TGamesLogData_New_c1& next = *logs.GamesLogDataForWrite(index + 1);

    row.DateTime = Core.Now();
    FillGamesLogCounters(row);
    row.CoinsContinuousTotal = v.CoinsContinuousTotalValue;

    const TPayoutWindow payout = v.PayoutWaitCount == 0 ? TPayoutWindow::Closed : TPayoutWindow::Running;
    Core.Notifier.Notify(&TDataCaptureListener::OnGamesLogRowFinished, index, payout);

    // The count is raised only after the listener call, so listeners still see index as the
    // current row.
    logs.GamesLogDataCount = index + 1;
    // The new current row starts clean, whatever an earlier session left at its place.
    next = TGamesLogData_New_c1{};
    // All three flag words and the start-of-game status begin from the live values, so a bonus
    // running across the game boundary shows from the next row's start.
    next.BonusFlag.NowStatus = v.NowBonusFlag;
    next.BonusFlag.StartOfGame = v.NowBonusFlag;
    next.BonusFlag.InGame = v.NowBonusFlag;
    next.BonusStatus_OnGameStart = v.BonusStatus_InGames;
    v.BonusStatus_OnGameStart = v.BonusStatus_InGames;

    // The per-game coin counts and the signal change counts restart for the new game, so
    // GetCoinsCorrection sees only the payout of the game in progress.
    v.CoinsValue.InGame_InsertCoins = 0;
    v.CoinsValue.InGame_PayoutCoins = 0;
    v.CoinsValue.InGame_PayoutCoinsFixed = 0;
    Core.PinDecoding.SignalChangeCount = TPinSignalChangeCount{};
    return true;
}

TBonusLogData* TCaptureLogWriter::WriteBonusRowHeader(std::int32_t n, int signalType) {
    TCaptureLogs& logs = Core.CaptureLogs;
    // Every row clears the header of the row after it, so the last index is never written.
    if (!IsSignalType(signalType) || !TCaptureLogs::IsBonusLogIndex(n) ||
        !TCaptureLogs::IsBonusLogIndex(n + 1))
        return nullptr;
    TBonusLogData& row = *logs.BonusLogDataForWrite(n);
    row.LogIndex = n;
    row.DateTime = Core.Now();
    row.SignalType = SignalTypeBits[static_cast<std::size_t>(signalType)];
    row.GamesLogIndex = logs.GamesLogDataCount;
    // Snapshots the live judgement word, which AppendBonusEndRow may copy to the start row.
    row.BonusJudgeStatus = JudgeWordOf(Core.LiveValues.BonusStatus_InGames, signalType);

    // Only these header fields of the next row are cleared; the rest of that row keeps what was
    // stored there.
    TBonusLogData& next = *logs.BonusLogDataForWrite(n + 1);
    next.LogIndex = NoLogIndex;
    next.DateTime = 0.0;
    next.SignalType = 0;
    next.IsStartRecord = 0;

    // The counters as they stand, on top of the current games row's flag words of this game.
    row.GamesLog = logs.GamesLogData(logs.GamesLogDataCount);
    FillGamesLogCounters(row.GamesLog);
    return &row;
}

void TCaptureLogWriter::FillBonusRowState(TBonusLogData& row) const {
    row.CoinsInBonus = CoinsInBonusOf(Core.LiveValues.CoinsValue);
    row.LastPinData = Core.PinDecoding.LastPinData;
    row.LastPinData_Backup = Core.PinDecoding.LastPinData_Backup;
    row.PinData = Core.SamplePinData;
    row.CoinsContinuousTotal = Core.LiveValues.CoinsContinuousTotalValue;
    row.BonusModeLog = Core.LiveValues.NowSectionOfBonusModeLog;
}

bool TCaptureLogWriter::AppendBonusStartRow(int signalType, const QString& memoText) {
    TCaptureLogs& logs = Core.CaptureLogs;
    TDataCaptureLiveValues& v = Core.LiveValues;
    const std::int32_t n = logs.BonusLogDataCount;
    TBonusLogData* row = WriteBonusRowHeader(n, signalType);
    if (row == nullptr)
        return false;
    // The memo text goes to the memo indexed by Total_AllStartGames; an empty text leaves the
    // memos untouched.
    if (!memoText.isEmpty())
        GamesLogMemo_AddBonusText(v.GamesValue.Total_AllStartGames, memoText);

    // Records the open start, so the matching end row can link to it.
    StartIndexOf(logs.BonusLog_StartIndex, signalType) = n;
    row->IsStartRecord = 1;
    row->StartLogIndex = n;
    row->EndLogIndex = NoLogIndex;

    // The new bonus counts its coins from zero; the row's games snapshot keeps what came before.
    v.CoinsValue.InBonus_GetCoins_NowBonus = 0;
    v.CoinsValue.InBonus_PayoutOnly_NowBonus = 0;
    InBonusGetCoinsOf(v.CoinsValue, signalType) = 0;
    InBonusPayoutOnlyOf(v.CoinsValue, signalType) = 0;
    // Filled after the zeroing, so the start row records zero for the new bonus's own coins.
    FillBonusRowState(*row);

    logs.BonusLogDataCount = n + 1;
    // Adds the signal type's bit to the InGame flag word of the current games row.
    logs.GamesLogDataForWrite(logs.GamesLogDataCount)->BonusFlag.InGame |=
        SignalTypeBits[static_cast<std::size_t>(signalType)];
    Core.Notifier.Notify(&TDataCaptureListener::OnBonusLogRowWritten, n);
    return true;
}

bool TCaptureLogWriter::AppendBonusEndRow(int signalType, const QString& memoText,
                                          TBonusEndStartRowStatus startRowStatus) {
    TCaptureLogs& logs = Core.CaptureLogs;
    const std::int32_t n = logs.BonusLogDataCount;
    TBonusLogData* row = WriteBonusRowHeader(n, signalType);
    if (row == nullptr)
        return false;
    if (!memoText.isEmpty())
        GamesLogMemo_AddBonusText(Core.LiveValues.GamesValue.Total_AllStartGames, memoText);

    std::int32_t& startIndex = StartIndexOf(logs.BonusLog_StartIndex, signalType);
    // s is read before startIndex is cleared; a value of -1 (no open start) skips the link.
    const std::int32_t s = startIndex;
    row->IsStartRecord = 0;
    row->StartLogIndex = s;
    row->EndLogIndex = n;
    FillBonusRowState(*row);

    // An end without an open start row has nothing to link.
    if (s >= 0 && s < n) {
        TBonusLogData& startRow = *logs.BonusLogDataForWrite(s);
        startRow.EndLogIndex = n;
        // Overwrite gives the start row the end row's judgement word, so both rows of the bonus
        // carry the same word.
        if (startRowStatus == TBonusEndStartRowStatus::Overwrite)
            startRow.BonusJudgeStatus = row->BonusJudgeStatus;
    }

    logs.BonusLogDataCount = n + 1;
    // Closes the bonus: a second end of the same type finds no open start to link.
    startIndex = NoLogIndex;
    Core.Notifier.Notify(&TDataCaptureListener::OnBonusLogRowWritten, n);
    return true;
}

bool TCaptureLogWriter::GamesLogMemo_AddBonusText(std::int32_t NowAllStartGames, const QString& AddText) {
    TCaptureLogs& logs = Core.CaptureLogs;
    // Indexes outside the memos, including negative ones, drop the text and return false.
    if (!TCaptureLogs::IsGamesMemoIndex(NowAllStartGames))
        return false;
    return logs.SetGamesMemo(NowAllStartGames, AddBonusTextToMemo(logs.GamesMemo(NowAllStartGames), AddText));
}
