#include "datalog/logwindowsettings.h"

#include "core/settingsdocument.h"
#include "core/xmlinifile.h"

namespace LogWindowSettings {

namespace {
QString CounterKey(int i) {
    return QStringLiteral("Counter%1").arg(i + 1);
}
const QString NotReachedKey = QStringLiteral("NotReached");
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
    if (!parsed)
        return {};
    return ReadBonusLogFilter(TXmlIniFile(parsed->documentElement()));
}

} // namespace LogWindowSettings
