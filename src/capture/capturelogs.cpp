#include "capture/capturelogs.h"

namespace {
const TGamesLogData_New_c1 ZeroGamesRow{};
const TBonusLogData ZeroBonusRow{};
const QString EmptyMemo;

template <typename TRow> TRow* GrowTo(std::vector<TRow>& rows, std::int32_t index) {
    const auto needed = static_cast<std::size_t>(index) + 1;
    if (rows.size() < needed)
        rows.resize(needed);
    return &rows[static_cast<std::size_t>(index)];
}

template <typename TRow> void Release(std::vector<TRow>& rows) {
    std::vector<TRow>().swap(rows);
}
} // namespace

const TGamesLogData_New_c1& TCaptureLogs::GamesLogData(std::int32_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= GamesRows.size())
        return ZeroGamesRow;
    return GamesRows[static_cast<std::size_t>(index)];
}

const TBonusLogData& TCaptureLogs::BonusLogData(std::int32_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= BonusRows.size())
        return ZeroBonusRow;
    return BonusRows[static_cast<std::size_t>(index)];
}

TGamesLogData_New_c1* TCaptureLogs::GamesLogDataForWrite(std::int32_t index) {
    return IsGamesLogIndex(index) ? GrowTo(GamesRows, index) : nullptr;
}

TBonusLogData* TCaptureLogs::BonusLogDataForWrite(std::int32_t index) {
    return IsBonusLogIndex(index) ? GrowTo(BonusRows, index) : nullptr;
}

const QString& TCaptureLogs::GamesMemo(std::int32_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= GamesMemoTexts.size())
        return EmptyMemo;
    return GamesMemoTexts[static_cast<std::size_t>(index)];
}

bool TCaptureLogs::SetGamesMemo(std::int32_t index, const QString& text) {
    if (!IsGamesMemoIndex(index))
        return false;
    // Clearing a memo that was never stored must not grow the storage.
    if (text.isEmpty() && static_cast<std::size_t>(index) >= GamesMemoTexts.size())
        return true;
    *GrowTo(GamesMemoTexts, index) = text;
    return true;
}

void TCaptureLogs::Clear() {
    GamesLogDataCount = 0;
    BonusLogDataCount = 0;
    BonusLog_StartIndex = TBonusLog_StartIndexs{};
    Release(GamesRows);
    Release(BonusRows);
    Release(GamesMemoTexts);
}
