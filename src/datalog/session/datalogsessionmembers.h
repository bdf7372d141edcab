#pragma once

#include "datalog/datalogkeptmembers.h"
#include "datalog/datalogregistry.h"
#include "subcounter/subcounterdatalogmember.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class TAppStatus;
class TSubCounter;

// Completes a registry that holds the capture engine's members (TDataLogEngineMembers) into the
// one every program saves and loads through: the sub counter's members, and for every other owner
// slot still empty a keeper of its members. The program and the command-line tool build their
// registries here alike, so both write the members a complete load needs and accept the same
// files; the program's own owners (speech link, play memo, window documents) take their slots
// before or after, replacing the keepers.
class TDataLogSessionMembers {
public:
    // Everything given must outlive this object, which must outlive its use of the registry.
    // subCounterStatus may be null.
    TDataLogSessionMembers(TDataLogMemberRegistry& registry, TSubCounter& subCounter,
                           TAppStatus* subCounterStatus);
    TDataLogSessionMembers(const TDataLogSessionMembers&) = delete;
    TDataLogSessionMembers& operator=(const TDataLogSessionMembers&) = delete;
    ~TDataLogSessionMembers();

    // A member of an owner that is not there, as the last load read it.
    std::optional<QByteArray> Kept(const QString& name) const;

private:
    struct TKeeper {
        TDataLogMemberSlot Slot;
        std::unique_ptr<TDataLogKeptMembers> Members;
    };

    TDataLogMemberRegistry& Registry;
    TSubCounterDataLogMember SubCounterMember;
    std::vector<TKeeper> Keepers;
};
