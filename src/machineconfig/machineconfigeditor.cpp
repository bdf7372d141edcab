/*
 * Converts a stored machine configuration into what the editor's pages hold, and back again.
 * EditorPagesFromSetting clamps every boxed number into its MachineConfigEditorRange limits and
 * prepares the zone table. EditorSaveSetting overwrites the fields that no control holds with
 * fixed values and rebuilds the virtual signal's entry from only the fields its page shows. The
 * zone helpers keep a fixed array in which entry 0 stays first and free entries carry the
 * end-marker start, so they sort to the back; each add or delete sorts the array again. The quick
 * setup presets come from one static definition table that both the description list and
 * QuickSetupSetting index, so an index names the same preset in both.
 */
#include "machineconfig/machineconfigeditor.h"

#include "machineconfig/machineconfigpresets.h"
#include "machineconfig/machineconfigtables.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Range = MachineConfigEditorRange;

namespace {

// Narrows std::clamp to the int32 fields. Min must not exceed Max, which holds for every pair in
// MachineConfigEditorRange.
std::int32_t Clamp(std::int32_t Value, std::int32_t Min, std::int32_t Max) {
    return std::clamp(Value, Min, Max);
}

// Exchange sort over entries 1 to 24 (entry 0 stays first); a name travels with its start.
void SortZonesAfterFirst(TEditorZones& Zones) {
    // Example: starts 1, 300, 100, 10000. With i = 1, j = 2 swaps 300 and 100, giving 1, 100, 300,
    // 10000. Entry 0 is never compared, even if a later start were smaller.
    for (std::size_t i = 1; i + 1 < Zones.size(); ++i)
        for (std::size_t j = i + 1; j < Zones.size(); ++j)
            if (Zones[j].ZoneStartGame < Zones[i].ZoneStartGame)
                std::swap(Zones[i], Zones[j]);
}

// The last array entry is only the end marker, so the rows that can be shown are the entries
// before it.
constexpr int MaxShownZoneRows = BonusHitZoneFileCount;

// Quick setup texts.
const QString QuickSetupMemo = QStringLiteral("QuickSetup");
// PresetDescription places these headings and captions between a preset's own lines. The three
// captions match Pins by index.
const QString PinSectionLine = QStringLiteral("=PIN設定=");
const QString ArtSectionLine = QStringLiteral("=ART信号処理=");
const std::array<QString, 3> PinLineCaptions{QStringLiteral("信号種別１(BIG):"),
                                             QStringLiteral("信号種別２(REG):"),
                                             QStringLiteral("信号種別３(ART):")};

// Plain presets only set pins. Both ART kinds also turn counter 1 into an ART counter in
// QuickSetupSetting, and their last two lines go under the ART heading.
enum class TPresetKind { pkPlain, pkArt1, pkArt2 };

// Pins holds one pin index for each of signal types 1 to 3, in order. An ART definition needs at
// least two Lines, because its last two are moved under the ART heading.
struct TPresetDefinition {
    QString Name;
    QStringList Lines; // description without the pin lines
    std::array<std::int32_t, 3> Pins;
    TPresetKind Kind;
};

// Built on first call as a function-local static. Its order is the preset index used by
// QuickSetupSetting and by the QuickSetupArtType constants.
const std::vector<TPresetDefinition>& PresetDefinitions() {
    static const std::vector<TPresetDefinition> definitions{
        {QStringLiteral("４号機　タイプ１"),
         {QStringLiteral("機種タイプ：４号機　タイプ1"),
          QStringLiteral("(リプレイでもゲーム数カウントするタイプ)")},
         {upiPIN4, upiPIN3, upiNotUsed},
         TPresetKind::pkPlain},
        {QStringLiteral("５号機　タイプ１"),
         {QStringLiteral("機種タイプ：５号機　タイプ1")},
         {upiPIN4, upiPIN3, upiNotUsed},
         TPresetKind::pkPlain},
        {QStringLiteral("５号機　タイプ２"),
         {QStringLiteral("機種タイプ：５号機　タイプ2")},
         {upiPIN4, upiPIN7, upiNotUsed},
         TPresetKind::pkPlain},
        {QStringLiteral("５号機　タイプ３"),
         {QStringLiteral("機種タイプ：５号機　タイプ3")},
         {upiPIN7, upiPIN5, upiNotUsed},
         TPresetKind::pkPlain},
        {QStringLiteral("５号機　ARTタイプ1"),
         {QStringLiteral("機種タイプ：５号機　ARTタイプ1"),
          QStringLiteral("ART中継続して信号を出力するタイプ"),
          QStringLiteral("ART信号出力中はゲーム数を加算しない"),
          QStringLiteral("ART終了時ボーナス間ゲーム数はリセットする")},
         {upiPIN4, upiNotUsed, upiPIN3},
         TPresetKind::pkArt1},
        {QStringLiteral("５号機　ARTタイプ2"),
         {QStringLiteral("機種タイプ：５号機　ARTタイプ2"),
          QStringLiteral("ART突入時のみ一時的に信号を出力するタイプ"),
          QStringLiteral("一時的なART信号出力中はゲーム数を加算する"),
          QStringLiteral("一時的なART信号出力終了時ボーナス間ゲーム数はリセットしない")},
         {upiPIN4, upiNotUsed, upiPIN3},
         TPresetKind::pkArt2},
    };
    return definitions;
}

// "PIN4" for ＰＩＮ４: the description spells pins in plain ASCII.
QString PresetPinText(std::int32_t PinIndex) {
    // upiNotUsed has its own text. Any other index selects an entry of UsePinInputLines, so it
    // must lie within that table.
    if (PinIndex == upiNotUsed)
        return UsePinTexts[upiNotUsed].toString();
    return QStringLiteral("PIN%1").arg(UsePinInputLines[static_cast<std::size_t>(PinIndex)]);
}

// Example, ART type 1 with four lines: headLines = 2, so the name line and one explanation come
// first, then the PIN heading and three pin lines, then the ART heading and the last two lines. A
// plain preset puts all its lines before the PIN heading.
QStringList PresetDescription(const TPresetDefinition& D) {
    const bool art = D.Kind != TPresetKind::pkPlain;
    const qsizetype headLines = art ? D.Lines.size() - 2 : D.Lines.size();
    QStringList lines = D.Lines.mid(0, headLines);
    lines.append(PinSectionLine);
    for (std::size_t t = 0; t < PinLineCaptions.size(); ++t)
        lines.append(PinLineCaptions[t] + PresetPinText(D.Pins[t]));
    if (art) {
        lines.append(ArtSectionLine);
        lines.append(D.Lines.mid(headLines));
    }
    return lines;
}

} // namespace

// NaN or infinity becomes 100.0 before clamping. Rounding is done on the double: 97.84 → 978.4 →
// 978 → 97.8. A value of 200 gives 150.0 and 60 gives 75.0.
float EditorRatioValue(double Ratio) {
    if (!std::isfinite(Ratio))
        Ratio = 100.0;
    const double clamped = std::clamp(Ratio, Range::RatioMin, Range::RatioMax);
    return static_cast<float>(std::round(clamped * 10.0) / 10.0);
}

// Works on a copy, so the caller's record is unchanged. Every value is pulled into its box's range
// rather than rejected.
TXMLMachineConfigSetting EditorPagesFromSetting(const TXMLMachineConfigSetting& Setting) {
    TXMLMachineConfigSetting s = Setting;
    for (TRatioSettingItem& r : s.RatioSetting)
        r.Ratio = EditorRatioValue(r.Ratio);
    for (TBonusPinSetting& p : s.BonusPinSetting) {
        for (TPayoutCountThreshold& t : p.CounterUp_PayoutCount)
            t.ThresholdValue = Clamp(t.ThresholdValue, Range::ThresholdMin, Range::ThresholdMax);
        p.Job_BonusStart_GetCoinsFix_FixValue =
            Clamp(p.Job_BonusStart_GetCoinsFix_FixValue, Range::FixValueMin, Range::FixValueMax);
        p.ExpertMode_SignalOFF_Type_GamesStartSignalOFF_CheckCount =
            Clamp(p.ExpertMode_SignalOFF_Type_GamesStartSignalOFF_CheckCount, Range::OffCheckCountMin,
                  Range::OffCheckCountMax);
    }
    TBonusOPTDetectSetting& o = s.BonusPinOPTDetectSetting;
    o.SignalON_CheckGamesLength =
        Clamp(o.SignalON_CheckGamesLength, Range::OptWindowMin, Range::OptWindowMax);
    o.SignalOFF_CheckGamesLength =
        Clamp(o.SignalOFF_CheckGamesLength, Range::OptWindowMin, Range::OptWindowMax);
    o.SignalON_ThresholdCount =
        Clamp(o.SignalON_ThresholdCount, Range::OptOnThresholdMin, Range::OptOnThresholdMax);
    o.SignalOFF_ThresholdCount =
        Clamp(o.SignalOFF_ThresholdCount, Range::OptOffThresholdMin, Range::OptOffThresholdMax);
    TSignalDetectTimingSetting& d = s.SignalDetectTimingSetting;
    // Pointers let one loop clamp all seven detect-timing indexes with the same delay-step range.
    for (std::int32_t* step :
         {&d.GamesStartDetect_DetectIndex, &d.SignalBIG_ON_DetectIndex, &d.SignalBIG_OFF_DetectIndex,
          &d.SignalREG_ON_DetectIndex, &d.SignalREG_OFF_DetectIndex, &d.SignalART_ON_DetectIndex,
          &d.SignalART_OFF_DetectIndex})
        *step = Clamp(*step, Range::DelayStepMin, Range::DelayStepMax);
    s.BonusChainCountUPSetting.ResetWaitGames =
        Clamp(s.BonusChainCountUPSetting.ResetWaitGames, Range::ChainGamesMin, Range::ChainGamesMax);
    // Loading forces entry 0 and the last entry, then sorts, so the pages always see an ordered
    // table.
    s.BonusHitZoneItem = EditorLoadZones(s.BonusHitZoneItem);
    // The copy the pages hold always has the usable flag cleared.
    s.UsableMachineConfigFile = false;
    return s;
}

// The loop below also touches the virtual signal's entry, but that entry is then replaced whole.
// Only the fields copied into opt survive for it.
TXMLMachineConfigSetting EditorSaveSetting(const TXMLMachineConfigSetting& Pages) {
    TXMLMachineConfigSetting s = Pages;
    s.UsableMachineConfigFile = false;
    // Each signal type's exclusion of its own signal is forced off: type 1 of BIG, type 2 of REG,
    // type 3 of ART.
    s.BonusPinSetting[bstSignalType1].Except_BonusPinSignalBIG = false;
    s.BonusPinSetting[bstSignalType2].Except_BonusPinSignalREG = false;
    s.BonusPinSetting[bstSignalType3].Except_BonusPinSignalART = false;
    s.BonusPinSetting[bstSignalType3].Job_BonusEnd_PayoutCount_BonusSIN_ProcessingMethodType =
        bspFollowResetSetting;
    for (TBonusPinSetting& p : s.BonusPinSetting) {
        p.ExpertMode_SignalOFF_Type_PayoutCount_CheckGames = EditorUncontrolledPayoutCountValue;
        p.ExpertMode_SignalOFF_Type_PayoutCount_PayedGames = EditorUncontrolledPayoutCountValue;
    }

    // The virtual signal's page holds only its counter, its blinking and its jobs.
    const TBonusPinSetting& shown = Pages.BonusPinSetting[bstSignalOPT];
    // opt starts from TBonusPinSetting's default member values. Every field not copied below takes
    // those defaults instead of what the pages held.
    TBonusPinSetting opt;
    opt.ExpertMode_SignalOFF_Type_PayoutCount_CheckGames = EditorUncontrolledPayoutCountValue;
    opt.ExpertMode_SignalOFF_Type_PayoutCount_PayedGames = EditorUncontrolledPayoutCountValue;
    opt.CounterUp_SignalOn_UpCounterIndex = shown.CounterUp_SignalOn_UpCounterIndex;
    opt.CounterUp_SignalOn_CounterBlinkTypeIndex = shown.CounterUp_SignalOn_CounterBlinkTypeIndex;
    opt.CounterUp_SignalOn_CounterBlinkCount = shown.CounterUp_SignalOn_CounterBlinkCount;
    opt.Job_BonusStart_ResetNowGames1st = shown.Job_BonusStart_ResetNowGames1st;
    opt.Job_BonusStart_ResetNowGames2nd = shown.Job_BonusStart_ResetNowGames2nd;
    opt.Job_BonusStart_DisabledSlumpGraphSeparator = shown.Job_BonusStart_DisabledSlumpGraphSeparator;
    opt.Job_BonusStart_ShowGetCoinsInBonus = shown.Job_BonusStart_ShowGetCoinsInBonus;
    opt.Job_BonusStart_ShowCoinCountType = shown.Job_BonusStart_ShowCoinCountType;
    opt.Job_BonusStart_GetCoinsFix_FixType = shown.Job_BonusStart_GetCoinsFix_FixType;
    opt.Job_BonusStart_GetCoinsFix_FixValue = shown.Job_BonusStart_GetCoinsFix_FixValue;
    opt.Job_InBonus_CountUpTotalGames = shown.Job_InBonus_CountUpTotalGames;
    opt.Job_InBonus_CountUpNowGames1st = shown.Job_InBonus_CountUpNowGames1st;
    opt.Job_InBonus_CountUpNowGames2nd = shown.Job_InBonus_CountUpNowGames2nd;
    opt.Job_BonusEnd_ResetNowGames1st = shown.Job_BonusEnd_ResetNowGames1st;
    opt.Job_BonusEnd_ResetNowGames2nd = shown.Job_BonusEnd_ResetNowGames2nd;
    s.BonusPinSetting[bstSignalOPT] = opt;
    return s;
}

// Compares signal types 1 to 3 pairwise; the virtual signal is not checked. Example: PIN4, PIN3,
// PIN4 fails on types 1 and 3. Two unused pins pass, because an unused pinA is skipped and a used
// pinA never equals upiNotUsed.
bool EditorPinsDistinct(const TXMLMachineConfigSetting& Setting) {
    for (int a = bstSignalType1; a <= bstSignalType3; ++a) {
        const std::int32_t pinA = Setting.BonusPinSetting[static_cast<std::size_t>(a)].UsePinIndex;
        if (pinA == upiNotUsed)
            continue;
        for (int b = a + 1; b <= bstSignalType3; ++b)
            if (Setting.BonusPinSetting[static_cast<std::size_t>(b)].UsePinIndex == pinA)
                return false;
    }
    return true;
}

// The last entry is replaced by the end marker with an empty name, so whatever the loaded record
// held there is dropped. Sorting starts at entry 1, so entry 0 stays first.
TEditorZones EditorLoadZones(const TEditorZones& Loaded) {
    TEditorZones zones = Loaded;
    zones.front().ZoneStartGame = BonusHitZoneFirstStart;
    zones.back() = TBonusHitZoneItem{BonusHitZoneEndMarker, QString()};
    SortZonesAfterFirst(zones);
    return zones;
}

// Takes only the zone table of the full reset record.
TEditorZones EditorResetZones() {
    return MachineConfigResetSetting().BonusHitZoneItem;
}

// Keeps the last index whose start is below the end marker, plus one. Example: starts 1, 100, then
// free entries gives 2. If every entry after entry 0 is free, the result is 1.
int EditorShownZoneRows(const TEditorZones& Zones) {
    int rows = 1;
    for (int z = 0; z < MaxShownZoneRows; ++z)
        if (Zones[static_cast<std::size_t>(z)].ZoneStartGame < BonusHitZoneEndMarker)
            rows = z + 1;
    return rows;
}

// All three checks run before anything is written, so a refusal leaves Zones as it was.
bool EditorAddZone(TEditorZones& Zones, std::int32_t Start) {
    if (EditorShownZoneRows(Zones) >= MaxShownZoneRows)
        return false;
    if (Start < Range::NewZoneStartMin || Start > Range::NewZoneStartMax)
        return false;
    for (const TBonusHitZoneItem& zone : Zones)
        if (zone.ZoneStartGame == Start)
            return false;
    // Entry 24 is the end marker; the new start takes its place for the sort, and a free entry
    // (the smallest start of 10000 after the shown rows) ends up at the end again.
    Zones.back() = TBonusHitZoneItem{Start, QString()};
    SortZonesAfterFirst(Zones);
    Zones.back() = TBonusHitZoneItem{BonusHitZoneEndMarker, QString()};
    return true;
}

// Row 0 cannot be deleted. The freed entry takes the end-marker start and sorts behind the rows
// still in use. Example: 1, 100, 200, 300 with row 2 deleted becomes 1, 100, 300, then free
// entries.
bool EditorDeleteZone(TEditorZones& Zones, int Row) {
    if (Row <= 0 || Row >= EditorShownZoneRows(Zones))
        return false;
    Zones[static_cast<std::size_t>(Row)] = TBonusHitZoneItem{BonusHitZoneEndMarker, QString()};
    SortZonesAfterFirst(Zones);
    return true;
}

// A row needs a following entry, so the last array index gives an empty string. Starts 100 and 200
// give "100 ～ 199". A last shown row followed by a free entry ends at 9999.
QString EditorZoneRangeText(const TEditorZones& Zones, int Row) {
    if (Row < 0 || Row + 1 >= static_cast<int>(Zones.size()))
        return QString();
    const std::int32_t start = Zones[static_cast<std::size_t>(Row)].ZoneStartGame;
    const std::int32_t next = Zones[static_cast<std::size_t>(Row) + 1].ZoneStartGame;
    return QStringLiteral("%1 ～ %2").arg(start).arg(next - 1);
}

// Built once on first call, in PresetDefinitions order, so list positions equal QuickSetupSetting
// indexes.
const std::vector<TQuickSetupPreset>& QuickSetupPresets() {
    static const std::vector<TQuickSetupPreset> presets = [] {
        std::vector<TQuickSetupPreset> list;
        for (const TPresetDefinition& d : PresetDefinitions())
            list.push_back({d.Name, PresetDescription(d)});
        return list;
    }();
    return presets;
}

// Starts from a fresh reset record on every call. The machine name is the first description line,
// and the three pins go to BonusPinSetting entries 0 to 2 in order.
TXMLMachineConfigSetting QuickSetupSetting(int PresetIndex) {
    TXMLMachineConfigSetting s = MachineConfigResetSetting();
    const auto& definitions = PresetDefinitions();
    if (PresetIndex < 0 || PresetIndex >= static_cast<int>(definitions.size()))
        return s;
    const TPresetDefinition& d = definitions[static_cast<std::size_t>(PresetIndex)];
    s.MachineName = d.Lines.front();
    s.MachineConfigMemo = QuickSetupMemo;
    auto& counters = s.BonusCounter.CounterSetting;
    counters[0].CounterCaption = QStringLiteral("BIG");
    counters[1].CounterCaption = QStringLiteral("REG");
    s.BonusPinUseExpertMode = false;
    for (std::size_t t = 0; t < d.Pins.size(); ++t)
        s.BonusPinSetting[t].UsePinIndex = d.Pins[t];
    if (d.Kind == TPresetKind::pkPlain)
        return s;

    // ART kinds relabel counter 1 as ART and make signal type 3 count it up when its signal turns
    // on.
    counters[1].CounterCaption = QStringLiteral("ART");
    counters[1].CounterContentTypeIndex = btiART;
    TBonusPinSetting& art = s.BonusPinSetting[bstSignalType3];
    art.CounterUpTiming_TypeIndex = TCounterUpTimingType::cutSignalON;
    art.CounterUp_SignalOn_UpCounterIndex = 1;
    // ART type 2 adds in-bonus games to the total and to the first current count, and does not
    // reset that count when the signal ends.
    if (d.Kind == TPresetKind::pkArt2) {
        art.Job_InBonus_CountUpTotalGames = true;
        art.Job_InBonus_CountUpNowGames1st = true;
        art.Job_BonusEnd_ResetNowGames1st = false;
    }
    return s;
}
