/*
 * Tests how TBouLinkSetting is written to and read from an XML document whose root is
 * BouLinkSetting and whose sections hold keys as same-named child elements with a Name attribute.
 * Document and Key build such input by hand, so a test can give one key at a time and leave the
 * rest to defaults. The tests cover defaults for missing keys, a full round trip through bytes and
 * a file, section and key order, an older section name, out-of-range values, the games-item cap,
 * and input that is not a document.
 */
#include "core/settingsdocument.h"
#include "core/xmlinifile.h"
#include "speechlink/boulinksetting.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray Document(const QString& body) {
    // Wraps the body in the XML declaration and the root element, with CRLF line ends.
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<BouLinkSetting>\r\n") + body +
            QStringLiteral("</BouLinkSetting>\r\n"))
        .toUtf8();
}

QString Key(const QString& section, const QString& name, const QString& value) {
    // Key("ArriveGames", "SendCycle", "0") gives an ArriveGames section holding one ArriveGames
    // element with Name="SendCycle" and text 0.
    return QStringLiteral("  <%1>\r\n    <%1 Name=\"%2\">%3</%1>\r\n  </%1>\r\n").arg(section, name, value);
}

TBouLinkSetting Read(const QByteArray& bytes) {
    const std::optional<TBouLinkSetting> setting = BouLinkSettingDocument::FromBytes(bytes);
    // A parse failure is recorded, but the test goes on with a default setting.
    EXPECT_TRUE(setting.has_value());
    return setting.value_or(TBouLinkSetting{});
}

// Moves fields off their defaults: alternating switches, a text with <&> that must survive XML
// escaping, empty and padded texts, and limits (1000 coins, period 10) that the range checks
// accept.
TBouLinkSetting EverythingChanged() {
    TBouLinkSetting s;
    s.Connection = {QStringLiteral("speech.local"), 50099, QStringLiteral("12")};
    s.BouLinkStatusEnabled = true;
    for (int i = 0; i < BouLinkBonusCounterCount; ++i) {
        s.BonusStartMessage_Counter[i] = {i % 2 == 0, QStringLiteral("start %1 <&>").arg(i)};
        s.BonusEndMessage_Counter[i] = {i % 2 == 1, QStringLiteral("end %1").arg(i)};
    }
    s.BonusStartMessage_PayoutCheck = {true, QStringLiteral("pc")};
    s.BonusEndMessage_UnReadchedThreshold = {true, QString()};
    s.GamesMessageBase = {true, QStringLiteral("base [G]")};
    s.GamesMessageItem = {{100, QStringLiteral("a")}, {250, QString()}, {2500, QStringLiteral("  spaced  ")}};
    s.ArriveGamesMessage = {true, TBouLinkGamesCountType::blgctAllStartGames,
                            TBouLinkArriveGamesCycle::blagc500G, QStringLiteral("arrive")};
    TBouLinkRemainGames& r = s.RemainGamesMessage;
    r.CountType = TBouLinkGamesCountType::blgctAllStartGames;
    r.RemainGamesValue = 100000;
    r.RemainSendEnabled = r.RemainSend500G = r.RemainSend200G = r.RemainSend50G = true;
    r.LastSendEnabled = r.LastSend_CountDown_Enabled = true;
    r.LastSend_CountDown_ValueIndex = 2;
    s.UpdateHighestTotalCoinMessage.UpdateCoinsSendEnabled = true;
    s.UpdateHighestTotalCoinMessage.UpdateCoinsSendTiming[3] = false;
    s.UpdateBestContinuousCoinMessage.UpdateCoinsSendTiming[10] = false;
    TBouLinkUpdateTotalCoinIn& l = s.UpdateLimitTotalCoinIn;
    l.CycleSendEnabled = l.CountDownSendEnabled = true;
    l.CycleCountIndex = 0;
    l.LimitTotalCoinInCount = 1000;
    l.LimitNoticePeriodCount = 10;
    return s;
}

} // namespace

TEST(BouLinkSettingDocument, MissingKeysTakeTheDefaults) {
    // An empty body gives the default setting; the lines below pin the default values the other
    // tests rely on.
    const TBouLinkSetting s = Read(Document(QString()));
    EXPECT_EQ(s, TBouLinkSetting{});
    EXPECT_EQ(s.Connection.LinkHost, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(s.Connection.LinkPort, 50001);
    EXPECT_EQ(s.BonusStartMessage_Counter[2].SendMessage, QStringLiteral("[C3]回目の[T3]、スタ'ートです。"));
    EXPECT_EQ(s.BonusEndMessage_Counter[5].SendMessage, QStringLiteral("[T6]終了しました。"));
    EXPECT_EQ(s.ArriveGamesMessage.CountType, TBouLinkGamesCountType::blgctTotalGames);
    EXPECT_EQ(s.ArriveGamesMessage.SendCycle, TBouLinkArriveGamesCycle::blagc1000G);
    EXPECT_EQ(s.RemainGamesMessage.RemainGamesValue, 3000);
    EXPECT_EQ(s.RemainGamesMessage.LastSend_CountDown_ValueIndex, 1);
    EXPECT_TRUE(s.UpdateBestHoldingCoinMessage.UpdateCoinsSendTiming[1]);
    EXPECT_TRUE(s.UpdateBestHoldingCoinMessage.UpdateCoinsSendTiming[10]);
    EXPECT_FALSE(s.UpdateBestHoldingCoinMessage.UpdateCoinsSendEnabled);
    EXPECT_EQ(s.UpdateLimitTotalCoinIn.CycleCountIndex, 1);
    EXPECT_EQ(s.UpdateLimitTotalCoinIn.LimitTotalCoinInCount, 30000);
    EXPECT_EQ(s.UpdateLimitTotalCoinIn.LimitNoticePeriodCount, 30);
}

TEST(BouLinkSettingDocument, WrittenDocumentReadsBackTheSame) {
    const TBouLinkSetting s = EverythingChanged();
    // A round trip through bytes, and through SaveFile and LoadFile, must give back an equal
    // setting.
    EXPECT_EQ(Read(BouLinkSettingDocument::ToBytes(s)), s);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.BouLinkSetting"));
    ASSERT_TRUE(BouLinkSettingDocument::SaveFile(s, path));
    EXPECT_EQ(BouLinkSettingDocument::LoadFile(path), s);
}

TEST(BouLinkSettingDocument, SectionsAndKeysInTheirOrder) {
    // Parses the written bytes with the general settings parser and lists section and key names
    // through TXmlIniFile.
    const std::optional<QDomDocument> document =
        SettingsDocument::Parse(BouLinkSettingDocument::ToBytes(EverythingChanged()));
    ASSERT_TRUE(document);
    EXPECT_EQ(document->documentElement().tagName(), QStringLiteral("BouLinkSetting"));
    const TXmlIniFile ini(document->documentElement());
    // Sections come in writing order and each key list keeps its own order; bonus counters are
    // numbered from 1, games items from 0, and coin timings from 1 to 10.
    EXPECT_EQ(ini.ReadSections(),
              (QStringList{"BouyomiChanLink", "BonusStart", "BonusEnd", "GamesMessage", "ArriveGames",
                           "RemainLastGames", "HighestTotalCoin", "BestHoldingCoin", "BestContinuousCoin",
                           "LimitTotalCoinIn", "LimitTotalCoinInCountDown"}));
    EXPECT_EQ(ini.ReadSection(QStringLiteral("BouyomiChanLink")),
              (QStringList{"LinkHost", "LinkPort", "VoiceID", "BouLinkStatusEnabled"}));
    EXPECT_EQ(ini.ReadSection(QStringLiteral("BonusStart")).mid(0, 3),
              (QStringList{"Counter1SendEnabled", "Counter1SendMessage", "Counter2SendEnabled"}));
    // The below-threshold pair comes after six counters with two keys each (12 keys).
    EXPECT_EQ(ini.ReadSection(QStringLiteral("BonusEnd")).mid(12),
              (QStringList{"UnReadchedThresholdSendEnabled", "UnReadchedThresholdSendMessage"}));
    // ItemCount comes before the items, and EverythingChanged's three items give indexes 0 to 2.
    EXPECT_EQ(
        ini.ReadSection(QStringLiteral("GamesMessage")),
        (QStringList{"SendEnabled", "SendMessage", "ItemCount", "MessageItem0_Games", "MessageItem0_Text",
                     "MessageItem1_Games", "MessageItem1_Text", "MessageItem2_Games", "MessageItem2_Text"}));
    EXPECT_EQ(ini.ReadSection(QStringLiteral("ArriveGames")),
              (QStringList{"CountType", "SendCycle", "SendEnabled", "SendMessage"}));
    EXPECT_EQ(ini.ReadSection(QStringLiteral("RemainLastGames")),
              (QStringList{"CountType", "RemainGamesValue", "RemainSendEnabled", "RemainSendMessage",
                           "RemainSend500G", "RemainSend400G", "RemainSend300G", "RemainSend200G",
                           "RemainSend100G", "RemainSend50G", "LastSendEnabled", "LastSendMessage",
                           "LastSend_CountDown_Enabled", "LastSend_CountDown_ValueIndex"}));
    // Each coin record section has SendEnabled, SendMessage and ten timing switches.
    EXPECT_EQ(ini.ReadSection(QStringLiteral("BestHoldingCoin")),
              (QStringList{"SendEnabled", "SendMessage", "SendTiming1", "SendTiming2", "SendTiming3",
                           "SendTiming4", "SendTiming5", "SendTiming6", "SendTiming7", "SendTiming8",
                           "SendTiming9", "SendTiming10"}));
    // The inserted-coin cycle and the count-down are stored in two separate sections.
    EXPECT_EQ(ini.ReadSection(QStringLiteral("LimitTotalCoinIn")),
              (QStringList{"SendEnabled", "SendMessage", "SendCycleIndex"}));
    EXPECT_EQ(ini.ReadSection(QStringLiteral("LimitTotalCoinInCountDown")),
              (QStringList{"SendEnabled", "SendMessage", "LimitTotalCoinInCount", "LimitNoticePeriodCount",
                           "LimitJustMessage", "LimitOverMessage"}));
}

TEST(BouLinkSettingDocument, OlderBestTotalCoinSectionIsReadInPlaceOfHighestTotalCoin) {
    const TBouLinkSetting s = Read(Document(
        Key(QStringLiteral("HighestTotalCoin"), QStringLiteral("SendMessage"), QStringLiteral("new")) +
        Key(QStringLiteral("BestTotalCoin"), QStringLiteral("SendMessage"), QStringLiteral("old"))));
    // When both sections are present, the older BestTotalCoin value is the one kept.
    EXPECT_EQ(s.UpdateHighestTotalCoinMessage.UpdateCoinsSendMessage, QStringLiteral("old"));
}

TEST(BouLinkSettingDocument, OutOfRangeValuesReadAsTheirDefaults) {
    struct TCase {
        QString Section;
        QString Name;
        QString Value;
        std::function<bool(const TBouLinkSetting&)> Check;
    };
    // CountType 5 or 2 and SendCycle -1 fall back to their defaults, while SendCycle 0 maps to
    // 500. SendCycleIndex 9 gives 1, ports 80 and 70000 give 50001 while 49152 is kept, and 10
    // remaining games gives 3000. A 100000 limit and a notice period of 9 give 30000 and 30. An
    // empty timing keeps its default true, "no" reads false, and an empty message stays empty
    // instead of taking the default template.
    const std::vector<TCase> cases{
        {"ArriveGames", "CountType", "5",
         [](const TBouLinkSetting& s) {
             return s.ArriveGamesMessage.CountType == TBouLinkGamesCountType::blgctTotalGames;
         }},
        {"ArriveGames", "SendCycle", "-1",
         [](const TBouLinkSetting& s) {
             return s.ArriveGamesMessage.SendCycle == TBouLinkArriveGamesCycle::blagc1000G;
         }},
        {"ArriveGames", "SendCycle", "0",
         [](const TBouLinkSetting& s) {
             return s.ArriveGamesMessage.SendCycle == TBouLinkArriveGamesCycle::blagc500G;
         }},
        {"RemainLastGames", "CountType", "2",
         [](const TBouLinkSetting& s) {
             return s.RemainGamesMessage.CountType == TBouLinkGamesCountType::blgctTotalGames;
         }},
        {"LimitTotalCoinIn", "SendCycleIndex", "9",
         [](const TBouLinkSetting& s) { return s.UpdateLimitTotalCoinIn.CycleCountIndex == 1; }},
        {"BouyomiChanLink", "LinkPort", "80",
         [](const TBouLinkSetting& s) { return s.Connection.LinkPort == 50001; }},
        {"BouyomiChanLink", "LinkPort", "70000",
         [](const TBouLinkSetting& s) { return s.Connection.LinkPort == 50001; }},
        {"BouyomiChanLink", "LinkPort", "49152",
         [](const TBouLinkSetting& s) { return s.Connection.LinkPort == 49152; }},
        {"RemainLastGames", "RemainGamesValue", "10",
         [](const TBouLinkSetting& s) { return s.RemainGamesMessage.RemainGamesValue == 3000; }},
        {"LimitTotalCoinInCountDown", "LimitTotalCoinInCount", "100000",
         [](const TBouLinkSetting& s) { return s.UpdateLimitTotalCoinIn.LimitTotalCoinInCount == 30000; }},
        {"LimitTotalCoinInCountDown", "LimitNoticePeriodCount", "9",
         [](const TBouLinkSetting& s) { return s.UpdateLimitTotalCoinIn.LimitNoticePeriodCount == 30; }},
        {"HighestTotalCoin", "SendTiming4", "",
         [](const TBouLinkSetting& s) { return s.UpdateHighestTotalCoinMessage.UpdateCoinsSendTiming[4]; }},
        {"HighestTotalCoin", "SendTiming4", "no",
         [](const TBouLinkSetting& s) { return !s.UpdateHighestTotalCoinMessage.UpdateCoinsSendTiming[4]; }},
        {"BonusStart", "Counter1SendMessage", "",
         [](const TBouLinkSetting& s) { return s.BonusStartMessage_Counter[0].SendMessage.isEmpty(); }},
    };
    for (const TCase& c : cases)
        EXPECT_TRUE(c.Check(Read(Document(Key(c.Section, c.Name, c.Value)))))
            << c.Section.toStdString() << "/" << c.Name.toStdString() << "=" << c.Value.toStdString();
}

TEST(BouLinkSettingDocument, GamesItemsAreCappedAtFiftyAndDropNonPositiveGames) {
    QString keys;
    // ItemCount says 60, but only items 0 to 49 are read, and those with zero or negative games
    // are dropped.
    keys += QStringLiteral("    <GamesMessage Name=\"ItemCount\">60</GamesMessage>\r\n");
    for (int i = 0; i < 60; ++i) {
        // Item 3 gets 0 games and item 4 gets -7; every other item gets 10 plus its index.
        const int games = i == 3 ? 0 : (i == 4 ? -7 : 10 + i);
        keys += QStringLiteral("    <GamesMessage Name=\"MessageItem%1_Games\">%2</GamesMessage>\r\n")
                    .arg(i)
                    .arg(games);
        keys += QStringLiteral("    <GamesMessage Name=\"MessageItem%1_Text\">t%1</GamesMessage>\r\n").arg(i);
    }
    const TBouLinkSetting s = Read(
        Document(QStringLiteral("  <GamesMessage>\r\n") + keys + QStringLiteral("  </GamesMessage>\r\n")));
    ASSERT_EQ(s.GamesMessageItem.size(), 48u); // items 0-49, less the two without games
    // With items 3 and 4 dropped, index 3 holds item 5 (15 games, text t5), and the last item kept
    // is item 49 with 59 games.
    EXPECT_EQ(s.GamesMessageItem[3].Games, 15);
    EXPECT_EQ(s.GamesMessageItem[3].SendMessage, QStringLiteral("t5"));
    EXPECT_EQ(s.GamesMessageItem.back().Games, 59);

    // A count that promises more items than the document has reads the missing ones as dropped.
    const TBouLinkSetting short_ = Read(Document(Key("GamesMessage", "ItemCount", "5")));
    EXPECT_TRUE(short_.GamesMessageItem.empty());
}

TEST(BouLinkSettingDocument, BrokenBytesAreNotADocument) {
    // Unclosed markup and empty bytes give no setting.
    EXPECT_FALSE(BouLinkSettingDocument::FromBytes(QByteArray("<BouLinkSetting><unclosed>")).has_value());
    EXPECT_FALSE(BouLinkSettingDocument::FromBytes(QByteArray()).has_value());
    QString error;
    // A missing file fails and leaves an error text.
    EXPECT_FALSE(BouLinkSettingDocument::LoadFile(QStringLiteral("/nonexistent/x.BouLinkSetting"), &error));
    EXPECT_FALSE(error.isEmpty());
}
