/*
 * Checks the coin chart window: its settings written to and read back from a settings document,
 * clamping of out-of-range stored values, the reload timer chosen from the settings form, copying
 * and following the main chart's data, saving the chart as a picture, and loading presets. Each
 * test builds its own TFPCoinChart source and a TForm_CoinChart that reads from it. Settings go
 * out through WriteCoinChartWindowSetting into a TXmlIniFile over the document root, and come back
 * through SettingsDocument::Parse and ReadCoinChartWindowSetting.
 */
#include "core/settingsdocument.h"
#include "core/xmlinifile.h"
#include "layout/ui/formcoinchart.h"
#include "layout/ui/formcoinchartsetting.h"
#include "layout/ui/fpcoinchart.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(FormCoinChart, SettingsDocumentKeepsEveryValue) {
    TCoinChartWindowSetting setting = DefaultCoinChartWindowSetting();
    setting.Looks.BGColor = 0xFF102030u;
    setting.Looks.LineColor[static_cast<std::size_t>(TCoinChartSeries::Series_Bonus_REG)] = 0x80FF00FFu;
    setting.Looks.LineWidth[static_cast<std::size_t>(TCoinChartSeries::Series_Expectation)] = 4;
    setting.Looks.UseHighLowColorBG = true;
    setting.Looks.HighLowOpacity = 0.35;
    setting.TimerEnabled = false;
    setting.TimerInterval = 5;
    QDomDocument document = SettingsDocument::Create(QStringLiteral("FormSetting_CoinChart"));
    TXmlIniFile ini(document.documentElement());
    WriteCoinChartWindowSetting(ini, setting);
    const QByteArray bytes = SettingsDocument::Serialize(document);
    // The background colour is stored as a signed 32-bit integer: 0xFF102030 is 4279246896, and
    // subtracting 2^32 gives -15720400.
    EXPECT_TRUE(
        bytes.contains("<BackGroundColorSetting Name=\"BGdColor\">-15720400</BackGroundColorSetting>"));
    // Line width 4 is stored as 3, so the document holds a choice index rather than the pixel
    // width.
    EXPECT_TRUE(
        bytes.contains("<ChartLineWidthSetting Name=\"LineWidth_Expectation\">3</ChartLineWidthSetting>"));

    // The read starts from the defaults, so any value the writer left out would show up as a
    // mismatch with the written setting.
    TCoinChartWindowSetting read = DefaultCoinChartWindowSetting();
    const auto parsed = SettingsDocument::Parse(bytes);
    ASSERT_TRUE(parsed.has_value());
    ReadCoinChartWindowSetting(TXmlIniFile(parsed->documentElement()), read);
    EXPECT_EQ(read, setting);
}

TEST(FormCoinChart, OutOfRangeValuesAreHeldInsideTheirChoices) {
    QDomDocument document = SettingsDocument::Create(QStringLiteral("FormSetting_CoinChart"));
    TXmlIniFile ini(document.documentElement());
    // The stored line-width choice 9 lies past the last choice and must read back as width 4, the
    // widest one (see the assertion below). The key LineWidth_Normal fills the Series_TotalCoins
    // slot.
    ini.WriteInteger(QStringLiteral("ChartLineWidthSetting"), QStringLiteral("LineWidth_Normal"), 9);
    ini.WriteInteger(QStringLiteral("HighLowColorBGSetting"), QStringLiteral("HighLowColorBG_Opacity"), 250);
    ini.WriteInteger(QStringLiteral("AutoDataReload"), QStringLiteral("TimerInterval"), -3);
    TCoinChartWindowSetting read = DefaultCoinChartWindowSetting();
    ReadCoinChartWindowSetting(ini, read);
    EXPECT_EQ(read.Looks.LineWidth[static_cast<std::size_t>(TCoinChartSeries::Series_TotalCoins)], 4);
    // An opacity of 250 is held to 1.0, while the 0.35 of the first test survives the round trip.
    EXPECT_EQ(read.Looks.HighLowOpacity, 1.0);
    EXPECT_EQ(read.TimerInterval, 0);
}

TEST(FormCoinChart, ReloadTimerFollowsItsSwitchAndChoice) {
    struct TCase {
        bool Enabled;
        int Interval;
        int Minutes; // 0: stopped
    };
    // Each case maps an interval choice to reload minutes: choice 0 gives 1 minute, choice 2 gives
    // 3 and choice 5 gives 10. Turning the timer off stops it whatever the choice.
    for (const TCase& c : {TCase{true, 0, 1}, TCase{true, 5, 10}, TCase{true, 2, 3}, TCase{false, 1, 0}}) {
        TFPCoinChart source;
        TForm_CoinChart window(source);
        TCoinChartWindowSetting setting = window.Setting();
        setting.TimerEnabled = c.Enabled;
        setting.TimerInterval = c.Interval;
        // The setting reaches the window only through the settings form, so this also checks that
        // the form passes its changes on to the window.
        window.SettingForm().ShowSetting(setting);
        EXPECT_EQ(window.ReloadTimerActive(), c.Minutes > 0);
        if (c.Minutes > 0) {
            EXPECT_EQ(window.ReloadTimerIntervalMs(), c.Minutes * 60'000);
        }
    }
    // The unknown choice 7 falls back to 3 minutes.
    EXPECT_EQ(CoinChartReloadMinutes(7), 3);
}

TEST(FormCoinChart, CopiesTheMainChartWhenShownAndFollowsItsGamesWhileOpen) {
    TFPCoinChart source;
    // Ten games are added before the window exists. The window must not copy them until it is
    // shown.
    for (std::int32_t g = 1; g <= 10; ++g)
        source.ChartAddData(0, g, 3 * g, g);
    TForm_CoinChart window(source);
    window.SetStatusSource([] { return std::array<std::int32_t, 4>{10, -20, 0, -20}; });
    EXPECT_TRUE(window.Data().Series(TCoinChartSeries::Series_TotalCoins).Empty());
    window.show();
    // After show() the copy holds five points of the ten games added.
    EXPECT_EQ(window.Data().Series(TCoinChartSeries::Series_TotalCoins).Size(), 5u);
    // The status line is built from the four numbers the status source returns, in the order start
    // count, coin difference, highest and lowest difference.
    EXPECT_TRUE(window.StatusText().startsWith(
        QStringLiteral("累計スタート:10 差枚数:-20 最高差枚:0 最低差枚:-20 [")));
    // While the window is open, a game added to the source appears at the end of the window's
    // series, and a reset of the source empties it.
    source.ChartAddData(0, 12, 36, 12);
    EXPECT_EQ(window.Data().Series(TCoinChartSeries::Series_TotalCoins).Xs().back(), 12);
    source.ChartDataReset();
    EXPECT_TRUE(window.Data().Series(TCoinChartSeries::Series_TotalCoins).Empty());
    window.hide();
}

TEST(FormCoinChart, SavesTheChartAsAPicture) {
    TFPCoinChart source;
    TForm_CoinChart window(source);
    window.resize(500, 300);
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chart.png"));
    ASSERT_TRUE(window.SaveChartPicture(path));
    const QImage picture(path);
    // The saved image has the pixel size of the chart view, not of the 500 × 300 window.
    EXPECT_EQ(picture.size(), window.View().size());
    QString error;
    // A folder that does not exist makes the save fail, and the failure must come with a message.
    EXPECT_FALSE(window.SaveChartPicture(dir.filePath(QStringLiteral("missing/chart.png")), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(FormCoinChart, APresetThatIsNotASettingsDocumentLeavesTheLookAlone) {
    TFPCoinChart source;
    TForm_CoinChart window(source);
    const QTemporaryDir dir;
    const QString bad = dir.filePath(QStringLiteral("bad.CoinChartSetting"));
    QFile file(bad);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file holds bytes that are not XML, so parsing must fail before any setting is touched.
    file.write("not xml <<<");
    file.close();
    const TCoinChartWindowSetting before = window.Setting();
    QString error;
    EXPECT_FALSE(window.SettingForm().LoadPreset(bad, &error));
    EXPECT_EQ(window.Setting(), before);

    // Saving and reloading a changed background shows that LoadPreset replaces the current look
    // when the file is valid.
    TCoinChartWindowSetting changed = before;
    changed.Looks.BGColor = 0xFF000080u;
    window.SettingForm().ShowSetting(changed);
    const QString good = dir.filePath(QStringLiteral("good.CoinChartSetting"));
    ASSERT_TRUE(window.SettingForm().SavePreset(good));
    window.SettingForm().ShowSetting(before);
    ASSERT_TRUE(window.SettingForm().LoadPreset(good));
    EXPECT_EQ(window.Setting().Looks.BGColor, 0xFF000080u);
}

} // namespace
