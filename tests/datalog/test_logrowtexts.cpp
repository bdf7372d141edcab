/*
 * Tests the texts that describe log rows. It covers the bonus state of a game row as shown in the
 * window and as exported, the carry-over count and date texts, and the cells of bonus log rows.
 * For the bonus log it also tests how RefineBonusLogData orders and filters rows. Captions()
 * supplies six counter captions whose type indexes are 0, 2, 4, 6 and 8, with 99 for the last one.
 * TBonusLogFixture appends bonus rows one by one so each test can set up start and end rows that
 * point at each other.
 */
#include "datalog/logrowtexts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Counter i gets names[i] and type index i*2. The loop assumes BonusCounterCount is at most the
// six names given.
TLogCounterCaptions Captions() {
    TLogCounterCaptions c;
    const char* names[] = {"BIG", "中BIG", "REG", "ART", "CZ", "その他"};
    for (int i = 0; i < BonusCounterCount; ++i) {
        c.Caption[i] = QString::fromUtf8(names[i]);
        c.TypeIndex[i] = i * 2;
    }
    c.TypeIndex[5] = 99; // a type outside the list
    return c;
}

// The signal words at the start of, during and at the end of a game, the statuses recorded on game
// start, and the texts expected in the window and in the export.
struct TState1Case {
    const char* Name;
    std::uint16_t Start, InGame, End;
    TBonusTypeFlag_InGamesStatus OnStart;
    const char* Window;
    const char* Export;
};

TEST(GamesBonusStateText, State1InWindowAndExport) {
    // Counter numbers start at 1, so counter 2 shows the second caption. BIG wins over REG when
    // both start the game, and a REG seen only during the game is shown as a one-shot in the
    // window alone. When statuses disagree, the first status word decides over the fourth. The
    // window reads judgements from the statuses, and the export reads them from the flag word.
    const TState1Case cases[] = {
        {"no bonus", 0, 0, 0, {}, "-", "-"},
        {"BIG on counter 2",
         SignalBit_BIG,
         SignalBit_BIG,
         0,
         {BonusCounterNoBits(2), 0, 0, 0},
         "中BIG",
         "中BIG"},
        {"BIG over REG",
         SignalBit_BIG | SignalBit_REG,
         0,
         0,
         {BonusCounterNoBits(1), BonusCounterNoBits(3), 0, 0},
         "BIG",
         "BIG"},
        {"one-shot REG", 0, SignalBit_REG, 0, {}, "[1ShotREG]", "-"},
        {"REG ending in the game is no one-shot", 0, SignalBit_REG, SignalBit_REG, {}, "-", "-"},
        {"judging word", SignalBit_BIG, SignalBit_BIG, 0, {BonusJudge_Judging, 0, 0, 0}, "枚数判断中", "-"},
        {"BIG word applies after OPT word",
         SignalBit_BIG,
         0,
         0,
         {BonusJudge_Missed, 0, 0, BonusJudge_Judging},
         "枚数未達",
         "-"},
        {"OPT word applies before BIG word",
         SignalBit_BIG,
         0,
         0,
         {BonusJudge_Judging, 0, 0, BonusJudge_Missed},
         "枚数判断中",
         "-"},
        {"counter number 9 names nothing", SignalBit_BIG, 0, 0, {BonusCounterNoBits(9), 0, 0, 0}, "-", "-"},
        // The export reads the judgement bits from the flag word itself.
        {"flag word judging", SignalBit_BIG | BonusJudge_Judging, 0, 0, {}, "-", "枚数判断中"},
        {"flag word judged", SignalBit_BIG | BonusJudge_Counted, 0, 0, {}, "-", "枚数判断OK"},
        {"flag word missed", BonusJudge_Missed | BonusJudge_Judging, 0, 0, {}, "-", "枚数未達"},
        {"flag word with counter number skips bits",
         static_cast<std::uint16_t>(0x1000 | BonusJudge_Missed),
         0,
         0,
         {},
         "-",
         "-"},
    };
    const TLogCounterCaptions captions = Captions();
    for (const TState1Case& c : cases) {
        // Only the three flag words and the statuses are set for each case. Every other field
        // keeps its default.
        TGamesLogData_New_c1 row;
        row.BonusFlag.StartOfGame = c.Start;
        row.BonusFlag.InGame = c.InGame;
        row.BonusFlag.EndOfGame = c.End;
        row.BonusStatus_OnGameStart = c.OnStart;
        // The case name is streamed into each failure so it shows which case failed.
        EXPECT_EQ(GamesBonusState1Text(row, captions).toStdString(), std::string(c.Window)) << c.Name;
        EXPECT_EQ(GamesBonusState1ExportText(row, captions).toStdString(), std::string(c.Export)) << c.Name;
    }
}

TEST(GamesBonusStateText, State2NamesHighestTypePerWord) {
    TGamesLogData_New_c1 row;
    // A default row shows "-" for each of its three parts.
    EXPECT_EQ(GamesBonusState2Text(row), QStringLiteral("-/-/-"));
    // The first word is left 0. Each of the other three names its highest type, giving BIG over
    // REG, ART over OPT, and OPT.
    row.BonusFlag = {0, SignalBit_REG | SignalBit_BIG, SignalBit_OPT | SignalBit_ART, SignalBit_OPT};
    EXPECT_EQ(GamesBonusState2Text(row), QStringLiteral("BIG/ART/OPT"));
}

TEST(GamesLogTexts, CarryOverAndDate) {
    // 0 shows as "----", -1 as the waiting text, and any other count shows with a G suffix, for
    // example 32 gives "32G".
    EXPECT_EQ(ClearRemainGamesText(0), QStringLiteral("----"));
    EXPECT_EQ(ClearRemainGamesText(-1), QStringLiteral("終了待機"));
    EXPECT_EQ(ClearRemainGamesText(32), QStringLiteral("32G"));
    // 2024-03-05 is day 45356; 7:08:09 without a leading zero on the hour.
    const double day = 45356.0;
    EXPECT_EQ(LogDateTimeText(day + (7 * 3600 + 8 * 60 + 9) / 86400.0), QStringLiteral("2024/03/05 7:08:09"));
    // Rounded to the millisecond first: 23:59:59.9996 is the next day.
    EXPECT_EQ(LogDateTimeText(day + (86400 - 0.0004) / 86400.0), QStringLiteral("2024/03/06 0:00:00"));
    // 13.5/24 of a day is 13:30:00 on the same date.
    EXPECT_EQ(LogDateTimeText(day + 13.5 / 24.0), QStringLiteral("2024/03/05 13:30:00"));
    // Day 0 is 1899/12/30 at midnight.
    EXPECT_EQ(LogDateTimeText(0.0), QStringLiteral("1899/12/30 0:00:00"));
}

// A bonus log built row by row.
class TBonusLogFixture : public ::testing::Test {
protected:
    TCaptureLogs Logs;
    TLogCounterCaptions Cap = Captions();

    // Appends a row at the next index by bumping BonusLogDataCount before writing to it, and
    // returns that index. Total games are set 1000 above all-start games so the two columns can be
    // told apart, for example 120 gives 1120.
    std::int32_t Add(bool start, std::uint16_t signal, std::int32_t startIndex, std::int32_t endIndex,
                     std::uint16_t judge, std::int32_t allStart, double time = 45356.5) {
        const std::int32_t index = Logs.BonusLogDataCount++;
        TBonusLogData* row = Logs.BonusLogDataForWrite(index);
        row->LogIndex = index;
        row->IsStartRecord = start ? 1 : 0;
        row->SignalType = signal;
        row->StartLogIndex = startIndex;
        row->EndLogIndex = endIndex;
        row->BonusJudgeStatus = judge;
        row->GamesLog.GamesCount.Total_AllStartGames = allStart;
        row->GamesLog.GamesCount.Total_TotalGames = allStart + 1000;
        row->DateTime = time;
        return index;
    }
    TBonusLogRowTexts Texts(std::int32_t index) { return TBonusLogRowTexts(Logs, index, Cap); }
};

TEST_F(TBonusLogFixture, AdjacentStartAndEndShowAsOneRow) {
    Add(true, SignalBit_BIG, 0, 1, BonusCounterNoBits(1), 120, 45356.25);
    Add(false, SignalBit_BIG, 0, 1, BonusCounterNoBits(1), 145, 45356.5);
    // The start row 0 and the end row 1 are next to each other and point at each other, so only
    // the end row is listed, and it covers both.
    EXPECT_EQ(RefineBonusLogData(Logs, {}), std::vector<std::int32_t>({1}));
    const TBonusLogRowTexts t = Texts(1);
    EXPECT_EQ(t.AllStartGamesStartToEnd(), QStringLiteral("120～145"));
    EXPECT_EQ(t.TotalGamesStartToEnd(), QStringLiteral("1120～1145"));
    EXPECT_EQ(t.BonusName(), QStringLiteral("BIG"));
    EXPECT_EQ(t.SignalType(), QStringLiteral("BIG"));
    EXPECT_EQ(t.BonusType(), QStringLiteral("BIG"));
    // Times 0.25 and 0.5 of day 45356 show as 6:00:00 and 12:00:00.
    EXPECT_EQ(t.StoreDate(), QStringLiteral("開始2024/03/05 6:00:00～2024/03/05 12:00:00終了"));
    EXPECT_EQ(t.GamesLogIndexOfBonus(), 120);
}

TEST_F(TBonusLogFixture, SeparatedStartAndEndShowAsTwoRows) {
    Add(true, SignalBit_BIG, 0, 2, BonusCounterNoBits(2), 120);
    Add(true, SignalBit_REG, 1, -1, BonusCounterNoBits(3), 130);
    Add(false, SignalBit_BIG, 0, 2, BonusCounterNoBits(2), 145);
    // A REG row sits between the BIG start and end rows, so all three are listed separately,
    // newest first.
    EXPECT_EQ(RefineBonusLogData(Logs, {}), std::vector<std::int32_t>({2, 1, 0}));
    EXPECT_EQ(Texts(0).AllStartGamesStartToEnd(), QStringLiteral("120～"));
    EXPECT_EQ(Texts(0).BonusName(), QStringLiteral("中BIG(開始)"));
    EXPECT_EQ(Texts(0).SignalType(), QStringLiteral("BIG開始"));
    EXPECT_EQ(Texts(2).AllStartGamesStartToEnd(), QStringLiteral("～145"));
    EXPECT_EQ(Texts(2).BonusName(), QStringLiteral("中BIG(終了)"));
    EXPECT_EQ(Texts(2).SignalType(), QStringLiteral("BIG終了"));
    // Counter 2, whose type index is 2, gives the type text "SBB" on the end row.
    EXPECT_EQ(Texts(2).BonusType(), QStringLiteral("SBB"));
}

TEST_F(TBonusLogFixture, FilterHidesCountersAndMissedBonuses) {
    Add(true, SignalBit_BIG, 0, -1, BonusCounterNoBits(2), 10);  // open, counter 2
    Add(true, SignalBit_REG, 1, -1, BonusJudge_Judging, 20);     // open, no counter
    Add(false, SignalBit_ART, -1, 2, BonusJudge_Missed, 30);     // missed, bad start
    Add(false, SignalBit_OPT, -1, 3, BonusCounterNoBits(9), 40); // counter 9
    TBonusLogFilter filter;
    // The default filter lists rows 2, 1 and 0. Row 3, which carries counter 9, is left out even
    // then.
    EXPECT_EQ(RefineBonusLogData(Logs, filter), std::vector<std::int32_t>({2, 1, 0}));
    filter.ShowBonusCounter[1] = false;
    filter.ShowBonusNotReached = false;
    // Hiding counter 2 (index 1) drops row 0, and hiding not-reached bonuses drops the missed row
    // 2, which leaves only row 1.
    EXPECT_EQ(RefineBonusLogData(Logs, filter), std::vector<std::int32_t>({1}));

    // An end row without a usable start row: cells that need the start row stay empty.
    const TBonusLogRowTexts missed = Texts(2);
    EXPECT_EQ(missed.BonusName(), QStringLiteral("枚数未達(終了)"));
    EXPECT_EQ(missed.BonusType(), QStringLiteral("枚数未達"));
    EXPECT_EQ(Texts(1).BonusName(), QStringLiteral("枚数判断(開始)"));
    EXPECT_EQ(Texts(1).BonusType(), QString());
    EXPECT_EQ(Texts(3).BonusName(), QString());
    EXPECT_EQ(Texts(3).BonusType(), QString());
}

TEST_F(TBonusLogFixture, CombinedRowWithoutStartRowLeavesStartCellsEmpty) {
    // An end row with no start index whose end index points at itself counts as combined.
    Add(false, SignalBit_BIG, -1, 0, BonusCounterNoBits(1), 50);
    const TBonusLogRowTexts t = Texts(0);
    EXPECT_TRUE(t.IsCombined());
    EXPECT_EQ(t.AllStartGamesStartToEnd(), QString());
    EXPECT_EQ(t.StoreDate(), QString());
    // The bonus's game index still comes from the row's own all-start games, 50.
    EXPECT_EQ(t.GamesLogIndexOfBonus(), 50);
}

TEST_F(TBonusLogFixture, BonusTypeOutsideListIsEmpty) {
    Add(true, SignalBit_BIG, 0, -1, BonusCounterNoBits(6), 10);
    // Counter 6 has type index 99, which lies outside the type list, so its type text is empty
    // while its caption is still shown.
    EXPECT_EQ(Texts(0).BonusType(), QString());
    EXPECT_EQ(Texts(0).BonusName(), QStringLiteral("その他(開始)"));
}

} // namespace
