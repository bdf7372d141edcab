#pragma once

#include "datalog/datalogmember.h"

#include <array>
#include <cstddef>
#include <optional>

// The owners' places in a data log file, in the order a save writes their members (the loader
// asks them in the same order). FileMemo is the save's own member and takes no provider.
enum class TDataLogMemberSlot : int {
    CaptureEngine,
    SubCounter,
    SpeechLink,
    PinStateChangeLog,
    PlayMemo,
    FormMain,
    FormGamesLog,
    FormBonusLog,
    FormPayoutCount,
    FileMemo,
    FormPlayMemo,
    FormCoinChart,
    FormSubCounter,
    FormVirtualBalance,
    FormPinMonitor,
    HallInfo,
};
inline constexpr int DataLogMemberSlotCount = static_cast<int>(TDataLogMemberSlot::HallInfo) + 1;

// The member providers of the owners that exist. An owner not built yet simply has no provider:
// its members are left out of saves and its marks out of the completeness check.
class TDataLogMemberRegistry {
public:
    // The provider is not owned and must outlive its registration; a later one replaces an
    // earlier one. The FileMemo slot takes none.
    void Register(TDataLogMemberSlot slot, TDataLogMemberProvider* provider) {
        if (slot != TDataLogMemberSlot::FileMemo)
            Providers[Index(slot)] = provider;
    }
    void Unregister(TDataLogMemberSlot slot) { Providers[Index(slot)] = nullptr; }
    TDataLogMemberProvider* Provider(TDataLogMemberSlot slot) const { return Providers[Index(slot)]; }

private:
    static std::size_t Index(TDataLogMemberSlot slot) { return static_cast<std::size_t>(slot); }

    std::array<TDataLogMemberProvider*, DataLogMemberSlotCount> Providers{};
};

// Writes every registered owner's members in slot order, the file memo member in its place.
bool WriteRegisteredMembers(const TDataLogMemberRegistry& registry, TDataLogMemberWriter& writer,
                            const QByteArray& fileMemo);
// The read stage of the first registered owner that takes a member of this name; nothing when no
// owner takes it.
std::optional<TDataLogReadStage> ReadStageOfMember(const TDataLogMemberRegistry& registry,
                                                   const QString& name);
// Hands the members to the registered owners of one read stage in slot order; true when every
// one of them was complete.
bool ReadRegisteredMembers(const TDataLogMemberRegistry& registry, TDataLogMemberReader& reader,
                           TDataLogReadStage stage);
