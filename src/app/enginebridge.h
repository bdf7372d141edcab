#pragma once

#include "capture/datacapture.h"
#include "capture/datacapturelistener.h"
#include "device/datacapturedevice.h"

// Connects the device side and the capture engine: each processing tick's samples go to the
// engine, and an engine that cannot go on (a full log) stops the device.
class TEngineBridge final : public TSampleConsumer, public TDataCaptureListener {
public:
    TEngineBridge(TDataCapture& engine, TDataCaptureDevice& device) : Engine(engine), Device(device) {
        Engine.AddListener(this);
        Device.SetSampleConsumer(this);
    }
    ~TEngineBridge() override {
        Device.SetSampleConsumer(nullptr);
        Engine.RemoveListener(this);
    }
    TEngineBridge(const TEngineBridge&) = delete;
    TEngineBridge& operator=(const TEngineBridge&) = delete;

    void processSamples(std::span<const uint8_t> samples) override { Engine.processSamples(samples); }
    // Called from inside the device's tick: the stop must not wait for that tick.
    void OnDataCaptureStopRequested(TDataCaptureStopReason) override { Device.DataCapture_Stop(); }

private:
    TDataCapture& Engine;
    TDataCaptureDevice& Device;
};
