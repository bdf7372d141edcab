#pragma once

#include "layout/captionlooks.h"
#include "layout/ui/fpdisplayitem.h"

#include <QFont>
#include <QImage>

// A caption on the main window ("総ゲーム数", "ボーナス１", …): one line of outlined text on a
// background colour, optionally sized to its text. The machine configuration can supply the
// text; a replacement text from the layout takes precedence.
class TFPCaptionLabel : public TFPDisplayItem {
    Q_OBJECT
public:
    explicit TFPCaptionLabel(QGraphicsItem* parent = nullptr);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // Resets the looks and empties the text.
    void SettingInit();

    // Shows text, or the machine configuration's caption when text is empty, or one blank.
    void SetCaptionText(const QString& text);
    // Stores the machine configuration's caption and shows it until a replacement text is set.
    void SetCaptionText_MachineConfig(const QString& text);
    const QString& CaptionText() const { return workCaptionLabelText; }
    const QString& CaptionText_MachineConfig() const { return workCaptionLabelText_MachineConfig; }

    const TCaptionLabelLooks& Looks() const { return workLooks; }
    void ApplyLooks(const TCaptionLabelLooks& looks);
    void SetTextFont(const TFontSetting& font);
    void SetTextFontColor(TArgb colour);
    void SetAutoResize(bool autoResize);
    // The font the text is drawn and measured with (a stand-in for an uninstalled family).
    const QFont& DrawingFont() const { return TextFont; }

    // While refreshing is suspended, changes are stored and not drawn.
    void SuspendRefresh() { workCaptionLabelRefreshEnabled = false; }
    void ResumeRefresh() { workCaptionLabelRefreshEnabled = true; }
    // Redraws the text picture (when refreshing is on) and, with auto resize, fits the size.
    void CaptionLabelRefresh();
    // Sizes the item to its text: margins and outlines on both sides, text rounded up.
    void CalcTextFrameSize();

    const QImage& TextPicture() const { return TextImage; }

protected:
    void OnItemResized() override;

private:
    TCaptionLabelLooks workLooks;
    QFont TextFont; // the font of workLooks.Font, made once per change
    QString workCaptionLabelText = QStringLiteral(" ");
    QString workCaptionLabelText_MachineConfig;
    bool workCaptionLabelRefreshEnabled = true;
    bool Resizing = false;
    QImage TextImage;
};
