/*
 * Drives libftdi1 through the run-time function table to list FT245RL chips and open one. Search()
 * enumerates by vendor and product id on one context and reads each chip's strings on a second
 * one. Open() opens a chip by serial number and runs SetUp() in its fixed order. On success it
 * hands the context to a TFtdiSampleSource, which then owns it. Each context is held in a
 * unique_ptr whose deleter calls the table's ftdi_free, so early returns free it.
 */
#include "device/ftdideviceprovider.h"

#include "device/devicespeed.h"
#include "device/ftdisamplesource.h"

#include <array>
#include <memory>

namespace {

// Frees a libftdi context through the table.
struct TContextDeleter {
    // The free function is stored in each deleter because it comes from the loaded table, not from
    // a linked symbol.
    decltype(&::ftdi_free) Free = nullptr;
    void operator()(ftdi_context* context) const {
        if (context)
            Free(context);
    }
};
using TContextPtr = std::unique_ptr<ftdi_context, TContextDeleter>;

// The result of ftdi_usb_get_strings2 when the device cannot be opened to read them.
constexpr int GetStringsOpenFailed = -4;

// Returns the library's message for the context, converted from the local 8-bit encoding, or an
// empty string when it gives none.
QString ErrorString(const TFtdiFunctions& functions, ftdi_context* context) {
    const char* text = functions.ftdi_get_error_string(context);
    return text ? QString::fromLocal8Bit(text) : QString();
}

} // namespace

TFtdiDeviceProvider::TFtdiDeviceProvider(const TFtdiFunctions& functions) : Functions(functions) {}

TDeviceOpenError TFtdiDeviceProvider::OpenErrorFromCode(int code) {
    switch (code) {
    case -4:
    case -8:
        return TDeviceOpenError::PermissionDenied;
    case -5:
        return TDeviceOpenError::Busy;
    default:
        return code < 0 ? TDeviceOpenError::Failed : TDeviceOpenError::None;
    }
}

TDeviceSetupStep TFtdiDeviceProvider::SetUp(ftdi_context* context, TDeviceSpeedType speed, int& code) const {
    // A chip left in serial mode or at another clock would deliver bytes at the wrong rate, which
    // the counting cannot tell from play: every step has to take.
    code = Functions.ftdi_usb_reset(context);
    if (code < 0)
        return TDeviceSetupStep::Reset;
    code = Functions.ftdi_set_latency_timer(context, LatencyTimerMs);
    if (code < 0)
        return TDeviceSetupStep::LatencyTimer;
    code = Functions.ftdi_set_bitmode(context, 0x00, BITMODE_BITBANG);
    if (code < 0)
        return TDeviceSetupStep::BitBangMode;
    // After bit-bang mode is on, so that libftdi applies its bit-bang factor.
    code = Functions.ftdi_set_baudrate(context, LibFtdiBitBangBaudRate(speed));
    if (code < 0)
        return TDeviceSetupStep::BaudRate;
    return TDeviceSetupStep::None;
}

TDeviceSearchResult TFtdiDeviceProvider::Search() {
    TDeviceSearchResult result;
    const TContextPtr listContext(Functions.ftdi_new(), TContextDeleter{Functions.ftdi_free});
    if (!listContext)
        return result;
    ftdi_device_list* list = nullptr;
    const int found = Functions.ftdi_usb_find_all(listContext.get(), &list, VendorId, ProductId);
    if (found > 0 && list) {
        // The strings are read on a context of their own: reading them opens each device briefly.
        const TContextPtr stringContext(Functions.ftdi_new(), TContextDeleter{Functions.ftdi_free});
        // The loop stops at once if the string context could not be created; the chips found are
        // then neither listed nor counted.
        for (ftdi_device_list* node = list; node && stringContext; node = node->next) {
            std::array<char, DescriptionBufferSize> description{};
            std::array<char, SerialNumberBufferSize> serial{};
            const int rc = Functions.ftdi_usb_get_strings2(stringContext.get(), node->dev, nullptr, 0,
                                                           description.data(), DescriptionBufferSize,
                                                           serial.data(), SerialNumberBufferSize);
            // The last byte is forced to a terminator, so a string that fills its whole buffer
            // still ends inside it.
            description.back() = '\0';
            serial.back() = '\0';
            const bool hasDescription = description[0] != '\0';
            const bool hasSerial = serial[0] != '\0';
            // A chip is listed only when it has both strings. It counts as inaccessible when
            // opening it for its strings failed or it gave neither string. Example: rc 0 with a
            // description but an empty serial is neither listed nor counted.
            if (rc >= 0 && hasDescription && hasSerial) {
                result.Devices.append(
                    {QString::fromLatin1(description.data()), QString::fromLatin1(serial.data())});
            } else if (rc == GetStringsOpenFailed || (!hasDescription && !hasSerial)) {
                ++result.InaccessibleCount;
            }
        }
    }
    if (list)
        Functions.ftdi_list_free(&list);
    return result;
}

TDeviceOpenResult TFtdiDeviceProvider::Open(const QString& serialNumber, TDeviceSpeedType speed) {
    TDeviceOpenResult result;
    // The serial is cut to 49 bytes; an empty serial fails before any USB call.
    const QByteArray serial = serialNumber.toLatin1().left(SerialNumberMaxLength);
    TContextPtr context(Functions.ftdi_new(), TContextDeleter{Functions.ftdi_free});
    if (!context || serial.isEmpty()) {
        result.Error = TDeviceOpenError::Failed;
        return result;
    }
    const int rc =
        Functions.ftdi_usb_open_desc(context.get(), VendorId, ProductId, nullptr, serial.constData());
    // Detail joins the library's text with the numeric code, as in "... (-5)", while Error selects
    // what the user is told.
    if (rc < 0) {
        result.Error = OpenErrorFromCode(rc);
        result.Detail = QStringLiteral("%1 (%2)").arg(ErrorString(Functions, context.get())).arg(rc);
        return result;
    }
    int setupCode = 0;
    if (const TDeviceSetupStep failed = SetUp(context.get(), speed, setupCode);
        failed != TDeviceSetupStep::None) {
        result.Error = TDeviceOpenError::SetupFailed;
        result.FailedStep = failed;
        result.Detail = QStringLiteral("%1 (%2)").arg(ErrorString(Functions, context.get())).arg(setupCode);
        // Closes the opened device here; the context itself is freed by its unique_ptr on return.
        Functions.ftdi_usb_close(context.get());
        return result;
    }
    // release() hands the context to the source, whose destructor closes and frees it, so the
    // unique_ptr must not free it as well.
    result.Source = std::make_unique<TFtdiSampleSource>(Functions, context.release());
    return result;
}
