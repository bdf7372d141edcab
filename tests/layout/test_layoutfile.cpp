/*
 * Tests reading, normalizing and writing layout files. Small XML texts are built by hand, parsed
 * with ParseLayoutDocument, passed through NormalizeLayoutDocument and then checked one key at a
 * time. The write tests serialize the built-in default document and check its shape, its key order
 * and that it round-trips byte for byte. A table of read cases drives most edge cases through one
 * loop, each case giving a stored version, the keys written and the one value expected after
 * loading. Picture tests use a fixture with a temporary folder holding a real file, because
 * normalization looks pictures up relative to the folder it is given.
 */
#include "layout/layoutfile.h"

#include "layout/layoutinventory.h"
#include "layout/layoutnormalize.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace {

// One stored key: the section element it goes in, its Name attribute and its raw element text,
// which is pasted into the XML unescaped so cases can hold entities.
struct TKey {
    const char* Section;
    const char* Key;
    const char* Text;
};

// A layout file holding the given keys (keys of one section grouped into one section element),
// with the version key only when version is not 0.
QByteArray LayoutText(int version, const std::vector<TKey>& keys) {
    // Every generated file gets the XML declaration, CRLF line ends and the LayoutSetting root,
    // like a saved file. Only the content of the sections varies.
    QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<LayoutSetting>\r\n";
    // Version 0 leaves out the General section entirely, so the reader sees a file with no version
    // key.
    if (version != 0) {
        text += "<General><General Name=\"SettingVersion\">" + QByteArray::number(version) +
                "</General></General>\r\n";
    }
    // Sections are listed in order of first appearance. For keys {A,k1},{B,k2},{A,k3}, this gives
    // A then B, with one A element holding k1 and then k3.
    std::vector<QByteArray> sections;
    for (const TKey& key : keys) {
        if (std::find(sections.begin(), sections.end(), QByteArray(key.Section)) == sections.end())
            sections.emplace_back(key.Section);
    }
    for (const QByteArray& section : sections) {
        text += "<" + section + ">";
        for (const TKey& key : keys) {
            if (section == key.Section)
                text += "<" + section + " Name=\"" + key.Key + "\">" + key.Text + "</" + section + ">";
        }
        text += "</" + section + ">\r\n";
    }
    return text + "</LayoutSetting>\r\n";
}

// A parse failure is recorded as a non-fatal failure, and an empty document is normalized instead
// so the calling test can go on to its own checks. The folder is what normalization resolves
// relative picture paths against; empty means none.
TLayoutDocument Load(const QByteArray& text, const QString& folder = QString()) {
    QString error;
    const std::optional<TLayoutDocument> raw = ParseLayoutDocument(text, &error);
    EXPECT_TRUE(raw.has_value()) << error.toStdString();
    return NormalizeLayoutDocument(raw.value_or(TLayoutDocument()), folder);
}

// Looks a key up by Latin-1 names. If the key is absent, it records a failure and returns a
// default value so the comparison that follows still runs.
TLayoutValue ValueOf(const TLayoutDocument& document, const char* section, const char* key) {
    const TLayoutValue* value = document.Value(QString::fromLatin1(section), QString::fromLatin1(key));
    EXPECT_NE(value, nullptr) << section << "/" << key;
    return value != nullptr ? *value : TLayoutValue();
}

// One row of the read table. Version goes to LayoutText, so 0 means no version key.
struct TReadCase {
    const char* Name;
    int Version;
    std::vector<TKey> Keys;
    TKey Expected; // section, key and the value's text as it would be written
};

// Renders a value the way the file stores it. Integers are written in decimal and booleans as True
// or False. Any other value is read as the text alternative.
std::string ValueText(const TLayoutValue& value) {
    if (const auto* number = std::get_if<std::int32_t>(&value))
        return std::to_string(*number);
    if (const auto* flag = std::get_if<bool>(&value))
        return *flag ? "True" : "False";
    return std::get<QString>(value).toStdString();
}

// Section names shared by several read cases.
const char* const Counter = "LayerGames_NowGames1stCounterValue";
const char* const Ratio = "LayerBonus_Bonus1CounterRatio";
const char* const Slump = "LayerInfomation_SlumpGraph";
const char* const Payout = "LayerInfomation_CoinPayoutLog";

const std::vector<TReadCase>& ReadCases() {
    // Each case is loaded through LayoutText and Load, and only the Expected key is compared.
    // Expected keys may differ from the stored ones: older key names and prefixes are read into
    // the current key, and versions below 110 or 120 change how some values are read. Out-of-range
    // numbers are clamped to their range, as in width 5000 to 1920 and corner radius 80 to 50.
    // Text that does not convert falls back to the key's missing value, as in height 12a to 482.
    // The stored icon colour 5 is replaced by the fixed value listed, and the written version is
    // 120 whatever was stored.
    static const std::vector<TReadCase> Cases = {
        {"no version reads effect keys under the image prefix",
         0,
         {{Counter, "TypeImage_EffectType", "2"}, {Counter, "EffectSetting_EffectType", "3"}},
         {Counter, "EffectSetting_EffectType", "2"}},
        {"no version reads the older effect switches",
         0,
         {{Counter, "TypeImage_EffectOnlyBlinkOn", "true"}},
         {Counter, "EffectSetting_EffectOnlyBlinkOn", "True"}},
        {"version 110 reads the effect keys under their own prefix",
         110,
         {{Counter, "TypeImage_EffectType", "2"}, {Counter, "EffectSetting_EffectType", "3"}},
         {Counter, "EffectSetting_EffectType", "3"}},
        {"no version reads the older ratio format key",
         0,
         {{Ratio, "TypeImage_Ratio_ValueFormatType", "1"}, {Ratio, "Ratio_ValueFormatType", "2"}},
         {Ratio, "Ratio_ValueFormatType", "1"}},
        {"no version hides the coins-in value",
         0,
         {{"LayerCoins_TotalCoinInValue", "ShowCounterValue", "True"}},
         {"LayerCoins_TotalCoinInValue", "ShowCounterValue", "False"}},
        {"no version hides the coins-out caption",
         0,
         {{"LayerCoins_TotalCoinOutCaption", "ShowCounterCaption", "True"}},
         {"LayerCoins_TotalCoinOutCaption", "ShowCounterCaption", "False"}},
        {"version 110 shows the coins-in value",
         110,
         {{"LayerCoins_TotalCoinInValue", "ShowCounterValue", "True"}},
         {"LayerCoins_TotalCoinInValue", "ShowCounterValue", "True"}},
        {"games chips 0 under 110 are ten chips",
         110,
         {{Slump, "ShowGamesMaxCount", "0"}},
         {Slump, "ShowGamesMaxCount", "5"}},
        {"games chips 11 under 110 are five chips",
         110,
         {{Slump, "ShowGamesMaxCount", "11"}},
         {Slump, "ShowGamesMaxCount", "0"}},
        {"games chips missing under 110 are ten chips", 110, {}, {Slump, "ShowGamesMaxCount", "5"}},
        {"games chips 0 under 120 are five chips",
         120,
         {{Slump, "ShowGamesMaxCount", "0"}},
         {Slump, "ShowGamesMaxCount", "0"}},
        {"games chips beyond the list are clamped",
         120,
         {{Slump, "ShowGamesMaxCount", "99"}},
         {Slump, "ShowGamesMaxCount", "15"}},
        {"older icons: replay at 3 coins without any symbol key",
         100,
         {},
         {Payout, "SignalTypeBIG_PayoutCount3_IconType", "6"}},
        {"older icons: the index key gives the code",
         100,
         {{Payout, "SignalTypeREG_IconIndex2", "12"}},
         {Payout, "SignalTypeREG_PayoutCount2_IconType", "12"}},
        {"older icons: a symbol key sets its payout in every mode",
         110,
         {{Payout, "IconValue_Cherry", "2"}},
         {Payout, "SignalTypeOPT_PayoutCount2_IconType", "5"}},
        {"older icons: the fixed cell colour",
         110,
         {{Payout, "SignalTypeOPT_IconBGColor", "5"}},
         {Payout, "SignalTypeOPT_IconBGColor", "-1056987904"}},
        {"current icons are read as stored",
         120,
         {{Payout, "SignalTypeOPT_PayoutCount2_IconType", "7"}},
         {Payout, "SignalTypeOPT_PayoutCount2_IconType", "7"}},
        {"an unused icon code falls back to the number",
         120,
         {{Payout, "SignalTypeOPT_PayoutCount2_IconType", "15"}},
         {Payout, "SignalTypeOPT_PayoutCount2_IconType", "1"}},
        {"a user icon without a file falls back to the number",
         120,
         {{Payout, "SignalTypeNormal_PayoutCount4_IconType", "20"}},
         {Payout, "SignalTypeNormal_PayoutCount4_IconType", "1"}},
        {"a width beyond the range is clamped",
         120,
         {{"WindowClient", "ClientAreaWidth", "5000"}},
         {"WindowClient", "ClientAreaWidth", "1920"}},
        {"a corner radius beyond the range is clamped",
         120,
         {{"LayerBonus_BaseFrame", "FrameBoxLineCornerRadius", "80"}},
         {"LayerBonus_BaseFrame", "FrameBoxLineCornerRadius", "50"}},
        {"a negative list position is clamped",
         120,
         {{"WindowClient", "ImageFile_ViewType", "-3"}},
         {"WindowClient", "ImageFile_ViewType", "0"}},
        {"a caption section without its switch hides the caption",
         120,
         {{"LayerGames_TotalGamesCaption", "PositionX", "4"}},
         {"LayerGames_TotalGamesCaption", "ShowCounterCaption", "False"}},
        {"a ratio section without its switch keeps the ratio shown",
         120,
         {{Ratio, "PositionX", "4"}},
         {Ratio, "ShowCounterValue", "True"}},
        {"background panels are found without a layer prefix",
         120,
         {{"BackGround6", "ShowBackGround", "True"}},
         {"BackGround6", "ShowBackGround", "True"}},
        {"background panels under a layer prefix are unknown",
         120,
         {{"LayerBackGround_BackGround1", "ShowBackGround", "True"}},
         {"BackGround1", "ShowBackGround", "False"}},
        {"the older frame switch overrides the thickness",
         120,
         {{"LayerCoins_BaseFrame", "FrameBoxLineThickness", "4"},
          {"LayerCoins_BaseFrame", "UseFrameBoxLine", "True"}},
         {"LayerCoins_BaseFrame", "FrameBoxLineThickness", "1"}},
        {"a number that does not convert takes the missing value",
         120,
         {{"WindowClient", "ClientAreaHeight", "12a"}},
         {"WindowClient", "ClientAreaHeight", "482"}},
        {"a number beyond 32 bits takes the missing value",
         120,
         {{"WindowClient", "ClientAreaHeight", "99999999999"}},
         {"WindowClient", "ClientAreaHeight", "482"}},
        {"a switch stored as 1 is off",
         120,
         {{"WindowClient", "ShowStatusBar", "1"}},
         {"WindowClient", "ShowStatusBar", "False"}},
        {"a present empty text stays empty",
         120,
         {{"LayerGames_TotalGamesCaption", "FontName", ""}},
         {"LayerGames_TotalGamesCaption", "FontName", ""}},
        {"escaped text is read back",
         120,
         {{"LayerGames_TotalGamesCaption", "ChangeCaptionText", "a&amp;&lt;b"}},
         {"LayerGames_TotalGamesCaption", "ChangeCaptionText", "a&<b"}},
        {"the version is always the current one", 100, {}, {"General", "SettingVersion", "120"}},
    };
    // Built once on first call and shared by every later call.
    return Cases;
}

// All cases run in one test. SCOPED_TRACE adds the case name to each failure, so a failing row can
// be told apart from the others.
TEST(LayoutFileRead, EdgeCases) {
    for (const TReadCase& c : ReadCases()) {
        SCOPED_TRACE(c.Name);
        const QByteArray text = LayoutText(c.Version, c.Keys);
        const TLayoutDocument document = Load(text);
        EXPECT_EQ(ValueText(ValueOf(document, c.Expected.Section, c.Expected.Key)), c.Expected.Text);
    }
}

// The first of two WindowClient sections wins, and within it the first ClientAreaWidth wins, so
// the width is 300, not 400. The height sits only in the second, ignored section, so it takes its
// missing value of 482. The section with an unknown name is dropped altogether.
TEST(LayoutFileRead, FirstSectionAndFirstKeyCount) {
    const TLayoutDocument document =
        Load("<LayoutSetting>"
             "<WindowClient><WindowClient Name=\"ClientAreaWidth\">300</WindowClient>"
             "<WindowClient Name=\"ClientAreaWidth\">400</WindowClient></WindowClient>"
             "<WindowClient><WindowClient Name=\"ClientAreaHeight\">300</WindowClient>"
             "</WindowClient><Unknown><Unknown Name=\"A\">1</Unknown></Unknown>"
             "</LayoutSetting>");
    EXPECT_EQ(ValueOf(document, "WindowClient", "ClientAreaWidth"), TLayoutValue(300));
    EXPECT_EQ(ValueOf(document, "WindowClient", "ClientAreaHeight"), TLayoutValue(482));
    EXPECT_FALSE(document.HasSection(QStringLiteral("Unknown")));
}

// Empty input, an unclosed root, plain text and crossed tags must each fail with a non-empty
// error. A path that cannot be opened must fail in the same way through ReadLayoutFile.
TEST(LayoutFileRead, NotWellFormedIsAnError) {
    for (const QByteArray& text : {QByteArray(), QByteArray("<LayoutSetting>"), QByteArray("not xml at all"),
                                   QByteArray("<a><b></a></b>")}) {
        QString error;
        EXPECT_FALSE(ParseLayoutDocument(text, &error).has_value()) << text.toStdString();
        EXPECT_FALSE(error.isEmpty());
    }
    QString error;
    EXPECT_FALSE(ReadLayoutFile(QStringLiteral("/nonexistent/a.RLBK_Layout"), &error).has_value());
    EXPECT_FALSE(error.isEmpty());
}

// Markup that the stream reader would take minutes over is refused before it reads any of it.
TEST(LayoutFileRead, MarkupTheReaderIsSlowOverIsRefused) {
    // The root gets 100,000 distinct empty attributes, with names a0, a1 and so on in hex.
    QByteArray attributeFlood = "<LayoutSetting";
    for (int i = 0; i < 100'000; ++i)
        attributeFlood += " a" + QByteArray::number(i, 16) + "=\"\"";
    attributeFlood += "></LayoutSetting>";
    // A document type declaration that defines and uses an entity.
    const QByteArray declaration =
        "<!DOCTYPE LayoutSetting [<!ENTITY e \"x\">]><LayoutSetting>&e;</LayoutSetting>";
    for (const QByteArray& text : {attributeFlood, declaration}) {
        QString error;
        EXPECT_FALSE(ParseLayoutDocument(text, &error).has_value()) << text.left(60).toStdString();
        EXPECT_TRUE(error.startsWith(QStringLiteral("Line 1, column 1: "))) << error.toStdString();
    }
}

// Each test gets a fresh temporary folder, removed when the fixture is destroyed, holding
// Image/bg.png. The file holds no image data, since only its existence is checked.
class LayoutFilePictures : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Folder.isValid());
        ASSERT_TRUE(QDir(Folder.path()).mkpath(QStringLiteral("Image")));
        QFile picture(Folder.filePath(QStringLiteral("Image/bg.png")));
        ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
        picture.write("not looked at here");
    }
    // Builds a one-section document that switches the picture on and names it. It is normalized
    // against the fixture folder, so relative names are looked up there.
    TLayoutDocument LoadWithPicture(const char* section, const QByteArray& name) {
        const QByteArray s(section);
        return Load("<LayoutSetting><" + s + "><" + s + " Name=\"UseImage\">True</" + s + "><" + s +
                        " Name=\"ImageFileName\">" + name + "</" + s + "></" + s + "></LayoutSetting>",
                    Folder.path());
    }
    QTemporaryDir Folder;
};

TEST_F(LayoutFilePictures, APictureInTheLayoutFolderKeepsItsSwitch) {
    // The window, a background panel and an object mask all keep UseImage. Forward and backward
    // slashes must both find the same file.
    for (const char* section : {"WindowClient", "BackGround2", "LayerObjectMask_ObjectMask1"}) {
        EXPECT_EQ(ValueOf(LoadWithPicture(section, "Image/bg.png"), section, "UseImage"), TLayoutValue(true));
        EXPECT_EQ(ValueOf(LoadWithPicture(section, "Image\\bg.png"), section, "UseImage"),
                  TLayoutValue(true));
    }
}

// Only the switch is turned off; the missing file name is kept as written.
TEST_F(LayoutFilePictures, AMissingPictureSwitchesThePictureOff) {
    const TLayoutDocument document = LoadWithPicture("BackGround1", "Image/gone.png");
    EXPECT_EQ(ValueOf(document, "BackGround1", "UseImage"), TLayoutValue(false));
    EXPECT_EQ(ValueOf(document, "BackGround1", "ImageFileName"),
              TLayoutValue(QStringLiteral("Image/gone.png")));
}

// The folder passed in does not exist, so the switch can stay on only if the absolute path is used
// without joining it to the folder.
TEST_F(LayoutFilePictures, AnAbsolutePathIsUsedAsItStands) {
    const QByteArray absolute = Folder.filePath(QStringLiteral("Image/bg.png")).toUtf8();
    const TLayoutDocument document = Load("<LayoutSetting><WindowClient><WindowClient Name=\"UseImage\">True"
                                          "</WindowClient><WindowClient Name=\"ImageFileName\">" +
                                              absolute + "</WindowClient></WindowClient></LayoutSetting>",
                                          QStringLiteral("/elsewhere"));
    EXPECT_EQ(ValueOf(document, "WindowClient", "UseImage"), TLayoutValue(true));
}

// The same icon code 20 that the read table expects to fall back to 1 is kept here, because the
// first user icon entry names a file that exists in the folder.
TEST_F(LayoutFilePictures, AUserIconWithAFileKeepsItsCode) {
    QFile icon(Folder.filePath(QStringLiteral("Image/icon.png")));
    ASSERT_TRUE(icon.open(QIODevice::WriteOnly));
    icon.write("x");
    icon.close();
    const TLayoutDocument document = Load(
        LayoutText(120, {{"UserPayoutLogIconImage_", "UserPayoutLogIconImage1_FileName", "Image/icon.png"},
                         {Payout, "SignalTypeNormal_PayoutCount4_IconType", "20"}}),
        Folder.path());
    EXPECT_EQ(ValueOf(document, Payout, "SignalTypeNormal_PayoutCount4_IconType"), TLayoutValue(20));
}

TEST(LayoutFileWrite, HasTheSettingsDocumentShapeWithGeneralFirst) {
    const QByteArray bytes = SerializeLayoutDocument(AppDefaultLayoutDocument());
    const QList<QByteArray> lines = bytes.split('\n');
    ASSERT_GT(lines.size(), 6);
    EXPECT_EQ(lines[0], "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r");
    EXPECT_EQ(lines[1], "<LayoutSetting>\r");
    EXPECT_EQ(lines[2], "  <General>\r");
    EXPECT_EQ(lines[3], "    <General Name=\"LayoutMaker\">RLBK_Layout</General>\r");
    EXPECT_EQ(lines[4], "    <General Name=\"SettingVersion\">120</General>\r");
    EXPECT_EQ(lines[6], "  <WindowClient>\r");
    EXPECT_TRUE(bytes.endsWith("</LayoutSetting>\r\n"));
    // Every key is written, also the empty ones, and the read-only keys are not.
    EXPECT_TRUE(bytes.contains("<LayerGames_AllStartGamesCounterValue Name=\"TypeFont_AdditionalText\">"
                               "</LayerGames_AllStartGamesCounterValue>"));
    EXPECT_FALSE(bytes.contains("Name=\"UseIconBoxLine\""));
    EXPECT_FALSE(bytes.contains("<LayerInfomation_CoinPayoutLog Name=\"FrameBoxLineColor\""));
    EXPECT_TRUE(
        bytes.contains("<LayerInfomation_CoinChart Name=\"FontName\">Meiryo UI</LayerInfomation_CoinChart>"));
}

// Compares byte offsets of the first occurrence of each fragment in the serialized default
// document. A missing fragment gives -1 and would break these checks.
TEST(LayoutFileWrite, KeysOfOneSectionInTheirOrder) {
    const QByteArray bytes = SerializeLayoutDocument(AppDefaultLayoutDocument());
    const auto at = [&](const char* text) { return bytes.indexOf(text); };
    // State colours together in state order, the ratio format after them, the font keys last.
    EXPECT_LT(at("Name=\"TypeFont_Normal_BackColor\""), at("Name=\"TypeFont_BonusAlwaysON_FontColor\""));
    const QByteArray ratio = "<LayerBonus_Bonus1CounterRatio Name=\"";
    EXPECT_LT(bytes.indexOf(ratio + "TypeFont_BonusPayoutCheck_BackColor"),
              bytes.indexOf(ratio + "Ratio_ValueFormatType"));
    EXPECT_LT(bytes.indexOf(ratio + "Ratio_ValueFormatType"), bytes.indexOf(ratio + "FontName"));
    // Numbered items item by item.
    EXPECT_LT(at("<LayerBonus_Bonus1CounterRatio>"), at("<LayerBonus_Bonus2Caption>"));
    EXPECT_LT(at("<BackGround6>"), at("<UserCounterImage_>"));
    EXPECT_LT(at("<UserCounterImage_>"), at("<UserPayoutLogIconImage_>"));
}

// Saving the default, then loading and saving again, must give identical bytes. Loading therefore
// must add, drop and reorder nothing.
TEST(LayoutFileWrite, DefaultSaveLoadSaveGivesTheSameBytes) {
    const QByteArray first = SerializeLayoutDocument(AppDefaultLayoutDocument());
    const QByteArray second = SerializeLayoutDocument(Load(first));
    EXPECT_EQ(first, second);
}

// SaveLayoutFile must write exactly the bytes SerializeLayoutDocument returns, and the file must
// then read back.
TEST(LayoutFileWrite, SaveFileWritesTheSameBytesAndReadsBack) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("a.RLBK_Layout"));
    QString error;
    ASSERT_TRUE(SaveLayoutFile(AppDefaultLayoutDocument(), path, &error)) << error.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), SerializeLayoutDocument(AppDefaultLayoutDocument()));
    EXPECT_TRUE(ReadLayoutFile(path, &error).has_value());
}

// Mutated layout files never crash the reader, and whatever parses normalizes into a document
// that writes and reads back to itself.
TEST(LayoutFileRead, MutatedDocumentsNeverCrash) {
    // A fixed seed makes every run apply the same mutations. Each of the 40 rounds applies 1 to 8
    // random edits to a fresh copy of the default file.
    const QByteArray original = SerializeLayoutDocument(AppDefaultLayoutDocument());
    QRandomGenerator random(1234);
    // sizeof minus one below excludes the terminating NUL from the bytes that can be drawn.
    static const char Pieces[] = "<>/\"=&;\r\n -0123456789xTrueFalse";
    for (int round = 0; round < 40; ++round) {
        QByteArray text = original;
        const int edits = 1 + static_cast<int>(random.bounded(8));
        for (int e = 0; e < edits; ++e) {
            // The position lies in [0, size), so each edit touches an existing byte or cuts at
            // one.
            const auto at = static_cast<qsizetype>(random.bounded(static_cast<quint32>(text.size())));
            switch (random.bounded(4)) {
            case 0:
                text[at] = Pieces[random.bounded(static_cast<quint32>(sizeof(Pieces) - 1))];
                break;
            case 1:
                // Removes 1 to 40 bytes; QByteArray::remove stops at the end of the data.
                text.remove(at, 1 + static_cast<qsizetype>(random.bounded(40)));
                break;
            case 2:
                text.insert(at, QByteArray(1, static_cast<char>(random.bounded(256))));
                break;
            default:
                text.truncate(at);
                break;
            }
            // Stops editing once nothing is left, so the next position draw always has a byte to
            // choose from.
            if (text.isEmpty())
                break;
        }
        const std::optional<TLayoutDocument> raw = ParseLayoutDocument(text);
        // Text that no longer parses is skipped; only a crash would fail here.
        if (!raw)
            continue;
        const QByteArray saved = SerializeLayoutDocument(NormalizeLayoutDocument(*raw, QString()));
        const std::optional<TLayoutDocument> again = ParseLayoutDocument(saved);
        // Normalized output must always parse, and a second pass must write the same bytes, so
        // normalization reaches a fixed point after one pass.
        ASSERT_TRUE(again.has_value());
        EXPECT_EQ(SerializeLayoutDocument(NormalizeLayoutDocument(*again, QString())), saved);
    }
}

} // namespace
