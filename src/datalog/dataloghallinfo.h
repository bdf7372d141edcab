#pragma once

#include "datalog/datalogmember.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

// The hall and the machine number of a session, asked on the save page and kept in the data log
// file as the optional member "HallInfo.Setting" (a settings document). A file without it loads
// complete, and readers that do not know it pass it by.
struct TDataLogHallInfo {
    QString Hall;
    QString MachineNumber;

    bool IsEmpty() const { return Hall.isEmpty() && MachineNumber.isEmpty(); }

    QByteArray ToBytes() const;
    // Nothing when the bytes are not such a document.
    static std::optional<TDataLogHallInfo> FromBytes(const QByteArray& bytes);
};

// The member of an owner that keeps the hall information in `info`: written with every save and
// backup, read back (emptied when the file has none) by every load. `info` must outlive it.
std::unique_ptr<TDataLogMemberProvider> MakeHallInfoMember(TDataLogHallInfo& info);
