/*
 * Reads and writes machine configuration records as XML settings documents. Both the full and the
 * header-only read go through OpenCheckedDocument, which parses the bytes and rejects a document
 * whose maker text or version differs. A full read then fills a fresh record through
 * Keys::VisitKeys with TKeyReader; the header read takes only the name, memo and the two file
 * names. Writing trims the texts and walks the same VisitKeys with TKeyWriter, so one key list
 * drives both directions. Outcomes go to an optional TMachineConfigReadError and to the record's
 * usable flag, which only a successful read sets.
 */
#include "machineconfig/machineconfigfile.h"

#include "core/settingsdocument.h"
#include "core/xmlinifile.h"
#include "machineconfig/machineconfigkeys.h"
#include "machineconfig/machineconfigtexts.h"
#include "machineconfig/settingestimatetable.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace {

namespace Keys = MachineConfigKeys;

// Reads every key into its field, mapping indexes into their lists.
class TKeyReader {
public:
    // Keeps a reference, so the TXmlIniFile must outlive the reader. ReadMachineConfig keeps both
    // in one scope.
    explicit TKeyReader(const TXmlIniFile& Ini) : Ini(Ini) {}

    void String(const QString& Section, const QString& Key, QString& Field, const QString& Default) {
        Field = Ini.ReadString(Section, Key, Default);
    }
    void Integer(const QString& Section, const QString& Key, std::int32_t& Field, std::int32_t Default) {
        Field = Ini.ReadInteger(Section, Key, Default);
    }
    // The stored number, or Default when the key is absent, passes through Rule.Apply before it
    // reaches the field.
    void Index(const QString& Section, const QString& Key, std::int32_t& Field, std::int32_t Default,
               const TIndexRule& Rule) {
        Field = Rule.Apply(Ini.ReadInteger(Section, Key, Default));
    }
    template <typename E>
    void Enum(const QString& Section, const QString& Key, E& Field, std::int32_t Default,
              const TIndexRule& Rule) {
        // The integer after Rule.Apply is cast to the enum, so the enum's values must match the
        // rule's output.
        Field = static_cast<E>(Rule.Apply(Ini.ReadInteger(Section, Key, Default)));
    }
    void Bool(const QString& Section, const QString& Key, bool& Field, bool Default) {
        Field = Ini.ReadBool(Section, Key, Default);
    }
    // A value that single precision cannot hold (NaN, infinity, beyond its range) takes the
    // default: narrowing it would be undefined, and no payout ratio is ever that large.
    void Ratio(const QString& Section, const QString& Key, float& Field, float Default) {
        const double value = Ini.ReadFloat(Section, Key, Default);
        const bool fits = std::isfinite(value) && std::fabs(value) <= std::numeric_limits<float>::max();
        Field = fits ? static_cast<float>(value) : Default;
    }
    void Float(const QString& Section, const QString& Key, double& Field, double Default) {
        Field = Ini.ReadFloat(Section, Key, Default);
    }

private:
    const TXmlIniFile& Ini;
};

// Writes every field under its key.
class TKeyWriter {
public:
    // Same signatures as TKeyReader, so VisitKeys can drive either one. The default arguments are
    // ignored here, and every field is written whether or not it equals its default.
    explicit TKeyWriter(TXmlIniFile& Ini) : Ini(Ini) {}

    void String(const QString& Section, const QString& Key, const QString& Field, const QString&) {
        Ini.WriteString(Section, Key, Field);
    }
    void Integer(const QString& Section, const QString& Key, std::int32_t Field, std::int32_t) {
        Ini.WriteInteger(Section, Key, Field);
    }
    void Index(const QString& Section, const QString& Key, std::int32_t Field, std::int32_t,
               const TIndexRule&) {
        Ini.WriteInteger(Section, Key, Field);
    }
    template <typename E>
    void Enum(const QString& Section, const QString& Key, E Field, std::int32_t, const TIndexRule&) {
        // Written as the enum's integer value, the same form that TKeyReader::Enum casts back.
        Ini.WriteInteger(Section, Key, static_cast<std::int32_t>(Field));
    }
    void Bool(const QString& Section, const QString& Key, bool Field, bool) {
        Ini.WriteBool(Section, Key, Field);
    }
    // Widened to 64 bits first: 97.8 kept in single precision is written "97.8000030517578".
    void Ratio(const QString& Section, const QString& Key, float Field, float) {
        Ini.WriteFloat(Section, Key, static_cast<double>(Field));
    }
    void Float(const QString& Section, const QString& Key, double Field, double) {
        Ini.WriteFloat(Section, Key, Field);
    }

private:
    TXmlIniFile& Ini;
};

// Removes leading and trailing characters up to the space (controls and " "); wider white space
// such as the ideographic space is part of the text.
QString TrimSpaceAndControls(const QString& Text) {
    // Example: " ABC\t" gives "ABC". A string made only of controls and spaces gives an empty
    // string, because first meets last.
    qsizetype first = 0;
    qsizetype last = Text.size();
    while (first < last && Text.at(first).unicode() <= u' ')
        ++first;
    while (last > first && Text.at(last - 1).unicode() <= u' ')
        --last;
    return Text.mid(first, last - first);
}

// A short, single-line rendering of file text for an error message.
QString QuoteForMessage(const QString& Text) {
    // Example: a 50-character text becomes its first 40 characters, with control characters turned
    // into '?', followed by "..." and wrapped in quotes. A space is not replaced.
    constexpr qsizetype MaxLength = 40;
    QString shown = Text.left(MaxLength);
    for (QChar& c : shown) {
        if (c.unicode() < u' ')
            c = u'?';
    }
    if (Text.size() > MaxLength)
        shown += QStringLiteral("...");
    return u'"' + shown + u'"';
}

// Error is optional; with a null pointer nothing is reported, so callers pass it through without
// checking.
void SetError(TMachineConfigReadError* Error, TMachineConfigFault Fault, const QString& Message) {
    if (Error) {
        Error->Fault = Fault;
        Error->Message = Message;
    }
}

// Parses the bytes and checks the header. On any failure the record's usable flag is cleared and
// nothing else in it is touched.
std::optional<QDomDocument> OpenCheckedDocument(const QByteArray& FileBytes,
                                                TXMLMachineConfigSetting& Setting,
                                                TMachineConfigReadError* Error) {
    // Cleared first, so a failed parse or header check leaves the flag false even if the record
    // was usable before.
    Setting.UsableMachineConfigFile = false;

    SettingsDocument::TParseError parseError;
    std::optional<QDomDocument> document = SettingsDocument::Parse(FileBytes, &parseError);
    if (!document) {
        SetError(Error, TMachineConfigFault::mcfNotXml,
                 QStringLiteral("not a usable XML settings document (%1)").arg(parseError.Message));
        return std::nullopt;
    }

    const TXmlIniFile ini(document->documentElement());
    const QString maker = ini.ReadString(Keys::General, Keys::ConfigMaker, QString());
    // A missing version key reads as 0.0. The version is compared as an exact double.
    const double version = ini.ReadFloat(Keys::General, Keys::ConfigVersion, 0.0);
    if (maker != MachineConfigTexts::ConfigMaker || version != MachineConfigTexts::ConfigVersion) {
        // The message quotes the raw version text rather than the parsed number, so an unparsable
        // value appears as written.
        SetError(
            Error, TMachineConfigFault::mcfHeaderMismatch,
            QStringLiteral("not a machine configuration file (maker %1, version %2; expected \"%3\" and 1)")
                .arg(QuoteForMessage(maker),
                     QuoteForMessage(ini.ReadString(Keys::General, Keys::ConfigVersion, QString())),
                     MachineConfigTexts::ConfigMaker));
        return std::nullopt;
    }
    // Clears a reused error object on success, so it does not keep an older fault.
    SetError(Error, TMachineConfigFault::mcfNone, QString());
    return document;
}

// Fields that every reader normalises the same way.
void NormaliseMachineName(QString& MachineName) {
    if (MachineName.isEmpty())
        MachineName = MachineConfigTexts::UnsetMachineName;
}

void DropUnsafeFileNames(TAdditionalLoadFilesSetting& Files) {
    // A path-like name is cleared rather than failing the whole read.
    if (!IsBareFileName(Files.LayoutFileName))
        Files.LayoutFileName.clear();
    if (!IsBareFileName(Files.MachineInfoMemoFileName))
        Files.MachineInfoMemoFileName.clear();
}

// Sorts the 25 zones by start with an exchange sort (a name travels with its start), then forces
// the first start to 1 and the end marker to 10000.
void SortBonusHitZones(std::array<TBonusHitZoneItem, BonusHitZoneCount>& Zones) {
    // Unlike the editor's sort, entry 0 takes part. Afterwards, whichever entry ends up first gets
    // start 1 and whichever ends up last gets the end marker; both keep their names.
    for (std::size_t i = 0; i + 1 < Zones.size(); ++i) {
        for (std::size_t j = i + 1; j < Zones.size(); ++j) {
            if (Zones[j].ZoneStartGame < Zones[i].ZoneStartGame)
                std::swap(Zones[i], Zones[j]);
        }
    }
    Zones.front().ZoneStartGame = BonusHitZoneFirstStart;
    Zones.back().ZoneStartGame = BonusHitZoneEndMarker;
}

} // namespace

// Only a missing file has its own text. Unreadable, non-XML and header faults share
// FileInvalidText, and mcfNone gives an empty string.
QString MachineConfigFaultText(TMachineConfigFault Fault) {
    switch (Fault) {
    case TMachineConfigFault::mcfNone:
        return QString();
    case TMachineConfigFault::mcfFileMissing:
        return MachineConfigTexts::FileNotFoundText;
    case TMachineConfigFault::mcfFileUnreadable:
    case TMachineConfigFault::mcfNotXml:
    case TMachineConfigFault::mcfHeaderMismatch:
        break;
    }
    return MachineConfigTexts::FileInvalidText;
}

// Example: "layout.xml" and "..x" pass; ".", "sub/a.xml" and "..\\a" fail. An empty name also
// passes.
bool IsBareFileName(const QString& Name) {
    if (Name == QLatin1String(".") || Name == QLatin1String(".."))
        return false;
    return !Name.contains(u'/') && !Name.contains(u'\\');
}

bool ReadMachineConfig(const QByteArray& FileBytes, TXMLMachineConfigSetting& Setting,
                       TMachineConfigReadError* Error) {
    const std::optional<QDomDocument> document = OpenCheckedDocument(FileBytes, Setting, Error);
    if (!document)
        return false;
    const TXmlIniFile ini(document->documentElement());

    // Reads into a fresh record, so keys absent from the file take the reader's defaults and
    // Setting changes only at the end.
    TXMLMachineConfigSetting read;
    TKeyReader reader(ini);
    Keys::VisitKeys(read, reader);

    // The last array entry is read here under key index BonusHitZoneFileCount. The sort that
    // follows may move it and replaces the last start with the end marker.
    TBonusHitZoneItem& last = read.BonusHitZoneItem.back();
    reader.Integer(Keys::BonusHitZone, Keys::ZoneStartGameKey(BonusHitZoneFileCount), last.ZoneStartGame,
                   Keys::ZoneStartGameDefault);
    reader.String(Keys::BonusHitZone, Keys::ZoneNameKey(BonusHitZoneFileCount), last.ZoneName, QString());
    SortBonusHitZones(read.BonusHitZoneItem);
    // The estimate table is read before it is normalised, so the normalisation sees the file's raw
    // values.
    SettingEstimateKeys::VisitKeys(read.SettingEstimate, reader);
    NormaliseSettingEstimateTable(read.SettingEstimate);

    NormaliseMachineName(read.MachineName);
    DropUnsafeFileNames(read.AdditionalLoadFiles);
    // Set only after every field has been read and normalised.
    read.UsableMachineConfigFile = true;
    Setting = std::move(read);
    return true;
}

bool ReadMachineConfigHeader(const QByteArray& FileBytes, TXMLMachineConfigSetting& Setting,
                             TMachineConfigReadError* Error) {
    const std::optional<QDomDocument> document = OpenCheckedDocument(FileBytes, Setting, Error);
    if (!document)
        return false;
    const TXmlIniFile ini(document->documentElement());

    // Only the name, memo and the two file names are written into the caller's record; every other
    // field keeps what it held.
    Setting.MachineName = ini.ReadString(Keys::MachineInfo, Keys::MachineName, QString());
    NormaliseMachineName(Setting.MachineName);
    Setting.MachineConfigMemo = ini.ReadString(Keys::MachineInfo, Keys::MachineConfigMemo, QString());
    Setting.AdditionalLoadFiles.LayoutFileName =
        ini.ReadString(Keys::AdditionalLoadFile, Keys::LayoutFileName, QString());
    Setting.AdditionalLoadFiles.MachineInfoMemoFileName =
        ini.ReadString(Keys::AdditionalLoadFile, Keys::MachineInfoMemoFileName, QString());
    DropUnsafeFileNames(Setting.AdditionalLoadFiles);
    Setting.UsableMachineConfigFile = true;
    return true;
}

bool ReadMachineConfigFileBytes(const QString& FileName, QByteArray& FileBytes,
                                TMachineConfigReadError* Error) {
    const QFileInfo info(FileName);
    // Existence is checked first, so a missing file gets its own fault instead of a failed open.
    if (!info.exists()) {
        SetError(Error, TMachineConfigFault::mcfFileMissing, QStringLiteral("file not found"));
        return false;
    }
    QFile file(FileName);
    // A folder is refused before any read. The message names the folder case, and otherwise the
    // open error.
    if (info.isDir() || !file.open(QIODevice::ReadOnly)) {
        SetError(Error, TMachineConfigFault::mcfFileUnreadable,
                 QStringLiteral("cannot read: %1")
                     .arg(info.isDir() ? QStringLiteral("is a folder") : file.errorString()));
        return false;
    }
    // A file larger than any settings document is refused by the parser; reading the rest of it
    // would only cost memory.
    QByteArray bytes = file.read(SettingsDocument::MaxDocumentBytes + 1);
    // A short read is not a fault; only a device error is.
    if (file.error() != QFileDevice::NoError) {
        SetError(Error, TMachineConfigFault::mcfFileUnreadable,
                 QStringLiteral("cannot read: %1").arg(file.errorString()));
        return false;
    }
    FileBytes = std::move(bytes);
    SetError(Error, TMachineConfigFault::mcfNone, QString());
    return true;
}

bool ReadMachineConfigFromFile(const QString& FileName, TXMLMachineConfigSetting& Setting,
                               TMachineConfigReadError* Error) {
    QByteArray bytes;
    // The flag is cleared here because OpenCheckedDocument, which normally clears it, is never
    // reached.
    if (!ReadMachineConfigFileBytes(FileName, bytes, Error)) {
        Setting.UsableMachineConfigFile = false;
        return false;
    }
    return ReadMachineConfig(bytes, Setting, Error);
}

bool ReadMachineConfigHeaderFromFile(const QString& FileName, TXMLMachineConfigSetting& Setting,
                                     TMachineConfigReadError* Error) {
    QByteArray bytes;
    if (!ReadMachineConfigFileBytes(FileName, bytes, Error)) {
        Setting.UsableMachineConfigFile = false;
        return false;
    }
    return ReadMachineConfigHeader(bytes, Setting, Error);
}

// Reads into a throwaway record and reports only whether the full read succeeded.
bool IsUsableMachineConfigFile(const QString& FileName) {
    TXMLMachineConfigSetting fresh;
    return ReadMachineConfigFromFile(FileName, fresh);
}

QDomDocument MachineConfigDocument(const TXMLMachineConfigSetting& Setting) {
    // Trims a copy, so the caller's record keeps its untrimmed texts.
    TXMLMachineConfigSetting out = Setting;
    out.MachineName = TrimSpaceAndControls(out.MachineName);
    out.MachineConfigMemo = TrimSpaceAndControls(out.MachineConfigMemo);
    for (QString* caption : {&out.GamesCounter.AllStartGamesCaption, &out.GamesCounter.TotalGamesCaption,
                             &out.GamesCounter.NowGames1stCaption, &out.GamesCounter.NowGames2ndCaption})
        *caption = TrimSpaceAndControls(*caption);
    for (TBonusCounterType& counter : out.BonusCounter.CounterSetting)
        counter.CounterCaption = TrimSpaceAndControls(counter.CounterCaption);
    // Only entry 0 is forced on output; the other zones are written in the order the record holds
    // them.
    out.BonusHitZoneItem.front().ZoneStartGame = BonusHitZoneFirstStart;

    QDomDocument document = SettingsDocument::Create(Keys::RootTag);
    TXmlIniFile ini(document.documentElement());
    // The maker and version written here are the values OpenCheckedDocument compares when the file
    // is read back.
    ini.WriteString(Keys::General, Keys::ConfigMaker, MachineConfigTexts::ConfigMaker);
    ini.WriteFloat(Keys::General, Keys::ConfigVersion, MachineConfigTexts::ConfigVersion);
    TKeyWriter writer(ini);
    Keys::VisitKeys(out, writer);
    // Written only with elements, so files without a table keep the original format's bytes.
    if (out.SettingEstimate.ElementCount > 0) {
        // Each caller's count passes through the rule before the table keys are written.
        out.SettingEstimate.ElementCount =
            SettingEstimateElementCountRule.Apply(out.SettingEstimate.ElementCount);
        SettingEstimateKeys::VisitKeys(out.SettingEstimate, writer);
    }
    return document;
}

QByteArray SerializeMachineConfig(const TXMLMachineConfigSetting& Setting) {
    // Returns the same document that WriteMachineConfig saves, as bytes instead of a file.
    return SettingsDocument::Serialize(MachineConfigDocument(Setting));
}

bool WriteMachineConfig(const QString& FileName, const TXMLMachineConfigSetting& Setting,
                        QString* ErrorMessage) {
    // Builds the document and leaves writing and error reporting to SaveFile.
    return SettingsDocument::SaveFile(MachineConfigDocument(Setting), FileName, ErrorMessage);
}
