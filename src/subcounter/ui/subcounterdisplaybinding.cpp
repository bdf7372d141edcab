/*
 * Shows each sub counter on the main display. Once registered as a listener, it rewrites a
 * counter's caption when its setting is applied, and its value, lit state and ratio when its value
 * changes. The constructor pushes the current state of every counter once, so the display is right
 * before any event arrives.
 */
#include "subcounter/ui/subcounterdisplaybinding.h"

#include "layout/layoutinventory.h"
#include "layout/ui/fpcaptionlabel.h"
#include "layout/ui/fpcounter.h"
#include "layout/ui/maindisplay.h"

namespace {
// Steps an enum n places past first, so counter i reaches the i-th of a run of display items. For
// example, Counter_SubCounterValue1 with n = 2 gives the item two places on. This holds only while
// those items are consecutive in their enum.
template <typename TEnum> TEnum Offset(TEnum first, int n) {
    return static_cast<TEnum>(static_cast<int>(first) + n);
}
} // namespace

TSubCounterDisplayBinding::TSubCounterDisplayBinding(TSubCounter& counter, TMainDisplay& display)
    : Counter(counter), Display(display) {
    Counter.AddListener(this);
    for (int i = 0; i < SubCounterCount; ++i) {
        OnSubCounterSettingApplied(i);
        OnSubCounterValueChanged(i);
    }
}

// Unregisters, so the counter keeps no pointer to a binding that is gone.
TSubCounterDisplayBinding::~TSubCounterDisplayBinding() {
    Counter.RemoveListener(this);
}

void TSubCounterDisplayBinding::OnSubCounterValueChanged(int index) {
    TFPCounter& value = Display.Counter(Offset(TMainCounterItem::Counter_SubCounterValue1, index));
    const TCounterImageType imageType =
        Counter.AutoCountEnabled(index) ? TCounterImageType::citAlwaysON : TCounterImageType::citNormal;
    // The image type is set only when it differs; the value and the ratio are written on every
    // call.
    if (value.CounterImageType() != imageType)
        value.SetCounterImageType(imageType);
    value.SetCounterIntValue(Counter.GetNowCounterValue(index));
    Display.Counter(Offset(TMainCounterItem::Counter_SubCounterRatio1, index))
        .SetRatioCounterValue(Counter.RatioValue(index));
}

void TSubCounterDisplayBinding::OnSubCounterSettingApplied(int index) {
    Display.Caption(Offset(TMainCaptionItem::CaptionLabel_SubCounter1, index))
        .SetCaptionText(Counter.Setting(index).CounterCaption);
}
