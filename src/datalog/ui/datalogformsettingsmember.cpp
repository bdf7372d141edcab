/*
 * Adapts a window's settings owner to a data log member. The member name is the owner's settings
 * file name, writing adds the store's document under that name, and reading hands the bytes back
 * to the store.
 */
#include "datalog/ui/datalogformsettingsmember.h"

#include "core/ui/formsettingsstore.h"

bool TDataLogFormSettingsMember::ReadsMember(const QString& name) const {
    return name == Owner.FormSettingFileName();
}

bool TDataLogFormSettingsMember::WriteMembers(TDataLogMemberWriter& writer) {
    return writer.AddMember(Owner.FormSettingFileName(), Store.Write(Owner));
}

bool TDataLogFormSettingsMember::ReadMembers(TDataLogMemberReader& reader) {
    const QString name = Owner.FormSettingFileName();
    const std::optional<QByteArray> bytes = reader.Take(name);
    // A file without this member leaves the window as it is and still succeeds.
    if (!bytes)
        return true;
    const WindowPlacement::TUsePosition use = reader.UseDataLogSavedFormPos() == TUseSavedFormPos::Yes
                                                  ? WindowPlacement::TUsePosition::Yes
                                                  : WindowPlacement::TUsePosition::No;
    // A broken document is only reported, and the read still succeeds.
    if (QString error; !Store.Read(Owner, *bytes, use, &error))
        reader.ReportProblem(name + QStringLiteral(": ") + error);
    return true;
}
