#pragma once

// The parts of the log windows' settings documents that model code reads too (the command line's
// export takes the bonus list filter from a data log file's bonus log window document, its payout
// count the payout count window's switches).

#include "datalog/logrowtexts.h"

#include <QByteArray>

#include <cstdint>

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

inline const QString PayoutShowItemSection = QStringLiteral("ShowItem");

// "ShowItem": "PayoutCount01" … "PayoutCount17" switch the rows of payout sizes 1 to 17 (bits 1
// to 17 of the flag); a missing key reads as on, the other bits stay as they are in flag.
std::uint32_t ReadPayoutShowItemFlag(const TXmlIniFile& ini, std::uint32_t flag);
void WritePayoutShowItemFlag(TXmlIniFile& ini, std::uint32_t flag);
// The switches stored in a payout count window document; every row on when it cannot be parsed.
std::uint32_t PayoutShowItemFlagFromDocument(const QByteArray& document);

} // namespace LogWindowSettings
