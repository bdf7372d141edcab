/*
 * Tests the writer in two ways: SerializeMachineConfig output is compared byte for byte with a
 * hand-made reference file, and write-then-read round trips through ReadMachineConfig show which
 * fields come back changed. WriteAndRead is the shared path: it serializes in memory and parses
 * the bytes back, reporting the reader's message when parsing fails. The remaining tests each pin
 * one rule: caption trimming, the default machine name, zone 0 and zone 24 handling, ratio text
 * from single precision, markup and control characters, xmllint acceptance, and failed writes to
 * disk.
 */
#include "machineconfigtestsupport.h"

#include "machineconfig/machineconfigfile.h"
#include "machineconfig/machineconfigpresets.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

using namespace MachineConfigTest;

namespace {

// On a failed read the EXPECT prints error.Message, and whatever ReadMachineConfig left in read is
// still returned, so the caller's comparisons fail too.
TXMLMachineConfigSetting WriteAndRead(const TXMLMachineConfigSetting& Setting) {
    TXMLMachineConfigSetting read;
    TMachineConfigReadError error;
    EXPECT_TRUE(ReadMachineConfig(SerializeMachineConfig(Setting), read, &error))
        << error.Message.toStdString();
    return read;
}

// The reference file was typed from the format rules: declaration, CR LF, two-space indent,
// sections and keys in writing order, trimmed captions, zone 0 at 1, no zone 24, widened ratios.
TEST(MachineConfigWrite, WriterOutputIsByteIdenticalToTheHandMadeReference) {
    const QByteArray reference = ReadBytes(DataPath(QStringLiteral("reference.rlbkmc")));
    ASSERT_FALSE(reference.isEmpty());
    // Both the in-memory serializer and WriteMachineConfig on disk must give the reference bytes,
    // so writing to a path adds and changes nothing.
    EXPECT_EQ(SerializeMachineConfig(ReferenceSetting()), reference);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("written.rlbkmc"));
    QString message;
    ASSERT_TRUE(WriteMachineConfig(path, ReferenceSetting(), &message)) << message.toStdString();
    EXPECT_EQ(ReadBytes(path), reference);
}

// Write then read gives the record back, apart from the documented changes.
TEST(MachineConfigWrite, RoundTripKeepsTheRecordExceptTheDocumentedChanges) {
    TXMLMachineConfigSetting expected = ReferenceSetting();
    // A written file always reads back with UsableMachineConfigFile true, so the expectation sets
    // it whatever the record held.
    expected.UsableMachineConfigFile = true;
    // Only the leading and trailing ASCII spaces and tabs go, while inner spaces and the markup
    // characters stay; the ideographic space on the second now-games caption is expected
    // unchanged.
    expected.MachineName = QStringLiteral("リファレンス機 & <Test>");
    expected.MachineConfigMemo = QStringLiteral("設定メモ \"A\" > B");
    expected.GamesCounter.AllStartGamesCaption = QStringLiteral("累計スタート数");
    expected.GamesCounter.NowGames1stCaption = QStringLiteral("ボーナス間");
    expected.BonusCounter.CounterSetting[1].CounterCaption = QStringLiteral("REG");
    // Zone 0 written from 50 reads back as 1.
    expected.BonusHitZoneItem[0].ZoneStartGame = 1;
    EXPECT_SETTING_EQ(WriteAndRead(ReferenceSetting()), expected);
}

TEST(MachineConfigWrite, RecordsWithoutDocumentedChangesComeBackUnchanged) {
    std::vector<TMachineConfigSample> records = MachineConfigSamples();
    // The reference as read is already trimmed and has zone 0 at 1, so a second round trip must
    // leave it exactly as it is.
    records.push_back({QStringLiteral("reference as read"), WriteAndRead(ReferenceSetting())});
    for (TMachineConfigSample& sample : records) {
        SCOPED_TRACE(sample.FileName.toStdString());
        TXMLMachineConfigSetting expected = sample.Setting;
        expected.UsableMachineConfigFile = true;
        // An empty machine name reads back as the unset-name text, so that substitution is the
        // only change added to the expectation.
        if (expected.MachineName.isEmpty())
            expected.MachineName = QStringLiteral("機種名未設定");
        EXPECT_SETTING_EQ(WriteAndRead(sample.Setting), expected);
    }
}

// Captions and names lose surrounding characters up to the space, but nothing wider, and only
// the fields the writer trims.
TEST(MachineConfigWrite, CaptionsAndNamesAreTrimmedToTheSpace) {
    struct TCase {
        QString Written;
        QString Trimmed;
    };
    // ASCII white space, including tab and CR LF, is trimmed, while ideographic and inner spaces
    // stay; a lone space trims to empty, which for the machine name turns into the unset-name
    // text.
    const std::vector<TCase> cases{
        {QStringLiteral("  ＢＩＧ  "), QStringLiteral("ＢＩＧ")},
        {QStringLiteral("\tREG\r\n"), QStringLiteral("REG")},
        {QStringLiteral("　ART　"), QStringLiteral("　ART　")}, // ideographic spaces stay
        {QStringLiteral("A B"), QStringLiteral("A B")},
        {QStringLiteral(" "), QString()},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Written.toStdString());
        TXMLMachineConfigSetting s = MachineConfigResetSetting();
        s.MachineName = c.Written;
        s.MachineConfigMemo = c.Written;
        s.GamesCounter.AllStartGamesCaption = c.Written;
        s.GamesCounter.TotalGamesCaption = c.Written;
        s.GamesCounter.NowGames1stCaption = c.Written;
        s.GamesCounter.NowGames2ndCaption = c.Written;
        for (TBonusCounterType& counter : s.BonusCounter.CounterSetting)
            counter.CounterCaption = c.Written;
        s.BonusHitZoneItem[1].ZoneName = c.Written;
        // A zone name and the layout file name get the same text, to show that these fields pass
        // through untrimmed.
        s.AdditionalLoadFiles.LayoutFileName = c.Written;

        const TXMLMachineConfigSetting read = WriteAndRead(s);
        EXPECT_EQ(read.MachineName, c.Trimmed.isEmpty() ? QStringLiteral("機種名未設定") : c.Trimmed);
        EXPECT_EQ(read.MachineConfigMemo, c.Trimmed);
        EXPECT_EQ(read.GamesCounter.AllStartGamesCaption, c.Trimmed);
        EXPECT_EQ(read.GamesCounter.TotalGamesCaption, c.Trimmed);
        EXPECT_EQ(read.GamesCounter.NowGames1stCaption, c.Trimmed);
        EXPECT_EQ(read.GamesCounter.NowGames2ndCaption, c.Trimmed);
        for (const TBonusCounterType& counter : read.BonusCounter.CounterSetting)
            EXPECT_EQ(counter.CounterCaption, c.Trimmed);
        EXPECT_EQ(read.BonusHitZoneItem[1].ZoneName, c.Written); // zone names are not trimmed
        EXPECT_EQ(read.AdditionalLoadFiles.LayoutFileName, c.Written);
    }
}

TEST(MachineConfigWrite, EmptyMachineNameReadsBackAsUnset) {
    TXMLMachineConfigSetting s = MachineConfigResetSetting();
    s.MachineName = QStringLiteral("   ");
    EXPECT_EQ(WriteAndRead(s).MachineName, QStringLiteral("機種名未設定"));
}

TEST(MachineConfigWrite, ZoneZeroIsWrittenAtOneAndZone24IsNotWritten) {
    TXMLMachineConfigSetting s = MachineConfigResetSetting();
    s.BonusHitZoneItem[0] = {50, QStringLiteral("first")};
    // Zone 24 is filled so the check can see that neither its key nor its name reaches the file.
    s.BonusHitZoneItem[24] = {7, QStringLiteral("never written")};
    const QByteArray bytes = SerializeMachineConfig(s);
    // The whole line, with its CR LF, is matched, so zone 0's 50 must have been replaced by 1 on
    // output.
    EXPECT_TRUE(bytes.contains("<BonusHitZone Name=\"Zone0_ZoneStartGame\">1</BonusHitZone>\r\n"));
    EXPECT_FALSE(bytes.contains("Zone24"));
    EXPECT_FALSE(bytes.contains("never written"));
}

TEST(MachineConfigWrite, RatiosAreWrittenFromTheirSinglePrecisionValue) {
    struct TCase {
        float Ratio;
        const char* Text;
    };
    // The expected texts are the float widened to double and rounded to 15 significant digits, for
    // example 97.8F becomes 97.8000030517578; whole values print without a fraction, and -0.0F
    // prints as 0.
    const std::vector<TCase> cases{
        {97.8F, "97.8000030517578"},  {100.0F, "100"}, {75.0F, "75"}, {150.0F, "150"},
        {112.3F, "112.300003051758"}, {97.5F, "97.5"}, {0.0F, "0"},   {-0.0F, "0"},
        {100.1F, "100.099998474121"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        TXMLMachineConfigSetting s = MachineConfigResetSetting();
        s.RatioSetting[2].Ratio = c.Ratio;
        const QByteArray line =
            QByteArray("<BonusRatio Name=\"Setting3Ratio\">") + c.Text + "</BonusRatio>\r\n";
        EXPECT_TRUE(SerializeMachineConfig(s).contains(line));
        // Reading the widened text and narrowing it to float must give back the same float, so the
        // extra digits cost nothing; -0.0F compares equal to 0.
        EXPECT_EQ(WriteAndRead(s).RatioSetting[2].Ratio, c.Ratio);
    }
}

// Texts that XML treats specially survive; characters XML cannot hold are dropped, so the file
// stays readable.
TEST(MachineConfigWrite, TextsWithMarkupAndLineBreaksSurvive) {
    TXMLMachineConfigSetting s = MachineConfigResetSetting();
    // The memo mixes tags, an entity-like text, CR LF, a lone LF and quotes; it must read back
    // equal to what was written, line ends included.
    s.MachineConfigMemo = QStringLiteral("1行目 <b>&amp;</b>\r\n2行目 \"'\"\n3行目");
    s.BonusHitZoneItem[1].ZoneName = QStringLiteral("]]> & <![CDATA[");
    // 0x01 and 0x1F are not allowed in XML 1.0 text, so they are dropped and the caption reads
    // back as BIG.
    s.BonusCounter.CounterSetting[0].CounterCaption = QStringLiteral("B\x01I\x1FG");
    const TXMLMachineConfigSetting read = WriteAndRead(s);
    EXPECT_EQ(read.MachineConfigMemo, s.MachineConfigMemo);
    EXPECT_EQ(read.BonusHitZoneItem[1].ZoneName, s.BonusHitZoneItem[1].ZoneName);
    EXPECT_EQ(read.BonusCounter.CounterSetting[0].CounterCaption, QStringLiteral("BIG"));
}

TEST(MachineConfigWrite, XmllintAcceptsEveryWrittenFile) {
    if (!XmllintAvailable())
        GTEST_SKIP() << "xmllint is not installed";
    // The awkward record adds a control character, a CDATA end sequence, a caption that is only an
    // ideographic space, and U+FFFE, which XML 1.0 does not allow, to check that the written file
    // still parses.
    TXMLMachineConfigSetting awkward = ReferenceSetting();
    awkward.MachineConfigMemo = QStringLiteral("a\r\nb\x02<c>&\"]]>");
    awkward.BonusHitZoneItem[2].ZoneName = QStringLiteral("　");
    awkward.AdditionalLoadFiles.LayoutFileName = QStringLiteral("\xFFFE");

    // A default-constructed record is checked along with the reference, the awkward record and
    // every sample.
    std::vector<TXMLMachineConfigSetting> records{TXMLMachineConfigSetting(), ReferenceSetting(), awkward};
    for (const TMachineConfigSample& sample : MachineConfigSamples())
        records.push_back(sample.Setting);
    for (const TXMLMachineConfigSetting& record : records) {
        const std::optional<QString> complaint = XmllintComplaint(SerializeMachineConfig(record));
        EXPECT_FALSE(complaint) << complaint.value_or(QString()).toStdString();
    }
}

TEST(MachineConfigWrite, FailedWriteReportsAndKeepsTheOldFile) {
    QTemporaryDir dir;
    QString message;
    // A missing parent folder must make the write fail and leave a non-empty message.
    EXPECT_FALSE(WriteMachineConfig(dir.filePath(QStringLiteral("no/such/folder/x.rlbkmc")),
                                    ReferenceSetting(), &message));
    EXPECT_FALSE(message.isEmpty());

    // A folder in the file's place cannot be replaced; nothing else is touched.
    const QString blocked = dir.filePath(QStringLiteral("blocked.rlbkmc"));
    ASSERT_TRUE(QDir().mkpath(blocked));
    EXPECT_FALSE(WriteMachineConfig(blocked, ReferenceSetting(), &message));
    EXPECT_TRUE(QFileInfo(blocked).isDir());
}

} // namespace
