/*
 * Reads old-format machine definition files. The bytes are decoded by their byte-order mark or
 * else as Windows code page 932, and the text is split into ini sections and keys whose names
 * ignore ASCII case. ParseOldMachineConfig then fills a TOldMachineConfig field by field, with a
 * fixed default for every missing or unreadable key. ReadOldMachineConfigFile adds the existence,
 * folder and size checks, and it assigns Config only after all of them pass.
 */
#include "machineconfig/oldmachineconfigfile.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>

#include <cmath>
#include <optional>

namespace {

// Captions used when a Counter section has no CaptionN key, indexed by counter number minus one.
const std::array<QString, OldCounterCount> DefaultCaptions{
    QStringLiteral("カウンタ１"), QStringLiteral("カウンタ２"), QStringLiteral("カウンタ３"),
    QStringLiteral("カウンタ４")};

// Section and key names compare ignoring ASCII case only, as the old program's ini access did:
// a name is looked up by its form with A to Z lower-cased and every other character kept.
QString FoldedName(const QString& Name) {
    // Only the 26 ASCII capitals change: "PayoutCalc1" folds to "payoutcalc1", while full-width
    // letters such as "Ｐ" are kept as they are.
    QString folded = Name;
    for (QChar& c : folded) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(static_cast<char16_t>(c.unicode() - u'A' + u'a'));
    }
    return folded;
}

// The key lines of an ini text; the first occurrence of a section and of a key in it wins.
class TOldIni {
public:
    // Key lines before the first section header are dropped, because no section is current yet.
    explicit TOldIni(const QString& Text) {
        TKeys* current = nullptr;
        // "\r\n" is tried before the single characters, so a Windows line end gives one break and
        // not an empty line in between.
        const QStringList lines = Text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
        for (const QString& raw : lines) {
            const QString line = raw.trimmed();
            if (line.isEmpty() || line.startsWith(u';'))
                continue;
            if (line.startsWith(u'[') && line.endsWith(u']')) {
                // A header such as "[ PIN3 ]" is trimmed inside the brackets and folded, so it is
                // stored as "pin3".
                const QString name = FoldedName(line.mid(1, line.size() - 2).trimmed());
                // A repeated section adds nothing: the first one wins. The pointer stays valid
                // until the next section is added, when it is replaced.
                current = Sections.contains(name) ? nullptr : &Sections[name];
                continue;
            }
            const qsizetype equals = line.indexOf(u'=');
            // This skips lines without '=' and lines that begin with '=' (an empty key). It also
            // skips every key line under a repeated section, whose current pointer is null.
            if (current == nullptr || equals <= 0)
                continue;
            const QString key = FoldedName(line.left(equals).trimmed());
            // A later duplicate key in the same section never replaces the first value.
            if (!current->contains(key))
                current->insert(key, line.mid(equals + 1).trimmed());
        }
    }

    // A key present with nothing after '=' returns an empty string, not nullopt, so the String
    // default does not apply to it.
    std::optional<QString> Value(const QString& Section, const QString& Key) const {
        const auto section = Sections.constFind(FoldedName(Section));
        if (section == Sections.constEnd())
            return std::nullopt;
        const auto value = section->constFind(FoldedName(Key));
        if (value == section->constEnd())
            return std::nullopt;
        return *value;
    }

    QString String(const QString& Section, const QString& Key, const QString& Default) const {
        return Value(Section, Key).value_or(Default);
    }
    std::int32_t Integer(const QString& Section, const QString& Key, std::int32_t Default) const {
        const std::optional<QString> text = Value(Section, Key);
        if (!text)
            return Default;
        // A value such as "12abc", or one beyond the int range, fails toInt and returns Default
        // rather than a partial number.
        bool ok = false;
        const int value = text->toInt(&ok);
        return ok ? value : Default;
    }
    // Booleans are integers: 0 is false, any other number true.
    bool Bool(const QString& Section, const QString& Key, bool Default) const {
        const std::optional<QString> text = Value(Section, Key);
        if (!text)
            return Default;
        bool ok = false;
        // The value is parsed as 64-bit, so a number too large for int, such as "99999999999",
        // still reads as true instead of falling back to Default.
        const qlonglong value = text->toLongLong(&ok);
        return ok ? value != 0 : Default;
    }
    double Float(const QString& Section, const QString& Key, double Default) const {
        const std::optional<QString> text = Value(Section, Key);
        if (!text)
            return Default;
        bool ok = false;
        const double value = text->toDouble(&ok);
        // Text that parses to infinity or NaN is treated like unparsable text and gives Default.
        return ok && std::isfinite(value) ? value : Default;
    }

private:
    using TKeys = QHash<QString, QString>;
    // Keys are held per section, both by folded name, so every lookup folds its arguments first.
    QHash<QString, TKeys> Sections; // by folded name, keys by folded name
};

// Fills %1 with the number, e.g. ("PIN%1", 3) gives "PIN3".
QString Numbered(const char* Pattern, int N) {
    return QString::fromLatin1(Pattern).arg(N);
}

} // namespace

// Linear search that returns the position of PinNumber in OldPinNumbers, or -1 when it is not one
// of them.
int OldPinPosition(int PinNumber) {
    for (std::size_t i = 0; i < OldPinNumbers.size(); ++i)
        if (OldPinNumbers[i] == PinNumber)
            return static_cast<int>(i);
    return -1;
}

// A UTF-8 mark is cut off before decoding, and UTF-16 in either byte order is recognised by its
// mark. Text with no mark is taken as code page 932.
QString DecodeOldMachineConfigText(const QByteArray& Bytes) {
    if (Bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(Bytes.mid(3));
    if (Bytes.startsWith("\xFF\xFE") || Bytes.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(QStringConverter::Utf16); // reads the mark for the byte order
        return decoder.decode(Bytes);
    }
    // ICU's "windows-932" is the Windows code page with its NEC and IBM rows; plain Shift_JIS
    // lacks them and maps a few characters differently.
    QStringDecoder decoder("windows-932");
    // This falls back to the "CP932" name when the codec library does not know "windows-932".
    if (!decoder.isValid())
        decoder = QStringDecoder("CP932");
    return decoder.decode(Bytes);
}

TOldMachineConfig ParseOldMachineConfig(const QByteArray& Bytes) {
    QString text = DecodeOldMachineConfigText(Bytes);
    // trimmed() does not remove U+FEFF, so a leftover mark would stop a section header on the
    // first line from being recognised.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    const TOldIni ini(text);
    TOldMachineConfig c;
    c.MachineName = ini.String(QStringLiteral("General"), QStringLiteral("MachineName"), QString());
    const QString counter = QStringLiteral("Counter");
    for (int n = 1; n <= OldCounterCount; ++n) {
        const auto k = static_cast<std::size_t>(n - 1);
        c.Caption[k] = ini.String(counter, Numbered("Caption%1", n), DefaultCaptions[k]);
        c.PayoutCalc[k] = ini.Bool(counter, Numbered("PayoutCalc%1", n), false);
    }
    // Machine settings 1 to 6 are read from keys Setting1 to Setting6. A missing or bad value
    // reads as 100.0.
    for (int s = 1; s <= 6; ++s)
        c.PayoutRatio[static_cast<std::size_t>(s - 1)] =
            ini.Float(QStringLiteral("PayoutRatio"), Numbered("Setting%1", s), 100.0);

    // Each pin number n in OldPinNumbers is read from section "PIN<n>" and stored at the same
    // position in Pins.
    for (std::size_t i = 0; i < OldPinNumbers.size(); ++i) {
        const QString section = Numbered("PIN%1", OldPinNumbers[i]);
        TOldPinSetting& p = c.Pins[i];
        p.Enabled = ini.Bool(section, QStringLiteral("Enabled"), false);
        // ExceptPIN keys are numbered from 0 (ExceptPIN0 is the first), unlike the counter keys,
        // which start at 1.
        for (int pin = 0; pin < static_cast<int>(p.ExceptPIN.size()); ++pin)
            p.ExceptPIN[static_cast<std::size_t>(pin)] =
                ini.Bool(section, Numbered("ExceptPIN%1", pin), false);
        p.CountUpTiming_ON = ini.Bool(section, QStringLiteral("CountUpTiming_ON"), false);
        p.CountUpTiming_ON_Counter = ini.Integer(section, QStringLiteral("CountUpTiming_ON_Counter"), 0);
        p.CountUpTiming_Coin = ini.Bool(section, QStringLiteral("CountUpTiming_Coin"), false);
        for (int k = 1; k <= OldCounterCount; ++k) {
            const auto idx = static_cast<std::size_t>(k - 1);
            p.CountUpTiming_Coin_UpPoint[idx] =
                ini.Integer(section, Numbered("CountUpTiming_Coin_UpPoint_Counter%1", k), 0);
            p.CountUpTiming_Coin_UpPoint_Enabled[idx] =
                ini.Bool(section, Numbered("CountUpTiming_Coin_UpPoint_Counter%1_Enabled", k), false);
        }
        p.ShowGetCoinsInBonus = ini.Bool(section, QStringLiteral("ShowGetCoinsInBonus"), false);
        p.BonusStartCoinAdd = ini.Integer(section, QStringLiteral("BonusStartCoinAdd"), 0);
        p.GameCountUpInBonus = ini.Bool(section, QStringLiteral("GameCountUpInBonus"), false);
        // Unlike the other flags here, the games-count clear defaults to true.
        p.GameCountClear = ini.Bool(section, QStringLiteral("GameCountClear"), true);
        p.CheckBonusCountLow_NotGamesClear =
            ini.Bool(section, QStringLiteral("CheckBonusCountLow_NotGamesClear"), false);
    }

    // Section PIN2 holds the virtual signal, not a real pin. Its missing counts default to 10
    // check games, 8 to start and 5 to end.
    const QString pin2 = QStringLiteral("PIN2");
    TOldVirtualSignal& v = c.VirtualSignal;
    v.Enabled = ini.Bool(pin2, QStringLiteral("Enabled"), false);
    v.CheckGameCount = ini.Integer(pin2, QStringLiteral("CheckGameCount"), 10);
    v.StartCount = ini.Integer(pin2, QStringLiteral("StartCount"), 8);
    v.CountUpCounter = ini.Integer(pin2, QStringLiteral("CountUpCounter"), 0);
    v.EndCount = ini.Integer(pin2, QStringLiteral("EndCount"), 5);
    v.GameCountUpInBonus = ini.Bool(pin2, QStringLiteral("GameCountUpInBonus"), false);
    v.GameCountClear = ini.Bool(pin2, QStringLiteral("GameCountClear"), true);
    return c;
}

// ErrorMessage may be null. When it is given, it is written only on failure.
bool ReadOldMachineConfigFile(const QString& FileName, TOldMachineConfig& Config, QString* ErrorMessage) {
    const QFileInfo info(FileName);
    QFile file(FileName);
    // A missing file, a folder and an open failure each get their own message, chosen in that
    // order.
    if (!info.exists() || info.isDir() || !file.open(QIODevice::ReadOnly)) {
        if (ErrorMessage != nullptr)
            *ErrorMessage = !info.exists() ? QStringLiteral("file not found")
                            : info.isDir() ? QStringLiteral("cannot read: is a folder")
                                           : QStringLiteral("cannot read: %1").arg(file.errorString());
        return false;
    }
    // One byte past the limit tells a file that is too large without reading all of it.
    const QByteArray bytes = file.read(OldMachineConfigMaxBytes + 1);
    // A read error returns false even when part of the file was read.
    if (file.error() != QFileDevice::NoError) {
        if (ErrorMessage != nullptr)
            *ErrorMessage = QStringLiteral("cannot read: %1").arg(file.errorString());
        return false;
    }
    // Only a read that returns more than the limit can pass this test, so a file of exactly
    // OldMachineConfigMaxBytes bytes is still accepted.
    if (bytes.size() > OldMachineConfigMaxBytes) {
        if (ErrorMessage != nullptr)
            *ErrorMessage = QStringLiteral("too large for a machine definition file (more than %1 bytes)")
                                .arg(OldMachineConfigMaxBytes);
        return false;
    }
    Config = ParseOldMachineConfig(bytes);
    return true;
}
