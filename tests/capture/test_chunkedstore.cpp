#include "capture/chunkedstore.h"

#include <QString>

#include <gtest/gtest.h>

#include <cstdint>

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

} // namespace
