/*
 * Loads libftdi1 with dlopen and fills the function table by symbol name. The table is kept only
 * when every entry was found. Load() first unloads any earlier library, and Unload() resets the
 * table to null pointers, so a failed or repeated load leaves no entry pointing into a closed
 * library.
 */
#include "device/ftdilibrary.h"

#include <dlfcn.h>

bool TFtdiFunctions::Complete() const {
    return ftdi_new && ftdi_free && ftdi_usb_find_all && ftdi_list_free && ftdi_usb_get_strings2 &&
           ftdi_usb_open_desc && ftdi_usb_close && ftdi_usb_reset && ftdi_set_latency_timer &&
           ftdi_set_bitmode && ftdi_set_baudrate && ftdi_read_data && ftdi_get_error_string;
}

TFtdiLibrary::~TFtdiLibrary() {
    Unload();
}

namespace {

// When dlsym finds nothing, the entry is left null, and Complete() then reports it.
template <typename TFunction> void LookUp(void* handle, const char* name, TFunction& entry) {
    entry = reinterpret_cast<TFunction>(dlsym(handle, name));
}

} // namespace

bool TFtdiLibrary::Load(const QString& fileName) {
    Unload();
    LibraryFileName = fileName;
    // RTLD_NOW resolves every symbol at load time, so a broken library fails here rather than at a
    // later call. RTLD_LOCAL keeps its symbols out of the global namespace.
    Handle = dlopen(fileName.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!Handle) {
        const char* reason = dlerror();
        Error = reason ? QString::fromLocal8Bit(reason) : fileName;
        return false;
    }
    LookUp(Handle, "ftdi_new", Table.ftdi_new);
    LookUp(Handle, "ftdi_free", Table.ftdi_free);
    LookUp(Handle, "ftdi_usb_find_all", Table.ftdi_usb_find_all);
    LookUp(Handle, "ftdi_list_free", Table.ftdi_list_free);
    LookUp(Handle, "ftdi_usb_get_strings2", Table.ftdi_usb_get_strings2);
    LookUp(Handle, "ftdi_usb_open_desc", Table.ftdi_usb_open_desc);
    LookUp(Handle, "ftdi_usb_close", Table.ftdi_usb_close);
    LookUp(Handle, "ftdi_usb_reset", Table.ftdi_usb_reset);
    LookUp(Handle, "ftdi_set_latency_timer", Table.ftdi_set_latency_timer);
    LookUp(Handle, "ftdi_set_bitmode", Table.ftdi_set_bitmode);
    LookUp(Handle, "ftdi_set_baudrate", Table.ftdi_set_baudrate);
    LookUp(Handle, "ftdi_read_data", Table.ftdi_read_data);
    LookUp(Handle, "ftdi_get_error_string", Table.ftdi_get_error_string);
    if (!Table.Complete()) {
        Error = QStringLiteral("%1: a required function is missing").arg(fileName);
        Unload();
        return false;
    }
    Error.clear();
    return true;
}

void TFtdiLibrary::Unload() {
    if (Handle)
        dlclose(Handle);
    Handle = nullptr;
    Table = TFtdiFunctions{};
}
