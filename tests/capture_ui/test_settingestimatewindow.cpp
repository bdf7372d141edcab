/*
 * Tests the setting estimate window against a real engine. The engine loads a serialized machine
 * configuration holding a two-element table. Counters are set directly through
 * ChangeCounterValues. The tests then read the window's value labels and its element grid. The
 * window recomputes only while shown, and catches up when it is shown again.
 */
#include "capture/datacapture.h"
#include "capture/settingestimate.h"
#include "capture/ui/formsettingestimate.h"
#include "core/statushistory.h"
#include "machineconfig/machineconfigfile.h"
#include "machineconfig/machineconfigpresets.h"

#include "../app/fakemessagepresenter.h"

#include <gtest/gtest.h>

namespace {

// BIG on bonus counter 1 over total games, at 1/2 for the odd settings and 1/4 for the even ones,
// and a sub counter element that has no sub counter behind it.
TXMLMachineConfigSetting EstimateConfig() {
    TXMLMachineConfigSetting s = MachineConfigResetSetting();
    s.MachineName = QStringLiteral("推測テスト");
    // Payout ratios for settings 1 to 6. The expected payout and the expected coins are weighted
    // from these values.
    constexpr std::array<float, 6> ratios{97.0F, 98.0F, 100.0F, 104.0F, 107.0F, 112.0F};
    for (std::size_t i = 0; i < ratios.size(); ++i)
        s.RatioSetting[i] = {ratios[i], true};
    s.SettingEstimate.ElementCount = 2;
    s.SettingEstimate.Elements[0] = {
        QStringLiteral("BIG"), sesBonusCounter1, sebOwnRatioBase, {2, 4, 2, 4, 2, 4}};
    // No sub counter source exists in these tests, so this element is never used.
    s.SettingEstimate.Elements[1] = {
        QStringLiteral("チェリー"), sesSubCounter1, sebTotalGames, {30, 29, 28, 27, 26, 25}};
    return s;
}

class SettingEstimateWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // Round-trips the configuration through serialization, so the table also passes through
        // the file format.
        ASSERT_TRUE(Engine.LoadDataCaptureMachineConfigFromBytes(SerializeMachineConfig(EstimateConfig())));
    }
    QString Cell(int row, int column) const {
        const auto& grid = Form.ElementGrid();
        return grid.data(grid.index(row, column)).toString();
    }
    // Sets the counters to these absolute values rather than adding to them. A later call
    // therefore replaces an earlier one.
    void Play(std::int32_t games, std::int32_t big) {
        TCounterValuesChange change;
        change.Total_TotalGames = games;
        change.BonusCount[0] = big;
        Engine.ChangeCounterValues(change);
    }

    TFakeMessagePresenter Messages;
    TAppStatus Status;
    TDataCapture Engine{Messages, Status};
    TSettingEstimateModel Model{Engine};
    TForm_SettingEstimate Form{Model};
};

// One BIG in two games: likelihoods 1/4 (odd settings) and 3/16 (even), so 4/21 and 3/21 each.
TEST_F(SettingEstimateWindow, ShowsTheExpectedValuesAndTheElements) {
    Form.show();
    Play(2, 1);
    // Weights 4,3,4,3,4,3 over 21 give (4 + 6 + 12 + 12 + 20 + 18) / 21 = 72/21.
    EXPECT_EQ(Form.ValueText(QStringLiteral("期待設定")), QStringLiteral("3.43"));      // 72/21
    EXPECT_EQ(Form.ValueText(QStringLiteral("期待機械割")), QStringLiteral("102.76%")); // 2158/21
    // The coins per setting, -90, -60, 0, 120, 210 and 360, weighted 4,3,4,3,4,3, give 1740/21 ≈
    // 82.9, shown rounded as +83.
    EXPECT_EQ(Form.ValueText(QStringLiteral("期待差枚")), QStringLiteral("+83枚"));
    // Only BIG counts. The sub counter element lacks a source.
    EXPECT_EQ(Form.ValueText(QStringLiteral("状態")), QStringLiteral("判別に使用中の要素：1 / 2"));

    using TCol = TSettingEstimateElementGridModel;
    ASSERT_EQ(Form.ElementGrid().rowCount(), 2);
    EXPECT_EQ(Cell(0, TCol::colName), QStringLiteral("BIG"));
    EXPECT_EQ(Cell(0, TCol::colState), QStringLiteral("使用"));
    EXPECT_EQ(Cell(0, TCol::colCount), QStringLiteral("1"));
    EXPECT_EQ(Cell(0, TCol::colTrials), QStringLiteral("2"));
    EXPECT_EQ(Cell(0, TCol::colObserved), QStringLiteral("1/2.00"));
    EXPECT_EQ(Cell(0, TCol::colSetting1 + 1), QStringLiteral("1/4.00"));
    EXPECT_EQ(Cell(1, TCol::colState), QStringLiteral("未使用"));
    // An unused element with no count shows "---" as its denominator.
    EXPECT_EQ(Cell(1, TCol::colObserved), QStringLiteral("1/---"));
    EXPECT_EQ(Form.ElementGrid().headerData(TCol::colSetting1 + 5, Qt::Horizontal).toString(),
              QStringLiteral("設定6"));
}

// While hidden the window does no work; showing it brings it up to date.
TEST_F(SettingEstimateWindow, CatchesUpWhenShown) {
    Play(2, 1);
    // Hidden, the window has not computed anything yet.
    EXPECT_TRUE(Form.ValueText(QStringLiteral("期待設定")).isEmpty());
    Form.show();
    EXPECT_EQ(Form.ValueText(QStringLiteral("期待設定")), QStringLiteral("3.43"));
    Form.hide();
    Play(2, 0);
    Form.show();
    // No BIG in two games: (1/2)^2 against (3/4)^2, so 4/39 and 9/39.
    EXPECT_EQ(Form.ValueText(QStringLiteral("期待設定")), QStringLiteral("3.69")); // 144/39
}

TEST_F(SettingEstimateWindow, SaysWhenTheConfigurationHasNoTable) {
    TXMLMachineConfigSetting plain = EstimateConfig();
    // An empty table, so the window shows the status message and no rows.
    plain.SettingEstimate = {};
    ASSERT_TRUE(Engine.LoadDataCaptureMachineConfigFromBytes(SerializeMachineConfig(plain)));
    Form.show();
    EXPECT_EQ(Form.ValueText(QStringLiteral("状態")),
              QStringLiteral("使用中の機種定義ファイルに設定推測の表がありません。"));
    EXPECT_EQ(Form.ElementGrid().rowCount(), 0);
}

} // namespace
