/*
 * Tests the slump graph by building bonus log fixtures and checking what the graph shows from
 * them. BonusLog writes a log of start and end rows, and SourceOf wraps that log with a fixed
 * counter-to-type table and the live games count. Some tests call the plain functions directly:
 * chip counts, bonus selection, drawing lists and empty chip colours. Others drive a TFPSlumpGraph
 * item: they apply looks or call setters, set a data source, then read SlumpGraphImage and
 * Drawing. The geometry cases compare sizes and rectangles with closed-form layout sums, and the
 * menu test sends changes through a bound setting frame.
 */
#include "capture/capturelogs.h"
#include "layout/layoutsettingframe.h"
#include "layout/slumpgraphlayout.h"
#include "layout/ui/fpslumpgraph.h"
#include "layouttestsupport.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace {

using enum TSlumpGraphShowType;
using enum TSlumpGraphTargetBonusType;

// Opaque blue in ARGB form for the BIG bonus chip, distinct from the games chip and line colours,
// so that chip can be picked out both in the fill list and in the pixels.
constexpr TArgb ChipBlue = 0xFF0000FFu;

// One bonus of a bonus log fixture: its start row (and an end row after it).
struct TBonusRow {
    // Rows are written with their leading fields only; the rest keep these values.
    TBonusRow(std::uint16_t signal = SignalBit_BIG,
              std::uint16_t judge = BonusJudge_Counted | BonusCounterNoBits(1), std::int32_t games = 0,
              std::uint16_t chainIndex = 0, std::uint16_t chainCount = 0,
              std::vector<std::pair<int, std::uint16_t>> modeWords = {})
        : Signal(signal), Judge(judge), Games(games), ChainIndex(chainIndex), ChainCount(chainCount),
          ModeWords(std::move(modeWords)) {}

    // Signal bit of the bonus, copied into SignalType of both of its rows.
    std::uint16_t Signal;
    // Judgement status ORed with counter number bits; the default is a counted bonus on counter 1,
    // which the counter table reads as BIG.
    std::uint16_t Judge;
    // Games played before the bonus, stored as NowGames_Games1st; the selection reads it back as
    // StartGames.
    std::int32_t Games;
    // Position of this bonus in its chain; a chain of three is written as 1, 2, 3, oldest first,
    // with a matching ChainCount.
    std::uint16_t ChainIndex;
    std::uint16_t ChainCount;
    std::vector<std::pair<int, std::uint16_t>> ModeWords; // hundred k: flags
};

// A bonus log holding the bonuses oldest first, each as a start row and an end row.
std::unique_ptr<TCaptureLogs> BonusLog(const std::vector<TBonusRow>& bonuses) {
    // The returned pointer owns the logs; sources keep only a raw pointer to them, so the logs
    // must outlive every source and graph that reads them.
    auto logs = std::make_unique<TCaptureLogs>();
    std::int32_t n = 1; // row 0 is the log's head row
    for (const TBonusRow& bonus : bonuses) {
        // Each bonus takes two consecutive indexes, n for its start row and n + 1 for its end row,
        // so bonuses land at 1, 3, 5, and so on.
        TBonusLogData& start = *logs->BonusLogDataForWrite(n);
        start.IsStartRecord = 1;
        start.SignalType = bonus.Signal;
        start.BonusJudgeStatus = bonus.Judge;
        start.GamesLog.GamesCount.NowGames_Games1st = bonus.Games;
        start.GamesLog.BonusCount.BonusChainStatus.BonusChainIndex = bonus.ChainIndex;
        start.GamesLog.BonusCount.BonusChainStatus.NowBonusChainCount = bonus.ChainCount;
        // Mode word k sets the flags of the k-th hundred of games in the start row; for example
        // {1, SignalBit_REG} marks the second hundred as holding a REG.
        for (const auto& [k, flags] : bonus.ModeWords)
            start.BonusModeLog.GamesSection[static_cast<std::size_t>(k)] = flags;
        TBonusLogData& end = *logs->BonusLogDataForWrite(n + 1);
        // The end row copies the whole start row, so both rows carry the same games and chain
        // values and only IsStartRecord tells them apart.
        end = start;
        end.IsStartRecord = 0;
        n += 2;
    }
    // The count includes the head row: two bonuses give 1 + 2·2 = 5 rows.
    logs->BonusLogDataCount = n;
    return logs;
}

// Counters 1 … 6: BIG, REG, SIN, ART, NEW, ETC.
TSlumpGraphSource SourceOf(const TCaptureLogs& logs, std::int32_t nowGames = 0) {
    TSlumpGraphSource source;
    source.Logs = &logs;
    // Entry i − 1 is the bonus type for counter i, so BonusCounterNoBits(2) is read as REG and
    // BonusCounterNoBits(3) as SIN.
    source.CounterBonusType = {0, 4, 10, 6, 11, 12};
    // Live games of the current play, which fill the current column.
    source.NowGames1st = nowGames;
    return source;
}

// With N = B = 5, one-pixel lines, and icons, start counts and chain lines all off, the size sums
// stay small enough to check by hand.
TSlumpGraphLooks SmallLooks(TSlumpGraphShowType type) {
    TSlumpGraphLooks looks;
    looks.ShowType = type;
    looks.ShowBonusMaxCount = 5;
    looks.ShowGamesMaxCount = 5;
    looks.GamesChipWidth = 4;
    looks.GamesChipHeight = 4;
    looks.BonusChipWidth = 6;
    looks.BonusChipHeight = 3;
    looks.OuterLineThickness = 1;
    looks.InnerLineThickness = 1;
    looks.SpaceLineThickness = 1;
    looks.UseBonusTypeIcon = false;
    looks.UseBonusStartGamesCount = false;
    looks.UseBonusChainLine = false;
    return looks;
}

// One layout case: its looks, the expected picture size, and the two fill rectangles of the single
// bonus.
struct TGeometryCase {
    const char* Name;
    TSlumpGraphLooks Looks;
    QSize Size;
    QRect FirstBonusChip;      // the bonus chip of the newest bonus
    QRect FirstBonusGamesChip; // its first hundred-games chip
};

// Every look except the direction keeps its default, so these cases pin down the stock sizes.
TSlumpGraphLooks DefaultsWith(TSlumpGraphShowType type) {
    TSlumpGraphLooks looks;
    looks.ShowType = type;
    return looks;
}

class SlumpGraphGeometryTest : public ::testing::TestWithParam<TGeometryCase> {};

// Worked out from the layout rules: horizontal W = (gw+S)N + 2O + 4S + n + l + I + a,
// H = 2O + 3S + gh + I + (r+S)B; vertical W = gw + I + (l+S)B + 3S + 2O,
// H = (gh+S)N + 2O + a + 3S + I + b (+ n + S with the games count).
INSTANTIATE_TEST_SUITE_P(
    Cases, SlumpGraphGeometryTest,
    ::testing::Values(
        // n = -S, l = 6, r = 4, a = 0; x0 = O + n + l + I + 4S = 11, y0 = O + 2S + gh + I + S = 9.
        TGeometryCase{"SmallHorizontal", SmallLooks(sgst_Hriz), QSize(37, 35), QRect(2, 9, 6, 4),
                      QRect(11, 9, 4, 4)},
        // l = 6, b = 3; columns from x = O + gw + I + 3S = 9; chip 0 at the bottom position,
        // y = O + S + (gh+S)(N-1) = 22; the bonus chip row below the inner line at y = 29.
        TGeometryCase{"SmallVertical", SmallLooks(sgst_Vert), QSize(45, 34), QRect(9, 29, 6, 3),
                      QRect(9, 22, 6, 4)},
        // n = 28, l = 28, r = 12, a = S + 19: 12·10 + 4 + 8 + 28 + 28 + 2 + 21 by 4 + 6 + 4 + 2 + 7·14;
        // x0 = 68, y0 = 14.
        TGeometryCase{"DefaultHorizontal", DefaultsWith(sgst_Hriz), QSize(211, 114), QRect(34, 14, 28, 12),
                      QRect(68, 14, 10, 12)},
        // l = 28, b = 12, a = 13, n = 12: 10 + 2 + 30·7 + 6 + 4 by 60 + 4 + 13 + 6 + 2 + 12 + 14.
        TGeometryCase{"DefaultVertical", DefaultsWith(sgst_Vert), QSize(232, 111), QRect(20, 81, 28, 12),
                      QRect(20, 71, 28, 4)}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_P(SlumpGraphGeometryTest, PictureChipsAndFrameSitWhereTheLayoutRulesPutThem) {
    const TGeometryCase& c = GetParam();
    // One counted BIG at 50 games gives one row with a single games chip, since 50 lies in the
    // first hundred.
    const auto logs = BonusLog({TBonusRow{SignalBit_BIG, BonusJudge_Counted | BonusCounterNoBits(1), 50}});
    TSlumpGraphLooks looks = c.Looks;
    // The chip, games chip and line colours all differ, so each check can tell which element a
    // fill or pixel belongs to.
    looks.BonusTypeColor[EnumIndex(sgtbtSignal_BIG)] = ChipBlue;
    looks.GamesChipColor = 0xFF00FF00u;
    looks.LineColor = 0xFFFF00FFu;

    TFPSlumpGraph graph;
    graph.ApplyLooks(looks);
    // The source callback captures logs by reference and builds a fresh source each time it is
    // called.
    graph.SetDataSource([&] { return SourceOf(*logs); });

    const QImage& picture = graph.SlumpGraphImage();
    // For SmallHorizontal, W = 5·5 + 2 + 4 − 1 + 6 + 1 + 0 = 37 and H = 2 + 3 + 4 + 1 + 5·5 = 35;
    // for SmallVertical, W = 4 + 1 + 7·5 + 3 + 2 = 45 and H = 25 + 2 + 0 + 3 + 1 + 3 = 34.
    EXPECT_EQ(picture.size(), c.Size);
    EXPECT_EQ(graph.ItemSize(), QSizeF(c.Size));
    // The chips are the fills of exactly these rectangles, and show in the picture.
    const auto filled = [&](const QRect& rect, TArgb colour) {
        // A fill matches only if both its rectangle and its colour match, so a base-colour fill
        // under the same rectangle is not taken for the chip.
        for (const TSlumpGraphFill& fill : graph.Drawing().Fills) {
            if (fill.Rect == rect && fill.Colour == colour)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(filled(c.FirstBonusChip, ChipBlue));
    EXPECT_TRUE(filled(c.FirstBonusGamesChip, 0xFF00FF00u));
    // (The type icon covers the middle of the bonus chip where it is shown.)
    if (!looks.UseBonusTypeIcon) {
        // The centre pixel shows that the fill reached the rendered image, not only the drawing
        // list.
        EXPECT_EQ(PixelArgb(picture, c.FirstBonusChip.center().x(), c.FirstBonusChip.center().y()), ChipBlue);
    }
    EXPECT_EQ(PixelArgb(picture, c.FirstBonusGamesChip.center().x(), c.FirstBonusGamesChip.center().y()),
              0xFF00FF00u);
    // The frame: corners and the middle of each edge in the line colour.
    const int w = c.Size.width();
    const int h = c.Size.height();
    // Two opposite corners and the four edge middles of the one-pixel border; for a 37 by 35
    // picture the middles are at (18, 0), (0, 17), (36, 17) and (18, 34).
    for (const QPoint p : {QPoint(0, 0), QPoint(w - 1, h - 1), QPoint(w / 2, 0), QPoint(0, h / 2),
                           QPoint(w - 1, h / 2), QPoint(w / 2, h - 1)})
        EXPECT_EQ(PixelArgb(picture, p.x(), p.y()), 0xFFFF00FFu) << p.x() << "," << p.y();
}

// The count works as games / 100 + 1, kept within 1 and the row maximum of 10: 250 gives 3, 999
// gives 10, 2500 is capped at 10, and −40 is raised to 1.
TEST(SlumpGraphTest, ChipsCountStartedHundredsUpToTheRow) {
    struct TCase {
        std::int32_t Games;
        int Chips;
    };
    for (const TCase c : {TCase{0, 1}, TCase{99, 1}, TCase{100, 2}, TCase{250, 3}, TCase{999, 10},
                          TCase{2500, 10}, TCase{-40, 1}})
        EXPECT_EQ(SlumpGraphChipCount(c.Games, 10), c.Chips) << c.Games;
}

// Nine BIGs at 0, 100, up to 800 games; with room for five bonuses the newest five are kept,
// newest first: 800 down to 400.
TEST(SlumpGraphTest, SelectsStartRowsNewestFirstUpToTheBonusCount) {
    std::vector<TBonusRow> rows;
    for (int i = 0; i < 9; ++i)
        rows.push_back(TBonusRow{SignalBit_BIG, BonusJudge_Counted | BonusCounterNoBits(1), 100 * i});
    const auto logs = BonusLog(rows);
    TSlumpGraphLooks looks;
    looks.ShowBonusMaxCount = 5;
    const auto shown = SelectSlumpGraphBonuses(SourceOf(*logs), looks, {});
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown.front().StartGames, 800);
    EXPECT_EQ(shown.back().StartGames, 400);
}

struct TSelectionCase {
    const char* Name;
    TBonusRow Middle; // between an older and a newer BIG
    // Fed to CheckPayoutNotReachedNoShow; when true, missed bonuses are hidden.
    bool NotReachedNoShow;
    // Fed to BonusTypeSingleBonusNoShow; when true, bonuses counted on the SIN counter are hidden.
    bool SinNoShow;
    // Separator bits; a set bit stops bonuses of that signal from opening a row of their own.
    std::uint16_t DisabledSeparators;
    // Whether the middle bonus shows up as a row between the two BIGs.
    bool Shown;
};

class SlumpGraphSelectionTest : public ::testing::TestWithParam<TSelectionCase> {};

INSTANTIATE_TEST_SUITE_P(
    Cases, SlumpGraphSelectionTest,
    ::testing::Values(
        TSelectionCase{"RegOpensItsRow",
                       {SignalBit_REG, BonusJudge_Counted | BonusCounterNoBits(2), 10},
                       true,
                       false,
                       0,
                       true},
        TSelectionCase{"RegNotSeparatingHasNoRow",
                       {SignalBit_REG, BonusJudge_Counted | BonusCounterNoBits(2), 10},
                       true,
                       false,
                       SignalBit_REG,
                       false},
        TSelectionCase{"MissedHidden", {SignalBit_ART, BonusJudge_Missed, 10}, true, false, 0, false},
        TSelectionCase{"MissedShownWhenAsked", {SignalBit_ART, BonusJudge_Missed, 10}, false, false, 0, true},
        TSelectionCase{"SinCounterHidden",
                       {SignalBit_REG, BonusJudge_Counted | BonusCounterNoBits(3), 10},
                       true,
                       true,
                       0,
                       false},
        TSelectionCase{"SinCounterShown",
                       {SignalBit_REG, BonusJudge_Counted | BonusCounterNoBits(3), 10},
                       true,
                       false,
                       0,
                       true}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_P(SlumpGraphSelectionTest, ShowsOnlyTheBonusesTheSettingsAskFor) {
    const TSelectionCase& c = GetParam();
    // An older BIG at 300, the middle bonus at 10 and a newer BIG at 700; the result is newest
    // first, so a shown middle bonus gives 700, 10, 300.
    const auto logs =
        BonusLog({TBonusRow{SignalBit_BIG, BonusJudge_Counted | BonusCounterNoBits(1), 300}, c.Middle,
                  TBonusRow{SignalBit_BIG, BonusJudge_Counted | BonusCounterNoBits(1), 700}});
    TSlumpGraphLooks looks;
    looks.CheckPayoutNotReachedNoShow = c.NotReachedNoShow;
    looks.BonusTypeSingleBonusNoShow = c.SinNoShow;
    const auto shown =
        SelectSlumpGraphBonuses(SourceOf(*logs), looks, TSlumpGraphSeparators{c.DisabledSeparators});
    std::vector<std::int32_t> games;
    for (const TSlumpGraphBonus& bonus : shown)
        games.push_back(bonus.StartGames);
    const std::vector<std::int32_t> expected =
        c.Shown ? std::vector<std::int32_t>{700, 10, 300} : std::vector<std::int32_t>{700, 300};
    EXPECT_EQ(games, expected);
}

TEST(SlumpGraphTest, ANonSeparatingBonusTintsTheHundredOfTheNextShownBonus) {
    // The REG happened in the second hundred of the games before the newer BIG.
    const auto logs = BonusLog(
        {TBonusRow{SignalBit_REG, BonusJudge_Counted | BonusCounterNoBits(2), 120},
         TBonusRow{
             SignalBit_BIG, BonusJudge_Counted | BonusCounterNoBits(1), 350, 0, 0, {{1, SignalBit_REG}}}});
    // In the small horizontal layout chip k of a row starts at x = 11 + 5k and the row starts at y
    // = 9 + 5·row, as the SmallHorizontal case works out.
    TSlumpGraphLooks looks = SmallLooks(sgst_Hriz);
    looks.GamesChipColor = 0xFF00FF00u;
    looks.OtherChipColor = 0xFFFF8000u;
    TFPSlumpGraph graph;
    graph.ApplyLooks(looks);
    // With this separator off the REG opens no row; instead its mark in the BIG's mode word 1
    // tints the second hundred of the BIG's row.
    graph.SetDisabledSlumpGraphSeparator(false, true, false, false);
    graph.SetDataSource([&] { return SourceOf(*logs); });

    // One row only: the BIG's four chips (350 games), plain but for the tinted chip 1; the second
    // row empty.
    const QImage& picture = graph.SlumpGraphImage();
    const auto chipColour = [&](int row, int k) {
        // The + 2 on each axis reaches the middle of a 4 by 4 chip.
        return PixelArgb(picture, 11 + 5 * k + 2, 9 + 5 * row + 2);
    };
    EXPECT_EQ(chipColour(0, 0), 0xFF00FF00u);
    EXPECT_EQ(chipColour(0, 1), 0xFFFF8000u);
    EXPECT_EQ(chipColour(0, 2), 0xFF00FF00u);
    EXPECT_EQ(chipColour(0, 3), 0xFF00FF00u);
    // 350 games give 350 / 100 + 1 = 4 chips, so the fifth chip shows the empty base colour.
    EXPECT_EQ(chipColour(0, 4), looks.ChipBaseColor);
    EXPECT_EQ(chipColour(1, 0), looks.ChipBaseColor);
}

TEST(SlumpGraphTest, DetailModeColoursAndMarksByTheJudgement) {
    struct TCase {
        std::uint16_t Judge;
        TSlumpGraphTargetBonusType Colour;
        int Icon;
    };
    const TCase cases[] = {
        {BonusJudge_Missed | BonusCounterNoBits(1), sgtbtDetail_NotReached, SlumpIcon_UnMatch},
        {BonusJudge_Judging, sgtbtDetail_NowChecking, SlumpIcon_NowChecking},
        {BonusJudge_Counted | BonusCounterNoBits(5), sgtbtDetail_NEW, 11},
        {BonusJudge_Counted | BonusCounterNoBits(2), sgtbtDetail_REG, 4},
        // Counted on no counter: the signal's colour and the unmatched mark.
        {BonusJudge_Counted, sgtbtSignal_ART, SlumpIcon_UnMatch},
    };
    for (const TCase& c : cases) {
        const auto logs = BonusLog({TBonusRow{SignalBit_ART, c.Judge, 0}});
        TSlumpGraphLooks looks;
        looks.ShowType = sgst_Hriz;
        // Missed bonuses must stay visible, or the first case would have no row to check.
        looks.CheckPayoutNotReachedNoShow = false;
        looks.BonusTypeBGColorMode = TSlumpGraphBonusTypeBGColorMode::sgbtbgcmBonusDetail;
        // Each colour kind t gets the distinct colour 0xFF000000 | t, so the colour read back
        // names the kind that was chosen.
        for (int t = 1; t <= EnumIndex(sgtbtDetail_NotReached); ++t)
            looks.BonusTypeColor[static_cast<std::size_t>(t)] = 0xFF000000u | static_cast<TArgb>(t);
        const TSlumpGraphDrawing drawing = BuildSlumpGraphDrawing(looks, SourceOf(*logs), {});
        // The bonus chip of row 0 (x = O + 2S + n, y = y0) and its icon centred in it.
        const QRect chip(34, 14, 28, 12);
        // The search runs backwards, so it finds the last fill on that rectangle, the one painted
        // on top.
        const auto found = std::find_if(drawing.Fills.rbegin(), drawing.Fills.rend(),
                                        [&](const TSlumpGraphFill& fill) { return fill.Rect == chip; });
        ASSERT_NE(found, drawing.Fills.rend());
        EXPECT_EQ(found->Colour, 0xFF000000u | static_cast<TArgb>(EnumIndex(c.Colour))) << c.Judge;
        ASSERT_EQ(drawing.Icons.size(), 1u);
        EXPECT_EQ(drawing.Icons[0].Index, c.Icon) << c.Judge;
        EXPECT_EQ(drawing.Icons[0].TopLeft, QPoint(34, 14));
    }
}

TEST(SlumpGraphTest, AChainOfThreeDrawsTheHeadWithItsCountAndAShaftThroughTheOlderTwo) {
    // Oldest first: a single bonus, then a chain of three.
    const auto logs =
        BonusLog({TBonusRow{SignalBit_BIG, BonusJudge_Counted | BonusCounterNoBits(1), 400, 1, 1},
                  TBonusRow{SignalBit_BIG, BonusJudge_Counted | BonusCounterNoBits(1), 300, 1, 1},
                  TBonusRow{SignalBit_BIG, BonusJudge_Counted | BonusCounterNoBits(1), 20, 2, 2},
                  TBonusRow{SignalBit_BIG, BonusJudge_Counted | BonusCounterNoBits(1), 5, 3, 3}});
    TSlumpGraphLooks looks;
    looks.ShowType = sgst_Hriz;
    // The default looks keep the chain line on. Read newest first, row 0 holds chain position 3,
    // row 1 holds 2, row 2 holds 1, and row 3 is the single bonus, which gets no arrow.
    const TSlumpGraphDrawing drawing = BuildSlumpGraphDrawing(looks, SourceOf(*logs), {});
    // Column x = x0 + (gw + S)·N = 68 + 120; rows of 12 from y0 = 14, spaced 14.
    const int column = 188;
    const auto rowTop = [](int i) { return 14 + 14 * i; };
    // The head arrow covers row 0. Each shaft starts 2 pixels above its row and is 14 high, which
    // bridges the gap between rows, and it is drawn from a one-pixel line of the arrow image.
    const std::vector<TSlumpGraphArrow> expected{
        {QRect(column, rowTop(0), 19, 12), QRect(0, 0, 19, 12)},     // the head
        {QRect(column, rowTop(1) - 2, 19, 14), QRect(0, 11, 19, 1)}, // the shaft through the older two
        {QRect(column, rowTop(2) - 2, 19, 14), QRect(0, 11, 19, 1)},
    };
    ASSERT_EQ(drawing.Arrows.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(drawing.Arrows[i].Target, expected[i].Target) << i;
        EXPECT_EQ(drawing.Arrows[i].Source, expected[i].Source) << i;
    }
    const auto chainCount =
        std::find_if(drawing.Numbers.begin(), drawing.Numbers.end(),
                     [&](const TSlumpGraphNumber& n) { return n.Target.x() == column + 4; });
    ASSERT_NE(chainCount, drawing.Numbers.end());
    EXPECT_EQ(chainCount->Cells, QStringLiteral("3"));
    EXPECT_EQ(chainCount->Target, QRect(column + 4, rowTop(0) + 1, 7, 12));
}

TEST(SlumpGraphTest, GamesCountsAreRightAlignedAndCappedAtFourDigits) {
    const auto logs = BonusLog({TBonusRow{SignalBit_BIG, BonusJudge_Counted | BonusCounterNoBits(1), 12345},
                                TBonusRow{SignalBit_BIG, BonusJudge_Counted | BonusCounterNoBits(1), 87}});
    TSlumpGraphLooks looks;
    looks.ShowType = sgst_Hriz;
    // With the chain line off, the only numbers drawn are the two games counts.
    looks.UseBonusChainLine = false;
    const TSlumpGraphDrawing drawing = BuildSlumpGraphDrawing(looks, SourceOf(*logs), {});
    ASSERT_EQ(drawing.Numbers.size(), 2u);
    // Newest first: 87 is padded on the left to four cells, and 12345 is capped at 9999.
    EXPECT_EQ(drawing.Numbers[0].Cells, QStringLiteral("  87"));
    EXPECT_EQ(drawing.Numbers[0].Target, QRect(4, 14, 28, 12));
    EXPECT_EQ(drawing.Numbers[1].Cells, QStringLiteral("9999"));
}

TEST(SlumpGraphTest, TheCurrentColumnFillsFromTheBottomWithTheLiveGames) {
    // An empty log leaves only the live games to fill the picture.
    const auto logs = BonusLog({});
    TSlumpGraphLooks looks = SmallLooks(sgst_Vert);
    looks.NowGamesChipColor = 0xFFFFFF00u;
    TFPSlumpGraph graph;
    graph.ApplyLooks(looks);
    // 130 live games give 130 / 100 + 1 = 2 chips, so positions 4 and 3, counted from the top, are
    // lit and position 2 keeps the base colour.
    graph.SetDataSource([&] { return SourceOf(*logs, 130); });
    const QImage& picture = graph.SlumpGraphImage();
    // Current column at x = O + S = 2; positions from the top at y = 2 + 5p.
    EXPECT_EQ(PixelArgb(picture, 3, 2 + 5 * 4 + 1), 0xFFFFFF00u);
    EXPECT_EQ(PixelArgb(picture, 3, 2 + 5 * 3 + 1), 0xFFFFFF00u);
    EXPECT_EQ(PixelArgb(picture, 3, 2 + 5 * 2 + 1), looks.ChipBaseColor);
}

TEST(SlumpGraphTest, GradationDarkensEmptyChipsAlongTheRowNotBelowZero) {
    TSlumpGraphLooks looks;
    looks.ChipBaseColor = 0x80204060u;
    looks.UseGamesCountGradation = true;
    looks.GamesCountGradationStepIndex = 3; // 8 per chip
    // Each colour channel loses 8 per chip and stops at zero, while alpha is left alone. At chip
    // 2, 0x20, 0x40, 0x60 each lose 16, giving 0x10, 0x30, 0x50. At chip 5 they lose 40: 0x20
    // clamps to 0, and the others become 0x18 and 0x38.
    EXPECT_EQ(SlumpGraphEmptyChipColour(looks, 0), 0x80204060u);
    EXPECT_EQ(SlumpGraphEmptyChipColour(looks, 2), 0x80103050u);
    EXPECT_EQ(SlumpGraphEmptyChipColour(looks, 5), 0x80001838u);
    looks.UseGamesCountGradation = false;
    EXPECT_EQ(SlumpGraphEmptyChipColour(looks, 5), 0x80204060u);
}

TEST(SlumpGraphTest, ADamagedBonusCountDoesNotRunPastTheLog) {
    auto logs = BonusLog({TBonusRow{}});
    // The claimed count is far past the rows written, but selection must still stop at the rows
    // the log holds and find just the one bonus.
    logs->BonusLogDataCount = 1'000'000'000;
    EXPECT_EQ(SelectSlumpGraphBonuses(SourceOf(*logs), TSlumpGraphLooks{}, {}).size(), 1u);
}

TEST(SlumpGraphTest, EverySetterRebuildsAndTheItemTakesThePictureSize) {
    TFPSlumpGraph graph;
    const QSize before = graph.SlumpGraphImage().size();
    graph.SetShowBonusMaxCount(12);
    // The default show type is vertical, where width grows with the bonus count; the
    // DefaultVertical case shows 7 bonuses, so 12 must give a wider picture.
    EXPECT_GT(graph.SlumpGraphImage().width(), before.width());
    EXPECT_EQ(graph.ItemSize(), QSizeF(graph.SlumpGraphImage().size()));
    graph.SetSlumpGraphShowType(sgst_Hriz);
    EXPECT_EQ(graph.Drawing().ShowType, sgst_Hriz);
    EXPECT_EQ(graph.ItemSize(), QSizeF(graph.SlumpGraphImage().size()));
}

TEST(SlumpGraphTest, ColourKindsWithoutAColourReadBlackAndAreNotStored) {
    TFPSlumpGraph graph;
    graph.SetBonusTypeColor(sgtbtDetail_ChanceZone, 0xFF123456u);
    graph.SetBonusTypeColor(sgtbtNormal_Normal, 0xFF123456u);
    graph.SetBonusTypeColor(sgtbtDetail_CT, 0xFF123456u);
    // These two kinds have no stored colour, so setting them has no effect and reading them gives
    // black.
    EXPECT_EQ(graph.GetBonusTypeColor(sgtbtDetail_ChanceZone), ArgbBlack);
    EXPECT_EQ(graph.GetBonusTypeColor(sgtbtNormal_Normal), ArgbBlack);
    EXPECT_EQ(graph.GetBonusTypeColor(sgtbtDetail_CT), 0xFF123456u);
    // REG, never set in this test, reads its default colour, given in stored signed form.
    EXPECT_EQ(graph.GetBonusTypeColor(sgtbtSignal_REG), ArgbFromStored(-7278960));
}

// A setting group that applies what it is told to the graph, as the layout editor's does.
class TFakeSlumpGraphFrame : public TLayoutSettingFrame {
public:
    explicit TFakeSlumpGraphFrame(TFPSlumpGraph& graph) : Graph(graph) {}
    // Every request is recorded in order, and the two keys the menu test triggers are applied to
    // the graph, so the test can check both the requests and their effect.
    void ChangeLayoutValue(const QString& key, const TLayoutValue& value) override {
        Changes.emplace_back(key, value);
        if (key == QStringLiteral("SlumpGraphShowType"))
            Graph.SetSlumpGraphShowType(static_cast<TSlumpGraphShowType>(std::get<std::int32_t>(value)));
        if (key == QStringLiteral("AddInfo_BonusChainCount"))
            Graph.SetUseBonusChainLine(std::get<bool>(value));
    }
    // A reference to the graph, so the frame must not outlive it.
    TFPSlumpGraph& Graph;
    std::vector<std::pair<QString, TLayoutValue>> Changes;
};

QAction* ActionNamed(QMenu& menu, const QString& text) {
    // A depth-first search through submenus that returns the first action whose text matches, or
    // null if none does.
    for (QAction* action : menu.actions()) {
        if (action->text() == text)
            return action;
        if (action->menu() != nullptr) {
            if (QAction* inner = ActionNamed(*action->menu(), text))
                return inner;
        }
    }
    return nullptr;
}

TEST(SlumpGraphTest, ContextMenuShowsTheSettingsAndChangesThemThroughTheBoundGroup) {
    TFPSlumpGraph graph;
    graph.SetUseBonusTypeIcon(false);
    // The test takes ownership of the created menu.
    std::unique_ptr<QMenu> menu(graph.CreateContextMenu(nullptr));
    ASSERT_NE(ActionNamed(*menu, QStringLiteral("ゲーム数が縦に伸びる")), nullptr);
    // The default show type is vertical, so only that direction entry is checked.
    EXPECT_TRUE(ActionNamed(*menu, QStringLiteral("ゲーム数が縦に伸びる"))->isChecked());
    EXPECT_FALSE(ActionNamed(*menu, QStringLiteral("ゲーム数が横に伸びる"))->isChecked());
    // The type icon entry reflects the SetUseBonusTypeIcon(false) call made above.
    EXPECT_FALSE(ActionNamed(*menu, QStringLiteral("ボーナス種別表示"))->isChecked());
    EXPECT_TRUE(ActionNamed(*menu, QStringLiteral("ゲーム数表示"))->isChecked());

    // Without a bound group the menu changes nothing.
    EXPECT_FALSE(ActionNamed(*menu, QStringLiteral("ゲーム数が横に伸びる"))->isEnabled());
    // With no frame bound the entry is disabled, and triggering a disabled QAction does nothing,
    // so the show type stays vertical.
    ActionNamed(*menu, QStringLiteral("ゲーム数が横に伸びる"))->trigger();
    EXPECT_EQ(graph.Looks().ShowType, sgst_Vert);

    TFakeSlumpGraphFrame frame(graph);
    graph.SetSynchronizeLayoutSettingFrame(&frame);
    // A new menu is created after binding so that it reflects the bound frame.
    menu.reset(graph.CreateContextMenu(nullptr));
    EXPECT_TRUE(ActionNamed(*menu, QStringLiteral("ゲーム数が横に伸びる"))->isEnabled());
    ActionNamed(*menu, QStringLiteral("ゲーム数が横に伸びる"))->trigger();
    // The chain line is on by default, so this trigger turns it off.
    ActionNamed(*menu, QStringLiteral("ボーナス連荘数表示"))->trigger();
    EXPECT_EQ(graph.Looks().ShowType, sgst_Hriz);
    EXPECT_FALSE(graph.Looks().UseBonusChainLine);
    // Both changes went through the frame: first the show type key, then false for the chain
    // count.
    ASSERT_EQ(frame.Changes.size(), 2u);
    EXPECT_EQ(frame.Changes[0].first, QStringLiteral("SlumpGraphShowType"));
    EXPECT_EQ(frame.Changes[1].second, TLayoutValue(false));
}

} // namespace
