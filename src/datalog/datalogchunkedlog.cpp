/*
 * Saves and loads a chunked log: one manager member plus chunk members numbered from 0, each a
 * header followed by a fixed number of rows. The writer's kind decides whether the manager or the
 * chunks go first. Reading checks each chunk's header against the known formats and hands the rows
 * of valid chunks to the caller's TakeRows.
 */
#include "datalog/datalogchunkedlog.h"

#include "datalog/datalogtexts.h"

#include <algorithm>

bool WriteChunkedLog(TDataLogMemberWriter& writer, const TChunkedLogWrite& log) {
    auto writeChunks = [&] {
        writer.ShowProgress(log.Step2Text);
        // The total is used only for progress texts, and it is widened to 64 bits so the product
        // cannot overflow; for example, LastChunkNo 2 with RowsPerChunk 1000 gives 3000, and chunk
        // 1 shows 1000 of 3000.
        const std::int64_t total = (std::int64_t{log.LastChunkNo} + 1) * log.RowsPerChunk;
        // A negative answer from the writer is clamped to chunk 0; an answer past LastChunkNo
        // writes no chunks at all.
        for (std::int32_t k = std::max(0, writer.FirstChunkToWrite(log.ChunkPrefix, log.LastChunkNo));
             k <= log.LastChunkNo; ++k) {
            writer.ShowProgress(
                DataLogTexts::SaveChunkProgress(log.Step2Text, std::int64_t{k} * log.RowsPerChunk, total));
            // The first member that fails stops the loop, and chunks added before it stay added.
            if (!writer.AddMember(DataLogMember::ChunkName(log.ChunkPrefix, k), log.MakeChunk(k)))
                return false;
        }
        return true;
    };
    if (writer.Kind() == TDataLogWriteKind::DataLogFile)
        return writer.AddMember(log.ManagerName, log.Manager) && writeChunks();
    // Backup files are replaced one by one and the program may die between any two: with the
    // chunks first, a manager on disk never counts rows whose chunk is not there yet.
    return writeChunks() && writer.AddMember(log.ManagerName, log.Manager);
}

bool ReadChunkedLog(TDataLogMemberReader& reader, const TChunkedLogRead& log) {
    reader.ShowProgress(log.StartText);
    const std::int64_t total = (std::int64_t{log.LastChunkNo} + 1) * log.RowsPerChunk;
    bool allValid = true;
    // Every chunk is looked at, even after an invalid one, so that each problem gets reported.
    for (std::int32_t k = 0; k <= log.LastChunkNo; ++k) {
        const QString name = DataLogMember::ChunkName(log.ChunkPrefix, k);
        const std::optional<QByteArray> bytes = reader.Take(name);
        if (!bytes) {
            reader.ReportProblem(name + QStringLiteral(": missing"));
            // The chunks before this one have already passed their rows to TakeRows.
            return false;
        }
        TDataLogChunkHeader header;
        if (!ReadRecord(*bytes, header)) {
            reader.ReportProblem(name + QStringLiteral(": too short"));
            allValid = false;
            continue;
        }
        const auto format = std::find_if(log.Formats.begin(), log.Formats.end(),
                                         [&](const TChunkFormat& f) { return f.Magic == header.Magic; });
        QString problem;
        // Only the first failing check is reported; for a 16-byte row and RowsPerChunk 1000, a
        // valid size is the header size plus 16000.
        if (format == log.Formats.end())
            problem = QStringLiteral("unknown record layout");
        else if (bytes->size() !=
                 static_cast<qsizetype>(sizeof(header)) + format->RowBytes * log.RowsPerChunk)
            problem = QStringLiteral("wrong size");
        else if (header.ChunkNo != k)
            problem = QStringLiteral("wrong chunk number");
        else if (!reader.BackupMode() && header.SaveStamp != log.ManagerStamp)
            problem = QStringLiteral("saved at another time than its manager");
        if (!problem.isEmpty()) {
            reader.ReportProblem(name + QStringLiteral(": ") + problem);
            allValid = false;
            continue;
        }
        reader.ShowProgress(
            DataLogTexts::LoadChunkProgress(log.Step2Text, std::int64_t{k} * log.RowsPerChunk, total));
        // The format index is the matching entry's position in Formats, and the rows start right
        // after the header.
        log.TakeRows(static_cast<std::size_t>(format - log.Formats.begin()), k,
                     QByteArrayView(*bytes).sliced(sizeof(header)));
    }
    // True only when no chunk was too short or invalid.
    return allValid;
}
