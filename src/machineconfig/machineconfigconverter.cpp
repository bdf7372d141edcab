/*
 * Converts an old machine configuration into a new editor record in steps that share one
 * TConvertPages. ConvertStartPages fills the basic page and resets the signal pages. The caller
 * then assigns old pins to the new signal types and checks the assignment with
 * ConvertCheckPinAssignment, after which ConvertFillSignalPages copies each assigned pin's old
 * section and the old virtual signal into the pages. ConvertEditorSetting maps the pages onto a
 * reset editor setting. An assignment is a position in OldPinNumbers: it selects the old section
 * to copy and becomes the new UsePinIndex. Copied values are clamped to the editor's ranges, and
 * ConvertPinName and ConvertPinChoice express the same choices as text.
 */
#include "machineconfig/machineconfigconverter.h"

#include "machineconfig/machineconfigeditor.h"
#include "machineconfig/machineconfigpresets.h"
#include "machineconfig/machineconfigtables.h"

#include <algorithm>

namespace Range = MachineConfigEditorRange;

namespace {

std::int32_t OldCounterIndex(std::int32_t Counter) {
    // Any index outside the old counters becomes counter 0, e.g. -1 or OldCounterCount both map to
    // 0.
    return Counter >= 0 && Counter < OldCounterCount ? Counter : 0;
}

// The old pin number assigned to a new signal type, or 0 when it has none.
int AssignedPinNumber(const std::array<int, ConvertNewSignalCount>& Assignment, int SignalType) {
    // SignalType must be 0 to ConvertNewSignalCount - 1; a choice outside the old pins, such as
    // unchosen or not used, yields pin number 0.
    const int choice = Assignment[static_cast<std::size_t>(SignalType)];
    return choice >= 0 && choice < OldPinCount ? OldPinNumbers[static_cast<std::size_t>(choice)] : 0;
}

// The exclusion switch of new signal type `Other` is on when the old section excludes the old pin
// now assigned to that type; a type's own pin and unassigned pins change nothing.
bool ExcludesType(const TOldPinSetting& Old, const std::array<int, ConvertNewSignalCount>& Assignment,
                  int Self, int Other) {
    if (Other == Self)
        return false;
    const int pin = AssignedPinNumber(Assignment, Other);
    // ExceptPIN is indexed by pin number, not by position: if Other's assigned position has pin
    // number 5, the switch is ExceptPIN[5].
    return pin > 0 && Old.ExceptPIN[static_cast<std::size_t>(pin)];
}

// A reset page is disabled and counts the counter with the same index as its signal type, e.g.
// signal type 2 counts counter 2.
TConvertSignalPage ResetSignalPage(int SignalType) {
    TConvertSignalPage page;
    page.UpCounter = SignalType;
    return page;
}

TConvertSignalPage SignalPageFromOld(const TOldPinSetting& Old,
                                     const std::array<int, ConvertNewSignalCount>& Assignment, int Self) {
    TConvertSignalPage page;
    page.Enabled = true;
    page.ExceptBIG = ExcludesType(Old, Assignment, Self, bstSignalType1);
    page.ExceptREG = ExcludesType(Old, Assignment, Self, bstSignalType2);
    page.ExceptART = ExcludesType(Old, Assignment, Self, bstSignalType3);
    // Counting at signal ON wins when the old file asks for both; with neither it counts at ON.
    page.Timing = Old.CountUpTiming_Coin && !Old.CountUpTiming_ON ? TCounterUpTimingType::cutPayoutCheck
                                                                  : TCounterUpTimingType::cutSignalON;
    page.UpCounter = OldCounterIndex(Old.CountUpTiming_ON_Counter);
    // Each threshold keeps its enabled flag as in the old file, with its value clamped into the
    // editor's range.
    for (std::size_t k = 0; k < page.Thresholds.size(); ++k)
        page.Thresholds[k] = {
            std::clamp(Old.CountUpTiming_Coin_UpPoint[k], Range::ThresholdMin, Range::ThresholdMax),
            Old.CountUpTiming_Coin_UpPoint_Enabled[k]};
    page.ShowGetCoins = Old.ShowGetCoinsInBonus;
    // A nonzero bonus-start coin addition becomes a fixed added value clamped to the editor's
    // range; zero means no fix, with a value of 0.
    page.FixType = Old.BonusStartCoinAdd != 0 ? gcfAddFixValue : gcfNone;
    page.FixValue = Old.BonusStartCoinAdd != 0
                        ? std::clamp(Old.BonusStartCoinAdd, Range::FixValueMin, Range::FixValueMax)
                        : 0;
    page.CountUpNowGames1stInBonus = Old.GameCountUpInBonus;
    page.ResetNowGames1stAtEnd = Old.GameCountClear;
    page.NotReachedNoReset = Old.CheckBonusCountLow_NotGamesClear;
    return page;
}

} // namespace

// Bonus types keep their unchosen defaults here, so the basic page is not complete until the user
// has chosen all of them.
TConvertPages ConvertStartPages(const TOldMachineConfig& Old) {
    TConvertPages pages;
    TConvertBasicPage& b = pages.Basic;
    b.MachineName = Old.MachineName;
    b.Caption = Old.Caption;
    for (std::size_t s = 0; s < b.Ratio.size(); ++s) {
        // Every old ratio is converted and enabled, whatever its value.
        b.Ratio[s] = EditorRatioValue(Old.PayoutRatio[s]);
        b.RatioEnable[s] = true;
    }
    b.CombinedRatio = Old.PayoutCalc;
    for (int t = 0; t < ConvertNewSignalCount; ++t)
        pages.Signals[static_cast<std::size_t>(t)] = ResetSignalPage(t);
    return pages;
}

bool ConvertBasicPageComplete(const TConvertBasicPage& Basic) {
    return std::all_of(Basic.BonusType.begin(), Basic.BonusType.end(),
                       [](std::int32_t type) { return BonusTypeIndexRule.Contains(type); });
}

std::vector<int> ConvertOfferedPins(const TOldMachineConfig& Old) {
    std::vector<int> offered;
    // Positions are returned, not pin numbers, because positions are what PinAssignment stores.
    for (int i = 0; i < OldPinCount; ++i)
        if (Old.Pins[static_cast<std::size_t>(i)].Enabled)
            offered.push_back(i);
    return offered;
}

TConvertPinCheck ConvertCheckPinAssignment(const TOldMachineConfig& Old,
                                           const std::array<int, ConvertNewSignalCount>& Assignment) {
    // The first problem found decides the result, checked in this order: out-of-range choices,
    // unchosen ones included, then disabled pins, then duplicates, then all not used.
    for (const int choice : Assignment) {
        if (choice == ConvertPinNotUsed)
            continue;
        if (choice < 0 || choice > ConvertPinNotUsed)
            return TConvertPinCheck::cpcUnchosen;
        if (!Old.Pins[static_cast<std::size_t>(choice)].Enabled)
            return TConvertPinCheck::cpcNotOffered;
    }
    // Not used may repeat, but real pins must be distinct, e.g. {0, 0, not used} is a duplicate
    // while {not used, not used, 2} passes.
    for (std::size_t a = 0; a < Assignment.size(); ++a)
        for (std::size_t b = a + 1; b < Assignment.size(); ++b)
            if (Assignment[a] != ConvertPinNotUsed && Assignment[a] == Assignment[b])
                return TConvertPinCheck::cpcDuplicate;
    if (std::all_of(Assignment.begin(), Assignment.end(), [](int c) { return c == ConvertPinNotUsed; }))
        return TConvertPinCheck::cpcAllNotUsed;
    return TConvertPinCheck::cpcOk;
}

void ConvertFillSignalPages(const TOldMachineConfig& Old, TConvertPages& Pages) {
    // Types with a real pin copy that pin's old section, and all others get reset pages. The whole
    // assignment is passed so that each page can look up the pins of the other types.
    for (int t = 0; t < ConvertNewSignalCount; ++t) {
        const int choice = Pages.PinAssignment[static_cast<std::size_t>(t)];
        Pages.Signals[static_cast<std::size_t>(t)] =
            choice >= 0 && choice < OldPinCount
                ? SignalPageFromOld(Old.Pins[static_cast<std::size_t>(choice)], Pages.PinAssignment, t)
                : ResetSignalPage(t);
    }
    TConvertVirtualPage v;
    if (Old.VirtualSignal.Enabled) {
        const TOldVirtualSignal& o = Old.VirtualSignal;
        v.Enabled = true;
        // Both windows come from the single old check-game count, each clamped to the editor's
        // window range.
        v.OnWindow = std::clamp(o.CheckGameCount, Range::OptWindowMin, Range::OptWindowMax);
        v.OnThreshold = std::clamp(o.StartCount, Range::OptOnThresholdMin, Range::OptOnThresholdMax);
        v.UpCounter = OldCounterIndex(o.CountUpCounter);
        v.OffWindow = std::clamp(o.CheckGameCount, Range::OptWindowMin, Range::OptWindowMax);
        v.OffThreshold = std::clamp(o.EndCount, Range::OptOffThresholdMin, Range::OptOffThresholdMax);
        v.CountUpNowGames1stInBonus = o.GameCountUpInBonus;
        v.ResetNowGames1stAtEnd = o.GameCountClear;
    } else {
        v.UpCounter = bstSignalOPT;
    }
    Pages.Virtual = v;
}

TXMLMachineConfigSetting ConvertEditorSetting(const TConvertPages& Pages) {
    // The record starts from the editor's reset setting, so every field the pages do not hold
    // keeps its reset value.
    TXMLMachineConfigSetting s = MachineConfigResetSetting();
    const TConvertBasicPage& b = Pages.Basic;
    s.MachineName = b.MachineName;
    s.MachineConfigMemo = b.MachineConfigMemo;
    auto& counters = s.BonusCounter.CounterSetting;
    for (std::size_t k = 0; k < counters.size(); ++k) {
        TBonusCounterType& c = counters[k];
        // Counters beyond the old counter count keep their reset captions and types and are taken
        // out of combined ratio 1.
        if (k < static_cast<std::size_t>(OldCounterCount)) {
            c.CounterCaption = b.Caption[k];
            c.CounterContentTypeIndex = BonusTypeIndexRule.Apply(b.BonusType[k]);
            c.RatioCalcBaseIndex = RatioBaseIndexRule.Apply(b.RatioBase[k]);
            c.BonusRatioCalc1AddingUpItem = b.CombinedRatio[k];
        } else {
            c.BonusRatioCalc1AddingUpItem = false;
        }
    }
    s.BonusCounter.BonusRatioCalc1_CalcBaseIndex = RatioBaseIndexRule.Apply(b.CombinedRatioBase);
    for (std::size_t r = 0; r < s.RatioSetting.size(); ++r)
        s.RatioSetting[r] = {EditorRatioValue(b.Ratio[r]), b.RatioEnable[r]};

    // Expert mode stays off unless an enabled virtual page turns it on below.
    s.BonusPinUseExpertMode = false;
    for (int t = 0; t < ConvertNewSignalCount; ++t) {
        const auto ti = static_cast<std::size_t>(t);
        const int choice = Pages.PinAssignment[ti];
        TBonusPinSetting& p = s.BonusPinSetting[ti];
        if (choice < 0 || choice >= OldPinCount) {
            p.UsePinIndex = upiNotUsed; // the other fields keep the editor's reset values
            continue;
        }
        const TConvertSignalPage& page = Pages.Signals[ti];
        p.UsePinIndex = choice; // the old pin order is the new pin list's order
        p.Except_BonusPinSignalBIG = page.ExceptBIG;
        p.Except_BonusPinSignalREG = page.ExceptREG;
        p.Except_BonusPinSignalART = page.ExceptART;
        p.CounterUpTiming_TypeIndex = page.Timing;
        p.CounterUp_SignalOn_UpCounterIndex = OldCounterIndex(page.UpCounter);
        // In this branch the payout check always counts got coins; counters past the page's
        // thresholds get 0, disabled.
        p.CounterUp_PayoutCheck_AfterCheckType = TPayoutCheckAfterCheckType::pacGetCoins;
        for (std::size_t k = 0; k < p.CounterUp_PayoutCount.size(); ++k)
            p.CounterUp_PayoutCount[k] =
                k < page.Thresholds.size() ? page.Thresholds[k] : TPayoutCountThreshold{0, false};
        p.Job_BonusStart_ResetNowGames1st = false;
        p.Job_BonusStart_ShowGetCoinsInBonus = page.ShowGetCoins;
        p.Job_BonusStart_ShowCoinCountType = TShowCoinCountType::sccGetCoins;
        // Any FixType other than gcfAddFixValue is stored as gcfNone.
        p.Job_BonusStart_GetCoinsFix_FixType = page.FixType == gcfAddFixValue ? gcfAddFixValue : gcfNone;
        p.Job_BonusStart_GetCoinsFix_FixValue = page.FixValue;
        p.Job_BonusStart_DisabledSlumpGraphSeparator = false;
        p.Job_InBonus_CountUpNowGames1st = page.CountUpNowGames1stInBonus;
        p.Job_BonusEnd_ResetNowGames1st = page.ResetNowGames1stAtEnd;
        p.Job_BonusEnd_CheckPayoutCount_NotReached_NoReset = page.NotReachedNoReset;
    }

    const TConvertVirtualPage& v = Pages.Virtual;
    // An enabled virtual signal turns on expert mode and OPT detection and writes its counter and
    // game-count jobs into the OPT pin slot, with the counter clamped as on the pin pages.
    if (v.Enabled) {
        s.BonusPinUseExpertMode = true;
        s.BonusPinUseOPTDetect = true;
        TBonusOPTDetectSetting& o = s.BonusPinOPTDetectSetting;
        o.DetectExceptPIN_BIG = v.ExceptBIG;
        o.DetectExceptPIN_REG = v.ExceptREG;
        o.DetectExceptPIN_ART = v.ExceptART;
        o.SignalON_CheckGamesLength = v.OnWindow;
        o.SignalON_ThresholdCount = v.OnThreshold;
        o.SignalOFF_CheckGamesLength = v.OffWindow;
        o.SignalOFF_ThresholdCount = v.OffThreshold;
        TBonusPinSetting& opt = s.BonusPinSetting[bstSignalOPT];
        opt.CounterUp_SignalOn_UpCounterIndex = OldCounterIndex(v.UpCounter);
        opt.Job_BonusStart_ResetNowGames1st = false;
        opt.Job_BonusStart_ResetNowGames2nd = false;
        opt.Job_InBonus_CountUpNowGames1st = v.CountUpNowGames1stInBonus;
        opt.Job_InBonus_CountUpNowGames2nd = false;
        opt.Job_BonusEnd_ResetNowGames1st = v.ResetNowGames1stAtEnd;
        opt.Job_BonusEnd_ResetNowGames2nd = false;
    }
    return s;
}

TXMLMachineConfigSetting ConvertSavedSetting(const TConvertPages& Pages) {
    // Runs the record through the editor's conversion to pages and its save step, so the result is
    // what the editor would write.
    return EditorSaveSetting(EditorPagesFromSetting(ConvertEditorSetting(Pages)));
}

QString ConvertPinName(int Choice) {
    // Names use the pin number, not the position: a position whose OldPinNumbers entry is 5 gives
    // "PIN5".
    if (Choice >= 0 && Choice < OldPinCount)
        return QStringLiteral("PIN%1").arg(OldPinNumbers[static_cast<std::size_t>(Choice)]);
    return Choice == ConvertPinNotUsed ? QStringLiteral("none") : QString();
}

int ConvertPinChoice(const QString& Name) {
    // Every position plus not used is tried; a name that matches none gives ConvertPinUnchosen,
    // which ConvertCheckPinAssignment reports as cpcUnchosen.
    for (int choice = 0; choice <= ConvertPinNotUsed; ++choice)
        if (ConvertPinName(choice) == Name)
            return choice;
    return ConvertPinUnchosen;
}
