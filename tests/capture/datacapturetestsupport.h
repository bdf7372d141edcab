#pragma once

#include "capture/datacapture.h"
#include "capture/datacapturelistener.h"
#include "core/messagepresenter.h"

#include <QByteArray>
#include <QString>

#include <cstring>
#include <string>
#include <vector>

// A message dialog that answers with a preset result and remembers what it was asked.
class TFakeMessagePresenter : public TMessagePresenter {
public:
    struct TShownDialog {
        TMsgDialogType Type = TMsgDialogType::Information;
        QString Caption;
        QString Text;
    };

    int Answer = TMsgDialogResult::No;
    std::vector<TShownDialog> Shown;

    int ShowMyMsgDialog(TMsgDialogType type, const QString& caption, const QString& text) override {
        Shown.push_back(TShownDialog{type, caption, text});
        return Answer;
    }
    void ShowMyMsgDialogNoModal(TMsgDialogType type, const QString& caption, const QString& text) override {
        Shown.push_back(TShownDialog{type, caption, text});
    }
    void CloseMyMsgDialog() override {}
};

// Records every notification as one line of text, in order.
class TListenerSpy : public TDataCaptureListener {
public:
    std::vector<std::string> Events;
    TCounterDerivedValues LastDerived;

    void OnCounterValuesRenewed(const TCounterDerivedValues& derived) override;
    void OnBonusCounterValueShown(int BonusIndex, std::int32_t Value) override;
    void OnBonusRatiosChanged() override { Events.emplace_back("BonusRatiosChanged"); }
    void OnBonusChainNowCountShown(std::int32_t Value) override;
    void OnBonusChainBestCountShown(std::int32_t Value) override;
    void OnCounterBlinkModeChanged(TCounterDisplayItem item) override;
    void OnCounterImageTypeChanged(TCounterDisplayItem item) override;
    void OnSceneBonusFlagChanged(std::uint16_t BonusFlag) override;
    void OnHitZoneCleared() override { Events.emplace_back("HitZoneCleared"); }
    void OnCoinChartCleared() override { Events.emplace_back("CoinChartCleared"); }
    void OnTextInformationValuesRenewed() override { Events.emplace_back("TextInformationValuesRenewed"); }
    void OnTextInformationRedrawAll() override { Events.emplace_back("TextInformationRedrawAll"); }
    void OnCoinPayoutLogInit() override { Events.emplace_back("CoinPayoutLogInit"); }
    void OnCoinPayoutLogStartIndex(std::int32_t GamesLogIndex) override;
    void OnSlumpGraphRebuild() override { Events.emplace_back("SlumpGraphRebuild"); }
    void OnGamesLogWindowStatusRenew() override { Events.emplace_back("GamesLogWindowStatusRenew"); }
    void OnBonusLogRedraw() override { Events.emplace_back("BonusLogRedraw"); }
    void OnPayoutCountReset() override { Events.emplace_back("PayoutCountReset"); }
    void OnPinMonitorPayoutLogPosition(std::int32_t GamesLogIndex) override;
    void OnPinMonitorFixedSignal(std::uint16_t FixedSignalData) override;
    void OnPinMonitorBonusFlag(std::uint16_t BonusFlag) override;
    void OnPinStateChangeLogCleared() override { Events.emplace_back("PinStateChangeLogCleared"); }
    void OnVirtualBalanceReset() override { Events.emplace_back("VirtualBalanceReset"); }
    void OnSpeechLinkReset() override { Events.emplace_back("SpeechLinkReset"); }
};

// The events CounterValueAllRenew sends for the engine's current values.
std::vector<std::string> ExpectedRenewEvents(const TDataCapture& engine);

// Puts the engine in the middle of a BIG bonus counted on bonus counter 2, with a REG that missed
// its coin threshold earlier, 1234 games played, unsaved data, memos and blinking counters.
void FillRunningBonusState(TDataCapture& engine);

// Every piece of engine state as bytes, so two states compare exactly.
QByteArray EngineStateBytes(const TDataCapture& engine);

template <typename T> bool SameBytes(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

template <typename T> QByteArray RecordBytes(const T& record) {
    return QByteArray(reinterpret_cast<const char*>(&record), static_cast<qsizetype>(sizeof(T)));
}

// The games row index FillRunningBonusState leaves as current.
inline constexpr std::int32_t FilledGamesLogDataCount = 1234;
