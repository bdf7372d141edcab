/*
 * Spells out every section and key of the configuration file. Each key is paired with its record
 * field, its default and, for indexes and enumerations, the rule that bounds it. VisitKeys takes
 * the record by non-const reference and a visitor with six typed callbacks, and calls them in a
 * fixed order: machine info, game counter captions, bonus counters, ratios, hit zones, one section
 * per bonus signal type, expert mode, OPT detection, games count add, detection delay timing,
 * bonus chain and, last, the additional load files. Key numbers start at 1 for counters, settings
 * and signal types, but at 0 for hit zones.
 */
#pragma once

#include "machineconfig/machineconfigsetting.h"
#include "machineconfig/machineconfigtables.h"
#include "machineconfig/machineconfigtexts.h"

#include <QString>

// The sections and keys of a machine configuration file, each bound to its record field and its
// default. The reader and the writer both walk VisitKeys, so every key is spelled once and the
// writing order is the order of this list.
namespace MachineConfigKeys {

// Name of the document's root element.
inline const QString RootTag = QStringLiteral("MachineConfig");

// The General section holds only the maker and version header, which is checked before the walk.
inline const QString General = QStringLiteral("General");
inline const QString ConfigMaker = QStringLiteral("ConfigMaker");
inline const QString ConfigVersion = QStringLiteral("ConfigVersion");

inline const QString MachineInfo = QStringLiteral("MachineInfo");
inline const QString MachineName = QStringLiteral("MachineName");
inline const QString MachineConfigMemo = QStringLiteral("MachineConfigMemo");

// These are kept as named constants, like the MachineInfo keys, whereas most other keys are
// literals inside VisitKeys.
inline const QString AdditionalLoadFile = QStringLiteral("AdditionalLoadFile");
inline const QString LayoutFileName = QStringLiteral("LayoutFileName");
inline const QString MachineInfoMemoFileName = QStringLiteral("MachineInfoMemoFileName");

inline const QString BonusHitZone = QStringLiteral("BonusHitZone");
// Zone keys use the zero-based zone number as it stands: ZoneStartGameKey(0) is
// "Zone0_ZoneStartGame" and ZoneNameKey(3) is "Zone3_ZoneName".
inline QString ZoneStartGameKey(int Zone) {
    return QStringLiteral("Zone%1_ZoneStartGame").arg(Zone);
}
inline QString ZoneNameKey(int Zone) {
    return QStringLiteral("Zone%1_ZoneName").arg(Zone);
}
// A zone without a start game takes the same end marker that MachineConfigResetSetting puts in the
// last zone.
inline constexpr std::int32_t ZoneStartGameDefault = BonusHitZoneEndMarker;

// Per-section defaults of "UsePinIndex" in "BonusType1" to "BonusType4".
inline constexpr std::array<std::int32_t, BonusSignalTypeCount> UsePinIndexDefaults{upiPIN4, upiPIN3,
                                                                                    upiNotUsed, upiNotUsed};

// Visitor interface (the reader reads into the fields, the writer writes them):
//   String(Section, Key, QString& Field, const QString& Default)
//   Integer(Section, Key, std::int32_t& Field, std::int32_t Default)
//   Index(Section, Key, std::int32_t& Field, std::int32_t Default, const TIndexRule& Rule)
//   Enum(Section, Key, E& Field, std::int32_t Default, const TIndexRule& Rule)
//   Bool(Section, Key, bool& Field, bool Default)
//   Ratio(Section, Key, float& Field, float Default)
// The header keys of "General" are not part of the walk: the reader checks them before anything
// else and the writer writes them first.
template <typename TVisitor> void VisitKeys(TXMLMachineConfigSetting& S, TVisitor& V) {
    // Fills the single %1 placeholder, so numbered("Counter%1_Caption", 2) gives
    // "Counter2_Caption". The pattern is read as Latin-1, so patterns must stay ASCII.
    const auto numbered = [](const char* pattern, int n) { return QString::fromLatin1(pattern).arg(n); };

    V.String(MachineInfo, MachineName, S.MachineName, QString());
    V.String(MachineInfo, MachineConfigMemo, S.MachineConfigMemo, QString());

    const QString gameCounter = QStringLiteral("GameCounter");
    // Three of the four caption defaults are the texts MachineConfigResetSetting also uses. The
    // 1st counter gets its own caption there instead.
    V.String(gameCounter, QStringLiteral("AllStartGames_Caption"), S.GamesCounter.AllStartGamesCaption,
             MachineConfigTexts::DefaultAllStartGamesCaption);
    V.String(gameCounter, QStringLiteral("TotalGames_Caption"), S.GamesCounter.TotalGamesCaption,
             MachineConfigTexts::DefaultTotalGamesCaption);
    V.String(gameCounter, QStringLiteral("Counter1st_Caption"), S.GamesCounter.NowGames1stCaption,
             MachineConfigTexts::DefaultNowGames1stCaption);
    V.String(gameCounter, QStringLiteral("Counter2nd_Caption"), S.GamesCounter.NowGames2ndCaption,
             MachineConfigTexts::DefaultNowGames2ndCaption);

    const QString bonusCounter = QStringLiteral("BonusCounter");
    // Counters are numbered 1 to BonusCounterCount in key names but 0 to BonusCounterCount-1 in
    // the array, hence n - 1. Each counter yields five keys in the order shown.
    for (int n = 1; n <= BonusCounterCount; ++n) {
        TBonusCounterType& c = S.BonusCounter.CounterSetting[static_cast<std::size_t>(n - 1)];
        V.String(bonusCounter, numbered("Counter%1_Caption", n), c.CounterCaption, QString());
        // Index keys carry their rule so that a reader can map a value that would index past a
        // choice list back into the list.
        V.Index(bonusCounter, numbered("Counter%1_CounterContentTypeIndex", n), c.CounterContentTypeIndex,
                btiNBB, BonusTypeIndexRule);
        V.Index(bonusCounter, numbered("Counter%1_BonusRatioBase", n), c.RatioCalcBaseIndex, rbiNormalGames,
                RatioBaseIndexRule);
        V.Bool(bonusCounter, numbered("Counter%1_BonusRatioCalc1AddingUpItem", n),
               c.BonusRatioCalc1AddingUpItem, true);
        V.Bool(bonusCounter, numbered("Counter%1_BonusRatioCalc2AddingUpItem", n),
               c.BonusRatioCalc2AddingUpItem, true);
    }
    // The combined-ratio bases follow counter 6 and carry its prefix.
    V.Index(bonusCounter, QStringLiteral("Counter6_BonusRatioCalc1CalcBaseIndex"),
            S.BonusCounter.BonusRatioCalc1_CalcBaseIndex, rbiTotalGames, RatioBaseIndexRule);
    // "Counter6" is written literally in both keys and does not follow BonusCounterCount.
    V.Index(bonusCounter, QStringLiteral("Counter6_BonusRatioCalc2CalcBaseIndex"),
            S.BonusCounter.BonusRatioCalc2_CalcBaseIndex, rbiTotalGames, RatioBaseIndexRule);

    const QString bonusRatio = QStringLiteral("BonusRatio");
    // Each setting has a ratio and an enable flag. A missing pair defaults to 100 and disabled,
    // the same values a new configuration gets.
    for (int s = 1; s <= MachineSettingCount; ++s) {
        TRatioSettingItem& r = S.RatioSetting[static_cast<std::size_t>(s - 1)];
        V.Ratio(bonusRatio, numbered("Setting%1Ratio", s), r.Ratio, 100.0F);
        V.Bool(bonusRatio, numbered("Setting%1RatioEnable", s), r.RatioEnable, false);
    }

    // Zones run from 0 to BonusHitZoneFileCount-1 in both the keys and the array, so no offset is
    // applied here.
    for (int z = 0; z < BonusHitZoneFileCount; ++z) {
        TBonusHitZoneItem& zone = S.BonusHitZoneItem[static_cast<std::size_t>(z)];
        V.Integer(BonusHitZone, ZoneStartGameKey(z), zone.ZoneStartGame, ZoneStartGameDefault);
        V.String(BonusHitZone, ZoneNameKey(z), zone.ZoneName, QString());
    }
    // These flags sit in the BonusHitZone section but are numbered per bonus counter from 1;
    // "Counter1_CalcTargetEnabled" is array element 0.
    for (int n = 1; n <= BonusCounterCount; ++n)
        V.Bool(BonusHitZone, numbered("Counter%1_CalcTargetEnabled", n),
               S.BonusHitZoneCounterCalcTargetEnabled[static_cast<std::size_t>(n - 1)], false);

    // There is one section per signal type, named BonusType1 onward. The same key names repeat in
    // each, told apart only by section.
    for (int t = 1; t <= BonusSignalTypeCount; ++t) {
        TBonusPinSetting& p = S.BonusPinSetting[static_cast<std::size_t>(t - 1)];
        const QString section = numbered("BonusType%1", t);
        V.Index(section, QStringLiteral("UsePinIndex"), p.UsePinIndex,
                UsePinIndexDefaults[static_cast<std::size_t>(t - 1)], UsePinIndexRule);
        V.Bool(section, QStringLiteral("Except_BonusPinSignalBIG"), p.Except_BonusPinSignalBIG, false);
        V.Bool(section, QStringLiteral("Except_BonusPinSignalREG"), p.Except_BonusPinSignalREG, false);
        V.Bool(section, QStringLiteral("Except_BonusPinSignalART"), p.Except_BonusPinSignalART, false);
        V.Index(section, QStringLiteral("ExpertMode_SignalOFF_DetectTypeIndex"),
                p.ExpertMode_SignalOFF_DetectTypeIndex, sodPinOFF, SignalOFFDetectTypeIndexRule);
        V.Integer(section, QStringLiteral("ExpertMode_SignalOFF_Type_PayoutCount_CheckGames"),
                  p.ExpertMode_SignalOFF_Type_PayoutCount_CheckGames, 8);
        V.Integer(section, QStringLiteral("ExpertMode_SignalOFF_Type_PayoutCount_PayedGames"),
                  p.ExpertMode_SignalOFF_Type_PayoutCount_PayedGames, 5);
        V.Integer(section, QStringLiteral("ExpertMode_SignalOFF_Type_GamesStartSignalOFF_CheckCount"),
                  p.ExpertMode_SignalOFF_Type_GamesStartSignalOFF_CheckCount, 2);
        // Enum defaults are given as plain ints, and the visitor converts them to the field's
        // enumeration through the rule.
        V.Enum(section, QStringLiteral("CounterUpTiming_TypeIndex"), p.CounterUpTiming_TypeIndex, 0,
               CounterUpTimingRule);
        V.Index(section, QStringLiteral("CounterUp_SignalOn_UpCounterIndex"),
                p.CounterUp_SignalOn_UpCounterIndex, 0, UpCounterIndexRule);
        // These numeric defaults are index values checked against the rules named beside them.
        V.Index(section, QStringLiteral("CounterUp_SignalOn_CounterBlinkTypeIndex"),
                p.CounterUp_SignalOn_CounterBlinkTypeIndex, 4, CounterBlinkTypeIndexRule);
        V.Index(section, QStringLiteral("CounterUp_SignalOn_CounterBlinkCount"),
                p.CounterUp_SignalOn_CounterBlinkCount, 4, CounterBlinkCountRule);
        V.Enum(section, QStringLiteral("CounterUp_PayoutCheck_AfterCheckType"),
               p.CounterUp_PayoutCheck_AfterCheckType, 0, PayoutCheckAfterCheckRule);
        // Threshold pairs for every bonus counter sit inside each signal section. For BonusType1
        // and k = 3, the keys are "CounterUp_PayoutCount_Counter3ThresholdValue" and
        // "CounterUp_PayoutCount_Counter3ThresholdEnable".
        for (int k = 1; k <= BonusCounterCount; ++k) {
            TPayoutCountThreshold& pair = p.CounterUp_PayoutCount[static_cast<std::size_t>(k - 1)];
            V.Integer(section, numbered("CounterUp_PayoutCount_Counter%1ThresholdValue", k),
                      pair.ThresholdValue, 0);
            V.Bool(section, numbered("CounterUp_PayoutCount_Counter%1ThresholdEnable", k),
                   pair.ThresholdEnable, false);
        }
        V.Index(section, QStringLiteral("CounterUp_PayoutCount_CounterBlinkCount"),
                p.CounterUp_PayoutCount_CounterBlinkCount, 4, CounterBlinkCountRule);
        V.Bool(section, QStringLiteral("Job_BonusStart_ResetNowGames1st"), p.Job_BonusStart_ResetNowGames1st,
               false);
        V.Bool(section, QStringLiteral("Job_BonusStart_ResetNowGames2nd"), p.Job_BonusStart_ResetNowGames2nd,
               false);
        V.Bool(section, QStringLiteral("Job_BonusStart_DisabledSlumpGraphSeparator"),
               p.Job_BonusStart_DisabledSlumpGraphSeparator, false);
        V.Bool(section, QStringLiteral("Job_BonusStart_ShowGetCoinsInBonus"),
               p.Job_BonusStart_ShowGetCoinsInBonus, false);
        V.Enum(section, QStringLiteral("Job_BonusStart_ShowCoinCountType"),
               p.Job_BonusStart_ShowCoinCountType, 0, ShowCoinCountRule);
        V.Index(section, QStringLiteral("Job_BonusStart_GetCoinsFix_FixType"),
                p.Job_BonusStart_GetCoinsFix_FixType, gcfNone, GetCoinsFixTypeRule);
        V.Integer(section, QStringLiteral("Job_BonusStart_GetCoinsFix_FixValue"),
                  p.Job_BonusStart_GetCoinsFix_FixValue, 0);
        V.Bool(section, QStringLiteral("Job_InBonus_CountUpTotalGames"), p.Job_InBonus_CountUpTotalGames,
               false);
        V.Bool(section, QStringLiteral("Job_InBonus_CountUpNowGames1st"), p.Job_InBonus_CountUpNowGames1st,
               false);
        V.Bool(section, QStringLiteral("Job_InBonus_CountUpNowGames2nd"), p.Job_InBonus_CountUpNowGames2nd,
               false);
        // Among the Job keys, only this one defaults to true, and ResetSignalType sets it to true
        // as well.
        V.Bool(section, QStringLiteral("Job_BonusEnd_ResetNowGames1st"), p.Job_BonusEnd_ResetNowGames1st,
               true);
        V.Bool(section, QStringLiteral("Job_BonusEnd_ResetNowGames2nd"), p.Job_BonusEnd_ResetNowGames2nd,
               false);
        V.Bool(section, QStringLiteral("Job_BonusEnd_CheckPayoutCount_NotReached_NoReset"),
               p.Job_BonusEnd_CheckPayoutCount_NotReached_NoReset, false);
        V.Index(section, QStringLiteral("Job_BonusEnd_PayoutCount_BonusSIN_ProcessingMethodType"),
                p.Job_BonusEnd_PayoutCount_BonusSIN_ProcessingMethodType, bspFollowResetSetting,
                BonusSINProcessingMethodRule);
    }

    // The expert-mode switch has its own section and is walked after all the signal sections.
    V.Bool(QStringLiteral("ExpertMode"), QStringLiteral("UseExpertMode"), S.BonusPinUseExpertMode, false);

    const QString opt = QStringLiteral("BonusOPTDetectSetting");
    TBonusOPTDetectSetting& o = S.BonusPinOPTDetectSetting;
    // This flag sits in the OPT section, but it is read into the top-level BonusPinUseOPTDetect,
    // not into the OPT detection sub-record.
    V.Bool(opt, QStringLiteral("UseBonusOPTDetectSetting"), S.BonusPinUseOPTDetect, false);
    V.Bool(opt, QStringLiteral("DetectExceptPIN_BIG"), o.DetectExceptPIN_BIG, false);
    V.Bool(opt, QStringLiteral("DetectExceptPIN_REG"), o.DetectExceptPIN_REG, false);
    V.Bool(opt, QStringLiteral("DetectExceptPIN_ART"), o.DetectExceptPIN_ART, false);
    V.Index(opt, QStringLiteral("SignalON_DetectType"), o.SignalON_DetectType, odtCoinPayoutCount,
            OPTDetectTypeRule);
    // The key spells "SignalOn" where the field spells "SignalON". The file matches the key
    // string, so it has to stay as written for existing files to keep their value.
    V.Index(opt, QStringLiteral("SignalON_DetectSignalOn_PinIndex"), o.SignalON_DetectSignalON_PinIndex,
            opiPIN3, OPTPinIndexRule);
    V.Integer(opt, QStringLiteral("SignalON_CheckGamesLength"), o.SignalON_CheckGamesLength, 10);
    V.Integer(opt, QStringLiteral("SignalON_ThresholdCount"), o.SignalON_ThresholdCount, 8);
    V.Integer(opt, QStringLiteral("SignalOFF_CheckGamesLength"), o.SignalOFF_CheckGamesLength, 10);
    V.Integer(opt, QStringLiteral("SignalOFF_ThresholdCount"), o.SignalOFF_ThresholdCount, 5);

    // The GamesCountAdd section holds only this one flag.
    V.Bool(QStringLiteral("GamesCountAdd"), QStringLiteral("Normal_NowGames2nd"),
           S.GamesCountAdd_Normal_NowGames2nd, false);

    // The file section is named for delay timing, while the record member is
    // SignalDetectTimingSetting. Each detect index below uses the same delay step rule with
    // default 0.
    const QString timing = QStringLiteral("SignalDetectDelayTiming");
    TSignalDetectTimingSetting& d = S.SignalDetectTimingSetting;
    V.Bool(timing, QStringLiteral("UseSignalDetectTimingSetting"), d.UseSignalDetectTimingSetting, false);
    V.Index(timing, QStringLiteral("GamesStartDetect_DetectIndex"), d.GamesStartDetect_DetectIndex, 0,
            SignalDetectDelayStepRule);
    V.Index(timing, QStringLiteral("SignalBIG_ON_DetectIndex"), d.SignalBIG_ON_DetectIndex, 0,
            SignalDetectDelayStepRule);
    V.Index(timing, QStringLiteral("SignalBIG_OFF_DetectIndex"), d.SignalBIG_OFF_DetectIndex, 0,
            SignalDetectDelayStepRule);
    V.Index(timing, QStringLiteral("SignalREG_ON_DetectIndex"), d.SignalREG_ON_DetectIndex, 0,
            SignalDetectDelayStepRule);
    V.Index(timing, QStringLiteral("SignalREG_OFF_DetectIndex"), d.SignalREG_OFF_DetectIndex, 0,
            SignalDetectDelayStepRule);
    V.Index(timing, QStringLiteral("SignalART_ON_DetectIndex"), d.SignalART_ON_DetectIndex, 0,
            SignalDetectDelayStepRule);
    V.Index(timing, QStringLiteral("SignalART_OFF_DetectIndex"), d.SignalART_OFF_DetectIndex, 0,
            SignalDetectDelayStepRule);
    // Key and field differ here too: "SignalRecheckAfterBonus" in the file,
    // SignalReCheckAfterBonus_Enabled in the record.
    V.Bool(timing, QStringLiteral("SignalRecheckAfterBonus"), d.SignalReCheckAfterBonus_Enabled, false);

    const QString chain = QStringLiteral("BonusChainCountUP");
    TBonusChainCountUPSetting& c = S.BonusChainCountUPSetting;
    // The keys below spell "CountUP" where the fields spell "CountUp". The four per-signal flags
    // default to true, and the master switch defaults to false.
    V.Bool(chain, QStringLiteral("BonusChainCountUPEnabled"), c.BonusChainCountUPEnabled, false);
    V.Bool(chain, QStringLiteral("CountUPEnabled_SignalBIG"), c.CountUpEnabled_SignalBIG, true);
    V.Bool(chain, QStringLiteral("CountUPEnabled_SignalREG"), c.CountUpEnabled_SignalREG, true);
    V.Bool(chain, QStringLiteral("CountUPEnabled_SignalART"), c.CountUpEnabled_SignalART, true);
    V.Bool(chain, QStringLiteral("CountUPEnabled_SignalOPT"), c.CountUpEnabled_SignalOPT, true);
    // ResetWaitGames defaults to 50, the value MachineConfigResetSetting also sets.
    V.Integer(chain, QStringLiteral("ResetWaitGames"), c.ResetWaitGames, 50);

    // The load-file names come last. According to the file reader's header, they are among the few
    // fields that ReadMachineConfigHeader fills.
    V.String(AdditionalLoadFile, LayoutFileName, S.AdditionalLoadFiles.LayoutFileName, QString());
    V.String(AdditionalLoadFile, MachineInfoMemoFileName, S.AdditionalLoadFiles.MachineInfoMemoFileName,
             QString());
}

} // namespace MachineConfigKeys
