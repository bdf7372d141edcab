#pragma once

#include <libftdi1/ftdi.h>

#include <QString>

// Every libftdi1 function the program calls. The library is loaded at run time, so all calls go
// through this table; tests fill it with fakes. The header gives the prototypes only.
struct TFtdiFunctions {
    decltype(&::ftdi_new) ftdi_new = nullptr;
    decltype(&::ftdi_free) ftdi_free = nullptr;
    decltype(&::ftdi_usb_find_all) ftdi_usb_find_all = nullptr;
    decltype(&::ftdi_list_free) ftdi_list_free = nullptr;
    decltype(&::ftdi_usb_get_strings2) ftdi_usb_get_strings2 = nullptr;
    decltype(&::ftdi_usb_open_desc) ftdi_usb_open_desc = nullptr;
    decltype(&::ftdi_usb_close) ftdi_usb_close = nullptr;
    decltype(&::ftdi_usb_reset) ftdi_usb_reset = nullptr;
    decltype(&::ftdi_set_latency_timer) ftdi_set_latency_timer = nullptr;
    decltype(&::ftdi_set_bitmode) ftdi_set_bitmode = nullptr;
    decltype(&::ftdi_set_baudrate) ftdi_set_baudrate = nullptr;
    decltype(&::ftdi_read_data) ftdi_read_data = nullptr;
    decltype(&::ftdi_get_error_string) ftdi_get_error_string = nullptr;

    // True when every entry is set.
    bool Complete() const;
};

// libftdi1 loaded with dlopen. Its absence is not an error of the program: capture from the
// interface is then impossible and the program runs without it.
class TFtdiLibrary {
public:
    static inline const QString DefaultFileName = QStringLiteral("libftdi1.so.2");

    TFtdiLibrary() = default;
    ~TFtdiLibrary();
    TFtdiLibrary(const TFtdiLibrary&) = delete;
    TFtdiLibrary& operator=(const TFtdiLibrary&) = delete;

    // Loads the library and looks up every function of the table. False when the library or any
    // function is missing; ErrorText() then says what failed.
    bool Load(const QString& fileName = DefaultFileName);
    void Unload();

    bool IsLoaded() const { return Handle != nullptr; }
    // The name Load() was given.
    const QString& FileName() const { return LibraryFileName; }
    const QString& ErrorText() const { return Error; }
    const TFtdiFunctions& Functions() const { return Table; }

private:
    void* Handle = nullptr;
    QString LibraryFileName;
    QString Error;
    TFtdiFunctions Table;
};
