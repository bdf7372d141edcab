#include "layout/ui/displayfonts.h"

#include <gtest/gtest.h>

namespace {

// A font dialog starts from the stored setting and gives back what was chosen: the setting must
// come back unchanged when nothing was changed, also where a stand-in draws a Windows font.
TEST(DisplayFonts, TheDialogFontGivesBackTheStoredSetting) {
    for (const char* family : {"Yu Gothic UI", "Meiryo UI", "MS UI Gothic", "DejaVu Sans"}) {
        for (const int size : {8, 12, 13, 25, 26, 40}) {
            for (const int style : {0, FontStyle_Bold, FontStyle_Italic | FontStyle_Underline, 15}) {
                const TFontSetting setting{QString::fromLatin1(family), size, style};
                EXPECT_EQ(FontSettingFromFont(DialogFontFromSetting(setting), setting.Family), setting)
                    << family << " " << size << " " << style;
            }
        }
    }
}

// The drawing font of a stand-in is sized in pixels; its size must not read back as 0.
TEST(DisplayFonts, AStandInDrawingFontReadsBackItsStoredSize) {
    const TFontSetting setting{QStringLiteral("Yu Gothic UI"), 12, FontStyle_Bold};
    const QFont font = FontFromSetting(setting);
    const TFontSetting back = FontSettingFromFont(font, setting.Family);
    EXPECT_EQ(back.PointSize, 12);
    EXPECT_EQ(back.Style, FontStyle_Bold);
    if (!StandInFontFamily(setting.Family).isEmpty()) {
        EXPECT_EQ(back.Family, setting.Family);
    }
}

TEST(DisplayFonts, AnotherFamilyChosenInTheDialogIsStoredAsChosen) {
    QFont chosen(QStringLiteral("DejaVu Serif"));
    chosen.setPointSize(20);
    const TFontSetting back = FontSettingFromFont(chosen, QStringLiteral("Yu Gothic UI"));
    EXPECT_EQ(back.Family, chosen.family());
    EXPECT_EQ(back.PointSize, 20);
}

} // namespace
