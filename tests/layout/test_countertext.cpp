/*
 * Checks the text side of counters: ComposeCounterGlyphs turns a counter string into glyph indices
 * right-aligned in at least BaseDigits places, FormatRatioCounterText writes percentages and "1/x"
 * ratios, the two ratio-digit functions map between the four digit choices and their list
 * position, and CounterIntText writes integers. Each table of cases runs through one parameterised
 * test, so a new case is one more line in its list.
 */
#include "layout/countertext.h"

#include <gtest/gtest.h>

namespace {

constexpr int B = CounterGlyphBlank;
constexpr int N = CounterGlyphNone;
// Glyph index of '-' as the cases expect it; in the same cases digits map to their own value, '.'
// to 12, '%' to 13 and '/' to 14, and a space becomes the blank.
constexpr int Minus = 10;

struct TGlyphCase {
    const char* Text;
    int BaseDigits;
    std::vector<int> Glyphs;
};

class ComposeCounterGlyphsTest : public ::testing::TestWithParam<TGlyphCase> {};

TEST_P(ComposeCounterGlyphsTest, RightAlignsTheTextInBaseDigitsOrMore) {
    const TGlyphCase& c = GetParam();
    EXPECT_EQ(ComposeCounterGlyphs(QString::fromUtf8(c.Text), c.BaseDigits), c.Glyphs);
}

// Traced: "-12" has three characters, so five places start with two blanks; "12:3" gets one blank,
// and the empty text fills both of its two places with blanks.
INSTANTIATE_TEST_SUITE_P(Cases, ComposeCounterGlyphsTest,
                         ::testing::Values(TGlyphCase{"-12", 5, {B, B, Minus, 1, 2}},
                                           // Longer than the base digits: the field grows to the left.
                                           TGlyphCase{"1234567", 5, {1, 2, 3, 4, 5, 6, 7}},
                                           // A character without a glyph leaves its position empty.
                                           TGlyphCase{"12:3", 5, {B, 1, 2, N, 3}},
                                           TGlyphCase{" 97.45%", 3, {B, 9, 7, 12, 4, 5, 13}},
                                           TGlyphCase{"1/45.5", 7, {B, 1, 14, 4, 5, 12, 5}},
                                           TGlyphCase{"", 2, {B, B}}));

struct TRatioCase {
    float Value;
    int IntegerDigits;
    int DecimalDigits;
    TRatioCounterFormatType Format;
    const char* Expected;
};

class FormatRatioCounterTextTest : public ::testing::TestWithParam<TRatioCase> {};

TEST_P(FormatRatioCounterTextTest, FormatsAsTheRatioItemsShowIt) {
    const TRatioCase& c = GetParam();
    EXPECT_EQ(FormatRatioCounterText(c.Value, c.IntegerDigits, c.DecimalDigits, c.Format),
              QString::fromLatin1(c.Expected))
        << "value " << c.Value;
}

constexpr auto Percent = TRatioCounterFormatType::rcftRatioPercent;
constexpr auto Fraction = TRatioCounterFormatType::rcftRatioFraction;

// Percent texts are IntegerDigits + DecimalDigits + 2 wide with the integer part padded by spaces:
// 97.456 with 3 and 2 gives " 97.45%", the 6 dropped, not rounded. Exactly 0 and -1000 show dashes
// in every digit place, while 0.004 still prints " 0.0%".
INSTANTIATE_TEST_SUITE_P(Percentages, FormatRatioCounterTextTest,
                         ::testing::Values(TRatioCase{97.456f, 3, 2, Percent, " 97.45%"}, // cut, not rounded
                                           TRatioCase{112.5f, 3, 2, Percent, "112.50%"},
                                           TRatioCase{-1000.0f, 3, 2, Percent, "---.--%"},
                                           TRatioCase{0.004f, 2, 1, Percent, " 0.0%"},
                                           TRatioCase{0.0f, 2, 1, Percent, "--.-%"},
                                           TRatioCase{99.99f, 2, 1, Percent, "99.9%"},
                                           TRatioCase{1234.5f, 2, 1, Percent, "1234.5%"})); // never cut

// Fraction texts are "1/" and the value rounded to DecimalDigits, right-aligned in IntegerDigits +
// DecimalDigits + 3: 45.5 gives "1/45.5", padded to seven. 99.96 rounds to 100.0 and outgrows a
// six-character field. -1 dashes only the digits; -9999 and -2000 dash the whole field.
INSTANTIATE_TEST_SUITE_P(Fractions, FormatRatioCounterTextTest,
                         ::testing::Values(TRatioCase{150.26f, 3, 1, Fraction, "1/150.3"}, // rounded
                                           TRatioCase{45.5f, 3, 1, Fraction, " 1/45.5"},
                                           TRatioCase{-1.0f, 3, 1, Fraction, "1/---.-"},
                                           TRatioCase{-9999.0f, 3, 1, Fraction, "-------"},
                                           TRatioCase{-2000.0f, 2, 2, Fraction, "-------"},
                                           TRatioCase{99.96f, 3, 1, Fraction, "1/100.0"},
                                           TRatioCase{99.96f, 2, 1, Fraction,
                                                      "1/100.0"}, // longer than I + D + 3: not cut
                                           TRatioCase{7.25f, 2, 2, Fraction, " 1/7.25"}));

// Indexes 0 to 3 step through {2,1}, {2,2}, {3,1}, {3,2}, integer digits first, and the loop
// checks that each pair maps back to its index.
TEST(RatioDigitsTest, FormatIndexNamesTheFourDigitChoices) {
    EXPECT_EQ(RatioDigitsFromFormatIndex(0), (TRatioDigits{2, 1}));
    EXPECT_EQ(RatioDigitsFromFormatIndex(1), (TRatioDigits{2, 2}));
    EXPECT_EQ(RatioDigitsFromFormatIndex(2), (TRatioDigits{3, 1}));
    EXPECT_EQ(RatioDigitsFromFormatIndex(3), (TRatioDigits{3, 2}));
    // Positions outside the list are clamped.
    EXPECT_EQ(RatioDigitsFromFormatIndex(-4), (TRatioDigits{2, 1}));
    EXPECT_EQ(RatioDigitsFromFormatIndex(9), (TRatioDigits{3, 2}));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(RatioFormatIndexFromDigits(RatioDigitsFromFormatIndex(i)), i);
}

// A negative value gets a leading minus, and the largest int keeps all ten digits.
TEST(CounterIntTextTest, NegativeValuesCarryAMinus) {
    EXPECT_EQ(CounterIntText(-12), QStringLiteral("-12"));
    EXPECT_EQ(CounterIntText(0), QStringLiteral("0"));
    EXPECT_EQ(CounterIntText(2147483647), QStringLiteral("2147483647"));
}

} // namespace
