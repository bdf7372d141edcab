#pragma once

#include "layout/itemlooks.h"
#include "layout/layoutenums.h"

#include <array>
#include <cstdint>
#include <optional>

// A layer's base panel. The member defaults are the looks at creation.
struct TLayerBasePanelLooks {
    TArgb PanelColor = 0xFFE0E0E0u;
    int FrameBoxLineThickness = 0; // 0 … 5
    TArgb FrameBoxLineColor = ArgbBlack;
    TFrameBoxLineCornerType CornerType = TFrameBoxLineCornerType::fblctInnerFrameRightAngle;
    int CornerRadius = 0; // 0 … 50
    bool UseShadowEffect = false;
    friend bool operator==(const TLayerBasePanelLooks&, const TLayerBasePanelLooks&) = default;
};

// A picture panel: background pictures, object masks and the window background.
struct TBackGroundLooks {
    TArgb BackGroundColor = 0xFFE0E0E0u;
    bool UseFrameBoxLine = true; // a 1-pixel black line around the panel
    bool UseShadowEffect = false;
    bool UseBackGroundImage_Front = true;
    bool UseBackGroundImage_Rear = false;
    TImageWrapMode BackGroundImageWrapMode_Front = TImageWrapMode::iwmFit;
    TImageWrapMode BackGroundImageWrapMode_Rear = TImageWrapMode::iwmFit;
    friend bool operator==(const TBackGroundLooks&, const TBackGroundLooks&) = default;
};

// The scene picture's frame.
struct TScenePictureLooks {
    TArgb BackGroundColor = 0xFFE0E0E0u;
    bool UseFrameBoxLine = true;
    bool UseShadowEffect = false;
    TImageWrapMode ImageWrapMode = TImageWrapMode::iwmFit;
    friend bool operator==(const TScenePictureLooks&, const TScenePictureLooks&) = default;
};

using TScenePictureEnabled = std::array<bool, ScenePictureTypeCount>;

// The play mode whose picture the scene shows for a bonus flag byte (1 BIG, 2 REG, 4 ART, 8 OPT):
// the normal picture when no bonus runs, else the first enabled mode of BIG, REG, ART, OPT
// among the running ones; none when no matching picture is enabled.
std::optional<TScenePictureType> ChooseScenePictureType(std::uint8_t bonusFlag,
                                                        const TScenePictureEnabled& enabled);
