/*
 * Turns the capture engine's games log, bonus log, games memo and status into data log members,
 * and back. Writing adds the machine configuration backup, then each log as a manager record plus
 * fixed-size chunks, then the memo and the status record, and stops at the first member that
 * fails. Reading takes members by name and fills a TDataCaptureRestore. It accepts the oldest
 * single-member logs, chunked logs in the current or older row layouts, and two status layouts;
 * older rows are converted through DataLogLegacy. Each part reports its own problems to the
 * reader. After a complete games log, the coin chart and payout counts are replayed through the
 * load listeners.
 */
#include "datalog/datalogcapturemembers.h"

#include "capture/datacapture.h"
#include "datalog/datalogchunkedlog.h"
#include "datalog/dataloglegacy.h"
#include "datalog/datalogtexts.h"
#include "datalog/gamesmemotext.h"

#include <algorithm>
#include <array>
#include <cstring>

using namespace DataLogTexts;

namespace {

// Rows between two progress texts while rows are converted or replayed into the chart.
constexpr std::int32_t ProgressRowStep = 1'000;
// This is the skip count for small logs, and also the value the chart is set back to when the bulk
// replay ends.
constexpr std::int32_t ChartSkipCountDefault = 2;

// The current layout comes first and the 216-byte layout second, matching the format numbers that
// TakeGamesChunkRows tests (0 current, 1 old).
const std::array<TChunkFormat, 2> GamesChunkFormats{{
    {DataLogMagic::GamesLogChunk, sizeof(TGamesLogData_New_c1)},
    {DataLogMagic::GamesLogChunk_b1, sizeof(TGamesLogData_Old216)},
}};
const std::array<TChunkFormat, 2> BonusChunkFormats{{
    {DataLogMagic::BonusLogChunk, sizeof(TBonusLogData)},
    {DataLogMagic::BonusLogChunk_b1, sizeof(TBonusLogData_Old344)},
}};

// Copies the record's in-memory bytes as they are, padding included, so the member layout is the
// struct layout.
template <typename TRecord> QByteArray RecordBytes(const TRecord& record) {
    return QByteArray(reinterpret_cast<const char*>(&record), static_cast<qsizetype>(sizeof(TRecord)));
}

// memcpy is used because a byte array's data need not be aligned for TRecord. There is no bounds
// check here, so bytes must hold at least index + 1 records.
template <typename TRecord> TRecord RecordAt(QByteArrayView bytes, qsizetype index) {
    TRecord record;
    std::memcpy(&record, bytes.data() + index * static_cast<qsizetype>(sizeof(TRecord)), sizeof(TRecord));
    return record;
}

// How many rows of a chunk whose first row is `first` lie before `end`: the rows that are copied
// straight.
std::int32_t RowsBefore(std::int32_t end, std::int32_t first, std::int32_t chunkRows) {
    // e.g. end 2500, first 2000 and chunkRows 1000 give 500; an end before first gives 0, and an
    // end past the chunk gives all 1000.
    return std::clamp(end - first, 0, chunkRows);
}

// The rows of a valid games chunk (format 0 current, 1 the 216-byte rows), after the manager set
// the log's count. The last chunk reaches past the log's capacity; those rows are never used.
void TakeGamesChunkRows(TDataCaptureRestore& restore, std::size_t format, std::int32_t chunkNo,
                        QByteArrayView rows) {
    // first is the log index of the chunk's row 0.
    const std::int32_t first = chunkNo * DataLogChunk::GamesRows;
    std::int32_t i = 0;
    if (format == 0) {
        // The rows up to the current one are the log itself: copied straight, a million of them.
        i = RowsBefore(restore.Logs().GamesLogDataCount + 1, first, DataLogChunk::GamesRows);
        restore.CopyGamesLogRows(first, rows.first(qsizetype{i} * qsizetype{sizeof(TGamesLogData_New_c1)}));
    }
    // The rest are mostly zero rows past the end of the log, which need no storage.
    for (; i < DataLogChunk::GamesRows && TCaptureLogs::IsGamesLogIndex(first + i); ++i) {
        restore.StoreGamesLogRow(
            first + i, format == 0 ? RecordAt<TGamesLogData_New_c1>(rows, i)
                                   : DataLogLegacy::ConvertGamesRow(RecordAt<TGamesLogData_Old216>(rows, i)));
    }
}

// The rows of a valid bonus chunk (format 0 current, 1 the 344-byte rows).
void TakeBonusChunkRows(TDataCaptureRestore& restore, std::size_t format, std::int32_t chunkNo,
                        QByteArrayView rows) {
    const std::int32_t first = chunkNo * DataLogChunk::BonusRows;
    std::int32_t i = 0;
    if (format == 0) {
        // Unlike the games log, there is no +1 here: rows from BonusLogDataCount on go through
        // StoreBonusLogRow one by one.
        i = RowsBefore(restore.Logs().BonusLogDataCount, first, DataLogChunk::BonusRows);
        restore.CopyBonusLogRows(first, rows.first(qsizetype{i} * qsizetype{sizeof(TBonusLogData)}));
    }
    for (; i < DataLogChunk::BonusRows && TCaptureLogs::IsBonusLogIndex(first + i); ++i) {
        restore.StoreBonusLogRow(
            first + i, format == 0 ? RecordAt<TBonusLogData>(rows, i)
                                   : DataLogLegacy::ConvertBonusRow(RecordAt<TBonusLogData_Old344>(rows, i)));
    }
}

// The games log holds row GamesLogDataCount (the current row), so the count can be one less than
// the capacity at most; the bonus log clears the row after the last one it wrote, likewise.
bool IsGamesLogCount(std::int64_t count) {
    // With capacity C, the counts 0 to C − 1 are accepted and C itself is refused.
    return count >= 0 && count < TCaptureLogs::GamesLogDataCapacity;
}
bool IsBonusLogCount(std::int64_t count) {
    return count >= 0 && count < TCaptureLogs::BonusLogDataCapacity;
}

// -1 is accepted as it stands. Any other value must be a bonus log index, so no start index read
// from a file can point outside the log.
bool AreStartIndexesUsable(const TBonusLog_StartIndexs& starts) {
    for (const std::int32_t index : {starts.BonusBIG_StartIndex, starts.BonusREG_StartIndex,
                                     starts.BonusART_StartIndex, starts.BonusOPT_StartIndex}) {
        if (index != -1 && !TCaptureLogs::IsBonusLogIndex(index))
            return false;
    }
    return true;
}

} // namespace

// Chooses the chart's skip count from the index of the last row, e.g. 100,000 rows give last
// 99,999 and 5, 100,001 rows give 10, and 0 rows (last −1) give the default 2.
std::int32_t TDataLogCaptureMembers::ChartSkipCount(std::int32_t gamesLogDataCount) {
    const std::int32_t last = gamesLogDataCount - 1;
    if (last > 99'999)
        return 10;
    if (last > 49'999)
        return 5;
    if (last > 29'999)
        return 4;
    return ChartSkipCountDefault;
}

bool TDataLogCaptureMembers::ReadsMember(const QString& name) const {
    namespace Member = DataLogMember;
    // These are the names that ReadMembers takes: the fixed names, plus any chunk name under
    // either prefix. MachineConfigBackup, which WriteMembers adds, is not among them.
    return name == Member::OldestGamesLog || name == Member::GamesLogManager ||
           Member::IsChunkName(name, Member::GamesLogChunkPrefix) || name == Member::GamesMemo ||
           name == Member::OldestBonusLog || name == Member::BonusLogManager ||
           Member::IsChunkName(name, Member::BonusLogChunkPrefix) || name == Member::LastStatus;
}

bool TDataLogCaptureMembers::WriteMembers(TDataLogMemberWriter& writer) {
    // The chain fixes the order of the members in the file; && stops at the first failure, so no
    // later member is written after it.
    return writer.AddMember(DataLogMember::MachineConfigBackup, Engine.BackupMachineConfigFile()) &&
           WriteGamesLog(writer) && WriteBonusLog(writer) && WriteStatus(writer);
}

bool TDataLogCaptureMembers::WriteGamesLog(TDataLogMemberWriter& writer) {
    writer.ShowProgress(GamesLogStep1);
    const TCaptureLogs& logs = Engine.Logs();
    const TDataCaptureLiveValues& values = Engine.Values();
    TGamesLogManagerRecord manager;
    manager.Magic = DataLogMagic::GamesLogManager;
    manager.SaveStamp = writer.SaveStamp();
    manager.GamesLogDataCount = logs.GamesLogDataCount;
    // LastChunkNo comes from the same function that ReadGamesLog uses to check it, so a record
    // written here passes that check.
    manager.LastChunkNo = LastChunkNoFor(manager.GamesLogDataCount, DataLogChunk::GamesRows);
    manager.GamesValue = values.GamesValue;
    manager.CoinsValue = values.CoinsValue;
    manager.CoinsContinuousTotalValue = values.CoinsContinuousTotalValue;

    // The stamp is captured by value and the logs by reference; the lambda lives only in the local
    // descriptor passed to WriteChunkedLog.
    const TDataLogStamp stamp = writer.SaveStamp();
    const TChunkedLogWrite log{
        DataLogMember::GamesLogManager,
        RecordBytes(manager),
        DataLogMember::GamesLogChunkPrefix,
        manager.LastChunkNo,
        DataLogChunk::GamesRows,
        GamesLogStep2,
        [&logs, stamp](std::int32_t chunkNo) {
            return MakeChunkMember<TGamesLogData_New_c1>(
                DataLogMagic::GamesLogChunk, stamp, chunkNo, DataLogChunk::GamesRows,
                [&logs](std::int64_t index) -> const TGamesLogData_New_c1& {
                    // Rows are fetched by absolute log index from the engine's games log.
                    return logs.GamesLogData(static_cast<std::int32_t>(index));
                });
        },
    };
    if (!WriteChunkedLog(writer, log))
        return false;
    writer.ShowProgress(GamesMemo);
    // The memo is a separate member after the chunks, encoded from the whole logs.
    return writer.AddMember(DataLogMember::GamesMemo, GamesMemoText::Encode(logs));
}

bool TDataLogCaptureMembers::WriteBonusLog(TDataLogMemberWriter& writer) {
    writer.ShowProgress(BonusLogStep1);
    const TCaptureLogs& logs = Engine.Logs();
    TBonusLogManagerRecord manager;
    manager.Magic = DataLogMagic::BonusLogManager;
    manager.SaveStamp = writer.SaveStamp();
    manager.BonusLogDataCount = logs.BonusLogDataCount;
    manager.LastChunkNo = LastChunkNoFor(manager.BonusLogDataCount, DataLogChunk::BonusRows);
    manager.BonusValue = Engine.Values().BonusValue;
    // The start indexes are stored as they are; on reading, AreStartIndexesUsable must accept
    // them.
    manager.BonusLog_StartIndex = logs.BonusLog_StartIndex;

    const TDataLogStamp stamp = writer.SaveStamp();
    const TChunkedLogWrite log{
        DataLogMember::BonusLogManager,
        RecordBytes(manager),
        DataLogMember::BonusLogChunkPrefix,
        manager.LastChunkNo,
        DataLogChunk::BonusRows,
        BonusLogStep2,
        [&logs, stamp](std::int32_t chunkNo) {
            return MakeChunkMember<TBonusLogData>(
                DataLogMagic::BonusLogChunk, stamp, chunkNo, DataLogChunk::BonusRows,
                [&logs](std::int64_t index) -> const TBonusLogData& {
                    return logs.BonusLogData(static_cast<std::int32_t>(index));
                });
        },
    };
    return WriteChunkedLog(writer, log);
}

bool TDataLogCaptureMembers::WriteStatus(TDataLogMemberWriter& writer) {
    // The snapshot leaves some bytes as the buffer holds them: they are written as zeros.
    TDataLogStatusRecord record{};
    record.Magic = DataLogMagic::Status;
    Engine.SaveNowDataCaptureStatusToBuffer(record.Status);
    return writer.AddMember(DataLogMember::LastStatus, RecordBytes(record));
}

bool TDataLogCaptureMembers::ReadMembers(TDataLogMemberReader& reader) {
    // One restore object collects every part. The games log is read before the memo and the bonus
    // log, and the chart replay runs only when both the manager and every chunk of the games log
    // read.
    TDataCaptureRestore restore = Engine.BeginRestore();
    TLogMarks games = ReadOldestGamesLog(reader, restore);
    // The oldest member's marks pass into ReadGamesLog. A file with only the oldest member still
    // counts as having a games log, and a valid manager record replaces those marks.
    games = ReadGamesLog(reader, restore, games);
    if (games.Manager && games.Chunks)
        RebuildFromGamesLog(reader);
    const bool memo = ReadGamesMemo(reader, restore);

    TLogMarks bonus = ReadOldestBonusLog(reader, restore);
    bonus = ReadBonusLog(reader, restore, bonus);
    const bool status = ReadStatus(reader, restore);
    // Every part is read even after an earlier part fails, so all problems get reported; the
    // result needs every part.
    return games.Manager && games.Chunks && memo && bonus.Manager && bonus.Chunks && status;
}

TDataLogCaptureMembers::TLogMarks TDataLogCaptureMembers::ReadOldestGamesLog(TDataLogMemberReader& reader,
                                                                             TDataCaptureRestore& restore) {
    const std::optional<QByteArray> bytes = reader.Take(DataLogMember::OldestGamesLog);
    TGamesLogHead_a5 head;
    // A missing oldest member is normal and reports nothing: empty marks leave it to ReadGamesLog
    // to report a missing manager.
    if (!bytes || !ReadRecord(*bytes, head) || head.Magic != DataLogMagic::GamesLog_a5)
        return {};
    const std::int64_t count = head.RowCount;
    const auto rowBytes = static_cast<qsizetype>(sizeof(TGamesLogData_Old216));
    // The count is checked first, so the size product stays small. The member must be exactly the
    // head plus count 216-byte rows, e.g. count 3 needs sizeof(head) + 648 bytes.
    if (!IsGamesLogCount(count) || bytes->size() != static_cast<qsizetype>(sizeof(head)) + count * rowBytes) {
        reader.ReportProblem(DataLogMember::OldestGamesLog + QStringLiteral(": row count does not fit"));
        return {};
    }
    reader.ShowProgress(LoadChunkProgressStart(GamesLogStep1));
    const QByteArrayView rows = QByteArrayView(*bytes).sliced(sizeof(head));
    for (std::int32_t i = 0; i < count; ++i) {
        // Each old row is converted to the current layout and stored one at a time; progress is
        // shown every ProgressRowStep rows.
        restore.StoreGamesLogRow(i, DataLogLegacy::ConvertGamesRow(RecordAt<TGamesLogData_Old216>(rows, i)));
        if ((i + 1) % ProgressRowStep == 0)
            reader.ShowProgress(LoadChunkProgress(GamesLogStep1, i + 1, count));
    }
    // Only the coins need converting from the old head; the other counters are taken as they are.
    restore.SetGamesCounters(head.GamesValue, DataLogLegacy::ConvertCoins(head.CoinsValue),
                             head.CoinsContinuousTotalValue);
    restore.SetGamesLogDataCount(static_cast<std::int32_t>(count));
    return {true, true};
}

TDataLogCaptureMembers::TLogMarks TDataLogCaptureMembers::ReadGamesLog(TDataLogMemberReader& reader,
                                                                       TDataCaptureRestore& restore,
                                                                       TLogMarks marks) {
    const std::optional<QByteArray> bytes = reader.Take(DataLogMember::GamesLogManager);
    if (!bytes) {
        if (!marks.Manager)
            reader.ReportProblem(DataLogMember::GamesLogManager + QStringLiteral(": missing"));
        return marks;
    }
    reader.ShowProgress(GamesLogStep1);
    TGamesLogManagerRecord manager;
    // Two manager layouts are told apart by size and magic. The older m1 record is copied field by
    // field into a current record, with its coins converted.
    if (bytes->size() == sizeof(TGamesLogManagerRecord) && HasMagic(*bytes, DataLogMagic::GamesLogManager)) {
        ReadRecord(*bytes, manager);
    } else if (TGamesLogManagerRecord_m1 old;
               bytes->size() == sizeof(old) && HasMagic(*bytes, DataLogMagic::GamesLogManager_m1)) {
        ReadRecord(*bytes, old);
        manager.SaveStamp = old.SaveStamp;
        manager.LastChunkNo = old.LastChunkNo;
        manager.GamesLogDataCount = old.GamesLogDataCount;
        manager.GamesValue = old.GamesValue;
        manager.CoinsValue = DataLogLegacy::ConvertCoins(old.CoinsValue);
        manager.CoinsContinuousTotalValue = old.CoinsContinuousTotalValue;
    } else {
        reader.ReportProblem(DataLogMember::GamesLogManager + QStringLiteral(": unknown record layout"));
        return marks;
    }
    // A record whose LastChunkNo disagrees with the number derived from its count is refused
    // before anything is set in restore, so the oldest member's data, if any, stay in place.
    if (!IsGamesLogCount(manager.GamesLogDataCount) ||
        manager.LastChunkNo != LastChunkNoFor(manager.GamesLogDataCount, DataLogChunk::GamesRows)) {
        reader.ReportProblem(DataLogMember::GamesLogManager +
                             QStringLiteral(": row count does not fit the log"));
        return marks;
    }

    // The count is set before the chunks are read, because TakeGamesChunkRows reads
    // GamesLogDataCount back from restore to decide how many rows to copy straight.
    restore.SetGamesLogDataCount(manager.GamesLogDataCount);
    restore.SetGamesCounters(manager.GamesValue, manager.CoinsValue, manager.CoinsContinuousTotalValue);

    const TChunkedLogRead log{
        DataLogMember::GamesLogChunkPrefix,
        manager.LastChunkNo,
        DataLogChunk::GamesRows,
        manager.SaveStamp,
        GamesChunkFormats,
        LoadChunkProgressStart(GamesLogStep2),
        GamesLogStep2,
        [&restore](std::size_t format, std::int32_t chunkNo, QByteArrayView rows) {
            // The format argument is the position in GamesChunkFormats of the layout that the
            // chunk matched.
            TakeGamesChunkRows(restore, format, chunkNo, rows);
        },
    };
    // Manager is true once the record has been taken, even when a chunk fails; Chunks carries the
    // chunk result.
    return {true, ReadChunkedLog(reader, log)};
}

void TDataLogCaptureMembers::RebuildFromGamesLog(TDataLogMemberReader& reader) {
    const TCaptureLogs& logs = Engine.Logs();
    const std::int32_t count = logs.GamesLogDataCount;
    reader.ShowProgress(LoadChunkProgressStart(GamesLogStep3));
    // The chart gets a skip count chosen from the row count for the bulk replay. It ends with the
    // default skip count, so points added afterwards use the default again.
    Listeners.Notify(&TDataLogLoadListener::OnCoinChartBulkBegin, ChartSkipCount(count));
    for (std::int32_t i = 0; i < count; ++i) {
        const TGamesLogData_New_c1& row = logs.GamesLogData(i);
        Listeners.Notify(&TDataLogLoadListener::OnCoinChartAddPoint, row.BonusFlag.EndOfGame, i,
                         row.CoinsCount.TotalCoinOut, row.CoinsCount.TotalCoinIn);
        // A payout is reported only for rows with a positive fixed payout, while every row counts
        // as a base game.
        if (row.CoinsCount.InGame_PayoutCoinsFixed > 0)
            Listeners.Notify(&TDataLogLoadListener::OnPayoutCountAddPayout, i,
                             row.CoinsCount.InGame_PayoutCoinsFixed);
        Listeners.Notify(&TDataLogLoadListener::OnPayoutCountAddBaseGame);
        if ((i + 1) % ProgressRowStep == 0)
            reader.ShowProgress(LoadChunkProgress(GamesLogStep3, i + 1, count));
    }
    Listeners.Notify(&TDataLogLoadListener::OnCoinChartBulkEnd, ChartSkipCountDefault);
    Listeners.Notify(&TDataLogLoadListener::OnPayoutCountRecalculate);
}

bool TDataLogCaptureMembers::ReadGamesMemo(TDataLogMemberReader& reader, TDataCaptureRestore& restore) {
    const std::optional<QByteArray> bytes = reader.Take(DataLogMember::GamesMemo);
    if (!bytes) {
        reader.ReportProblem(DataLogMember::GamesMemo + QStringLiteral(": missing"));
        return false;
    }
    // Each decoded entry sets the memo of its row. Nothing about the decode is checked, so only a
    // missing member makes this part fail.
    GamesMemoText::Decode(
        *bytes, [&restore](std::int32_t index, const QString& text) { restore.SetGamesMemo(index, text); });
    return true;
}

TDataLogCaptureMembers::TLogMarks TDataLogCaptureMembers::ReadOldestBonusLog(TDataLogMemberReader& reader,
                                                                             TDataCaptureRestore& restore) {
    const std::optional<QByteArray> bytes = reader.Take(DataLogMember::OldestBonusLog);
    TBonusLogHead_a5 head;
    // As with the games log, a missing oldest member reports nothing, and ReadBonusLog reports a
    // missing manager.
    if (!bytes || !ReadRecord(*bytes, head) || head.Magic != DataLogMagic::BonusLog_a5)
        return {};
    const std::int64_t count = head.RowCount;
    const auto rowBytes = static_cast<qsizetype>(sizeof(TBonusLogData_Old344));
    // Start indexes outside the bonus log are refused as well, before any row is stored.
    if (!IsBonusLogCount(count) || bytes->size() != static_cast<qsizetype>(sizeof(head)) + count * rowBytes ||
        !AreStartIndexesUsable(head.BonusLog_StartIndex)) {
        reader.ReportProblem(DataLogMember::OldestBonusLog + QStringLiteral(": row count does not fit"));
        return {};
    }
    reader.ShowProgress(OldestBonusProgressStart());
    const QByteArrayView rows = QByteArrayView(*bytes).sliced(sizeof(head));
    for (std::int32_t i = 0; i < count; ++i) {
        restore.StoreBonusLogRow(i, DataLogLegacy::ConvertBonusRow(RecordAt<TBonusLogData_Old344>(rows, i)));
        if ((i + 1) % ProgressRowStep == 0)
            reader.ShowProgress(OldestBonusProgress(i + 1, count));
    }
    restore.SetBonusValue(head.BonusValue);
    // The row count becomes the log position, since the old member holds exactly the rows written.
    restore.SetBonusLogPosition(static_cast<std::int32_t>(count), head.BonusLog_StartIndex);
    // This reads the games values from restore, which the games readers have already set, because
    // ReadMembers reads the games log first.
    Listeners.Notify(&TDataLogLoadListener::OnBonusHitZonesReset,
                     restore.Values().GamesValue.NowGames_Games1st);
    return {true, true};
}

TDataLogCaptureMembers::TLogMarks TDataLogCaptureMembers::ReadBonusLog(TDataLogMemberReader& reader,
                                                                       TDataCaptureRestore& restore,
                                                                       TLogMarks marks) {
    const std::optional<QByteArray> bytes = reader.Take(DataLogMember::BonusLogManager);
    if (!bytes) {
        if (!marks.Manager)
            reader.ReportProblem(DataLogMember::BonusLogManager + QStringLiteral(": missing"));
        return marks;
    }
    reader.ShowProgress(BonusLogStep1);
    TBonusLogManagerRecord manager;
    // Both magics share one record size and are read the same way, unlike the games manager, whose
    // m1 layout differs.
    if (bytes->size() != sizeof(manager) || !(HasMagic(*bytes, DataLogMagic::BonusLogManager) ||
                                              HasMagic(*bytes, DataLogMagic::BonusLogManager_m1))) {
        reader.ReportProblem(DataLogMember::BonusLogManager + QStringLiteral(": unknown record layout"));
        return marks;
    }
    ReadRecord(*bytes, manager);
    if (!IsBonusLogCount(manager.BonusLogDataCount) ||
        manager.LastChunkNo != LastChunkNoFor(manager.BonusLogDataCount, DataLogChunk::BonusRows) ||
        !AreStartIndexesUsable(manager.BonusLog_StartIndex)) {
        reader.ReportProblem(DataLogMember::BonusLogManager +
                             QStringLiteral(": row count does not fit the log"));
        return marks;
    }

    // Position and value are set before the chunks, because TakeBonusChunkRows reads
    // BonusLogDataCount back from restore.
    restore.SetBonusLogPosition(manager.BonusLogDataCount, manager.BonusLog_StartIndex);
    restore.SetBonusValue(manager.BonusValue);

    const TChunkedLogRead log{
        DataLogMember::BonusLogChunkPrefix,
        manager.LastChunkNo,
        DataLogChunk::BonusRows,
        manager.SaveStamp,
        BonusChunkFormats,
        BonusLogStep2,
        BonusLogStep2,
        [&restore](std::size_t format, std::int32_t chunkNo, QByteArrayView rows) {
            TakeBonusChunkRows(restore, format, chunkNo, rows);
        },
    };
    const bool chunks = ReadChunkedLog(reader, log);
    // The hit zones are reset even when a chunk failed, once the position and value have been set.
    Listeners.Notify(&TDataLogLoadListener::OnBonusHitZonesReset,
                     restore.Values().GamesValue.NowGames_Games1st);
    return {true, chunks};
}

bool TDataLogCaptureMembers::ReadStatus(TDataLogMemberReader& reader, TDataCaptureRestore& restore) {
    const std::optional<QByteArray> bytes = reader.Take(DataLogMember::LastStatus);
    if (!bytes) {
        reader.ReportProblem(DataLogMember::LastStatus + QStringLiteral(": missing"));
        return false;
    }
    TDataCaptureNowStatus_NEW_c1 status;
    // Two layouts are accepted: the current record with its magic, and the older a5 form, a magic
    // followed by a 376-byte status that is converted to the current form.
    if (TDataLogStatusRecord record;
        bytes->size() == sizeof(record) && HasMagic(*bytes, DataLogMagic::Status)) {
        ReadRecord(*bytes, record);
        status = record.Status;
    } else if (bytes->size() ==
                   static_cast<qsizetype>(sizeof(TDataLogMagic) + sizeof(TDataCaptureNowStatus_Old376)) &&
               HasMagic(*bytes, DataLogMagic::Status_a5)) {
        status = DataLogLegacy::ConvertStatus(
            RecordAt<TDataCaptureNowStatus_Old376>(QByteArrayView(*bytes).sliced(sizeof(TDataLogMagic)), 0));
    } else {
        reader.ReportProblem(DataLogMember::LastStatus + QStringLiteral(": unknown record layout"));
        return false;
    }
    // The engine refuses a status whose log positions lie outside the logs; that counts as a
    // failure of this part.
    if (!restore.LoadNowDataCaptureStatus(status)) {
        reader.ReportProblem(DataLogMember::LastStatus + QStringLiteral(": log positions outside the logs"));
        return false;
    }
    return true;
}
