#include "capture/chunkedstore.h"

#include <QString>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

struct TZeroRecord {
    std::int32_t Value = 0;
    std::int32_t Flags = 0;
    double When = 0.0;
};
struct TMarkedRecord {
    std::int32_t Value = -1; // empty records are not all zero bytes
};

static_assert(TChunkedStore<TZeroRecord, 4>::ChunksFromFreshPages);
static_assert(!TChunkedStore<TMarkedRecord, 4>::ChunksFromFreshPages);
static_assert(!TChunkedStore<QString, 4>::ChunksFromFreshPages);

// Rows written, the store cleared and one row written again into the same chunk: the chunk is new
// and every other row of it reads empty, whichever way its storage was made.
template <typename TRecord, typename TValue>
void ExpectClearedChunkReadsEmpty(const TValue& written, const TValue& empty) {
    TChunkedStore<TRecord, 1024> store(5000);
    for (std::size_t index = 0; index < 2048; ++index)
        store.ForWrite(index)->Value = written;
    store.Clear();
    EXPECT_EQ(store.AllocatedChunkCount(), 0U);

    store.ForWrite(1030)->Value = written;
    EXPECT_EQ(store.AllocatedChunkCount(), 1U);
    for (const std::size_t index : {0U, 1024U, 1029U, 1031U, 2047U, 4999U}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(store.At(index).Value, empty);
    }
    EXPECT_EQ(store.At(1030).Value, written);
}

struct TTextRecord {
    QString Value;
};

TEST(ChunkedStoreTest, AClearedChunkReadsEmptyWhenWrittenAgain) {
    ExpectClearedChunkReadsEmpty<TZeroRecord>(std::int32_t{7}, std::int32_t{0});
    ExpectClearedChunkReadsEmpty<TMarkedRecord>(std::int32_t{7}, std::int32_t{-1});
    ExpectClearedChunkReadsEmpty<TTextRecord>(QStringLiteral("memo"), QString());
}

TEST(ChunkedStoreTest, TheLastChunkEndsAtTheCapacity) {
    TChunkedStore<TZeroRecord, 1024> store(5000);
    ASSERT_NE(store.ForWrite(4999), nullptr);
    store.ForWrite(4999)->Value = 3;
    EXPECT_EQ(store.ForWrite(5000), nullptr);
    EXPECT_EQ(store.At(5000).Value, 0);
    EXPECT_EQ(store.At(4999).Value, 3);
    EXPECT_EQ(store.AllocatedBytes(), sizeof(TChunkedStore<TZeroRecord, 1024>::TChunk));
}

// Records copied in from stored bytes land in order across chunk boundaries, from any alignment,
// and the store keeps to its capacity.
TEST(ChunkedStoreTest, CopiedRecordsCrossChunksAndStopAtTheCapacity) {
    struct TCase {
        const char* Name;
        std::size_t First;
        std::size_t Count;
        std::size_t Copied;
    };
    const std::vector<TCase> cases{
        {"inside one chunk", 3, 5, 5},
        {"across two chunks", 1020, 10, 10},
        {"across three chunks", 1000, 2100, 2100},
        {"up to the capacity", 4990, 10, 10},
        {"past the capacity", 4995, 10, 5},
        {"outside the store", 5000, 3, 0},
        {"nothing", 10, 0, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // One byte in, so the records are not aligned.
        std::vector<unsigned char> bytes(1 + c.Count * sizeof(TZeroRecord));
        for (std::size_t i = 0; i < c.Count; ++i) {
            const TZeroRecord record{static_cast<std::int32_t>(i + 1), 7, 0.5};
            std::memcpy(bytes.data() + 1 + i * sizeof(record), &record, sizeof(record));
        }
        TChunkedStore<TZeroRecord, 1024> store(5000);

        EXPECT_EQ(store.CopyIn(c.First, bytes.data() + 1, c.Count), c.Copied);

        for (std::size_t i = 0; i < c.Copied; ++i) {
            ASSERT_EQ(store.At(c.First + i).Value, static_cast<std::int32_t>(i + 1)) << i;
            ASSERT_EQ(store.At(c.First + i).Flags, 7) << i;
        }
        EXPECT_EQ(store.At(c.First + c.Copied).Value, 0);
        if (c.First > 0) {
            EXPECT_EQ(store.At(c.First - 1).Value, 0);
        }
    }
}

} // namespace
