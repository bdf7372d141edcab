/*
 * Builds a new, complete layout document from any read document. For each entry in the section
 * table, it reads every key that the family's key table lists through a section reader and writes
 * it to Target. Family-specific steps then convert keys from older versions, hide sections for the
 * version and switch off pictures whose files are missing. After all sections, the maker and the
 * current version are stamped, and the payout icon table is checked against the icon pictures that
 * exist. Source is only read; Run moves Target out.
 */
#include "layout/layoutnormalize.h"

#include "layout/coinpayoutlog.h"
#include "layout/layoutsectionsettings.h"
#include "layout/picturepath.h"
#include "layout/slumpgraphlooks.h"

#include <QFileInfo>

namespace {

using enum TLayoutSectionFamily;

const QString ShowGamesMaxCountKey = QStringLiteral("ShowGamesMaxCount");

// Picks the reader accessor by value kind; colours and popup indices are stored as integers, so
// they fall through to the Integer read after the switch.
TLayoutValue ReadKey(const TLayoutSectionReader& reader, const TLayoutKeyDef& def) {
    switch (def.Kind) {
    case TLayoutValueKind::lvkBoolean:
        return reader.Boolean(def.Key);
    case TLayoutValueKind::lvkString:
        return reader.Text(def.Key);
    case TLayoutValueKind::lvkInteger:
    case TLayoutValueKind::lvkColour:
    case TLayoutValueKind::lvkPopupIndex:
        break;
    }
    return reader.Integer(def.Key);
}

// An empty resolved path counts as absent, and so does a path that names a directory rather than a
// file.
bool PictureFileExists(const QString& layoutFolder, const QString& storedName) {
    const QString path = ResolveLayoutPicturePath(layoutFolder, storedName);
    return !path.isEmpty() && QFileInfo(path).isFile();
}

class TLayoutNormalizer {
public:
    TLayoutNormalizer(const TLayoutDocument& source, const QString& layoutFolder)
        : Source(source), Folder(layoutFolder), Version(source.SettingVersion()) {}

    TLayoutDocument Run() {
        for (const TLayoutSectionEntry& section : LayoutSectionTable())
            NormalizeSection(section);
        // These are stamped after all sections, so they overwrite what the General key loop read;
        // for example, a version 100 document comes out marked 120.
        Target.SetValue(QStringLiteral("General"), QStringLiteral("LayoutMaker"),
                        QStringLiteral("RLBK_Layout"));
        Target.SetValue(QStringLiteral("General"), QStringLiteral("SettingVersion"),
                        LayoutSettingVersion_Current);
        // Runs last because it reads the icon keys and user icon file names already in Target,
        // including a table rewritten for an older version.
        CheckPayoutIcons();
        return std::move(Target);
    }

private:
    void NormalizeSection(const TLayoutSectionEntry& section) {
        const TLayoutSectionReader reader(Source, section.Name, section.Family);
        for (const TLayoutKeyDef& def : LayoutKeyTable(section.Family).Keys())
            Target.SetValue(section.Name, def.Key, ReadKey(reader, def));
        switch (section.Family) {
        case lsfCounterValue:
            ConvertOlderEffectKeys(reader);
            HideForVersion(section, QStringLiteral("ShowCounterValue"));
            break;
        case lsfRatio:
            // Only documents at version 100 or below take this step; the reader is given both the
            // current key and the TypeImage_ name.
            if (Version <= 100) {
                Set(section.Name, QStringLiteral("Ratio_ValueFormatType"),
                    reader.IntegerStoredAs(QStringLiteral("Ratio_ValueFormatType"),
                                           QStringLiteral("TypeImage_Ratio_ValueFormatType")));
            }
            break;
        case lsfCaption:
            HideForVersion(section, QStringLiteral("ShowCounterCaption"));
            break;
        case lsfLayerPanel:
            // A thickness is set only when the source stored UseFrameBoxLine as a boolean (true
            // gives 1, false gives 0); a missing key yields an empty QString, which get_if<bool>
            // rejects, so the thickness read above stays.
            if (const auto* on = std::get_if<bool>(StoredValue(reader, QStringLiteral("UseFrameBoxLine"))))
                Set(section.Name, QStringLiteral("FrameBoxLineThickness"), *on ? 1 : 0);
            break;
        case lsfSlumpGraph:
            // Stored as an offset from SlumpGraphMinCount: a count equal to SlumpGraphMinCount is
            // stored as 0.
            Set(section.Name, ShowGamesMaxCountKey,
                SlumpGraphSettingsFromSection(reader).Looks.ShowGamesMaxCount - SlumpGraphMinCount);
            break;
        case lsfCoinPayoutLog:
            // Below version 120 the icon keys are rewritten from the parsed payout log settings;
            // from 120 on, the values read above are kept.
            if (Version < 120)
                SetIconTable(CoinPayoutLogSettingsFromSection(reader).IconTable);
            break;
        case lsfWindowClient:
        case lsfPicturePanel:
            SwitchOffMissingPicture(section.Name);
            break;
        default:
            break;
        }
    }

    static const TLayoutValue* StoredValue(const TLayoutSectionReader& reader, const QString& key) {
        // A missing key yields a pointer to this static empty string, so callers can always
        // dereference the result and type-test it with get_if.
        static const TLayoutValue None = QString();
        const TLayoutValue* value = reader.StoredValue(key);
        return value != nullptr ? value : &None;
    }

    // Documents up to version 100 kept the effect keys under the digit image prefix.
    void ConvertOlderEffectKeys(const TLayoutSectionReader& reader) {
        if (Version > 100)
            return;
        static const char* const IntegerKeys[] = {"EffectType", "EffectDirection", "EffectDuration"};
        static const char* const BooleanKeys[] = {"EffectOnlyBlinkOn", "EffectResetStartPos"};
        for (const char* name : IntegerKeys) {
            const QString key = QStringLiteral("EffectSetting_") + QLatin1String(name);
            Set(reader.Section(), key,
                reader.IntegerStoredAs(key, QStringLiteral("TypeImage_") + QLatin1String(name)));
        }
        for (const char* name : BooleanKeys) {
            const QString key = QStringLiteral("EffectSetting_") + QLatin1String(name);
            Set(reader.Section(), key,
                reader.BooleanStoredAs(key, QStringLiteral("TypeImage_") + QLatin1String(name)));
        }
    }

    void HideForVersion(const TLayoutSectionEntry& section, const QString& showKey) {
        // The show flag is forced off only when IsSectionHiddenForVersion says so for this
        // document's version; otherwise the value read from the source stands.
        if (IsSectionHiddenForVersion(section.Name, Version))
            Set(section.Name, showKey, false);
    }

    void SwitchOffMissingPicture(const QString& section) {
        const QString useKey = QStringLiteral("UseImage");
        // Reads Target, not Source, so these are the values already read and clamped; std::get
        // requires UseImage to be a boolean key and ImageFileName a string key in this family's
        // table.
        if (!std::get<bool>(*Target.Value(section, useKey)))
            return;
        const QString name = std::get<QString>(*Target.Value(section, QStringLiteral("ImageFileName")));
        if (!PictureFileExists(Folder, name))
            Set(section, useKey, false);
    }

    // For each mode, writes one icon code key per count plus the mode's background colour in
    // stored form; every write goes through Set, so each is clamped.
    void SetIconTable(const TPayoutIconTable& table) {
        for (int mode = 0; mode < PayoutPlayModeCount; ++mode) {
            const auto m = static_cast<std::size_t>(mode);
            for (int count = 0; count < PayoutIconTableCounts; ++count) {
                Set(CoinPayoutLogSectionName, PayoutIconTypeKey(mode, count),
                    static_cast<std::int32_t>(table.IconType[m][static_cast<std::size_t>(count)]));
            }
            Set(CoinPayoutLogSectionName, PayoutIconBGColorKey(mode), ArgbToStored(table.ModeColor[m]));
        }
    }

    // Icon codes whose picture is not there show the plain number instead.
    void CheckPayoutIcons() {
        using enum TPayoutLogIconType;
        // Codes for the number, null colour and horizontal bar, and the run from cherry to bonus
        // BAR, always count as loaded; user icon codes count as loaded only when their picture
        // file exists.
        TPayoutIconLoaded loaded{};
        for (TPayoutLogIconType code : {pliiNumber, pliiColorNull, pliiHorzBar})
            loaded[static_cast<std::size_t>(code)] = true;
        for (int code = EnumIndex(pliiCherry); code <= EnumIndex(pliiBonusBAR); ++code)
            loaded[static_cast<std::size_t>(code)] = true;
        for (int n = 1; n <= PayoutUserIconCount; ++n) {
            const QString name = std::get<QString>(
                *Target.Value(UserPayoutLogIconImageSectionName, UserPayoutLogIconImageFileNameKey(n)));
            loaded[static_cast<std::size_t>(PayoutIconCodeOfUserIcon(n))] = PictureFileExists(Folder, name);
        }
        // Rebuilds the table from Target's keys, narrowing each code to uint8_t, so the check sees
        // the values a save would write.
        TPayoutIconTable table;
        for (int mode = 0; mode < PayoutPlayModeCount; ++mode) {
            const auto m = static_cast<std::size_t>(mode);
            for (int count = 0; count < PayoutIconTableCounts; ++count) {
                table.IconType[m][static_cast<std::size_t>(count)] =
                    static_cast<std::uint8_t>(std::get<std::int32_t>(
                        *Target.Value(CoinPayoutLogSectionName, PayoutIconTypeKey(mode, count))));
            }
            table.ModeColor[m] = ArgbFromStored(
                std::get<std::int32_t>(*Target.Value(CoinPayoutLogSectionName, PayoutIconBGColorKey(mode))));
        }
        // The table is written back only when CheckPayoutIconTable returns true; otherwise Target
        // keeps its keys as they are.
        if (CheckPayoutIconTable(table, loaded))
            SetIconTable(table);
    }

    // The value is clamped only when both the section and the key are in the tables; an unknown
    // section or key is stored unclamped.
    void Set(const QString& section, const QString& key, TLayoutValue value) {
        const TLayoutSectionEntry* entry = FindLayoutSection(section);
        const TLayoutKeyDef* def = entry != nullptr ? LayoutKeyTable(entry->Family).Find(key) : nullptr;
        Target.SetValue(section, key, def != nullptr ? ClampLayoutValue(*def, value) : std::move(value));
    }

    const TLayoutDocument& Source;
    QString Folder;
    std::int32_t Version;
    TLayoutDocument Target;
};

} // namespace

const TLayoutSectionEntry* FindLayoutSection(const QString& section) {
    // Built once, on the first call. It keeps pointers into LayoutSectionTable's entries, so those
    // entries must outlive every lookup; an unknown name gives nullptr.
    static const QHash<QString, const TLayoutSectionEntry*> Index = [] {
        QHash<QString, const TLayoutSectionEntry*> index;
        for (const TLayoutSectionEntry& entry : LayoutSectionTable())
            index.insert(entry.Name, &entry);
        return index;
    }();
    return Index.value(section, nullptr);
}

// Only the coin payout log's FrameBoxLineColor and UseIconBoxLine count as never written; every
// other family and key gives false.
bool IsLayoutKeyNeverWritten(TLayoutSectionFamily family, const QString& key) {
    return family == lsfCoinPayoutLog &&
           (key == QLatin1String("FrameBoxLineColor") || key == QLatin1String("UseIconBoxLine"));
}

TLayoutDocument NormalizeLayoutDocument(const TLayoutDocument& source, const QString& layoutFolder) {
    return TLayoutNormalizer(source, layoutFolder).Run();
}
