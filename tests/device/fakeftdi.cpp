/*
 * Implements a fake libftdi: free functions with the real calls' signatures, collected into a
 * TFtdiFunctions table. Each function reaches the live TFakeFtdi through the static Current
 * pointer, which the constructor sets and the destructor clears. Each call appends a text line to
 * a call log guarded by a mutex, so tests can compare the exact order and arguments the code
 * sends. Results come from public fields on the fake. Device lists carry each device's index plus
 * one in the dev pointer, which FakeGetStrings2 turns back into an index into Devices. Reads are
 * served from a queue of byte chunks, one chunk per call.
 */
#include "fakeftdi.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <thread>

// The functions dereference Current without checking it, so a TFakeFtdi has to exist for any call
// made through the table; the newest one receives the calls.
TFakeFtdi* TFakeFtdi::Current = nullptr;

namespace {

std::string Hex(int value, int width) {
    char text[16];
    // Zero-padded lower-case hex: Hex(255, 4) gives "00ff".
    std::snprintf(text, sizeof text, "%0*x", width, value);
    return text;
}

ftdi_context* FakeNew() {
    TFakeFtdi& fake = *TFakeFtdi::Current;
    fake.Record("new");
    // With NewFails set, the call is still logged but returns null and counts no live context.
    if (fake.NewFails)
        return nullptr;
    // LiveContexts goes up here and down in FakeFree, so a test can check that every context was
    // freed.
    ++fake.LiveContexts;
    return new ftdi_context{};
}

void FakeFree(ftdi_context* context) {
    TFakeFtdi::Current->Record("free");
    --TFakeFtdi::Current->LiveContexts;
    delete context;
}

int FakeFindAll(ftdi_context*, ftdi_device_list** list, int vendor, int product) {
    TFakeFtdi& fake = *TFakeFtdi::Current;
    fake.Record("find_all " + Hex(vendor, 4) + ":" + Hex(product, 4));
    *list = nullptr;
    // A FindAllResult from 0 up to one less than the device count is returned with an empty list.
    // Any other value, negative ones included, builds the full list and returns the device count.
    if (fake.FindAllResult >= 0 && fake.FindAllResult < static_cast<int>(fake.Devices.size()))
        return fake.FindAllResult;
    // Built back to front so the list keeps the devices' order; `dev` carries index + 1.
    for (size_t i = fake.Devices.size(); i > 0; --i) {
        auto* node = new ftdi_device_list{};
        node->next = *list;
        // For example, with 2 devices the loop prepends the node for i=2 and then the one for i=1,
        // giving the list 1 then 2, that is, indices 0 and 1 in order.
        node->dev = reinterpret_cast<libusb_device*>(static_cast<uintptr_t>(i));
        *list = node;
    }
    return static_cast<int>(fake.Devices.size());
}

void FakeListFree(ftdi_device_list** list) {
    TFakeFtdi::Current->Record("list_free");
    // Every node is deleted and *list ends up null.
    while (*list) {
        ftdi_device_list* next = (*list)->next;
        delete *list;
        *list = next;
    }
}

void CopyString(const std::string& text, char* buffer, int size) {
    if (!buffer || size <= 0)
        return;
    // Like libusb: at most size - 1 characters and a terminator.
    const size_t n = std::min(text.size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}

int FakeGetStrings2(ftdi_context*, libusb_device* dev, char* manufacturer, int, char* description,
                    int descriptionSize, char* serial, int serialSize) {
    TFakeFtdi& fake = *TFakeFtdi::Current;
    // The index is decoded from the pointer set by FakeFindAll; at() throws for an index past the
    // end of Devices.
    const size_t index = reinterpret_cast<uintptr_t>(dev) - 1;
    fake.Record("get_strings2 " + std::to_string(index) + " " + std::to_string(descriptionSize) + " " +
                std::to_string(serialSize) + (manufacturer ? " manufacturer" : ""));
    const TFakeFtdi::TDevice& device = fake.Devices.at(index);
    // A negative result returns before either buffer is written, so the caller's buffers keep
    // their old contents.
    if (device.StringsResult < 0)
        return device.StringsResult;
    CopyString(device.Description, description, descriptionSize);
    CopyString(device.Serial, serial, serialSize);
    return device.StringsResult;
}

int FakeOpenDesc(ftdi_context*, int vendor, int product, const char* description, const char* serial) {
    TFakeFtdi& fake = *TFakeFtdi::Current;
    // The log records whether a description was passed, and records the serial itself or "(null)".
    fake.Record("open_desc " + Hex(vendor, 4) + ":" + Hex(product, 4) + (description ? " description" : "") +
                " " + (serial ? serial : "(null)"));
    return fake.OpenResult;
}

int FakeClose(ftdi_context*) {
    TFakeFtdi::Current->Record("close");
    return 0;
}

int FakeReset(ftdi_context*) {
    TFakeFtdi::Current->Record("reset");
    return TFakeFtdi::Current->ResetResult;
}

int FakeLatency(ftdi_context*, unsigned char latency) {
    TFakeFtdi::Current->Record("latency " + std::to_string(latency));
    return TFakeFtdi::Current->LatencyResult;
}

int FakeBitmode(ftdi_context* context, unsigned char mask, unsigned char mode) {
    TFakeFtdi& fake = *TFakeFtdi::Current;
    fake.Record("bitmode " + Hex(mask, 2) + " " + Hex(mode, 2));
    if (fake.BitmodeResult < 0)
        return fake.BitmodeResult;
    // bitbang_enabled is set only for BITMODE_BITBANG, so the next baudrate log line shows which
    // mode was in force.
    context->bitbang_enabled = mode == BITMODE_BITBANG ? 1 : 0;
    return 0;
}

int FakeBaudrate(ftdi_context* context, int baudrate) {
    TFakeFtdi::Current->Record("baudrate " + std::to_string(baudrate) +
                               (context->bitbang_enabled ? " bitbang" : " serial"));
    return TFakeFtdi::Current->BaudrateResult;
}

int FakeReadData(ftdi_context*, unsigned char* buffer, int size) {
    return TFakeFtdi::Current->Read(buffer, size);
}

const char* FakeErrorString(ftdi_context*) {
    return "fake error";
}

} // namespace

TFakeFtdi::TFakeFtdi() {
    // Constructing a fake makes it the target of every function in the table.
    Current = this;
}

TFakeFtdi::~TFakeFtdi() {
    // Destroying any fake clears Current, even if a newer fake had replaced it.
    Current = nullptr;
}

TFtdiFunctions TFakeFtdi::Table() {
    TFtdiFunctions table;
    table.ftdi_new = FakeNew;
    table.ftdi_free = FakeFree;
    table.ftdi_usb_find_all = FakeFindAll;
    table.ftdi_list_free = FakeListFree;
    table.ftdi_usb_get_strings2 = FakeGetStrings2;
    table.ftdi_usb_open_desc = FakeOpenDesc;
    table.ftdi_usb_close = FakeClose;
    table.ftdi_usb_reset = FakeReset;
    table.ftdi_set_latency_timer = FakeLatency;
    table.ftdi_set_bitmode = FakeBitmode;
    table.ftdi_set_baudrate = FakeBaudrate;
    table.ftdi_read_data = FakeReadData;
    table.ftdi_get_error_string = FakeErrorString;
    return table;
}

void TFakeFtdi::PushRead(std::vector<uint8_t> bytes) {
    const std::scoped_lock lock(Mutex);
    Reads.push_back(std::move(bytes));
}

void TFakeFtdi::SetReadResultWhenEmpty(int result) {
    const std::scoped_lock lock(Mutex);
    ReadResultWhenEmpty = result;
}

void TFakeFtdi::Record(std::string call) {
    const std::scoped_lock lock(Mutex);
    CallLog.push_back(std::move(call));
}

std::vector<std::string> TFakeFtdi::Calls() const {
    const std::scoped_lock lock(Mutex);
    return CallLog;
}

std::vector<std::string> TFakeFtdi::CallsWithoutReads() const {
    std::vector<std::string> calls = Calls();
    // Only entries exactly equal to "read" are dropped, because a sampling loop can log any number
    // of them.
    std::erase(calls, std::string("read"));
    return calls;
}

int TFakeFtdi::Read(unsigned char* buffer, int size) {
    const std::scoped_lock lock(Mutex);
    CallLog.emplace_back("read");
    // An empty queue still logs the read and returns ReadResultWhenEmpty.
    if (Reads.empty())
        return ReadResultWhenEmpty;
    std::vector<uint8_t> bytes = std::move(Reads.front());
    Reads.pop_front();
    // A chunk longer than size is cut and the rest is discarded: a 10-byte chunk read with size 4
    // returns 4, and the other 6 bytes are gone.
    const int n = std::min(size, static_cast<int>(bytes.size()));
    std::copy_n(bytes.begin(), n, buffer);
    return n;
}
