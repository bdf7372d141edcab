/*
 * Builds test sessions in a capture engine, turns their state into comparable bytes, and moves
 * archives to and from name/bytes lists. FillSession writes generated games, bonus, memo, counter,
 * status and pin-change data through one restore, then sets counter display modes once the restore
 * has ended. SessionState serializes the same kinds of state back as raw record bytes, so two
 * engines filled or loaded alike compare equal byte for byte. ReadArchiveMembers and
 * WriteArchiveMembers convert between an archive and an ordered member list, which FindMember and
 * RemoveMember edit in place and TMemoryMemberReader serves from memory. TLoadListenerSpy logs
 * load callbacks, and UnzipAccepts checks a file with an external unzip.
 */
#include "datalogtestsupport.h"

#include "datalog/ziparchivereader.h"
#include "datalog/ziparchivewriter.h"

#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

// Copies the object representation of value, sizeof(T) bytes with any padding, so a difference in
// any member or nested array shows as a byte difference.
template <typename T> QByteArray RecordBytes(const T& value) {
    return QByteArray(reinterpret_cast<const char*>(&value), static_cast<qsizetype>(sizeof(T)));
}

// Derives every field from i with different divisors and moduli, so neighbouring rows differ in
// several fields: i = 41 gives Total_TotalGames 41 - 1 = 40, NowGames_Games1st 41, TotalCoinOut
// 123 - 41 = 82, InGame_PayoutCoinsFixed 8 because 41 % 4 == 1, and NowHoldingCoinsCount 0.
TGamesLogData_New_c1 GeneratedGamesRow(std::int32_t i) {
    TGamesLogData_New_c1 row;
    row.DateTime = 46023.0 + i / 10000.0;
    row.GamesCount.Total_AllStartGames = i;
    row.GamesCount.Total_TotalGames = i - i / 40;
    row.GamesCount.NowGames_Games1st = i % 300;
    row.GamesCount.ModeTotal_Normal = i - i / 10;
    row.CoinsCount.TotalCoinIn = 3 * i;
    row.CoinsCount.TotalCoinOut = 3 * i - (i % 97);
    row.CoinsCount.InGame_PayoutCoinsFixed = i % 4 == 1 ? 8 : 0;
    row.CoinsCount.InBonus_PayoutOnly_BIG = i % 13;
    row.CoinsCount.NowHoldingCoinsCount = i % 41;
    row.BonusCount.BonusCount[0] = i / 300;
    row.BonusCount.BonusChainStatus.NowBonusChainCount = static_cast<std::uint16_t>(i % 5);
    row.CoinsContinuousTotal.GmaesCount = i % 17;
    // Flips the low two bits of 0xFF by i: i = 2 gives 0xFD.
    row.PinData = static_cast<std::uint16_t>(0xFF ^ (i & 3));
    row.FixedSignalData = 0x1FF;
    row.PinSignalChangeCount.ChangeCount[0] = static_cast<std::uint8_t>(i % 200);
    // SignalBit_BIG is set for the first five rows of every fifty (i % 50 from 0 to 4) and zero
    // otherwise.
    row.BonusFlag.EndOfGame = static_cast<std::uint16_t>(i % 50 < 5 ? SignalBit_BIG : 0);
    row.BonusStatus_InGames.TypeBIG = static_cast<std::uint16_t>(i % 7);
    return row;
}

// Rows come in start/end pairs: even n is a start record, and both rows of a pair point at start n
// - n % 2 and end n - n % 2 + 1; n = 5 gives start 4, end 5, not a start, SignalType 1 << (2 % 4)
// = 4 and GamesLogIndex 53.
TBonusLogData GeneratedBonusRow(std::int32_t n) {
    TBonusLogData row;
    row.LogIndex = n;
    row.DateTime = 46023.5 + n / 1000.0;
    row.SignalType = static_cast<std::uint16_t>(1 << (n / 2 % 4));
    row.IsStartRecord = n % 2 == 0 ? 1 : 0;
    row.GamesLogIndex = 10 * n + 3;
    row.StartLogIndex = n - n % 2;
    row.EndLogIndex = n - n % 2 + 1;
    row.GamesLog = GeneratedGamesRow(10 * n + 3);
    row.GamesLog.DateTime = 0.0;
    row.CoinsInBonus.InBonus_GetCoins_NowBonus = n * 11;
    row.CoinsInBonus.InBonus_PayoutOnly_OPT = n % 9;
    row.CoinsContinuousTotal.ContinuousTotal = n * 3;
    row.PinData = 0xFB;
    // The counter number cycles through 1 to 6 with n.
    row.BonusJudgeStatus = static_cast<std::uint16_t>(BonusCounterNoBits(1 + n % 6));
    // n % 21 marks one of the positions 0 through 20 per row.
    row.BonusModeLog.GamesSection[static_cast<std::size_t>(n % 21)] = 1;
    return row;
}

} // namespace

void FillSession(TDataCapture& engine, const TSessionShape& shape) {
    engine.DataReset(TResetQuestion::WithoutQuestion);
    {
        TDataCaptureRestore restore = engine.BeginRestore();
        // Stores Games + 1 rows, indexes 0 through Games, while the count set next is Games; the
        // count is the highest index, so Games = 0 still stores row 0.
        for (std::int32_t i = 0; i <= shape.Games; ++i)
            restore.StoreGamesLogRow(i, GeneratedGamesRow(i));
        restore.SetGamesLogDataCount(shape.Games);
        // Starts from the restore's current start indexes; only the ART start changes, and only
        // when a bonus is left open.
        TBonusLog_StartIndexs starts = restore.Logs().BonusLog_StartIndex;
        for (std::int32_t n = 0; n < shape.BonusRows; ++n) {
            TBonusLogData row = GeneratedBonusRow(n);
            // An odd BonusRows leaves the final start record without an end: BonusRows = 3 makes
            // row 2 open, with EndLogIndex -1 and BonusART_StartIndex 2.
            if (shape.BonusRows % 2 == 1 && n == shape.BonusRows - 1) {
                // The last bonus is still running.
                row.EndLogIndex = -1;
                starts.BonusART_StartIndex = n;
            }
            restore.StoreBonusLogRow(n, row);
        }
        // The position is the number of bonus rows, one past the last stored index.
        restore.SetBonusLogPosition(shape.BonusRows, starts);
        if (shape.MemoEvery > 0) {
            // Memos go on games 0, MemoEvery, 2 × MemoEvery and so on while the index is within
            // Games and below GamesMemoCapacity; MemoEvery = 0 leaves every memo empty, and the
            // text holds non-ASCII characters.
            for (std::int32_t i = 0; i <= shape.Games && i < TCaptureLogs::GamesMemoCapacity;
                 i += shape.MemoEvery)
                restore.SetGamesMemo(i, QStringLiteral("メモ%1 ＢＩＧ～").arg(i));
        }

        // The counters are taken from the row at index Games, so they match the last stored row;
        // the carry-over values are fixed, with ClearRemainGames negative.
        const TGamesLogData_New_c1& current = restore.Logs().GamesLogData(shape.Games);
        TCoinsContinuousTotalValue_New_c1 carryOver;
        carryOver.AuthorizeAddCoins = 1;
        carryOver.ContinuousTotal = 321;
        carryOver.ClearRemainGames = -1;
        restore.SetGamesCounters(current.GamesCount, current.CoinsCount, carryOver);
        restore.SetBonusValue(current.BonusCount);

        // The state words and pin words come back with the status snapshot.
        TDataCaptureNowStatus_NEW_c1 status{};
        // Starts from the engine's own snapshot, so fields not set below keep the engine's values;
        // the bonus flags show ART only while a bonus is left open.
        engine.SaveNowDataCaptureStatusToBuffer(status);
        const auto bonusFlag = static_cast<std::uint16_t>(shape.BonusRows % 2 == 1 ? SignalBit_ART : 0);
        status.NowBonusFlag = bonusFlag;
        status.LastBonusFlag = bonusFlag;
        status.GamesLog.BonusStatus_InGames.TypeREG = BonusJudge_Missed;
        status.GamesLog.BonusStatus_OnGameStart.TypeBIG = BonusCounterNoBits(2);
        status.NowSectionOfBonusModeLog.GamesSection[3] = SignalBit_REG;
        status.CoinsInBonusShowMode = SignalBit_BIG;
        status.LastPinData = 0xFE;
        status.LastFixedSignalData = 0x1FE;
        status.GamesLog.PinSignalChangeCount.ChangeCount[1] = 9;
        restore.LoadNowDataCaptureStatus(status);

        // Entry e has code codes[e % 4] and game e / 4: e = 9 is CoinIn with both game fields 2,
        // while e = 49 is CoinIn with first game field 11 and second 12.
        const std::uint16_t codes[] = {PinStateChangeCode::CoinInStart, PinStateChangeCode::CoinIn,
                                       PinStateChangeCode::CoinOut, PinStateChangeCode::RawPinONBase + 3};
        std::vector<TPinStateChangeLogData> entries;
        entries.reserve(shape.PinEntries);
        for (std::uint32_t e = 0; e < shape.PinEntries; ++e) {
            const auto game = static_cast<std::int32_t>(e / 4);
            // Every 50th entry belongs to an earlier game (a late payout).
            entries.push_back(
                TPinStateChangeLogData{e % 50 == 49 ? game - 1 : game, game, codes[e % 4], 0, 0});
        }
        // The entries are handed over as their raw bytes, entries.size() times the record size.
        restore.AppendPinStateChanges(
            QByteArrayView(reinterpret_cast<const char*>(entries.data()),
                           static_cast<qsizetype>(entries.size() * sizeof(entries[0]))));
    }
    // These display settings on counters 1 and 2 are made after the restore scope has ended.
    engine.SetCounterBlinkMode(BonusCounterDisplayItem(1), TCounterBlinkType::cbtAlwaysBlink, 0);
    engine.SetCounterImageType(BonusCounterDisplayItem(2), TCounterImageType::citPayoutCheck);
}

// Concatenates live values, pin state, log counts and start indexes, every games row with its
// memo, every bonus row, the pin change log and each counter's display types in one fixed order;
// two engines give equal bytes only when all of these match.
QByteArray SessionState(const TDataCapture& engine) {
    QByteArray bytes;
    const TDataCaptureLiveValues& v = engine.Values();
    bytes += RecordBytes(v.GamesValue) + RecordBytes(v.CoinsValue) + RecordBytes(v.BonusValue) +
             RecordBytes(v.CoinsContinuousTotalValue) + RecordBytes(v.NowBonusFlag) +
             RecordBytes(v.LastBonusFlag) + RecordBytes(v.BonusStatus_InGames) +
             RecordBytes(v.BonusStatus_OnGameStart) + RecordBytes(v.NowSectionOfBonusModeLog) +
             RecordBytes(v.CoinsInBonusShowMode);
    bytes += RecordBytes(engine.PinState().LastPinData) + RecordBytes(engine.PinState().LastFixedSignalData) +
             RecordBytes(engine.PinState().SignalChangeCount);
    const TCaptureLogs& logs = engine.Logs();
    bytes += RecordBytes(logs.GamesLogDataCount) + RecordBytes(logs.BonusLogDataCount) +
             RecordBytes(logs.BonusLog_StartIndex);
    // Each memo is written as UTF-8 followed by a zero byte, so an empty memo still leaves a
    // separator and a memo moved to a neighbouring row changes the bytes.
    for (std::int32_t i = 0; i <= logs.GamesLogDataCount; ++i)
        bytes += RecordBytes(logs.GamesLogData(i)) + logs.GamesMemo(i).toUtf8() + '\0';
    for (std::int32_t n = 0; n < logs.BonusLogDataCount; ++n)
        bytes += RecordBytes(logs.BonusLogData(n));
    const TPinStateChangeLog& pins = engine.PinStateChangeLog();
    bytes += RecordBytes(pins.Count()) + RecordBytes(pins.LastAllStartGames());
    // Reads entries 0 through Count() inclusive, one more than Count().
    for (std::uint32_t e = 0; e <= pins.Count(); ++e)
        bytes += RecordBytes(pins.Entry(e));
    for (int i = 0; i < BonusCounterCount; ++i) {
        const TCounterDisplayState& state = engine.CounterDisplayState(BonusCounterDisplayItem(i));
        bytes += RecordBytes(state.BlinkType) + RecordBytes(state.ImageType);
    }
    return bytes;
}

// Reads each entry into memory with a limit of 1 << 30 bytes; a failed open or read is a non-fatal
// test failure, and a failed entry is still listed with empty bytes, so names and order stay
// intact.
TMemberList ReadArchiveMembers(const QString& path) {
    TMemberList members;
    QString error;
    const std::unique_ptr<TZipArchiveReader> archive = TZipArchiveReader::Open(path, &error);
    EXPECT_TRUE(archive) << error.toStdString();
    if (!archive)
        return members;
    for (qint64 i = 0; i < archive->EntryCount(); ++i) {
        const std::optional<QByteArray> bytes = archive->Read(i, qint64{1} << 30, &error);
        EXPECT_TRUE(bytes) << error.toStdString();
        members.append({archive->EntryName(i), bytes.value_or(QByteArray())});
    }
    return members;
}

// Members are added in list order; ASSERT_TRUE fails the test fatally but returns only from this
// function, so the caller keeps running.
void WriteArchiveMembers(const QString& path, const TMemberList& members) {
    TZipArchiveWriter archive;
    for (const auto& [name, bytes] : members)
        archive.AddMember(name, bytes);
    QString error;
    ASSERT_TRUE(archive.WriteTo(path, &error)) << error.toStdString();
}

// Returns a pointer to the bytes of the first member with that name, so the caller can edit them
// in place; null when none matches.
QByteArray* FindMember(TMemberList& members, const QString& name) {
    for (auto& member : members) {
        if (member.first == name)
            return &member.second;
    }
    return nullptr;
}

// Removes every member with that name, not only the first.
void RemoveMember(TMemberList& members, const QString& name) {
    members.removeIf([&](const QPair<QString, QByteArray>& member) { return member.first == name; });
}

// When a name appears more than once, the first occurrence is kept.
TMemoryMemberReader::TMemoryMemberReader(const TMemberList& members) {
    for (const auto& [name, bytes] : members) {
        if (!Members.contains(name))
            Members.insert(name, bytes);
    }
}

// The member stays in the map, so the same name can be taken again.
std::optional<QByteArray> TMemoryMemberReader::Take(const QString& name) {
    const auto found = Members.constFind(name);
    if (found == Members.constEnd())
        return std::nullopt;
    return found.value();
}

// Each event is logged as its name and argument separated by a space, as in CoinChartBulkBegin 5,
// so a test can compare the order of events as strings.
void TLoadListenerSpy::OnCoinChartBulkBegin(std::int32_t skipCount) {
    Events.push_back("CoinChartBulkBegin " + std::to_string(skipCount));
}

void TLoadListenerSpy::OnCoinChartBulkEnd(std::int32_t skipCount) {
    Events.push_back("CoinChartBulkEnd " + std::to_string(skipCount));
}

void TLoadListenerSpy::OnBonusHitZonesReset(std::int32_t nowGames1st) {
    Events.push_back("BonusHitZonesReset " + std::to_string(nowGames1st));
}

void TLoadListenerSpy::OnPinStateChangeLogLoaded(std::uint32_t count) {
    Events.push_back("PinStateChangeLogLoaded " + std::to_string(count));
}

bool UnzipAccepts(const QString& path, QString* output) {
    const QString unzip = QStandardPaths::findExecutable(QStringLiteral("unzip"));
    // A missing unzip counts as acceptance, so the check passes without testing on machines that
    // lack it.
    if (unzip.isEmpty())
        return true;
    QProcess process;
    process.start(unzip, {QStringLiteral("-t"), QStringLiteral("-q"), path});
    process.waitForFinished(60000);
    if (output)
        *output = QString::fromLocal8Bit(process.readAll());
    // Only a normal exit with code zero counts as acceptance.
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}
