/*
 * Tests CsvExport: encoding of single cells into CP932 bytes with CSV quoting, parsing of column
 * name lists, the games and bonus CSV writers that push byte chunks to a sink callback, and
 * WriteFile, which runs such a writer against a file. Output is collected in a QByteArray and
 * decoded back from CP932, so expectations can be written as text. TGamesCsvFixture fills a
 * capture log row by row, sets the live record and the captions, then exports a chosen set of
 * columns.
 */
#include "datalog/csvexport.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Decodes with Qt's CP932 codec so expected output can be written as Unicode literals; it reverses
// the encoding that EncodeCell is checked to produce.
QString FromCp932(const QByteArray& bytes) {
    QStringDecoder decoder("CP932");
    return decoder.decode(bytes);
}

TEST(CsvExportCell, QuotingAndEncoding) {
    struct TCase {
        QString Text;
        QByteArray Bytes;
    } cases[] = {
        {QStringLiteral("12"), "12"},
        {QString(), ""},
        {QStringLiteral("a,b"), "\"a,b\""},
        {QStringLiteral("say \"hi\""), "\"say \"\"hi\"\"\""},
        {QStringLiteral("two\r\nlines"), "\"two\r\nlines\""},
        {QStringLiteral("€😀x"), "??x"}, // not in CP932
    };
    // Plain text stays bare and an empty string gives no bytes. A comma or line break wraps the
    // cell in quotes, with inner quotes doubled. A character CP932 lacks becomes one '?', the
    // emoji included although it takes two UTF-16 units.
    for (const TCase& c : cases)
        EXPECT_EQ(CsvExport::EncodeCell(c.Text), c.Bytes) << c.Text.toStdString();
    EXPECT_EQ(FromCp932(CsvExport::EncodeCell(QStringLiteral("弱,リプレイ"))),
              QStringLiteral("\"弱,リプレイ\""));
    // No byte-order mark, two bytes per kanji.
    EXPECT_EQ(CsvExport::EncodeCell(QStringLiteral("最新")).size(), 4);
}

TEST(CsvExportColumns, ParsesNamesAllAndNone) {
    QString unknown;
    // "all" turns on every games column; a name list turns on exactly the listed ones, whatever
    // their order.
    auto all = CsvExport::ParseGamesColumns(QStringLiteral("all"), &unknown);
    ASSERT_TRUE(all);
    EXPECT_EQ(std::count(all->begin(), all->end(), true), GamesCsvColumnCount);
    auto some =
        CsvExport::ParseBonusColumns(QStringLiteral("Games_TotalGames,DateTime_StoreDateTime"), &unknown);
    ASSERT_TRUE(some);
    EXPECT_TRUE((*some)[static_cast<int>(TBonusCsvColumn::TotalGames)]);
    EXPECT_TRUE((*some)[static_cast<int>(TBonusCsvColumn::StoreDateTime)]);
    EXPECT_EQ(std::count(some->begin(), some->end(), true), 2);
    // One unknown name fails the whole parse and leaves that name in the out-parameter.
    EXPECT_FALSE(CsvExport::ParseGamesColumns(QStringLiteral("Games_TotalGames,Nope"), &unknown));
    EXPECT_EQ(unknown, QStringLiteral("Nope"));
    EXPECT_EQ(CsvExport::GamesSwitchName(0), QStringLiteral("Switch_GamesLog_Games_AllStartGames"));
}

class TGamesCsvFixture : public ::testing::Test {
protected:
    TCaptureLogs Logs;
    TDataCaptureNowStatus_NEW_c1 Now;
    TCoinsContinuousTotalValue_New_c1 Carry;
    TLogCounterCaptions Captions;

    // Grows the row count so the index is covered; rows below it exist with default values, so
    // Row(1) alone gives two rows.
    TGamesLogData_New_c1& Row(std::int32_t index) {
        Logs.GamesLogDataCount = std::max(Logs.GamesLogDataCount, index + 1);
        return *Logs.GamesLogDataForWrite(index);
    }
    // The sink returns true on each call so writing goes on; the collected bytes are decoded for
    // comparison.
    QString Export(const std::vector<bool>& columns) {
        QByteArray out;
        const CsvExport::TGamesCsvSource source{Logs, Now, Carry, Captions};
        EXPECT_TRUE(CsvExport::WriteGamesCsv(source, columns, [&](const QByteArray& b) {
            out += b;
            return true;
        }));
        return FromCp932(out);
    }
    // Column flags with only the given columns on.
    static std::vector<bool> Only(std::initializer_list<TGamesCsvColumn> on) {
        std::vector<bool> columns(GamesCsvColumnCount, false);
        for (TGamesCsvColumn c : on)
            columns[static_cast<int>(c)] = true;
        return columns;
    }
};

// Day values 45356.25 and 45356.5 print as the same date at 6:00:00 and 12:00:00, the fraction of
// a day giving the time. Every cell, the last included, is followed by a comma, and each line ends
// in CRLF. The live record's line comes last, with a prefix before its first cell.
TEST_F(TGamesCsvFixture, OneGamePlayedWritesHeaderRowZeroAndLatest) {
    Row(0).DateTime = 45356.25;
    Now.GamesLog.GamesCount.Total_AllStartGames = 1;
    Now.GamesLog.DateTime = 45356.5;
    EXPECT_EQ(Export(Only({TGamesCsvColumn::AllStartGames, TGamesCsvColumn::StoreDateTime})),
              QStringLiteral(
                  "累計スタート数,データ日時,\r\n0,2024/03/05 6:00:00,\r\n最新1,2024/03/05 12:00:00,\r\n"));
}

// With no column on, the header and both rows become bare CRLFs, and the live line keeps only its
// prefix.
TEST_F(TGamesCsvFixture, NoColumnsWritesEmptyLinesAndBareLatest) {
    Row(1);
    EXPECT_EQ(Export(std::vector<bool>(GamesCsvColumnCount, false)), QStringLiteral("\r\n\r\n\r\n最新\r\n"));
}

// Row 0 has no memo and gives an empty cell; row 1's memo is quoted, with its quotes doubled.
TEST_F(TGamesCsvFixture, MemoWithCommaStaysOneCell) {
    Row(1).GamesCount.Total_AllStartGames = 1;
    Logs.SetGamesMemo(1, QStringLiteral("弱チェリー, \"強\""));
    Now.GamesLog.GamesCount.Total_AllStartGames = 2;
    EXPECT_EQ(
        Export(Only({TGamesCsvColumn::AllStartGames, TGamesCsvColumn::GamesMemo})),
        QStringLiteral("累計スタート数,ゲームメモ,\r\n0,,\r\n1,\"弱チェリー, \"\"強\"\"\",\r\n最新2,,\r\n"));
}

// The prefix and a caption holding a comma form one cell, so the quotes wrap both together.
TEST_F(TGamesCsvFixture, LatestJoinedCellIsQuotedAsOne) {
    Row(1);
    Now.GamesLog.BonusFlag.StartOfGame = SignalBit_BIG;
    Now.GamesLog.BonusStatus_OnGameStart.TypeBIG = BonusCounterNoBits(1);
    Captions.Caption[0] = QStringLiteral("BIG,赤");
    const QString text = Export(Only({TGamesCsvColumn::BonusState1}));
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n\"最新BIG,赤\",\r\n"))) << text.toStdString();
}

// Row 2's counter of 0 prints row 1's 250, and the live record's 0 prints row 3's 1, while row 0,
// with nothing before it, prints 0. In the carry-over column, -1 prints a waiting label, 5 prints
// 5G and 0 prints dashes.
TEST_F(TGamesCsvFixture, GamesCountRuleAndCarryOverFromLiveRecord) {
    Row(1).GamesCount.NowGames_Games1st = 250;
    Row(2).GamesCount.NowGames_Games1st = 0; // counter was reset in this game
    Row(2).CoinsContinuousTotal.ClearRemainGames = -1;
    Row(3).GamesCount.NowGames_Games1st = 1;
    Row(3).CoinsContinuousTotal.ClearRemainGames = 5;
    Now.GamesLog.GamesCount.NowGames_Games1st = 0;
    Carry.ClearRemainGames = 0;
    EXPECT_EQ(
        Export(Only({TGamesCsvColumn::NowGames1st, TGamesCsvColumn::ClearRemainGames})),
        QStringLiteral(
            "ゲーム数１,継続引継判断,\r\n0,----,\r\n250,----,\r\n250,終了待機,\r\n1,5G,\r\n最新1,----,\r\n"));
}

// Three records: a BIG start at index 0 on counter 2, a REG start on counter 3, and the BIG's end
// record, copied from its start. The filter drops counter 3, so the REG never appears. Rows come
// newest first, with their position in the first column: the end record is 1 and the start is 2.
// Counter 2 takes Caption[1]. Start cells end in a tilde and end cells begin with one. The date
// column is last, and data rows carry no trailing comma after it, though the header keeps one.
TEST(BonusCsv, ListRowsWithPositionAndDateLast) {
    TCaptureLogs logs;
    logs.BonusLogDataCount = 3;
    auto* s = logs.BonusLogDataForWrite(0);
    *s = {};
    s->IsStartRecord = 1;
    s->SignalType = SignalBit_BIG;
    s->StartLogIndex = 0;
    s->EndLogIndex = 2;
    s->BonusJudgeStatus = BonusCounterNoBits(2);
    s->GamesLog.GamesCount.Total_AllStartGames = 120;
    s->DateTime = 45356.25;
    auto* r = logs.BonusLogDataForWrite(1);
    r->IsStartRecord = 1;
    r->SignalType = SignalBit_REG;
    r->StartLogIndex = 1;
    r->EndLogIndex = -1;
    r->BonusJudgeStatus = BonusCounterNoBits(3);
    r->GamesLog.GamesCount.Total_AllStartGames = 130;
    auto* e = logs.BonusLogDataForWrite(2);
    *e = *s;
    e->IsStartRecord = 0;
    e->GamesLog.GamesCount.Total_AllStartGames = 145;
    e->DateTime = 45356.5;
    TLogCounterCaptions captions;
    captions.Caption = {"BIG", "中BIG", "REG", "d", "e", "f"};
    TBonusLogFilter filter;
    filter.ShowBonusCounter[2] = false; // hides the REG on counter 3
    std::vector<bool> columns(BonusCsvColumnCount, false);
    columns[static_cast<int>(TBonusCsvColumn::AllStartGamesStartToEnd)] = true;
    columns[static_cast<int>(TBonusCsvColumn::BonusName)] = true;
    columns[static_cast<int>(TBonusCsvColumn::StoreDateTime)] = true;
    QByteArray out;
    ASSERT_TRUE(CsvExport::WriteBonusCsv(logs, RefineBonusLogData(logs, filter), captions, columns,
                                         [&](const QByteArray& b) {
                                             out += b;
                                             return true;
                                         }));
    EXPECT_EQ(FromCp932(out), QStringLiteral("回前,累計スタート数(開始～終了),ボーナス名称,データ日時,\r\n"
                                             "1,～145,中BIG(終了),～2024/03/05 12:00:00終了\r\n"
                                             "2,120～,中BIG(開始),開始2024/03/05 6:00:00\r\n"));
}

// A writer that sends a line and then fails: WriteFile returns false, and the folder holds no file
// at all, neither the partial output nor anything under another name.
TEST(CsvExportFile, FailedWriteLeavesNoFileAndReportsError) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.csv"));
    QString error;
    EXPECT_FALSE(CsvExport::WriteFile(
        path, [](const CsvExport::TCsvSink& sink) { return sink(QByteArray("partial\r\n")) && false; },
        &error));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());

    // A missing parent folder makes WriteFile fail and sets the error text.
    EXPECT_FALSE(CsvExport::WriteFile(
        dir.filePath(QStringLiteral("missing/out.csv")), [](const CsvExport::TCsvSink&) { return true; },
        &error));
    EXPECT_FALSE(error.isEmpty());

    // A successful write stores exactly the bytes sent to the sink.
    ASSERT_TRUE(CsvExport::WriteFile(
        path, [](const CsvExport::TCsvSink& sink) { return sink(QByteArray("a,\r\n")); }, &error));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("a,\r\n"));
}

} // namespace
