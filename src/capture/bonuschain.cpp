/*
 * Keeps the bonus chain count and the coin carry-over in the live values of the shared
 * TDataCaptureCore. A bonus counted at signal ON goes through CountAtSignalOnStart. A coin-judged
 * bonus goes through CountAtPayoutCheckStart and later CountAtPayoutCheckEnd. Both paths advance
 * the chain index and, when counted, the now count, which may also raise the best count. With
 * chain counting off, each call sets a single-bonus chain instead. The carry-over methods copy
 * ContinuousTotal at a bonus start and set ClearRemainGames when a signal bit of the bonus flag
 * changes.
 */
#include "capture/bonuschain.h"

namespace {
// Negative, so that both catch-up rules (>= 0 and > 0) read a running bonus as not waiting.
constexpr std::int32_t BonusRunningRemainGames = -1;
} // namespace

bool TBonusChain::ChainCountUpEnabled() const {
    return Core.DataCaptureMachineConfig.BonusChainCountUPSetting.BonusChainCountUPEnabled;
}

void TBonusChain::RiseNowChainCount(int signalType) {
    const TXMLMachineConfigSetting& config = Core.DataCaptureMachineConfig;
    const TBonusChainCountUPSetting& setting = config.BonusChainCountUPSetting;
    // Any type other than 1, 2 and 3 takes the OPT flag.
    const bool countsIntoChain = signalType == bstSignalType1   ? setting.CountUpEnabled_SignalBIG
                                 : signalType == bstSignalType2 ? setting.CountUpEnabled_SignalREG
                                 : signalType == bstSignalType3 ? setting.CountUpEnabled_SignalART
                                                                : setting.CountUpEnabled_SignalOPT;
    // A bonus whose pin setting disables the slump graph separator never raises the now count,
    // though the count is still shown.
    const bool separator = !config.BonusPinSetting[static_cast<std::size_t>(signalType)]
                                .Job_BonusStart_DisabledSlumpGraphSeparator;
    TBonusChainValue& chain = Core.LiveValues.BonusValue.BonusChainStatus;
    if (countsIntoChain && separator) {
        // The count is 16 bits wide and wraps from 65535 to 0.
        chain.NowBonusChainCount = static_cast<std::uint16_t>(chain.NowBonusChainCount + 1);
        Core.SetCounterBlinkMode(TCounterDisplayItem::BonusChainNow, TCounterBlinkType::cbtBlinkCount,
                                 ChainBlinkCount);
    }
    Core.BonusChainNowCountSetValue(chain.NowBonusChainCount);
    // Example: now 3 and best 2 make best 3, and the best item blinks ChainBlinkCount times; now 2
    // and best 3 leave best alone.
    if (chain.NowBonusChainCount > chain.Result_BestBonusChainCount) {
        chain.Result_BestBonusChainCount = chain.NowBonusChainCount;
        Core.BonusChainBestCountSetValue(chain.Result_BestBonusChainCount);
        Core.SetCounterBlinkMode(TCounterDisplayItem::BonusChainBest, TCounterBlinkType::cbtBlinkCount,
                                 ChainBlinkCount);
    }
}

void TBonusChain::SetSingleChain(std::uint16_t count) {
    TBonusChainValue& chain = Core.LiveValues.BonusValue.BonusChainStatus;
    chain.BonusChainIndex = 1;
    chain.NowBonusChainCount = count;
    Core.BonusChainNowCountSetValue(chain.NowBonusChainCount);
}

void TBonusChain::CountAtSignalOnStart(int signalType) {
    if (!ChainCountUpEnabled()) {
        SetSingleChain(1);
        return;
    }
    TBonusChainValue& chain = Core.LiveValues.BonusValue.BonusChainStatus;
    chain.BonusChainIndex = static_cast<std::uint16_t>(chain.BonusChainIndex + 1);
    RiseNowChainCount(signalType);
}

void TBonusChain::CountAtPayoutCheckStart() {
    if (!ChainCountUpEnabled()) {
        SetSingleChain(1);
        return;
    }
    TBonusChainValue& chain = Core.LiveValues.BonusValue.BonusChainStatus;
    chain.BonusChainIndex = static_cast<std::uint16_t>(chain.BonusChainIndex + 1);
}

void TBonusChain::CountAtPayoutCheckEnd(int signalType, TJudgeOutcome outcome) {
    if (!ChainCountUpEnabled()) {
        // A counted judgement shows a chain of 1, a missed one a chain of 0.
        SetSingleChain(outcome == TJudgeOutcome::Counted ? 1 : 0);
        return;
    }
    if (outcome == TJudgeOutcome::Counted)
        RiseNowChainCount(signalType);
    else
        Core.BonusChainNowCountSetValue(Core.LiveValues.BonusValue.BonusChainStatus.NowBonusChainCount);
}

void TBonusChain::CarryOverCatchUp(TCatchUpRule rule) {
    TCoinsContinuousTotalValue_New_c1& carry = Core.LiveValues.CoinsContinuousTotalValue;
    // Example: ClearRemainGames 0 copies ContinuousTotal_2nd under DuringWait but not under
    // DuringWaitGamesLeft; 5 copies under both; -1 (a bonus running) under neither.
    const bool waiting =
        rule == TCatchUpRule::DuringWait ? carry.ClearRemainGames >= 0 : carry.ClearRemainGames > 0;
    if (waiting)
        carry.ContinuousTotal = carry.ContinuousTotal_2nd;
}

void TBonusChain::CarryOverFollowUp(std::uint16_t nowBonusFlag, std::uint16_t lastBonusFlag) {
    // Bits outside SignalBit_AllTypes, such as the judging bit, do not trigger the follow-up; only
    // a change in some signal type's bit does.
    if (!ChainCountUpEnabled() || ((nowBonusFlag ^ lastBonusFlag) & SignalBit_AllTypes) == 0)
        return;
    TCoinsContinuousTotalValue_New_c1& carry = Core.LiveValues.CoinsContinuousTotalValue;
    // Any signal bit still set means a bonus runs. Once all are cleared, the waiting games count
    // from ResetWaitGames.
    if ((nowBonusFlag & SignalBit_AllTypes) != 0) {
        carry.AuthorizeAddCoins = 1;
        carry.ClearRemainGames = BonusRunningRemainGames;
    } else {
        carry.ClearRemainGames = Core.DataCaptureMachineConfig.BonusChainCountUPSetting.ResetWaitGames;
    }
}
