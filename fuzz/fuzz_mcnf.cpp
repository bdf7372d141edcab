// Old machine definition files (".mcnf") through the converter, as its wizard and "config
// convert" take them: the old file is read, and the pages are filled from it with the first
// offered pins assigned, up to the configuration the editor would save.

#include "fuzzsupport.h"

#include "machineconfig/machineconfigconverter.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Fuzz::InitQt(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString path = Fuzz::WriteInputFile(QStringLiteral("input.mcnf"), Fuzz::Bytes(data, size));
    TOldMachineConfig old;
    if (!ReadOldMachineConfigFile(path, old))
        return 0;

    TConvertPages pages = ConvertStartPages(old);
    // Every bonus type chosen, as the basic page requires before going on.
    for (std::size_t i = 0; i < pages.Basic.BonusType.size(); ++i)
        pages.Basic.BonusType[i] = static_cast<std::int32_t>(i);
    const std::vector<int> offered = ConvertOfferedPins(old);
    for (std::size_t t = 0; t < pages.PinAssignment.size(); ++t)
        pages.PinAssignment[t] = t < offered.size() ? offered[t] : ConvertPinNotUsed;
    if (ConvertCheckPinAssignment(old, pages.PinAssignment) != TConvertPinCheck::cpcOk)
        return 0;
    ConvertFillSignalPages(old, pages);
    ConvertEditorSetting(pages);
    ConvertSavedSetting(pages);
    return 0;
}
