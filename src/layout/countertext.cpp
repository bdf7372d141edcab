/*
 * Turns counter values into display text and into digit-strip glyph positions. Ratio values go
 * through FormatRatioCounterText, which picks a percent or "1/x" form, fills placeholders for
 * values at or below zero and pads on the left to a fixed width. ComposeCounterGlyphs then maps
 * any text onto strip positions.
 */
#include "layout/countertext.h"

#include <cmath>

namespace {

// One extra element holds the literal's terminating null; the search in CounterGlyphIndex stops
// before it.
constexpr char16_t GlyphCharacters[CounterGlyphCount + 1] = u"0123456789- .%/";

QString Repeated(QChar c, int count) {
    return QString(std::max(count, 0), c);
}

QString FixedText(double value, int minimumWidth, int decimals) {
    return QString::asprintf("%*.*f", minimumWidth, decimals, value);
}

QString PercentText(float value, int integerDigits, int decimalDigits) {
    if (value <= 0.0f)
        return Repeated(u'-', integerDigits) + u'.' + Repeated(u'-', decimalDigits) + u'%';
    const double scale = std::pow(10.0, decimalDigits);
    // Flooring after scaling cuts rather than rounds: 12.36 with one decimal gives floor(123.6) /
    // 10 = 12.3, printed as "12.3%".
    const double cut = std::floor(static_cast<double>(value) * scale) / scale;
    return FixedText(cut, integerDigits, decimalDigits) + u'%';
}

QString FractionText(float value, int integerDigits, int decimalDigits) {
    // Values at or below -2000 fill the whole width with minus signs, without the "1/" prefix.
    if (value <= -2000.0f)
        return Repeated(u'-', integerDigits + decimalDigits + 3);
    if (value <= 0.0f)
        return QStringLiteral("1/") + Repeated(u'-', integerDigits) + u'.' + Repeated(u'-', decimalDigits);
    return QStringLiteral("1/") + FixedText(static_cast<double>(value), integerDigits, decimalDigits);
}

} // namespace

int CounterGlyphIndex(QChar c) {
    for (int i = 0; i < CounterGlyphCount; ++i) {
        if (c.unicode() == GlyphCharacters[i])
            return i;
    }
    return CounterGlyphNone;
}

// Example: "42" with baseDigits 5 gives 5 positions and padding 3, so the glyphs are {11, 11, 11,
// 4, 2}. Text longer than baseDigits keeps all its characters.
std::vector<int> ComposeCounterGlyphs(const QString& text, int baseDigits) {
    const int length = static_cast<int>(text.size());
    const int positions = std::max(baseDigits, length);
    std::vector<int> glyphs(static_cast<std::size_t>(std::max(positions, 0)), CounterGlyphBlank);
    const int padding = positions - length;
    for (int i = 0; i < length; ++i)
        glyphs[static_cast<std::size_t>(padding + i)] = CounterGlyphIndex(text.at(i));
    return glyphs;
}

QString CounterIntText(std::int32_t value) {
    return QString::number(value);
}

TRatioDigits RatioDigitsFromFormatIndex(int formatIndex) {
    switch (std::clamp(formatIndex, 0, 3)) {
    case 0:
        return {2, 1};
    case 1:
        return {2, 2};
    case 2:
        return {3, 1};
    default:
        return {3, 2};
    }
}

int RatioFormatIndexFromDigits(TRatioDigits digits) {
    for (int i = 0; i < 4; ++i) {
        if (RatioDigitsFromFormatIndex(i) == digits)
            return i;
    }
    // A pair not in the table maps to index 3.
    return 3;
}

QString FormatRatioCounterText(float value, int integerDigits, int decimalDigits,
                               TRatioCounterFormatType format) {
    const int decimals = std::clamp(decimalDigits, 0, 3);
    const int integers = std::max(integerDigits, 0);
    QString text;
    int paddedLength = 0;
    if (format == TRatioCounterFormatType::rcftRatioPercent) {
        text = PercentText(value, integers, decimals);
        // The percent width adds the point and the percent sign, and the fraction width adds "1/"
        // and the point. So 3 integer and 2 decimal digits pad to 7 and 8 characters.
        paddedLength = integers + decimals + 2;
    } else {
        text = FractionText(value, integers, decimals);
        paddedLength = integers + decimals + 3;
    }
    return text.rightJustified(paddedLength, u' ');
}
