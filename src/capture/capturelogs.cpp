/*
 * Holds the two logs and the memos in chunked stores. Every int32 index goes through ToIndex, so a
 * negative index falls outside the log just as one past capacity does. Bulk copies accept only
 * whole rows. Clear also resets the counts and the open start indexes, not just the storage.
 */
#include "capture/capturelogs.h"

#include <type_traits>

namespace {
std::size_t ToIndex(std::int32_t index) {
    // A negative index becomes a huge one, which every store treats as outside.
    return static_cast<std::size_t>(static_cast<std::uint32_t>(index));
}
} // namespace

TCaptureLogs::TCaptureLogs()
    : GamesRows(GamesLogDataCapacity), BonusRows(BonusLogDataCapacity), GamesMemoTexts(GamesMemoCapacity) {}

const TGamesLogData_New_c1& TCaptureLogs::GamesLogData(std::int32_t index) const {
    return GamesRows.At(ToIndex(index));
}

const TBonusLogData& TCaptureLogs::BonusLogData(std::int32_t index) const {
    return BonusRows.At(ToIndex(index));
}

TGamesLogData_New_c1* TCaptureLogs::GamesLogDataForWrite(std::int32_t index) {
    return GamesRows.ForWrite(ToIndex(index));
}

TBonusLogData* TCaptureLogs::BonusLogDataForWrite(std::int32_t index) {
    return BonusRows.ForWrite(ToIndex(index));
}

namespace {
template <typename TStore> std::int32_t CopyRows(TStore& store, std::int32_t first, QByteArrayView rows) {
    using TRow = std::remove_cvref_t<decltype(store.At(0))>;
    // A negative first copies nothing rather than wrapping to a huge index.
    if (first < 0)
        return 0;
    // Whole rows only: bytes for 2.5 rows copy 2, and the trailing partial row is dropped.
    const auto count = static_cast<std::size_t>(rows.size()) / sizeof(TRow);
    return static_cast<std::int32_t>(
        store.CopyIn(ToIndex(first), reinterpret_cast<const unsigned char*>(rows.data()), count));
}
} // namespace

std::int32_t TCaptureLogs::CopyGamesLogRows(std::int32_t first, QByteArrayView rows) {
    return CopyRows(GamesRows, first, rows);
}

std::int32_t TCaptureLogs::CopyBonusLogRows(std::int32_t first, QByteArrayView rows) {
    return CopyRows(BonusRows, first, rows);
}

const QString& TCaptureLogs::GamesMemo(std::int32_t index) const {
    return GamesMemoTexts.At(ToIndex(index));
}

bool TCaptureLogs::SetGamesMemo(std::int32_t index, const QString& text) {
    if (!IsGamesMemoIndex(index))
        return false;
    // Clearing a memo that was never stored must not allocate.
    if (text.isEmpty() && !GamesMemoTexts.IsAllocated(ToIndex(index)))
        return true;
    *GamesMemoTexts.ForWrite(ToIndex(index)) = text;
    return true;
}

// Resets the counts and the open-bonus start indexes together with the storage, so the next
// session starts at row 0 with no bonus open.
void TCaptureLogs::Clear() {
    GamesLogDataCount = 0;
    BonusLogDataCount = 0;
    BonusLog_StartIndex = TBonusLog_StartIndexs{};
    GamesRows.Clear();
    BonusRows.Clear();
    GamesMemoTexts.Clear();
}

std::size_t TCaptureLogs::StorageBytes() const {
    return GamesRows.AllocatedBytes() + BonusRows.AllocatedBytes() + GamesMemoTexts.AllocatedBytes();
}
