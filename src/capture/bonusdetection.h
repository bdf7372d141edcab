#pragma once

#include "capture/bonuschain.h"
#include "capture/bonusjobs.h"
#include "capture/bonussignalcompose.h"
#include "capture/capturelogwriter.h"
#include "capture/datacapturecore.h"

#include <cstdint>

// Bonus detection on a pin change: composes the fixed signal word, runs the start or end of each
// signal type whose bit changed (BIG, REG, ART, then OPT) with its counter, chain, log rows, memo
// texts and jobs, and afterwards the follow-ups of a changed bonus flag (carry-over, coin display
// mode). A signal type counts its bonus either when its signal turns ON, on the configured
// counter, or at its end on the counter whose coin threshold its coins reached. Main thread only.
class TBonusDetection {
public:
    TBonusDetection(TDataCaptureCore& core, TCaptureLogWriter& logWriter)
        : Core(core), LogWriter(logWriter), Composer(core), Jobs(core), Chain(core) {}

    std::uint16_t ComposeFixedSignalData(std::uint16_t newPinData) const {
        return Composer.ComposeFixedSignalData(newPinData);
    }

    // Runs the starts and ends for the new fixed signal word against LastFixedSignalData. The
    // re-check after a bonus end may set lines of pinData (the new fixed pin word) OFF again.
    void DetectBonusSignals(std::uint16_t fixedSignalData, std::uint16_t& pinData);

    // At the end of a pin change when NowBonusFlag differs from LastBonusFlag.
    void BonusFlagFollowUps();

private:
    enum class TSectionAboveLast { Skip, Cap };

    void SignalOnStart(int signalType);
    void PayoutCheckStart(int signalType);
    void SignalOnEnd(int signalType, std::uint16_t& pinData);
    void PayoutCheckEnd(int signalType, std::uint16_t& pinData);

    // Whether a signal type judges its bonus by its coins; OPT never does.
    bool IsPayoutCheck(int signalType) const;
    // The bonus counter a signal-ON count goes to.
    std::int32_t SignalOnCounterIndex(int signalType) const;
    const TBonusPinSetting& PinSetting(int signalType) const;
    const QString& CounterCaption(std::int32_t CounterIndex) const;
    void CountBonus(std::int32_t CounterIndex);
    // The blink a counter item gets when a bonus is counted on it at signal ON.
    void SetSignalOnBlink(std::int32_t CounterIndex, const TBonusPinSetting& setting);
    // The candidate counters of a coin-judged bonus: marked while it is judged, normal afterwards.
    void MarkJudgeCandidates(int signalType, TCounterImageType imageType);
    // ORs the bonus flag into the section word of games counter 1's hundred.
    void MarkBonusSection(TSectionAboveLast rule);
    void AddBonusPinStateChange(std::uint16_t changeCode);
    void ReCheckAfterBonusEnd(int signalType, std::uint16_t& pinData) const;
    bool AnyOtherBonusJudging(int signalType) const;

    TDataCaptureCore& Core;
    TCaptureLogWriter& LogWriter;
    TBonusSignalComposer Composer;
    TBonusJobs Jobs;
    TBonusChain Chain;
};
