#pragma once

#include "capture/datacapturelistener.h"
#include "overlay/overlaycoinchart.h"

#include <QByteArray>
#include <QJsonObject>

#include <optional>

class TDataCapture;

// Follows the engine for the overlay: notes that something changed, keeps the coin chart and
// builds the state JSON only when it is asked for after a change, so that any number of requests
// between two games cost one build. Main thread only, like the engine.
class TOverlayPublisher : public TDataCaptureListener {
public:
    explicit TOverlayPublisher(TDataCapture& engine);
    ~TOverlayPublisher() override;
    TOverlayPublisher(const TOverlayPublisher&) = delete;
    TOverlayPublisher& operator=(const TOverlayPublisher&) = delete;

    // The current state.
    const QJsonObject& State();
    // The current state as compact JSON text.
    const QByteArray& StateText();

    // The top-level values that changed since the last call (or since the publisher was made),
    // or nothing when none did. What it returns becomes the base of the next call.
    std::optional<QJsonObject> TakeChanges();
    // The state the last TakeChanges compared with: a client that starts from it and applies every
    // later change has the current state.
    const QJsonObject& Published() const { return Baseline; }

    // TDataCaptureListener
    void OnCounterValuesRenewed(const TCounterDerivedValues& derived) override;
    void OnBonusCounterValueShown(int BonusIndex, std::int32_t Value) override;
    void OnBonusRatiosChanged() override { MarkChanged(); }
    void OnBonusChainNowCountShown(std::int32_t Value) override;
    void OnBonusChainBestCountShown(std::int32_t Value) override;
    void OnGamesValueChanged() override { MarkChanged(); }
    void OnGameStarted(const TGameStartCounts& counted) override;
    void OnCoinCounted(TCoinEdge edge, const TCoinDisplayValues& display) override;
    void OnBonusStarted(int signalType, std::int32_t CounterIndex) override;
    void OnBonusEnded(int signalType, std::int32_t CounterIndex) override;
    void OnGamesLogRowFinished(std::int32_t GamesLogIndex, TPayoutWindow payout) override;
    void OnMachineConfigLoaded(TMachineConfigLoadResult result) override;
    void OnSceneBonusFlagChanged(std::uint16_t BonusFlag) override;
    void OnCoinChartCleared() override;

private:
    void MarkChanged() { Stale = true; }
    void RebuildChart();

    TDataCapture& Engine;
    TOverlayCoinChart Chart;
    QJsonObject Current;
    QByteArray CurrentText;
    QJsonObject Baseline;
    bool Stale = true;
    bool TextStale = true;
};
