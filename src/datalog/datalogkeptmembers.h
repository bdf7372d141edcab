#pragma once

#include "datalog/datalogmember.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// Members of an owner that is not there (the command-line tool has no windows), kept as the last
// load read them and written back unchanged, so that a file loaded and saved again loses nothing.
// A member the load did not find is not written. Never counts towards a complete load.
class TDataLogKeptMembers : public TDataLogMemberProvider {
public:
    explicit TDataLogKeptMembers(QStringList names);

    bool ReadsMember(const QString& name) const override { return MemberNames.contains(name); }
    bool WriteMembers(TDataLogMemberWriter& writer) override;
    bool ReadMembers(TDataLogMemberReader& reader) override;

    const QStringList& Names() const { return MemberNames; }
    // The member as the last load read it; nothing when it was not in the file.
    std::optional<QByteArray> Kept(const QString& name) const;

private:
    QStringList MemberNames;
    std::vector<std::optional<QByteArray>> KeptBytes;
};
