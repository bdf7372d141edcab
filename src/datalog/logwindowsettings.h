#pragma once

// The parts of the log windows' settings documents that model code reads too (the command line's
// export takes the bonus list filter from a data log file's bonus log window document).

#include "datalog/logrowtexts.h"

#include <QByteArray>

class TXmlIniFile;

namespace LogWindowSettings {

inline const QString BonusLogRootTag = QStringLiteral("FormSetting_BonusLog");
inline const QString GamesLogRootTag = QStringLiteral("FormSetting_GamesLog");
inline const QString ShowBonusItemSection = QStringLiteral("ShowBonusItem");

// "ShowBonusItem": "Counter1" … "Counter6", "NotReached"; a missing key reads as on.
TBonusLogFilter ReadBonusLogFilter(const TXmlIniFile& ini);
void WriteBonusLogFilter(TXmlIniFile& ini, const TBonusLogFilter& filter);
// The filter stored in a bonus log window document; every switch on when it cannot be parsed.
TBonusLogFilter BonusLogFilterFromDocument(const QByteArray& document);

} // namespace LogWindowSettings
