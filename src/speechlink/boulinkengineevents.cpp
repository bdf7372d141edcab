/*
 * Each engine callback first asks Active, then has the messages object build that event's texts
 * from the engine's current values and passes them to the sink in list order. The constructor
 * registers the object with the engine and the destructor removes it, so its callbacks stop when
 * it goes. The reset handler alone skips the Active check.
 */
#include "speechlink/boulinkengineevents.h"

#include "capture/datacapture.h"

#include <utility>

TBouLinkEngineEvents::TBouLinkEngineEvents(TDataCapture& engine, TBouLinkMessages& messages, TActive active,
                                           TSink sink)
    : Engine(engine), Messages(messages), Active(std::move(active)), Sink(std::move(sink)) {
    // Registered last, after all members are initialised, so a callback never meets a half-built
    // object.
    Engine.AddListener(this);
}

TBouLinkEngineEvents::~TBouLinkEngineEvents() {
    Engine.RemoveListener(this);
}

// Index i of Counts and Captions belongs to counter i, which the message rules put in place of
// "[C(i+1)]" and "[T(i+1)]".
TBouLinkCounterTexts TBouLinkEngineEvents::CounterTexts(const TDataCapture& engine) {
    TBouLinkCounterTexts texts;
    const TDataCaptureLiveValues& values = engine.Values();
    const TXMLMachineConfigSetting& config = engine.DataCaptureMachineConfig();
    for (int i = 0; i < BouLinkBonusCounterCount; ++i) {
        texts.Counts[i] = QString::number(values.BonusValue.BonusCount[i]);
        texts.Captions[i] = config.BonusCounter.CounterSetting[i].CounterCaption;
    }
    return texts;
}

// Texts go out one at a time in list order; an empty list sends nothing.
void TBouLinkEngineEvents::Emit(const QStringList& texts) const {
    for (const QString& text : texts)
        Sink(text);
}

void TBouLinkEngineEvents::OnBonusStarted(int /*signalType*/, std::int32_t CounterIndex) {
    if (Active())
        Emit(Messages.BonusStartMessage(CounterIndex, CounterTexts(Engine)));
}

void TBouLinkEngineEvents::OnBonusEnded(int /*signalType*/, std::int32_t CounterIndex) {
    if (Active())
        Emit(Messages.BonusEndMessage(CounterIndex, CounterTexts(Engine)));
}

// GamesMessage only runs while active, so the games it compares with are the last ones seen while
// the link was on.
void TBouLinkEngineEvents::OnGameStarted(const TGameStartCounts& /*counted*/) {
    if (Active())
        Emit(Messages.GamesMessage(std::as_const(Engine).Values().GamesValue));
}

// The three records are checked one after another, so one coin can give up to three announcements:
// highest total, best holding, best continuous.
void TBouLinkEngineEvents::OnCoinCounted(TCoinEdge /*edge*/, const TCoinDisplayValues& display) {
    if (!Active())
        return;
    const TDataCaptureLiveValues& values = std::as_const(Engine).Values();
    if (display.NewHighest)
        Emit(Messages.UpdateCoinCount(TBouLinkCoinRecord::HighestTotalCoin,
                                      values.CoinsValue.Result_CoinsHighestCount));
    if (display.NewBestHolding)
        Emit(Messages.UpdateCoinCount(TBouLinkCoinRecord::BestHoldingCoin,
                                      values.CoinsValue.Result_BestHoldingCoinsCount));
    if (display.NewBestContinuousTotal)
        Emit(Messages.UpdateCoinCount(TBouLinkCoinRecord::BestContinuousCoin,
                                      values.CoinsContinuousTotalValue.Result_BestContinuousTotal));
}

void TBouLinkEngineEvents::OnGameCoinInFinished(std::int32_t TotalCoinIn) {
    if (Active())
        Emit(Messages.UpdateTotalCoinIn(TotalCoinIn));
}

// A reset clears the rules' state even while the link is off: check points kept from the
// previous play would silence the new play's first records once the link is switched on.
void TBouLinkEngineEvents::OnSpeechLinkReset() {
    Messages.CountReset();
}
