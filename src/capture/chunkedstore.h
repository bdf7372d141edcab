#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// A fixed-capacity array of records that allocates its storage in chunks of ChunkSize records, as
// far as records are written. A log that can hold millions of rows thus costs nothing until rows
// arrive, grows without ever copying what it holds, and keeps every record at a stable address.
// Records in chunks that were never written read as value-initialised records.
template <typename TRecord, std::size_t ChunkSize> class TChunkedStore {
public:
    static_assert(ChunkSize > 0);
    using TChunk = std::array<TRecord, ChunkSize>;

    explicit TChunkedStore(std::size_t capacity)
        : StoreCapacity(capacity), Chunks((capacity + ChunkSize - 1) / ChunkSize) {}

    TChunkedStore(const TChunkedStore&) = delete;
    TChunkedStore& operator=(const TChunkedStore&) = delete;

    std::size_t Capacity() const { return StoreCapacity; }

    // The record at index; a value-initialised record when it was never written or lies outside.
    const TRecord& At(std::size_t index) const {
        if (index >= StoreCapacity)
            return EmptyRecord();
        const std::unique_ptr<TChunk>& chunk = Chunks[index / ChunkSize];
        return chunk ? (*chunk)[index % ChunkSize] : EmptyRecord();
    }

    // Whether the chunk holding index exists (records of a missing chunk read as empty).
    bool IsAllocated(std::size_t index) const {
        return index < StoreCapacity && Chunks[index / ChunkSize] != nullptr;
    }

    // The record at index for writing, allocating its chunk; nullptr outside the capacity.
    TRecord* ForWrite(std::size_t index) {
        if (index >= StoreCapacity)
            return nullptr;
        std::unique_ptr<TChunk>& chunk = Chunks[index / ChunkSize];
        if (!chunk)
            chunk = std::make_unique<TChunk>();
        return &(*chunk)[index % ChunkSize];
    }

    // Gives every chunk back; all records read as empty afterwards.
    void Clear() {
        for (std::unique_ptr<TChunk>& chunk : Chunks)
            chunk.reset();
    }

    std::size_t AllocatedChunkCount() const {
        std::size_t count = 0;
        for (const std::unique_ptr<TChunk>& chunk : Chunks)
            count += chunk ? 1 : 0;
        return count;
    }

    // Bytes held by the records themselves (the chunk table not counted).
    std::size_t AllocatedBytes() const { return AllocatedChunkCount() * sizeof(TChunk); }

private:
    static const TRecord& EmptyRecord() {
        static const TRecord empty{};
        return empty;
    }

    std::size_t StoreCapacity = 0;
    std::vector<std::unique_ptr<TChunk>> Chunks;
};
