/*
 * Tests TXmlIniFile, an ini-style reader and writer over a DOM element. Each section is a child
 * element whose tag is the section name with spaces and backslashes turned into underscores. Each
 * key is a grandchild element with that same tag, holding its name in the Name attribute and its
 * value as text. Documents come from SettingsDocument::Create or Parse; DocWithKeyContent builds
 * one from raw content so readers can be tested on text the writers never produce. Typed readers
 * return the caller's default for missing, empty or unparsable text, and the GermanLocale fixture
 * checks that the process locale changes neither writing nor reading.
 */
#include "core/settingsdocument.h"
#include "core/xmlinifile.h"
#include "qtprinters.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <clocale>
#include <cstdint>
#include <iostream>
#include <limits>
#include <string>

namespace {

// A document with one section "S" whose key "k" holds the given raw element content.
QDomDocument DocWithKeyContent(const QString& content) {
    // The content goes in unescaped, so callers can pass markup such as CDATA or child elements. A
    // parse failure is recorded and returns a null document, whose reads all give defaults.
    const QString xml = QStringLiteral("<Root><S><S Name=\"k\">%1</S></S></Root>").arg(content);
    std::optional<QDomDocument> doc = SettingsDocument::Parse(xml.toUtf8());
    EXPECT_TRUE(doc.has_value()) << xml.toStdString();
    return doc ? *doc : QDomDocument();
}

std::string Str(const QString& s) {
    return s.toStdString();
}

} // namespace

// ---- Section tags ----

struct SectionTagCase {
    const char* section;
    const char* tag;
};

class SectionTagTest : public ::testing::TestWithParam<SectionTagCase> {};

TEST_P(SectionTagTest, ConvertsSpacesAndBackslashesOnly) {
    // SectionTag is static, so tag conversion is checked without any document.
    EXPECT_EQ(Str(TXmlIniFile::SectionTag(QString::fromUtf8(GetParam().section))), GetParam().tag);
}

// Only spaces and backslashes change, one underscore per character, so two spaces give two
// underscores. Hyphens, dots, existing underscores and non-ASCII letters pass through unchanged.
INSTANTIATE_TEST_SUITE_P(Table, SectionTagTest,
                         ::testing::Values(SectionTagCase{"General", "General"}, SectionTagCase{"A B", "A_B"},
                                           SectionTagCase{"A_B", "A_B"}, SectionTagCase{"a\\b", "a_b"},
                                           SectionTagCase{"x  y\\\\z", "x__y__z"},
                                           SectionTagCase{"Bonus-Type.1", "Bonus-Type.1"},
                                           SectionTagCase{"設定 一", "設定_一"}));

TEST(XmlIniFile, SectionNameWithSpaceIsStoredUnderscoredAndFoundByEitherSpelling) {
    QDomDocument doc = SettingsDocument::Create("Root");
    TXmlIniFile ini(doc.documentElement());
    ini.WriteString("A B", "k1", "one");
    ini.WriteString("A_B", "k2", "two");
    ini.WriteString("C\\D", "k3", "three");

    // "A B" and "A_B" map to the same tag A_B, so k1 and k2 share one section element and only the
    // stored tags are listed.
    EXPECT_EQ(ini.ReadSections(), QStringList({"A_B", "C_D"}));
    EXPECT_EQ(Str(ini.ReadString("A_B", "k1", "-")), "one");
    EXPECT_EQ(Str(ini.ReadString("A B", "k2", "-")), "two");
    EXPECT_EQ(Str(ini.ReadString("C_D", "k3", "-")), "three");
    EXPECT_EQ(ini.ReadSection("A B"), QStringList({"k1", "k2"}));
    // The key element's tag is also the underscored form, not the spelling passed to WriteString.
    EXPECT_EQ(doc.documentElement().firstChildElement().firstChildElement().tagName(), "A_B");
}

// ---- Booleans ----

struct BoolCase {
    const char* content; // raw element content; nullptr = key missing
    bool defaultValue;
    bool expected;
};

class ReadBoolTest : public ::testing::TestWithParam<BoolCase> {};

TEST_P(ReadBoolTest, Reads) {
    const BoolCase& c = GetParam();
    // For the missing case, the document still holds key k, so the lookup of "missing" tests an
    // absent key inside an existing section.
    QDomDocument doc =
        c.content ? DocWithKeyContent(QString::fromUtf8(c.content)) : DocWithKeyContent("True");
    TXmlIniFile ini(doc.documentElement());
    const QString ident = c.content ? "k" : "missing";
    EXPECT_EQ(ini.ReadBool("S", ident, c.defaultValue), c.expected) << (c.content ? c.content : "(missing)");
}

// Non-empty text is true only when it equals "true" ignoring case; anything else, even "1", "yes"
// or "-1", is false. Only empty or missing text gives the default.
INSTANTIATE_TEST_SUITE_P(Table, ReadBoolTest,
                         ::testing::Values(BoolCase{"True", false, true}, BoolCase{"true", false, true},
                                           BoolCase{"TRUE", false, true}, BoolCase{"tRuE", false, true},
                                           BoolCase{"False", true, false}, BoolCase{"false", true, false},
                                           BoolCase{"1", true, false}, BoolCase{"yes", true, false},
                                           BoolCase{"-1", true, false}, BoolCase{"Truee", true, false},
                                           BoolCase{"", true, true}, BoolCase{"", false, false},
                                           BoolCase{nullptr, true, true}, BoolCase{nullptr, false, false}));

// WriteBool writes capitalised True and False, which ReadBool's case-insensitive comparison
// accepts.
TEST(XmlIniFile, WritesBooleansAsTrueAndFalse) {
    QDomDocument doc = SettingsDocument::Create("Root");
    TXmlIniFile ini(doc.documentElement());
    ini.WriteBool("S", "on", true);
    ini.WriteBool("S", "off", false);
    EXPECT_EQ(Str(ini.ReadString("S", "on", "")), "True");
    EXPECT_EQ(Str(ini.ReadString("S", "off", "")), "False");
    EXPECT_TRUE(ini.ReadBool("S", "on", false));
    EXPECT_FALSE(ini.ReadBool("S", "off", true));
}

// ---- Integers ----

struct IntReadCase {
    const char* content;
    std::int32_t expected; // the default is 777
};

class ReadIntegerTest : public ::testing::TestWithParam<IntReadCase> {};

TEST_P(ReadIntegerTest, Reads) {
    QDomDocument doc = DocWithKeyContent(QString::fromUtf8(GetParam().content));
    TXmlIniFile ini(doc.documentElement());
    EXPECT_EQ(ini.ReadInteger("S", "k", 777), GetParam().expected) << GetParam().content;
}

// Only plain decimal text within the signed 32-bit range is accepted. One past either end gives
// the default 777 rather than a wrapped value, and so do fractions, a hex prefix, thousands
// separators and trailing letters.
INSTANTIATE_TEST_SUITE_P(
    Table, ReadIntegerTest,
    ::testing::Values(IntReadCase{"0", 0}, IntReadCase{"42", 42}, IntReadCase{"-17", -17},
                      IntReadCase{"-16777216", -16777216}, IntReadCase{"2147483647", 2147483647},
                      IntReadCase{"-2147483648", std::numeric_limits<std::int32_t>::min()},
                      IntReadCase{"", 777}, IntReadCase{"12a", 777}, IntReadCase{"abc", 777},
                      IntReadCase{"2147483648", 777}, IntReadCase{"-2147483649", 777},
                      IntReadCase{"99999999999", 777}, IntReadCase{"1.5", 777}, IntReadCase{"0x10", 777},
                      IntReadCase{"1,000", 777}));

// A missing key and a missing section both give the default.
TEST(XmlIniFile, MissingIntegerReadsDefault) {
    QDomDocument doc = DocWithKeyContent("5");
    TXmlIniFile ini(doc.documentElement());
    EXPECT_EQ(ini.ReadInteger("S", "other", -3), -3);
    EXPECT_EQ(ini.ReadInteger("Other", "k", -4), -4);
}

struct IntWriteCase {
    std::int32_t value;
    const char* text;
};

class WriteIntegerTest : public ::testing::TestWithParam<IntWriteCase> {};

// Integers are written in plain decimal with a leading minus and no grouping, and both 32-bit
// extremes read back exactly.
TEST_P(WriteIntegerTest, WritesPlainDecimalAndReadsBack) {
    QDomDocument doc = SettingsDocument::Create("Root");
    TXmlIniFile ini(doc.documentElement());
    ini.WriteInteger("S", "k", GetParam().value);
    EXPECT_EQ(Str(ini.ReadString("S", "k", "")), GetParam().text);
    EXPECT_EQ(ini.ReadInteger("S", "k", 12345), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WriteIntegerTest,
    ::testing::Values(IntWriteCase{0, "0"}, IntWriteCase{-1, "-1"}, IntWriteCase{1000000, "1000000"},
                      IntWriteCase{-65536, "-65536"},
                      IntWriteCase{std::numeric_limits<std::int32_t>::max(), "2147483647"},
                      IntWriteCase{std::numeric_limits<std::int32_t>::min(), "-2147483648"}));

// ---- Floats ----

struct FloatFormatCase {
    double value;
    const char* text;
};

class FormatFloatTest : public ::testing::TestWithParam<FloatFormatCase> {};

TEST_P(FormatFloatTest, Formats) {
    EXPECT_EQ(Str(TXmlIniFile::FormatFloat(GetParam().value)), GetParam().text);
}

// WriteFloat stores exactly the text that FormatFloat returns, so each row of the table checks
// both.
TEST_P(FormatFloatTest, WriteFloatWritesTheSameText) {
    QDomDocument doc = SettingsDocument::Create("Root");
    TXmlIniFile ini(doc.documentElement());
    ini.WriteFloat("S", "k", GetParam().value);
    EXPECT_EQ(Str(ini.ReadString("S", "k", "")), GetParam().text);
}

// These match printf %.15g, except that negative zero is written "0". 123456789012345 has 15
// digits and stays plain, while 1e15 becomes "1e+15" and 1e-5 becomes "1e-05". A float widened to
// double shows its binary error, so 97.8f gives "97.8000030517578".
INSTANTIATE_TEST_SUITE_P(Table, FormatFloatTest,
                         ::testing::Values(FloatFormatCase{0.0, "0"}, FloatFormatCase{-0.0, "0"},
                                           FloatFormatCase{1.0, "1"}, FloatFormatCase{100.0, "100"},
                                           FloatFormatCase{97.5, "97.5"}, FloatFormatCase{-97.5, "-97.5"},
                                           FloatFormatCase{-1000.0, "-1000"}, FloatFormatCase{0.1, "0.1"},
                                           FloatFormatCase{-0.1, "-0.1"}, FloatFormatCase{0.0025, "0.0025"},
                                           FloatFormatCase{1e-5, "1e-05"},
                                           FloatFormatCase{1.0 / 3.0, "0.333333333333333"},
                                           FloatFormatCase{2.0 / 3.0, "0.666666666666667"},
                                           FloatFormatCase{123456789012345.0, "123456789012345"},
                                           FloatFormatCase{1e15, "1e+15"}, FloatFormatCase{1e20, "1e+20"},
                                           FloatFormatCase{-2.5e20, "-2.5e+20"},
                                           FloatFormatCase{static_cast<double>(97.8f), "97.8000030517578"},
                                           FloatFormatCase{static_cast<double>(0.3f), "0.300000011920929"}));

TEST(XmlIniFile, SinglePrecisionValueReadsBackAsTheSameSingle) {
    // Fifteen significant digits are more than a float needs, so rounding the reread double back
    // to float recovers the same float, even at both ends of the float range.
    for (const float value : {97.8f, 0.3f, -1000.0f, 1.1f, 123.456f, 3.4e38f, 1.17549435e-38f}) {
        QDomDocument doc = SettingsDocument::Create("Root");
        TXmlIniFile ini(doc.documentElement());
        ini.WriteFloat("S", "k", static_cast<double>(value));
        EXPECT_EQ(static_cast<float>(ini.ReadFloat("S", "k", 0.0)), value) << value;
    }
}

TEST(XmlIniFile, DoublesWithFewDigitsReadBackExactly) {
    // Doubles whose exact decimal form fits in 15 digits read back bit for bit.
    for (const double value : {0.0, 1.0, -1.0, 0.1, 97.5, 1e-5, 1e20, 123456789012345.0, -0.625}) {
        QDomDocument doc = SettingsDocument::Create("Root");
        TXmlIniFile ini(doc.documentElement());
        ini.WriteFloat("S", "k", value);
        EXPECT_EQ(ini.ReadFloat("S", "k", 42.0), value) << value;
    }
}

struct FloatReadCase {
    const char* content;
    double expected; // the default is -7.25
};

class ReadFloatTest : public ::testing::TestWithParam<FloatReadCase> {};

TEST_P(ReadFloatTest, Reads) {
    QDomDocument doc = DocWithKeyContent(QString::fromUtf8(GetParam().content));
    TXmlIniFile ini(doc.documentElement());
    EXPECT_EQ(ini.ReadFloat("S", "k", -7.25), GetParam().expected) << GetParam().content;
}

// Full-stop decimals and exponents with e or E parse. A comma, a second point, trailing letters,
// empty text or a value beyond double range such as 1e400 give the default -7.25.
INSTANTIATE_TEST_SUITE_P(Table, ReadFloatTest,
                         ::testing::Values(FloatReadCase{"97.5", 97.5}, FloatReadCase{"1", 1.0},
                                           FloatReadCase{"-2.5", -2.5}, FloatReadCase{"0", 0.0},
                                           FloatReadCase{"1e-05", 1e-5}, FloatReadCase{"1E5", 1e5},
                                           FloatReadCase{"", -7.25}, FloatReadCase{"abc", -7.25},
                                           FloatReadCase{"1,5", -7.25}, FloatReadCase{"1.2.3", -7.25},
                                           FloatReadCase{"12a", -7.25}, FloatReadCase{"1e400", -7.25}));

// Sets a German number format for one test, in Qt and (where the locale is installed) in the C
// library, and restores both afterwards.
class GermanLocale : public ::testing::Test {
protected:
    void SetUp() override {
        PreviousQt = QLocale();
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // Passing nullptr queries the current name without changing it; "C" is used if the query
        // returns null.
        const char* current = std::setlocale(LC_NUMERIC, nullptr);
        PreviousC = current ? current : "C";
        // Locale names differ between platforms, so several spellings are tried and the first that
        // succeeds is kept.
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "German_Germany"}) {
            if (std::setlocale(LC_NUMERIC, name)) {
                CLocaleSet = true;
                break;
            }
        }
        if (!CLocaleSet)
            std::cout << "[   NOTE   ] no German C locale installed; only Qt's default locale is German\n";
    }
    void TearDown() override {
        // Restoring both the Qt default and the C locale keeps later tests in the process from
        // inheriting German formatting.
        QLocale::setDefault(PreviousQt);
        std::setlocale(LC_NUMERIC, PreviousC.c_str());
    }

    QLocale PreviousQt;
    // Stored as std::string because the string setlocale returns may be overwritten by a later
    // setlocale call.
    std::string PreviousC;
    bool CLocaleSet = false;
};

TEST_F(GermanLocale, FloatsKeepTheFullStopAndIntegersHaveNoGrouping) {
    // Checks first that the Qt default really is German, so a failed setup cannot pass silently.
    // The C library check runs only if a German C locale was found.
    ASSERT_EQ(QLocale().decimalPoint(), ",");
    if (CLocaleSet) {
        EXPECT_EQ(*std::localeconv()->decimal_point, ',');
    }
    QDomDocument doc = SettingsDocument::Create("Root");
    TXmlIniFile ini(doc.documentElement());
    ini.WriteFloat("S", "f", 97.5);
    ini.WriteFloat("S", "g", static_cast<double>(97.8f));
    ini.WriteInteger("S", "i", 1000000);
    EXPECT_EQ(Str(ini.ReadString("S", "f", "")), "97.5");
    EXPECT_EQ(Str(ini.ReadString("S", "g", "")), "97.8000030517578");
    EXPECT_EQ(Str(ini.ReadString("S", "i", "")), "1000000");
    EXPECT_EQ(ini.ReadFloat("S", "f", 0.0), 97.5);
    EXPECT_EQ(ini.ReadInteger("S", "i", 0), 1000000);
    EXPECT_EQ(Str(TXmlIniFile::FormatFloat(-0.0025)), "-0.0025");

    // Comma-separated text is rejected even under a German locale, so reading never follows the
    // locale.
    ini.WriteString("S", "comma", "97,5");
    EXPECT_EQ(ini.ReadFloat("S", "comma", -1.0), -1.0);
}

// ---- Strings ----

TEST(XmlIniFile, PresentEmptyStringReadsEmptyNotDefault) {
    // Empty content and an empty CDATA section both read as "" rather than the default, while
    // ValueExists reports false for both.
    for (const QString& content : {QString(""), QString("<![CDATA[]]>")}) {
        QDomDocument doc = DocWithKeyContent(content);
        TXmlIniFile ini(doc.documentElement());
        EXPECT_EQ(Str(ini.ReadString("S", "k", "default")), "");
        EXPECT_FALSE(ini.ValueExists("S", "k"));
    }
    // A self-closing key element also reads as "", but a missing key or a missing section gives
    // the default.
    QDomDocument doc = SettingsDocument::Parse("<Root><S><S Name=\"k\"/></S></Root>").value();
    TXmlIniFile ini(doc.documentElement());
    EXPECT_EQ(Str(ini.ReadString("S", "k", "default")), "");
    EXPECT_EQ(Str(ini.ReadString("S", "missing", "default")), "default");
    EXPECT_EQ(Str(ini.ReadString("Missing", "k", "default")), "default");
}

// Writing "" over a value leaves the key element with no text. ReadString gives "", but the typed
// readers and ValueExists treat the key as absent, and the section still exists.
TEST(XmlIniFile, WrittenEmptyStringReadsEmptyAndIsNotAValue) {
    QDomDocument doc = SettingsDocument::Create("Root");
    TXmlIniFile ini(doc.documentElement());
    ini.WriteString("S", "k", "full");
    ini.WriteString("S", "k", "");
    EXPECT_EQ(Str(ini.ReadString("S", "k", "default")), "");
    EXPECT_FALSE(ini.ValueExists("S", "k"));
    EXPECT_EQ(ini.ReadInteger("S", "k", 5), 5);
    EXPECT_TRUE(ini.ReadBool("S", "k", true));
    EXPECT_EQ(ini.ReadFloat("S", "k", 2.5), 2.5);
    EXPECT_TRUE(ini.SectionExists("S"));
}

// Writing key a again changes its text in place, so the key order stays a, b, c. Sections are kept
// in the order of their first write.
TEST(XmlIniFile, WritingAKeyTwiceKeepsOneElementAtTheFirstPosition) {
    QDomDocument doc = SettingsDocument::Create("Root");
    TXmlIniFile ini(doc.documentElement());
    ini.WriteString("S", "a", "1");
    ini.WriteString("S", "b", "2");
    ini.WriteInteger("S", "a", 3);
    ini.WriteString("T", "x", "y");
    ini.WriteString("S", "c", "4");

    EXPECT_EQ(ini.ReadSection("S"), QStringList({"a", "b", "c"}));
    EXPECT_EQ(ini.ReadSections(), QStringList({"S", "T"}));
    EXPECT_EQ(ini.ReadInteger("S", "a", 0), 3);
    // S holds exactly three key elements, and the root holds exactly two sections.
    EXPECT_EQ(doc.documentElement().firstChildElement("S").childNodes().size(), 3);
    EXPECT_EQ(doc.documentElement().childNodes().size(), 2);
}

// Readers ignore the root tag and look only at its children.
TEST(XmlIniFile, DocumentWithAnotherRootTagIsReadAllTheSame) {
    QDomDocument doc =
        SettingsDocument::Parse("<SomethingElse><General><General Name=\"ConfigMaker\">X</General></General>"
                                "</SomethingElse>")
            .value();
    TXmlIniFile ini(doc.documentElement());
    EXPECT_EQ(Str(ini.ReadString("General", "ConfigMaker", "")), "X");
}

// A child counts as a key only if it has the section's tag and a Name attribute. Comments,
// elements with no attributes and elements with another attribute are skipped.
TEST(XmlIniFile, KeyWithoutNameIsNeverFoundNorListed) {
    QDomDocument doc = SettingsDocument::Parse("<Root><S>"
                                               "<S>orphan</S>"
                                               "<!-- comment -->"
                                               "<S Name=\"k\">v</S>"
                                               "<S Other=\"k2\">w</S>"
                                               "</S><E><E>orphan</E></E></Root>")
                           .value();
    TXmlIniFile ini(doc.documentElement());
    EXPECT_EQ(ini.ReadSection("S"), QStringList({"k"}));
    // An empty key name matches nothing here, because the orphan has no Name attribute at all.
    EXPECT_EQ(Str(ini.ReadString("S", "", "default")), "default");
    EXPECT_EQ(Str(ini.ReadString("S", "k2", "default")), "default");
    EXPECT_EQ(Str(ini.ReadString("S", "k", "default")), "v");
    EXPECT_FALSE(ini.ValueExists("S", ""));
    EXPECT_TRUE(ini.SectionExists("S"));
    EXPECT_FALSE(ini.SectionExists("E")); // has an element but no key
    // ReadSections lists every child element of the root, even one that SectionExists rejects.
    EXPECT_EQ(ini.ReadSections(), QStringList({"S", "E"}));

    // Writing the name-less key creates a new element rather than reusing the orphan.
    ini.WriteString("S", "", "new");
    // The new element is appended with Name="", and is then listed and readable.
    EXPECT_EQ(ini.ReadSection("S"), QStringList({"k", ""}));
    EXPECT_EQ(Str(ini.ReadString("S", "", "default")), "new");
}

// Section and key names are compared exactly, with no case folding or trimming, so a trailing
// space misses the key.
TEST(XmlIniFile, LookupsAreExactAndCaseSensitive) {
    QDomDocument doc = SettingsDocument::Create("Root");
    TXmlIniFile ini(doc.documentElement());
    ini.WriteString("Sec", "Key", "v");
    EXPECT_EQ(Str(ini.ReadString("sec", "Key", "d")), "d");
    EXPECT_EQ(Str(ini.ReadString("Sec", "key", "d")), "d");
    EXPECT_EQ(Str(ini.ReadString("Sec", "Key ", "d")), "d");
    EXPECT_FALSE(ini.SectionExists("SEC"));
    EXPECT_FALSE(ini.ValueExists("Sec", "KEY"));
    EXPECT_TRUE(ini.ValueExists("Sec", "Key"));
}

// With duplicates, reads use the first matching section and its first matching key. Key j sits in
// the second S and is never reached, and WriteString updates the same first element.
TEST(XmlIniFile, FirstMatchingSectionAndKeyWin) {
    QDomDocument doc = SettingsDocument::Parse("<Root>"
                                               "<S><S Name=\"k\">first</S><S Name=\"k\">second</S></S>"
                                               "<S><S Name=\"k\">third</S><S Name=\"j\">x</S></S>"
                                               "</Root>")
                           .value();
    TXmlIniFile ini(doc.documentElement());
    EXPECT_EQ(Str(ini.ReadString("S", "k", "")), "first");
    EXPECT_EQ(Str(ini.ReadString("S", "j", "d")), "d");
    // ReadSection lists duplicate keys as they are stored.
    EXPECT_EQ(ini.ReadSection("S"), QStringList({"k", "k"}));
    ini.WriteString("S", "k", "changed");
    EXPECT_EQ(Str(ini.ReadString("S", "k", "")), "changed");
}

struct ValueExistsCase {
    const char* content;
    bool expected;
};

class ValueExistsTest : public ::testing::TestWithParam<ValueExistsCase> {};

// ValueExists needs the key's content to be a single text node. CDATA counts and &amp; is part of
// that text, but empty content, a child element, or text mixed with a comment or element does not.
TEST_P(ValueExistsTest, NeedsExactlyOneTextNode) {
    QDomDocument doc = DocWithKeyContent(QString::fromUtf8(GetParam().content));
    TXmlIniFile ini(doc.documentElement());
    EXPECT_EQ(ini.ValueExists("S", "k"), GetParam().expected) << GetParam().content;
    EXPECT_FALSE(ini.ValueExists("S", "missing"));
    EXPECT_FALSE(ini.ValueExists("Missing", "k"));
}

INSTANTIATE_TEST_SUITE_P(Table, ValueExistsTest,
                         ::testing::Values(ValueExistsCase{"v", true}, ValueExistsCase{"0", true},
                                           ValueExistsCase{"&amp;", true},
                                           ValueExistsCase{"<![CDATA[x]]>", true}, ValueExistsCase{"", false},
                                           ValueExistsCase{"<x/>", false},
                                           ValueExistsCase{"a<!--c-->", false},
                                           ValueExistsCase{"a<x/>b", false}));

// An empty document has no sections and empty key lists. Lists come back in write order, not
// sorted, so Z comes before A and b before a.
TEST(XmlIniFile, SectionsAndKeysAreListedInDocumentOrder) {
    QDomDocument doc = SettingsDocument::Create("Root");
    TXmlIniFile ini(doc.documentElement());
    EXPECT_TRUE(ini.ReadSections().isEmpty());
    EXPECT_TRUE(ini.ReadSection("Z").isEmpty());
    EXPECT_FALSE(ini.SectionExists("Z"));
    ini.WriteInteger("Z", "z", 1);
    ini.WriteInteger("A", "b", 1);
    ini.WriteInteger("A", "a", 1);
    ini.WriteInteger("M", "日本語", 1);
    EXPECT_EQ(ini.ReadSections(), QStringList({"Z", "A", "M"}));
    EXPECT_EQ(ini.ReadSection("A"), QStringList({"b", "a"}));
    EXPECT_EQ(ini.ReadSection("M"), QStringList({"日本語"}));
    EXPECT_TRUE(ini.SectionExists("Z"));
}

// Only keys written into a fresh document are saved, so the unknown key and the Extra section of
// the loaded file are gone after a save.
TEST(XmlIniFile, SavingALoadedDocumentDropsUnknownKeys) {
    const QByteArray original = "<EnvironmentalSetting>"
                                "<General><General Name=\"Known\">5</General>"
                                "<General Name=\"Unknown\">x</General></General>"
                                "<Extra><Extra Name=\"Other\">y</Extra></Extra>"
                                "</EnvironmentalSetting>";
    QDomDocument loaded = SettingsDocument::Parse(original).value();
    const int known = TXmlIniFile(loaded.documentElement()).ReadInteger("General", "Known", 0);

    // Every writer saves from a fresh document, with only the keys it knows.
    QDomDocument fresh = SettingsDocument::Create("EnvironmentalSetting");
    TXmlIniFile(fresh.documentElement()).WriteInteger("General", "Known", known);
    const QByteArray saved = SettingsDocument::Serialize(fresh);

    TXmlIniFile reread(SettingsDocument::Parse(saved).value().documentElement());
    EXPECT_EQ(reread.ReadSections(), QStringList({"General"}));
    EXPECT_EQ(reread.ReadSection("General"), QStringList({"Known"}));
    EXPECT_EQ(reread.ReadInteger("General", "Known", 0), 5);
    EXPECT_FALSE(saved.contains("Unknown"));
}

// With a null root element, every read returns its default or an empty list, and every write does
// nothing.
TEST(XmlIniFile, NullRootReadsDefaultsAndIgnoresWrites) {
    TXmlIniFile ini{QDomElement()};
    ini.WriteString("S", "k", "v");
    ini.WriteInteger("S", "i", 1);
    EXPECT_EQ(Str(ini.ReadString("S", "k", "d")), "d");
    EXPECT_EQ(ini.ReadInteger("S", "i", 9), 9);
    EXPECT_TRUE(ini.ReadSections().isEmpty());
    EXPECT_TRUE(ini.ReadSection("S").isEmpty());
    EXPECT_FALSE(ini.SectionExists("S"));
    EXPECT_FALSE(ini.ValueExists("S", "k"));
}

// Writing replaces every child node of the key (text, element and comment) with one text node, so
// ValueExists becomes true.
TEST(XmlIniFile, WritingReplacesWholeKeyContent) {
    QDomDocument doc = DocWithKeyContent("a<x>b</x><!--c-->d");
    TXmlIniFile ini(doc.documentElement());
    ini.WriteString("S", "k", "new");
    EXPECT_TRUE(ini.ValueExists("S", "k"));
    EXPECT_EQ(Str(ini.ReadString("S", "k", "")), "new");
}
