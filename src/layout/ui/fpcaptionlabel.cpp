/*
 * Draws a one-line caption as a pre-rendered text picture over an optional background fill, with a
 * frame line drawn outside the item's rectangle. Every text or looks change ends in
 * CaptionLabelRefresh, which can first resize the item to the text and then renders the picture at
 * the item's size. Refreshing can be switched off so that several changes are drawn once. The
 * Resizing flag keeps a resize made by the label itself from starting a second refresh through
 * OnItemResized.
 */
#include "layout/ui/fpcaptionlabel.h"

#include "layout/itemgeometry.h"
#include "layout/ui/displayfonts.h"
#include "layout/ui/outlinedtext.h"
#include "layout/ui/picturepainting.h"

#include <QPainter>

TFPCaptionLabel::TFPCaptionLabel(QGraphicsItem* parent)
    : TFPDisplayItem(parent), TextFont(FontFromSetting(workLooks.Font)) {
    SetItemSize(QSizeF(80, 21));
}

QRectF TFPCaptionLabel::boundingRect() const {
    // The frame line sits outside the item, so the bounding rectangle has to include it or the
    // frame would not be repainted.
    return ItemRect().united(CalcOuterFrameRect(ItemSize(), workLooks.FrameBoxLineThickness));
}

void TFPCaptionLabel::paint(QPainter* painter, const QStyleOptionGraphicsItem* /*option*/,
                            QWidget* /*widget*/) {
    const QRectF rect = ItemRect();
    if (qAlpha(workLooks.BaseBGColor) != 0)
        painter->fillRect(rect, ColorFromArgb(workLooks.BaseBGColor));
    // The constructor never refreshes, so the picture stays null until the first refresh.
    if (!TextImage.isNull()) {
        painter->save();
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawImage(rect, TextImage);
        painter->restore();
    }
    const int t = workLooks.FrameBoxLineThickness;
    PaintFrameLine(*painter, CalcOuterFrameRect(rect.size(), t), t, workLooks.FrameBoxLineColor);
}

void TFPCaptionLabel::SettingInit() {
    // Refresh is off while the looks are reset, so the reset renders only once, at the end.
    workCaptionLabelRefreshEnabled = false;
    ApplyLooks(TCaptionLabelLooks{});
    workCaptionLabelText = QString();
    workCaptionLabelRefreshEnabled = true;
    CaptionLabelRefresh();
}

void TFPCaptionLabel::SetCaptionText(const QString& text) {
    // The resolved text is what gets stored, so CaptionText() can differ from the argument.
    workCaptionLabelText = ResolveCaptionText(text, workCaptionLabelText_MachineConfig);
    CaptionLabelRefresh();
}

void TFPCaptionLabel::SetCaptionText_MachineConfig(const QString& text) {
    // The caption is stored first so that the resolution in SetCaptionText already sees the new
    // caption.
    workCaptionLabelText_MachineConfig = text;
    SetCaptionText(text);
}

void TFPCaptionLabel::ApplyLooks(const TCaptionLabelLooks& looks) {
    // The frame thickness in boundingRect may change, so the scene has to be told before workLooks
    // is replaced.
    prepareGeometryChange();
    // A new QFont is built only when the font setting actually changes.
    if (looks.Font != workLooks.Font)
        TextFont = FontFromSetting(looks.Font);
    workLooks = looks;
    SetRotation(looks.Rotation);
    SetUseShadowEffect(looks.UseShadowEffect);
    CaptionLabelRefresh();
}

void TFPCaptionLabel::SetTextFont(const TFontSetting& font) {
    // Each single-field setter copies the looks and goes through ApplyLooks, so it also redraws.
    TCaptionLabelLooks looks = workLooks;
    looks.Font = font;
    ApplyLooks(looks);
}

void TFPCaptionLabel::SetTextFontColor(TArgb colour) {
    TCaptionLabelLooks looks = workLooks;
    looks.TextFontColor = colour;
    ApplyLooks(looks);
}

void TFPCaptionLabel::SetAutoResize(bool autoResize) {
    TCaptionLabelLooks looks = workLooks;
    looks.AutoResize = autoResize;
    ApplyLooks(looks);
}

void TFPCaptionLabel::CaptionLabelRefresh() {
    if (!workCaptionLabelRefreshEnabled)
        return;
    // The size is fitted before rendering, so the picture is drawn at the new size.
    if (workLooks.AutoResize)
        CalcTextFrameSize();
    TOutlinedTextStyle style;
    style.Font = TextFont;
    style.FontColor = workLooks.TextFontColor;
    style.BorderColor = workLooks.TextBorderColor;
    style.BorderThickness = workLooks.TextBorderThickness;
    style.Margin = workLooks.TextDrawMargin;
    style.AlignHriz = workLooks.AlignHriz;
    style.AlignVert = workLooks.AlignVert;
    const QSize area(static_cast<int>(ItemSize().width()), static_cast<int>(ItemSize().height()));
    TextImage = RenderTextPicture(area, ArgbTransparent, workCaptionLabelText, style);
    ShadowRefresh();
    update();
}

void TFPCaptionLabel::CalcTextFrameSize() {
    const QSizeF text = MeasureText(TextFont, workCaptionLabelText);
    const QSize size = ::CalcTextFrameSize(text, workLooks.TextDrawMargin, workLooks.TextBorderThickness);
    // Resizing stays set while SetItemSize runs, so that OnItemResized does not call
    // CaptionLabelRefresh again from inside a refresh.
    Resizing = true;
    SetItemSize(size);
    Resizing = false;
}

void TFPCaptionLabel::OnItemResized() {
    // The text picture is drawn at the item's size.
    if (!Resizing)
        CaptionLabelRefresh();
}
