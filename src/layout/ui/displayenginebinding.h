#pragma once

#include "capture/datacapturelistener.h"
#include "datalog/datalogloadlistener.h"

#include <QObject>
#include <QTimer>

#include <cstdint>
#include <optional>

class TDataCapture;
class TFPCounter;
class TMainDisplay;

// Drives the main display from the capture engine: counter values as games and coins are
// counted, ratios, blink modes and display states, the coin difference item's bonus colouring
// and caption, the machine configuration's captions and the scene picture. The counters blink on
// the engine's blink timer ticks. The slump graph reads the bonus log and the coin payout log the
// games log, so both show a loaded or reset session as soon as the engine renews its items.
//
// Values are read from the engine while it reports; a counter is only redrawn when its value
// differs from what it shows, so a full renewal does not replay every value-change effect.
class TDisplayEngineBinding : public QObject, public TDataCaptureListener, public TDataLogLoadListener {
    Q_OBJECT
public:
    // Registers with the engine; both must outlive the binding.
    TDisplayEngineBinding(TDataCapture& engine, TMainDisplay& display, QObject* parent = nullptr);
    ~TDisplayEngineBinding() override;
    TDisplayEngineBinding(const TDisplayEngineBinding&) = delete;
    TDisplayEngineBinding& operator=(const TDisplayEngineBinding&) = delete;

    // Shows the coin difference the way the engine's coin display mode asks (normally called
    // from the engine's reports; public for a change of mode the engine does not report).
    void ShowCoinsInBonusMode();

    void OnCounterValuesRenewed(const TCounterDerivedValues& derived) override;
    void OnBonusCounterValueShown(int BonusIndex, std::int32_t Value) override;
    void OnBonusRatiosChanged() override;
    void OnBonusChainNowCountShown(std::int32_t Value) override;
    void OnBonusChainBestCountShown(std::int32_t Value) override;
    void OnCounterBlinkModeChanged(TCounterDisplayItem item) override;
    void OnCounterImageTypeChanged(TCounterDisplayItem item) override;
    void OnGameStarted(const TGameStartCounts& counted) override;
    void OnGamesValueChanged() override;
    void OnCoinsInBonusShowModeChanged(const TCoinsInBonusShow& show) override;
    void OnCounterBlinkTimer() override;
    void OnCoinCounted(TCoinEdge edge, const TCoinDisplayValues& display) override;
    void OnCoinsContinuousTotalChanged() override;
    void OnMachineConfigLoaded(TMachineConfigLoadResult result) override;
    void OnSceneBonusFlagChanged(std::uint16_t BonusFlag) override;
    void OnSlumpGraphRebuild() override;
    void OnGamesLogRowFinished(std::int32_t GamesLogIndex, TPayoutWindow payout) override;
    void OnLatePayoutSettled(std::int32_t PayoutStartIndex, std::int32_t GamesLogIndex) override;
    void OnCoinPayoutLogInit() override;
    void OnCoinPayoutLogStartIndex(std::int32_t GamesLogIndex) override;
    void OnCoinChartCleared() override;
    void OnHitZoneCleared() override;
    void OnTextInformationValuesRenewed() override;
    void OnTextInformationRedrawAll() override;
    void OnTextInformationChangeItemsStatusRenew() override;

    // A data log load rebuilds the coin chart in bulk and the hit zones from the loaded logs.
    void OnCoinChartBulkBegin(std::int32_t skipCount) override;
    void OnCoinChartAddPoint(std::uint16_t modeWord, std::int32_t gamesLogIndex, std::int32_t totalCoinOut,
                             std::int32_t totalCoinIn) override;
    void OnCoinChartBulkEnd(std::int32_t skipCount) override;
    void OnBonusHitZonesReset(std::int32_t nowGames1st) override;

private:
    TFPCounter& CounterOf(TCounterDisplayItem item) const;
    // The value the coin difference item shows in the current coin display mode.
    std::int32_t CoinDifferenceShown() const;
    // The four games counters, as the engine holds them now.
    void ShowGamesCounters();
    // The text information item takes every value of the engine's records and its ratios.
    void RenewTextInfomation();
    // The machine configuration's expected payout ratios go to the coin chart.
    void ApplyMachinePayoutRatios();

    TDataCapture& Engine;
    TMainDisplay& Display;
    std::optional<std::uint16_t> ShownCoinsInBonusMode;
};
