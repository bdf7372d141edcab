/*
 * Checks the sub counter settings document and its companions. The XML settings set must
 * round-trip through bytes and files and be written in a fixed section and key order. Missing or
 * out-of-range keys must read back as defaults or limits, and other documents must be refused. The
 * plain-text state encoding and the key character index are checked as well.
 */
#include "core/settingsdocument.h"
#include "core/xmlinifile.h"
#include "subcounter/subcountersetting.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Moves many fields, including counter 6 and two states, away from their defaults, so the equality
// checks can catch a field that fails to round-trip. The caption's angle brackets and ampersand
// exercise XML escaping.
TSubCounterSettingSet ChangedSet() {
    TSubCounterSettingSet set;
    set.SESetting = {true, true};
    set.KeyAssign.Keys[3] = 7;
    set.KeyAssign.Keys[SubCounterSelectedUpKeySlot] = 1;
    set.GamePadAssign = {true, 1, true, 6, 7};
    TSubCounterSetting_NEW_v2& c = set.Counters[6];
    c.CounterCaption = QStringLiteral("ベル <&>");
    c.CounterTriggerType = TSubCounterTriggerType::scttPointMagSum;
    c.CounterRatioCalcBaseType = TSubCounterRatioCalcBaseType::scrcbtModeARTTotal;
    c.Manual_EnableMinusValue = true;
    c.PayoutCount_TriggerValue = 18;
    c.PayoutCount_ExceptBonusMode_REG = true;
    c.PayoutCount_ExceptBonusMode_OPT = true;
    c.AutoCountUp_TriggerValue = 15;
    c.AutoCountUp_NoReWrite = true;
    c.AutoCountUp_MaxValue = 32;
    c.AutoCountUp_MaxToReset = true;
    c.AutoCountDown_TriggerValue = 2;
    c.AutoCountDown_NoReWrite = true;
    c.AutoCountDown_StartValue = 100;
    c.AutoCountDown_CountStartInNextGame = true;
    c.CounterValueSum_CalcTargetCounter[1] = true;
    c.PointMagSum_CounterPointMag[2] = -10;
    c.SE_Enable_Start = true;
    c.SE_Enable_EndClear = true;
    set.Status[0] = {-25, false};
    set.Status[7] = {9999, true};
    return set;
}

// Checks the same set through the in-memory byte path and the file path, because both must keep
// every field.
TEST(SubCounterSettingDocument, RoundTripKeepsEverySetting) {
    const TSubCounterSettingSet set = ChangedSet();
    const std::optional<TSubCounterSettingSet> back =
        SubCounterSettingDocument::FromBytes(SubCounterSettingDocument::ToBytes(set));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, set);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.SubCounterSetting"));
    ASSERT_TRUE(SubCounterSettingDocument::SaveFile(set, path));
    const std::optional<TSubCounterSettingSet> loaded = SubCounterSettingDocument::LoadFile(path);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(*loaded, set);
}

// The default document also fixes the default values shown, such as 11 and 36 for the
// selected-counter keys and 16 for the auto count up maximum.
TEST(SubCounterSettingDocument, WritesSectionsAndKeysInTheDocumentOrder) {
    const QString text = QString::fromUtf8(SubCounterSettingDocument::ToBytes(TSubCounterSettingSet{}));
    const QStringList inOrder = {
        QStringLiteral("<SubCounterSetting>"),
        QStringLiteral("Name=\"Enabled_CursorMove\">False<"),
        QStringLiteral("Name=\"SubCounter1UpKey\">0<"),
        QStringLiteral("Name=\"SubCounter8DownKey\">0<"),
        QStringLiteral("Name=\"SubCounterSelectedUpKey\">11<"),
        QStringLiteral("Name=\"SubCounterSelectedDownKey\">36<"),
        QStringLiteral("Name=\"UseGamePad\">False<"),
        QStringLiteral("Name=\"CountDownButton\">1<"),
        QStringLiteral("<SubCounter1Setting>"),
        QStringLiteral("Name=\"Caption\">項目1<"),
        QStringLiteral("Name=\"PayoutCount_TriggerCount\">1<"),
        QStringLiteral("Name=\"AutoCountUp_MaxValue\">16<"),
        QStringLiteral("Name=\"CalcTargetCounter1\">False<"),
        QStringLiteral("Name=\"CounterPointMag1\">0<"),
        QStringLiteral("Name=\"CalcTargetCounter2\">False<"),
        QStringLiteral("Name=\"SE_Enable_EndClear\">False<"),
        QStringLiteral("<SubCounter8Setting>"),
        QStringLiteral("<SubCounterStatus>"),
        QStringLiteral("Name=\"SubCounter1Value\">0<"),
        QStringLiteral("Name=\"SubCounter1AutoCountEnabled\">False<"),
        QStringLiteral("Name=\"SubCounter8AutoCountEnabled\">False<"),
    };
    qsizetype at = 0;
    for (const QString& part : inOrder) {
        // Each search starts at the previous match, so the parts must appear in the listed order.
        // A part that is missing leaves the position unchanged, so the later parts are still
        // checked.
        const qsizetype found = text.indexOf(part, at);
        EXPECT_GE(found, 0) << part.toStdString();
        if (found >= 0)
            at = found;
    }
}

// Each written value lies just outside what the settings accept, for example key 37 (36 is the
// highest key index) and trigger count 19 where 18 is accepted. All of them must fall back to
// defaults.
TEST(SubCounterSettingDocument, MissingAndOutOfRangeKeysReadAsDefaults) {
    QDomDocument document = SettingsDocument::Create(SubCounterSettingDocument::RootTag);
    TXmlIniFile ini(document.documentElement());
    ini.WriteInteger(QStringLiteral("KeyAssign_Keyboard"), QStringLiteral("SubCounter1UpKey"), 37);
    ini.WriteInteger(QStringLiteral("KeyAssign_GamePad"), QStringLiteral("GamePadID"), 2);
    ini.WriteInteger(QStringLiteral("KeyAssign_GamePad"), QStringLiteral("CountUpButton"), 8);
    ini.WriteInteger(QStringLiteral("SubCounter2Setting"), QStringLiteral("TriggerType"), 6);
    ini.WriteInteger(QStringLiteral("SubCounter2Setting"), QStringLiteral("RatioCalcBaseType"), 9);
    ini.WriteInteger(QStringLiteral("SubCounter2Setting"), QStringLiteral("PayoutCount_TriggerCount"), 19);
    ini.WriteInteger(QStringLiteral("SubCounter2Setting"), QStringLiteral("AutoCountUp_MaxValue"), 1);
    ini.WriteInteger(QStringLiteral("SubCounter2Setting"), QStringLiteral("CounterPointMag3"), 11);
    ini.WriteString(QStringLiteral("SubCounter2Setting"), QStringLiteral("SE_Enable_Start"),
                    QStringLiteral("yes?"));
    ini.WriteInteger(QStringLiteral("SubCounterStatus"), QStringLiteral("SubCounter2Value"), 123456);
    const TSubCounterSettingSet set = SubCounterSettingDocument::Read(ini);
    TSubCounterSettingSet defaults;
    // A value that is too large is clamped instead of reset: 123456 reads as 9999.
    defaults.Status[1].CounterValue = 9999;
    EXPECT_EQ(set, defaults);
    EXPECT_EQ(set.Counters[4].CounterCaption, QStringLiteral("項目5"));
}

TEST(SubCounterSettingDocument, RefusesOtherDocumentsAndBrokenBytes) {
    // Well-formed XML with a different root is refused, just like bytes that are not XML.
    EXPECT_FALSE(
        SubCounterSettingDocument::FromBytes("<?xml version=\"1.0\"?><BouLinkSetting/>").has_value());
    EXPECT_FALSE(SubCounterSettingDocument::FromBytes("not xml").has_value());
    QString error;
    EXPECT_FALSE(
        SubCounterSettingDocument::LoadFile(QStringLiteral("/nonexistent/x.SubCounterSetting"), &error));
    // A failed file load must also fill in the error text.
    EXPECT_FALSE(error.isEmpty());
}

// State lines use a UTF-8 byte order mark and CRLF endings, and enabled is written as -1 for true
// and 0 for false. Decode must give back the same array.
TEST(SubCounterStatusText, EncodesTheStateLinesWithBomAndCrLf) {
    std::array<TSubCounterStatus, SubCounterCount> status{};
    status[0] = {12, false};
    status[1] = {-3, true};
    const QByteArray bytes = SubCounterStatusText::Encode(status);
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBFSubCounter1Value=12\r\nSubCounter1AutoCountEnabled=0\r\n"
                                 "SubCounter2Value=-3\r\nSubCounter2AutoCountEnabled=-1\r\n"));
    EXPECT_TRUE(bytes.endsWith("SubCounter8AutoCountEnabled=0\r\n"));
    EXPECT_EQ(SubCounterStatusText::Decode(bytes), status);
}

TEST(SubCounterStatusText, DecodeToleratesDamageAndRefusesNonsense) {
    // The input has LF-only endings, 1 for enabled, a non-numeric value, an oversized value and a
    // stray line.
    const auto partial = SubCounterStatusText::Decode("SubCounter3Value=77\nSubCounter3AutoCountEnabled="
                                                      "1\nSubCounter4Value=x\nSubCounter5Value=99999\nnoise");
    ASSERT_TRUE(partial.has_value());
    EXPECT_EQ((*partial)[2], (TSubCounterStatus{77, true}));
    // Counter 4's unreadable value reads as 0, and with no enabled line it stays disabled.
    EXPECT_EQ((*partial)[3], (TSubCounterStatus{0, false}));
    // 99999 is clamped to 9999, as in the XML reader.
    EXPECT_EQ((*partial)[4].CounterValue, 9999);
    // Empty input or all NUL bytes give no result at all, rather than an all-default array.
    EXPECT_FALSE(SubCounterStatusText::Decode("").has_value());
    EXPECT_FALSE(SubCounterStatusText::Decode(QByteArray(100, '\0')).has_value());
}

// Digits 0 to 9 map to 1 to 10 and letters map from 11 to 36, with lower 'a' and upper 'Z' both in
// range. Anything else maps to 0.
TEST(SubCounterKeys, KeyIndexOfCharacters) {
    EXPECT_EQ(SubCounterKeyIndexOf(QLatin1Char('0')), 1);
    EXPECT_EQ(SubCounterKeyIndexOf(QLatin1Char('9')), 10);
    EXPECT_EQ(SubCounterKeyIndexOf(QLatin1Char('a')), 11);
    EXPECT_EQ(SubCounterKeyIndexOf(QLatin1Char('Z')), 36);
    EXPECT_EQ(SubCounterKeyIndexOf(QLatin1Char(' ')), 0);
    EXPECT_EQ(SubCounterKeyIndexOf(QChar(u'あ')), 0);
}

} // namespace
