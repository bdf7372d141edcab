/*
 * Keeps the pin state change log. Add appends an entry after checking for room and checking the
 * raw recording switch, and it tracks the highest game number so that entries for earlier games
 * are flagged. Clear resets the store and writes marker entry 0 again.
 */
#include "capture/pinstatechangelog.h"

TPinStateChangeLog::TPinStateChangeLog(std::uint32_t capacity) : Entries(capacity < 1 ? 1 : capacity) {
    Clear();
}

bool TPinStateChangeLog::Add(std::int32_t allStartGames, std::int32_t totalGames, std::uint16_t changeCode) {
    // Entry 0 is the marker, so entries run from 1 to FullCount().
    if (EntryCount >= FullCount())
        return false;
    if ((changeCode & PinStateChangeCode::RawPinFlag) != 0 && RawRecording == TRawPinSignalRecording::Off)
        return false;
    ++EntryCount;
    TPinStateChangeLogData& entry = *Entries.ForWrite(EntryCount);
    entry.Total_AllStartGames = allStartGames;
    entry.Total_TotalGames = totalGames;
    entry.ChangeCode = changeCode;
    // The flag is computed before the maximum is raised, so an entry with the same game number as
    // the last one is not out of order.
    entry.OutOfOrder = allStartGames < workLastAllStartGames ? 1 : 0;
    entry.Reserved = 0;
    if (allStartGames > workLastAllStartGames)
        workLastAllStartGames = allStartGames;
    return true;
}

void TPinStateChangeLog::Clear() {
    Entries.Clear();
    EntryCount = 0;
    workLastAllStartGames = -1;
    TPinStateChangeLogData& marker = *Entries.ForWrite(0);
    marker.Total_AllStartGames = -1;
    marker.Total_TotalGames = -1;
}
