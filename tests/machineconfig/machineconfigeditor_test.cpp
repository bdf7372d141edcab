/*
 * Tests the editor layer that turns a setting record into editable pages and saves them back.
 * EditorPagesFromSetting clamps loaded values into the controls' ranges and sorts the hit zones.
 * The zone helpers add, delete and count shown rows while keeping the table sorted.
 * EditorSaveSetting rebuilds a record and overwrites values that no control shows. The pin check
 * refuses two signal types on one pin unless it is not-used, and quick-setup presets are checked
 * for names, pins, captions, ART jobs and description lines.
 */
#include "machineconfigtestsupport.h"

#include "machineconfig/machineconfigeditor.h"
#include "machineconfig/machineconfigfile.h"
#include "machineconfig/machineconfigpresets.h"
#include "machineconfig/machineconfigtables.h"

#include <gtest/gtest.h>

#include <vector>

using namespace MachineConfigTest;

namespace {

TEST(MachineConfigEditorPins, DuplicatePinsAreRefusedExceptNotUsed) {
    struct TCase {
        const char* Name;
        std::array<std::int32_t, 3> Pins;
        bool Distinct;
    };
    // upiNotUsed may repeat freely; any other value, external input included, may appear only once
    // among types 1 to 3.
    const std::vector<TCase> cases{
        {"reset pins", {upiPIN4, upiPIN3, upiNotUsed}, true},
        {"types 1 and 2 on PIN4", {upiPIN4, upiPIN4, upiNotUsed}, false},
        {"two not used", {upiNotUsed, upiNotUsed, upiPIN3}, true},
        {"three not used", {upiNotUsed, upiNotUsed, upiNotUsed}, true},
        {"external input twice", {upiExternalInput, upiPIN3, upiExternalInput}, false},
        {"types 2 and 3 on PIN8", {upiPIN3, upiPIN8, upiPIN8}, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TXMLMachineConfigSetting s = MachineConfigResetSetting();
        // Only types 1 to 3 are set; slot 3 keeps its reset value.
        for (std::size_t t = 0; t < 3; ++t)
            s.BonusPinSetting[t].UsePinIndex = c.Pins[t];
        EXPECT_EQ(EditorPinsDistinct(s), c.Distinct);
    }
}

// A loaded file's zones at 1, 500 and 300 show sorted, each running to the next start minus one.
TEST(MachineConfigEditorZones, LoadedZonesShowSortedWithTheirRanges) {
    // Zone starts 1, 500 and 300 arrive out of order, and only the 500 zone has a name, which must
    // travel with it when the zones are sorted.
    const QString zones =
        QStringLiteral("  <BonusHitZone>\r\n"
                       "    <BonusHitZone Name=\"Zone0_ZoneStartGame\">1</BonusHitZone>\r\n"
                       "    <BonusHitZone Name=\"Zone1_ZoneStartGame\">500</BonusHitZone>\r\n"
                       "    <BonusHitZone Name=\"Zone1_ZoneName\">深い</BonusHitZone>\r\n"
                       "    <BonusHitZone Name=\"Zone2_ZoneStartGame\">300</BonusHitZone>\r\n"
                       "  </BonusHitZone>\r\n");
    TXMLMachineConfigSetting read;
    ASSERT_TRUE(ReadMachineConfig(ConfigWithSections(zones), read));
    const TEditorZones shown = EditorPagesFromSetting(read).BonusHitZoneItem;
    ASSERT_EQ(EditorShownZoneRows(shown), 3);
    // Each range ends one before the next start, so 300 - 1 gives 299, and the last shown row runs
    // to 9999.
    EXPECT_EQ(EditorZoneRangeText(shown, 0), QStringLiteral("1 ～ 299"));
    EXPECT_EQ(EditorZoneRangeText(shown, 1), QStringLiteral("300 ～ 499"));
    EXPECT_EQ(EditorZoneRangeText(shown, 2), QStringLiteral("500 ～ 9999"));
    // The 500 zone sorts to row 2 and keeps its name.
    EXPECT_EQ(shown[2].ZoneName, QStringLiteral("深い"));
}

TEST(MachineConfigEditorZones, AddAndDeleteKeepTheTableSorted) {
    // Marks every slot as past the end and then gives zone 0 start 1, leaving exactly one shown
    // row to build on.
    TEditorZones zones = EditorLoadZones(TEditorZones{});
    for (TBonusHitZoneItem& z : zones)
        z = {BonusHitZoneEndMarker, QString()};
    zones[0].ZoneStartGame = 1;
    ASSERT_EQ(EditorShownZoneRows(zones), 1);

    // Adds insert in order, so adding 800 and then 200 gives 1, 200, 800.
    EXPECT_TRUE(EditorAddZone(zones, 800));
    EXPECT_TRUE(EditorAddZone(zones, 200));
    EXPECT_EQ(EditorShownZoneRows(zones), 3);
    EXPECT_EQ(zones[1].ZoneStartGame, 200);
    EXPECT_EQ(zones[2].ZoneStartGame, 800);

    // Each refused call below must leave the table as it was, checked against this copy.
    const TEditorZones before = zones;
    EXPECT_FALSE(EditorAddZone(zones, 800)) << "a start that exists";
    EXPECT_FALSE(EditorAddZone(zones, 1)) << "below the box's range";
    EXPECT_FALSE(EditorAddZone(zones, 10000)) << "above the box's range";
    EXPECT_FALSE(EditorDeleteZone(zones, 0)) << "zone 0 stays";
    EXPECT_FALSE(EditorDeleteZone(zones, 3)) << "a row not shown";
    EXPECT_EQ(zones, before);

    zones[1].ZoneName = QStringLiteral("早い");
    zones[2].ZoneName = QStringLiteral("遅い");
    // Deleting row 1 shifts the later rows up with their names: 800 and "遅い" move to row 1, and
    // slot 24 ends holding the end marker.
    EXPECT_TRUE(EditorDeleteZone(zones, 1));
    EXPECT_EQ(EditorShownZoneRows(zones), 2);
    EXPECT_EQ(zones[1].ZoneStartGame, 800);
    EXPECT_EQ(zones[1].ZoneName, QStringLiteral("遅い"));
    EXPECT_EQ(zones[24].ZoneStartGame, BonusHitZoneEndMarker);
}

TEST(MachineConfigEditorZones, AddingToTwentyFourRowsDoesNothing) {
    // The reset table already shows 24 rows, so an add is refused and must change nothing.
    TEditorZones zones = EditorResetZones();
    ASSERT_EQ(EditorShownZoneRows(zones), 24);
    const TEditorZones before = zones;
    EXPECT_FALSE(EditorAddZone(zones, 150));
    EXPECT_EQ(zones, before);
}

// Loading, then saving without a change writes 9999 in the two payout-count keys of all four
// sections, whatever the loaded file held.
TEST(MachineConfigEditorSave, LoadThenSaveWritesTheUncontrolledValues) {
    QString sections;
    // Four sections: UsePinIndex 0, 1 and 2 for types 1 to 3 and 3 for type 4, each with all three
    // exclusions set and a payout-count check length of 12.
    for (int t = 1; t <= 4; ++t) {
        sections +=
            QStringLiteral("  <BonusType%1>\r\n"
                           "    <BonusType%1 Name=\"UsePinIndex\">%2</BonusType%1>\r\n"
                           "    <BonusType%1 Name=\"Except_BonusPinSignalBIG\">True</BonusType%1>\r\n"
                           "    <BonusType%1 Name=\"Except_BonusPinSignalREG\">True</BonusType%1>\r\n"
                           "    <BonusType%1 Name=\"Except_BonusPinSignalART\">True</BonusType%1>\r\n"
                           "    <BonusType%1 Name=\"ExpertMode_SignalOFF_Type_PayoutCount_CheckGames\">"
                           "12</BonusType%1>\r\n"
                           "    <BonusType%1 Name=\"Job_BonusEnd_PayoutCount_BonusSIN_ProcessingMethodType\">"
                           "2</BonusType%1>\r\n"
                           "    <BonusType%1 Name=\"Job_BonusEnd_CheckPayoutCount_NotReached_NoReset\">"
                           "True</BonusType%1>\r\n"
                           "  </BonusType%1>\r\n")
                .arg(t)
                .arg(t == 4 ? 3 : t - 1);
    }
    TXMLMachineConfigSetting read;
    ASSERT_TRUE(ReadMachineConfig(ConfigWithSections(sections), read));
    // Loads into pages and saves straight back, with no edit in between.
    const TXMLMachineConfigSetting saved = EditorSaveSetting(EditorPagesFromSetting(read));

    TXMLMachineConfigSetting back;
    // Serializes and reads again, so the checks cover what actually reaches the file.
    ASSERT_TRUE(ReadMachineConfig(SerializeMachineConfig(saved), back));
    for (std::size_t t = 0; t < 4; ++t) {
        SCOPED_TRACE(t);
        EXPECT_EQ(back.BonusPinSetting[t].ExpertMode_SignalOFF_Type_PayoutCount_CheckGames, 9999);
        EXPECT_EQ(back.BonusPinSetting[t].ExpertMode_SignalOFF_Type_PayoutCount_PayedGames, 9999);
    }
    // A signal type never excludes itself; the others' exclusions are controls and stay.
    EXPECT_FALSE(back.BonusPinSetting[0].Except_BonusPinSignalBIG);
    // Type 1 keeps its REG exclusion, while its own BIG exclusion is cleared.
    EXPECT_TRUE(back.BonusPinSetting[0].Except_BonusPinSignalREG);
    EXPECT_FALSE(back.BonusPinSetting[1].Except_BonusPinSignalREG);
    EXPECT_FALSE(back.BonusPinSetting[2].Except_BonusPinSignalART);
    EXPECT_TRUE(back.BonusPinSetting[2].Except_BonusPinSignalBIG);
    // Method 2 survives on type 2, but type 3 saves 0.
    EXPECT_EQ(back.BonusPinSetting[1].Job_BonusEnd_PayoutCount_BonusSIN_ProcessingMethodType, 2);
    EXPECT_EQ(back.BonusPinSetting[2].Job_BonusEnd_PayoutCount_BonusSIN_ProcessingMethodType, 0);
    // The virtual signal: pin 0, no exclusions, no not-reached switch.
    const TBonusPinSetting& opt = back.BonusPinSetting[3];
    // Slot 3 is saved with pin 0 and method 0, whatever the file held.
    EXPECT_EQ(opt.UsePinIndex, 0);
    EXPECT_FALSE(opt.Except_BonusPinSignalBIG || opt.Except_BonusPinSignalREG ||
                 opt.Except_BonusPinSignalART);
    EXPECT_FALSE(opt.Job_BonusEnd_CheckPayoutCount_NotReached_NoReset);
    EXPECT_EQ(opt.Job_BonusEnd_PayoutCount_BonusSIN_ProcessingMethodType, 0);
}

TEST(MachineConfigEditorSave, ResetSaveIsTheResetSetting) {
    // Saving the reset record must give it back unchanged, so the values the save overwrites
    // already match the reset values.
    EXPECT_SETTING_EQ(EditorSaveSetting(MachineConfigResetSetting()), MachineConfigResetSetting());
}

TEST(MachineConfigEditorLoad, ValuesOutsideTheBoxesAreClamped) {
    // Each value below sits outside its box, and the expectations give the box limits.
    TXMLMachineConfigSetting s = MachineConfigResetSetting();
    s.RatioSetting[0].Ratio = 200.0F;
    s.RatioSetting[1].Ratio = 10.0F;
    s.RatioSetting[2].Ratio = 101.26F;
    s.BonusPinSetting[0].CounterUp_PayoutCount[0].ThresholdValue = 5000;
    s.BonusPinSetting[0].CounterUp_PayoutCount[1].ThresholdValue = -100;
    s.BonusPinSetting[0].Job_BonusStart_GetCoinsFix_FixValue = 30;
    s.BonusPinSetting[1].ExpertMode_SignalOFF_Type_GamesStartSignalOFF_CheckCount = 0;
    s.BonusPinOPTDetectSetting.SignalON_ThresholdCount = 30;
    s.BonusPinOPTDetectSetting.SignalOFF_CheckGamesLength = 1;
    s.BonusChainCountUPSetting.ResetWaitGames = 0;

    const TXMLMachineConfigSetting shown = EditorPagesFromSetting(s);
    // Ratios clamp from 200 to 150 and from 10 to 75, and 101.26 rounds to one decimal, 101.3.
    EXPECT_FLOAT_EQ(shown.RatioSetting[0].Ratio, 150.0F);
    EXPECT_FLOAT_EQ(shown.RatioSetting[1].Ratio, 75.0F);
    EXPECT_FLOAT_EQ(shown.RatioSetting[2].Ratio, 101.3F);
    // Thresholds clamp from 5000 to 800 and from -100 to -16, and a fix value of 30 drops to 18.
    EXPECT_EQ(shown.BonusPinSetting[0].CounterUp_PayoutCount[0].ThresholdValue, 800);
    EXPECT_EQ(shown.BonusPinSetting[0].CounterUp_PayoutCount[1].ThresholdValue, -16);
    EXPECT_EQ(shown.BonusPinSetting[0].Job_BonusStart_GetCoinsFix_FixValue, 18);
    EXPECT_EQ(shown.BonusPinSetting[1].ExpertMode_SignalOFF_Type_GamesStartSignalOFF_CheckCount, 1);
    // The ON threshold of 30 drops to 29 and an OFF check length of 1 rises to 2; a check count or
    // wait of 0 rises to 1.
    EXPECT_EQ(shown.BonusPinOPTDetectSetting.SignalON_ThresholdCount, 29);
    EXPECT_EQ(shown.BonusPinOPTDetectSetting.SignalOFF_CheckGamesLength, 2);
    EXPECT_EQ(shown.BonusChainCountUPSetting.ResetWaitGames, 1);
}

TEST(MachineConfigQuickSetup, PresetsSetNamePinsAndCaptions) {
    struct TCase {
        int Preset;
        const char* MachineName;
        std::array<std::int32_t, 3> Pins;
        const char* Counter2Caption;
    };
    // Presets 0 to 5, each with its name, the pins for types 1 to 3, and the second counter's
    // caption.
    const std::vector<TCase> cases{
        {0, "機種タイプ：４号機　タイプ1", {upiPIN4, upiPIN3, upiNotUsed}, "REG"},
        {1, "機種タイプ：５号機　タイプ1", {upiPIN4, upiPIN3, upiNotUsed}, "REG"},
        {2, "機種タイプ：５号機　タイプ2", {upiPIN4, upiPIN7, upiNotUsed}, "REG"},
        {3, "機種タイプ：５号機　タイプ3", {upiPIN7, upiPIN5, upiNotUsed}, "REG"},
        {4, "機種タイプ：５号機　ARTタイプ1", {upiPIN4, upiNotUsed, upiPIN3}, "ART"},
        {5, "機種タイプ：５号機　ARTタイプ2", {upiPIN4, upiNotUsed, upiPIN3}, "ART"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Preset);
        const TXMLMachineConfigSetting s = QuickSetupSetting(c.Preset);
        EXPECT_EQ(s.MachineName, QString::fromUtf8(c.MachineName));
        // The machine name must equal the preset's first description line.
        EXPECT_EQ(s.MachineName, QuickSetupPresets()[static_cast<std::size_t>(c.Preset)].Description.front());
        EXPECT_EQ(s.MachineConfigMemo, QStringLiteral("QuickSetup"));
        EXPECT_FALSE(s.BonusPinUseExpertMode);
        for (std::size_t t = 0; t < 3; ++t)
            EXPECT_EQ(s.BonusPinSetting[t].UsePinIndex, c.Pins[t]);
        EXPECT_EQ(s.BonusCounter.CounterSetting[0].CounterCaption, QStringLiteral("BIG"));
        EXPECT_EQ(s.BonusCounter.CounterSetting[1].CounterCaption, QString::fromUtf8(c.Counter2Caption));
        EXPECT_TRUE(EditorPinsDistinct(s));
    }
    // Both ART presets count up counter 1 on type 3, but they differ in counting games during ART
    // and in resetting them at its end.
    const TBonusPinSetting art1 = QuickSetupSetting(QuickSetupArtType1).BonusPinSetting[bstSignalType3];
    const TBonusPinSetting art2 = QuickSetupSetting(QuickSetupArtType2).BonusPinSetting[bstSignalType3];
    EXPECT_EQ(art1.CounterUp_SignalOn_UpCounterIndex, 1);
    EXPECT_FALSE(art1.Job_InBonus_CountUpTotalGames || art1.Job_InBonus_CountUpNowGames1st);
    EXPECT_TRUE(art1.Job_BonusEnd_ResetNowGames1st);
    EXPECT_TRUE(art2.Job_InBonus_CountUpTotalGames && art2.Job_InBonus_CountUpNowGames1st);
    EXPECT_FALSE(art2.Job_BonusEnd_ResetNowGames1st);
    // ART type 1 also gives the second counter the ART content type.
    EXPECT_EQ(QuickSetupSetting(QuickSetupArtType1).BonusCounter.CounterSetting[1].CounterContentTypeIndex,
              btiART);
}

TEST(MachineConfigQuickSetup, DescriptionsListThePins) {
    // Lines: name, note, pin heading, then one line per signal type, showing its pin or 使用しない.
    const QStringList plain = QuickSetupPresets()[0].Description;
    EXPECT_EQ(plain, (QStringList{QStringLiteral("機種タイプ：４号機　タイプ1"),
                                  QStringLiteral("(リプレイでもゲーム数カウントするタイプ)"),
                                  QStringLiteral("=PIN設定="), QStringLiteral("信号種別１(BIG):PIN4"),
                                  QStringLiteral("信号種別２(REG):PIN3"),
                                  QStringLiteral("信号種別３(ART):使用しない")}));
    // The ART type 2 preset adds an ART heading and two lines for its game-count handling.
    const QStringList art = QuickSetupPresets()[QuickSetupArtType2].Description;
    EXPECT_EQ(
        art,
        (QStringList{QStringLiteral("機種タイプ：５号機　ARTタイプ2"),
                     QStringLiteral("ART突入時のみ一時的に信号を出力するタイプ"), QStringLiteral("=PIN設定="),
                     QStringLiteral("信号種別１(BIG):PIN4"), QStringLiteral("信号種別２(REG):使用しない"),
                     QStringLiteral("信号種別３(ART):PIN3"), QStringLiteral("=ART信号処理="),
                     QStringLiteral("一時的なART信号出力中はゲーム数を加算する"),
                     QStringLiteral("一時的なART信号出力終了時ボーナス間ゲーム数はリセットしない")}));
}

} // namespace
