// Settings documents as the program reads them from its folders and from data log files: the
// document itself, every typed reader over it (program settings, overlay server, window place,
// bonus log filter, speech link, sub counter), and a walk over every section and key. What a
// typed reader makes of a document must survive being written and read again.

#include "fuzzsupport.h"

#include "core/environmentalsetting.h"
#include "core/formpossetting.h"
#include "core/overlayserversetting.h"
#include "core/settingsdocument.h"
#include "core/xmlinifile.h"
#include "datalog/logwindowsettings.h"
#include "speechlink/boulinksetting.h"
#include "subcounter/subcountersetting.h"

#include <cstddef>
#include <cstdint>

namespace {

bool operator==(const TFormPlacement& a, const TFormPlacement& b) {
    return a.Top == b.Top && a.Left == b.Left && a.Width == b.Width && a.Height == b.Height &&
           a.FirstTime == b.FirstTime;
}

// Writes the record into a fresh document, serializes and parses it, and reads it back.
template <typename TRecord, typename TRead, typename TWrite>
void ExpectReadBack(const TRecord& record, TRead read, TWrite write, const char* what) {
    QDomDocument written = SettingsDocument::Create(QStringLiteral("Root"));
    TXmlIniFile out(written.documentElement());
    write(out, record);
    const std::optional<QDomDocument> parsed = SettingsDocument::Parse(SettingsDocument::Serialize(written));
    if (!parsed)
        Fuzz::Fail("a written settings document does not parse");
    if (!(read(TXmlIniFile(parsed->documentElement())) == record))
        Fuzz::Fail(what);
}

// Every section and key through the plain readers.
void Walk(const TXmlIniFile& ini) {
    for (const QString& section : ini.ReadSections()) {
        ini.SectionExists(section);
        for (const QString& key : ini.ReadSection(section)) {
            ini.ValueExists(section, key);
            ini.ReadString(section, key, QString());
            ini.ReadInteger(section, key, 0);
            ini.ReadBool(section, key, false);
            ini.ReadFloat(section, key, 0.0);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Fuzz::InitQt(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString path = Fuzz::WriteInputFile(QStringLiteral("input.Setting"), Fuzz::Bytes(data, size));
    const std::optional<QDomDocument> document = SettingsDocument::LoadFile(path);
    if (!document)
        return 0;
    const TXmlIniFile ini(document->documentElement());
    Walk(ini);

    ExpectReadBack(EnvironmentalSetting::Read(ini), &EnvironmentalSetting::Read, &EnvironmentalSetting::Write,
                   "program settings do not read back");
    ExpectReadBack(OverlayServerSetting::Read(ini), &OverlayServerSetting::Read, &OverlayServerSetting::Write,
                   "overlay server settings do not read back");
    ExpectReadBack(BouLinkSettingDocument::Read(ini), &BouLinkSettingDocument::Read,
                   &BouLinkSettingDocument::Write, "speech link settings do not read back");
    ExpectReadBack(SubCounterSettingDocument::Read(ini), &SubCounterSettingDocument::Read,
                   &SubCounterSettingDocument::Write, "sub counter settings do not read back");
    ExpectReadBack(LogWindowSettings::ReadBonusLogFilter(ini), &LogWindowSettings::ReadBonusLogFilter,
                   &LogWindowSettings::WriteBonusLogFilter, "the bonus log filter does not read back");
    // A write always stores "FirstTime" as false.
    const auto readPlace = [](const TXmlIniFile& from) {
        TFormPlacement placement = FormPosSetting::Read(from, TFormPlacement{}, TFormKeys::PositionAndSize);
        placement.FirstTime = false;
        return placement;
    };
    const auto writePlace = [](TXmlIniFile& to, const TFormPlacement& placement) {
        FormPosSetting::Write(to, placement, TFormKeys::PositionAndSize);
    };
    ExpectReadBack(readPlace(ini), readPlace, writePlace, "a window place does not read back");
    return 0;
}
