/*
 * Reads and writes the bonus log filter and the payout count row switches as boolean keys in a
 * settings section, and pulls either out of a raw settings document. Keys are built from 1-based
 * numbers, and every read treats a missing key as on.
 */
#include "datalog/logwindowsettings.h"

#include "core/settingsdocument.h"
#include "core/xmlinifile.h"
#include "datalog/payoutcount.h"

namespace LogWindowSettings {

namespace {
QString CounterKey(int i) {
    return QStringLiteral("Counter%1").arg(i + 1);
}
const QString NotReachedKey = QStringLiteral("NotReached");
// Two-digit and zero-padded: size 5 gives "PayoutCount05", and 17 gives "PayoutCount17".
QString PayoutKey(int size) {
    return QStringLiteral("PayoutCount%1").arg(size, 2, 10, QLatin1Char('0'));
}
} // namespace

TBonusLogFilter ReadBonusLogFilter(const TXmlIniFile& ini) {
    TBonusLogFilter filter;
    for (int i = 0; i < BonusCounterCount; ++i)
        filter.ShowBonusCounter[i] = ini.ReadBool(ShowBonusItemSection, CounterKey(i), true);
    filter.ShowBonusNotReached = ini.ReadBool(ShowBonusItemSection, NotReachedKey, true);
    return filter;
}

void WriteBonusLogFilter(TXmlIniFile& ini, const TBonusLogFilter& filter) {
    for (int i = 0; i < BonusCounterCount; ++i)
        ini.WriteBool(ShowBonusItemSection, CounterKey(i), filter.ShowBonusCounter[i]);
    ini.WriteBool(ShowBonusItemSection, NotReachedKey, filter.ShowBonusNotReached);
}

TBonusLogFilter BonusLogFilterFromDocument(const QByteArray& document) {
    const std::optional<QDomDocument> parsed = SettingsDocument::Parse(document);
    // A document that does not parse yields the default filter, with every switch on.
    if (!parsed)
        return {};
    return ReadBonusLogFilter(TXmlIniFile(parsed->documentElement()));
}

std::uint32_t ReadPayoutShowItemFlag(const TXmlIniFile& ini, std::uint32_t flag) {
    for (int size = 1; size <= PayoutCountLastEntry; ++size) {
        // Bit n stands for payout size n, so bit 0 and the bits above 17 pass through unchanged.
        // With flag 0 and only "PayoutCount03" stored as off, bits 1, 2 and 4 to 17 end up set.
        const std::uint32_t bit = 1u << size;
        flag = ini.ReadBool(PayoutShowItemSection, PayoutKey(size), true) ? (flag | bit) : (flag & ~bit);
    }
    return flag;
}

void WritePayoutShowItemFlag(TXmlIniFile& ini, std::uint32_t flag) {
    for (int size = 1; size <= PayoutCountLastEntry; ++size)
        ini.WriteBool(PayoutShowItemSection, PayoutKey(size), (flag & (1u << size)) != 0);
}

std::uint32_t PayoutShowItemFlagFromDocument(const QByteArray& document) {
    const std::optional<QDomDocument> parsed = SettingsDocument::Parse(document);
    if (!parsed)
        return PayoutShowAllItems;
    return ReadPayoutShowItemFlag(TXmlIniFile(parsed->documentElement()), PayoutShowAllItems);
}

} // namespace LogWindowSettings
