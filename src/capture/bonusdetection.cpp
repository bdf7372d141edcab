/*
 * Turns changes on the bonus signal lines into bonus starts and ends. DetectBonusSignals compares
 * the fixed signal word with the last one, leaving the coin lines out. For each signal type whose
 * pins changed, it takes one of four paths: start or end of a bonus counted at signal ON, or start
 * or end of a coin-judged (payout check) bonus. Each path records a pin state change and updates
 * counters, blink modes, the chain, NowBonusFlag and the type's judge word. It then writes a games
 * log row, runs the job resets and notifies listeners. A payout-check end chooses the counter from
 * the bonus's coins and relabels the judged rows. BonusFlagFollowUps applies the carry-over and
 * the coins-in-bonus show mode after a flag change.
 */
#include "capture/bonusdetection.h"

#include "capture/bonusjudgement.h"
#include "capture/coinsinbonusshowmode.h"
#include "capture/gameslogmemo.h"
#include "capture/signaltypefields.h"
#include "machineconfig/machineconfigtables.h"

#include <algorithm>

namespace {
// Games per section of the bonus mode log: 250 games on games counter 1 fall in section 2.
constexpr int SectionGames = 100;
// Applied to NowBonusFlag before a signal-ON start ORs in its new counter number, clearing every
// bit above the low twelve.
constexpr std::uint16_t BonusCounterNoCleared = 0x0FFF;

std::uint16_t SignalBitOf(int signalType) {
    return SignalTypeBits[static_cast<std::size_t>(signalType)];
}

bool HasLine(int signalType) {
    // The OPT signal has no line: it is never a payout check, gets no coins correction and no
    // re-check after its end.
    return signalType != bstSignalOPT;
}

const TBonusTypeJudgmentTable& JudgmentTableOf(const TCaptureSignalSetup& setup, int signalType) {
    // Only types 1 and 2 have their own table; any other type takes the ART table.
    return signalType == bstSignalType1   ? setup.BonusTypeJudgmentTable_BIG
           : signalType == bstSignalType2 ? setup.BonusTypeJudgmentTable_REG
                                          : setup.BonusTypeJudgmentTable_ART;
}
} // namespace

const TBonusPinSetting& TBonusDetection::PinSetting(int signalType) const {
    return Core.DataCaptureMachineConfig.BonusPinSetting[static_cast<std::size_t>(signalType)];
}

bool TBonusDetection::IsPayoutCheck(int signalType) const {
    return HasLine(signalType) &&
           PinSetting(signalType).CounterUpTiming_TypeIndex == TCounterUpTimingType::cutPayoutCheck;
}

std::int32_t TBonusDetection::SignalOnCounterIndex(int signalType) const {
    return UpCounterIndexRule.Apply(PinSetting(signalType).CounterUp_SignalOn_UpCounterIndex);
}

const QString& TBonusDetection::CounterCaption(std::int32_t CounterIndex) const {
    static const QString NoCaption;
    // An index outside 0..BonusCounterCount-1, as after a missed judgement, gets an empty caption.
    if (CounterIndex < 0 || CounterIndex >= BonusCounterCount)
        return NoCaption;
    return Core.DataCaptureMachineConfig.BonusCounter.CounterSetting[static_cast<std::size_t>(CounterIndex)]
        .CounterCaption;
}

void TBonusDetection::DetectBonusSignals(std::uint16_t fixedSignalData, std::uint16_t& pinData) {
    // Coin lines are masked out, so coin pulses alone never count as a signal change.
    const auto changed =
        static_cast<std::uint16_t>((fixedSignalData ^ Core.PinDecoding.LastFixedSignalData) & ~CoinLinesMask);
    if (changed == 0)
        return;
    bool handled = false;
    for (int type = 0; type < BonusSignalTypeCount; ++type) {
        const std::uint16_t mask = Core.SignalSetup.SignalCheckPinBit.Mask(type);
        if ((changed & mask) == 0)
            continue;
        handled = true;
        // The lines are active low: a changed bit that now reads 0 is a signal turning ON.
        const bool on = (fixedSignalData & mask) == 0;
        if (on && IsPayoutCheck(type))
            PayoutCheckStart(type);
        else if (on)
            SignalOnStart(type);
        else if (IsPayoutCheck(type))
            PayoutCheckEnd(type, pinData);
        else
            SignalOnEnd(type, pinData);
        // These two notifications go out once per changed type; OnGamesLogNowBonusStatus goes out
        // once per call.
        Core.Notifier.Notify(&TDataCaptureListener::OnSlumpGraphRebuild);
        Core.Notifier.Notify(&TDataCaptureListener::OnSceneBonusFlagChanged, Core.LiveValues.NowBonusFlag);
    }
    if (handled)
        Core.Notifier.Notify(&TDataCaptureListener::OnGamesLogNowBonusStatus, Core.LiveValues.NowBonusFlag);
}

void TBonusDetection::AddBonusPinStateChange(std::uint16_t changeCode) {
    const TGamesValue& games = Core.LiveValues.GamesValue;
    Core.AddPinStateChange(games.Total_AllStartGames, games.Total_TotalGames, changeCode);
}

void TBonusDetection::CountBonus(std::int32_t CounterIndex) {
    std::int32_t& count = Core.LiveValues.BonusValue.BonusCount[static_cast<std::size_t>(CounterIndex)];
    AddWrapped(count, 1);
    Core.BonusValueSetNewValue(CounterIndex, count);
}

void TBonusDetection::SetSignalOnBlink(std::int32_t CounterIndex, const TBonusPinSetting& setting) {
    const TCounterDisplayItem item = BonusCounterDisplayItem(CounterIndex);
    switch (CounterBlinkTypeIndexRule.Apply(setting.CounterUp_SignalOn_CounterBlinkTypeIndex)) {
    case cbiBlinkUntilOFF:
        Core.SetCounterBlinkMode(item, TCounterBlinkType::cbtAlwaysBlink, 0);
        break;
    case cbiBlinkCount:
        // The configured count is passed plus one: a setting of 3 reaches SetCounterBlinkMode as
        // 4.
        Core.SetCounterBlinkMode(item, TCounterBlinkType::cbtBlinkCount,
                                 CounterBlinkCountRule.Apply(setting.CounterUp_SignalOn_CounterBlinkCount) +
                                     1);
        break;
    case cbiLitUntilOFF:
        Core.SetCounterBlinkMode(item, TCounterBlinkType::cbtAlwaysON, 0);
        break;
    default:
        Core.SetCounterBlinkMode(item, TCounterBlinkType::cbtNormal, 0);
        break;
    }
}

void TBonusDetection::MarkJudgeCandidates(int signalType, TCounterImageType imageType) {
    const TBonusPinSetting& setting = PinSetting(signalType);
    for (int k = 0; k < BonusCounterCount; ++k) {
        // Only counters with a payout threshold enabled can receive the judged bonus, so only they
        // stop blinking and change image.
        if (!setting.CounterUp_PayoutCount[static_cast<std::size_t>(k)].ThresholdEnable)
            continue;
        Core.SetCounterBlinkMode(BonusCounterDisplayItem(k), TCounterBlinkType::cbtNormal, 0);
        Core.SetCounterImageType(BonusCounterDisplayItem(k), imageType);
    }
}

void TBonusDetection::MarkBonusSection(TSectionAboveLast rule) {
    TDataCaptureLiveValues& v = Core.LiveValues;
    constexpr int lastSection = TBonusModeLog100Games::SectionCount - 1;
    // Counts from a damaged file may be negative; the section index stays inside the record.
    int section = std::max(0, v.GamesValue.NowGames_Games1st / SectionGames);
    // Past the last section, Skip leaves every section word unchanged and Cap marks the last
    // section instead.
    if (section > lastSection) {
        if (rule == TSectionAboveLast::Skip)
            return;
        section = lastSection;
    }
    v.NowSectionOfBonusModeLog.GamesSection[static_cast<std::size_t>(section)] |= v.NowBonusFlag;
}

void TBonusDetection::SignalOnStart(int signalType) {
    TDataCaptureLiveValues& v = Core.LiveValues;
    const TBonusPinSetting& setting = PinSetting(signalType);
    const std::uint16_t signalBit = SignalBitOf(signalType);
    AddBonusPinStateChange(PinStateChangeCode::BonusStart(signalBit));

    const std::int32_t counter = SignalOnCounterIndex(signalType);
    CountBonus(counter);
    SetSignalOnBlink(counter, setting);
    Chain.CountAtSignalOnStart(signalType);
    Core.Notifier.Notify(&TDataCaptureListener::OnBonusStarted, signalType, counter);

    // Counter numbers in the flag start at 1: counter index 0 is stored as number 1.
    const std::uint16_t counterNo = BonusCounterNoBits(counter + 1);
    v.NowBonusFlag =
        static_cast<std::uint16_t>((v.NowBonusFlag & BonusCounterNoCleared) | signalBit | counterNo);
    // The type's judge word holds the same counter number bits as the flag.
    JudgeWordOf(v.BonusStatus_InGames, signalType) = counterNo;
    // Only BIG leaves the section words alone once games counter 1 is past the last hundred.
    MarkBonusSection(signalType == bstSignalType1 ? TSectionAboveLast::Skip : TSectionAboveLast::Cap);

    const QString memo = BonusStartMemoText(Core.GamesLogMemoSetting, signalBit, v.GamesValue,
                                            TBonusStartAssignment::CounterKnown, CounterCaption(counter));
    // The start row stores the carry-over, so the catch-up must come before AppendBonusStartRow;
    // BIG uses the stricter rule that needs games left.
    Chain.CarryOverCatchUp(signalType == bstSignalType1 ? TCatchUpRule::DuringWaitGamesLeft
                                                        : TCatchUpRule::DuringWait);
    LogWriter.AppendBonusStartRow(signalType, memo);
    Jobs.StartResets(signalType);
    // Only types with a line get a coins correction.
    if (HasLine(signalType))
        Jobs.GetCoinsCorrection(signalType);
}

void TBonusDetection::PayoutCheckStart(int signalType) {
    TDataCaptureLiveValues& v = Core.LiveValues;
    const std::uint16_t signalBit = SignalBitOf(signalType);
    AddBonusPinStateChange(PinStateChangeCode::BonusStart(signalBit));

    MarkJudgeCandidates(signalType, TCounterImageType::citPayoutCheck);
    Chain.CountAtPayoutCheckStart();
    Core.Notifier.Notify(&TDataCaptureListener::OnBonusStarted, signalType, NoBonusCounter);

    // The counter number bits stay: they name the counter last counted at a signal ON.
    v.NowBonusFlag = static_cast<std::uint16_t>(v.NowBonusFlag | signalBit | BonusJudge_Judging);
    JudgeWordOf(v.BonusStatus_InGames, signalType) = BonusJudge_Judging;
    MarkBonusSection(TSectionAboveLast::Cap);

    const QString memo = BonusStartMemoText(Core.GamesLogMemoSetting, signalBit, v.GamesValue,
                                            TBonusStartAssignment::BeingJudged, QString());
    Chain.CarryOverCatchUp(TCatchUpRule::DuringWait);
    LogWriter.AppendBonusStartRow(signalType, memo);
    Jobs.StartResets(signalType);
    // IsPayoutCheck is false for a type without a line, so no HasLine check is needed here.
    Jobs.GetCoinsCorrection(signalType);
}

void TBonusDetection::SignalOnEnd(int signalType, std::uint16_t& pinData) {
    TDataCaptureLiveValues& v = Core.LiveValues;
    const std::uint16_t signalBit = SignalBitOf(signalType);
    AddBonusPinStateChange(PinStateChangeCode::BonusEnd(signalBit));

    const std::int32_t counter = SignalOnCounterIndex(signalType);
    Core.SetCounterBlinkMode(BonusCounterDisplayItem(counter), TCounterBlinkType::cbtNormal, 0);
    Core.Notifier.Notify(&TDataCaptureListener::OnBonusEnded, signalType, counter);

    const QString memo = BonusEndMemoText(Core.GamesLogMemoSetting, signalBit, v.GamesValue,
                                          TBonusEndJudgement::CountedAtStart, CounterCaption(counter),
                                          v.CoinsValue.InBonus_GetCoins_NowBonus);
    LogWriter.AppendBonusEndRow(signalType, memo, TBonusEndStartRowStatus::Keep);

    // Only the signal bit is cleared; the counter number bits stay in the flag.
    v.NowBonusFlag = static_cast<std::uint16_t>(v.NowBonusFlag & ~signalBit);
    JudgeWordOf(v.BonusStatus_InGames, signalType) = 0;
    Jobs.SignalOnEndResets(signalType);
    ReCheckAfterBonusEnd(signalType, pinData);
}

void TBonusDetection::PayoutCheckEnd(int signalType, std::uint16_t& pinData) {
    TDataCaptureLiveValues& v = Core.LiveValues;
    const TBonusPinSetting& setting = PinSetting(signalType);
    const std::uint16_t signalBit = SignalBitOf(signalType);
    AddBonusPinStateChange(PinStateChangeCode::BonusEnd(signalBit));

    MarkJudgeCandidates(signalType, TCounterImageType::citNormal);
    // The pin setting chooses between the bonus's payout alone and its got coins as the input to
    // the judgement table.
    const std::int32_t coins =
        setting.CounterUp_PayoutCheck_AfterCheckType == TPayoutCheckAfterCheckType::pacPayoutCoins
            ? InBonusPayoutOnlyOf(v.CoinsValue, signalType)
            : InBonusGetCoinsOf(v.CoinsValue, signalType);
    const std::int32_t counter = JudgeBonusCounter(JudgmentTableOf(Core.SignalSetup, signalType), coins);
    // A miss gives no count and no blink, and the chain is told Missed.
    if (counter != NoBonusCounter) {
        CountBonus(counter);
        Core.SetCounterBlinkMode(
            BonusCounterDisplayItem(counter), TCounterBlinkType::cbtBlinkCount,
            CounterBlinkCountRule.Apply(setting.CounterUp_PayoutCount_CounterBlinkCount) + 1);
    }
    Chain.CountAtPayoutCheckEnd(signalType,
                                counter != NoBonusCounter ? TJudgeOutcome::Counted : TJudgeOutcome::Missed);
    Core.Notifier.Notify(&TDataCaptureListener::OnBonusEnded, signalType, counter);

    const QString memo = BonusEndMemoText(Core.GamesLogMemoSetting, signalBit, v.GamesValue,
                                          counter != NoBonusCounter ? TBonusEndJudgement::JudgedCounted
                                                                    : TBonusEndJudgement::JudgedMissed,
                                          CounterCaption(counter), v.CoinsValue.InBonus_GetCoins_NowBonus);

    const std::uint16_t judgedWord = JudgedBonusWord(counter);
    JudgeWordOf(v.BonusStatus_InGames, signalType) = judgedWord;
    // The returned first row is passed on to SINGamesCorrection below.
    const std::int32_t firstRow = RelabelJudgedGames(Core.CaptureLogs, signalType, judgedWord);
    // The engine's start-of-game copy is the current row's words; it follows them.
    std::uint16_t& onGameStart = JudgeWordOf(v.BonusStatus_OnGameStart, signalType);
    // Only a copy still marked as judging takes the judged word; any other value stays.
    if ((onGameStart & BonusJudge_Judging) != 0)
        onGameStart = judgedWord;
    Jobs.SINGamesCorrection(signalType, counter, firstRow);
    Core.Notifier.Notify(&TDataCaptureListener::OnGamesLogRedraw);

    // Unlike SignalOnEnd, which passes Keep, this end row passes Overwrite, because the start row
    // was written while the counter was still unknown.
    LogWriter.AppendBonusEndRow(signalType, memo, TBonusEndStartRowStatus::Overwrite);
    v.NowBonusFlag = static_cast<std::uint16_t>(v.NowBonusFlag & ~(signalBit | BonusJudge_Judging));
    // Another coin-judged bonus still being judged keeps the judging bit.
    if (AnyOtherBonusJudging(signalType))
        v.NowBonusFlag |= BonusJudge_Judging;
    Jobs.PayoutCheckEndResets(signalType, counter);
    // The judge word holds the judged value until after PayoutCheckEndResets and is cleared last.
    JudgeWordOf(v.BonusStatus_InGames, signalType) = 0;
    ReCheckAfterBonusEnd(signalType, pinData);
}

bool TBonusDetection::AnyOtherBonusJudging(int signalType) const {
    for (int type = 0; type < BonusSignalTypeCount; ++type) {
        if (type != signalType &&
            (JudgeWordOf(Core.LiveValues.BonusStatus_InGames, type) & BonusJudge_Judging) != 0)
            return true;
    }
    return false;
}

void TBonusDetection::ReCheckAfterBonusEnd(int signalType, std::uint16_t& pinData) const {
    if (HasLine(signalType))
        Composer.ReCheckAfterBonusEnd(signalType, pinData);
}

void TBonusDetection::BonusFlagFollowUps() {
    TDataCaptureLiveValues& v = Core.LiveValues;
    // When the flag has not changed, neither the carry-over nor the show mode is touched.
    if (v.NowBonusFlag == v.LastBonusFlag)
        return;
    Chain.CarryOverFollowUp(v.NowBonusFlag, v.LastBonusFlag);
    // The show mode is worked out again from the new flag, and the coins it selects are sent to
    // listeners.
    v.CoinsInBonusShowMode = CoinsInBonusShowModeFor(v.NowBonusFlag, Core.DataCaptureMachineConfig);
    Core.Notifier.Notify(
        &TDataCaptureListener::OnCoinsInBonusShowModeChanged,
        CoinsInBonusShowFor(v.CoinsInBonusShowMode, v.CoinsValue, Core.DataCaptureMachineConfig));
}
