/*
 * Tests TUsbByteRing, a byte ring of fixed capacity. Put appends bytes, Take copies out at most
 * the span's size in arrival order, and Available counts what is held. A Put that does not fit
 * drops the extra bytes and sets Overrun. The ring also keeps an error code, which is 0 until
 * SetError.
 */
#include "device/usbbytering.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

std::vector<uint8_t> Bytes(size_t count, uint8_t first) {
    std::vector<uint8_t> bytes(count);
    // Consecutive values from first, so Bytes(3, 10) is 10, 11, 12.
    std::iota(bytes.begin(), bytes.end(), first);
    return bytes;
}

TEST(UsbByteRing, KeepsTheOrderAcrossTheWrap) {
    TUsbByteRing ring(8);
    ring.Put(Bytes(6, 0));
    std::vector<uint8_t> out(4);
    ASSERT_EQ(ring.Take(out), 4u);
    ring.Put(Bytes(5, 10)); // wraps: 2 left + 5 new = 7 of 8

    EXPECT_EQ(ring.Available(), 7u);
    std::vector<uint8_t> all(16);
    ASSERT_EQ(ring.Take(all), 7u);
    all.resize(7);
    EXPECT_EQ(all, (std::vector<uint8_t>{4, 5, 10, 11, 12, 13, 14}));
    EXPECT_FALSE(ring.Overrun());
}

TEST(UsbByteRing, BytesThatDoNotFitAreDroppedAndMarkAnOverrun) {
    TUsbByteRing ring(8);
    ring.Put(Bytes(8, 0));
    EXPECT_FALSE(ring.Overrun());
    // The ring is already full, so byte 99 is dropped and the count stays 8.
    ring.Put(Bytes(1, 99));

    EXPECT_TRUE(ring.Overrun());
    EXPECT_EQ(ring.Available(), 8u);
}

TEST(UsbByteRing, TakesNoMoreThanAsked) {
    TUsbByteRing ring;
    EXPECT_EQ(ring.Capacity(), 65536u);
    ring.Put(Bytes(100, 0));
    std::vector<uint8_t> out(30);
    EXPECT_EQ(ring.Take(out), 30u);
    EXPECT_EQ(ring.Available(), 70u);
    // An empty span takes nothing.
    EXPECT_EQ(ring.Take({}), 0u);
}

TEST(UsbByteRing, ErrorKeepsTheLibraryCode) {
    TUsbByteRing ring;
    EXPECT_EQ(ring.ErrorCode(), 0);
    ring.SetError(-4);
    EXPECT_EQ(ring.ErrorCode(), -4);
}

} // namespace
