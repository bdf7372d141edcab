#pragma once

#include "layout/layoutenums.h"

#include <QFont>
#include <QImage>
#include <QSizeF>
#include <QString>

// How counters and captions draw text: one line, aligned in the area, optionally outlined by
// drawing it in the outline colour at every offset up to the outline width first.
struct TOutlinedTextStyle {
    QFont Font;
    TArgb FontColor = ArgbBlack;
    TArgb BorderColor = ArgbWhite;
    int BorderThickness = 0;
    int Margin = 0;
    TTextAlign AlignHriz = TTextAlign::taLeading;
    TTextAlign AlignVert = TTextAlign::taLeading;
};

QSizeF MeasureText(const QFont& font, const QString& text);

// A picture of areaSize filled with backColor (0 leaves it transparent) with the text on it.
QImage RenderTextPicture(QSize areaSize, TArgb backColor, const QString& text,
                         const TOutlinedTextStyle& style);
