/*
 * Implements the restore handle, which writes straight into the core's logs, live values and pin
 * state change log without notifying anyone. Setters that take a position check it and return
 * false without writing when it lies outside the log. The engine's OpenRestoreCount counts open
 * handles: construction adds one, and Finish, explicit or from the destructor, takes it back once
 * per handle. Only the last handle to close renews the counter items. It skips that renewal when a
 * Discard set RestoreDiscarded, and the last handle clears that flag.
 */
#include "capture/datacapturerestore.h"

#include "capture/datacapture.h"

#include <cstring>

namespace {
bool IsBonusStartIndex(std::int32_t index) {
    // -1 marks a bonus type with no running bonus; any other start must name a bonus log row.
    return index == -1 || TCaptureLogs::IsBonusLogIndex(index);
}

// Writes row unless the slot holds exactly that already.
template <typename TRow, typename TForWrite>
void StoreIfDifferent(const TRow& row, const TRow& held, TForWrite forWrite) {
    // Compares raw bytes, padding included. forWrite is called only when they differ, so an
    // identical row never asks the log for write access.
    if (std::memcmp(&row, &held, sizeof(TRow)) != 0)
        *forWrite() = row;
}
} // namespace

TDataCaptureRestore::TDataCaptureRestore(TDataCapture& engine) : Engine(engine) {
    ++Engine.OpenRestoreCount;
}

TDataCaptureRestore::~TDataCaptureRestore() {
    // IsOpen turns a second Finish into a no-op, so an explicit Finish followed by destruction
    // decrements the count once.
    Finish();
}

const TCaptureLogs& TDataCaptureRestore::Logs() const {
    return Engine.Core.CaptureLogs;
}

const TDataCaptureLiveValues& TDataCaptureRestore::Values() const {
    return Engine.Core.LiveValues;
}

const TPinStateChangeLog& TDataCaptureRestore::PinStateChangeLog() const {
    return Engine.Core.PinStateChangeLog;
}

bool TDataCaptureRestore::SetGamesLogDataCount(std::int32_t count) {
    if (!TCaptureLogs::IsGamesLogIndex(count))
        return false;
    Engine.Core.CaptureLogs.GamesLogDataCount = count;
    return true;
}

void TDataCaptureRestore::SetGamesCounters(const TGamesValue& games, const TCoinsValue_New_c1& coins,
                                           const TCoinsContinuousTotalValue_New_c1& coinsContinuousTotal) {
    TDataCaptureLiveValues& values = Engine.Core.LiveValues;
    values.GamesValue = games;
    values.CoinsValue = coins;
    values.CoinsContinuousTotalValue = coinsContinuousTotal;
}

std::int32_t TDataCaptureRestore::CopyGamesLogRows(std::int32_t first, QByteArrayView rows) {
    return Engine.Core.CaptureLogs.CopyGamesLogRows(first, rows);
}

bool TDataCaptureRestore::StoreGamesLogRow(std::int32_t index, const TGamesLogData_New_c1& row) {
    TCaptureLogs& logs = Engine.Core.CaptureLogs;
    if (!TCaptureLogs::IsGamesLogIndex(index))
        return false;
    StoreIfDifferent(row, logs.GamesLogData(index), [&] { return logs.GamesLogDataForWrite(index); });
    return true;
}

bool TDataCaptureRestore::SetGamesMemo(std::int32_t index, const QString& text) {
    return Engine.Core.CaptureLogs.SetGamesMemo(index, text);
}

bool TDataCaptureRestore::SetBonusLogPosition(std::int32_t count, const TBonusLog_StartIndexs& starts) {
    // All four starts and the count are checked before anything is assigned, so a rejection leaves
    // the bonus log position as it was.
    if (!TCaptureLogs::IsBonusLogIndex(count) || !IsBonusStartIndex(starts.BonusBIG_StartIndex) ||
        !IsBonusStartIndex(starts.BonusREG_StartIndex) || !IsBonusStartIndex(starts.BonusART_StartIndex) ||
        !IsBonusStartIndex(starts.BonusOPT_StartIndex))
        return false;
    Engine.Core.CaptureLogs.BonusLogDataCount = count;
    Engine.Core.CaptureLogs.BonusLog_StartIndex = starts;
    return true;
}

void TDataCaptureRestore::SetBonusValue(const TBonusValue& bonus) {
    Engine.Core.LiveValues.BonusValue = bonus;
}

std::int32_t TDataCaptureRestore::CopyBonusLogRows(std::int32_t first, QByteArrayView rows) {
    return Engine.Core.CaptureLogs.CopyBonusLogRows(first, rows);
}

bool TDataCaptureRestore::StoreBonusLogRow(std::int32_t index, const TBonusLogData& row) {
    TCaptureLogs& logs = Engine.Core.CaptureLogs;
    if (!TCaptureLogs::IsBonusLogIndex(index))
        return false;
    StoreIfDifferent(row, logs.BonusLogData(index), [&] { return logs.BonusLogDataForWrite(index); });
    return true;
}

void TDataCaptureRestore::ClearPinStateChangeLog() {
    TPinStateChangeLog& log = Engine.Core.PinStateChangeLog;
    // A log with no entries and a last all-start games count of -1 is taken as already empty and
    // keeps its storage.
    if (log.Count() != 0 || log.LastAllStartGames() != -1)
        log.Clear();
}

std::uint32_t TDataCaptureRestore::AppendPinStateChanges(QByteArrayView entries) {
    TPinStateChangeLog& log = Engine.Core.PinStateChangeLog;
    const TRawPinSignalRecording recording = log.RawPinSignalRecording();
    // Forces raw recording on so Add accepts raw line entries too; the caller's setting is put
    // back after the loop.
    log.SetRawPinSignalRecording(TRawPinSignalRecording::On);
    // Integer division ignores a trailing partial entry.
    const auto count = static_cast<std::size_t>(entries.size()) / sizeof(TPinStateChangeLogData);
    std::uint32_t added = 0;
    for (std::size_t i = 0; i < count; ++i) {
        TPinStateChangeLogData entry;
        // Copied out rather than cast, since the view's bytes need not be aligned for the entry
        // type.
        std::memcpy(&entry, entries.data() + i * sizeof(entry), sizeof(entry));
        // The first entry the log refuses ends the loop; later entries are not tried.
        if (!log.Add(entry.Total_AllStartGames, entry.Total_TotalGames, entry.ChangeCode))
            break;
        ++added;
    }
    log.SetRawPinSignalRecording(recording);
    return added;
}

bool TDataCaptureRestore::LoadNowDataCaptureStatus(const TDataCaptureNowStatus_NEW_c1& status) {
    return Engine.LoadNowDataCaptureStatusFromBuffer(status);
}

void TDataCaptureRestore::Finish() {
    if (!IsOpen)
        return;
    IsOpen = false;
    // Inner restores stop here; only the last one open goes on to decide on the renewal.
    if (--Engine.OpenRestoreCount > 0)
        return;
    const bool discarded = Engine.RestoreDiscarded;
    // The flag is cleared before it is acted on, so the next restore starts without it.
    Engine.RestoreDiscarded = false;
    if (!discarded)
        Engine.CounterValueAllRenew();
}

void TDataCaptureRestore::Discard() {
    if (!IsOpen)
        return;
    // Resets first and then sets the flag, so the outermost Finish skips the renewal the reset
    // made unnecessary.
    Engine.DataReset(TResetQuestion::WithoutQuestion);
    Engine.RestoreDiscarded = true;
    Finish();
}
