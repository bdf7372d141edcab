#pragma once

#include "layout/layoutenums.h"

#include <QString>

#include <cstdint>
#include <vector>

// The characters of a digit strip, left to right: ten digits, minus, blank, point, percent, slash.
inline constexpr int CounterGlyphCount = 15;
inline constexpr int CounterGlyphBlank = 11;
// A position that shows no glyph at all (a character the strip does not have).
inline constexpr int CounterGlyphNone = -1;

// The strip position of a character, or CounterGlyphNone.
int CounterGlyphIndex(QChar c);

// The glyph of each position of a picture counter, left to right. The text is right-aligned in
// max(baseDigits, length) positions; positions before the text show the blank glyph.
std::vector<int> ComposeCounterGlyphs(const QString& text, int baseDigits);

// The text of an integer counter value.
QString CounterIntText(std::int32_t value);

// The digits a ratio item shows, from the layout's format index 0 … 3.
struct TRatioDigits {
    int IntegerDigits = 2;
    int DecimalDigits = 1;
    friend bool operator==(const TRatioDigits&, const TRatioDigits&) = default;
};
TRatioDigits RatioDigitsFromFormatIndex(int formatIndex);
int RatioFormatIndexFromDigits(TRatioDigits digits);

// The engine's ratio marks: -1 no bonus yet, -9999 no ratio base, -1000 no coin in yet.
// A percentage is cut (not rounded) to its decimals; a fraction "1/x" is rounded. Values at or
// below 0 give placeholders of minus signs; texts are padded on the left, never cut.
QString FormatRatioCounterText(float value, int integerDigits, int decimalDigits,
                               TRatioCounterFormatType format);
