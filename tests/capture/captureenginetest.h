#pragma once

#include "capture/datacapture.h"
#include "capture/datacaptureclock.h"
#include "datacapturetestsupport.h"
#include "pinstreambuilder.h"

#include "core/statushistory.h"
#include "machineconfig/machineconfigsetting.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

// A machine configuration for the tests: BIG on pin 3, REG on pin 4, ART not used; outside a
// bonus games count into the total and games counter 1.
TXMLMachineConfigSetting TestMachineConfig();

// Records the counting and log events of the engine as text lines, in order.
class TCaptureEventSpy : public TDataCaptureListener {
public:
    std::vector<std::string> Events;
    std::vector<TCoinDisplayValues> CoinDisplays;

    void OnGameStarted(const TGameStartCounts& counted) override;
    void OnCoinCounted(TCoinEdge edge, const TCoinDisplayValues& display) override;
    void OnCoinsContinuousTotalChanged() override { Events.emplace_back("CoinsContinuousTotalChanged"); }
    void OnBonusChainNowCountShown(std::int32_t Value) override;
    void OnGameCoinInFinished(std::int32_t TotalCoinIn) override;
    void OnGamesLogRowFinished(std::int32_t GamesLogIndex, TPayoutWindow payout) override;
    void OnLatePayoutSettled(std::int32_t PayoutStartIndex, std::int32_t GamesLogIndex) override;
    void OnBonusLogRowWritten(std::int32_t BonusLogIndex) override;
    void OnDataCaptureStopRequested(TDataCaptureStopReason reason) override;
    void OnPinMonitorRawData(std::uint8_t RawData) override;
    void OnPinMonitorFixedSignal(std::uint16_t FixedSignalData) override;

    // The events whose text starts with prefix.
    std::vector<std::string> With(const std::string& prefix) const;
};

// An engine with the test configuration, a virtual clock and an event spy.
class CaptureEngineTest : public ::testing::Test {
protected:
    static constexpr double StartDateTime = 46023.0; // 2026-01-01

    CaptureEngineTest();
    ~CaptureEngineTest() override { Engine.RemoveListener(&Spy); }

    // Takes the configuration into use (through its file bytes, as a data log file would).
    void UseConfig(const TXMLMachineConfigSetting& config);
    // Runs the stream through processSamples in cycles of cycleSamples samples.
    TProcessSamplesResult Run(const TPinStreamBuilder& stream, std::size_t cycleSamples = 234);

    const TGamesValue& Games() const { return Engine.Values().GamesValue; }
    const TCoinsValue_New_c1& Coins() const { return Engine.Values().CoinsValue; }
    // The change codes in the pin state change log, oldest first.
    std::vector<std::uint16_t> PinLogCodes() const;

    TFakeMessagePresenter Presenter;
    TAppStatus Status;
    TSampleDataCaptureClock Clock{StartDateTime};
    TDataCapture Engine{Presenter, Status};
    TCaptureEventSpy Spy;
};
