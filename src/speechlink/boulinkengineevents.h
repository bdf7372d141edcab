#pragma once

#include "capture/datacapturelistener.h"
#include "speechlink/boulinkmessages.h"

#include <functional>

class TDataCapture;

// Turns the capture engine's events into speech link announcements: each event runs the
// matching message rule and hands the resulting texts to the sink, in order. While Active says
// no, events do nothing at all (the rules keep their state as it was). The program's speech
// link queues the texts; the command line's replay writes them out. A data reset clears the
// rules' state whether or not the link is active.
class TBouLinkEngineEvents : public TDataCaptureListener {
public:
    using TSink = std::function<void(const QString& text)>;
    using TActive = std::function<bool()>;

    // The engine and the messages must outlive this object; it adds itself to the engine's
    // listeners and removes itself when it goes.
    TBouLinkEngineEvents(TDataCapture& engine, TBouLinkMessages& messages, TActive active, TSink sink);
    ~TBouLinkEngineEvents() override;
    TBouLinkEngineEvents(const TBouLinkEngineEvents&) = delete;
    TBouLinkEngineEvents& operator=(const TBouLinkEngineEvents&) = delete;

    // The bonus counters as plain decimal numbers and their captions from the configuration in force.
    static TBouLinkCounterTexts CounterTexts(const TDataCapture& engine);

    // TDataCaptureListener
    void OnBonusStarted(int signalType, std::int32_t CounterIndex) override;
    void OnBonusEnded(int signalType, std::int32_t CounterIndex) override;
    void OnGameStarted(const TGameStartCounts& counted) override;
    void OnCoinCounted(TCoinEdge edge, const TCoinDisplayValues& display) override;
    void OnGameCoinInFinished(std::int32_t TotalCoinIn) override;
    void OnSpeechLinkReset() override;

private:
    void Emit(const QStringList& texts) const;

    TDataCapture& Engine;
    TBouLinkMessages& Messages;
    TActive Active;
    TSink Sink;
};
