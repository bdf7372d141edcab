#pragma once

#include "datalog/datalogformat.h"
#include "datalog/datalogmember.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <cstring>
#include <functional>
#include <span>

// The shape shared by the three chunked logs (games, bonus, pin state changes): a manager member
// and chunks of a fixed number of rows, each chunk led by a header with the save stamp.

struct TChunkedLogWrite {
    QString ManagerName;
    QByteArray Manager;
    QString ChunkPrefix;
    std::int32_t LastChunkNo = 0;
    std::int32_t RowsPerChunk = 0;
    QString Step2Text;
    // The whole chunk member: header and rows.
    std::function<QByteArray(std::int32_t chunkNo)> MakeChunk;
};

// Writes the manager and the chunks the writer asks for, with a progress text per chunk.
bool WriteChunkedLog(TDataLogMemberWriter& writer, const TChunkedLogWrite& log);

// A chunk member: the header, then rowsPerChunk rows from rowAt(index) (rows the log does not
// hold are whatever rowAt gives for them, zero rows for the engine's logs).
template <typename TRow, typename TRowAt>
QByteArray MakeChunkMember(const TDataLogMagic& magic, const TDataLogStamp& stamp, std::int32_t chunkNo,
                           std::int32_t rowsPerChunk, TRowAt rowAt) {
    TDataLogChunkHeader header;
    header.Magic = magic;
    header.SaveStamp = stamp;
    header.ChunkNo = chunkNo;
    QByteArray bytes(
        static_cast<qsizetype>(sizeof(header) + sizeof(TRow) * static_cast<std::size_t>(rowsPerChunk)),
        Qt::Uninitialized);
    std::memcpy(bytes.data(), &header, sizeof(header));
    char* out = bytes.data() + sizeof(header);
    const std::int64_t first = std::int64_t{chunkNo} * rowsPerChunk;
    for (std::int32_t i = 0; i < rowsPerChunk; ++i) {
        const TRow& row = rowAt(first + i);
        std::memcpy(out + sizeof(TRow) * static_cast<std::size_t>(i), &row, sizeof(TRow));
    }
    return bytes;
}

// One row layout a chunk may have, by its magic.
struct TChunkFormat {
    TDataLogMagic Magic{};
    qsizetype RowBytes = 0;
};

struct TChunkedLogRead {
    QString ChunkPrefix;
    std::int32_t LastChunkNo = 0;
    std::int32_t RowsPerChunk = 0;
    TDataLogStamp ManagerStamp{};
    std::span<const TChunkFormat> Formats;
    // Shown before the first chunk; each valid chunk then shows Step2Text with its rows.
    QString StartText;
    QString Step2Text;
    // The rows of a valid chunk, in the layout Formats[format] names.
    std::function<void(std::size_t format, std::int32_t chunkNo, QByteArrayView rows)> TakeRows;
};

// Reads chunks 0 to LastChunkNo. A chunk is valid when its magic is one of the formats, its size
// fits that format, its number is its place and its stamp is the manager's (not compared in
// backup mode); an invalid chunk leaves its rows as they were. A missing chunk ends the reading.
// Returns whether every chunk was there and valid.
bool ReadChunkedLog(TDataLogMemberReader& reader, const TChunkedLogRead& log);

// Reads a record from the front of a member; false when the member is shorter.
template <typename TRecord> bool ReadRecord(QByteArrayView bytes, TRecord& record) {
    if (bytes.size() < static_cast<qsizetype>(sizeof(TRecord)))
        return false;
    std::memcpy(&record, bytes.data(), sizeof(TRecord));
    return true;
}

inline bool HasMagic(QByteArrayView bytes, const TDataLogMagic& magic) {
    return bytes.size() >= static_cast<qsizetype>(magic.size()) &&
           std::memcmp(bytes.data(), magic.data(), magic.size()) == 0;
}

// The last chunk number of a log holding count rows (or entries).
constexpr std::int32_t LastChunkNoFor(std::int64_t count, std::int32_t rowsPerChunk) {
    return static_cast<std::int32_t>(count / rowsPerChunk);
}
