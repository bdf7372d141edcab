/*
 * Tests the INI-style text reader and writer and the device list built on it. TDeviceListFile
 * keeps one [FT245RL] section holding, per serial number, a speed-type line and a _Count line,
 * written with CRLF. TClassicIniFile parses any bytes, reads integers and strings, and serializes
 * back. A write replaces a device's lines where they stand and leaves other sections, comments and
 * unknown lines in place.
 */
#include "device/classicinifile.h"
#include "device/devicelistfile.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    // A file that cannot be opened reads as empty bytes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

struct DeviceListFileTest : ::testing::Test {
    QTemporaryDir Dir;
    // Dir is declared before Path and File because members are built in declaration order and Path
    // reads Dir.
    QString Path = Dir.filePath(QStringLiteral("DeviceList.dat"));
    TDeviceListFile File{Path};
};

TEST_F(DeviceListFileTest, WritesTheClassicTextWithPlainValues) {
    ASSERT_TRUE(File.CreateIfMissing());
    // CreateIfMissing leaves an empty file, without even a section header.
    EXPECT_EQ(ReadFile(Path), QByteArray());

    ASSERT_TRUE(File.WriteDevice(QStringLiteral("A5XK3RJP"), TDeviceSpeedType::Baud9600, {1002, 1170, 1290}));

    // Baud9600 is stored as 3, and the three counts go under a separate _Count key.
    EXPECT_EQ(ReadFile(Path), QByteArray("[FT245RL]\r\nA5XK3RJP=3\r\nA5XK3RJP_Count=1002,1170,1290\r\n"));
}

TEST_F(DeviceListFileTest, RoundTripsAndUpdatesInPlace) {
    ASSERT_TRUE(File.WriteDevice(QStringLiteral("A5XK3RJP"), TDeviceSpeedType::Unknown, {0, 0, 0}));
    ASSERT_TRUE(File.WriteDevice(QStringLiteral("B7QW2ZZ1"), TDeviceSpeedType::Baud2400, {1170, 2340, 4680}));
    ASSERT_TRUE(File.WriteDevice(QStringLiteral("A5XK3RJP"), TDeviceSpeedType::Baud4800, {585, 1170, 2340}));

    // The second write to A5XK3RJP replaces both its lines in place, so it stays ahead of
    // B7QW2ZZ1. Baud4800 is stored as 2 and Baud2400 as 1.
    EXPECT_EQ(ReadFile(Path), QByteArray("[FT245RL]\r\n"
                                         "A5XK3RJP=2\r\n"
                                         "A5XK3RJP_Count=585,1170,2340\r\n"
                                         "B7QW2ZZ1=1\r\n"
                                         "B7QW2ZZ1_Count=1170,2340,4680\r\n"));
    EXPECT_EQ(File.ReadSpeedType(QStringLiteral("A5XK3RJP"), -1), 2);
    EXPECT_EQ(File.ReadSpeedType(QStringLiteral("B7QW2ZZ1"), -1), 1);
    // A serial number that is not listed gives back the default passed in.
    EXPECT_EQ(File.ReadSpeedType(QStringLiteral("UNKNOWN1"), -1), -1);
}

TEST_F(DeviceListFileTest, MissingFileReadsTheDefault) {
    EXPECT_FALSE(File.Exists());
    EXPECT_EQ(File.ReadSpeedType(QStringLiteral("A5XK3RJP"), -1), -1);
}

TEST_F(DeviceListFileTest, SerialNumberThatCannotBeAKeyIsNotWritten) {
    ASSERT_TRUE(File.WriteDevice(QStringLiteral("A5XK3RJP"), TDeviceSpeedType::Baud9600, {0, 0, 1170}));
    const QByteArray before = ReadFile(Path);
    // '=', line breaks and brackets would split the key or open a section. Each such serial number
    // is refused, and the file stays the same byte for byte.
    for (const QString& bad : {QStringLiteral("A=B"), QStringLiteral("A\r\n[X]"), QStringLiteral("[X]")})
        EXPECT_FALSE(File.WriteDevice(bad, TDeviceSpeedType::Baud9600, {0, 0, 1170})) << bad.toStdString();
    EXPECT_EQ(ReadFile(Path), before);
}

TEST_F(DeviceListFileTest, KeepsOtherSectionsCommentsAndUnknownLines) {
    WriteFile(Path, "; written by hand\n[Other]\nKey=Value\n\n[FT245RL]\nA5XK3RJP=1\n\n[Last]\nX=1\n");
    ASSERT_TRUE(File.WriteDevice(QStringLiteral("B7QW2ZZ1"), TDeviceSpeedType::Baud9600, {0, 0, 1170}));

    // The new device goes at the end of the [FT245RL] section, ahead of its blank line, and every
    // line is rewritten with CRLF.
    EXPECT_EQ(ReadFile(Path),
              QByteArray("; written by hand\r\n[Other]\r\nKey=Value\r\n\r\n[FT245RL]\r\nA5XK3RJP=1\r\n"
                         "B7QW2ZZ1=3\r\nB7QW2ZZ1_Count=0,0,1170\r\n\r\n[Last]\r\nX=1\r\n"));
}

struct ReadCase {
    const char* Text;
    int Expected;
};

class IniReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(IniReadTest, ReadsLikeTheClassicFunctions) {
    TClassicIniFile ini;
    ini.Parse(GetParam().Text);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("FT245RL"), QStringLiteral("A5XK3RJP"), -1),
              GetParam().Expected);
}

// Reading accepts a byte-order mark, LF endings, differences of case and spaces around names. The
// default comes back for a value that is not a number or is empty, and for a key in another
// section, before any header, commented out or under an unclosed header. Of duplicate keys the
// first one is used.
INSTANTIATE_TEST_SUITE_P(
    Texts, IniReadTest,
    ::testing::Values(ReadCase{"[FT245RL]\r\nA5XK3RJP=3\r\n", 3}, ReadCase{"[FT245RL]\nA5XK3RJP=2", 2},
                      ReadCase{"\xEF\xBB\xBF[FT245RL]\r\nA5XK3RJP=1\r\n", 1}, // byte order mark
                      ReadCase{"[ft245rl]\r\na5xk3rjp = 3 \r\n", 3},          // case and spaces
                      ReadCase{"  [ FT245RL ]  \r\nA5XK3RJP=3\r\n", 3},
                      ReadCase{"[FT245RL]\r\nA5XK3RJP=abc\r\n", -1},
                      ReadCase{"[FT245RL]\r\nA5XK3RJP=\r\n", -1}, ReadCase{"[Other]\r\nA5XK3RJP=3\r\n", -1},
                      ReadCase{"A5XK3RJP=3\r\n[FT245RL]\r\n", -1},
                      ReadCase{"[FT245RL]\r\n;A5XK3RJP=3\r\n", -1},
                      ReadCase{"[FT245RL]\r\nA5XK3RJP=1\r\nA5XK3RJP=2\r\n", 1}, // the first one counts
                      ReadCase{"[FT245RL\r\nA5XK3RJP=3\r\n", -1}, ReadCase{"", -1}));

TEST(ClassicIniFile, AnyBytesParseAndWriteBackWithoutHarm) {
    // A fixed seed makes the random byte strings the same on every run.
    QRandomGenerator random(7);
    for (int round = 0; round < 200; ++round) {
        QByteArray bytes(static_cast<int>(random.bounded(300)), '\0');
        for (char& c : bytes)
            c = "[]=;\r\n AB1\xEF\xBB\xBF\x00\xFF"[random.bounded(15)];
        TClassicIniFile ini;
        ini.Parse(bytes);
        ini.ReadInteger(QStringLiteral("A"), QStringLiteral("B"), 0);
        // Whatever the parser made of the bytes, writing a key must succeed and must survive a
        // serialize and parse round trip.
        EXPECT_TRUE(
            ini.WriteString(QStringLiteral("FT245RL"), QStringLiteral("KEY"), QStringLiteral("1,2,3")));
        TClassicIniFile again;
        again.Parse(ini.Serialize());
        EXPECT_EQ(again.ReadString(QStringLiteral("FT245RL"), QStringLiteral("KEY"), QString()),
                  QStringLiteral("1,2,3"));
    }
}

} // namespace
