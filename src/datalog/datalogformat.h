#pragma once

// The data log file format: member names, magics, chunk sizes and the manager and chunk header
// records. A data log file (".rlbkz") is a ZIP archive of these members; a backup folder holds
// the same members as plain files. Records are packed little-endian, pinned by static_asserts.

#include "capture/countervalues.h"
#include "capture/logrecords.h"
#include "capture/pinstatechangelog.h"

#include <QLatin1StringView>
#include <QString>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace DataLogMember {
inline const QString AppVersion = QStringLiteral("AppVersion");
inline const QString MachineConfigBackup = QStringLiteral("MachineConfigBackup.data");
inline const QString GamesLogManager = QStringLiteral("GamesLog.Manager");
inline const QString GamesLogChunkPrefix = QStringLiteral("Data_GamesLog/GamesLog.data.");
inline const QString GamesMemo = QStringLiteral("GamesMemo.data");
inline const QString BonusLogManager = QStringLiteral("BonusLog.Manager");
inline const QString BonusLogChunkPrefix = QStringLiteral("Data_BonusLog/BonusLog.data.");
inline const QString LastStatus = QStringLiteral("LastStatus.data");
inline const QString SubCounter = QStringLiteral("SubCounter.data");
inline const QString SubCounterStatus = QStringLiteral("SubCounterStatus.data");
inline const QString BouLink = QStringLiteral("BouLink.data");
inline const QString PinStateChangeManager = QStringLiteral("PinStateChange.Manager");
inline const QString PinStateChangeChunkPrefix =
    QStringLiteral("Data_PinStateChangeLog/PinStateChange.data.");
inline const QString PlayMemo = QStringLiteral("Memo_PlayMemo.data");
inline const QString FileMemo = QStringLiteral("GamesLogFileMemo.data");
inline const QString AutoBackupData = QStringLiteral("AutoBackupData");
// Single-member logs of the oldest files, read only.
inline const QString OldestGamesLog = QStringLiteral("GamesLog.data");
inline const QString OldestBonusLog = QStringLiteral("BonusLog.data");
inline const QString OldestPinStateChange = QStringLiteral("PinStateChange.data");
// Window settings documents, in the order a save writes them around the file memo.
inline const QString FormMain = QStringLiteral("FormMain.Setting");
inline const QString FormGamesLog = QStringLiteral("FormGamesLog.Setting");
inline const QString FormBonusLog = QStringLiteral("FormBonusLog.Setting");
inline const QString FormPayoutCount = QStringLiteral("FormPayoutCount.Setting");
inline const QString FormPlayMemo = QStringLiteral("FormPlayMemo.Setting");
inline const QString FormCoinChart = QStringLiteral("FormCoinChart.Setting");
inline const QString FormSubCounter = QStringLiteral("FormSubCounter.Setting");
inline const QString FormVirtualBalance = QStringLiteral("FormVirtualBalance.Setting");
inline const QString FormPinMonitor = QStringLiteral("FormPinMonitor.Setting");
// Where the session was played (optional: files without it load complete).
inline const QString HallInfo = QStringLiteral("HallInfo.Setting");

// Chunk numbers are decimal with at least three digits: "000", "001", …, "101".
inline QString ChunkName(const QString& prefix, std::int32_t chunkNo) {
    return prefix + QStringLiteral("%1").arg(chunkNo, 3, 10, QLatin1Char('0'));
}
// Whether a name is a chunk of that prefix: the prefix followed by decimal digits only.
inline bool IsChunkName(const QString& name, const QString& prefix) {
    if (name.size() <= prefix.size() || !name.startsWith(prefix))
        return false;
    return std::all_of(name.cbegin() + prefix.size(), name.cend(),
                       [](QChar c) { return c >= u'0' && c <= u'9'; });
}
} // namespace DataLogMember

// The backup folder's information file (periodic backups only).
namespace DataAutoBackupFile {
inline const QString Information = QStringLiteral("#AutoBackupData");
// The file memo of every backup folder.
inline const QString FileMemoText = QStringLiteral("AutoBackupData");
} // namespace DataAutoBackupFile

// Eight ASCII bytes, no terminator.
using TDataLogMagic = std::array<char, 8>;

constexpr TDataLogMagic MakeMagic(const char (&text)[9]) {
    TDataLogMagic magic{};
    for (std::size_t i = 0; i < magic.size(); ++i)
        magic[i] = text[i];
    return magic;
}

namespace DataLogMagic {
inline constexpr TDataLogMagic GamesLogManager = MakeMagic("RLVGLMm1");
inline constexpr TDataLogMagic GamesLogChunk = MakeMagic("RLVGL_c1");
inline constexpr TDataLogMagic BonusLogManager = MakeMagic("RLVBLMm1");
inline constexpr TDataLogMagic BonusLogChunk = MakeMagic("RLVBL_c1");
inline constexpr TDataLogMagic Status = MakeMagic("RLVDCSc6");
inline constexpr TDataLogMagic PinStateChangeManager = MakeMagic("RLVPSMm1");
inline constexpr TDataLogMagic PinStateChangeChunk = MakeMagic("RLVPS_b1");
// Older layouts, read only.
inline constexpr TDataLogMagic GamesLogManager_m1 = MakeMagic("RLVGL_m1");
inline constexpr TDataLogMagic GamesLogChunk_b1 = MakeMagic("RLVGL_b1");
inline constexpr TDataLogMagic GamesLog_a5 = MakeMagic("RLVGL_a5");
inline constexpr TDataLogMagic BonusLogManager_m1 = MakeMagic("RLVBL_m1");
inline constexpr TDataLogMagic BonusLogChunk_b1 = MakeMagic("RLVBL_b1");
inline constexpr TDataLogMagic BonusLog_a5 = MakeMagic("RLVBL_a5");
inline constexpr TDataLogMagic Status_a5 = MakeMagic("RLVDCSa5");
inline constexpr TDataLogMagic PinStateChangeManager_m1 = MakeMagic("RLVPS_m1");
inline constexpr TDataLogMagic PinStateChange_a5 = MakeMagic("RLVPS_a5");
} // namespace DataLogMagic

namespace DataLogChunk {
inline constexpr std::int32_t GamesRows = 10'000;
inline constexpr std::int32_t BonusRows = 10'000;
inline constexpr std::int32_t PinEntries = 200'000;
} // namespace DataLogChunk

// The program version line of "AppVersion".
namespace DataLogAppVersion {
inline constexpr int Major = 20240517;
inline constexpr int Minor = 0;
} // namespace DataLogAppVersion

// Upper bounds for what a load reads, so that no archive can make it allocate without end: the
// most a member of that name can legitimately hold, and for the archive as a whole.
namespace DataLogLimits {
inline constexpr qint64 MaxEntries = 10'000;
inline constexpr qint64 MaxArchiveBytes = qint64{2} * 1024 * 1024 * 1024;
// Members read during the archive test are kept for the owners up to this much.
inline constexpr qint64 RetainBytes = qint64{1} * 1024 * 1024 * 1024;
// Documents, managers, the status record and the other owners' streams.
inline constexpr qint64 DefaultMemberBytes = 64 * 1024 * 1024;
qint64 MaxMemberBytes(const QString& name);
// The members that are settings documents (the machine configuration, the sub counter's and the
// speech link's settings, the window documents): no larger than any settings document.
bool IsSettingsDocumentMember(const QString& name);
} // namespace DataLogLimits

// The save stamp: a TDateTime taken once per save or backup and written into every manager and
// chunk of it. Kept as raw bytes so that comparing two stamps compares exactly what was stored.
using TDataLogStamp = std::array<std::uint8_t, 8>;

inline TDataLogStamp StampFromDateTime(double value) {
    TDataLogStamp stamp{};
    std::memcpy(stamp.data(), &value, sizeof(value));
    return stamp;
}

// Games log manager ("GamesLog.Manager").
struct TGamesLogManagerRecord {
    TDataLogMagic Magic{};
    TDataLogStamp SaveStamp{};
    std::int32_t LastChunkNo = 0;
    std::int32_t GamesLogDataCount = 0;
    TGamesValue GamesValue;
    TCoinsValue_New_c1 CoinsValue;
    TCoinsContinuousTotalValue_New_c1 CoinsContinuousTotalValue;
};
static_assert(sizeof(TGamesLogManagerRecord) == 176);
static_assert(offsetof(TGamesLogManagerRecord, SaveStamp) == 8);
static_assert(offsetof(TGamesLogManagerRecord, LastChunkNo) == 16);
static_assert(offsetof(TGamesLogManagerRecord, GamesLogDataCount) == 20);
static_assert(offsetof(TGamesLogManagerRecord, GamesValue) == 24);
static_assert(offsetof(TGamesLogManagerRecord, CoinsValue) == 76);
static_assert(offsetof(TGamesLogManagerRecord, CoinsContinuousTotalValue) == 152);

// Bonus log manager ("BonusLog.Manager"); the "RLVBL_m1" manager has the same layout.
struct TBonusLogManagerRecord {
    TDataLogMagic Magic{};
    TDataLogStamp SaveStamp{};
    std::int32_t LastChunkNo = 0;
    std::int32_t BonusLogDataCount = 0;
    TBonusValue BonusValue;
    TBonusLog_StartIndexs BonusLog_StartIndex;
};
static_assert(sizeof(TBonusLogManagerRecord) == 80);
static_assert(offsetof(TBonusLogManagerRecord, LastChunkNo) == 16);
static_assert(offsetof(TBonusLogManagerRecord, BonusLogDataCount) == 20);
static_assert(offsetof(TBonusLogManagerRecord, BonusValue) == 24);
static_assert(offsetof(TBonusLogManagerRecord, BonusLog_StartIndex) == 64);

// Pin state change log manager ("PinStateChange.Manager"); "RLVPS_m1" has the same layout.
struct TPinStateChangeManagerRecord {
    TDataLogMagic Magic{};
    TDataLogStamp SaveStamp{};
    std::int32_t LastChunkNo = 0;
    std::uint32_t EntryCount = 0;
    std::int32_t LastAllStartGames = -1;
};
static_assert(sizeof(TPinStateChangeManagerRecord) == 28);
static_assert(offsetof(TPinStateChangeManagerRecord, LastChunkNo) == 16);
static_assert(offsetof(TPinStateChangeManagerRecord, EntryCount) == 20);
static_assert(offsetof(TPinStateChangeManagerRecord, LastAllStartGames) == 24);

// The header in front of the rows of every chunk.
struct TDataLogChunkHeader {
    TDataLogMagic Magic{};
    TDataLogStamp SaveStamp{};
    std::int32_t ChunkNo = 0;
};
static_assert(sizeof(TDataLogChunkHeader) == 20);
static_assert(offsetof(TDataLogChunkHeader, SaveStamp) == 8);
static_assert(offsetof(TDataLogChunkHeader, ChunkNo) == 16);

// "LastStatus.data": the magic, then the snapshot (no save stamp).
struct TDataLogStatusRecord {
    TDataLogMagic Magic{};
    TDataCaptureNowStatus_NEW_c1 Status;
};
static_assert(sizeof(TDataLogStatusRecord) == 408);
static_assert(offsetof(TDataLogStatusRecord, Status) == 8);

static_assert(std::is_trivially_copyable_v<TGamesLogManagerRecord> &&
              std::is_trivially_copyable_v<TBonusLogManagerRecord> &&
              std::is_trivially_copyable_v<TPinStateChangeManagerRecord> &&
              std::is_trivially_copyable_v<TDataLogChunkHeader> &&
              std::is_trivially_copyable_v<TDataLogStatusRecord>);
