/*
 * Walks the registry's slots in enum order to write members, to read them for one stage and to
 * find which stage reads a member name. Empty slots are skipped, and the FileMemo slot writes the
 * given memo bytes itself instead of asking a provider.
 */
#include "datalog/datalogregistry.h"

bool WriteRegisteredMembers(const TDataLogMemberRegistry& registry, TDataLogMemberWriter& writer,
                            const QByteArray& fileMemo) {
    // Stops at the first failure, so members of later slots are not written.
    for (int i = 0; i < DataLogMemberSlotCount; ++i) {
        const auto slot = static_cast<TDataLogMemberSlot>(i);
        if (slot == TDataLogMemberSlot::FileMemo) {
            if (!writer.AddMember(DataLogMember::FileMemo, fileMemo))
                return false;
        } else if (TDataLogMemberProvider* provider = registry.Provider(slot)) {
            if (!provider->WriteMembers(writer))
                return false;
        }
    }
    return true;
}

bool ReadRegisteredMembers(const TDataLogMemberRegistry& registry, TDataLogMemberReader& reader,
                           TDataLogReadStage stage) {
    bool complete = true;
    for (int i = 0; i < DataLogMemberSlotCount; ++i) {
        TDataLogMemberProvider* provider = registry.Provider(static_cast<TDataLogMemberSlot>(i));
        if (provider && provider->ReadStage() == stage)
            complete = provider->ReadMembers(reader) && complete;
    }
    return complete;
}

std::optional<TDataLogReadStage> ReadStageOfMember(const TDataLogMemberRegistry& registry,
                                                   const QString& name) {
    for (int i = 0; i < DataLogMemberSlotCount; ++i) {
        const TDataLogMemberProvider* provider = registry.Provider(static_cast<TDataLogMemberSlot>(i));
        // If two providers claim a name, the earlier slot decides the stage.
        if (provider && provider->ReadsMember(name))
            return provider->ReadStage();
    }
    return std::nullopt;
}
