/*
 * Keeps each named member's bytes from the last load and writes them back at the next save.
 * ReadMembers fills the slots by index and WriteMembers walks the same names in order.
 */
#include "datalog/datalogkeptmembers.h"

TDataLogKeptMembers::TDataLogKeptMembers(QStringList names)
    : MemberNames(std::move(names)), KeptBytes(static_cast<std::size_t>(MemberNames.size())) {}

bool TDataLogKeptMembers::WriteMembers(TDataLogMemberWriter& writer) {
    for (qsizetype i = 0; i < MemberNames.size(); ++i) {
        const std::optional<QByteArray>& bytes = KeptBytes[static_cast<std::size_t>(i)];
        if (bytes && !writer.AddMember(MemberNames[i], *bytes))
            return false;
    }
    return true;
}

bool TDataLogKeptMembers::ReadMembers(TDataLogMemberReader& reader) {
    for (qsizetype i = 0; i < MemberNames.size(); ++i)
        KeptBytes[static_cast<std::size_t>(i)] = reader.Take(MemberNames[i]);
    return true;
}

std::optional<QByteArray> TDataLogKeptMembers::Kept(const QString& name) const {
    const qsizetype i = MemberNames.indexOf(name);
    return i < 0 ? std::nullopt : KeptBytes[static_cast<std::size_t>(i)];
}
