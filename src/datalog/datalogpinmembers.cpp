/*
 * Saves the capture engine's pin state change log as data log members and loads it back through an
 * engine restore. A save writes a manager record (magic, stamp, entry count, last chunk number,
 * last all start games) and then hands WriteChunkedLog a lambda that builds each chunk member on
 * demand from the live log. A load first clears the log and reads the oldest single-member form.
 * If a manager member is present, the log is cleared again and rebuilt from the chunks instead.
 * Entries are only ever appended in number order, tracked by NextEntryNo. Listeners learn the
 * resulting entry count whatever the outcome.
 */
#include "datalog/datalogpinmembers.h"

#include "capture/datacapture.h"
#include "capture/pinstatechangelog.h"
#include "datalog/datalogchunkedlog.h"
#include "datalog/dataloglegacy.h"
#include "datalog/datalogtexts.h"

#include <algorithm>
#include <array>

using namespace DataLogTexts;

namespace {
// The single chunk magic and its per-entry size, handed to ReadChunkedLog as the chunk layout it
// accepts.
const std::array<TChunkFormat, 1> PinChunkFormats{{
    {DataLogMagic::PinStateChangeChunk, sizeof(TPinStateChangeLogData)},
}};
} // namespace

// The registry routes a member name here when this returns true, so every chunk name with the pin
// prefix is claimed along with the two fixed members.
bool TDataLogPinStateChangeMembers::ReadsMember(const QString& name) const {
    return name == DataLogMember::OldestPinStateChange || name == DataLogMember::PinStateChangeManager ||
           DataLogMember::IsChunkName(name, DataLogMember::PinStateChangeChunkPrefix);
}

bool TDataLogPinStateChangeMembers::WriteMembers(TDataLogMemberWriter& writer) {
    const TPinStateChangeLog& pins = Engine.PinStateChangeLog();
    writer.ShowProgress(PinLogStep1);
    TPinStateChangeManagerRecord manager;
    manager.Magic = DataLogMagic::PinStateChangeManager;
    manager.SaveStamp = writer.SaveStamp();
    manager.EntryCount = pins.Count();
    // ReadChunked recomputes this from EntryCount and refuses the manager on any mismatch, so both
    // sides must use the same chunk size.
    manager.LastChunkNo = LastChunkNoFor(manager.EntryCount, DataLogChunk::PinEntries);
    manager.LastAllStartGames = pins.LastAllStartGames();

    // The stamp is captured by value, but pins is captured by reference, so the engine's log must
    // stay as it is while WriteChunkedLog calls the lambda.
    const TDataLogStamp stamp = writer.SaveStamp();
    const TChunkedLogWrite log{
        DataLogMember::PinStateChangeManager,
        QByteArray(reinterpret_cast<const char*>(&manager), sizeof(manager)),
        DataLogMember::PinStateChangeChunkPrefix,
        manager.LastChunkNo,
        DataLogChunk::PinEntries,
        PinLogStep2,
        [&pins, stamp](std::int32_t chunkNo) {
            return MakeChunkMember<TPinStateChangeLogData>(
                DataLogMagic::PinStateChangeChunk, stamp, chunkNo, DataLogChunk::PinEntries,
                [&pins](std::int64_t entryNo) -> const TPinStateChangeLogData& {
                    // Entry numbers arrive as 64-bit values and are narrowed to the log's 32-bit
                    // entry numbers.
                    return pins.Entry(static_cast<std::uint32_t>(entryNo));
                });
        },
    };
    return WriteChunkedLog(writer, log);
}

bool TDataLogPinStateChangeMembers::ReadMembers(TDataLogMemberReader& reader) {
    TDataCaptureRestore restore = Engine.BeginRestore();
    // Starts from an empty log and NextEntryNo 1, so appends begin at entry 1.
    ClearLog(restore);

    // The oldest form's result only counts when no manager exists; with a manager, completeness is
    // managerRead && chunks, and the entries from the oldest form are discarded.
    bool complete = ReadOldest(reader, restore);
    if (bool managerRead = false; reader.Contains(DataLogMember::PinStateChangeManager)) {
        ClearLog(restore);
        const bool chunks = ReadChunked(reader, restore, managerRead);
        complete = managerRead && chunks;
    } else if (!complete) {
        // Reached when neither form was read; a missing oldest member is not reported on its own,
        // so this is the only report in that case.
        reader.ReportProblem(DataLogMember::PinStateChangeManager + QStringLiteral(": missing"));
    }

    // Sent even after a failed or partial load, with however many entries were appended.
    Listeners.Notify(&TDataLogLoadListener::OnPinStateChangeLogLoaded, restore.PinStateChangeLog().Count());
    return complete;
}

void TDataLogPinStateChangeMembers::ClearLog(TDataCaptureRestore& restore) {
    // The load's data reset has emptied the log already as a rule.
    restore.ClearPinStateChangeLog();
    // Resetting this lets the first appended range, which starts at entry 1, pass the order check
    // in ReadChunked.
    NextEntryNo = 1;
}

bool TDataLogPinStateChangeMembers::ReadOldest(TDataLogMemberReader& reader, TDataCaptureRestore& restore) {
    const std::optional<QByteArray> bytes = reader.Take(DataLogMember::OldestPinStateChange);
    TPinStateChangeHead_a5 head;
    // An absent member fails silently; ReadMembers decides whether that is worth reporting.
    if (!bytes || !ReadRecord(*bytes, head) || head.Magic != DataLogMagic::PinStateChange_a5)
        return false;
    const auto entryBytes = static_cast<qsizetype>(sizeof(TPinStateChangeLogData));
    // The entries follow the head back to back, so the size must match exactly; with 3 entries it
    // must be sizeof(head) + 3 * sizeof(entry).
    if (head.EntryCount > restore.PinStateChangeLog().FullCount() ||
        bytes->size() !=
            static_cast<qsizetype>(sizeof(head)) + static_cast<qsizetype>(head.EntryCount) * entryBytes) {
        reader.ReportProblem(DataLogMember::OldestPinStateChange +
                             QStringLiteral(": entry count does not fit"));
        return false;
    }
    reader.ShowProgress(OldestPinLog);
    // This member's data begins with entry 1, so firstInData 1 slices from offset 0.
    AppendEntries(restore, 1, head.EntryCount, QByteArrayView(*bytes).sliced(sizeof(head)), 1);
    return true;
}

bool TDataLogPinStateChangeMembers::ReadChunked(TDataLogMemberReader& reader, TDataCaptureRestore& restore,
                                                bool& managerRead) {
    reader.ShowProgress(PinLogStep1);
    const std::optional<QByteArray> bytes = reader.Take(DataLogMember::PinStateChangeManager);
    TPinStateChangeManagerRecord manager;
    // Either manager magic is accepted, but only at this record size; the size is checked before
    // ReadRecord copies the bytes.
    if (!bytes || bytes->size() != sizeof(manager) ||
        !(HasMagic(*bytes, DataLogMagic::PinStateChangeManager) ||
          HasMagic(*bytes, DataLogMagic::PinStateChangeManager_m1))) {
        reader.ReportProblem(DataLogMember::PinStateChangeManager +
                             QStringLiteral(": unknown record layout"));
        return false;
    }
    ReadRecord(*bytes, manager);
    // managerRead stays false on any rejection here, which makes ReadMembers report the load as
    // incomplete.
    if (manager.EntryCount > restore.PinStateChangeLog().FullCount() ||
        manager.LastChunkNo != LastChunkNoFor(manager.EntryCount, DataLogChunk::PinEntries)) {
        reader.ReportProblem(DataLogMember::PinStateChangeManager +
                             QStringLiteral(": entry count does not fit the log"));
        return false;
    }
    managerRead = true;

    const std::uint32_t count = manager.EntryCount;
    const TChunkedLogRead log{
        DataLogMember::PinStateChangeChunkPrefix,
        manager.LastChunkNo,
        DataLogChunk::PinEntries,
        manager.SaveStamp,
        PinChunkFormats,
        PinLogStep2,
        PinLogStep2,
        [this, &reader, &restore, count](std::size_t, std::int32_t chunkNo, QByteArrayView entries) {
            // Chunk k holds the slots for entries k*P to k*P+P-1 (P entries per chunk), and no
            // entry 0 exists; with count 2P+5, chunk 0 gives 1..P-1, chunk 1 gives P..2P-1 and
            // chunk 2 gives 2P..2P+5.
            const auto chunkFirst = static_cast<std::uint32_t>(chunkNo) * DataLogChunk::PinEntries;
            const std::uint32_t first = std::max<std::uint32_t>(chunkFirst, 1);
            const std::uint32_t last =
                std::min<std::uint32_t>(count, chunkFirst + DataLogChunk::PinEntries - 1);
            // A chunk lying wholly past count gives first > last; with count 0, chunk 0 gives
            // first 1 and last 0 and adds nothing.
            if (first > last)
                return;
            // The log can only grow at its end: after a chunk that could not be read, the
            // entries that follow it have no place.
            if (first != NextEntryNo) {
                reader.ReportProblem(
                    DataLogMember::ChunkName(DataLogMember::PinStateChangeChunkPrefix, chunkNo) +
                    QStringLiteral(": follows a chunk that could not be read"));
                return;
            }
            // Passing chunkFirst as firstInData skips chunk 0's leading slot for the nonexistent
            // entry 0.
            AppendEntries(restore, first, last, entries, chunkFirst);
        },
    };
    return ReadChunkedLog(reader, log);
}

// The slice starts (firstEntryNo - firstInData) entries into the data and spans lastEntryNo -
// firstEntryNo + 1 entries; for first 1, last P-1 and firstInData 0 it skips one entry's bytes and
// takes P-1 entries.
void TDataLogPinStateChangeMembers::AppendEntries(TDataCaptureRestore& restore, std::uint32_t firstEntryNo,
                                                  std::uint32_t lastEntryNo, QByteArrayView entries,
                                                  std::uint32_t firstInData) {
    const auto entryBytes = qsizetype{sizeof(TPinStateChangeLogData)};
    restore.AppendPinStateChanges(entries.sliced(qsizetype{firstEntryNo - firstInData} * entryBytes,
                                                 qsizetype{lastEntryNo - firstEntryNo + 1} * entryBytes));
    // The next range must begin exactly here, or ReadChunked rejects it.
    NextEntryNo = lastEntryNo + 1;
}
