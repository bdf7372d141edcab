/*
 * Checks that game, bonus and status records in the older binary layouts are converted into the
 * current ones, first one record at a time and then through whole archives loaded into a test
 * session, and that game memos go to and from their text form. The row builders compute every
 * field from their index argument, so each expected value can be worked out by hand. The file
 * tests use `Bytes` to lay the structures down as raw member bytes, write them into an archive and
 * load it with `LoadDataLogFile`. Then they check what the engine holds: counts, converted rows,
 * memos, pin entries, values and listener calls.
 */
#include "datalogtestsupport.h"

#include "datalog/datalogformat.h"
#include "datalog/dataloglegacy.h"
#include "datalog/datalogload.h"
#include "datalog/gamesmemotext.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <map>

namespace {

// Gives the object's in-memory bytes unchanged, so each member holds exactly the structure layout
// the loader will read.
template <typename T> QByteArray Bytes(const T& value) {
    return QByteArray(reinterpret_cast<const char*>(&value), static_cast<qsizetype>(sizeof(T)));
}

// Each field follows from `i` so a test can predict it. For example, `i = 5` gives `TotalCoinIn`
// 15, `InGame_PayoutCoinsFixed` 15 (set only for odd `i`), `InBonus_GetCoins_REG` 45,
// `BonusCount[1]` 1 and `ContinuousTotal` 25.
TGamesLogData_Old216 OldGamesRow(std::int32_t i) {
    TGamesLogData_Old216 row;
    row.DateTime = 45000.0 + i;
    row.GamesCount.Total_AllStartGames = i;
    row.CoinsCount.TotalCoinIn = 3 * i;
    row.CoinsCount.TotalCoinOut = 2 * i;
    row.CoinsCount.InGame_PayoutCoinsFixed = i % 2 == 1 ? 15 : 0;
    row.CoinsCount.InBonus_GetCoins_REG = 40 + i;
    row.CoinsCount.NowHoldingCoinsCount = 7;
    row.BonusCount.BonusCount[1] = i / 3;
    row.CoinsContinuousTotal.ContinuousTotal = i * 5;
    row.PinData = 0xF7;
    row.FixedSignalData = 0x1F7;
    row.LastFixedSignalData = 0x1FF;
    row.PinSignalChangeCount.ChangeCount[2] = 4;
    row.BonusFlag.EndOfGame = SignalBit_REG;
    row.BonusStatus_OnGameStart.TypeART = 0x20;
    row.BonusStatus_InGames.TypeOPT = 0x40;
    return row;
}

// Rows pair up as start and end records. For `n = 3` it gives `IsStartRecord` 0, `StartLogIndex` 2
// and `EndLogIndex` 3. The embedded games row is `OldGamesRow(2 * n)`, so its pin words are 0xF7.
TBonusLogData_Old344 OldBonusRow(std::int32_t n) {
    TBonusLogData_Old344 row;
    row.LogIndex = n;
    row.DateTime = 45000.5 + n;
    row.SignalType = SignalBit_REG;
    row.IsStartRecord = n % 2 == 0 ? 1 : 0;
    row.GamesLogIndex = 2 * n;
    row.StartLogIndex = n - n % 2;
    row.EndLogIndex = n - n % 2 + 1;
    row.GamesLog = OldGamesRow(2 * n);
    row.CoinsInBonus.TotalCoinIn = 100 + n;
    row.CoinsInBonus.TotalCoinOut = 200 + n;
    row.CoinsInBonus.InBonus_GetCoins_REG = 30 + n;
    row.CoinsInBonus.InBonus_GetCoins_NowBonus = 50 + n;
    row.CoinsContinuousTotal.ContinuousTotal = 77;
    row.BonusJudgeStatus = 0x2020;
    row.BonusModeLog.GamesSection[4] = SignalBit_REG;
    return row;
}

// The second start-index slot gets `bonusRows - 1`, so `OldStatus(9, 3)` gives 2 there, which the
// conversion test reads back as `BonusREG_StartIndex`.
TDataCaptureNowStatus_Old376 OldStatus(std::int32_t games, std::int32_t bonusRows) {
    TDataCaptureNowStatus_Old376 status;
    status.GamesLog = OldGamesRow(games);
    status.NowSectionOfBonusModeLog.GamesSection[2] = SignalBit_BIG;
    status.LastPinData = 0xFD;
    status.LastFixedSignalData = 0x1FD;
    status.NowBonusFlag = SignalBit_REG;
    status.CoinsInBonusShowMode = SignalBit_REG;
    status.GamesLogDataCount = games;
    status.BonusLogDataCount = bonusRows;
    status.BonusLog_StartIndex = {-1, bonusRows - 1, -1, -1};
    status.BonusCounter_BlinkMode[0].BlinkType = 1;
    status.BonusCounter_ImageType[3] = 4;
    return status;
}

// The coin fields the old layout has keep their values, and the fields it lacks come out zero.
// Every field after the coins must still land on its own value, which the remaining checks
// confirm.
TEST(DataLogLegacy, CoinsTheOldRecordLacksBecomeZero) {
    const TGamesLogData_New_c1 row = DataLogLegacy::ConvertGamesRow(OldGamesRow(5));
    EXPECT_EQ(row.CoinsCount.TotalCoinIn, 15);
    EXPECT_EQ(row.CoinsCount.InGame_PayoutCoinsFixed, 15);
    EXPECT_EQ(row.CoinsCount.InBonus_GetCoins_REG, 45);
    EXPECT_EQ(row.CoinsCount.NowHoldingCoinsCount, 7);
    EXPECT_EQ(row.CoinsCount.InBonus_GetCoins_NowBonus, 0);
    EXPECT_EQ(row.CoinsCount.InBonus_PayoutOnly_NowBonus, 0);
    EXPECT_EQ(row.CoinsCount.InBonus_PayoutOnly_REG, 0);
    // Everything after the coins sits 24 bytes later than in the old row.
    EXPECT_EQ(row.BonusCount.BonusCount[1], 1);
    EXPECT_EQ(row.CoinsContinuousTotal.ContinuousTotal, 25);
    EXPECT_EQ(row.PinData, 0xF7);
    EXPECT_EQ(row.LastFixedSignalData, 0x1FF);
    EXPECT_EQ(row.PinSignalChangeCount.ChangeCount[2], 4);
    EXPECT_EQ(row.BonusFlag.EndOfGame, SignalBit_REG);
    EXPECT_EQ(row.BonusStatus_OnGameStart.TypeART, 0x20);
    EXPECT_EQ(row.BonusStatus_InGames.TypeOPT, 0x40);
}

// The old bonus row carries no pin words of its own. The converted row must show 0xF7 from the
// embedded games row in `LastPinData`, its backup and `PinData`. The embedded row's 6 is `2 * 3`.
TEST(DataLogLegacy, BonusRowTakesItsPinWordsFromTheEmbeddedRow) {
    const TBonusLogData row = DataLogLegacy::ConvertBonusRow(OldBonusRow(3));
    EXPECT_EQ(row.LogIndex, 3);
    EXPECT_EQ(row.EndLogIndex, 3);
    EXPECT_EQ(row.CoinsInBonus.TotalCoinOut, 203);
    EXPECT_EQ(row.CoinsInBonus.InBonus_GetCoins_REG, 33);
    EXPECT_EQ(row.CoinsInBonus.InBonus_GetCoins_NowBonus, 53);
    EXPECT_EQ(row.CoinsInBonus.InBonus_PayoutOnly_NowBonus, 0);
    EXPECT_EQ(row.CoinsInBonus.InBonus_PayoutOnly_REG, 0);
    EXPECT_EQ(row.CoinsContinuousTotal.ContinuousTotal, 77);
    EXPECT_EQ(row.BonusJudgeStatus, 0x2020);
    EXPECT_EQ(row.BonusModeLog.GamesSection[4], SignalBit_REG);
    EXPECT_EQ(row.LastPinData, 0xF7);
    EXPECT_EQ(row.LastPinData_Backup, 0xF7);
    EXPECT_EQ(row.PinData, 0xF7);
    EXPECT_EQ(row.GamesLog.GamesCount.Total_AllStartGames, 6);
}

// Checks fields both before and after the games row, so a wrong shift of the later fields would
// show up here.
TEST(DataLogLegacy, StatusFieldsAfterTheRowMoveBy24Bytes) {
    const TDataCaptureNowStatus_NEW_c1 status = DataLogLegacy::ConvertStatus(OldStatus(9, 3));
    EXPECT_EQ(status.GamesLog.GamesCount.Total_AllStartGames, 9);
    EXPECT_EQ(status.NowSectionOfBonusModeLog.GamesSection[2], SignalBit_BIG);
    EXPECT_EQ(status.LastPinData, 0xFD);
    EXPECT_EQ(status.NowBonusFlag, SignalBit_REG);
    EXPECT_EQ(status.GamesLogDataCount, 9);
    EXPECT_EQ(status.BonusLog_StartIndex.BonusREG_StartIndex, 2);
    EXPECT_EQ(status.BonusCounter_BlinkMode[0].BlinkType, 1);
    EXPECT_EQ(status.BonusCounter_ImageType[3], 4);
}

// Each test writes its members into one archive in a fresh temporary folder and loads it into the
// session's engine through the session's member registry.
class DataLogOldFileTest : public ::testing::Test {
protected:
    TDataLogLoadResult Load(const TMemberList& members) {
        const QString path = Dir.filePath(QStringLiteral("old.rlbkz"));
        WriteArchiveMembers(path, members);
        return LoadDataLogFile(Session.Engine, Session.Members.Registry, path, {}, nullptr);
    }

    // The old status member is the eight-byte tag followed by the raw old structure.
    static QByteArray OldStatusMember(std::int32_t games, std::int32_t bonusRows) {
        return QByteArray("RLVDCSa5") + Bytes(OldStatus(games, bonusRows));
    }

    QTemporaryDir Dir;
    TTestSession Session;
};

// In this layout each log is a single member, a head followed by the number of rows its `RowCount`
// states.
TEST_F(DataLogOldFileTest, PreChunkFileLoadsWithConvertedRows) {
    constexpr std::int32_t games = 30;
    constexpr std::int32_t bonusRows = 3;
    TGamesLogHead_a5 gamesHead;
    gamesHead.Magic = DataLogMagic::GamesLog_a5;
    gamesHead.GamesValue.Total_AllStartGames = games;
    gamesHead.CoinsValue.TotalCoinIn = 90;
    gamesHead.CoinsContinuousTotalValue.ContinuousTotal = 11;
    gamesHead.RowCount = games;
    QByteArray gamesLog = Bytes(gamesHead);
    for (std::int32_t i = 0; i < games; ++i)
        gamesLog += Bytes(OldGamesRow(i));

    TBonusLogHead_a5 bonusHead;
    bonusHead.Magic = DataLogMagic::BonusLog_a5;
    bonusHead.BonusValue.BonusCount[1] = 2;
    bonusHead.BonusLog_StartIndex = {-1, 2, -1, -1};
    bonusHead.RowCount = bonusRows;
    QByteArray bonusLog = Bytes(bonusHead);
    for (std::int32_t n = 0; n < bonusRows; ++n)
        bonusLog += Bytes(OldBonusRow(n));

    TPinStateChangeHead_a5 pinHead;
    pinHead.Magic = DataLogMagic::PinStateChange_a5;
    pinHead.EntryCount = 2;
    pinHead.LastAllStartGames = 4;
    // `Entry(2)` below reads the second of these, `CoinOut`.
    const TPinStateChangeLogData entries[] = {{3, 3, PinStateChangeCode::CoinInStart, 0, 0},
                                              {4, 4, PinStateChangeCode::CoinOut, 0, 0}};
    const QByteArray pinLog = Bytes(pinHead) + Bytes(entries);

    TLoadListenerSpy spy;
    Session.Members.Listeners.Add(&spy);
    // The memo member holds one line: index 12, then the memo text.
    const TDataLogLoadResult result = Load({
        {QStringLiteral("GamesLog.data"), gamesLog},
        {QStringLiteral("GamesMemo.data"), QByteArray("12,old memo\r\n")},
        {QStringLiteral("BonusLog.data"), bonusLog},
        {QStringLiteral("LastStatus.data"), OldStatusMember(games, bonusRows)},
        {QStringLiteral("PinStateChange.data"), pinLog},
    });

    EXPECT_EQ(result.Outcome, TDataLogLoadOutcome::Complete)
        << result.Problems.join(QLatin1Char('\n')).toStdString();
    const TCaptureLogs& logs = Session.Engine.Logs();
    EXPECT_EQ(logs.GamesLogDataCount, games);
    EXPECT_EQ(logs.BonusLogDataCount, bonusRows);
    EXPECT_EQ(logs.BonusLog_StartIndex.BonusREG_StartIndex, 2);
    const TGamesLogData_New_c1 expectedRow = DataLogLegacy::ConvertGamesRow(OldGamesRow(17));
    // Compares the stored row byte for byte with a direct conversion, so no field can differ
    // unnoticed.
    EXPECT_EQ(std::memcmp(&logs.GamesLogData(17), &expectedRow, sizeof(expectedRow)), 0);
    EXPECT_EQ(logs.GamesLogData(17).CoinsCount.InBonus_PayoutOnly_REG, 0);
    EXPECT_EQ(logs.BonusLogData(1).CoinsInBonus.InBonus_GetCoins_NowBonus, 51);
    EXPECT_EQ(logs.BonusLogData(1).CoinsInBonus.InBonus_PayoutOnly_NowBonus, 0);
    EXPECT_EQ(logs.GamesMemo(12), QStringLiteral("old memo"));
    EXPECT_EQ(Session.Engine.PinStateChangeLog().Count(), 2u);
    EXPECT_EQ(Session.Engine.PinStateChangeLog().Entry(2).ChangeCode, PinStateChangeCode::CoinOut);
    EXPECT_EQ(Session.Engine.Values().NowBonusFlag, SignalBit_REG);
    // 11 comes from the games head; the rows would give `i * 5`.
    EXPECT_EQ(Session.Engine.Values().CoinsContinuousTotalValue.ContinuousTotal, 11);
    // The spy must see one chart point per games row, 30 here.
    EXPECT_EQ(spy.ChartPoints, games);
}

// 10,003 games span two chunks. Row 10,002 is the third row of chunk 1, so its
// `InBonus_GetCoins_REG` is 40 + 10,002 = 10,042.
TEST_F(DataLogOldFileTest, OlderManagerAndChunkLayoutsAreConverted) {
    constexpr std::int32_t games = 10'003;
    constexpr std::int32_t bonusRows = 5;
    const TDataLogStamp stamp = StampFromDateTime(45001.0);

    TGamesLogManagerRecord_m1 gamesManager;
    gamesManager.Magic = DataLogMagic::GamesLogManager_m1;
    gamesManager.SaveStamp = stamp;
    gamesManager.LastChunkNo = 1;
    gamesManager.GamesLogDataCount = games;
    gamesManager.CoinsValue.TotalCoinOut = 1234;
    TMemberList members{{QStringLiteral("GamesLog.Manager"), Bytes(gamesManager)}};
    // Both chunks are filled with 10,000 rows whose index runs on across chunks as `k * 10'000 +
    // i`, although the manager counts only 10,003.
    for (std::int32_t k = 0; k <= 1; ++k) {
        TDataLogChunkHeader header{DataLogMagic::GamesLogChunk_b1, stamp, k};
        QByteArray chunk = Bytes(header);
        for (std::int32_t i = 0; i < 10'000; ++i)
            chunk += Bytes(OldGamesRow(k * 10'000 + i));
        members.append({DataLogMember::ChunkName(DataLogMember::GamesLogChunkPrefix, k), chunk});
    }
    // An empty memo member must still allow a complete load.
    members.append({QStringLiteral("GamesMemo.data"), QByteArray()});

    TBonusLogManagerRecord bonusManager;
    bonusManager.Magic = DataLogMagic::BonusLogManager_m1;
    bonusManager.SaveStamp = stamp;
    bonusManager.BonusLogDataCount = bonusRows;
    members.append({QStringLiteral("BonusLog.Manager"), Bytes(bonusManager)});
    QByteArray bonusChunk = Bytes(TDataLogChunkHeader{DataLogMagic::BonusLogChunk_b1, stamp, 0});
    for (std::int32_t n = 0; n < 10'000; ++n)
        bonusChunk += Bytes(OldBonusRow(n));
    members.append({QStringLiteral("Data_BonusLog/BonusLog.data.000"), bonusChunk});
    members.append({QStringLiteral("LastStatus.data"), OldStatusMember(games, bonusRows)});

    TPinStateChangeManagerRecord pinManager;
    pinManager.Magic = DataLogMagic::PinStateChangeManager_m1;
    pinManager.SaveStamp = stamp;
    pinManager.EntryCount = 1;
    members.append({QStringLiteral("PinStateChange.Manager"), Bytes(pinManager)});
    QByteArray pinChunk = Bytes(TDataLogChunkHeader{DataLogMagic::PinStateChangeChunk, stamp, 0});
    pinChunk += QByteArray(DataLogChunk::PinEntries * 12, '\0');
    members.append({QStringLiteral("Data_PinStateChangeLog/PinStateChange.data.000"), pinChunk});

    const TDataLogLoadResult result = Load(members);

    EXPECT_EQ(result.Outcome, TDataLogLoadOutcome::Complete)
        << result.Problems.join(QLatin1Char('\n')).toStdString();
    const TCaptureLogs& logs = Session.Engine.Logs();
    EXPECT_EQ(logs.GamesLogDataCount, games);
    EXPECT_EQ(logs.GamesLogData(10'002).GamesCount.Total_AllStartGames, 10'002);
    EXPECT_EQ(logs.GamesLogData(10'002).CoinsCount.InBonus_GetCoins_REG, 10'042);
    // Bonus row 4 again takes its backup pin word from the embedded games row, and its
    // `TotalCoinIn` is 100 + 4.
    EXPECT_EQ(logs.BonusLogData(4).LastPinData_Backup, 0xF7);
    EXPECT_EQ(logs.BonusLogData(4).CoinsInBonus.TotalCoinIn, 104);
}

// The blank memo at index 5 is left out. CR LF inside a memo becomes two spaces. Index 999,999 is
// still written. The Japanese text goes out as CP932 bytes.
TEST(GamesMemoText, EncodesNonBlankMemosInCp932) {
    TTestMessages messages;
    TAppStatus status;
    TDataCapture engine(messages, status);
    engine.SetGamesMemo(3, QStringLiteral("メモ"));
    engine.SetGamesMemo(5, QStringLiteral("   "));
    engine.SetGamesMemo(999'999, QStringLiteral("a\r\nb"));

    EXPECT_EQ(GamesMemoText::Encode(engine.Logs()), QByteArray("3,\x83\x81\x83\x82\r\n999999,a  b\r\n"));
}

// Skipped lines: the one without a comma, the non-numeric index, 1,000,000 (out of range) and -1.
// Blanks are trimmed around both index and text. Text is cut to 256 characters. Only the first
// comma splits, so 9 keeps "a,b,c". A bare LF ends a line. The final unterminated "11," still
// gives an empty memo.
TEST(GamesMemoText, DecodesOnlyUsableLines) {
    const QByteArray longText(1'200, 'x');
    const QByteArray bytes = QByteArray("1,first\r\n") + "no comma line\r\n" + "abc,not a number\r\n" +
                             "1000000,outside the memos\r\n" + "-1,negative\r\n" +
                             " 7 ,  blanks around  \r\n" + "8," + longText + "\r\n" + "9,a,b,c\n" +
                             "10,\x83\x81\x83\x82" + "\r\n" + "11,";
    std::map<std::int32_t, QString> memos;
    GamesMemoText::Decode(bytes, [&](std::int32_t index, const QString& text) { memos[index] = text; });

    const std::map<std::int32_t, QString> expected{
        {1, QStringLiteral("first")},        {7, QStringLiteral("blanks around")},
        {8, QString(256, QLatin1Char('x'))}, {9, QStringLiteral("a,b,c")},
        {10, QStringLiteral("メモ")},        {11, QString()},
    };
    // The map holds only the indices reported, so any skipped line that was reported would make
    // the maps differ.
    EXPECT_EQ(memos, expected);
}

} // namespace
