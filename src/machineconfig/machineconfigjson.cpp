/*
 * Turns a machine configuration record into a QJsonObject. Each sub-record has its own ToJson
 * overload in the anonymous namespace, which copies its fields under keys spelled like the field
 * names. Fixed-size arrays go through ToArray, and enumeration fields go through EnumValue so they
 * come out as plain integers. MachineConfigToJson calls these overloads for each top-level member
 * and nests the results. Keys follow the record rather than the file: the file key
 * "SignalRecheckAfterBonus", for example, appears here as "SignalReCheckAfterBonus_Enabled".
 * QJsonObject keeps its keys sorted, so the order of the initializer lists does not set the order
 * of the output.
 */
#include "machineconfig/machineconfigjson.h"

#include <QJsonArray>

namespace {

// Appends one converted value per element in index order, so the JSON array always has exactly N
// entries. Convert may return a QJsonValue or a QJsonObject, since either can be appended.
template <typename T, std::size_t N, typename F>
QJsonArray ToArray(const std::array<T, N>& Items, F&& Convert) {
    QJsonArray array;
    for (const T& item : Items)
        array.append(Convert(item));
    return array;
}

// Casts any enumeration to its int value. This lets scoped enumerations such as
// TCounterUpTimingType be stored, since QJsonValue cannot be built from them directly.
template <typename E> int EnumValue(E Value) {
    return static_cast<int>(Value);
}

// The float ratio is written as a double. 98.5F stays 98.5, but a value such as 107.8F has no
// exact float form and shows extra digits once widened.
QJsonObject ToJson(const TRatioSettingItem& R) {
    return {{"Ratio", static_cast<double>(R.Ratio)}, {"RatioEnable", R.RatioEnable}};
}

QJsonObject ToJson(const TGamesCounterSetting& G) {
    return {{"AllStartGamesCaption", G.AllStartGamesCaption},
            {"TotalGamesCaption", G.TotalGamesCaption},
            {"NowGames1stCaption", G.NowGames1stCaption},
            {"NowGames2ndCaption", G.NowGames2ndCaption}};
}

QJsonObject ToJson(const TBonusCounterType& C) {
    return {{"CounterCaption", C.CounterCaption},
            {"CounterContentTypeIndex", C.CounterContentTypeIndex},
            {"RatioCalcBaseIndex", C.RatioCalcBaseIndex},
            {"BonusRatioCalc1AddingUpItem", C.BonusRatioCalc1AddingUpItem},
            {"BonusRatioCalc2AddingUpItem", C.BonusRatioCalc2AddingUpItem}};
}

// Nests one object per bonus counter in counter order, followed by the two bases used for the
// combined ratios.
QJsonObject ToJson(const TBonusCounterSetting& B) {
    return {{"CounterSetting", ToArray(B.CounterSetting, [](const auto& c) { return ToJson(c); })},
            {"BonusRatioCalc1_CalcBaseIndex", B.BonusRatioCalc1_CalcBaseIndex},
            {"BonusRatioCalc2_CalcBaseIndex", B.BonusRatioCalc2_CalcBaseIndex}};
}

QJsonObject ToJson(const TPayoutCountThreshold& T) {
    return {{"ThresholdValue", T.ThresholdValue}, {"ThresholdEnable", T.ThresholdEnable}};
}

// Three fields here are enumerations and go through EnumValue. The per-counter payout thresholds
// become an array of objects, one per bonus counter.
QJsonObject ToJson(const TBonusPinSetting& P) {
    return {
        {"UsePinIndex", P.UsePinIndex},
        {"Except_BonusPinSignalBIG", P.Except_BonusPinSignalBIG},
        {"Except_BonusPinSignalREG", P.Except_BonusPinSignalREG},
        {"Except_BonusPinSignalART", P.Except_BonusPinSignalART},
        {"ExpertMode_SignalOFF_DetectTypeIndex", P.ExpertMode_SignalOFF_DetectTypeIndex},
        {"ExpertMode_SignalOFF_Type_PayoutCount_CheckGames",
         P.ExpertMode_SignalOFF_Type_PayoutCount_CheckGames},
        {"ExpertMode_SignalOFF_Type_PayoutCount_PayedGames",
         P.ExpertMode_SignalOFF_Type_PayoutCount_PayedGames},
        {"ExpertMode_SignalOFF_Type_GamesStartSignalOFF_CheckCount",
         P.ExpertMode_SignalOFF_Type_GamesStartSignalOFF_CheckCount},
        {"CounterUpTiming_TypeIndex", EnumValue(P.CounterUpTiming_TypeIndex)},
        {"CounterUp_PayoutCheck_AfterCheckType", EnumValue(P.CounterUp_PayoutCheck_AfterCheckType)},
        {"CounterUp_SignalOn_UpCounterIndex", P.CounterUp_SignalOn_UpCounterIndex},
        {"CounterUp_SignalOn_CounterBlinkTypeIndex", P.CounterUp_SignalOn_CounterBlinkTypeIndex},
        {"CounterUp_SignalOn_CounterBlinkCount", P.CounterUp_SignalOn_CounterBlinkCount},
        {"CounterUp_PayoutCount", ToArray(P.CounterUp_PayoutCount, [](const auto& t) { return ToJson(t); })},
        {"CounterUp_PayoutCount_CounterBlinkCount", P.CounterUp_PayoutCount_CounterBlinkCount},
        {"Job_BonusStart_ResetNowGames1st", P.Job_BonusStart_ResetNowGames1st},
        {"Job_BonusStart_ResetNowGames2nd", P.Job_BonusStart_ResetNowGames2nd},
        {"Job_BonusStart_DisabledSlumpGraphSeparator", P.Job_BonusStart_DisabledSlumpGraphSeparator},
        {"Job_BonusStart_ShowGetCoinsInBonus", P.Job_BonusStart_ShowGetCoinsInBonus},
        {"Job_BonusStart_ShowCoinCountType", EnumValue(P.Job_BonusStart_ShowCoinCountType)},
        {"Job_BonusStart_GetCoinsFix_FixType", P.Job_BonusStart_GetCoinsFix_FixType},
        {"Job_BonusStart_GetCoinsFix_FixValue", P.Job_BonusStart_GetCoinsFix_FixValue},
        {"Job_InBonus_CountUpTotalGames", P.Job_InBonus_CountUpTotalGames},
        {"Job_InBonus_CountUpNowGames1st", P.Job_InBonus_CountUpNowGames1st},
        {"Job_InBonus_CountUpNowGames2nd", P.Job_InBonus_CountUpNowGames2nd},
        {"Job_BonusEnd_ResetNowGames1st", P.Job_BonusEnd_ResetNowGames1st},
        {"Job_BonusEnd_ResetNowGames2nd", P.Job_BonusEnd_ResetNowGames2nd},
        {"Job_BonusEnd_CheckPayoutCount_NotReached_NoReset",
         P.Job_BonusEnd_CheckPayoutCount_NotReached_NoReset},
        {"Job_BonusEnd_PayoutCount_BonusSIN_ProcessingMethodType",
         P.Job_BonusEnd_PayoutCount_BonusSIN_ProcessingMethodType},
    };
}

// Holds only the OPT detection values. The flag that turns OPT detection on is a top-level member,
// and MachineConfigToJson writes it.
QJsonObject ToJson(const TBonusOPTDetectSetting& O) {
    return {{"DetectExceptPIN_BIG", O.DetectExceptPIN_BIG},
            {"DetectExceptPIN_REG", O.DetectExceptPIN_REG},
            {"DetectExceptPIN_ART", O.DetectExceptPIN_ART},
            {"SignalON_DetectType", O.SignalON_DetectType},
            {"SignalON_DetectSignalON_PinIndex", O.SignalON_DetectSignalON_PinIndex},
            {"SignalON_CheckGamesLength", O.SignalON_CheckGamesLength},
            {"SignalON_ThresholdCount", O.SignalON_ThresholdCount},
            {"SignalOFF_CheckGamesLength", O.SignalOFF_CheckGamesLength},
            {"SignalOFF_ThresholdCount", O.SignalOFF_ThresholdCount}};
}

QJsonObject ToJson(const TSignalDetectTimingSetting& D) {
    return {{"UseSignalDetectTimingSetting", D.UseSignalDetectTimingSetting},
            {"GamesStartDetect_DetectIndex", D.GamesStartDetect_DetectIndex},
            {"SignalBIG_ON_DetectIndex", D.SignalBIG_ON_DetectIndex},
            {"SignalBIG_OFF_DetectIndex", D.SignalBIG_OFF_DetectIndex},
            {"SignalREG_ON_DetectIndex", D.SignalREG_ON_DetectIndex},
            {"SignalREG_OFF_DetectIndex", D.SignalREG_OFF_DetectIndex},
            {"SignalART_ON_DetectIndex", D.SignalART_ON_DetectIndex},
            {"SignalART_OFF_DetectIndex", D.SignalART_OFF_DetectIndex},
            {"SignalReCheckAfterBonus_Enabled", D.SignalReCheckAfterBonus_Enabled}};
}

QJsonObject ToJson(const TBonusChainCountUPSetting& C) {
    return {{"BonusChainCountUPEnabled", C.BonusChainCountUPEnabled},
            {"CountUpEnabled_SignalBIG", C.CountUpEnabled_SignalBIG},
            {"CountUpEnabled_SignalREG", C.CountUpEnabled_SignalREG},
            {"CountUpEnabled_SignalART", C.CountUpEnabled_SignalART},
            {"CountUpEnabled_SignalOPT", C.CountUpEnabled_SignalOPT},
            {"ResetWaitGames", C.ResetWaitGames}};
}

QJsonObject ToJson(const TBonusHitZoneItem& Z) {
    return {{"ZoneStartGame", Z.ZoneStartGame}, {"ZoneName", Z.ZoneName}};
}

QJsonObject ToJson(const TAdditionalLoadFilesSetting& F) {
    return {{"LayoutFileName", F.LayoutFileName}, {"MachineInfoMemoFileName", F.MachineInfoMemoFileName}};
}

// The Denominator array is written in full, whatever its values.
QJsonObject ToJson(const TSettingEstimateElement& E) {
    return {{"Name", E.Name},
            {"Source", E.Source},
            {"BaseType", E.BaseType},
            {"Denominator", ToArray(E.Denominator, [](double x) { return QJsonValue(x); })}};
}

// The elements in force only: the others are not part of the file.
QJsonObject ToJson(const TSettingEstimateTable& T) {
    QJsonArray elements;
    // Both bounds apply. A negative ElementCount gives an empty array, and a count above
    // SettingEstimateElementCapacity is cut at the capacity. ElementCount is still written as
    // stored, so in those cases it differs from the array length; with ElementCount 3, both are 3.
    for (int i = 0; i < T.ElementCount && i < SettingEstimateElementCapacity; ++i)
        elements.append(ToJson(T.Elements[static_cast<std::size_t>(i)]));
    // Unlike Elements, PriorWeight is written in full.
    return {{"ElementCount", T.ElementCount},
            {"Elements", elements},
            {"PriorWeight", ToArray(T.PriorWeight, [](double w) { return QJsonValue(w); })}};
}

} // namespace

// UsableMachineConfigFile is included, so output from a record whose read failed shows false next
// to whatever the other fields held before. Every BonusHitZoneItem entry is written, including the
// zone that the file writer leaves out according to its header.
QJsonObject MachineConfigToJson(const TXMLMachineConfigSetting& S) {
    return {
        {"UsableMachineConfigFile", S.UsableMachineConfigFile},
        {"MachineName", S.MachineName},
        {"MachineConfigMemo", S.MachineConfigMemo},
        {"RatioSetting", ToArray(S.RatioSetting, [](const auto& r) { return ToJson(r); })},
        {"GamesCounter", ToJson(S.GamesCounter)},
        {"BonusCounter", ToJson(S.BonusCounter)},
        {"BonusPinUseExpertMode", S.BonusPinUseExpertMode},
        {"BonusPinSetting", ToArray(S.BonusPinSetting, [](const auto& p) { return ToJson(p); })},
        {"BonusPinUseOPTDetect", S.BonusPinUseOPTDetect},
        {"BonusPinOPTDetectSetting", ToJson(S.BonusPinOPTDetectSetting)},
        {"GamesCountAdd_Normal_NowGames2nd", S.GamesCountAdd_Normal_NowGames2nd},
        {"SignalDetectTimingSetting", ToJson(S.SignalDetectTimingSetting)},
        {"BonusChainCountUPSetting", ToJson(S.BonusChainCountUPSetting)},
        {"BonusHitZoneItem", ToArray(S.BonusHitZoneItem, [](const auto& z) { return ToJson(z); })},
        {"BonusHitZoneCounterCalcTargetEnabled",
         ToArray(S.BonusHitZoneCounterCalcTargetEnabled, [](bool enabled) { return QJsonValue(enabled); })},
        {"AdditionalLoadFiles", ToJson(S.AdditionalLoadFiles)},
        {"SettingEstimate", ToJson(S.SettingEstimate)},
    };
}
