/*
 * Checks how machine config documents are read into a TXMLMachineConfigSetting record, from bytes
 * through ReadMachineConfig and ReadMachineConfigHeader and from files through the FromFile forms,
 * IsUsableMachineConfigFile and ReadMachineConfigFileBytes. Most tests build a small document with
 * the support helpers ConfigWithSections, ConfigWithHeader and Section, or load the shared
 * reference.rlbkmc through DataPath. They then run a reader and compare chosen fields, or the
 * whole record through EXPECT_SETTING_EQ. Cases sit in tables and each row runs under
 * SCOPED_TRACE, so a failure names its row. The file tests share the TempFileTest fixture, whose
 * Dir and WriteTemp put bad files in a temporary folder.
 */
#include "machineconfigtestsupport.h"

#include "core/settingsdocument.h"
#include "machineconfig/machineconfigfile.h"
#include "machineconfig/machineconfigtables.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace MachineConfigTest;

namespace {

// Every field as a file holding only the two header keys reads, taken from the key table.
TXMLMachineConfigSetting FileDefaults() {
    // Fields not set below keep their default-constructed values, so the header-only test also
    // expects the reader to leave those fields at exactly those values.
    TXMLMachineConfigSetting s;
    // The flag follows the header check alone: a file with no sections at all is still usable.
    s.UsableMachineConfigFile = true;
    s.MachineName = QStringLiteral("機種名未設定");
    s.GamesCounter = {QStringLiteral("累計スタート数"), QStringLiteral("総ゲーム数"),
                      QStringLiteral("ゲーム数１"), QStringLiteral("ゲーム数２")};
    // Each counter gets the same positional values, in the declaration order of
    // TBonusCounterType's members.
    for (TBonusCounterType& c : s.BonusCounter.CounterSetting)
        c = {QString(), 1, 1, true, true};
    // 100 is also the value the ratio conversion cases below expect when a written ratio cannot be
    // used.
    for (TRatioSettingItem& r : s.RatioSetting)
        r = {100.0F, false};
    // Every zone starts at 10000 with no name, the end marker the zone tests expect in unused
    // entries. Entry 0 is then set to 1 because the reader forces the first start to 1.
    for (TBonusHitZoneItem& z : s.BonusHitZoneItem)
        z = {10000, QString()};
    s.BonusHitZoneItem[0].ZoneStartGame = 1;
    // Pin index per signal type: type 1 uses 1, type 2 uses 0, and types 3 and 4 use 5, the value
    // the range tests read as "not used".
    const std::array<std::int32_t, 4> pins{1, 0, 5, 5};
    for (std::size_t t = 0; t < 4; ++t) {
        TBonusPinSetting& p = s.BonusPinSetting[t];
        p.UsePinIndex = pins[t];
        p.ExpertMode_SignalOFF_Type_PayoutCount_CheckGames = 8;
        p.ExpertMode_SignalOFF_Type_PayoutCount_PayedGames = 5;
        p.ExpertMode_SignalOFF_Type_GamesStartSignalOFF_CheckCount = 2;
        p.CounterUp_SignalOn_CounterBlinkTypeIndex = 3; // the default 4 means "neither"
        p.CounterUp_SignalOn_CounterBlinkCount = 4;
        p.CounterUp_PayoutCount_CounterBlinkCount = 4;
        p.Job_BonusEnd_ResetNowGames1st = true;
    }
    // Positional values in the declaration order of the OPT detect setting's members.
    s.BonusPinOPTDetectSetting = {false, false, false, 0, 0, 10, 8, 10, 5};
    // The trailing 50 is the ResetWaitGames value that the integer conversion cases fall back to
    // when a value cannot be read.
    s.BonusChainCountUPSetting = {false, true, true, true, true, 50};
    return s;
}

// A document holding only the header keys must read with no fault and equal FileDefaults in every
// field. The error message is streamed only if the assertion fails.
TEST(MachineConfigRead, HeaderOnlyFileReadsAsAllDefaults) {
    TXMLMachineConfigSetting read;
    TMachineConfigReadError error;
    // Passing an empty section string gives the header keys and no sections.
    ASSERT_TRUE(ReadMachineConfig(ConfigWithSections(QString()), read, &error))
        << error.Message.toStdString();
    EXPECT_EQ(error.Fault, TMachineConfigFault::mcfNone);
    EXPECT_SETTING_EQ(read, FileDefaults());
}

// Only the maker text "RLBKMC" exactly, with case and trailing space both significant, together
// with a version written "1" or "1.0", is accepted. Every other version text, including empty and
// absent, and every other maker must give mcfHeaderMismatch.
TEST(MachineConfigRead, HeaderCheck) {
    struct TCase {
        const char* Name;
        QString Maker;
        QString Version;
        bool Usable;
    };
    const std::vector<TCase> cases{
        {"version 1", QStringLiteral("RLBKMC"), QStringLiteral("1"), true},
        {"version 1.0", QStringLiteral("RLBKMC"), QStringLiteral("1.0"), true},
        {"version 1.1", QStringLiteral("RLBKMC"), QStringLiteral("1.1"), false},
        {"version 2", QStringLiteral("RLBKMC"), QStringLiteral("2"), false},
        {"version 0", QStringLiteral("RLBKMC"), QStringLiteral("0"), false},
        {"version not a number", QStringLiteral("RLBKMC"), QStringLiteral("one"), false},
        {"version empty", QStringLiteral("RLBKMC"), QStringLiteral(""), false},
        {"version missing", QStringLiteral("RLBKMC"), QString(), false},
        {"maker lower case", QStringLiteral("rlbkmc"), QStringLiteral("1"), false},
        {"maker with a space", QStringLiteral("RLBKMC "), QStringLiteral("1"), false},
        {"maker of a layout", QStringLiteral("RLBK_Layout"), QStringLiteral("1"), false},
        {"maker missing", QString(), QStringLiteral("1"), false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TXMLMachineConfigSetting read;
        TMachineConfigReadError error;
        // The return value, the record's usable flag and the fault must all agree. A reader that
        // returned true but left the flag false would fail here.
        EXPECT_EQ(ReadMachineConfig(ConfigWithHeader(c.Maker, c.Version), read, &error), c.Usable);
        EXPECT_EQ(read.UsableMachineConfigFile, c.Usable);
        EXPECT_EQ(error.Fault,
                  c.Usable ? TMachineConfigFault::mcfNone : TMachineConfigFault::mcfHeaderMismatch);
    }
}

// A key is still read after the root element is renamed, so the file is recognised by its header
// keys and not by the name of its root.
TEST(MachineConfigRead, RootTagIsNotChecked) {
    // The pattern "MachineConfig>" ends both the opening and the closing root tag, so both are
    // renamed and the document stays well formed.
    const QByteArray bytes = ConfigWithSections(Section("MachineInfo", "MachineName", "X"))
                                 .replace("MachineConfig>", "SomethingElse>");
    TXMLMachineConfigSetting read;
    ASSERT_TRUE(ReadMachineConfig(bytes, read));
    EXPECT_EQ(read.MachineName, QStringLiteral("X"));
}

// The reference file made larger or deeper than any settings document can be, the rest usable.
QByteArray ReferenceLargerThanAnySettingsDocument() {
    const QByteArray reference = ReadBytes(DataPath(QStringLiteral("reference.rlbkmc")));
    // A comment of MaxDocumentBytes characters after the root keeps the XML well formed but pushes
    // the total past the limit by the reference's own size plus the 7 bytes of "<!--" and "-->".
    // The read must still fail as mcfNotXml.
    return reference + "<!--" + QByteArray(SettingsDocument::MaxDocumentBytes, 'x') + "-->";
}
QByteArray ReferenceNestedTooDeep() {
    QByteArray reference = ReadBytes(DataPath(QStringLiteral("reference.rlbkmc")));
    // MaxElementDepth empty <a> elements are nested just before the root's end tag, so the root
    // element adds one level on top of the limit.
    const int depth = SettingsDocument::MaxElementDepth;
    return reference.replace("</MachineConfig>", QByteArray("<a>").repeated(depth) +
                                                     QByteArray("</a>").repeated(depth) + "</MachineConfig>");
}

// A failed read clears the usable flag and leaves every other field as the caller had it.
TEST(MachineConfigRead, FailedReadLeavesTheRecordAsItWas) {
    struct TCase {
        const char* Name;
        QByteArray Bytes;
        TMachineConfigFault Fault;
    };
    const QByteArray reference = ReadBytes(DataPath(QStringLiteral("reference.rlbkmc")));
    // "empty", "plain text", "truncated", "binary" and the two oversized documents fail at the XML
    // level. "root only" is well-formed XML without header keys, and "another version" has a
    // header that is rejected.
    const std::vector<TCase> cases{
        {"empty", QByteArray(), TMachineConfigFault::mcfNotXml},
        {"plain text", QByteArray("RLBKMC 1\r\n"), TMachineConfigFault::mcfNotXml},
        {"truncated", reference.left(reference.size() / 2), TMachineConfigFault::mcfNotXml},
        {"binary", QByteArray("\x00\xff\xfe<", 4), TMachineConfigFault::mcfNotXml},
        {"larger than a settings document", ReferenceLargerThanAnySettingsDocument(),
         TMachineConfigFault::mcfNotXml},
        {"nested too deep", ReferenceNestedTooDeep(), TMachineConfigFault::mcfNotXml},
        {"root only", QByteArray("<MachineConfig></MachineConfig>"), TMachineConfigFault::mcfHeaderMismatch},
        {"another version", ConfigWithHeader(QStringLiteral("RLBKMC"), QStringLiteral("1.1")),
         TMachineConfigFault::mcfHeaderMismatch},
    };
    // Only the usable flag may change on failure. Every other sentinel value must survive, so a
    // reader that filled fields before failing would break this test.
    TXMLMachineConfigSetting expected = SentinelSetting();
    expected.UsableMachineConfigFile = false;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Both byte readers share one signature, so each case runs through both and they must
        // report the same fault.
        for (const auto& reader : {&ReadMachineConfig, &ReadMachineConfigHeader}) {
            TXMLMachineConfigSetting read = SentinelSetting();
            TMachineConfigReadError error;
            EXPECT_FALSE(reader(c.Bytes, read, &error));
            EXPECT_EQ(error.Fault, c.Fault);
            // The message must be non-empty and on one line, whichever reader produced it.
            EXPECT_FALSE(error.Message.isEmpty());
            EXPECT_FALSE(error.Message.contains(u'\n'));
            EXPECT_SETTING_EQ(read, expected);
        }
    }
}

// Builds the zone keys of "BonusHitZone" from (entry, start, name) triples.
QString ZoneSection(const std::vector<std::tuple<int, QString, QString>>& Zones) {
    QString keys;
    // Each triple yields a start key and a name key, numbered by entry. The start goes in as raw
    // text, so non-numbers such as "abc" reach the reader unchanged.
    for (const auto& [zone, start, name] : Zones) {
        keys += QStringLiteral("    <BonusHitZone Name=\"Zone%1_ZoneStartGame\">%2</BonusHitZone>\r\n")
                    .arg(zone)
                    .arg(start);
        keys += QStringLiteral("    <BonusHitZone Name=\"Zone%1_ZoneName\">%2</BonusHitZone>\r\n")
                    .arg(zone)
                    .arg(name);
    }
    // The keys are wrapped in an outer BonusHitZone element, the same section shape that Section
    // builds for single keys.
    return QStringLiteral("  <BonusHitZone>\r\n") + keys + QStringLiteral("  </BonusHitZone>\r\n");
}

// The reader sorts zones by start while keeping each name with its start, forces entry 0's start
// to 1 and entry 24's start to 10000, and keeps the order of equal starts.
TEST(MachineConfigRead, ZonesAreSortedWithForcedFirstAndLastStarts) {
    struct TCase {
        const char* Name;
        std::vector<std::tuple<int, QString, QString>> Zones;
        std::vector<TBonusHitZoneItem> ExpectedFirst; // entries 0, 1, ...
        TBonusHitZoneItem ExpectedLast;               // entry 24
    };
    const auto s = [](const char* text) { return QString::fromUtf8(text); };
    // Traces: for "1, 500, 300" the sort gives 1 a, 300 b, 500 c, then the 10000 defaults. With a
    // start of 20000, that entry sorts after every 10000 entry into entry 24, whose start is
    // forced to 10000 while "far" stays. A start of -5 sorts first and is then forced to 1, ahead
    // of the existing 1. The start "abc" counts as 10000, so "bad" lands in the first 10000 slot,
    // right after 40.
    const std::vector<TCase> cases{
        {"out of order, names travel with starts",
         {{0, s("300"), s("三百")}, {1, s("100"), s("百")}},
         {{1, s("百")}, {300, s("三百")}, {10000, QString()}},
         {10000, QString()}},
        {"1, 500, 300 read as 1, 300, 500",
         {{0, s("1"), s("a")}, {1, s("500"), s("c")}, {2, s("300"), s("b")}},
         {{1, s("a")}, {300, s("b")}, {500, s("c")}, {10000, QString()}},
         {10000, QString()}},
        {"first start forced to 1",
         {{0, s("50"), s("x")}, {1, s("100"), s("y")}},
         {{1, s("x")}, {100, s("y")}},
         {10000, QString()}},
        {"entry 24 in the file takes part in the sort",
         {{0, s("1"), s("z")}, {24, s("5"), s("tail")}},
         {{1, s("z")}, {5, s("tail")}, {10000, QString()}},
         {10000, QString()}},
        {"a start beyond the end marker ends up as the end marker",
         {{1, s("20000"), s("far")}},
         {{1, QString()}, {10000, QString()}},
         {10000, s("far")}},
        {"a negative start sorts first and becomes 1",
         {{0, s("1"), s("one")}, {3, s("-5"), s("neg")}},
         {{1, s("neg")}, {1, s("one")}, {10000, QString()}},
         {10000, QString()}},
        {"equal starts keep their order",
         {{0, s("1"), QString()}, {1, s("200"), s("p")}, {2, s("200"), s("q")}},
         {{1, QString()}, {200, s("p")}, {200, s("q")}},
         {10000, QString()}},
        {"an unconvertible start is a free entry",
         {{0, s("1"), QString()}, {1, s("abc"), s("bad")}, {2, s("40"), s("ok")}},
         {{1, QString()}, {40, s("ok")}, {10000, s("bad")}},
         {10000, QString()}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TXMLMachineConfigSetting read;
        // Keys not written keep the defaults, so unlisted entries hold the 10000 end marker before
        // the sort.
        ASSERT_TRUE(ReadMachineConfig(ConfigWithSections(ZoneSection(c.Zones)), read));
        for (std::size_t i = 0; i < c.ExpectedFirst.size(); ++i) {
            SCOPED_TRACE(i);
            // Only the listed leading entries are checked. The entries between them and entry 24
            // are not compared.
            EXPECT_EQ(read.BonusHitZoneItem[i].ZoneStartGame, c.ExpectedFirst[i].ZoneStartGame);
            EXPECT_EQ(read.BonusHitZoneItem[i].ZoneName, c.ExpectedFirst[i].ZoneName);
        }
        // Entry 24 is checked on its own because the reader forces its start to 10000 whatever
        // sorted into it.
        EXPECT_EQ(read.BonusHitZoneItem[24].ZoneStartGame, c.ExpectedLast.ZoneStartGame);
        EXPECT_EQ(read.BonusHitZoneItem[24].ZoneName, c.ExpectedLast.ZoneName);
    }
}

// A key that is present with empty text sets an empty caption, and a self-closing key counts as
// present and empty. An absent key keeps the default. The machine name differs: empty text still
// reads as the default name. Entity references in values are decoded.
TEST(MachineConfigRead, PresentEmptyStringsAreNotDefaults) {
    struct TCase {
        const char* Name;
        QString Sections;
        std::function<QString(const TXMLMachineConfigSetting&)> Field;
        QString Expected;
    };
    // Each row pairs one section string with a getter for the single field it affects, and with
    // that field's expected text.
    const std::vector<TCase> cases{
        {"games caption written empty", Section("GameCounter", "TotalGames_Caption", QString()),
         [](const auto& s) { return s.GamesCounter.TotalGamesCaption; }, QString()},
        {"games caption as a self-closing tag",
         QStringLiteral(
             "  <GameCounter>\r\n    <GameCounter Name=\"Counter1st_Caption\"/>\r\n  </GameCounter>\r\n"),
         [](const auto& s) { return s.GamesCounter.NowGames1stCaption; }, QString()},
        {"games caption missing", QString(), [](const auto& s) { return s.GamesCounter.NowGames1stCaption; },
         QStringLiteral("ゲーム数１")},
        {"bonus caption written empty", Section("BonusCounter", "Counter1_Caption", QString()),
         [](const auto& s) { return s.BonusCounter.CounterSetting[0].CounterCaption; }, QString()},
        {"machine name written empty", Section("MachineInfo", "MachineName", QString()),
         [](const auto& s) { return s.MachineName; }, QStringLiteral("機種名未設定")},
        {"machine name missing", QString(), [](const auto& s) { return s.MachineName; },
         QStringLiteral("機種名未設定")},
        {"machine name with escapes",
         Section("MachineInfo", "MachineName", QStringLiteral("A&amp;B &lt;C&gt;")),
         [](const auto& s) { return s.MachineName; }, QStringLiteral("A&B <C>")},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TXMLMachineConfigSetting read;
        ASSERT_TRUE(ReadMachineConfig(ConfigWithSections(c.Sections), read));
        EXPECT_EQ(c.Field(read), c.Expected);
    }
}

// Index fields never leave their lists; other values are read as they stand.
TEST(MachineConfigRead, KeyValuesAreConvertedAndKeptInRange) {
    struct TCase {
        const char* Name;
        QString Section;
        QString Key;
        QString Value;
        std::function<double(const TXMLMachineConfigSetting&)> Field;
        double Expected;
    };
    // pin(t) makes a getter for the pin index of signal type t.
    const auto pin = [](std::size_t t) {
        return [t](const TXMLMachineConfigSetting& s) { return double(s.BonusPinSetting[t].UsePinIndex); };
    };
    // type1 takes a pointer to a member of TBonusPinSetting and reads it from type 1. It converts
    // through int32 to double, so every row fits the same double-valued getter.
    const auto type1 = [](auto member) {
        return [member](const TXMLMachineConfigSetting& s) {
            return double(static_cast<std::int32_t>(s.BonusPinSetting[0].*member));
        };
    };
    const QString bt1 = QStringLiteral("BonusType1");
    const QString bc = QStringLiteral("BonusCounter");
    const QString timing = QStringLiteral("SignalDetectDelayTiming");
    const QString opt = QStringLiteral("BonusOPTDetectSetting");
    const auto k = [](const char* text) { return QString::fromLatin1(text); };
    // The row getters read counter 1, the first element of CounterSetting, which the "Counter1_"
    // keys address.
    const auto contentType = [](const auto& s) {
        return double(s.BonusCounter.CounterSetting[0].CounterContentTypeIndex);
    };
    const auto ratioBase = [](const auto& s) {
        return double(s.BonusCounter.CounterSetting[0].RatioCalcBaseIndex);
    };
    // Written under the "Counter6_" key prefix but read into a field of BonusCounter itself, as
    // the row of that name checks.
    const auto combined1 = [](const auto& s) { return double(s.BonusCounter.BonusRatioCalc1_CalcBaseIndex); };
    const auto ratio1 = [](const auto& s) { return double(s.RatioSetting[0].Ratio); };
    // Signal type pins outside 0..6 become 5, not the nearest bound, while OPT pins clamp to 0..5.
    // Bonus types clamp to 0..12. Ratio bases outside 0..6 become 0. Blink types outside 0..3
    // become 3. Timing 256 becomes 1. Delay steps clamp to 0..10. Counts and thresholds are read
    // as they stand. Integers with letters or beyond 32 bits take the default, and "1" is not
    // true. A ratio is stored as a float, and NaN, infinity, non-numbers or values beyond float
    // take 100.
    const std::vector<TCase> cases{
        // Pin choices: anything outside the list is "not used".
        {"pin 6 is the external input", bt1, k("UsePinIndex"), k("6"), pin(0), 6},
        {"pin 7 is not used", bt1, k("UsePinIndex"), k("7"), pin(0), 5},
        {"pin -1 is not used", bt1, k("UsePinIndex"), k("-1"), pin(0), 5},
        {"pin of the OPT section", k("BonusType4"), k("UsePinIndex"), k("2147483647"), pin(3), 5},
        {"pin not a number takes the section default", k("BonusType3"), k("UsePinIndex"), k("x"), pin(2), 5},
        {"OPT pin list clamps high", opt, k("SignalON_DetectSignalOn_PinIndex"), k("6"),
         [](const auto& s) { return double(s.BonusPinOPTDetectSetting.SignalON_DetectSignalON_PinIndex); },
         5},
        {"OPT pin list clamps low", opt, k("SignalON_DetectSignalOn_PinIndex"), k("-3"),
         [](const auto& s) { return double(s.BonusPinOPTDetectSetting.SignalON_DetectSignalON_PinIndex); },
         0},
        {"OPT detect type has one entry", opt, k("SignalON_DetectType"), k("1"),
         [](const auto& s) { return double(s.BonusPinOPTDetectSetting.SignalON_DetectType); }, 0},
        // Bonus types and ratio bases.
        {"bonus type 12 is ETC", bc, k("Counter1_CounterContentTypeIndex"), k("12"), contentType, 12},
        {"bonus type 13 clamps to ETC", bc, k("Counter1_CounterContentTypeIndex"), k("13"), contentType, 12},
        {"bonus type -1 clamps to BIG", bc, k("Counter1_CounterContentTypeIndex"), k("-1"), contentType, 0},
        {"ratio base 6 is no ratio", bc, k("Counter1_BonusRatioBase"), k("6"), ratioBase, 6},
        {"ratio base 7 divides total games", bc, k("Counter1_BonusRatioBase"), k("7"), ratioBase, 0},
        {"ratio base -2 divides total games", bc, k("Counter1_BonusRatioBase"), k("-2"), ratioBase, 0},
        {"combined ratio base 99 divides total games", bc, k("Counter6_BonusRatioCalc1CalcBaseIndex"),
         k("99"), combined1, 0},
        {"combined ratio base read under the Counter6_ prefix", bc,
         k("Counter6_BonusRatioCalc1CalcBaseIndex"), k("5"), combined1, 5},
        // Per signal type lists.
        {"counter index 6 clamps to 5", bt1, k("CounterUp_SignalOn_UpCounterIndex"), k("6"),
         type1(&TBonusPinSetting::CounterUp_SignalOn_UpCounterIndex), 5},
        {"counter index -1 clamps to 0", bt1, k("CounterUp_SignalOn_UpCounterIndex"), k("-1"),
         type1(&TBonusPinSetting::CounterUp_SignalOn_UpCounterIndex), 0},
        {"blink type 2 stays", bt1, k("CounterUp_SignalOn_CounterBlinkTypeIndex"), k("2"),
         type1(&TBonusPinSetting::CounterUp_SignalOn_CounterBlinkTypeIndex), 2},
        {"blink type 4 means neither", bt1, k("CounterUp_SignalOn_CounterBlinkTypeIndex"), k("4"),
         type1(&TBonusPinSetting::CounterUp_SignalOn_CounterBlinkTypeIndex), 3},
        {"blink type -1 means neither", bt1, k("CounterUp_SignalOn_CounterBlinkTypeIndex"), k("-1"),
         type1(&TBonusPinSetting::CounterUp_SignalOn_CounterBlinkTypeIndex), 3},
        {"blink count 9 clamps to 8", bt1, k("CounterUp_SignalOn_CounterBlinkCount"), k("9"),
         type1(&TBonusPinSetting::CounterUp_SignalOn_CounterBlinkCount), 8},
        {"blink count -1 clamps to 0", bt1, k("CounterUp_PayoutCount_CounterBlinkCount"), k("-1"),
         type1(&TBonusPinSetting::CounterUp_PayoutCount_CounterBlinkCount), 0},
        {"OFF detect type 2 clamps to 1", bt1, k("ExpertMode_SignalOFF_DetectTypeIndex"), k("2"),
         type1(&TBonusPinSetting::ExpertMode_SignalOFF_DetectTypeIndex), 1},
        {"timing 256 clamps to 1 instead of wrapping to 0", bt1, k("CounterUpTiming_TypeIndex"), k("256"),
         type1(&TBonusPinSetting::CounterUpTiming_TypeIndex), 1},
        {"timing -1 clamps to 0", bt1, k("CounterUpTiming_TypeIndex"), k("-1"),
         type1(&TBonusPinSetting::CounterUpTiming_TypeIndex), 0},
        {"judged coins type 2 clamps to 1", bt1, k("CounterUp_PayoutCheck_AfterCheckType"), k("2"),
         type1(&TBonusPinSetting::CounterUp_PayoutCheck_AfterCheckType), 1},
        {"coin display type 7 clamps to 1", bt1, k("Job_BonusStart_ShowCoinCountType"), k("7"),
         type1(&TBonusPinSetting::Job_BonusStart_ShowCoinCountType), 1},
        {"coin fix type 3 clamps to 2", bt1, k("Job_BonusStart_GetCoinsFix_FixType"), k("3"),
         type1(&TBonusPinSetting::Job_BonusStart_GetCoinsFix_FixType), 2},
        {"SIN handling -4 clamps to 0", bt1, k("Job_BonusEnd_PayoutCount_BonusSIN_ProcessingMethodType"),
         k("-4"), type1(&TBonusPinSetting::Job_BonusEnd_PayoutCount_BonusSIN_ProcessingMethodType), 0},
        // Delay steps.
        {"delay step 11 clamps to 10", timing, k("SignalBIG_ON_DetectIndex"), k("11"),
         [](const auto& s) { return double(s.SignalDetectTimingSetting.SignalBIG_ON_DetectIndex); }, 10},
        {"delay step of huge value clamps to 10", timing, k("GamesStartDetect_DetectIndex"), k("2000000000"),
         [](const auto& s) { return double(s.SignalDetectTimingSetting.GamesStartDetect_DetectIndex); }, 10},
        {"delay step -1 clamps to 0", timing, k("SignalART_OFF_DetectIndex"), k("-1"),
         [](const auto& s) { return double(s.SignalDetectTimingSetting.SignalART_OFF_DetectIndex); }, 0},
        // Counts and thresholds are not list positions: read as they stand.
        {"coin threshold out of the editor's range", bt1, k("CounterUp_PayoutCount_Counter1ThresholdValue"),
         k("5000"),
         [](const auto& s) { return double(s.BonusPinSetting[0].CounterUp_PayoutCount[0].ThresholdValue); },
         5000},
        {"OFF check count out of the editor's range", bt1,
         k("ExpertMode_SignalOFF_Type_GamesStartSignalOFF_CheckCount"), k("99"),
         type1(&TBonusPinSetting::ExpertMode_SignalOFF_Type_GamesStartSignalOFF_CheckCount), 99},
        // Conversions.
        {"integer with letters takes the default", k("BonusChainCountUP"), k("ResetWaitGames"), k("12a"),
         [](const auto& s) { return double(s.BonusChainCountUPSetting.ResetWaitGames); }, 50},
        {"integer beyond 32 bits takes the default", k("BonusChainCountUP"), k("ResetWaitGames"),
         k("99999999999"), [](const auto& s) { return double(s.BonusChainCountUPSetting.ResetWaitGames); },
         50},
        {"negative integer", k("BonusChainCountUP"), k("ResetWaitGames"), k("-5"),
         [](const auto& s) { return double(s.BonusChainCountUPSetting.ResetWaitGames); }, -5},
        {"Boolean in upper case", k("ExpertMode"), k("UseExpertMode"), k("TRUE"),
         [](const auto& s) { return double(s.BonusPinUseExpertMode); }, 1},
        {"Boolean 1 is false", bc, k("Counter1_BonusRatioCalc1AddingUpItem"), k("1"),
         [](const auto& s) { return double(s.BonusCounter.CounterSetting[0].BonusRatioCalc1AddingUpItem); },
         0},
        {"ratio kept in single precision", k("BonusRatio"), k("Setting1Ratio"), k("97.8"), ratio1,
         double(97.8F)},
        {"ratio written from single precision", k("BonusRatio"), k("Setting1Ratio"), k("97.8000030517578"),
         ratio1, double(97.8F)},
        {"ratio not a number takes the default", k("BonusRatio"), k("Setting1Ratio"), k("abc"), ratio1, 100},
        {"ratio NaN takes the default", k("BonusRatio"), k("Setting1Ratio"), k("nan"), ratio1, 100},
        {"ratio infinite takes the default", k("BonusRatio"), k("Setting1Ratio"), k("-inf"), ratio1, 100},
        {"ratio beyond single precision takes the default", k("BonusRatio"), k("Setting1Ratio"), k("1e300"),
         ratio1, 100},
    };
    // Each row writes one key into one section. EXPECT_EQ on doubles is exact, so the ratio rows
    // compare against double(97.8F) and not 97.8.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TXMLMachineConfigSetting read;
        ASSERT_TRUE(ReadMachineConfig(ConfigWithSections(Section(c.Section, c.Key, c.Value)), read));
        EXPECT_EQ(c.Field(read), c.Expected);
    }
}

// Additional load files are names inside fixed folders; anything that could lead elsewhere is
// read as no file at all, by both readers.
TEST(MachineConfigRead, AdditionalFileNamesMustBeBareNames) {
    struct TCase {
        QString Name;
        QString Expected;
    };
    // Plain names are kept, even with ".." inside or with non-ASCII letters. Anything with a
    // forward or back slash, a drive prefix, or a name of just "." or ".." must read as an empty
    // name.
    const std::vector<TCase> cases{
        {QStringLiteral("layout.RLBK_Layout"), QStringLiteral("layout.RLBK_Layout")},
        {QStringLiteral("a..b.txt"), QStringLiteral("a..b.txt")},
        {QStringLiteral("機種メモ.txt"), QStringLiteral("機種メモ.txt")},
        {QStringLiteral("../secret.txt"), QString()},
        {QStringLiteral("..\\secret.txt"), QString()},
        {QStringLiteral("/etc/passwd"), QString()},
        {QStringLiteral("sub/layout.RLBK_Layout"), QString()},
        {QStringLiteral("C:\\Windows\\win.ini"), QString()},
        {QStringLiteral(".."), QString()},
        {QStringLiteral("."), QString()},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name.toStdString());
        // Escaping lets any markup characters in a name reach the reader as text and not as tags.
        const QString escaped = c.Name.toHtmlEscaped();
        const QByteArray bytes = ConfigWithSections(
            QStringLiteral(
                "  <AdditionalLoadFile>\r\n"
                "    <AdditionalLoadFile Name=\"LayoutFileName\">%1</AdditionalLoadFile>\r\n"
                "    <AdditionalLoadFile Name=\"MachineInfoMemoFileName\">%1</AdditionalLoadFile>\r\n"
                "  </AdditionalLoadFile>\r\n")
                .arg(escaped));
        // The same name goes under both keys, and both readers must treat them alike.
        for (const auto& reader : {&ReadMachineConfig, &ReadMachineConfigHeader}) {
            TXMLMachineConfigSetting read;
            // A null error pointer is passed, so both readers must succeed without an error record
            // to fill.
            ASSERT_TRUE(reader(bytes, read, nullptr));
            EXPECT_EQ(read.AdditionalLoadFiles.LayoutFileName, c.Expected);
            EXPECT_EQ(read.AdditionalLoadFiles.MachineInfoMemoFileName, c.Expected);
        }
    }
}

// The header reader fills only the usable flag, machine name, memo and additional file names. The
// caption and pin keys in the same document leave their sentinel values untouched.
TEST(MachineConfigReadHeader, ReadsOnlyTheListingFields) {
    const QByteArray bytes = ConfigWithSections(
        QStringLiteral("  <MachineInfo>\r\n"
                       "    <MachineInfo Name=\"MachineName\"></MachineInfo>\r\n"
                       "    <MachineInfo Name=\"MachineConfigMemo\">メモ</MachineInfo>\r\n"
                       "  </MachineInfo>\r\n") +
        Section("GameCounter", "TotalGames_Caption", "not read") + Section("BonusType1", "UsePinIndex", "3") +
        QStringLiteral(
            "  <AdditionalLoadFile>\r\n"
            "    <AdditionalLoadFile Name=\"LayoutFileName\">a.RLBK_Layout</AdditionalLoadFile>\r\n"
            "    <AdditionalLoadFile Name=\"MachineInfoMemoFileName\">b.txt</AdditionalLoadFile>\r\n"
            "  </AdditionalLoadFile>\r\n"));
    // Starting from the sentinel means any field the header reader wrongly wrote would differ from
    // the expected record.
    TXMLMachineConfigSetting read = SentinelSetting();
    ASSERT_TRUE(ReadMachineConfigHeader(bytes, read));

    TXMLMachineConfigSetting expected = SentinelSetting();
    expected.UsableMachineConfigFile = true;
    // The machine name was written empty, and it still reads as the default name, as in the full
    // reader.
    expected.MachineName = QStringLiteral("機種名未設定");
    expected.MachineConfigMemo = QStringLiteral("メモ");
    expected.AdditionalLoadFiles = {QStringLiteral("a.RLBK_Layout"), QStringLiteral("b.txt")};
    EXPECT_SETTING_EQ(read, expected);
}

using MachineConfigReadFile = TempFileTest;

// The file forms add two faults of their own: an absent path gives mcfFileMissing, and a folder
// gives mcfFileUnreadable. Content faults match the byte readers. MachineConfigFaultText maps the
// absent-file fault to one message, the other faults to a second message, and no fault to empty
// text.
TEST_F(MachineConfigReadFile, FileFormsReportWhyAFileIsNotUsable) {
    struct TCase {
        const char* Name;
        QString Path;
        TMachineConfigFault Fault;
        QString UserText;
    };
    const QString notFound = QStringLiteral("機種定義ファイルが見つかりません。");
    const QString invalid = QStringLiteral("機種定義ファイルが正しくありません。");
    const std::vector<TCase> cases{
        {"usable", DataPath(QStringLiteral("reference.rlbkmc")), TMachineConfigFault::mcfNone, QString()},
        {"missing", Dir.filePath(QStringLiteral("missing.rlbkmc")), TMachineConfigFault::mcfFileMissing,
         notFound},
        {"a folder", Dir.path(), TMachineConfigFault::mcfFileUnreadable, invalid},
        {"not XML", WriteTemp(QStringLiteral("text.rlbkmc"), "hello"), TMachineConfigFault::mcfNotXml,
         invalid},
        {"too large", WriteTemp(QStringLiteral("large.rlbkmc"), ReferenceLargerThanAnySettingsDocument()),
         TMachineConfigFault::mcfNotXml, invalid},
        {"wrong maker",
         WriteTemp(QStringLiteral("maker.rlbkmc"),
                   ConfigWithHeader(QStringLiteral("rlbkmc"), QStringLiteral("1"))),
         TMachineConfigFault::mcfHeaderMismatch, invalid},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Only mcfNone counts as usable, so the expected return value and flag follow from the
        // fault in each row.
        const bool usable = c.Fault == TMachineConfigFault::mcfNone;
        // Both file readers must give the same return value, flag, fault and user text for every
        // path.
        for (const auto& reader : {&ReadMachineConfigFromFile, &ReadMachineConfigHeaderFromFile}) {
            TXMLMachineConfigSetting read = SentinelSetting();
            TMachineConfigReadError error;
            EXPECT_EQ(reader(c.Path, read, &error), usable);
            EXPECT_EQ(read.UsableMachineConfigFile, usable);
            EXPECT_EQ(error.Fault, c.Fault);
            EXPECT_EQ(MachineConfigFaultText(error.Fault), c.UserText);
        }
        // The plain check must agree with the readers on every row, the folder and the absent file
        // included.
        EXPECT_EQ(IsUsableMachineConfigFile(c.Path), usable);
    }
}

// ReadMachineConfigFileBytes must return exactly the bytes on disk, with no change to line endings
// or encoding, as compared with ReadBytes of the same file.
TEST_F(MachineConfigReadFile, FileBytesAreKeptUnchanged) {
    const QByteArray original = ReadBytes(DataPath(QStringLiteral("reference.rlbkmc")));
    QByteArray bytes;
    ASSERT_TRUE(ReadMachineConfigFileBytes(DataPath(QStringLiteral("reference.rlbkmc")), bytes));
    EXPECT_EQ(bytes, original);
}

} // namespace
