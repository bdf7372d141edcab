#pragma once

#include "capture/chunkedstore.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

// Event codes of the pin state change log.
namespace PinStateChangeCode {
inline constexpr std::uint16_t CoinIn = 0x0001;
inline constexpr std::uint16_t CoinInStart = 0x1001; // first coin of a game
inline constexpr std::uint16_t CoinOut = 0x0002;
inline constexpr std::uint16_t CoinOutStart = 0x1002; // first payout coin credited to the current game
// Bonus start and end: the base or'ed with the signal bit shifted into bits 4-7.
inline constexpr std::uint16_t BonusStartBase = 0x1000;
inline constexpr std::uint16_t BonusEndBase = 0x2000;
// Raw line of pins 3 to 8 going low (ON) or high (OFF): the base plus the pin number.
inline constexpr std::uint16_t RawPinONBase = 0x9000;
inline constexpr std::uint16_t RawPinOFFBase = 0xA000;
// Codes of raw line events have this bit; they are only kept while raw recording is on.
inline constexpr std::uint16_t RawPinFlag = 0x8000;

constexpr std::uint16_t BonusStart(std::uint16_t signalBit) {
    return static_cast<std::uint16_t>(BonusStartBase | (signalBit << 4));
}
constexpr std::uint16_t BonusEnd(std::uint16_t signalBit) {
    return static_cast<std::uint16_t>(BonusEndBase | (signalBit << 4));
}
} // namespace PinStateChangeCode

// One entry of the pin state change log, stored byte for byte in data log files.
struct TPinStateChangeLogData {
    std::int32_t Total_AllStartGames = 0; // of the game the event belongs to
    std::int32_t Total_TotalGames = 0;
    std::uint16_t ChangeCode = 0;
    // 1 when the game number is lower than an earlier entry's (an event credited to an earlier
    // game, such as a late payout coin).
    std::uint8_t OutOfOrder = 0;
    std::uint8_t Reserved = 0;
};
static_assert(sizeof(TPinStateChangeLogData) == 12);
static_assert(offsetof(TPinStateChangeLogData, Total_TotalGames) == 4);
static_assert(offsetof(TPinStateChangeLogData, ChangeCode) == 8);
static_assert(offsetof(TPinStateChangeLogData, OutOfOrder) == 10);
static_assert(std::is_trivially_copyable_v<TPinStateChangeLogData>);

enum class TRawPinSignalRecording { Off, On };

// The pin state change log: coin, bonus and (while raw recording is on) raw line events, each
// stamped with the game counters. Entries are numbered from 1; entry 0 is a marker. Storage is
// allocated in chunks as entries arrive. Main thread only.
class TPinStateChangeLog {
public:
    static constexpr std::uint32_t DefaultCapacity = 12'000'000; // entries 0 .. 11,999,999
    static constexpr std::size_t EntriesPerChunk = 65'536;       // 768 KB

    explicit TPinStateChangeLog(std::uint32_t capacity = DefaultCapacity);

    std::uint32_t Capacity() const { return static_cast<std::uint32_t>(Entries.Capacity()); }
    // A log holding this many entries drops further ones.
    std::uint32_t FullCount() const { return Capacity() - 1; }

    // Number of entries (workPinStateChangeLogIndex).
    std::uint32_t Count() const { return EntryCount; }
    // Entry number 0 .. Count(); a zero entry outside.
    const TPinStateChangeLogData& Entry(std::uint32_t entryNo) const { return Entries.At(entryNo); }
    // Highest game number logged, -1 when empty.
    std::int32_t LastAllStartGames() const { return workLastAllStartGames; }

    // Adds an entry; false when it was dropped (log full, or a raw line code while raw
    // recording is off).
    bool Add(std::int32_t allStartGames, std::int32_t totalGames, std::uint16_t changeCode);
    // Empties the log: count 0, entry 0 the marker (-1, -1, 0, 0).
    void Clear();

    TRawPinSignalRecording RawPinSignalRecording() const { return RawRecording; }
    void SetRawPinSignalRecording(TRawPinSignalRecording recording) { RawRecording = recording; }

    std::size_t StorageBytes() const { return Entries.AllocatedBytes(); }

private:
    using TEntryStore = TChunkedStore<TPinStateChangeLogData, EntriesPerChunk>;
    static_assert(TEntryStore::ChunksFromFreshPages, "ten million entries need no clearing pass");
    TEntryStore Entries;
    std::uint32_t EntryCount = 0;
    std::int32_t workLastAllStartGames = -1;
    // Raw recording starts off at every program start.
    TRawPinSignalRecording RawRecording = TRawPinSignalRecording::Off;
};
