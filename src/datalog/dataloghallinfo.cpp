/*
 * Keeps a hall name and machine number as a small settings document (root "HallInfo", section
 * "Hall", keys "Name" and "MachineNumber"). It links them to data log saves and loads through a
 * member provider. The provider writes or reads the HallInfo.Setting member, using ToBytes and
 * FromBytes for the conversion.
 */
#include "datalog/dataloghallinfo.h"

#include "core/settingsdocument.h"
#include "core/xmlinifile.h"
#include "datalog/datalogformat.h"

namespace {
const QString RootTag = QStringLiteral("HallInfo");
const QString Section = QStringLiteral("Hall");
const QString KeyHall = QStringLiteral("Name");
const QString KeyMachineNumber = QStringLiteral("MachineNumber");

// Writes nothing when there is nothing to keep, so that a session without a hall saves as before.
class THallInfoMember : public TDataLogMemberProvider {
public:
    explicit THallInfoMember(TDataLogHallInfo& info) : Info(info) {}

    bool ReadsMember(const QString& name) const override { return name == DataLogMember::HallInfo; }
    bool WriteMembers(TDataLogMemberWriter& writer) override {
        // The || short-circuits: an empty info counts as a successful write that adds no member;
        // otherwise AddMember's result decides.
        return Info.IsEmpty() || writer.AddMember(DataLogMember::HallInfo, Info.ToBytes());
    }
    bool ReadMembers(TDataLogMemberReader& reader) override {
        const std::optional<QByteArray> bytes = reader.Take(DataLogMember::HallInfo);
        const std::optional<TDataLogHallInfo> read =
            bytes ? TDataLogHallInfo::FromBytes(*bytes) : std::nullopt;
        // A missing or unreadable member resets Info to empty and the load still succeeds, so
        // older files without it load complete.
        Info = read.value_or(TDataLogHallInfo{});
        return true;
    }

private:
    TDataLogHallInfo& Info;
};
} // namespace

QByteArray TDataLogHallInfo::ToBytes() const {
    QDomDocument document = SettingsDocument::Create(RootTag);
    TXmlIniFile ini(document.documentElement());
    ini.WriteString(Section, KeyHall, Hall);
    ini.WriteString(Section, KeyMachineNumber, MachineNumber);
    return SettingsDocument::Serialize(document);
}

std::optional<TDataLogHallInfo> TDataLogHallInfo::FromBytes(const QByteArray& bytes) {
    const std::optional<QDomDocument> document = SettingsDocument::Parse(bytes);
    // A document whose root is not "HallInfo", such as a window document, is rejected.
    if (!document || document->documentElement().tagName() != RootTag)
        return std::nullopt;
    const TXmlIniFile ini(document->documentElement());
    // Missing keys read as empty strings.
    return TDataLogHallInfo{ini.ReadString(Section, KeyHall, QString()),
                            ini.ReadString(Section, KeyMachineNumber, QString())};
}

// The provider holds a reference to info, which must outlive it.
std::unique_ptr<TDataLogMemberProvider> MakeHallInfoMember(TDataLogHallInfo& info) {
    return std::make_unique<THallInfoMember>(info);
}
