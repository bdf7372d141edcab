/*
 * Checks two layout editing rules against fixed tables: snapping a coordinate down to a grid, and
 * which property keys are copied when one section's look is applied to another. Snapping runs over
 * cases with positive and negative values, exact multiples and a zero step. The key lists are
 * checked for each section family, for keys that must be carried and keys that must stay behind.
 */
#include "layout/layouteditrules.h"

#include <gtest/gtest.h>

namespace {

// One snapping case: the input value, the grid step and the result the test expects.
struct SnapCase {
    std::int32_t Value;
    std::int32_t Step;
    std::int32_t Snapped;
};

class SnapDownToGridTest : public ::testing::TestWithParam<SnapCase> {};

TEST_P(SnapDownToGridTest, RoundsDownToAMultipleOfTheStep) {
    EXPECT_EQ(SnapDownToGrid(GetParam().Value, GetParam().Step), GetParam().Snapped);
}

// The negative cases round toward minus infinity, not toward zero: -3 with step 10 gives -10, and
// -11 with step 4 gives -12. Exact multiples such as 40 and -10 stay as they are.
INSTANTIATE_TEST_SUITE_P(Cases, SnapDownToGridTest,
                         ::testing::Values(SnapCase{37, 10, 30}, SnapCase{40, 10, 40}, SnapCase{0, 10, 0},
                                           SnapCase{9, 10, 0}, SnapCase{-3, 10, -10}, SnapCase{-10, 10, -10},
                                           SnapCase{-11, 4, -12}, SnapCase{99, 50, 50},
                                           SnapCase{37, 0, 37})); // no step: unchanged

TEST(LookCopyKeys, CarryTheLookButNotPlaceTextOrValue) {
    for (const TLayoutSectionFamily family :
         {TLayoutSectionFamily::lsfCaption, TLayoutSectionFamily::lsfCounterValue,
          TLayoutSectionFamily::lsfRatio}) {
        const QStringList keys = LookCopyKeys(family);
        // Position, visibility switches, caption text, additional text and value format belong to
        // the target section, so no family may copy them.
        for (const char* kept : {"PositionX", "PositionY", "ShowCounterCaption", "ShowCounterValue",
                                 "ChangeCaptionText", "TypeFont_AdditionalText", "Ratio_ValueFormatType"}) {
            EXPECT_FALSE(keys.contains(QLatin1String(kept))) << kept;
        }
        for (const char* look : {"AreaWidth", "AreaHeight", "RotateAngleValue", "FrameBoxLineThickness",
                                 "UseShadowEffect", "FontName", "FontSize", "FontColor", "FontStyle"}) {
            EXPECT_TRUE(keys.contains(QLatin1String(look))) << look;
        }
    }
    // Counter value sections also carry their background, counter type, image and bonus settings
    // and their effect settings.
    const QStringList counter = LookCopyKeys(TLayoutSectionFamily::lsfCounterValue);
    for (const char* look : {"BackGroundColor", "CounterValueType", "TypeImage_CalcAreaSize_BaseDigits",
                             "TypeImage_ImageIndex_BonusBlinkON", "TypeFont_BonusPayoutCheck_BackColor",
                             "EffectSetting_EffectType", "EffectSetting_EffectDuration"}) {
        EXPECT_TRUE(counter.contains(QLatin1String(look))) << look;
    }
    // The slump graph family has no copyable look, so its key list is empty.
    EXPECT_TRUE(LookCopyKeys(TLayoutSectionFamily::lsfSlumpGraph).isEmpty());
}

} // namespace
