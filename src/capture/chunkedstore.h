#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

#include <sys/mman.h>

namespace ChunkedStoreDetail {
// Whether a value-initialised T is all zero bytes, so that zeroed memory holds empty records. A
// trivially copyable T must have no padding bytes (as the packed file records have none): the check
// cannot read padding at compile time and does not compile then.
template <typename T> constexpr bool IsAllZeroBytesWhenEmpty() {
    if constexpr (!std::is_trivially_copyable_v<T> || !std::is_trivially_destructible_v<T>) {
        return false;
    } else {
        const auto bytes = std::bit_cast<std::array<unsigned char, sizeof(T)>>(T{});
        for (const unsigned char byte : bytes) {
            if (byte != 0)
                return false;
        }
        return true;
    }
}
} // namespace ChunkedStoreDetail

// A fixed-capacity array of records that allocates its storage in chunks of ChunkSize records, as
// far as records are written. A log that can hold millions of rows thus costs nothing until rows
// arrive, grows without ever copying what it holds, and keeps every record at a stable address.
// Records in chunks that were never written read as value-initialised records.
template <typename TRecord, std::size_t ChunkSize> class TChunkedStore {
public:
    static_assert(ChunkSize > 0);
    using TChunk = std::array<TRecord, ChunkSize>;

    // Chunks of plain records whose empty form is all zero bytes are mapped straight from the
    // system: fresh pages are zero already, so no clearing pass runs over megabytes that a load is
    // about to overwrite, and the pages arrive in one go instead of one page fault per 4 KB as rows
    // are written. Other records are constructed as usual.
    static constexpr bool ChunksFromFreshPages = ChunkedStoreDetail::IsAllZeroBytesWhenEmpty<TRecord>();

    explicit TChunkedStore(std::size_t capacity)
        : StoreCapacity(capacity), Chunks((capacity + ChunkSize - 1) / ChunkSize) {}

    TChunkedStore(const TChunkedStore&) = delete;
    TChunkedStore& operator=(const TChunkedStore&) = delete;

    std::size_t Capacity() const { return StoreCapacity; }

    // The record at index; a value-initialised record when it was never written or lies outside.
    const TRecord& At(std::size_t index) const {
        if (index >= StoreCapacity)
            return EmptyRecord();
        const TChunkPtr& chunk = Chunks[index / ChunkSize];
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
        TChunkPtr& chunk = Chunks[index / ChunkSize];
        if (!chunk)
            chunk = NewChunk();
        return &(*chunk)[index % ChunkSize];
    }

    // Copies count records stored byte for byte (at any alignment) into first .. first + count - 1,
    // one block per chunk rather than one call per record; records past the capacity are dropped.
    // Returns how many records were copied.
    std::size_t CopyIn(std::size_t first, const unsigned char* bytes, std::size_t count) {
        static_assert(std::is_trivially_copyable_v<TRecord>, "only plain records are copied as bytes");
        if (first >= StoreCapacity)
            return 0;
        const std::size_t total = std::min(count, StoreCapacity - first);
        std::size_t copied = 0;
        while (copied < total) {
            const std::size_t index = first + copied;
            const std::size_t run = std::min(total - copied, ChunkSize - index % ChunkSize);
            std::memcpy(ForWrite(index), bytes + copied * sizeof(TRecord), run * sizeof(TRecord));
            copied += run;
        }
        return copied;
    }

    // Gives every chunk back; all records read as empty afterwards.
    void Clear() {
        for (TChunkPtr& chunk : Chunks)
            chunk.reset();
    }

    std::size_t AllocatedChunkCount() const {
        std::size_t count = 0;
        for (const TChunkPtr& chunk : Chunks)
            count += chunk ? 1 : 0;
        return count;
    }

    // Bytes held by the records themselves (the chunk table not counted).
    std::size_t AllocatedBytes() const { return AllocatedChunkCount() * sizeof(TChunk); }

private:
    struct TChunkDelete {
        void operator()(TChunk* chunk) const {
            if constexpr (ChunksFromFreshPages)
                munmap(chunk, sizeof(TChunk));
            else
                delete chunk;
        }
    };
    using TChunkPtr = std::unique_ptr<TChunk, TChunkDelete>;

    static TChunkPtr NewChunk() {
        if constexpr (ChunksFromFreshPages) {
            void* pages = mmap(nullptr, sizeof(TChunk), PROT_READ | PROT_WRITE,
                               MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
            if (pages == MAP_FAILED)
                throw std::bad_alloc();
            return TChunkPtr(static_cast<TChunk*>(pages));
        } else {
            return TChunkPtr(new TChunk());
        }
    }

    static const TRecord& EmptyRecord() {
        static const TRecord empty{};
        return empty;
    }

    std::size_t StoreCapacity = 0;
    std::vector<TChunkPtr> Chunks;
};
