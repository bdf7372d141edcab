/*
 * Gives, for each member name, the most bytes a load will accept. Chunks take their header plus
 * rows times the row size, found by prefix. The oldest single-member logs take their head plus the
 * log capacity, and the games memo a worst-case line per memo. Settings documents take the
 * settings limit and every other name takes DefaultMemberBytes.
 */
#include "datalog/datalogformat.h"

#include "capture/capturelogs.h"
#include "core/settingsdocument.h"
#include "datalog/dataloglegacy.h"

namespace DataLogLimits {

qint64 MaxMemberBytes(const QString& name) {
    constexpr auto header = static_cast<qint64>(sizeof(TDataLogChunkHeader));
    // Prefix tests come first; "Data_GamesLog/GamesLog.data.007", for example, takes the header
    // (20 bytes) plus 10,000 games rows.
    if (name.startsWith(DataLogMember::GamesLogChunkPrefix))
        return header + qint64{DataLogChunk::GamesRows} * qint64{sizeof(TGamesLogData_New_c1)};
    if (name.startsWith(DataLogMember::BonusLogChunkPrefix))
        return header + qint64{DataLogChunk::BonusRows} * qint64{sizeof(TBonusLogData)};
    if (name.startsWith(DataLogMember::PinStateChangeChunkPrefix))
        return header + qint64{DataLogChunk::PinEntries} * qint64{sizeof(TPinStateChangeLogData)};
    if (name == DataLogMember::OldestGamesLog)
        return qint64{sizeof(TGamesLogHead_a5)} +
               qint64{TCaptureLogs::GamesLogDataCapacity} * qint64{sizeof(TGamesLogData_Old216)};
    if (name == DataLogMember::OldestBonusLog)
        return qint64{sizeof(TBonusLogHead_a5)} +
               qint64{TCaptureLogs::BonusLogDataCapacity} * qint64{sizeof(TBonusLogData_Old344)};
    if (name == DataLogMember::OldestPinStateChange)
        return qint64{sizeof(TPinStateChangeHead_a5)} +
               qint64{TPinStateChangeLog::DefaultCapacity} * qint64{sizeof(TPinStateChangeLogData)};
    if (name == DataLogMember::GamesMemo) {
        // A line per memo: the index, a comma, up to 256 characters of two bytes each, CR LF.
        constexpr qint64 maxLineBytes = 7 + 1 + 256 * 2 + 2;
        return qint64{TCaptureLogs::GamesMemoCapacity} * maxLineBytes;
    }
    if (IsSettingsDocumentMember(name))
        return SettingsDocument::MaxDocumentBytes;
    return DefaultMemberBytes;
}

bool IsSettingsDocumentMember(const QString& name) {
    // The ".Setting" suffix takes in every window document and also HallInfo.Setting.
    return name.endsWith(QLatin1String(".Setting")) || name == DataLogMember::MachineConfigBackup ||
           name == DataLogMember::SubCounter || name == DataLogMember::BouLink;
}

} // namespace DataLogLimits
