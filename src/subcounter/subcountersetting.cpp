/*
 * Maps the whole sub counter setting set to and from an INI-style XML settings document, one
 * section at a time. It also encodes the per-counter status as a short key=value text. Read and
 * Write walk the same sections and key names, so renaming a key or changing a slot layout means
 * changing both. Integer reads go through InRangeOr, which swaps an out-of-range value for a
 * default, while counter values are clamped instead. ToBytes/FromBytes and SaveFile/LoadFile wrap
 * Write and Read around a document whose root element must be RootTag.
 */
#include "subcounter/subcountersetting.h"

#include "core/settingsdocument.h"
#include "core/xmlinifile.h"
#include "subcounter/subcountertexts.h"

#include <QList>

#include <algorithm>

namespace {

const QString SectionSE = QStringLiteral("SE_Setting");
const QString SectionKeyboard = QStringLiteral("KeyAssign_Keyboard");
const QString SectionGamePad = QStringLiteral("KeyAssign_GamePad");
const QString SectionStatus = QStringLiteral("SubCounterStatus");

// Builds names such as "SubCounter3Setting" from a prefix, a number and a suffix; the suffix may
// be empty, which gives "CounterPointMag3".
QString Numbered(const QString& prefix, int n, const QString& suffix) {
    return prefix + QString::number(n) + suffix;
}
QString CounterSection(int n) {
    return Numbered(QStringLiteral("SubCounter"), n, QStringLiteral("Setting"));
}
// Counter numbers in key names start at 1 while the arrays start at 0, which is why every caller
// indexes with n - 1.
QString CounterKey(int n, const QString& suffix) {
    return Numbered(QStringLiteral("SubCounter"), n, suffix);
}

// Out-of-range values are replaced, not clamped, and both bounds are inclusive: InRangeOr(20, 1,
// 16, 1) returns 1, not 16.
std::int32_t InRangeOr(std::int32_t value, std::int32_t low, std::int32_t high, std::int32_t fallback) {
    return value >= low && value <= high ? value : fallback;
}

// Each key falls back to its own default when it is missing or out of range, so a section that was
// partly edited still loads its other fields.
TSubCounterSetting_NEW_v2 ReadCounter(const TXmlIniFile& ini, int n) {
    TSubCounterSetting_NEW_v2 c;
    const QString s = CounterSection(n);
    c.CounterCaption = ini.ReadString(s, QStringLiteral("Caption"), SubCounterTexts::DefaultCaption(n));
    // The integer is range-checked before the cast, so only values 0 to SubCounterTriggerTypeCount
    // - 1 ever reach the enum.
    c.CounterTriggerType = static_cast<TSubCounterTriggerType>(InRangeOr(
        ini.ReadInteger(s, QStringLiteral("TriggerType"), 0), 0, SubCounterTriggerTypeCount - 1, 0));
    // The upper bound is the enumerator scrcbtModeNormalTotal itself, so an enumerator added after
    // it would be read back as 0 until this bound moves.
    c.CounterRatioCalcBaseType = static_cast<TSubCounterRatioCalcBaseType>(
        InRangeOr(ini.ReadInteger(s, QStringLiteral("RatioCalcBaseType"), 0), 0,
                  static_cast<int>(TSubCounterRatioCalcBaseType::scrcbtModeNormalTotal), 0));
    c.Manual_EnableMinusValue = ini.ReadBool(s, QStringLiteral("Manual_EnableMinusValue"), false);
    // The key is "PayoutCount_TriggerCount" although the field ends in TriggerValue; WriteCounter
    // uses the same key, and the two must stay matched.
    c.PayoutCount_TriggerValue = InRangeOr(ini.ReadInteger(s, QStringLiteral("PayoutCount_TriggerCount"), 1),
                                           1, SubCounterPayoutTriggerMax, 1);
    c.PayoutCount_ExceptBonusMode_BIG =
        ini.ReadBool(s, QStringLiteral("PayoutCount_ExceptBonusMode_BIG"), false);
    c.PayoutCount_ExceptBonusMode_REG =
        ini.ReadBool(s, QStringLiteral("PayoutCount_ExceptBonusMode_REG"), false);
    c.PayoutCount_ExceptBonusMode_ART =
        ini.ReadBool(s, QStringLiteral("PayoutCount_ExceptBonusMode_ART"), false);
    c.PayoutCount_ExceptBonusMode_OPT =
        ini.ReadBool(s, QStringLiteral("PayoutCount_ExceptBonusMode_OPT"), false);
    c.AutoCountUp_TriggerValue = InRangeOr(ini.ReadInteger(s, QStringLiteral("AutoCountUp_TriggerValue"), 1),
                                           1, SubCounterPayoutTriggerMax, 1);
    c.AutoCountUp_NoReWrite = ini.ReadBool(s, QStringLiteral("AutoCountUp_NoReWrite"), false);
    c.AutoCountUp_MaxValue = InRangeOr(ini.ReadInteger(s, QStringLiteral("AutoCountUp_MaxValue"), 16),
                                       SubCounterAutoLimitMin, SubCounterAutoLimitMax, 16);
    c.AutoCountUp_MaxToReset = ini.ReadBool(s, QStringLiteral("AutoCountUp_MaxToReset"), false);
    c.AutoCountDown_TriggerValue =
        InRangeOr(ini.ReadInteger(s, QStringLiteral("AutoCountDown_TriggerValue"), 1), 1,
                  SubCounterPayoutTriggerMax, 1);
    c.AutoCountDown_NoReWrite = ini.ReadBool(s, QStringLiteral("AutoCountDown_NoReWrite"), false);
    c.AutoCountDown_StartValue = InRangeOr(ini.ReadInteger(s, QStringLiteral("AutoCountDown_StartValue"), 16),
                                           SubCounterAutoLimitMin, SubCounterAutoLimitMax, 16);
    c.AutoCountDown_CountStartInNextGame =
        ini.ReadBool(s, QStringLiteral("AutoCountDown_CountStartInNextGame"), false);
    // Each counter holds one entry per counter, the counter's own entry included, under keys
    // CalcTargetCounter1, CounterPointMag1 and so on up to SubCounterCount.
    for (int m = 1; m <= SubCounterCount; ++m) {
        c.CounterValueSum_CalcTargetCounter[m - 1] =
            ini.ReadBool(s, Numbered(QStringLiteral("CalcTargetCounter"), m, QString()), false);
        c.PointMagSum_CounterPointMag[m - 1] =
            InRangeOr(ini.ReadInteger(s, Numbered(QStringLiteral("CounterPointMag"), m, QString()), 0),
                      SubCounterPointMagMin, SubCounterPointMagMax, 0);
    }
    c.SE_Enable_Start = ini.ReadBool(s, QStringLiteral("SE_Enable_Start"), false);
    c.SE_Enable_ValueIncDec = ini.ReadBool(s, QStringLiteral("SE_Enable_ValueIncDec"), false);
    c.SE_Enable_EndClear = ini.ReadBool(s, QStringLiteral("SE_Enable_EndClear"), false);
    return c;
}

// Values are written exactly as stored, with no range checks; Read applies the ranges when the
// document is loaded again.
void WriteCounter(TXmlIniFile& ini, int n, const TSubCounterSetting_NEW_v2& c) {
    const QString s = CounterSection(n);
    ini.WriteString(s, QStringLiteral("Caption"), c.CounterCaption);
    ini.WriteInteger(s, QStringLiteral("TriggerType"), static_cast<std::int32_t>(c.CounterTriggerType));
    ini.WriteInteger(s, QStringLiteral("RatioCalcBaseType"),
                     static_cast<std::int32_t>(c.CounterRatioCalcBaseType));
    ini.WriteBool(s, QStringLiteral("Manual_EnableMinusValue"), c.Manual_EnableMinusValue);
    ini.WriteInteger(s, QStringLiteral("PayoutCount_TriggerCount"), c.PayoutCount_TriggerValue);
    ini.WriteBool(s, QStringLiteral("PayoutCount_ExceptBonusMode_BIG"), c.PayoutCount_ExceptBonusMode_BIG);
    ini.WriteBool(s, QStringLiteral("PayoutCount_ExceptBonusMode_REG"), c.PayoutCount_ExceptBonusMode_REG);
    ini.WriteBool(s, QStringLiteral("PayoutCount_ExceptBonusMode_ART"), c.PayoutCount_ExceptBonusMode_ART);
    ini.WriteBool(s, QStringLiteral("PayoutCount_ExceptBonusMode_OPT"), c.PayoutCount_ExceptBonusMode_OPT);
    ini.WriteInteger(s, QStringLiteral("AutoCountUp_TriggerValue"), c.AutoCountUp_TriggerValue);
    ini.WriteBool(s, QStringLiteral("AutoCountUp_NoReWrite"), c.AutoCountUp_NoReWrite);
    ini.WriteInteger(s, QStringLiteral("AutoCountUp_MaxValue"), c.AutoCountUp_MaxValue);
    ini.WriteBool(s, QStringLiteral("AutoCountUp_MaxToReset"), c.AutoCountUp_MaxToReset);
    ini.WriteInteger(s, QStringLiteral("AutoCountDown_TriggerValue"), c.AutoCountDown_TriggerValue);
    ini.WriteBool(s, QStringLiteral("AutoCountDown_NoReWrite"), c.AutoCountDown_NoReWrite);
    ini.WriteInteger(s, QStringLiteral("AutoCountDown_StartValue"), c.AutoCountDown_StartValue);
    ini.WriteBool(s, QStringLiteral("AutoCountDown_CountStartInNextGame"),
                  c.AutoCountDown_CountStartInNextGame);
    for (int m = 1; m <= SubCounterCount; ++m) {
        ini.WriteBool(s, Numbered(QStringLiteral("CalcTargetCounter"), m, QString()),
                      c.CounterValueSum_CalcTargetCounter[m - 1]);
        ini.WriteInteger(s, Numbered(QStringLiteral("CounterPointMag"), m, QString()),
                         c.PointMagSum_CounterPointMag[m - 1]);
    }
    ini.WriteBool(s, QStringLiteral("SE_Enable_Start"), c.SE_Enable_Start);
    ini.WriteBool(s, QStringLiteral("SE_Enable_ValueIncDec"), c.SE_Enable_ValueIncDec);
    ini.WriteBool(s, QStringLiteral("SE_Enable_EndClear"), c.SE_Enable_EndClear);
}

// The value is taken as 64 bits so that a parsed number beyond the 32-bit range is clamped to the
// counter limits instead of wrapping.
std::int32_t ClampValue(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, SubCounterValueMin, SubCounterValueMax));
}

} // namespace

// Packs the four exclusion flags as BIG=1, REG=2, ART=4, OPT=8; for example BIG and ART set gives
// 5.
std::uint16_t TSubCounterSetting_NEW_v2::ExceptBonusMask() const {
    return static_cast<std::uint16_t>(
        (PayoutCount_ExceptBonusMode_BIG ? 1 : 0) | (PayoutCount_ExceptBonusMode_REG ? 2 : 0) |
        (PayoutCount_ExceptBonusMode_ART ? 4 : 0) | (PayoutCount_ExceptBonusMode_OPT ? 8 : 0));
}

// Digits 0-9 map to 1-10 and letters map to 11-36 in either case, so 'C' gives 11 + 2 = 13; any
// other character gives 0.
int SubCounterKeyIndexOf(QChar c) {
    const char16_t u = c.toLower().unicode();
    if (u >= u'0' && u <= u'9')
        return 1 + (u - u'0');
    if (u >= u'a' && u <= u'z')
        return 11 + (u - u'a');
    return 0;
}

// Only the two selection slots get explicit defaults here, 'a' as 11 and 'z' as 36; the
// per-counter slots keep the member's initial values.
TKeyBoardKeyAssign::TKeyBoardKeyAssign() {
    Keys[SubCounterSelectedUpKeySlot] = SubCounterKeyIndexOf(QLatin1Char('a'));
    Keys[SubCounterSelectedDownKeySlot] = SubCounterKeyIndexOf(QLatin1Char('z'));
}

TSubCounterSettingSet::TSubCounterSettingSet() {
    for (int i = 0; i < SubCounterCount; ++i)
        Counters[i].CounterCaption = SubCounterTexts::DefaultCaption(i + 1);
}

namespace SubCounterSettingDocument {

TSubCounterSettingSet Read(const TXmlIniFile& ini) {
    TSubCounterSettingSet set;
    set.SESetting.SE_Enabled_CursorMove =
        ini.ReadBool(SectionSE, QStringLiteral("Enabled_CursorMove"), false);
    set.SESetting.SE_Enabled_SubCounterClicked =
        ini.ReadBool(SectionSE, QStringLiteral("Enabled_SubCounterClicked"), false);

    // A default-constructed assign gives each slot its fallback, so a missing or invalid selection
    // key falls back to 11 or 36.
    const TKeyBoardKeyAssign defaults;
    const auto readKey = [&](const QString& key, int slot) {
        // A stored index that is negative or above SubCounterKeyIndexCount - 1 reverts to that
        // slot's default rather than being clamped.
        set.KeyAssign.Keys[slot] = InRangeOr(ini.ReadInteger(SectionKeyboard, key, defaults.Keys[slot]), 0,
                                             SubCounterKeyIndexCount - 1, defaults.Keys[slot]);
    };
    // Counter n's up key goes to slot 2(n-1) and its down key to the next slot, so counter 3 uses
    // slots 4 and 5.
    for (int n = 1; n <= SubCounterCount; ++n) {
        readKey(CounterKey(n, QStringLiteral("UpKey")), 2 * (n - 1));
        readKey(CounterKey(n, QStringLiteral("DownKey")), 2 * (n - 1) + 1);
    }
    readKey(QStringLiteral("SubCounterSelectedUpKey"), SubCounterSelectedUpKeySlot);
    readKey(QStringLiteral("SubCounterSelectedDownKey"), SubCounterSelectedDownKeySlot);

    TGamePadAssign& pad = set.GamePadAssign;
    pad.UseGamePad = ini.ReadBool(SectionGamePad, QStringLiteral("UseGamePad"), false);
    pad.GamePadID = InRangeOr(ini.ReadInteger(SectionGamePad, QStringLiteral("GamePadID"), 0), 0,
                              SubCounterGamePadCount - 1, 0);
    pad.UsePOV = ini.ReadBool(SectionGamePad, QStringLiteral("UsePOV"), false);
    // Buttons are stored as 0-based indices. An up index that is missing or out of range becomes
    // button 0, and a bad down index becomes button 1.
    pad.ButtonCountUpIndex = InRangeOr(ini.ReadInteger(SectionGamePad, QStringLiteral("CountUpButton"), 0), 0,
                                       SubCounterGamePadButtonCount - 1, 0);
    pad.ButtonCountDownIndex =
        InRangeOr(ini.ReadInteger(SectionGamePad, QStringLiteral("CountDownButton"), 1), 0,
                  SubCounterGamePadButtonCount - 1, 1);

    for (int n = 1; n <= SubCounterCount; ++n)
        set.Counters[n - 1] = ReadCounter(ini, n);

    // The status section is part of this document too, so loading a settings document also
    // restores the counter values and automatic count switches.
    for (int n = 1; n <= SubCounterCount; ++n) {
        set.Status[n - 1].CounterValue =
            ClampValue(ini.ReadInteger(SectionStatus, CounterKey(n, QStringLiteral("Value")), 0));
        set.Status[n - 1].AutoCountEnabled =
            ini.ReadBool(SectionStatus, CounterKey(n, QStringLiteral("AutoCountEnabled")), false);
    }
    return set;
}

// Writes the same sections and keys that Read takes, into whatever element the given TXmlIniFile
// wraps.
void Write(TXmlIniFile& ini, const TSubCounterSettingSet& set) {
    ini.WriteBool(SectionSE, QStringLiteral("Enabled_CursorMove"), set.SESetting.SE_Enabled_CursorMove);
    ini.WriteBool(SectionSE, QStringLiteral("Enabled_SubCounterClicked"),
                  set.SESetting.SE_Enabled_SubCounterClicked);

    for (int n = 1; n <= SubCounterCount; ++n) {
        ini.WriteInteger(SectionKeyboard, CounterKey(n, QStringLiteral("UpKey")),
                         set.KeyAssign.Keys[2 * (n - 1)]);
        ini.WriteInteger(SectionKeyboard, CounterKey(n, QStringLiteral("DownKey")),
                         set.KeyAssign.Keys[2 * (n - 1) + 1]);
    }
    ini.WriteInteger(SectionKeyboard, QStringLiteral("SubCounterSelectedUpKey"),
                     set.KeyAssign.Keys[SubCounterSelectedUpKeySlot]);
    ini.WriteInteger(SectionKeyboard, QStringLiteral("SubCounterSelectedDownKey"),
                     set.KeyAssign.Keys[SubCounterSelectedDownKeySlot]);

    const TGamePadAssign& pad = set.GamePadAssign;
    ini.WriteBool(SectionGamePad, QStringLiteral("UseGamePad"), pad.UseGamePad);
    ini.WriteInteger(SectionGamePad, QStringLiteral("GamePadID"), pad.GamePadID);
    ini.WriteBool(SectionGamePad, QStringLiteral("UsePOV"), pad.UsePOV);
    ini.WriteInteger(SectionGamePad, QStringLiteral("CountUpButton"), pad.ButtonCountUpIndex);
    ini.WriteInteger(SectionGamePad, QStringLiteral("CountDownButton"), pad.ButtonCountDownIndex);

    for (int n = 1; n <= SubCounterCount; ++n)
        WriteCounter(ini, n, set.Counters[n - 1]);

    for (int n = 1; n <= SubCounterCount; ++n) {
        ini.WriteInteger(SectionStatus, CounterKey(n, QStringLiteral("Value")),
                         set.Status[n - 1].CounterValue);
        ini.WriteBool(SectionStatus, CounterKey(n, QStringLiteral("AutoCountEnabled")),
                      set.Status[n - 1].AutoCountEnabled);
    }
}

// Builds a fresh document rooted at RootTag, so FromBytes accepts the bytes it returns.
QByteArray ToBytes(const TSubCounterSettingSet& set) {
    QDomDocument document = SettingsDocument::Create(RootTag);
    TXmlIniFile ini(document.documentElement());
    Write(ini, set);
    return SettingsDocument::Serialize(document);
}

std::optional<TSubCounterSettingSet> FromBytes(const QByteArray& bytes) {
    const std::optional<QDomDocument> document = SettingsDocument::Parse(bytes);
    // A document that parses but has a different root element is rejected the same way as a parse
    // failure, with no message.
    if (!document || document->documentElement().tagName() != RootTag)
        return std::nullopt;
    return Read(TXmlIniFile(document->documentElement()));
}

// error may be null; when given, it receives either the parser's message or a wrong-root message
// that names the path.
std::optional<TSubCounterSettingSet> LoadFile(const QString& path, QString* error) {
    SettingsDocument::TParseError parseError;
    const std::optional<QDomDocument> document = SettingsDocument::LoadFile(path, &parseError);
    if (!document) {
        if (error != nullptr)
            *error = parseError.Message;
        return std::nullopt;
    }
    if (document->documentElement().tagName() != RootTag) {
        if (error != nullptr)
            *error = path + QStringLiteral(": not a sub counter settings document");
        return std::nullopt;
    }
    return Read(TXmlIniFile(document->documentElement()));
}

// Builds the same document as ToBytes but leaves writing to SettingsDocument::SaveFile, whose
// result and error are passed straight back.
bool SaveFile(const TSubCounterSettingSet& set, const QString& path, QString* error) {
    QDomDocument document = SettingsDocument::Create(RootTag);
    TXmlIniFile ini(document.documentElement());
    Write(ini, set);
    return SettingsDocument::SaveFile(document, path, error);
}

} // namespace SubCounterSettingDocument

namespace SubCounterStatusText {

// Produces text with a leading byte-order mark and two CRLF lines per counter, such as
// "SubCounter2Value=-5" and "SubCounter2AutoCountEnabled=-1"; true is written as -1 and false as
// 0.
QByteArray Encode(const std::array<TSubCounterStatus, SubCounterCount>& status) {
    QByteArray bytes("\xEF\xBB\xBF");
    for (int n = 1; n <= SubCounterCount; ++n) {
        const TSubCounterStatus& s = status[n - 1];
        bytes +=
            CounterKey(n, QStringLiteral("Value=")).toUtf8() + QByteArray::number(s.CounterValue) + "\r\n";
        bytes += CounterKey(n, QStringLiteral("AutoCountEnabled=")).toUtf8() +
                 (s.AutoCountEnabled ? QByteArray("-1") : QByteArray("0")) + "\r\n";
    }
    return bytes;
}

// Accepts text with or without the mark and with LF or CRLF endings, since trimmed drops the CR.
// Malformed or unknown lines are skipped, and a counter without a valid line keeps its default
// status. Only text with no valid line at all gives nullopt.
std::optional<std::array<TSubCounterStatus, SubCounterCount>> Decode(const QByteArray& bytes) {
    std::array<TSubCounterStatus, SubCounterCount> status{};
    bool anyLine = false;
    QByteArray text = bytes;
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    const QList<QByteArray> lines = text.split('\n');
    for (QByteArray line : lines) {
        line = line.trimmed();
        const qsizetype eq = line.indexOf('=');
        // eq <= 0 rejects both a line with no '=' (index -1) and a line that starts with '='.
        if (eq <= 0 || !line.startsWith("SubCounter"))
            continue;
        const QByteArray name = line.left(eq);
        const QByteArray value = line.mid(eq + 1).trimmed();
        // Each line is compared with both key names of every counter, so a later line for the same
        // key overwrites an earlier one.
        for (int n = 1; n <= SubCounterCount; ++n) {
            bool ok = false;
            if (name == CounterKey(n, QStringLiteral("Value")).toLatin1()) {
                const qlonglong v = value.toLongLong(&ok);
                if (ok) {
                    status[n - 1].CounterValue = ClampValue(v);
                    anyLine = true;
                }
            } else if (name == CounterKey(n, QStringLiteral("AutoCountEnabled")).toLatin1()) {
                const qlonglong v = value.toLongLong(&ok);
                if (ok) {
                    // Any nonzero integer means enabled, so both -1 from Encode and 1 read as
                    // true; a word such as "true" fails to parse and the line is skipped.
                    status[n - 1].AutoCountEnabled = v != 0;
                    anyLine = true;
                }
            }
        }
    }
    if (!anyLine)
        return std::nullopt;
    return status;
}

} // namespace SubCounterStatusText
