#pragma once

#include "layout/layoutenums.h"

#include <QFont>
#include <QGraphicsItem>
#include <QImage>

// One cell of the coin payout log, bottom to top: the background in the play mode's colour, the
// text picture (text mode) or the value picture with a small number in the bottom-right corner
// (picture mode), and a frame line.
class TFPPayoutLogIcon : public QGraphicsItem {
public:
    explicit TFPPayoutLogIcon(QGraphicsItem* parent = nullptr);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    QSize CellSize() const { return Size; }
    // Sets the size, keeps the small number in its corner and redraws the text.
    void FrameResized(QSize size);

    void SetIconBitmap(const QImage& picture);
    // Fills the value picture with one colour.
    void IconBitmapClear(TArgb colour);
    void SetIconBGColor(TArgb colour);
    void SetMiniNumberBitmap(const QImage& picture);
    void MiniNumberBitmapClear();
    void SetCountText(const QString& text);
    void SetCountValueType(TCounterValueType type);
    void SetUseIconBoxLine(bool use);
    void SetIconBoxLineColor(TArgb colour);
    void SetIconBitmapStretchEnable(bool stretch);
    void SetCountTextFont(const QFont& font);
    void SetCountTextColor(TArgb colour);
    void SetCountTextBorderThickness(int thickness);
    void SetCountTextBorderColor(TArgb colour);
    // Stored only: the text is always centred.
    void SetCountTextHrizAlign(TTextAlign align) { workCountTextHrizAlign = align; }
    void SetCountTextVertAlign(TTextAlign align) { workCountTextVertAlign = align; }
    // Draws the text picture: the outline at every offset up to its width, then the text, centred.
    void DrawTextValue();

    TArgb IconBGColor() const { return workBGColor; }
    const QString& CountText() const { return workCountTextValue; }
    TCounterValueType CountValueType() const { return workValueType; }
    const QImage& IconBitmap() const { return workIconBitmap; }
    const QImage& MiniNumberBitmap() const { return workMiniNumberBitmap; }
    const QImage& TextBitmap() const { return workTextBitmap; }
    QRect MiniNumberRect() const;
    bool IconBitmapStretchEnable() const { return workIconBitmapStretchEnable; }
    const QFont& CountTextFont() const { return workCountTextFont; }
    TArgb CountTextColor() const { return workCountTextColor; }
    int CountTextBorderThickness() const { return workCountTextBorderThickness; }
    TArgb CountTextBorderColor() const { return workCountTextBorderColor; }
    TTextAlign CountTextHrizAlign() const { return workCountTextHrizAlign; }
    TTextAlign CountTextVertAlign() const { return workCountTextVertAlign; }

private:
    QSize Size{32, 32};
    TArgb workBGColor = 0;
    QImage workIconBitmap;
    QImage workMiniNumberBitmap;
    QImage workTextBitmap;
    TCounterValueType workValueType = TCounterValueType::cvtText;
    bool workUseIconBoxLine = true;
    TArgb workIconBoxLineColor = ArgbBlack;
    bool workIconBitmapStretchEnable = false;
    QString workCountTextValue;
    QFont workCountTextFont;
    TArgb workCountTextColor = ArgbBlack;
    int workCountTextBorderThickness = 0;
    TArgb workCountTextBorderColor = ArgbBlack;
    TTextAlign workCountTextHrizAlign = TTextAlign::taCenter;
    TTextAlign workCountTextVertAlign = TTextAlign::taCenter;
};
