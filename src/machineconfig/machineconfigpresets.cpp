/*
 * Builds the record a new configuration starts from, along with the sample configurations offered
 * with it. MachineConfigResetSetting starts from a default-constructed record and fills in
 * captions, counter types and bases, ratios, hit-zone starts, the four bonus signal sections and
 * the OPT detection values. ResetSignalType supplies the part that all four signal sections share.
 * SampleATypeCoinJudgedSIN starts from the reset record and changes only what differs, and
 * MachineConfigSamples pairs each sample record with a file name.
 */
#include "machineconfig/machineconfigpresets.h"

#include "machineconfig/machineconfigeditor.h"
#include "machineconfig/machineconfigtables.h"
#include "machineconfig/machineconfigtexts.h"

namespace {

// Captions of a new configuration.
const QString ResetNowGames1stCaption = QStringLiteral("ボーナス間");
// One caption per bonus counter, in the same order as CounterSetting; MachineConfigResetSetting
// indexes both arrays with the same k.
const std::array<QString, BonusCounterCount> ResetBonusCaptions{
    QStringLiteral("ボーナス１"), QStringLiteral("ボーナス２"), QStringLiteral("ボーナス３"),
    QStringLiteral("ボーナス４"), QStringLiteral("ボーナス５"), QStringLiteral("ボーナス６"),
};
// Content type per counter, in the same order; counters 4 to 6 all get btiNEW.
constexpr std::array<std::int32_t, BonusCounterCount> ResetBonusTypes{btiBIG, btiREG, btiART,
                                                                      btiNEW, btiNEW, btiNEW};

// The editor has no control for these two keys and always writes this value.
constexpr std::int32_t UncontrolledPayoutCountValue = 9999;
// Used for both blink-count fields of every signal section.
constexpr std::int32_t ResetBlinkCount = 3; // "４回点滅"

// Texts of the samples.
const QString SampleATypeName = QStringLiteral("Ａタイプ（ＢＩＧ枚数判断・ＳＩＮ）サンプル");
const QString SampleATypeMemo = QStringLiteral(
    "ＢＩＧ信号はOFF時の獲得枚数で判断：200枚以上はＢＩＧ、それ未満はＳＩＮ。ＲＥＧはＰＩＮ３。");

// Returns a signal section that differs between signals only in its pin and in the bonus counter
// its signal-on count-up targets. Fields not set here keep the values of a default-constructed
// TBonusPinSetting.
TBonusPinSetting ResetSignalType(std::int32_t UsePinIndex, std::int32_t UpCounterIndex) {
    TBonusPinSetting p;
    p.UsePinIndex = UsePinIndex;
    p.ExpertMode_SignalOFF_DetectTypeIndex = sodPinOFF;
    // Both payout-count fields get 9999 rather than the VisitKeys defaults of 8 and 5, and the
    // check count below is 1 where VisitKeys defaults to 2.
    p.ExpertMode_SignalOFF_Type_PayoutCount_CheckGames = UncontrolledPayoutCountValue;
    p.ExpertMode_SignalOFF_Type_PayoutCount_PayedGames = UncontrolledPayoutCountValue;
    p.ExpertMode_SignalOFF_Type_GamesStartSignalOFF_CheckCount = 1;
    p.CounterUpTiming_TypeIndex = TCounterUpTimingType::cutSignalON;
    p.CounterUp_SignalOn_UpCounterIndex = UpCounterIndex;
    p.CounterUp_SignalOn_CounterBlinkTypeIndex = cbiBlinkUntilOFF;
    p.CounterUp_SignalOn_CounterBlinkCount = ResetBlinkCount;
    p.CounterUp_PayoutCount_CounterBlinkCount = ResetBlinkCount;
    p.Job_BonusStart_ResetNowGames2nd = true;
    p.Job_BonusEnd_ResetNowGames1st = true;
    return p;
}

TXMLMachineConfigSetting SampleATypeCoinJudgedSIN() {
    TXMLMachineConfigSetting s = MachineConfigResetSetting();
    s.MachineName = SampleATypeName;
    s.MachineConfigMemo = SampleATypeMemo;

    auto& counters = s.BonusCounter.CounterSetting;
    counters[0].CounterCaption = QStringLiteral("BIG");
    counters[1].CounterCaption = QStringLiteral("REG");
    counters[2].CounterCaption = QStringLiteral("SIN");
    counters[2].CounterContentTypeIndex = btiSIN;
    // Counters 4 to 6 (k from 3) drop out of both combined ratios, so combined ratio 1 adds up
    // BIG, REG and SIN.
    for (std::size_t k = 3; k < counters.size(); ++k)
        counters[k].BonusRatioCalc1AddingUpItem = counters[k].BonusRatioCalc2AddingUpItem = false;
    counters[1].BonusRatioCalc2AddingUpItem = false; // combined ratio 2: BIG and SIN only

    // The array has MachineSettingCount entries, so the loop sets and enables every setting's
    // ratio.
    constexpr std::array<float, MachineSettingCount> ratios{97.0F, 98.5F, 100.5F, 104.0F, 107.8F, 112.0F};
    for (std::size_t i = 0; i < ratios.size(); ++i)
        s.RatioSetting[i] = {ratios[i], true};

    // BIG: decided at signal OFF from the net coins gained; below 200 it is a SIN, whose games
    // are corrected instead of reset.
    TBonusPinSetting& big = s.BonusPinSetting[bstSignalType1];
    big.CounterUpTiming_TypeIndex = TCounterUpTimingType::cutPayoutCheck;
    big.CounterUp_PayoutCheck_AfterCheckType = TPayoutCheckAfterCheckType::pacGetCoins;
    // Thresholds are indexed by bonus counter: element 0 is counter 1 (BIG) and element 2 is
    // counter 3 (SIN), both enabled.
    big.CounterUp_PayoutCount[0] = {200, true};
    big.CounterUp_PayoutCount[2] = {-16, true};
    big.Job_BonusEnd_PayoutCount_BonusSIN_ProcessingMethodType = bspNoResetWithFix;

    // Only counters 1 to 3 take part in the hit-zone calculation.
    s.BonusHitZoneCounterCalcTargetEnabled = {true, true, true, false, false, false};

    // A made-up but plausible estimation table: BIG and REG over total games as their ratios
    // count them, and a small role counted by hand on sub counter 1.
    TSettingEstimateTable& t = s.SettingEstimate;
    // Only the first three elements are in force, and MachineConfigToJson writes no others. Each
    // element lists six denominators, one per setting. The REG source is the one after
    // sesBonusCounter1.
    t.ElementCount = 3;
    t.Elements[0] = {QStringLiteral("BIG確率"),
                     sesBonusCounter1,
                     sebOwnRatioBase,
                     {299.3, 291.3, 280.1, 268.6, 257.0, 245.1}};
    t.Elements[1] = {QStringLiteral("REG確率"),
                     sesBonusCounter1 + 1,
                     sebOwnRatioBase,
                     {455.1, 431.2, 409.6, 381.0, 356.2, 327.7}};
    t.Elements[2] = {QStringLiteral("チェリー（サブカウンタ1）"),
                     sesSubCounter1,
                     sebTotalGames,
                     {35.6, 35.2, 34.8, 34.4, 34.0, 33.6}};
    return s;
}

} // namespace

TXMLMachineConfigSetting MachineConfigResetSetting() {
    TXMLMachineConfigSetting s;
    s.GamesCounter.AllStartGamesCaption = MachineConfigTexts::DefaultAllStartGamesCaption;
    s.GamesCounter.TotalGamesCaption = MachineConfigTexts::DefaultTotalGamesCaption;
    s.GamesCounter.NowGames1stCaption = ResetNowGames1stCaption;
    s.GamesCounter.NowGames2ndCaption = MachineConfigTexts::DefaultNowGames2ndCaption;

    for (std::size_t k = 0; k < s.BonusCounter.CounterSetting.size(); ++k) {
        TBonusCounterType& c = s.BonusCounter.CounterSetting[k];
        c.CounterCaption = ResetBonusCaptions[k];
        c.CounterContentTypeIndex = ResetBonusTypes[k];
        c.RatioCalcBaseIndex = rbiTotalGames;
        c.BonusRatioCalc1AddingUpItem = true;
        c.BonusRatioCalc2AddingUpItem = true;
    }
    s.BonusCounter.BonusRatioCalc1_CalcBaseIndex = rbiTotalGames;
    s.BonusCounter.BonusRatioCalc2_CalcBaseIndex = rbiTotalGames;

    for (TRatioSettingItem& r : s.RatioSetting)
        r = {100.0F, false};

    // Zone 0 starts at BonusHitZoneFirstStart and zone z at z times 100, so zone 3 starts at 300.
    // The last zone is then overwritten with the end marker.
    for (std::size_t z = 0; z < s.BonusHitZoneItem.size(); ++z)
        s.BonusHitZoneItem[z].ZoneStartGame =
            z == 0 ? BonusHitZoneFirstStart : static_cast<std::int32_t>(z) * 100;
    s.BonusHitZoneItem.back().ZoneStartGame = BonusHitZoneEndMarker;

    // Signals 1 to 3 count up counters 1 to 3 (indexes 0 to 2), using pins PIN4, PIN3 and none;
    // signal 2 also excludes the BIG pin signal.
    s.BonusPinSetting[bstSignalType1] = ResetSignalType(upiPIN4, 0);
    s.BonusPinSetting[bstSignalType2] = ResetSignalType(upiPIN3, 1);
    s.BonusPinSetting[bstSignalType2].Except_BonusPinSignalBIG = true;
    s.BonusPinSetting[bstSignalType3] = ResetSignalType(upiNotUsed, 2);
    // The virtual signal has no pin, no OFF detection and no coin-judged counting controls: those
    // fields are zero.
    TBonusPinSetting& opt = s.BonusPinSetting[bstSignalOPT];
    opt = ResetSignalType(upiPIN3, 3);
    // ResetSignalType set these two fields to 1 and ResetBlinkCount, so they are cleared again for
    // the virtual signal.
    opt.ExpertMode_SignalOFF_Type_GamesStartSignalOFF_CheckCount = 0;
    opt.CounterUp_PayoutCount_CounterBlinkCount = 0;

    // These six values equal the VisitKeys defaults for the BonusOPTDetectSetting section.
    s.BonusPinOPTDetectSetting.SignalON_DetectType = odtCoinPayoutCount;
    s.BonusPinOPTDetectSetting.SignalON_DetectSignalON_PinIndex = opiPIN3;
    s.BonusPinOPTDetectSetting.SignalON_CheckGamesLength = 10;
    s.BonusPinOPTDetectSetting.SignalON_ThresholdCount = 8;
    s.BonusPinOPTDetectSetting.SignalOFF_CheckGamesLength = 10;
    s.BonusPinOPTDetectSetting.SignalOFF_ThresholdCount = 5;

    // The master switch BonusChainCountUPEnabled is not set, so it keeps the record's default.
    s.BonusChainCountUPSetting.CountUpEnabled_SignalBIG = true;
    s.BonusChainCountUPSetting.CountUpEnabled_SignalREG = true;
    s.BonusChainCountUPSetting.CountUpEnabled_SignalART = true;
    s.BonusChainCountUPSetting.CountUpEnabled_SignalOPT = true;
    s.BonusChainCountUPSetting.ResetWaitGames = 50;
    return s;
}

// Each sample file name carries the configuration extension. The third record comes from the
// editor's quick setup rather than from a builder in this file.
std::vector<TMachineConfigSample> MachineConfigSamples() {
    return {
        {QStringLiteral("editor-reset-defaults.rlbkmc"), MachineConfigResetSetting()},
        {QStringLiteral("a-type-big-coin-judged-sin.rlbkmc"), SampleATypeCoinJudgedSIN()},
        // The editor's quick setup "５号機　ARTタイプ2": the ART signal is out only when ART starts,
        // its games count, and the games since the last bonus are not reset when it ends.
        {QStringLiteral("art-type-games-in-art.rlbkmc"), QuickSetupSetting(QuickSetupArtType2)},
    };
}
