/*
 * Drives the capture engine through played games and its log writer to check how bonus start and
 * end rows are written and linked. A start row records the games row index and a snapshot of the
 * games values. The open start index for its signal type stays set until an end row of the same
 * type pairs with it, filling EndLogIndex and StartLogIndex in both rows. Writes are refused,
 * leaving counts, memos and events untouched, when the bonus log has no room or the signal type is
 * unknown. The GamesLogMemo tests check the memo text builders and the 256-unit cut on their own.
 */
#include "captureenginetest.h"

#include "capture/gameslogmemo.h"

#include "../support/restorelivevalues.h"
#include "datacapturetestaccess.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace PlayTiming;

class CaptureLogWriterTest : public CaptureEngineTest {
protected:
    // Plays games until `games` have started.
    void PlayUntilGame(std::int32_t games) {
        TPinStreamBuilder stream;
        // Starts from the games already counted, so a second call plays only the games still
        // missing.
        for (std::int32_t i = Engine.Logs().GamesLogDataCount; i < games; ++i)
            PlayGame(stream, 1, 0, 1300);
        Run(stream);
        ASSERT_EQ(Engine.Logs().GamesLogDataCount, games);
    }
    TCaptureLogWriter& Writer() { return TDataCaptureTestAccess::LogWriter(Engine); }
    const TBonusLogData& Row(std::int32_t index) const { return Engine.Logs().BonusLogData(index); }
};

TEST_F(CaptureLogWriterTest, BonusStartAndEndRowsLinkBothWays) {
    PlayUntilGame(10);
    // The judge word set before the start is copied into the start row's BonusJudgeStatus.
    RestoreLiveValues(
        Engine, [](TDataCaptureLiveValues& v) { v.BonusStatus_InGames.TypeBIG = BonusCounterNoBits(1); });
    ASSERT_TRUE(Writer().AppendBonusStartRow(bstSignalType1, {}));
    // Set between the start and the end, the BIG flag appears in the end row's games snapshot as
    // EndOfGame.
    RestoreLiveValues(Engine, [](TDataCaptureLiveValues& v) { v.NowBonusFlag = SignalBit_BIG; });
    PlayUntilGame(25);
    ASSERT_TRUE(Writer().AppendBonusEndRow(bstSignalType1, {}, TBonusEndStartRowStatus::Keep));

    const TCaptureLogs& logs = Engine.Logs();
    EXPECT_EQ(logs.BonusLogDataCount, 2);
    // Writing the end row closes the BIG start and puts its index back to -1.
    EXPECT_EQ(logs.BonusLog_StartIndex.BonusBIG_StartIndex, -1);
    const TBonusLogData& start = Row(0);
    EXPECT_EQ(start.LogIndex, 0);
    EXPECT_EQ(start.SignalType, SignalBit_BIG);
    EXPECT_EQ(start.IsStartRecord, 1);
    // The games count was 10 when the start was written, so the start row points at games row 10;
    // the end row, written at 25, points at row 25.
    EXPECT_EQ(start.GamesLogIndex, 10);
    EXPECT_EQ(start.StartLogIndex, 0);
    EXPECT_EQ(start.EndLogIndex, 1);
    EXPECT_EQ(start.BonusJudgeStatus, BonusCounterNoBits(1));
    const TBonusLogData& end = Row(1);
    EXPECT_EQ(end.LogIndex, 1);
    EXPECT_EQ(end.IsStartRecord, 0);
    EXPECT_EQ(end.GamesLogIndex, 25);
    EXPECT_EQ(end.StartLogIndex, 0);
    EXPECT_EQ(end.EndLogIndex, 1);
    EXPECT_EQ(end.GamesLog.GamesCount.Total_AllStartGames, 25);
    EXPECT_EQ(end.GamesLog.BonusFlag.EndOfGame, SignalBit_BIG);
    // The next row's header is cleared ahead.
    EXPECT_EQ(Row(2).LogIndex, -1);
    // The writer raises one event per written row, carrying the row's index, in write order.
    EXPECT_EQ(Spy.With("BonusLogRowWritten"),
              (std::vector<std::string>{"BonusLogRowWritten 0", "BonusLogRowWritten 1"}));
    // The bonus shows in the games row of the game it started in.
    EXPECT_EQ(logs.GamesLogData(10).BonusFlag.InGame & SignalBit_BIG, SignalBit_BIG);
}

TEST_F(CaptureLogWriterTest, StartRowKeepsTheCoinsBeforeAndStartsTheBonusCoinsAtZero) {
    PlayUntilGame(3);
    RestoreLiveValues(Engine, [](TDataCaptureLiveValues& v) {
        v.CoinsValue.InBonus_GetCoins_REG = 30;
        v.CoinsValue.InBonus_PayoutOnly_REG = 40;
        v.CoinsValue.InBonus_GetCoins_NowBonus = 30;
        v.CoinsValue.InBonus_PayoutOnly_NowBonus = 40;
        v.CoinsValue.InBonus_GetCoins_ART = 7;
    });
    // This reference points at the live values and is read after the write, showing that the
    // writer also resets the live REG counter.
    const TCoinsValue_New_c1& coins = Engine.Values().CoinsValue;

    ASSERT_TRUE(Writer().AppendBonusStartRow(bstSignalType2, {}));

    const TBonusLogData& start = Row(0);
    EXPECT_EQ(start.GamesLog.CoinsCount.InBonus_GetCoins_REG, 30);
    EXPECT_EQ(start.GamesLog.CoinsCount.InBonus_PayoutOnly_NowBonus, 40);
    // Signal type 2 is REG, so the REG and now-bonus counters in CoinsInBonus restart at 0. The
    // GamesLog snapshot keeps the 30 and 40 from before, and the ART counter keeps its 7.
    EXPECT_EQ(start.CoinsInBonus.InBonus_GetCoins_REG, 0);
    EXPECT_EQ(start.CoinsInBonus.InBonus_PayoutOnly_REG, 0);
    EXPECT_EQ(start.CoinsInBonus.InBonus_GetCoins_NowBonus, 0);
    EXPECT_EQ(start.CoinsInBonus.InBonus_GetCoins_ART, 7);
    EXPECT_EQ(start.CoinsInBonus.TotalCoinIn, 3);
    EXPECT_EQ(coins.InBonus_GetCoins_REG, 0);
    EXPECT_EQ(start.LastPinData, Engine.PinState().LastPinData);
}

TEST_F(CaptureLogWriterTest, InterleavedBonusesPairWithTheirOwnStartRows) {
    PlayUntilGame(2);
    ASSERT_TRUE(Writer().AppendBonusStartRow(bstSignalType1, {}));
    ASSERT_TRUE(Writer().AppendBonusStartRow(bstSignalType2, {}));
    // The rows are BIG start 0, REG start 1, BIG end 2 and REG end 3. Each end finds its start
    // through its own type's open index, not through the latest row.
    ASSERT_TRUE(Writer().AppendBonusEndRow(bstSignalType1, {}, TBonusEndStartRowStatus::Keep));
    ASSERT_TRUE(Writer().AppendBonusEndRow(bstSignalType2, {}, TBonusEndStartRowStatus::Keep));

    EXPECT_EQ(Row(0).EndLogIndex, 2);
    EXPECT_EQ(Row(1).EndLogIndex, 3);
    EXPECT_EQ(Row(2).StartLogIndex, 0);
    EXPECT_EQ(Row(3).StartLogIndex, 1);
    EXPECT_EQ(Row(3).SignalType, SignalBit_REG);
}

TEST_F(CaptureLogWriterTest, OpenStartRowFromASnapshotPairsWhenTheBonusEnds) {
    PlayUntilGame(2);
    ASSERT_TRUE(Writer().AppendBonusStartRow(bstSignalType3, {}));
    TDataCaptureNowStatus_NEW_c1 status{};
    // Round-trips the engine status through a buffer, so the open start index has to survive
    // saving and loading for the end row to pair with row 0.
    Engine.SaveNowDataCaptureStatusToBuffer(status);
    EXPECT_EQ(Row(0).EndLogIndex, -1);
    ASSERT_TRUE(Engine.LoadNowDataCaptureStatusFromBuffer(status));

    ASSERT_TRUE(Writer().AppendBonusEndRow(bstSignalType3, {}, TBonusEndStartRowStatus::Keep));

    EXPECT_EQ(Row(0).EndLogIndex, 1);
    EXPECT_EQ(Row(1).StartLogIndex, 0);
}

TEST_F(CaptureLogWriterTest, JudgedEndWritesItsWordIntoTheStartRow) {
    struct TCase {
        TBonusEndStartRowStatus StartRow;
        std::uint16_t ExpectedStartStatus;
    };
    const std::uint16_t judged = BonusJudge_Counted | BonusCounterNoBits(2);
    for (const TCase& c : {TCase{TBonusEndStartRowStatus::Keep, BonusJudge_Judging},
                           TCase{TBonusEndStartRowStatus::Overwrite, judged}}) {
        // Reset before each case so the start row is row 0 and the end row is row 1 again.
        Engine.DataReset(TResetQuestion::WithoutQuestion);
        RestoreLiveValues(
            Engine, [](TDataCaptureLiveValues& v) { v.BonusStatus_InGames.TypeBIG = BonusJudge_Judging; });
        ASSERT_TRUE(Writer().AppendBonusStartRow(bstSignalType1, {}));
        RestoreLiveValues(Engine, [&](TDataCaptureLiveValues& v) { v.BonusStatus_InGames.TypeBIG = judged; });

        ASSERT_TRUE(Writer().AppendBonusEndRow(bstSignalType1, {}, c.StartRow));

        // Keep leaves the start row's word as it was when the bonus started, while Overwrite
        // replaces it with the judged word. The end row carries the judged word either way.
        EXPECT_EQ(Row(0).BonusJudgeStatus, c.ExpectedStartStatus);
        EXPECT_EQ(Row(1).BonusJudgeStatus, judged);
    }
}

TEST_F(CaptureLogWriterTest, EndWithoutAnOpenStartPatchesNothing) {
    ASSERT_TRUE(Writer().AppendBonusStartRow(bstSignalType2, {}));

    // No BIG start is open, so the end row links to nothing, and the REG start stays open at index
    // 0.
    ASSERT_TRUE(Writer().AppendBonusEndRow(bstSignalType1, {}, TBonusEndStartRowStatus::Overwrite));

    EXPECT_EQ(Row(1).StartLogIndex, -1);
    EXPECT_EQ(Row(0).EndLogIndex, -1);
    EXPECT_EQ(Engine.Logs().BonusLog_StartIndex.BonusREG_StartIndex, 0);
}

TEST_F(CaptureLogWriterTest, FullBonusLogWritesNothing) {
    const std::int32_t last = TCaptureLogs::BonusLogDataCapacity - 1;
    // Even a count at the last index is refused, and -1 stands for a damaged count. In each case
    // the count stays as it was.
    for (const std::int32_t count : {last, last + 1, -1}) {
        SCOPED_TRACE(count);
        Engine.DataReset(TResetQuestion::WithoutQuestion);
        // A restore refuses the counts past the end of the log, which only a damaged state holds.
        TDataCaptureTestAccess::Logs(Engine).BonusLogDataCount = count;
        // Cleared so that the check below sees only events from this case's refused writes.
        Spy.Events.clear();

        EXPECT_FALSE(Writer().AppendBonusStartRow(bstSignalType1, QStringLiteral("memo")));
        EXPECT_FALSE(Writer().AppendBonusEndRow(bstSignalType1, QStringLiteral("memo"),
                                                TBonusEndStartRowStatus::Keep));

        EXPECT_EQ(Engine.Logs().BonusLogDataCount, count);
        EXPECT_EQ(Engine.Logs().BonusLog_StartIndex.BonusBIG_StartIndex, -1);
        // The memo text is not added either, so a refused write leaves games memo 0 empty.
        EXPECT_TRUE(Engine.Logs().GamesMemo(0).isEmpty());
        EXPECT_TRUE(Spy.Events.empty());
    }
}

TEST_F(CaptureLogWriterTest, UnknownSignalTypeWritesNothing) {
    // Types outside the known signal types, such as 4 and -1, are refused and no row is taken.
    EXPECT_FALSE(Writer().AppendBonusStartRow(4, {}));
    EXPECT_FALSE(Writer().AppendBonusEndRow(-1, {}, TBonusEndStartRowStatus::Keep));
    EXPECT_EQ(Engine.Logs().BonusLogDataCount, 0);
}

TEST_F(CaptureLogWriterTest, BonusTextGoesToTheMemoOfTheGameBeingPlayed) {
    PlayUntilGame(4);
    ASSERT_TRUE(Writer().AppendBonusStartRow(bstSignalType1, QStringLiteral("信号種別:BIG ")));
    // Each text goes to the memo of game 4, the games count at the time, with a leading space
    // added. That gives one space before the start text and two between it and the end text, since
    // the start text already ends in a space.
    ASSERT_TRUE(Writer().AppendBonusEndRow(bstSignalType1, QStringLiteral("獲得枚数:0枚 "),
                                           TBonusEndStartRowStatus::Keep));

    EXPECT_EQ(Engine.Logs().GamesMemo(4), QStringLiteral(" 信号種別:BIG  獲得枚数:0枚 "));
}

TEST_F(CaptureLogWriterTest, MemoOfTheLastGameOfAFullLogIsRefused) {
    // The games memo takes indices 0 to 999,999, so 1,000,000 and -1 are refused. The last index
    // gets its text after a separating space.
    EXPECT_FALSE(Writer().GamesLogMemo_AddBonusText(1'000'000, QStringLiteral("x")));
    EXPECT_FALSE(Writer().GamesLogMemo_AddBonusText(-1, QStringLiteral("x")));
    EXPECT_TRUE(Writer().GamesLogMemo_AddBonusText(999'999, QStringLiteral("x")));
    EXPECT_EQ(Engine.Logs().GamesMemo(999'999), QStringLiteral(" x"));
}

TEST(GamesLogMemoTest, AddedTextIsCutTo256Characters) {
    struct TCase {
        const char* Name;
        QString Memo;
        QString Add;
        QString Expected;
    };
    const QString memo250(250, QLatin1Char('m'));
    const QString add20(20, QLatin1Char('a'));
    const QString pair = QString::fromUtf8("\xF0\x9F\x8E\xB0"); // one character, two UTF-16 units
    const std::vector<TCase> cases{
        {"empty memo", {}, QStringLiteral("BIG"), QStringLiteral(" BIG")},
        {"long memo", memo250, add20, memo250 + QLatin1Char(' ') + QString(5, QLatin1Char('a'))},
        {"memo at the limit", QString(256, QLatin1Char('m')), add20, QString(256, QLatin1Char('m'))},
        {"no half character", QString(254, QLatin1Char('m')), pair,
         QString(254, QLatin1Char('m')) + QLatin1Char(' ')},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The function adds a space and the text, then cuts the result to 256 UTF-16 units. For
        // example, 250 m's plus the space leave room for 5 of the 20 a's, and a memo already at
        // 256 gains nothing, not even the space. After 254 m's and the space only one unit is
        // free, so the two-unit character is dropped whole rather than split.
        const QString result = AddBonusTextToMemo(c.Memo, c.Add);
        EXPECT_EQ(result, c.Expected);
        EXPECT_LE(result.size(), 256);
    }
}

TEST(GamesLogMemoTest, StartTextFromTheEnabledItems) {
    TGamesLogMemoSetting all;
    all.BonusAddText_Enabled = true;
    all.BonusAddText_BonusStart_AddItem_BonusSignalType_Enabled = true;
    all.BonusAddText_BonusStart_AddItem_NowGames1st_Enabled = true;
    all.BonusAddText_BonusStart_AddItem_NowGames2nd_Enabled = true;
    all.BonusAddText_BonusStart_AddItem_BonusCaption_Enabled = true;
    TGamesLogMemoSetting captionOnly;
    captionOnly.BonusAddText_Enabled = true;
    captionOnly.BonusAddText_BonusStart_AddItem_BonusCaption_Enabled = true;
    // A copy of all with only the master switch off, which empties the whole text.
    TGamesLogMemoSetting off = all;
    off.BonusAddText_Enabled = false;
    TGamesValue games;
    games.NowGames_Games1st = 123;
    games.NowGames_Games2nd = 45;
    const QString caption = QStringLiteral("ＢＩＧ");

    struct TCase {
        const char* Name;
        TGamesLogMemoSetting Setting;
        std::uint16_t Signal;
        TBonusStartAssignment Assignment;
        QString Expected;
    };
    // Each enabled item is followed by a space. A BIG start writes the caption with a full-width
    // colon and other types with a plain one. A start still being judged replaces the caption item
    // with a fixed text, and an unknown signal value prints xxx for its type.
    const std::vector<TCase> cases{
        {"all items", all, SignalBit_BIG, TBonusStartAssignment::CounterKnown,
         QStringLiteral("信号種別:BIG ボーナス間1:123G ボーナス間2:45G ＢＩＧ：開始 ")},
        {"other types take a plain colon", captionOnly, SignalBit_REG, TBonusStartAssignment::CounterKnown,
         QStringLiteral("ＢＩＧ:開始 ")},
        {"being judged", captionOnly, SignalBit_BIG, TBonusStartAssignment::BeingJudged,
         QStringLiteral("ボーナス判断開始 ")},
        {"texts off", off, SignalBit_BIG, TBonusStartAssignment::CounterKnown, QString()},
        {"unknown signal", all, 0x30, TBonusStartAssignment::BeingJudged,
         QStringLiteral("信号種別:xxx ボーナス間1:123G ボーナス間2:45G ボーナス判断開始 ")},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(BonusStartMemoText(c.Setting, c.Signal, games, c.Assignment, caption), c.Expected);
    }
}

TEST(GamesLogMemoTest, EndTextFromTheEnabledItems) {
    TGamesLogMemoSetting setting;
    setting.BonusAddText_Enabled = true;
    setting.BonusAddText_BonusEnd_AddItem_BonusSignalType_Enabled = true;
    setting.BonusAddText_BonusEnd_AddItem_BonusJudgmentResult_Enabled = true;
    setting.BonusAddText_BonusEnd_AddItem_BonusGetCoins_Enabled = true;
    const TGamesValue games;
    const QString caption = QStringLiteral("SIN");

    struct TCase {
        TBonusEndJudgement Judgement;
        QString Expected;
    };
    // The judgement picks the caption item. A bonus counted at start gives the caption and then
    // the end mark, a judged and counted one gives the judge-end text and then the caption, and a
    // missed one gives a fixed not-reached text instead of the caption. The coin figure keeps its
    // sign.
    const std::vector<TCase> cases{
        {TBonusEndJudgement::CountedAtStart, QStringLiteral("信号種別:ART SIN:終了 獲得枚数:-12枚 ")},
        {TBonusEndJudgement::JudgedCounted,
         QStringLiteral("信号種別:ART ボーナス判断終了:SIN 獲得枚数:-12枚 ")},
        {TBonusEndJudgement::JudgedMissed,
         QStringLiteral("信号種別:ART ボーナス判断終了:枚数未達 獲得枚数:-12枚 ")},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Judgement));
        EXPECT_EQ(BonusEndMemoText(setting, SignalBit_ART, games, c.Judgement, caption, -12), c.Expected);
    }
}

} // namespace
