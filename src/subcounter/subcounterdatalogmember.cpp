/*
 * Reads and writes the sub counter's two data log members, while the counter itself does the byte
 * encoding. Writing picks which settings bytes to store by the writer's kind and then adds the
 * status. Reading loads the settings first and reports either progress or a problem. It then loads
 * the status on its own, so a bad settings member never blocks the status.
 */
#include "subcounter/subcounterdatalogmember.h"

#include "core/statushistory.h"
#include "datalog/datalogformat.h"
#include "subcounter/subcounter.h"
#include "subcounter/subcountertexts.h"

TSubCounterDataLogMember::TSubCounterDataLogMember(TSubCounter& counter, TAppStatus* status)
    : Counter(counter), Status(status) {}

bool TSubCounterDataLogMember::ReadsMember(const QString& name) const {
    return name == DataLogMember::SubCounter || name == DataLogMember::SubCounterStatus;
}

bool TSubCounterDataLogMember::WriteMembers(TDataLogMemberWriter& writer) {
    // Only the periodic auto backup stores the backup copy; every other write kind stores the
    // current detailed settings.
    const QByteArray setting = writer.Kind() == TDataLogWriteKind::PeriodicAutoBackup
                                   ? Counter.SubCounterSetting_BackupSettingXML_WriteToStream()
                                   : Counter.SubCounterSetting_DetailToStream();
    // The && short-circuits, so if adding the settings member fails, the status member is not
    // written and the call returns false.
    return writer.AddMember(DataLogMember::SubCounter, setting) &&
           writer.AddMember(DataLogMember::SubCounterStatus, Counter.SubCounterStatus_WriteToStream());
}

bool TSubCounterDataLogMember::ReadMembers(TDataLogMemberReader& reader) {
    const std::optional<QByteArray> setting = reader.Take(DataLogMember::SubCounter);
    // A member that is present but fails to load counts as not read, and the report below then
    // says "not usable" instead of "missing".
    const bool settingRead =
        setting && Counter.SubCounterSetting_LoadFromMemoryStream(*setting, TSubCounter::TApplyStatus::Yes);
    if (settingRead) {
        if (Status != nullptr)
            Status->ShowStatusText(SubCounterTexts::LoadedFromDataFile);
    } else {
        reader.ReportProblem(DataLogMember::SubCounter +
                             (setting ? QStringLiteral(": not usable") : QStringLiteral(": missing")));
    }
    // The status result is not checked and has no effect on the return value, which depends only
    // on the settings member.
    if (const std::optional<QByteArray> status = reader.Take(DataLogMember::SubCounterStatus))
        Counter.SubCounterStatus_LoadFromStream(*status);
    return settingRead;
}
