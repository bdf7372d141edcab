/*
 * Carries out the counter jobs that the machine configuration switches on per signal type. Each
 * entry point reads the signal type's TBonusPinSetting and passes its reset flags to Resets, which
 * zeroes the chosen games counters and sends one notification. On the coin-judged end path,
 * PayoutCheckEndResets may keep the counts instead. SINGamesCorrection rewrites the finished games
 * rows and the live counts through CorrectSINGames, then notifies. All state lives in the shared
 * TDataCaptureCore.
 */
#include "capture/bonusjobs.h"

#include "capture/bonusjudgement.h"
#include "capture/signaltypefields.h"
#include "machineconfig/machineconfigtables.h"

namespace {
// Indexes BonusPinSetting by signal type with no range check, so signalType must be a valid index.
const TBonusPinSetting& PinSetting(const TDataCaptureCore& core, int signalType) {
    return core.DataCaptureMachineConfig.BonusPinSetting[static_cast<std::size_t>(signalType)];
}

// Only bstSignalType1 and bstSignalType2 get the SIN keep-counts rule and the SIN games
// correction; every other type resets only by its end flags.
bool HasSINGamesCorrection(int signalType) {
    return signalType == bstSignalType1 || signalType == bstSignalType2;
}
} // namespace

void TBonusJobs::GamesCounterReset(TGamesCounterNo counter) {
    TDataCaptureLiveValues& v = Core.LiveValues;
    // Games counter 1 also restarts the section words, and section 0 starts with the current bonus
    // flag, so a bonus already running at the reset is marked there.
    if (counter == TGamesCounterNo::Games1st) {
        v.GamesValue.NowGames_Games1st = 0;
        v.NowSectionOfBonusModeLog = TBonusModeLog100Games{};
        v.NowSectionOfBonusModeLog.GamesSection[0] = v.NowBonusFlag;
    } else {
        v.GamesValue.NowGames_Games2nd = 0;
    }
}

void TBonusJobs::Resets(bool games1st, bool games2nd) {
    if (games1st)
        GamesCounterReset(TGamesCounterNo::Games1st);
    if (games2nd)
        GamesCounterReset(TGamesCounterNo::Games2nd);
    // One notification covers both counters; none is sent when neither flag is set.
    if (games1st || games2nd)
        Core.Notifier.Notify(&TDataCaptureListener::OnGamesValueChanged);
}

void TBonusJobs::StartResets(int signalType) {
    const TBonusPinSetting& setting = PinSetting(Core, signalType);
    Resets(setting.Job_BonusStart_ResetNowGames1st, setting.Job_BonusStart_ResetNowGames2nd);
}

void TBonusJobs::GetCoinsCorrection(int signalType) {
    const TBonusPinSetting& setting = PinSetting(Core, signalType);
    TCoinsValue_New_c1& coins = Core.LiveValues.CoinsValue;
    // Only the two listed fix types write the bonus's net coins; any other value leaves the count
    // as the start row set it.
    switch (setting.Job_BonusStart_GetCoinsFix_FixType) {
    // This sets the count rather than adding to it: a fix value of 15 makes the bonus start at 15
    // net coins.
    case gcfAddFixValue:
        InBonusGetCoinsOf(coins, signalType) = setting.Job_BonusStart_GetCoinsFix_FixValue;
        break;
    // InGame_PayoutCoinsFixed belongs to the game still running, in which the signal turned ON,
    // because AppendGamesLogRow zeroes it at each game start.
    case gcfAddPayoutAtSignalON:
        InBonusGetCoinsOf(coins, signalType) = coins.InGame_PayoutCoinsFixed;
        break;
    default:
        break;
    }
}

void TBonusJobs::SignalOnEndResets(int signalType) {
    const TBonusPinSetting& setting = PinSetting(Core, signalType);
    Resets(setting.Job_BonusEnd_ResetNowGames1st, setting.Job_BonusEnd_ResetNowGames2nd);
}

bool TBonusJobs::IsSINCounter(std::int32_t CounterIndex) const {
    return CounterIndex >= 0 && CounterIndex < BonusCounterCount &&
           Core.DataCaptureMachineConfig.BonusCounter.CounterSetting[static_cast<std::size_t>(CounterIndex)]
                   .CounterContentTypeIndex == btiSIN;
}

void TBonusJobs::PayoutCheckEndResets(int signalType, std::int32_t CounterIndex) {
    const TBonusPinSetting& setting = PinSetting(Core, signalType);
    // Cases: a missed bonus with NotReached_NoReset keeps the counts; a type-1 bonus judged onto a
    // SIN counter with bspNoResetWithFix keeps them; a type-2 bonus judged onto a non-SIN counter
    // resets by its end flags.
    const bool missed = CounterIndex == NoBonusCounter;
    bool keepCounts = missed && setting.Job_BonusEnd_CheckPayoutCount_NotReached_NoReset;
    // IsSINCounter is false for NoBonusCounter (-1), so a missed bonus never takes this branch.
    if (HasSINGamesCorrection(signalType) && IsSINCounter(CounterIndex)) {
        const std::int32_t method = setting.Job_BonusEnd_PayoutCount_BonusSIN_ProcessingMethodType;
        keepCounts = keepCounts || method == bspNoResetNoFix || method == bspNoResetWithFix;
    }
    if (!keepCounts)
        Resets(setting.Job_BonusEnd_ResetNowGames1st, setting.Job_BonusEnd_ResetNowGames2nd);
}

void TBonusJobs::SINGamesCorrection(int signalType, std::int32_t CounterIndex, std::int32_t firstRow) {
    // firstRow below 0 means the relabelling replaced no row, so there is no row to rebase the
    // counts on.
    if (!HasSINGamesCorrection(signalType) || !IsSINCounter(CounterIndex) || firstRow < 0 ||
        PinSetting(Core, signalType).Job_BonusEnd_PayoutCount_BonusSIN_ProcessingMethodType !=
            bspNoResetWithFix)
        return;
    CorrectSINGames(Core.CaptureLogs, Core.LiveValues.GamesValue, firstRow);
    Core.Notifier.Notify(&TDataCaptureListener::OnGamesValueChanged);
}

void CorrectSINGames(TCaptureLogs& logs, TGamesValue& games, std::int32_t firstRow) {
    // The four counts the correction touches: the total, games counter 1 and its two companions.
    const auto correct = [](TGamesValue& counts, const TGamesValue& base, std::int32_t added) {
        counts.Total_TotalGames = base.Total_TotalGames;
        counts.NowGames_Games1st = base.NowGames_Games1st;
        counts.Total_Games1st = base.Total_Games1st;
        counts.AtTheStart_Games1st = base.AtTheStart_Games1st;
        AddWrapped(counts.Total_TotalGames, added);
        AddWrapped(counts.NowGames_Games1st, added);
        AddWrapped(counts.Total_Games1st, added);
        AddWrapped(counts.AtTheStart_Games1st, added);
    };
    // Copied before the loop, so the base stays row firstRow's counts while the later rows are
    // overwritten.
    const TGamesValue first = logs.GamesLogData(firstRow).GamesCount;
    std::int32_t counted = 0;
    // Ends before GamesLogDataCount, the partly filled current row, or earlier at a row outside
    // the log. Example: firstRow 10 and count 13 give rows 11 and 12 row 10's counts plus 1 and 2,
    // and the live counts rise by 3.
    for (std::int32_t row = firstRow + 1; row < logs.GamesLogDataCount; ++row) {
        TGamesLogData_New_c1* finished = logs.GamesLogDataForWrite(row);
        if (finished == nullptr)
            break;
        ++counted;
        correct(finished->GamesCount, first, counted);
    }
    // The game being played counts too; the live counts rise rather than restart from the row.
    ++counted;
    // The live counts are rebased on a copy of themselves, so they rise by counted from their
    // present values.
    const TGamesValue live = games;
    correct(games, live, counted);
}
