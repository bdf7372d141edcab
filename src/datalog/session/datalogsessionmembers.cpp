/*
 * Completes a member registry with the sub counter's provider and, for each slot in the keepable
 * table that nothing claims yet, a keeper holding those members as read. The destructor
 * unregisters only providers this object still owns, and Kept answers from the keepers.
 */
#include "datalog/session/datalogsessionmembers.h"

#include "datalog/datalogformat.h"

#include <utility>

namespace {
// The slots whose owners a program may lack, with their members.
const std::vector<std::pair<TDataLogMemberSlot, QStringList>>& KeepableSlots() {
    // Each slot maps to the member names its keeper claims. Kept searches these lists in table
    // order.
    static const std::vector<std::pair<TDataLogMemberSlot, QStringList>> keepable{
        {TDataLogMemberSlot::SpeechLink, {DataLogMember::BouLink}},
        {TDataLogMemberSlot::PlayMemo, {DataLogMember::PlayMemo}},
        {TDataLogMemberSlot::FormMain, {DataLogMember::FormMain}},
        {TDataLogMemberSlot::FormGamesLog, {DataLogMember::FormGamesLog}},
        {TDataLogMemberSlot::FormBonusLog, {DataLogMember::FormBonusLog}},
        {TDataLogMemberSlot::FormPayoutCount, {DataLogMember::FormPayoutCount}},
        {TDataLogMemberSlot::FormPlayMemo, {DataLogMember::FormPlayMemo}},
        {TDataLogMemberSlot::FormCoinChart, {DataLogMember::FormCoinChart}},
        {TDataLogMemberSlot::FormSubCounter, {DataLogMember::FormSubCounter}},
        {TDataLogMemberSlot::FormVirtualBalance, {DataLogMember::FormVirtualBalance}},
        {TDataLogMemberSlot::FormPinMonitor, {DataLogMember::FormPinMonitor}},
    };
    return keepable;
}
} // namespace

TDataLogSessionMembers::TDataLogSessionMembers(TDataLogMemberRegistry& registry, TSubCounter& subCounter,
                                               TAppStatus* subCounterStatus)
    : Registry(registry), SubCounterMember(subCounter, subCounterStatus) {
    // This slot is registered without the check the keepable slots get below.
    Registry.Register(TDataLogMemberSlot::SubCounter, &SubCounterMember);
    for (const auto& [slot, names] : KeepableSlots()) {
        // A slot an owner already holds keeps that owner, and no keeper is made for it.
        if (Registry.Provider(slot) != nullptr)
            continue;
        // The keeper lives on the heap, so the pointer given to the registry stays valid when
        // Keepers reallocates.
        Keepers.push_back({slot, std::make_unique<TDataLogKeptMembers>(names)});
        Registry.Register(slot, Keepers.back().Members.get());
    }
}

TDataLogSessionMembers::~TDataLogSessionMembers() {
    // Only a slot still pointing at this object's provider is removed. An owner that took the slot
    // since stays registered.
    if (Registry.Provider(TDataLogMemberSlot::SubCounter) == &SubCounterMember)
        Registry.Unregister(TDataLogMemberSlot::SubCounter);
    for (const TKeeper& keeper : Keepers) {
        if (Registry.Provider(keeper.Slot) == keeper.Members.get())
            Registry.Unregister(keeper.Slot);
    }
}

std::optional<QByteArray> TDataLogSessionMembers::Kept(const QString& name) const {
    for (const TKeeper& keeper : Keepers) {
        // The first keeper listing the name answers. A name of a slot that had an owner at
        // construction gives nothing.
        if (keeper.Members->Names().contains(name))
            return keeper.Members->Kept(name);
    }
    return std::nullopt;
}
