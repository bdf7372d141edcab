/*
 * Checks how SettingsDocument turns a DOM tree into bytes and back. Create gives an empty document
 * under a chosen root tag, TXmlIniFile fills it with sections and keys, and Serialize writes it in
 * one fixed layout: UTF-8 declaration, CRLF line ends, two spaces of indent per level and sorted
 * attributes. Parse rebuilds a tree and reports failures through an optional TParseError, and
 * LoadFile and SaveFile do the same for files. The tests reshape foreign layouts, round-trip
 * awkward text, refuse inputs past the size, depth and attribute limits or with a document type
 * declaration, and require SaveFile to replace a file whole.
 */
#include "core/settingsdocument.h"
#include "core/xmlinifile.h"
#include "qtprinters.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <ostream>
#include <string>

namespace {

// Converts to std::string so that gtest equality failures print the text itself; the QByteArray
// overload below does the same for serialized bytes.
std::string Str(const QString& s) {
    return s.toStdString();
}
std::string Str(const QByteArray& b) {
    return b.toStdString();
}

// Reads a file whole so it can be compared with Serialize output. A failed open is recorded as a
// test failure naming the path, and the comparison that follows then fails as well.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << Str(path);
    return file.readAll();
}

// Writes exact bytes to a file so that LoadFile can be fed chosen input. ASSERT_* here returns
// only from this helper, not from the calling test, because gtest fatal assertions return from the
// current function.
void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << Str(path);
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Runs Parse and then Serialize again. A parse failure is recorded and gives empty bytes, so the
// caller's comparison fails instead of dereferencing an empty optional.
QByteArray Reserialize(const QByteArray& xml) {
    std::optional<QDomDocument> doc = SettingsDocument::Parse(xml);
    EXPECT_TRUE(doc.has_value()) << Str(xml);
    return doc ? SettingsDocument::Serialize(*doc) : QByteArray();
}

} // namespace

// ---- Written shape ----

TEST(SettingsDocument, SerializesTheExactShape) {
    // Section names with spaces get underscores in their tags, so "Machine Info" becomes
    // Machine_Info. Each key element repeats its section tag and carries the key in its Name
    // attribute.
    QDomDocument doc = SettingsDocument::Create("MachineConfig");
    TXmlIniFile ini(doc.documentElement());
    ini.WriteString("General", "ConfigMaker", "RLBKMC");
    ini.WriteInteger("General", "ConfigVersion", 1);
    ini.WriteString("Machine Info", "Name", "A&B <x> \"q\"");
    ini.WriteString("Machine Info", "Empty", "");
    ini.WriteBool("Machine Info", "Flag", true);
    ini.WriteFloat("Machine Info", "Ratio", 97.5);

    // Value text escapes &, < and > but leaves double quotes literal. An empty value still gets
    // separate start and end tags, WriteBool gives True, and WriteFloat of 97.5 gives 97.5.
    const QByteArray expected = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                "<MachineConfig>\r\n"
                                "  <General>\r\n"
                                "    <General Name=\"ConfigMaker\">RLBKMC</General>\r\n"
                                "    <General Name=\"ConfigVersion\">1</General>\r\n"
                                "  </General>\r\n"
                                "  <Machine_Info>\r\n"
                                "    <Machine_Info Name=\"Name\">A&amp;B &lt;x&gt; \"q\"</Machine_Info>\r\n"
                                "    <Machine_Info Name=\"Empty\"></Machine_Info>\r\n"
                                "    <Machine_Info Name=\"Flag\">True</Machine_Info>\r\n"
                                "    <Machine_Info Name=\"Ratio\">97.5</Machine_Info>\r\n"
                                "  </Machine_Info>\r\n"
                                "</MachineConfig>\r\n";
    EXPECT_EQ(Str(SettingsDocument::Serialize(doc)), Str(expected));
}

// Even with no children, the root is written as a start and end tag pair on one line, never
// self-closed.
TEST(SettingsDocument, EmptyRootIsStartAndEndTag) {
    EXPECT_EQ(
        Str(SettingsDocument::Serialize(SettingsDocument::Create("FormSetting_MainForm"))),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<FormSetting_MainForm></FormSetting_MainForm>\r\n");
}

// In an attribute value, the double quote, ampersand and angle brackets become entities while the
// single quote stays literal; that is enough because the value is delimited by double quotes.
TEST(SettingsDocument, EscapesAttributeValues) {
    QDomDocument doc = SettingsDocument::Create("R");
    TXmlIniFile(doc.documentElement()).WriteString("S", "a\"b&c<d>e'f", "v");
    EXPECT_EQ(Str(SettingsDocument::Serialize(doc)), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                                     "<R>\r\n"
                                                     "  <S>\r\n"
                                                     "    <S Name=\"a&quot;b&amp;c&lt;d&gt;e'f\">v</S>\r\n"
                                                     "  </S>\r\n"
                                                     "</R>\r\n");
}

// Non-ASCII names and values are written as raw UTF-8, with no byte order mark before the
// declaration.
TEST(SettingsDocument, WritesUtf8WithoutByteOrderMarkOrCharacterReferences) {
    QDomDocument doc = SettingsDocument::Create("R");
    TXmlIniFile(doc.documentElement()).WriteString("S", "名前", "ＢＩＧ");
    const QByteArray bytes = SettingsDocument::Serialize(doc);
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));
    EXPECT_TRUE(bytes.contains(QString("<S Name=\"名前\">ＢＩＧ</S>").toUtf8()));
    // Any &# sequence would be a numeric character reference, so none may appear anywhere in the
    // output.
    EXPECT_FALSE(bytes.contains("&#"));
}

// One row of the reshape table: a test name, the input bytes, and the exact bytes Serialize must
// give after Parse.
struct ReshapeCase {
    const char* name;
    const char* input;
    const char* expected;
};

class ReshapeTest : public ::testing::TestWithParam<ReshapeCase> {};

TEST_P(ReshapeTest, ParsedDocumentIsWrittenInTheFixedShape) {
    // Parse runs inside Reserialize, so a malformed row shows up as a recorded parse failure plus
    // a mismatch against empty output.
    const QByteArray written = Reserialize(GetParam().input);
    EXPECT_EQ(Str(written), GetParam().expected);
    // Writing what was written changes nothing.
    EXPECT_EQ(Str(Reserialize(written)), Str(written));
}

// LF-and-tab layout becomes CRLF with two-space indent, and self-closing tags get end tags. A
// missing declaration is added, and indent grows by two spaces per level. Comments get their own
// lines. An element mixing text and elements stays on one line with no white space added.
// Attributes are written in name order with values escaped again. CDATA becomes escaped text.
INSTANTIATE_TEST_SUITE_P(
    Table, ReshapeTest,
    ::testing::Values(
        ReshapeCase{"FormattedWithLfAndSelfClosing",
                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<R>\n\t<S>\n\t\t<S Name=\"a\"/>\n"
                    "\t\t<S Name=\"b\">1</S>\n\t</S>\n</R>\n",
                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<R>\r\n  <S>\r\n    <S Name=\"a\"></S>\r\n"
                    "    <S Name=\"b\">1</S>\r\n  </S>\r\n</R>\r\n"},
        ReshapeCase{
            "NoDeclarationOneLine", "<R><S><S Name=\"a\">x</S></S></R>",
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<R>\r\n  <S>\r\n    <S Name=\"a\">x</S>\r\n"
            "  </S>\r\n</R>\r\n"},
        ReshapeCase{
            "DeeperLevels", "<R><A><B><C>x</C><D/></B></A></R>",
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<R>\r\n  <A>\r\n    <B>\r\n      <C>x</C>\r\n"
            "      <D></D>\r\n    </B>\r\n  </A>\r\n</R>\r\n"},
        ReshapeCase{"CommentsOnTheirOwnLines", "<!--top--><R><!--in--><S></S></R>",
                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<!--top-->\r\n<R>\r\n  <!--in-->\r\n"
                    "  <S></S>\r\n</R>\r\n"},
        ReshapeCase{
            "MixedContentIsWrittenCompactly", "<R>\n  <S>text <b>x</b> tail</S>\n</R>",
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<R>\r\n  <S>text <b>x</b> tail</S>\r\n</R>\r\n"},
        ReshapeCase{"AttributesSorted", "<R b=\"2\" a=\"1\"><S z=\"&lt;\" Name=\"k\">v</S></R>",
                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<R a=\"1\" b=\"2\">\r\n"
                    "  <S Name=\"k\" z=\"&lt;\">v</S>\r\n</R>\r\n"},
        ReshapeCase{
            "CDataBecomesEscapedText", "<R><S><![CDATA[a<b&c]]></S></R>",
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<R>\r\n  <S>a&lt;b&amp;c</S>\r\n</R>\r\n"}),
    [](const ::testing::TestParamInfo<ReshapeCase>& info) { return std::string(info.param.name); });

// ---- Round trips ----

struct RoundTripCase {
    // The same text is used as both key name and value, so it is tested in the Name attribute and
    // in element content.
    const char* name;
    const char* text; // UTF-8
};

class RoundTripTest : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(RoundTripTest, ValueAndKeyNameSurviveWritingAndParsing) {
    const QString text = QString::fromUtf8(GetParam().text);
    QDomDocument doc = SettingsDocument::Create("R");
    TXmlIniFile ini(doc.documentElement());
    ini.WriteString("S", text, text);
    // A second key after the one under test shows whether that text broke the element that follows
    // it.
    ini.WriteString("S", "after", "x");

    const QByteArray bytes = SettingsDocument::Serialize(doc);
    std::optional<QDomDocument> parsed = SettingsDocument::Parse(bytes);
    ASSERT_TRUE(parsed.has_value()) << Str(bytes);
    TXmlIniFile reread(parsed->documentElement());
    EXPECT_EQ(reread.ReadString("S", text, "<default>"), text) << Str(bytes);
    // The key list comes from Name attributes, so an equal list proves the key name came back
    // unchanged.
    EXPECT_EQ(reread.ReadSection("S"), QStringList({text, "after"})) << Str(bytes);
    EXPECT_TRUE(reread.ValueExists("S", text));
    // Serializing the parsed tree gives the same bytes, so indentation added on output never
    // merges into values that hold line breaks or edge spaces.
    EXPECT_EQ(Str(SettingsDocument::Serialize(*parsed)), Str(bytes));
}

// The cases cover markup characters, text that already looks like entities or a CDATA end, and
// each kind of line break. They also cover values with leading, trailing or only white space,
// which indentation must not touch, plus an ideographic space, Japanese text and a character
// outside the Basic Multilingual Plane.
INSTANTIATE_TEST_SUITE_P(
    Table, RoundTripTest,
    ::testing::Values(RoundTripCase{"Plain", "plain"}, RoundTripCase{"Ampersand", "a & b && c"},
                      RoundTripCase{"AngleBrackets", "<tag> </tag> <!-- -->"},
                      RoundTripCase{"Quotes", "\"double\" 'single'"},
                      RoundTripCase{"LooksLikeEntities", "&amp; &lt; &#13; &quot;"},
                      RoundTripCase{"CDataEnd", "]]> <![CDATA[ x ]]>"},
                      RoundTripCase{"CrLf", "line1\r\nline2\r\n"}, RoundTripCase{"Lf", "line1\nline2"},
                      RoundTripCase{"LoneCr", "a\rb"}, RoundTripCase{"Tab", "a\tb"},
                      RoundTripCase{"SurroundingSpaces", "  padded  "}, RoundTripCase{"OneSpace", " "},
                      RoundTripCase{"SpacesAndTab", " \t "}, RoundTripCase{"IdeographicSpace", "\u3000"},
                      RoundTripCase{"Japanese", "ＢＩＧ中の払い出し枚数　棒読みちゃん"},
                      RoundTripCase{"JapaneseSymbols", "①～④ ￥100 「ＲＥＧ」"},
                      RoundTripCase{"Emoji", "\U0001F3B0 777"}),
    [](const ::testing::TestParamInfo<RoundTripCase>& info) { return std::string(info.param.name); });

// Control characters that XML 1.0 cannot represent are removed on the way through, so the output
// stays parsable: "a", U+0001, "b", U+001F, "c" reads back as "abc".
TEST(SettingsDocument, CharactersXmlCannotHoldAreDropped) {
    QDomDocument doc = SettingsDocument::Create("R");
    TXmlIniFile(doc.documentElement())
        .WriteString("S", "k", QString("a") + QChar(1) + "b" + QChar(0x1F) + "c");
    std::optional<QDomDocument> parsed = SettingsDocument::Parse(SettingsDocument::Serialize(doc));
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(Str(TXmlIniFile(parsed->documentElement()).ReadString("S", "k", "")), "abc");

    // White space that XML cannot hold either (vertical tab, form feed) inside a blank value.
    QDomDocument blank = SettingsDocument::Create("R");
    TXmlIniFile(blank.documentElement())
        .WriteString("S", "k", QString(" ") + QChar(0x0B) + QChar(0x0C) + " ");
    TXmlIniFile(blank.documentElement()).WriteString("S", "j", QString(QChar(0x0B)));
    parsed = SettingsDocument::Parse(SettingsDocument::Serialize(blank));
    ASSERT_TRUE(parsed.has_value());
    // Of the four characters, only the two ordinary spaces survive.
    EXPECT_EQ(Str(TXmlIniFile(parsed->documentElement()).ReadString("S", "k", "")), "  ");
    // A value that was only a vertical tab reads back empty, not as the default "d", so its key
    // element still exists.
    EXPECT_EQ(Str(TXmlIniFile(parsed->documentElement()).ReadString("S", "j", "d")), "");
}

// ---- Parsing ----

struct MalformedCase {
    const char* name;
    const char* xml;
};

class MalformedTest : public ::testing::TestWithParam<MalformedCase> {};

// Every malformed input must fail. With an error record, the message must name a line and a
// column.
TEST_P(MalformedTest, FailsWithTheParserMessage) {
    SettingsDocument::TParseError error;
    EXPECT_FALSE(SettingsDocument::Parse(GetParam().xml, &error).has_value());
    EXPECT_TRUE(error.Message.contains("line", Qt::CaseInsensitive)) << Str(error.Message);
    EXPECT_TRUE(error.Message.contains("column", Qt::CaseInsensitive)) << Str(error.Message);
    // More than 20 characters means the message holds a description beyond a bare position.
    EXPECT_GT(error.Message.size(), 20) << Str(error.Message);
    // Without an error record it fails quietly.
    EXPECT_FALSE(SettingsDocument::Parse(GetParam().xml).has_value());
}

// A document needs exactly one root element, so empty input, white space only and a lone
// declaration all fail. The other rows are unclosed, crossed and duplicate roots, an unquoted
// attribute, a bare ampersand, and an entity XML does not predefine.
INSTANTIATE_TEST_SUITE_P(
    Table, MalformedTest,
    ::testing::Values(MalformedCase{"Empty", ""}, MalformedCase{"OnlySpaces", "  \r\n "},
                      MalformedCase{"OnlyDeclaration", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"},
                      MalformedCase{"Unclosed", "<R><S>"}, MalformedCase{"Mismatched", "<R><S></R></S>"},
                      MalformedCase{"NotXml", "this is not xml"}, MalformedCase{"TwoRoots", "<R></R><Q></Q>"},
                      MalformedCase{"BadAttribute", "<R><S Name=k>v</S></R>"},
                      MalformedCase{"BareAmpersand", "<R><S Name=\"k\">a & b</S></R>"},
                      MalformedCase{"UndefinedEntity", "<R>&nbsp;</R>"}),
    [](const ::testing::TestParamInfo<MalformedCase>& info) { return std::string(info.param.name); });

TEST(SettingsDocument, ParseErrorNamesTheLine) {
    SettingsDocument::TParseError error;
    // The missing </S> is only detected at </R>, which is on the fourth line, counting CRLF as one
    // line break.
    EXPECT_FALSE(SettingsDocument::Parse("<?xml version=\"1.0\"?>\r\n<R>\r\n  <S>\r\n</R>\r\n", &error));
    EXPECT_TRUE(error.Message.contains("Line 4", Qt::CaseInsensitive)) << Str(error.Message);
}

TEST(SettingsDocument, ParseAcceptsByteOrderMarkAndAnyRootTag) {
    // The input starts with a UTF-8 byte order mark and uses an arbitrary root tag. The key's
    // value is given as raw UTF-8 bytes and must read back as the single character expected below.
    std::optional<QDomDocument> doc =
        SettingsDocument::Parse("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?><Anything>"
                                "<S><S Name=\"k\">\xE6\x97\xA5</S></S></Anything>");
    ASSERT_TRUE(doc.has_value());
    EXPECT_EQ(Str(doc->documentElement().tagName()), "Anything");
    EXPECT_EQ(Str(TXmlIniFile(doc->documentElement()).ReadString("S", "k", "")), "日");
}

// ---- Documents no settings document can be ----

// `depth` elements nested in each other around a value.
QByteArray NestedElements(int depth) {
    // Depth counts elements, so NestedElements(3) gives "<a><a><a>v</a></a></a>".
    return QByteArray("<a>").repeated(depth) + "v" + QByteArray("</a>").repeated(depth);
}

// A root element with `count` attributes.
QByteArray RootWithAttributes(int count) {
    QByteArray xml = "<R";
    // Names run a0 … a9, aa …, in hexadecimal, so every name is distinct even for 100000
    // attributes. A repeated name would fail as a duplicate attribute rather than on the attribute
    // limit.
    for (int i = 0; i < count; ++i)
        xml += " a" + QByteArray::number(i, 16) + "=\"\"";
    return xml + "></R>";
}

// UTF-16, little-endian, with a byte-order mark.
QByteArray Utf16(const QString& text) {
    // WriteBom puts the little-endian byte order mark first so the parser can detect the encoding.
    QStringEncoder encoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    return encoder.encode(text);
}

// A well-formed ini-shaped document of exactly `size` bytes: one key whose value fills it.
QByteArray DocumentOfSize(qsizetype size) {
    const QByteArray head = "<R><S><S Name=\"k\">";
    const QByteArray tail = "</S></S></R>";
    // The head is 18 bytes and the tail 12, so the filler is size minus 30 and the whole document
    // is exactly size bytes.
    return head + QByteArray(size - head.size() - tail.size(), 'x') + tail;
}

struct RefusedCase {
    const char* name;
    // Held as QByteArray because several inputs are built at run time, and UTF-16 input contains
    // zero bytes that a const char* would cut off.
    QByteArray xml;
    const char* reason; // part of the message
};

// Prints only the case name, so a failing parameter does not dump megabytes of input into the log.
void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

class RefusedDocumentTest : public ::testing::TestWithParam<RefusedCase> {};

// Refused before QDomDocument parses them (which takes minutes over the deepest one), whether
// parsed from memory or loaded from a file.
TEST_P(RefusedDocumentTest, IsRefusedWithTheReason) {
    SettingsDocument::TParseError error;
    EXPECT_FALSE(SettingsDocument::Parse(GetParam().xml, &error).has_value());
    EXPECT_TRUE(error.Message.contains(GetParam().reason)) << Str(error.Message);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("hostile.Setting");
    // The same bytes loaded from a file must give the identical message, so LoadFile applies the
    // same limits before any DOM parse.
    WriteAll(path, GetParam().xml);
    SettingsDocument::TParseError fileError;
    EXPECT_FALSE(SettingsDocument::LoadFile(path, &fileError).has_value());
    EXPECT_EQ(Str(fileError.Message), Str(error.Message));
}

// Each limit is probed just past its bound and far past it. The UTF-16 row applies the attribute
// bound in another encoding, and the entity row is refused for its document type declaration. The
// last row adds MaxElementDepth - 2 elements under R, S and S, one level too deep; there the check
// is that the message gives a position.
INSTANTIATE_TEST_SUITE_P(
    Table, RefusedDocumentTest,
    ::testing::Values(
        RefusedCase{"OneByteTooLarge", DocumentOfSize(SettingsDocument::MaxDocumentBytes + 1), "larger"},
        RefusedCase{"ManyTimesTooLarge", DocumentOfSize(8 * SettingsDocument::MaxDocumentBytes), "larger"},
        RefusedCase{"OneLevelTooDeep", NestedElements(SettingsDocument::MaxElementDepth + 1),
                    "nested deeper"},
        RefusedCase{"HundredThousandLevels", NestedElements(100'000), "nested deeper"},
        RefusedCase{"OneAttributeTooMany", RootWithAttributes(SettingsDocument::MaxAttributesPerElement + 1),
                    "more than 8 attributes"},
        RefusedCase{"HundredThousandAttributes", RootWithAttributes(100'000), "more than 8 attributes"},
        RefusedCase{
            "AttributesInUtf16",
            Utf16(QString::fromLatin1(RootWithAttributes(SettingsDocument::MaxAttributesPerElement + 1))),
            "more than 8 attributes"},
        RefusedCase{"DocumentTypeDeclaration", "<!DOCTYPE R [<!ENTITY e \"x\">]><R>&e;</R>", "document type"},
        RefusedCase{"DeepInsideAKey",
                    "<R><S><S Name=\"k\">" + NestedElements(SettingsDocument::MaxElementDepth - 2) +
                        "</S></S></R>",
                    "Line 1, column"}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

// A document that reaches each limit exactly is still read, so every bound is inclusive.
TEST(SettingsDocument, TheLargestAndDeepestDocumentsAreRead) {
    const std::optional<QDomDocument> largest =
        SettingsDocument::Parse(DocumentOfSize(SettingsDocument::MaxDocumentBytes));
    ASSERT_TRUE(largest.has_value());
    // The value length is the size minus the 30 bytes of head and tail markup.
    EXPECT_EQ(TXmlIniFile(largest->documentElement()).ReadString("S", "k", "").size(),
              SettingsDocument::MaxDocumentBytes - 30);
    EXPECT_TRUE(SettingsDocument::Parse(NestedElements(SettingsDocument::MaxElementDepth)).has_value());
    EXPECT_TRUE(
        SettingsDocument::Parse(RootWithAttributes(SettingsDocument::MaxAttributesPerElement)).has_value());
}

// What only looks like attributes or declarations to a scan of the bytes: quoted values, comments,
// CDATA, processing instructions, and UTF-16 characters with the bytes of '<', '!' and '='.
TEST(SettingsDocument, MarkupThatOnlyLooksHostileIsRead) {
    // Equals signs, brackets and declaration-like text inside quoted attribute values, a
    // processing instruction, a comment or a CDATA section must not be counted as attributes or as
    // a document type declaration.
    const QByteArray quoted = "<?xml version=\"1.0\"?><?pi a=b c=d e=f g=h i=j k=l m=n o=p q=r?>"
                              "<R a=\"=>=>=>=>=>\" b='x=y=z=\"=\"=\"='>"
                              "<!-- <!DOCTYPE = = = = = = = = = > -->"
                              "<S><![CDATA[<!x a=1 b=2 c=3 d=4 e=5 f=6 g=7 h=8 i=9>]]></S></R>";
    const std::optional<QDomDocument> document = SettingsDocument::Parse(quoted);
    ASSERT_TRUE(document.has_value());
    EXPECT_EQ(Str(document->documentElement().attribute("a")), "=>=>=>=>=>");

    // U+3C21 then "!" are the bytes 21 3C 21 00, U+3C3D and U+3D3D the bytes 3D 3C 3D 3D.
    const QString lookalikes = QString(QChar(0x3C21)) + u'!' + QChar(0x3C3D) + QString(9, QChar(0x3D3D));
    const std::optional<QDomDocument> utf16 =
        SettingsDocument::Parse(Utf16("<R><S><S Name=\"k\">" + lookalikes + "</S></S></R>"));
    ASSERT_TRUE(utf16.has_value());
    // The value reads back unchanged, so these characters were treated as text and not as markup
    // bytes.
    EXPECT_EQ(TXmlIniFile(utf16->documentElement()).ReadString("S", "k", ""), lookalikes);
}

// ---- Files ----

TEST(SettingsDocument, SaveAndLoadFileRoundTripJapanese) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A Japanese file name checks that non-ASCII paths work for both saving and loading.
    const QString path = dir.filePath("設定.Setting");

    QDomDocument doc = SettingsDocument::Create("SubCounterSetting");
    TXmlIniFile ini(doc.documentElement());
    ini.WriteString("カウンター 1", "名前", "ぶどう");
    ini.WriteInteger("カウンター 1", "値", -12);
    ini.WriteFloat("カウンター 1", "確率", 6.5);

    QString message;
    ASSERT_TRUE(SettingsDocument::SaveFile(doc, path, &message)) << Str(message);
    // SaveFile writes exactly the bytes that Serialize gives.
    EXPECT_EQ(Str(ReadAll(path)), Str(SettingsDocument::Serialize(doc)));

    SettingsDocument::TParseError error;
    std::optional<QDomDocument> loaded = SettingsDocument::LoadFile(path, &error);
    ASSERT_TRUE(loaded.has_value()) << Str(error.Message);
    TXmlIniFile reread(loaded->documentElement());
    // The section written as "カウンター 1" is listed under its stored tag with an underscore, yet the
    // reads below find it by either spelling.
    EXPECT_EQ(reread.ReadSections(), QStringList({"カウンター_1"}));
    EXPECT_EQ(Str(reread.ReadString("カウンター_1", "名前", "")), "ぶどう");
    EXPECT_EQ(reread.ReadInteger("カウンター 1", "値", 0), -12);
    EXPECT_EQ(reread.ReadFloat("カウンター 1", "確率", 0.0), 6.5);
}

TEST(SettingsDocument, SaveFileReplacesTheWholeFileAndLeavesNoTemporaryFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("EnvironmentalSetting.xml");
    // The file starts at 10000 bytes, so any old bytes left after the shorter new content would
    // show up.
    WriteAll(path, QByteArray(10000, 'x'));

    QDomDocument doc = SettingsDocument::Create("EnvironmentalSetting");
    TXmlIniFile(doc.documentElement()).WriteBool("General", "Flag", false);
    ASSERT_TRUE(SettingsDocument::SaveFile(doc, path)); // no message pointer needed
    EXPECT_EQ(Str(ReadAll(path)), Str(SettingsDocument::Serialize(doc)));
    // Hidden files are listed too, so a temporary file left beside the target would make this list
    // longer.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList({"EnvironmentalSetting.xml"}));
}

TEST(SettingsDocument, SaveFileIntoMissingFolderFailsWithMessage) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Two folder levels are missing. SaveFile must not create them, and its message must name the
    // full path.
    const QString path = dir.filePath("missing/folder/file.Setting");
    QString message;
    EXPECT_FALSE(SettingsDocument::SaveFile(SettingsDocument::Create("R"), path, &message));
    EXPECT_FALSE(message.isEmpty());
    EXPECT_TRUE(message.contains(path)) << Str(message);
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("missing")));
    // Without a message pointer it fails in the same way.
    EXPECT_FALSE(SettingsDocument::SaveFile(SettingsDocument::Create("R"), path));
}

TEST(SettingsDocument, LoadFileOfMissingFileFailsWithMessage) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("nothing.Setting");
    SettingsDocument::TParseError error;
    EXPECT_FALSE(SettingsDocument::LoadFile(path, &error).has_value());
    // The message includes the path of the missing file.
    EXPECT_TRUE(error.Message.contains(path)) << Str(error.Message);
    EXPECT_FALSE(SettingsDocument::LoadFile(path).has_value());
}

TEST(SettingsDocument, LoadFileOfMalformedFileFailsWithParserMessage) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("broken.Setting");
    // The content stops after an open <S>, so parsing fails and LoadFile passes on the parser's
    // message with its line.
    WriteAll(path, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<R>\r\n  <S>\r\n");
    SettingsDocument::TParseError error;
    EXPECT_FALSE(SettingsDocument::LoadFile(path, &error).has_value());
    EXPECT_TRUE(error.Message.contains("line", Qt::CaseInsensitive)) << Str(error.Message);
}
