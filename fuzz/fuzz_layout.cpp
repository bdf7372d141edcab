// Layout files (".RLBK_Layout") as the program loads them: read, then made the current layout
// (normalized, pictures looked up in an empty layout folder). What a save then writes must load
// back into the same layout.

#include "fuzzsupport.h"

#include "layout/layoutfile.h"
#include "layout/layoutmodel.h"
#include "layout/layoutnormalize.h"

#include <QDir>

#include <cstddef>
#include <cstdint>

namespace {

// One model for every run: a replaced document leaves nothing of the one before.
TLayoutModel* Model = nullptr;

QString LayoutFolder() {
    static const QString folder = [] {
        const QString path = Fuzz::TemporaryFolder() + QStringLiteral("/Layout");
        QDir().mkpath(path);
        return path;
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Fuzz::InitQt(argc, argv);
    static TLayoutModel model;
    Model = &model;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString path = Fuzz::WriteInputFile(QStringLiteral("input.RLBK_Layout"), Fuzz::Bytes(data, size));
    std::optional<TLayoutDocument> document = ReadLayoutFile(path);
    if (!document)
        return 0;
    Model->ReplaceDocument(std::move(*document), LayoutFolder());

    const QByteArray saved = SerializeLayoutDocument(Model->Document());
    const std::optional<TLayoutDocument> again = ParseLayoutDocument(saved);
    if (!again)
        Fuzz::Fail("a saved layout does not read back");
    if (SerializeLayoutDocument(NormalizeLayoutDocument(*again, LayoutFolder())) != saved)
        Fuzz::Fail("a saved layout reads back as another");
    return 0;
}
