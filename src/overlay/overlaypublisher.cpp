/*
 * Turns the capture engine's events into the overlay's JSON state. Each event handler marks the
 * state changed or rebuilds the coin chart. State and StateText build the JSON and its compact
 * text only when they are read, and TakeChanges returns the values that differ from the last state
 * handed out. The publisher registers with the engine, which it holds by reference, when
 * constructed and unregisters when destroyed.
 */
#include "overlay/overlaypublisher.h"

#include "capture/datacapture.h"
#include "overlay/overlaystate.h"

#include <QJsonDocument>

TOverlayPublisher::TOverlayPublisher(TDataCapture& engine) : Engine(engine) {
    // The chart is built and the baseline taken before registering, so the first TakeChanges
    // compares against the state at construction.
    RebuildChart();
    Baseline = State();
    Engine.AddListener(this);
}

TOverlayPublisher::~TOverlayPublisher() {
    Engine.RemoveListener(this);
}

const QJsonObject& TOverlayPublisher::State() {
    // Rebuilding the JSON also makes the serialized text out of date. StateText checks that flag
    // separately, so the compact text is produced only when it is asked for.
    if (Stale) {
        Current = OverlayStateJson(Engine, Chart);
        Stale = false;
        TextStale = true;
    }
    return Current;
}

const QByteArray& TOverlayPublisher::StateText() {
    State();
    if (TextStale) {
        CurrentText = QJsonDocument(Current).toJson(QJsonDocument::Compact);
        TextStale = false;
    }
    return CurrentText;
}

// The baseline moves to the new state even when nothing differs, so each difference is returned by
// at most one call.
std::optional<QJsonObject> TOverlayPublisher::TakeChanges() {
    if (!Stale)
        return std::nullopt;
    const QJsonObject& state = State();
    QJsonObject changed = ChangedOverlayValues(Baseline, state);
    Baseline = state;
    if (changed.isEmpty())
        return std::nullopt;
    return changed;
}

void TOverlayPublisher::RebuildChart() {
    Chart.Rebuild(Engine.Logs());
    MarkChanged();
}

void TOverlayPublisher::OnCounterValuesRenewed(const TCounterDerivedValues&) {
    // A reset, a load or a change of the counters: the logs may be new as well.
    RebuildChart();
}

void TOverlayPublisher::OnBonusCounterValueShown(int, std::int32_t) {
    MarkChanged();
}
void TOverlayPublisher::OnBonusChainNowCountShown(std::int32_t) {
    MarkChanged();
}
void TOverlayPublisher::OnBonusChainBestCountShown(std::int32_t) {
    MarkChanged();
}
void TOverlayPublisher::OnGameStarted(const TGameStartCounts&) {
    MarkChanged();
}
void TOverlayPublisher::OnCoinCounted(TCoinEdge, const TCoinDisplayValues&) {
    MarkChanged();
}
void TOverlayPublisher::OnBonusStarted(int, std::int32_t) {
    MarkChanged();
}
void TOverlayPublisher::OnBonusEnded(int, std::int32_t) {
    MarkChanged();
}
void TOverlayPublisher::OnMachineConfigLoaded(TMachineConfigLoadResult) {
    MarkChanged();
}
void TOverlayPublisher::OnSceneBonusFlagChanged(std::uint16_t) {
    MarkChanged();
}
void TOverlayPublisher::OnCoinChartCleared() {
    RebuildChart();
}

// The finished row's coin count is read back from the engine's logs. AddGame keeps the row only if
// it falls on the chart's current step.
void TOverlayPublisher::OnGamesLogRowFinished(std::int32_t GamesLogIndex, TPayoutWindow) {
    Chart.AddGame(GamesLogIndex, CalcCoinDifference(Engine.Logs().GamesLogData(GamesLogIndex).CoinsCount));
    MarkChanged();
}
