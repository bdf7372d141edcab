/*
 * Tests the byte layout of one message sent to the speech program and the rules that turn game and
 * coin figures into texts to read. BouLinkWire::Message frames a UTF-8 text with a 15-byte header
 * and a CRLF. TBouLinkMessages reads the fixture's Setting as it is at each call, since tests
 * change the setting after building it, and it remembers which values it has already read. Most
 * tests therefore feed a sequence of values and expect each point to be read once. Tests that loop
 * over cases call CountReset first to forget what the previous case read.
 */
#include "speechlink/boulinkmessages.h"
#include "speechlink/boulinkwire.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Both totals get the same value so the games rules fire whichever count type the setting chooses.
TGamesValue TotalGames(std::int32_t total) {
    TGamesValue games;
    games.Total_TotalGames = total;
    games.Total_AllStartGames = total;
    return games;
}

// Runs one value after another through a rule and gathers the texts of each call.
template <typename TCall>
std::vector<QStringList> Sequence(const std::vector<std::int32_t>& values, TCall call) {
    std::vector<QStringList> out;
    for (const std::int32_t value : values)
        out.push_back(call(value));
    return out;
}

// Counter i (from 0) gets count (i+1)*10 and caption CAP(i+1); for example, index 1 gives "20" and
// "CAP2".
TBouLinkCounterTexts SampleCounterTexts() {
    TBouLinkCounterTexts texts;
    for (int i = 0; i < BouLinkBonusCounterCount; ++i) {
        texts.Counts[i] = QString::number((i + 1) * 10);
        texts.Captions[i] = QStringLiteral("CAP%1").arg(i + 1);
    }
    return texts;
}

} // namespace

TEST(BouLinkWire, TestMessageIsHeaderNineBytesAndLineEnd) {
    const QByteArray bytes = BouLinkWire::Message(QStringLiteral("テスト"), 0);
    // 26 = 15 header bytes + 9 UTF-8 bytes for the three katakana (3 bytes each) + 2 for CRLF.
    ASSERT_EQ(bytes.size(), 26);
    const QByteArray expectedHeader = QByteArray::fromHex("0100"
                                                          "ffff"
                                                          "ffff"
                                                          "ffff"
                                                          "0000"
                                                          "00"
                                                          "09000000");
    EXPECT_EQ(bytes.left(15), expectedHeader);
    EXPECT_EQ(bytes.mid(15, 9), QStringLiteral("テスト").toUtf8());
    EXPECT_EQ(bytes.right(2), QByteArray("\r\n"));
}

TEST(BouLinkWire, VoiceBytesCarryTheVoiceNumber) {
    struct TCase {
        QString VoiceId;
        std::uint16_t Expected;
    };
    // An empty, non-numeric or above-16-bit voice id gives voice 0; surrounding spaces are trimmed
    // before the number is read.
    const TCase cases[] = {
        {QString(), 0},
        {QStringLiteral("10"), 10},
        {QStringLiteral("65535"), 65535},
        {QStringLiteral("65536"), 0},
        {QStringLiteral("abc"), 0},
        {QStringLiteral(" 7 "), 7},
    };
    for (const TCase& c : cases) {
        const QByteArray bytes = BouLinkWire::Message(QStringLiteral("a"), BouLinkVoiceNumber(c.VoiceId));
        // The voice number sits as a little-endian 16-bit value at byte offset 8 of the header.
        EXPECT_EQ(qFromLittleEndian<quint16>(bytes.constData() + 8), c.Expected) << c.VoiceId.toStdString();
    }
}

TEST(BouLinkWire, LengthCountsUtf8BytesOfTheTextOnly) {
    const QString text = QStringLiteral("現在1000ゲーム目。");
    const QByteArray bytes = BouLinkWire::Message(text, 3);
    // The 32-bit little-endian length at offset 11 counts the UTF-8 bytes of the text only, not
    // characters, header or CRLF.
    EXPECT_EQ(qFromLittleEndian<quint32>(bytes.constData() + 11), static_cast<quint32>(text.toUtf8().size()));
    EXPECT_EQ(bytes.size(), 15 + text.toUtf8().size() + 2);
}

class BouLinkMessagesTest : public ::testing::Test {
protected:
    TBouLinkSetting Setting;
    TBouLinkMessages Messages{Setting};
};

// [Cn] takes the count and [Tn] the caption of counter n, which is index n-1; the default start
// template gives "20回目のCAP2、スタ'ートです。" for index 1.
TEST_F(BouLinkMessagesTest, BonusTemplatesFillCountersAndCaptions) {
    const TBouLinkCounterTexts texts = SampleCounterTexts();
    Setting.BonusStartMessage_Counter[1].SendEnabled = true;
    Setting.BonusEndMessage_Counter[1].SendEnabled = true;
    Setting.BonusStartMessage_Counter[2].SendEnabled = false;

    EXPECT_EQ(Messages.BonusStartMessage(1, texts),
              QStringList{QStringLiteral("20回目のCAP2、スタ'ートです。")});
    EXPECT_EQ(Messages.BonusEndMessage(1, texts), QStringList{QStringLiteral("CAP2終了しました。")});
    EXPECT_TRUE(Messages.BonusStartMessage(2, texts).isEmpty()); // switch off
    // Indexes past the last counter, and negative ones other than -1, read nothing.
    EXPECT_TRUE(Messages.BonusStartMessage(6, texts).isEmpty()); // no such counter
    EXPECT_TRUE(Messages.BonusStartMessage(-2, texts).isEmpty());

    // Every occurrence of every placeholder, counter 1 next to counter 6.
    Setting.BonusStartMessage_Counter[0] = {true, QStringLiteral("[C1][C6][T1][C1][T6]")};
    // Trace: [C1] gives 10, [C6] gives 60, [T1] gives CAP1, [C1] gives 10 again and [T6] gives
    // CAP6, so the result is 1060CAP110CAP6.
    EXPECT_EQ(Messages.BonusStartMessage(0, texts), QStringList{QStringLiteral("1060CAP110CAP6")});
}

// Counter index -1 selects the payout-check start text and the below-threshold end text, each off
// until its own switch is set.
TEST_F(BouLinkMessagesTest, CoinJudgedStartAndBelowThresholdEndUseTheirOwnTexts) {
    const TBouLinkCounterTexts texts = SampleCounterTexts();
    EXPECT_TRUE(Messages.BonusStartMessage(-1, texts).isEmpty());
    Setting.BonusStartMessage_PayoutCheck.SendEnabled = true;
    Setting.BonusEndMessage_UnReadchedThreshold.SendEnabled = true;
    EXPECT_EQ(Messages.BonusStartMessage(-1, texts), QStringList{BouLinkTexts::DefaultBonusStartPayoutCheck});
    EXPECT_EQ(Messages.BonusEndMessage(-1, texts),
              QStringList{BouLinkTexts::DefaultBonusEndUnReadchedThreshold});
}

// Items match the first games counter exactly; a match reads the base text with the count, then
// the item text with [G] replaced by the count, so 200 gives "現在200ゲーム目。200!".
TEST_F(BouLinkMessagesTest, GamesCounter1ItemReadsOnceWhenTheCounterReachesIt) {
    Setting.GamesMessageBase.SendEnabled = true;
    Setting.GamesMessageItem = {
        {100, QStringLiteral("一つ目")}, {200, QStringLiteral("[G]!")}, {100, QStringLiteral("後の方")}};
    TGamesValue games;
    const auto at = [&](std::int32_t now) {
        games.NowGames_Games1st = now;
        return Messages.GamesMessage(games);
    };
    EXPECT_TRUE(at(99).isEmpty());
    // The last item with the value wins.
    EXPECT_EQ(at(100), QStringList{QStringLiteral("現在100ゲーム目。後の方")});
    // A value equal to the one just read is not read again, so a counter that stays at 100 speaks
    // once.
    EXPECT_TRUE(at(100).isEmpty()); // the same value in the next game
    EXPECT_EQ(at(200), QStringList{QStringLiteral("現在200ゲーム目。200!")});

    Setting.GamesMessageBase.SendEnabled = false;
    // The base switch also gates the items: 100 reads nothing with it off.
    EXPECT_TRUE(at(100).isEmpty());
}

TEST_F(BouLinkMessagesTest, MilestonesReadOncePerValue) {
    struct TCase {
        TBouLinkArriveGamesCycle Cycle;
        std::vector<std::int32_t> Totals;
        std::vector<QStringList> Expected;
    };
    const QString m500 = QStringLiteral("現在トータル500ゲーム目です。");
    const QString m1000 = QStringLiteral("現在トータル1000ゲーム目です。");
    const QString m2000 = QStringLiteral("現在トータル2000ゲーム目です。");
    // In these cases a total reads only when it equals a multiple of the cycle not yet read: 2000
    // with the 1000 cycle, 500 and 1000 with the 500 cycle. A repeated 2000, and 500 under the
    // 1000 cycle, read nothing.
    const TCase cases[] = {
        {TBouLinkArriveGamesCycle::blagc1000G, {1999, 2000, 2000, 2001}, {{}, {m2000}, {}, {}}},
        {TBouLinkArriveGamesCycle::blagc500G, {499, 500, 501, 1000}, {{}, {m500}, {}, {m1000}}},
        {TBouLinkArriveGamesCycle::blagc1000G, {0, 500, 1000}, {{}, {}, {m1000}}},
    };
    for (const TCase& c : cases) {
        Messages.CountReset();
        Setting.ArriveGamesMessage.SendEnabled = true;
        Setting.ArriveGamesMessage.SendCycle = c.Cycle;
        EXPECT_EQ(Sequence(c.Totals, [&](std::int32_t t) { return Messages.GamesMessage(TotalGames(t)); }),
                  c.Expected);
    }
}

// CountType picks which total is watched: 999 all-start games reads nothing although the plain
// total is 1000, and 1000 all-start games reads although the plain total is 1001.
TEST_F(BouLinkMessagesTest, MilestonesFollowTheChosenTotal) {
    Setting.ArriveGamesMessage.SendEnabled = true;
    Setting.ArriveGamesMessage.CountType = TBouLinkGamesCountType::blgctAllStartGames;
    TGamesValue games;
    games.Total_TotalGames = 1000;
    games.Total_AllStartGames = 999;
    EXPECT_TRUE(Messages.GamesMessage(games).isEmpty());
    games.Total_AllStartGames = 1000;
    games.Total_TotalGames = 1001;
    EXPECT_EQ(Messages.GamesMessage(games).size(), 1);
}

TEST_F(BouLinkMessagesTest, RemainingGamesReadAtTheChosenPoints) {
    TBouLinkRemainGames& r = Setting.RemainGamesMessage;
    r.RemainGamesValue = 3000;
    r.RemainSendEnabled = true;
    r.RemainSend500G = true;
    r.RemainSend50G = true;
    r.RemainSend100G = false;
    // Target 3000: 2500 leaves 500 and reads once; 2900 leaves 100, but that switch is off; 2950
    // leaves 50; 2951 leaves 49 and reads nothing.
    const std::vector<QStringList> out = Sequence({2499, 2500, 2500, 2900, 2950, 2951}, [&](std::int32_t t) {
        return Messages.GamesMessage(TotalGames(t));
    });
    const std::vector<QStringList> expected{{}, {QStringLiteral("残り500ゲームです。")}, {},
                                            {}, {QStringLiteral("残り50ゲームです。")},  {}};
    EXPECT_EQ(out, expected);
}

TEST_F(BouLinkMessagesTest, LastGamesCountDownThenTheLastGameText) {
    struct TCase {
        std::int32_t ValueIndex;
        std::int32_t FirstNumber; // the first total that reads a number
    };
    // ValueIndex sets where the count-down starts: 10, 5, 3 and 1 games left for indexes 0, 1, 2
    // and 7 (3000 minus FirstNumber).
    const TCase cases[] = {{0, 2990}, {1, 2995}, {2, 2997}, {7, 2999}};
    for (const TCase& c : cases) {
        Messages.CountReset();
        TBouLinkRemainGames& r = Setting.RemainGamesMessage;
        r.RemainGamesValue = 3000;
        r.LastSendEnabled = true;
        r.LastSend_CountDown_Enabled = true;
        r.LastSend_CountDown_ValueIndex = c.ValueIndex;
        QStringList heard;
        // Every total from 2980 to 3001 is fed; the count-down reads the games left, 3000 reads
        // the last-game text, and 3001 reads nothing.
        for (std::int32_t total = 2980; total <= 3001; ++total)
            heard << Messages.GamesMessage(TotalGames(total));
        QStringList expected;
        for (std::int32_t total = c.FirstNumber; total < 3000; ++total)
            expected << QString::number(3000 - total);
        expected << QStringLiteral("このゲームが最終ゲームです。");
        EXPECT_EQ(heard, expected) << "index " << c.ValueIndex;
    }
}

TEST_F(BouLinkMessagesTest, LastGameWithoutCountDownReadsOnlyTheTargetGame) {
    TBouLinkRemainGames& r = Setting.RemainGamesMessage;
    r.RemainGamesValue = 50;
    r.LastSendEnabled = true;
    r.LastSendMessage = QStringLiteral("[G]ゲーム目で終了");
    QStringList heard;
    for (std::int32_t total = 40; total <= 60; ++total)
        heard << Messages.GamesMessage(TotalGames(total));
    // Only total 50 reads, with [G] replaced by the target.
    EXPECT_EQ(heard, QStringList{QStringLiteral("50ゲーム目で終了")});
}

TEST_F(BouLinkMessagesTest, CoinRecordsReadEachThousandOnceUpToTenThousand) {
    struct TCase {
        TBouLinkCoinRecord Record;
        std::vector<std::int32_t> Coins;
        std::vector<QStringList> Expected;
    };
    // Each record reads the highest thousand reached and not yet read: the first call at 9999
    // reads 9000 alone, and 1900 reads nothing after 1500 read 1000. Totals above 10000 read
    // nothing after 10000 was read, a jump from -5 straight to 10500 reads nothing either, and a
    // negative value is silent.
    const TCase cases[] = {
        {TBouLinkCoinRecord::HighestTotalCoin,
         {0, 1500, 1900, 2100},
         {{},
          {QStringLiteral("最高差枚数が1000枚を超えました。")},
          {},
          {QStringLiteral("最高差枚数が2000枚を超えました。")}}},
        {TBouLinkCoinRecord::BestHoldingCoin,
         {9999, 10000, 10001, 12000},
         {{QStringLiteral("最高保持枚数が9000枚を超えました。")},
          {QStringLiteral("最高保持枚数が10000枚を超えました。")},
          {},
          {}}},
        {TBouLinkCoinRecord::BestContinuousCoin, {-5, 10500}, {{}, {}}},
    };
    for (const TCase& c : cases) {
        Messages.CountReset();
        Setting.UpdateHighestTotalCoinMessage.UpdateCoinsSendEnabled = true;
        Setting.UpdateBestHoldingCoinMessage.UpdateCoinsSendEnabled = true;
        Setting.UpdateBestContinuousCoinMessage.UpdateCoinsSendEnabled = true;
        EXPECT_EQ(Sequence(c.Coins, [&](std::int32_t v) { return Messages.UpdateCoinCount(c.Record, v); }),
                  c.Expected);
    }
}

// Timing index 2 stands for 2000: with it off, 2000 reads nothing yet still becomes the check
// point, so 2500 reads nothing and 3000 reads.
TEST_F(BouLinkMessagesTest, CoinRecordTimingSwitchSilencesThatThousandButMovesTheCheckPoint) {
    TBouLinkUpdateCoins& highest = Setting.UpdateHighestTotalCoinMessage;
    highest.UpdateCoinsSendEnabled = true;
    highest.UpdateCoinsSendTiming[2] = false;
    EXPECT_EQ(Messages.UpdateCoinCount(TBouLinkCoinRecord::HighestTotalCoin, 2000), QStringList{});
    EXPECT_EQ(Messages.UpdateCoinCount(TBouLinkCoinRecord::HighestTotalCoin, 2500), QStringList{});
    EXPECT_EQ(Messages.UpdateCoinCount(TBouLinkCoinRecord::HighestTotalCoin, 3000).size(), 1);
    // Each record keeps its own check point.
    Setting.UpdateBestHoldingCoinMessage.UpdateCoinsSendEnabled = true;
    EXPECT_EQ(Messages.UpdateCoinCount(TBouLinkCoinRecord::BestHoldingCoin, 1000).size(), 1);
}

// Limit 30000 and notice period 30: 29960 to 29969 read nothing, 29970 to 29999 count down from 30
// to 1, 30000 reads the just text and 30001 the over text with [L] as the limit, and later totals
// read nothing.
TEST_F(BouLinkMessagesTest, InsertedCoinLimitCountsDownThenReadsTheLimitAndTheOverOnce) {
    TBouLinkUpdateTotalCoinIn& l = Setting.UpdateLimitTotalCoinIn;
    l.CountDownSendEnabled = true;
    l.LimitTotalCoinInCount = 30000;
    l.LimitNoticePeriodCount = 30;
    l.LimitJustMessage = QStringLiteral("[L]枚になりました。");
    l.LimitOverMessage = QStringLiteral("[L]枚をオーバー");
    QStringList heard;
    for (std::int32_t total = 29960; total <= 30005; ++total)
        heard << Messages.UpdateTotalCoinIn(total);
    QStringList expected;
    for (std::int32_t remain = 30; remain >= 1; --remain)
        expected << QStringLiteral("残り%1枚です。").arg(remain);
    expected << QStringLiteral("30000枚になりました。") << QStringLiteral("30000枚をオーバー");
    EXPECT_EQ(heard, expected);

    // Back to the limit and over it again: the over text is read again, once.
    EXPECT_EQ(Messages.UpdateTotalCoinIn(30000), QStringList{QStringLiteral("30000枚になりました。")});
    EXPECT_EQ(Messages.UpdateTotalCoinIn(30002), QStringList{QStringLiteral("30000枚をオーバー")});
    EXPECT_EQ(Messages.UpdateTotalCoinIn(30003), QStringList{});
}

TEST_F(BouLinkMessagesTest, InsertedCoinCycleReadsEachStepOnce) {
    struct TCase {
        std::int32_t CycleIndex;
        std::vector<std::int32_t> Totals;
        std::vector<QStringList> Expected;
    };
    const auto text = [](int c) {
        return QStringList{QStringLiteral("投入枚数が%1枚を超えました。").arg(c)};
    };
    // Cycle index 0 steps by 1000 and index 1 by 3000; a jump over several steps (2001 to 5500)
    // reads only the latest step, 5000.
    const TCase cases[] = {
        {0,
         {999, 1000, 1002, 1999, 2001, 5500, 5999, 6000},
         {{}, text(1000), {}, {}, text(2000), text(5000), {}, text(6000)}},
        {1, {1000, 2999, 3001, 3002, 6000}, {{}, {}, text(3000), {}, text(6000)}},
    };
    for (const TCase& c : cases) {
        Messages.CountReset();
        Setting.UpdateLimitTotalCoinIn.CycleSendEnabled = true;
        Setting.UpdateLimitTotalCoinIn.CycleCountIndex = c.CycleIndex;
        EXPECT_EQ(Sequence(c.Totals, [&](std::int32_t t) { return Messages.UpdateTotalCoinIn(t); }),
                  c.Expected);
    }
}

// After CountReset every watcher reads again: games at 1000, a coin record at 1000 although its
// check point had reached 3000, and the inserted-coin over text at 30001.
TEST_F(BouLinkMessagesTest, CountResetForgetsGamesSeenAndCheckPoints) {
    Setting.ArriveGamesMessage.SendEnabled = true;
    Setting.UpdateHighestTotalCoinMessage.UpdateCoinsSendEnabled = true;
    Setting.UpdateLimitTotalCoinIn.CountDownSendEnabled = true;
    EXPECT_EQ(Messages.GamesMessage(TotalGames(1000)).size(), 1);
    EXPECT_EQ(Messages.UpdateCoinCount(TBouLinkCoinRecord::HighestTotalCoin, 3000).size(), 1);
    EXPECT_EQ(Messages.UpdateTotalCoinIn(30001).size(), 1);

    Messages.CountReset();
    EXPECT_EQ(Messages.GamesMessage(TotalGames(1000)).size(), 1);
    EXPECT_EQ(Messages.UpdateCoinCount(TBouLinkCoinRecord::HighestTotalCoin, 1000).size(), 1);
    EXPECT_EQ(Messages.UpdateTotalCoinIn(30001).size(), 1);
}
