/*
 * Checks the pure helpers that turn a machine configuration into the capture signal setup.
 * UsePinIndexToLine maps a configured pin index to an input mask and a pin number.
 * BuildBonusTypeJudgmentTable orders the payout-count thresholds. BuildCaptureSignalSetup fills
 * the delays, the detection limit, the OPT flag and the per-line off rules, applying the
 * configured timing and OPT detection only in expert mode.
 */
#include "capture/capturesignalsetup.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(CaptureSignalSetupTest, UsePinIndexNamesTheLine) {
    struct TCase {
        std::int32_t UsePinIndex;
        std::uint16_t Mask;
        std::int32_t PinNo;
    };
    // Indices 0 to 4 name pins 3, 4, 5, 7 and 8. Index 5 and anything outside 0 to 6 give mask 0
    // with pin 9, so a zero mask means no line.
    const std::vector<TCase> cases{
        {0, 0x04, 3}, {1, 0x08, 4}, {2, 0x10, 5},           {3, 0x40, 7}, {4, 0x80, 8}, {5, 0, 9}, // not used
        {6, 0x20, 9}, // the external input is read on the pin-6 line
        {-1, 0, 9},   {7, 0, 9},    {-2'147'483'647, 0, 9},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.UsePinIndex);
        // Filled with values that no case expects, so a helper that left either output unwritten
        // would fail.
        std::uint16_t mask = 0xFFFF;
        std::int32_t pinNo = 0;

        UsePinIndexToLine(c.UsePinIndex, mask, pinNo);

        EXPECT_EQ(mask, c.Mask);
        EXPECT_EQ(pinNo, c.PinNo);
    }
}

// Pairs beyond the ones given keep their default-constructed setting.
TBonusPinSetting ThresholdSetting(const std::vector<TPayoutCountThreshold>& pairs) {
    TBonusPinSetting setting;
    for (std::size_t k = 0; k < pairs.size(); ++k)
        setting.CounterUp_PayoutCount[k] = pairs[k];
    return setting;
}

std::vector<std::int32_t> CounterOrder(const TBonusTypeJudgmentTable& table) {
    std::vector<std::int32_t> order;
    for (const TBonusTypeJudgmentEntry& entry : table)
        order.push_back(entry.CounterIndex);
    return order;
}

TEST(CaptureSignalSetupTest, JudgementTableIsSortedHighestThresholdFirst) {
    struct TCase {
        const char* Name;
        std::vector<TPayoutCountThreshold> Pairs;
        std::vector<std::int32_t> ExpectedOrder;
        std::vector<std::int32_t> ExpectedThresholds;
    };
    const std::vector<TCase> cases{
        {"enabled pairs in rising order",
         {{100, true}, {300, true}, {200, true}, {400, true}, {50, true}, {500, true}},
         {5, 3, 1, 2, 0, 4},
         {500, 400, 300, 200, 100, 50}},
        {"disabled pairs rank as 1000",
         {{300, true}, {100, true}, {0, false}, {0, false}, {0, false}, {0, false}},
         {2, 3, 4, 5, 0, 1},
         {1000, 1000, 1000, 1000, 300, 100}},
        {"an enabled threshold above 1000 stays first",
         {{0, false}, {1200, true}, {0, false}, {0, false}, {0, false}, {0, false}},
         {1, 0, 2, 3, 4, 5},
         {1200, 1000, 1000, 1000, 1000, 1000}},
        // The exchange sort swaps the first entry away, so two equal thresholds after a higher
        // one come out in reverse order.
        {"equal thresholds after a higher one",
         {{5, true}, {5, true}, {7, true}, {0, true}, {0, true}, {0, true}},
         {2, 1, 0, 3, 4, 5},
         {7, 5, 5, 0, 0, 0}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The table lists counter indices by falling threshold. For example, thresholds 100, 300,
        // 200, 400, 50 and 500 give counters 5, 3, 1, 2, 0 and 4, and a disabled pair sorts as if
        // its threshold were 1000.
        const TBonusTypeJudgmentTable table = BuildBonusTypeJudgmentTable(ThresholdSetting(c.Pairs));

        EXPECT_EQ(CounterOrder(table), c.ExpectedOrder);
        std::vector<std::int32_t> thresholds;
        for (const TBonusTypeJudgmentEntry& entry : table)
            thresholds.push_back(entry.Threshold);
        EXPECT_EQ(thresholds, c.ExpectedThresholds);
    }
}

TEST(CaptureSignalSetupTest, DefaultSetupHasNoBonusLinesAndTheDefaultDelays) {
    // By default no bonus line is assigned (the BIG mask is 0), the OPT bit is 0x100, and every
    // line has the same on and off delay of 10.
    const TCaptureSignalSetup setup;

    EXPECT_EQ(setup.SignalCheckPinBit.bitBIG, 0);
    EXPECT_EQ(setup.SignalCheckPinBit.bitOPT, 0x100);
    EXPECT_EQ(setup.DetectLimit_NextGameStart, 1170);
    for (std::size_t line = 0; line < setup.DelayON.size(); ++line) {
        EXPECT_EQ(setup.DelayON[line], 10);
        EXPECT_EQ(setup.DelayOFF[line], 10);
    }
}

TEST(CaptureSignalSetupTest, DetectionTimingAppliesOnlyInExpertModeAndToNumberedPins) {
    TXMLMachineConfigSetting config;
    config.BonusPinSetting[bstSignalType1].UsePinIndex = 3; // pin 7
    config.BonusPinSetting[bstSignalType2].UsePinIndex = 6; // external input
    config.BonusPinSetting[bstSignalType3].UsePinIndex = 0; // pin 3
    TSignalDetectTimingSetting& timing = config.SignalDetectTimingSetting;
    timing.UseSignalDetectTimingSetting = true;
    timing.GamesStartDetect_DetectIndex = 1;
    timing.SignalBIG_ON_DetectIndex = 2;
    timing.SignalBIG_OFF_DetectIndex = 10;
    timing.SignalREG_ON_DetectIndex = 3;
    timing.SignalART_ON_DetectIndex = 0;
    timing.SignalART_OFF_DetectIndex = 99; // outside the steps: the last step

    // Without expert mode the timing indices are ignored, even though the timing setting is
    // switched on.
    const TCaptureSignalSetup plain = BuildCaptureSignalSetup(config);
    EXPECT_EQ(plain.DetectLimit_NextGameStart, 1170);
    EXPECT_EQ(plain.DelayON[6], 10);

    config.BonusPinUseExpertMode = true;
    const TCaptureSignalSetup expert = BuildCaptureSignalSetup(config);
    EXPECT_EQ(expert.DetectLimit_NextGameStart, 1755);
    // Delays are indexed by the line's mask bit: BIG on pin 7 is bit 6, ART on pin 3 is bit 2 and
    // the external input is bit 5. BIG's on index 2 gives 1180 and its off index 10 gives 5860,
    // ART's off index 99 gives the same 5860, and ART's on index 0 keeps 10.
    EXPECT_EQ(expert.DelayON[6], 1180);
    EXPECT_EQ(expert.DelayOFF[6], 5860);
    EXPECT_EQ(expert.DelayON[2], 10);
    EXPECT_EQ(expert.DelayOFF[2], 5860);
    // The external input keeps the default delays, like the coin lines.
    EXPECT_EQ(expert.DelayON[5], 10);
    EXPECT_EQ(expert.DelayON[0], 10);
}

TEST(CaptureSignalSetupTest, ExpertOffRuleFollowsTheFirstSignalOnEachLine) {
    TXMLMachineConfigSetting config;
    config.BonusPinUseExpertMode = true;
    config.BonusPinSetting[bstSignalType1].UsePinIndex = 6; // external input
    config.BonusPinSetting[bstSignalType2].UsePinIndex = 1; // pin 4
    config.BonusPinSetting[bstSignalType3].UsePinIndex = 1; // pin 4 as well
    config.BonusPinSetting[bstSignalType2].ExpertMode_SignalOFF_DetectTypeIndex = 1;

    const TCaptureSignalSetup setup = BuildCaptureSignalSetup(config);

    EXPECT_TRUE(setup.ExpertMode);
    // Types 2 and 3 both use pin 4 (bit 3), and that line takes the first of them, type 2. The
    // external input (bit 5) follows type 1, and lines with no signal hold -1.
    const std::array<std::int8_t, PinCount> expected{-1, -1, -1, bstSignalType2, -1, bstSignalType1, -1, -1};
    EXPECT_EQ(setup.ExpertOffSignalType, expected);
    // The off detect type is stored per signal type, not per line.
    EXPECT_EQ(setup.ExpertOffDetectType[bstSignalType2], 1);
}

TEST(CaptureSignalSetupTest, OPTDetectionNeedsExpertMode) {
    TXMLMachineConfigSetting config;
    config.BonusPinUseOPTDetect = true;
    // The OPT request alone is not enough; expert mode must be on as well.
    EXPECT_FALSE(BuildCaptureSignalSetup(config).OPTDetectInUse);
    config.BonusPinUseExpertMode = true;
    EXPECT_TRUE(BuildCaptureSignalSetup(config).OPTDetectInUse);
}

} // namespace
