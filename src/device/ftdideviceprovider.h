#pragma once

#include "device/deviceprovider.h"
#include "device/ftdilibrary.h"

// The FT245RL interface through libftdi1: lists the attached chips, opens one by serial number
// and puts it into asynchronous bit-bang mode with all eight lines as inputs. A set-up step that
// fails closes the device again and reports the step.
class TFtdiDeviceProvider : public TSampleDeviceProvider {
public:
    static constexpr int VendorId = 0x0403;
    static constexpr int ProductId = 0x6001;
    static constexpr unsigned char LatencyTimerMs = 10;
    // Sizes of the string buffers when listing (serial number, description).
    static constexpr int SerialNumberBufferSize = 16;
    static constexpr int DescriptionBufferSize = 64;
    // Longest serial number handed to the open call.
    static constexpr int SerialNumberMaxLength = 49;

    explicit TFtdiDeviceProvider(const TFtdiFunctions& functions);

    TDeviceSearchResult Search() override;
    // Any serial number may name an FT245RL.
    bool Owns(const QString& serialNumber) const override { return !serialNumber.isEmpty(); }
    TDeviceRateKind RateKind() const override { return TDeviceRateKind::Measured; }
    TDeviceOpenResult Open(const QString& serialNumber, TDeviceSpeedType speed) override;

    // What an ftdi_usb_open_desc result means for the user: -4 (the device cannot be opened) and
    // -8 (its strings cannot be read) come from missing access rights, -5 from another program
    // that has claimed the device.
    static TDeviceOpenError OpenErrorFromCode(int code);

private:
    // Resets the opened chip and sets its latency timer, bit-bang mode and clock. The first step
    // that fails, with the library's code, or None.
    TDeviceSetupStep SetUp(ftdi_context* context, TDeviceSpeedType speed, int& code) const;

    TFtdiFunctions Functions;
};
