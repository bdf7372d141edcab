/*
 * Tests the setting-estimate table in the configuration format: it is written after every other
 * section, it leaves the other keys unchanged, and the reader clamps or resets the values it
 * reads. TwoElementTable provides a fixed two-element table. ConfigWithEstimateKeys wraps
 * hand-written key lines in one SettingEstimate section with a valid header, and Read parses the
 * bytes, reporting reader errors as test failures. The parameterized suite feeds such sections to
 * the reader and compares the count, element 1's source, base type and denominators, and the prior
 * weights with each case's expected values.
 */
#include "machineconfigtestsupport.h"

#include "machineconfig/machineconfigfile.h"
#include "machineconfig/machineconfigpresets.h"
#include "machineconfig/settingestimatetable.h"

#include <gtest/gtest.h>

using namespace MachineConfigTest;

namespace {

// With two elements, element 3 onward stays default and must not be written; the prior weights
// halve from setting 4, so setting 6 is 0.125.
TSettingEstimateTable TwoElementTable() {
    TSettingEstimateTable t;
    t.ElementCount = 2;
    t.Elements[0] = {QStringLiteral("BIG確率"),
                     sesBonusCounter1,
                     sebOwnRatioBase,
                     {287.4, 282.5, 273.1, 264.3, 252.1, 240.9}};
    t.Elements[1] = {
        QStringLiteral("チェリー"), sesSubCounter1 + 2, sebTotalGames, {36.41, 35.8, 35.2, 34.6, 33.9, 33.1}};
    t.PriorWeight = {1.0, 1.0, 1.0, 0.5, 0.25, 0.125};
    return t;
}

// A failed read is recorded with the reader's message, and whatever was filled in is still
// returned.
TXMLMachineConfigSetting Read(const QByteArray& Bytes) {
    TXMLMachineConfigSetting read;
    TMachineConfigReadError error;
    EXPECT_TRUE(ReadMachineConfig(Bytes, read, &error)) << error.Message.toStdString();
    return read;
}

// One "SettingEstimate" section holding the given key lines (Name, value).
QByteArray ConfigWithEstimateKeys(const QList<std::pair<QString, QString>>& Keys) {
    QString section = QStringLiteral("  <SettingEstimate>\r\n");
    // Because arg fills both placeholders in one pass, a value containing %1 is not substituted
    // again; values are not escaped, so they must already be valid XML text.
    for (const auto& [key, value] : Keys)
        section +=
            QStringLiteral("    <SettingEstimate Name=\"%1\">%2</SettingEstimate>\r\n").arg(key, value);
    section += QStringLiteral("  </SettingEstimate>\r\n");
    return ConfigWithSections(section);
}

// The table goes after every other section and leaves what comes before it untouched.
TEST(SettingEstimateTable, WrittenLastAfterTheUnchangedOriginalSections) {
    TXMLMachineConfigSetting withTable = ReferenceSetting();
    withTable.SettingEstimate = TwoElementTable();
    const QByteArray plain = SerializeMachineConfig(ReferenceSetting());
    const QByteArray written = SerializeMachineConfig(withTable);

    const QByteArray closing = QByteArrayLiteral("</MachineConfig>\r\n");
    ASSERT_TRUE(plain.endsWith(closing));
    // Everything before the plain file's closing tag must be unchanged, so the table can only be
    // added where that tag stood.
    EXPECT_TRUE(written.startsWith(plain.left(plain.size() - closing.size())));
    // The tail starts at the offset of the plain file's closing tag; for example, a 1000-byte
    // plain file with the 18-byte closing tag gives a tail from byte 982.
    const QByteArray tail = written.mid(plain.size() - closing.size());
    EXPECT_TRUE(tail.startsWith("  <SettingEstimate>\r\n")) << tail.left(80).toStdString();
    EXPECT_TRUE(tail.contains("<SettingEstimate Name=\"Element2_Setting6\">33.1</SettingEstimate>"));
    EXPECT_TRUE(tail.contains("<SettingEstimate Name=\"PriorWeight6\">0.125</SettingEstimate>"));
    // ElementCount is 2, so no Element3 key may appear even though the array has room for more.
    EXPECT_FALSE(tail.contains("Element3_"));
    // The xmllint check runs only when xmllint is found on PATH; without it this part is skipped.
    if (XmllintAvailable()) {
        EXPECT_EQ(XmllintComplaint(written), std::nullopt);
    }
}

// Every key of the original format reads the same whether or not the table is there.
TEST(SettingEstimateTable, OtherKeysReadTheSameWithTheSection) {
    for (const TMachineConfigSample& sample : MachineConfigSamples()) {
        SCOPED_TRACE(sample.FileName.toStdString());
        TXMLMachineConfigSetting withTable = sample.Setting;
        withTable.SettingEstimate = TwoElementTable();
        TXMLMachineConfigSetting withoutTable = sample.Setting;
        // Each sample is written once with the table and once with an empty table; once the table
        // read back is cleared, the two records must be equal.
        withoutTable.SettingEstimate = TSettingEstimateTable{};

        TXMLMachineConfigSetting read = Read(SerializeMachineConfig(withTable));
        // The table must read back equal to the one written, including its doubles.
        EXPECT_EQ(read.SettingEstimate, TwoElementTable());
        read.SettingEstimate = TSettingEstimateTable{};
        EXPECT_SETTING_EQ(read, Read(SerializeMachineConfig(withoutTable)));
    }
}

// A table without elements is not written, whatever else it holds: such a record's file is the
// original format, byte for byte (the hand-made reference file has no table).
TEST(SettingEstimateTable, EmptyTableWritesTheOriginalBytes) {
    TXMLMachineConfigSetting s = ReferenceSetting();
    s.SettingEstimate = TwoElementTable();
    // ElementCount 0 alone decides: the names, rates and prior weights stay set, yet the bytes
    // must still match the reference.
    s.SettingEstimate.ElementCount = 0;
    const QByteArray reference = ReadBytes(DataPath(QStringLiteral("reference.rlbkmc")));
    EXPECT_EQ(SerializeMachineConfig(s), reference);
    EXPECT_FALSE(reference.contains("SettingEstimate"));
    // Reading a file without the section must give a default table.
    EXPECT_EQ(Read(reference).SettingEstimate, TSettingEstimateTable{});
}

// One reader case: the key lines for the section, and the expected count, element 1's source, base
// type and denominators, and the prior weights.
struct TReadCase {
    const char* Name;
    QList<std::pair<QString, QString>> Keys;
    std::int32_t ElementCount;
    std::int32_t Source1;   // Element1_Source as read
    std::int32_t BaseType1; // Element1_BaseType as read
    std::array<double, 6> Denominator1;
    std::array<double, 6> PriorWeight;
};

using TKeys = QList<std::pair<QString, QString>>;
// Ones is the prior weight expected when a weight is missing, negative, not a number or when all
// six are zero; Zeros are the denominators expected when no usable rate is read.
constexpr std::array<double, 6> Ones{1, 1, 1, 1, 1, 1};
constexpr std::array<double, 6> Zeros{};
// Element 1 rate keys from 300 down to 250; RatesRead holds what they read as.
const TKeys Rates{{"Element1_Setting1", "300"}, {"Element1_Setting2", "290"}, {"Element1_Setting3", "280"},
                  {"Element1_Setting4", "270"}, {"Element1_Setting5", "260"}, {"Element1_Setting6", "250"}};
constexpr std::array<double, 6> RatesRead{300, 290, 280, 270, 260, 250};

// The fixture has no state of its own; its cases come from the instantiation below.
class SettingEstimateTableRead : public ::testing::TestWithParam<TReadCase> {};

// Each case reads only the section built from its keys, so every field it does not name takes the
// reader's default.
TEST_P(SettingEstimateTableRead, ValuesAreBroughtIntoRange) {
    const TReadCase& c = GetParam();
    const TSettingEstimateTable t = Read(ConfigWithEstimateKeys(c.Keys)).SettingEstimate;
    EXPECT_EQ(t.ElementCount, c.ElementCount);
    EXPECT_EQ(t.Elements[0].Source, c.Source1);
    EXPECT_EQ(t.Elements[0].BaseType, c.BaseType1);
    EXPECT_EQ(t.Elements[0].Denominator, c.Denominator1);
    EXPECT_EQ(t.PriorWeight, c.PriorWeight);
}

// Traced rules: source 8 reads as sesCombinedRatio1 + 1 and base type 1 as sebTotalGames; a count
// of 13 reads as 12; a count of -1 gives 0 and a default element 1 even though keys are present;
// source 17 reads as sesNone, with its base type 2 read as sebOwnRatioBase; inf, nan, abc and
// 1e400 rates read as 0 while 1 and -3 are kept; weights keep 0 and 2.5, while -1, nan and the
// missing fifth read as 1; six zero weights become all ones.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingEstimateTableRead,
    ::testing::Values(
        TReadCase{"CountOnly", {{"ElementCount", "1"}}, 1, sesNone, sebOwnRatioBase, Zeros, Ones},
        TReadCase{"Complete",
                  TKeys{{"ElementCount", "1"}, {"Element1_Source", "8"}, {"Element1_BaseType", "1"}} + Rates,
                  1, sesCombinedRatio1 + 1, sebTotalGames, RatesRead, Ones},
        TReadCase{"CountAboveCapacity", {{"ElementCount", "13"}}, 12, sesNone, sebOwnRatioBase, Zeros, Ones},
        TReadCase{"CountNegative", TKeys{{"ElementCount", "-1"}, {"Element1_Source", "3"}} + Rates, 0,
                  sesNone, sebOwnRatioBase, Zeros, Ones},
        TReadCase{"SourceOutsideTheList",
                  {{"ElementCount", "1"}, {"Element1_Source", "17"}, {"Element1_BaseType", "2"}},
                  1,
                  sesNone,
                  sebOwnRatioBase,
                  Zeros,
                  Ones},
        TReadCase{"RatesThatAreNoNumbers",
                  {{"ElementCount", "1"},
                   {"Element1_Setting1", "inf"},
                   {"Element1_Setting2", "nan"},
                   {"Element1_Setting3", "abc"},
                   {"Element1_Setting4", "1"},
                   {"Element1_Setting5", "-3"},
                   {"Element1_Setting6", "1e400"}},
                  1,
                  sesNone,
                  sebOwnRatioBase,
                  {0, 0, 0, 1, -3, 0},
                  Ones},
        TReadCase{"PriorWeightsMixed",
                  {{"PriorWeight1", "0"},
                   {"PriorWeight2", "2.5"},
                   {"PriorWeight3", "-1"},
                   {"PriorWeight4", "nan"},
                   {"PriorWeight6", "0"}},
                  0,
                  sesNone,
                  sebOwnRatioBase,
                  Zeros,
                  {0, 2.5, 1, 1, 1, 0}},
        TReadCase{"PriorWeightsAllZero",
                  {{"PriorWeight1", "0"},
                   {"PriorWeight2", "0"},
                   {"PriorWeight3", "0"},
                   {"PriorWeight4", "0"},
                   {"PriorWeight5", "0"},
                   {"PriorWeight6", "0"}},
                  0,
                  sesNone,
                  sebOwnRatioBase,
                  Zeros,
                  Ones}),
    [](const ::testing::TestParamInfo<TReadCase>& info) { return std::string(info.param.Name); });

// Keys of elements past the count are not part of the table.
TEST(SettingEstimateTable, ElementsPastTheCountAreIgnored) {
    // Element 2 has keys, but ElementCount is 1, so element 2 must equal a default element while
    // element 1 takes its name.
    const TSettingEstimateTable t = Read(ConfigWithEstimateKeys({{"ElementCount", "1"},
                                                                 {"Element1_Name", "BIG"},
                                                                 {"Element2_Name", "REG"},
                                                                 {"Element2_Source", "2"},
                                                                 {"Element2_Setting1", "400"}}))
                                        .SettingEstimate;
    EXPECT_EQ(t.Elements[0].Name, QStringLiteral("BIG"));
    EXPECT_EQ(t.Elements[1], TSettingEstimateElement{});
}

} // namespace
