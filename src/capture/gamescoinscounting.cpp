/*
 * Counts games and coins from the edges of the debounced coin lines. CountCoinEdges is the entry:
 * a coin-in ON edge first starts a game through GameStart unless the next-game wait still runs,
 * then counts the coin through CoinIn. A coin-out change counts a payout coin through CoinOut, and
 * after each coin UpdateCoinDisplay refreshes the extremes before listeners are told. All steps
 * share the live values in Core, and LatePayoutSettlement closes the payout window that CoinOut
 * keeps open.
 */
#include "capture/gamescoinscounting.h"

#include "capture/coinsinbonusshowmode.h"
#include "capture/counterderivedvalues.h"
#include "capture/signaltypefields.h"

#include <algorithm>
#include <array>

namespace {
// Value of ClearRemainGames while a bonus still runs: CarryOverAtGameStart never counts it down,
// and only at this value do coin edges move ContinuousTotal.
constexpr std::int32_t BonusRunningRemainGames = -1;
// Games per bonus mode log section. Example: a first counter of 250 falls in section 250 / 100 =
// 2.
constexpr int SectionGames = 100;

// Signal types from the lowest rank to the highest: where several bonuses run, the later one
// in this order decides.
constexpr std::array<int, BonusSignalTypeCount> TypesLowestRankFirst{bstSignalOPT, bstSignalType3,
                                                                     bstSignalType2, bstSignalType1};

bool IsActive(std::uint16_t bonusFlag, int signalType) {
    return (bonusFlag & SignalTypeBits[static_cast<std::size_t>(signalType)]) != 0;
}
} // namespace

TCaptureContinuation TGamesCoinsCounting::CountCoinEdges(std::uint16_t newPinData, std::uint16_t changedLines,
                                                         std::uint8_t rawData) {
    const TDataCaptureLiveValues& v = Core.LiveValues;
    // Active-low word: the line changed and its new bit is 0, so this is the ON edge of coin-in.
    if ((changedLines & CoinInLineMask) != 0 && (newPinData & CoinInLineMask) == 0) {
        // Within the next-game wait, the edge is only a coin of the running game. When the game
        // cannot be logged any more, the coin is not counted either.
        if (v.NextGameStartWaitCount == 0 && GameStart(rawData) == TCaptureContinuation::StopCapture)
            return TCaptureContinuation::StopCapture;
        CoinIn();
        Core.Notifier.Notify(&TDataCaptureListener::OnCoinCounted, TCoinEdge::CoinIn, UpdateCoinDisplay());
        Core.Notifier.Notify(&TDataCaptureListener::OnGamesLogWindowStatusRenew);
    }
    if ((changedLines & CoinOutLineMask) != 0 && (Core.PinDecoding.LastPinData & CoinOutLineMask) != 0) {
        CoinOut();
        Core.Notifier.Notify(&TDataCaptureListener::OnCoinCounted, TCoinEdge::CoinOut, UpdateCoinDisplay());
        Core.Notifier.Notify(&TDataCaptureListener::OnGamesLogWindowStatusRenew);
    }
    return TCaptureContinuation::Continue;
}

TCaptureContinuation TGamesCoinsCounting::GameStart(std::uint8_t rawData) {
    TDataCaptureLiveValues& v = Core.LiveValues;
    TGamesValue& games = v.GamesValue;
    if (LogWriter.AppendGamesLogRow())
        CarryOverAtGameStart();
    // StopCapture returns before the wait, the totals and the notifications, so this game start
    // counts nowhere.
    if (Core.CaptureLogs.GamesLogDataCount > TCaptureLogs::GamesLogDataCaptureLimitCount)
        return TCaptureContinuation::StopCapture;

    // Coin-in edges within this many samples count as coins of this game, not as new game starts.
    v.NextGameStartWaitCount = Core.SignalSetup.DetectLimit_NextGameStart;
    AddWrapped(games.Total_AllStartGames, 1);

    const TGameStartCounts counted = CountGames();
    if (counted.TotalGames)
        AddWrapped(games.Total_TotalGames, 1);
    if (counted.Games1st) {
        AddWrapped(games.NowGames_Games1st, 1);
        AddWrapped(games.Total_Games1st, 1);
    }
    games.AtTheStart_Games1st = games.NowGames_Games1st;
    if (counted.Games2nd) {
        AddWrapped(games.NowGames_Games2nd, 1);
        AddWrapped(games.Total_Games2nd, 1);
    }
    games.AtTheStart_Games2nd = games.NowGames_Games2nd;

    // Counts from a damaged file may be negative; the section index stays inside the record.
    const int section =
        std::clamp(games.NowGames_Games1st / SectionGames, 0, TBonusModeLog100Games::SectionCount - 1);
    // ORs the running bonus bits into the section, so it records every bonus seen at any of its
    // game starts.
    v.NowSectionOfBonusModeLog.GamesSection[static_cast<std::size_t>(section)] |= v.NowBonusFlag;
    CountModeTotal();

    Core.Notifier.Notify(&TDataCaptureListener::OnGameStarted, counted);
    // Fires on every game start while NowGames_Games1st sits at a multiple of 100, including 0.
    if (games.NowGames_Games1st % SectionGames == 0)
        Core.Notifier.Notify(&TDataCaptureListener::OnSlumpGraphRebuild);
    Core.BonusRatioReCalcAll();
    if (Core.SignalSetup.ExpertMode)
        UpdateSignalOFFHoldCounts(rawData);
    return TCaptureContinuation::Continue;
}

// Example: ClearRemainGames 3 becomes 2, 1 and 0 over three game starts, and the third clears the
// totals and the chain. At -1 nothing counts down; at 0 the first game start ends it.
void TGamesCoinsCounting::CarryOverAtGameStart() {
    TCoinsContinuousTotalValue_New_c1& carry = Core.LiveValues.CoinsContinuousTotalValue;
    if (carry.AuthorizeAddCoins == 0)
        return;
    AddWrapped(carry.GmaesCount, 1);
    if (carry.ClearRemainGames > 0)
        --carry.ClearRemainGames;
    if (carry.ClearRemainGames != 0)
        return;
    // The games after the last bonus ran out: the carry-over and the chain end.
    carry.AuthorizeAddCoins = 0;
    carry.GmaesCount = 0;
    carry.ContinuousTotal = 0;
    carry.ContinuousTotal_2nd = 0;
    Core.Notifier.Notify(&TDataCaptureListener::OnCoinsContinuousTotalChanged);
    TBonusChainValue& chain = Core.LiveValues.BonusValue.BonusChainStatus;
    chain.BonusChainIndex = 0;
    chain.NowBonusChainCount = 0;
    Core.Notifier.Notify(&TDataCaptureListener::OnBonusChainNowCountShown, std::int32_t{0});
}

// Starts from the normal case and overwrites it with the setting of each running type in
// TypesLowestRankFirst order, so the highest-ranked running type decides. Example: with
// bstSignalOPT and bstSignalType1 running, bstSignalType1's switches are returned.
TGameStartCounts TGamesCoinsCounting::CountGames() {
    const TXMLMachineConfigSetting& config = Core.DataCaptureMachineConfig;
    TGameStartCounts counted{true, true, config.GamesCountAdd_Normal_NowGames2nd};
    for (const int type : TypesLowestRankFirst) {
        if (!IsActive(Core.LiveValues.NowBonusFlag, type))
            continue;
        const TBonusPinSetting& setting = config.BonusPinSetting[static_cast<std::size_t>(type)];
        counted =
            TGameStartCounts{setting.Job_InBonus_CountUpTotalGames, setting.Job_InBonus_CountUpNowGames1st,
                             setting.Job_InBonus_CountUpNowGames2nd};
    }
    return counted;
}

void TGamesCoinsCounting::CountModeTotal() {
    TGamesValue& games = Core.LiveValues.GamesValue;
    const std::uint16_t flag = Core.LiveValues.NowBonusFlag;
    // The else-if chain adds exactly one mode total per game start: BIG before REG, ART and OPT,
    // and Normal only with none of these bits set.
    if ((flag & SignalBit_BIG) != 0)
        AddWrapped(games.ModeTotal_BonusBIG, 1);
    else if ((flag & SignalBit_REG) != 0)
        AddWrapped(games.ModeTotal_BonusREG, 1);
    else if ((flag & SignalBit_ART) != 0)
        AddWrapped(games.ModeTotal_BonusART, 1);
    else if ((flag & SignalBit_OPT) != 0)
        AddWrapped(games.ModeTotal_BonusOPT, 1);
    else
        AddWrapped(games.ModeTotal_Normal, 1);
}

void TGamesCoinsCounting::UpdateSignalOFFHoldCounts(std::uint8_t rawData) {
    // A bonus line that is ON at a game start holds its OFF for the configured game starts.
    // OPT has no line and so always reloads; nothing reads its count.
    for (int type = 0; type < BonusSignalTypeCount; ++type) {
        std::int32_t& hold = Core.SignalOFF_HoldGamesCount.Hold(type);
        // Active-low: a 0 bit means the line is ON and reloads the count; an OFF line counts it
        // down to 0 and no further.
        if ((rawData & Core.SignalSetup.SignalCheckPinBit.Mask(type)) == 0)
            hold = Core.DataCaptureMachineConfig.BonusPinSetting[static_cast<std::size_t>(type)]
                       .ExpertMode_SignalOFF_Type_GamesStartSignalOFF_CheckCount;
        else if (hold > 0)
            --hold;
    }
}

void TGamesCoinsCounting::CoinIn() {
    TDataCaptureLiveValues& v = Core.LiveValues;
    TCoinsValue_New_c1& coins = v.CoinsValue;
    AddWrapped(coins.TotalCoinIn, 1);
    const std::uint16_t code =
        coins.InGame_InsertCoins == 0 ? PinStateChangeCode::CoinInStart : PinStateChangeCode::CoinIn;
    AddWrapped(coins.InGame_InsertCoins, 1);
    Core.AddPinStateChange(v.GamesValue.Total_AllStartGames, v.GamesValue.Total_TotalGames, code);

    TCoinsContinuousTotalValue_New_c1& carry = v.CoinsContinuousTotalValue;
    if (carry.AuthorizeAddCoins != 0) {
        // ContinuousTotal moves only while the bonus runs; ContinuousTotal_2nd also keeps moving
        // through the trailing games.
        if (carry.ClearRemainGames == BonusRunningRemainGames)
            AddWrapped(carry.ContinuousTotal, -1);
        AddWrapped(carry.ContinuousTotal_2nd, -1);
    }

    bool anyActive = false;
    for (const int type : TypesLowestRankFirst) {
        if (IsActive(v.NowBonusFlag, type)) {
            anyActive = true;
            std::int32_t& net = InBonusGetCoinsOf(coins, type);
            AddWrapped(net, -1);
            // Set for each running type in rank order, so it ends holding the net of the
            // highest-ranked one.
            coins.InBonus_GetCoins_NowBonus = net;
        } else {
            // A coin outside a bonus ends what the bonus earned on show.
            InBonusGetCoinsOf(coins, type) = 0;
            InBonusPayoutOnlyOf(coins, type) = 0;
        }
    }
    // With no bonus running both now-bonus values go to 0; an IN coin never lowers a PayoutOnly
    // value.
    if (!anyActive) {
        coins.InBonus_GetCoins_NowBonus = 0;
        coins.InBonus_PayoutOnly_NowBonus = 0;
    }
}

void TGamesCoinsCounting::CoinOut() {
    TDataCaptureLiveValues& v = Core.LiveValues;
    TCoinsValue_New_c1& coins = v.CoinsValue;
    TCaptureLogs& logs = Core.CaptureLogs;
    AddWrapped(coins.TotalCoinOut, 1);

    TCoinsContinuousTotalValue_New_c1& carry = v.CoinsContinuousTotalValue;
    if (carry.AuthorizeAddCoins != 0) {
        if (carry.ClearRemainGames == BonusRunningRemainGames)
            AddWrapped(carry.ContinuousTotal, 1);
        AddWrapped(carry.ContinuousTotal_2nd, 1);
    }
    AddWrapped(coins.InGame_PayoutCoins, 1);

    // An OUT pulse after the window ran out starts a new payout in the game now being logged.
    if (v.PayoutWaitCount == 0)
        v.PayoutStartIndex = logs.GamesLogDataCount;
    // Example: a payout starts at count 41 and, within the window, the count moves to 42; later
    // pulses go to row 41, while InGame_PayoutCoins counts every pulse. When GamesLogDataForWrite
    // returns null, no row gets the pulse.
    if (v.PayoutStartIndex == logs.GamesLogDataCount) {
        const std::uint16_t code = coins.InGame_PayoutCoinsFixed == 0 ? PinStateChangeCode::CoinOutStart
                                                                      : PinStateChangeCode::CoinOut;
        AddWrapped(coins.InGame_PayoutCoinsFixed, 1);
        Core.AddPinStateChange(v.GamesValue.Total_AllStartGames, v.GamesValue.Total_TotalGames, code);
    } else if (TGamesLogData_New_c1* startRow = logs.GamesLogDataForWrite(v.PayoutStartIndex)) {
        // The payout began in a game that has ended: its coins belong to that game's row.
        AddWrapped(startRow->CoinsCount.InGame_PayoutCoinsFixed, 1);
        Core.AddPinStateChange(startRow->GamesCount.Total_AllStartGames,
                               startRow->GamesCount.Total_TotalGames, PinStateChangeCode::CoinOut);
    }
    // Every OUT pulse restarts the window, so pulses less than PayoutWaitSamples apart stay one
    // payout.
    v.PayoutWaitCount = PayoutWaitSamples;

    // Unlike CoinIn, types that are not running are left unchanged here.
    for (const int type : TypesLowestRankFirst) {
        if (!IsActive(v.NowBonusFlag, type))
            continue;
        std::int32_t& net = InBonusGetCoinsOf(coins, type);
        std::int32_t& payout = InBonusPayoutOnlyOf(coins, type);
        AddWrapped(net, 1);
        AddWrapped(payout, 1);
        coins.InBonus_GetCoins_NowBonus = net;
        coins.InBonus_PayoutOnly_NowBonus = payout;
    }
}

TCoinDisplayValues TGamesCoinsCounting::UpdateCoinDisplay() {
    TDataCaptureLiveValues& v = Core.LiveValues;
    TCoinsValue_New_c1& coins = v.CoinsValue;
    TCoinDisplayValues display;
    const std::int32_t difference = CalcCoinDifference(coins);
    display.CoinDifferenceShown =
        CoinsInBonusShownValue(v.CoinsInBonusShowMode, coins, Core.DataCaptureMachineConfig);
    display.PayoutRatio = CalcPayoutRatio(coins);

    if (difference < coins.Result_CoinsLowestCount) {
        coins.Result_CoinsLowestCount = difference;
        display.NewLowest = true;
    }
    if (difference > coins.Result_CoinsHighestCount) {
        coins.Result_CoinsHighestCount = difference;
        display.NewHighest = true;
    }
    // The rise from the lowest difference so far. Example: lowest -300 and difference -100 give a
    // holding of 200.
    const std::int32_t holding = SubtractWrapped(difference, coins.Result_CoinsLowestCount);
    if (holding > coins.Result_BestHoldingCoinsCount) {
        coins.Result_BestHoldingCoinsCount = holding;
        display.NewBestHolding = true;
    }
    display.NowHoldingChanged = holding != coins.NowHoldingCoinsCount;
    coins.NowHoldingCoinsCount = holding;

    TCoinsContinuousTotalValue_New_c1& carry = v.CoinsContinuousTotalValue;
    if (carry.AuthorizeAddCoins != 0) {
        // While the bonus runs the live total shows and may set a new best; in the trailing games
        // ContinuousTotal_2nd shows; otherwise nothing shows.
        if (carry.ClearRemainGames == BonusRunningRemainGames) {
            display.ContinuousTotalShown = true;
            display.ContinuousTotalNow = carry.ContinuousTotal;
            if (carry.ContinuousTotal > carry.Result_BestContinuousTotal) {
                carry.Result_BestContinuousTotal = carry.ContinuousTotal;
                display.NewBestContinuousTotal = true;
            }
        } else if (carry.ClearRemainGames > 0) {
            display.ContinuousTotalShown = true;
            display.ContinuousTotalNow = carry.ContinuousTotal_2nd;
        }
    }
    return display;
}

void TGamesCoinsCounting::LatePayoutSettlement() {
    const TDataCaptureLiveValues& v = Core.LiveValues;
    // PayoutStartIndex still names the row the payout began in; listeners get it with the current
    // count.
    const std::int32_t gamesIndex = Core.CaptureLogs.GamesLogDataCount;
    // A payout that ended within its own game is settled at the next game start instead.
    if (v.PayoutStartIndex != gamesIndex)
        Core.Notifier.Notify(&TDataCaptureListener::OnLatePayoutSettled, v.PayoutStartIndex, gamesIndex);
}
