#include "layout/layouteditrules.h"

#include <QSet>

std::int32_t SnapDownToGrid(std::int32_t value, std::int32_t step) {
    if (step < 1)
        return value;
    std::int32_t quotient = value / step;
    if (value % step != 0 && value < 0)
        --quotient;
    return quotient * step;
}

QStringList LookCopyKeys(TLayoutSectionFamily family) {
    using enum TLayoutSectionFamily;
    if (family != lsfCaption && family != lsfCounterValue && family != lsfRatio)
        return {};
    // What stays with each item: whether it shows, where it is and what it says. A ratio's format
    // is part of its value. The effect's direction goes with its type, whose direction list it
    // indexes.
    static const QSet<QString> Kept{
        QStringLiteral("ShowCounterCaption"),
        QStringLiteral("ShowCounterValue"),
        QStringLiteral("PositionX"),
        QStringLiteral("PositionY"),
        QStringLiteral("ChangeCaptionText"),
        QStringLiteral("TypeFont_AdditionalText"),
        QStringLiteral("TypeImage_CalcAreaSize_BaseWidth"),
        QStringLiteral("TypeImage_CalcAreaSize_BaseHeight"),
        QStringLiteral("Ratio_ValueFormatType"),
    };
    QStringList keys;
    for (const TLayoutKeyDef& def : LayoutKeyTable(family).Keys()) {
        if (!Kept.contains(def.Key))
            keys << def.Key;
    }
    return keys;
}
