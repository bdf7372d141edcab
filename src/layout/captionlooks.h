#pragma once

#include "layout/itemlooks.h"
#include "layout/layoutenums.h"

// How a caption label looks. The member defaults are the looks after SettingInit.
struct TCaptionLabelLooks {
    TArgb BaseBGColor = ArgbTransparent;
    TArgb TextFontColor = ArgbBlack;
    TArgb TextBorderColor = ArgbWhite;
    int TextBorderThickness = 0; // letter outline, 0 … 5
    int TextDrawMargin = 0;      // 0 … 5
    TTextAlign AlignHriz = TTextAlign::taLeading;
    TTextAlign AlignVert = TTextAlign::taLeading;
    int FrameBoxLineThickness = 0; // 0 … 5
    TArgb FrameBoxLineColor = ArgbWhite;
    bool UseShadowEffect = false;
    bool AutoResize = false;
    TItemRotation Rotation;
    TFontSetting Font;
    friend bool operator==(const TCaptionLabelLooks&, const TCaptionLabelLooks&) = default;
};

// The text a caption shows: its replacement text, else the machine configuration's caption,
// else one blank (so that the label keeps a height).
QString ResolveCaptionText(const QString& captionText, const QString& machineConfigText);
