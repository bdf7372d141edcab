/*
 * Checks the sample records from MachineConfigSamples and the reset record against the files
 * shipped in the resources folder and against fixed expected values. The first test serializes
 * each sample and compares the bytes with the shipped file of the same name. It then compares the
 * sorted sample names with the folder listing, so an extra or missing file fails. The other tests
 * read fields straight from records in memory and pick samples by their position in the list, so
 * they depend on the order MachineConfigSamples returns.
 */
#include "machineconfigtestsupport.h"

#include "machineconfig/machineconfigfile.h"
#include "machineconfig/machineconfigpresets.h"
#include "machineconfig/machineconfigtables.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace MachineConfigTest;

namespace {

// Appends Name to the compile-time resources folder; RORA_RESOURCES_DIR must be a string literal
// for the concatenation to compile.
QString ResourcePath(const QString& Name) {
    return QStringLiteral(RORA_RESOURCES_DIR "/machineconfig/") + Name;
}

// The shipped files are the writer's output for the sample records (regenerate them with
// scripts/make-machineconfig-samples after changing a sample).
TEST(MachineConfigSamples, ShippedFilesMatchTheSampleRecords) {
    // Only regular files with the extension are listed, and QDir::Name sorts them so they can be
    // compared with the sorted sample names.
    QStringList shipped = QDir(QStringLiteral(RORA_RESOURCES_DIR "/machineconfig"))
                              .entryList({QStringLiteral("*.rlbkmc")}, QDir::Files, QDir::Name);
    QStringList expected;
    for (const TMachineConfigSample& sample : MachineConfigSamples()) {
        SCOPED_TRACE(sample.FileName.toStdString());
        expected.append(sample.FileName);
        EXPECT_EQ(ReadBytes(ResourcePath(sample.FileName)), SerializeMachineConfig(sample.Setting));
        EXPECT_TRUE(IsUsableMachineConfigFile(ResourcePath(sample.FileName)));
    }
    // Samples come in their own order, so they are sorted before comparing with the name-ordered
    // listing; a sample name used twice would appear twice here but once in the listing.
    expected.sort();
    EXPECT_EQ(shipped, expected);
}

// The settings of a new configuration, value by value from the editor's reset.
TEST(MachineConfigSamples, ResetSettingHoldsTheEditorsResetValues) {
    const TXMLMachineConfigSetting s = MachineConfigResetSetting();
    EXPECT_TRUE(s.MachineName.isEmpty());
    EXPECT_EQ(s.GamesCounter.NowGames1stCaption, QStringLiteral("ボーナス間"));
    const std::array<std::int32_t, 6> types{0, 4, 6, 11, 11, 11};
    for (std::size_t k = 0; k < 6; ++k) {
        EXPECT_EQ(s.BonusCounter.CounterSetting[k].CounterCaption,
                  QStringLiteral("ボーナス%1").arg(QChar(static_cast<char16_t>(u'１' + k))));
        EXPECT_EQ(s.BonusCounter.CounterSetting[k].CounterContentTypeIndex, types[k]);
    }
    // Zone 0 is not checked; zones 1 to 23 start at z*100, so zone 5 starts at game 500.
    for (std::size_t z = 1; z < 24; ++z)
        EXPECT_EQ(s.BonusHitZoneItem[z].ZoneStartGame, static_cast<std::int32_t>(z * 100));
    EXPECT_EQ(s.BonusPinSetting[0].UsePinIndex, 1); // ＰＩＮ４
    EXPECT_EQ(s.BonusPinSetting[1].UsePinIndex, 0); // ＰＩＮ３
    EXPECT_EQ(s.BonusPinSetting[2].UsePinIndex, 5); // 使用しない
    EXPECT_TRUE(s.BonusPinSetting[1].Except_BonusPinSignalBIG);
    EXPECT_FALSE(s.BonusPinUseExpertMode);
    for (std::size_t t = 0; t < 4; ++t) {
        SCOPED_TRACE(t);
        const TBonusPinSetting& p = s.BonusPinSetting[t];
        EXPECT_EQ(p.CounterUp_SignalOn_UpCounterIndex, static_cast<std::int32_t>(t));
        EXPECT_EQ(p.CounterUp_SignalOn_CounterBlinkTypeIndex, 0);
        EXPECT_EQ(p.CounterUp_SignalOn_CounterBlinkCount, 3);
        EXPECT_EQ(p.ExpertMode_SignalOFF_Type_PayoutCount_CheckGames, 9999);
        EXPECT_TRUE(p.Job_BonusStart_ResetNowGames2nd && !p.Job_BonusStart_ResetNowGames1st);
        EXPECT_TRUE(p.Job_BonusEnd_ResetNowGames1st && !p.Job_BonusEnd_ResetNowGames2nd);
    }
    EXPECT_EQ(s.BonusChainCountUPSetting.ResetWaitGames, 50);
}

TEST(MachineConfigSamples, ATypeJudgesBIGByCoinsOntoASINCounter) {
    // at(1) throws if the list has fewer than two samples; the check passes when any enabled
    // payout threshold of the BIG pin targets a counter whose content type is btiSIN.
    const TXMLMachineConfigSetting s = MachineConfigSamples().at(1).Setting;
    const TBonusPinSetting& big = s.BonusPinSetting[bstSignalType1];
    EXPECT_EQ(big.CounterUpTiming_TypeIndex, TCounterUpTimingType::cutPayoutCheck);
    bool sinReachable = false;
    for (std::size_t k = 0; k < 6; ++k)
        sinReachable |= big.CounterUp_PayoutCount[k].ThresholdEnable &&
                        s.BonusCounter.CounterSetting[k].CounterContentTypeIndex == btiSIN;
    EXPECT_TRUE(sinReachable);
}

TEST(MachineConfigSamples, ARTTypeCountsGamesDuringART) {
    const TXMLMachineConfigSetting s = MachineConfigSamples().at(2).Setting;
    const TBonusPinSetting& art = s.BonusPinSetting[bstSignalType3];
    EXPECT_NE(art.UsePinIndex, upiNotUsed);
    EXPECT_TRUE(art.Job_InBonus_CountUpTotalGames);
    EXPECT_TRUE(art.Job_InBonus_CountUpNowGames1st);
    // The counter index read from the record is cast to size_t and used directly, so in this
    // sample it must lie between 0 and 5.
    EXPECT_EQ(s.BonusCounter.CounterSetting[static_cast<std::size_t>(art.CounterUp_SignalOn_UpCounterIndex)]
                  .CounterContentTypeIndex,
              btiART);
}

} // namespace
