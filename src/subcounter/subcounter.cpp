/*
 * Holds the state of the eight sub counters and carries out every counting rule on it. Keys, pad,
 * mouse, settled payouts and game starts all go through CountUp, CountDown, Clear, StartByButton
 * and Stop. Each of these steps returns the sound it asks for, filtered by Ask. Whole actions
 * merge those sounds with Stronger and play one of them. Every state change ends in Changed, which
 * recomputes the sum and point counters and the ratios, then notifies listeners only for counters
 * that differ from the Shown* copies. Setting changes also refresh SettingsCopy, so the backup
 * stream always holds the latest document.
 */
#include "subcounter/subcounter.h"

#include "subcounter/subcountertexts.h"

#include <algorithm>

namespace {

using Sct = TSubCounterTriggerType;
using Se = TSubCounterPlaySEType;

// These markers are stored in Ratios instead of a real ratio when there is no ratio base or no
// count yet.
constexpr float RatioNoBase = -2000.0f;
constexpr float RatioNoCount = -1000.0f;
// With eight counters, four columns make the two-row grid that MoveSelection walks.
constexpr int GridColumns = 4;

bool IsAutomatic(Sct type) {
    return type == Sct::scttAutoCountUp || type == Sct::scttAutoCountDown;
}
// Manual and payout counters are the only ones that buttons step directly and the only ones that
// sum and point counters add.
bool IsCountable(Sct type) {
    return type == Sct::scttManual || type == Sct::scttPayoutCount;
}

// Orders sounds for Stronger. A start and a change in the same action play only the start.
int Rank(Se request) {
    switch (request) {
    case Se::scpseAutoCountStart:
        return 3;
    case Se::scpseAutoCountEndClear:
        return 2;
    case Se::scpseCountUpDown:
        return 1;
    case Se::scpseNone:
        break;
    }
    return 0;
}

// Returns 0 for no base, so a ratio would read as 0 rather than fail.
std::int32_t BaseGames(TSubCounterRatioCalcBaseType base, const TGamesValue& g) {
    using B = TSubCounterRatioCalcBaseType;
    switch (base) {
    case B::scrcbtAllStartGames:
        return g.Total_AllStartGames;
    case B::scrcbtTotalGames:
        return g.Total_TotalGames;
    case B::scrcbtGames1stTotal:
        return g.Total_Games1st;
    case B::scrcbtGames2ndTotal:
        return g.Total_Games2nd;
    case B::scrcbtModeBIGTotal:
        return g.ModeTotal_BonusBIG;
    case B::scrcbtModeREGTotal:
        return g.ModeTotal_BonusREG;
    case B::scrcbtModeARTTotal:
        return g.ModeTotal_BonusART;
    case B::scrcbtModeNormalTotal:
        return g.ModeTotal_Normal;
    case B::scrcbtNone:
        break;
    }
    return 0;
}

} // namespace

// ShownRatios takes the same markers, so listeners are not told about ratios that never changed.
// The settings copy exists before any setting is applied.
TSubCounter::TSubCounter() {
    Ratios.fill(RatioNoBase);
    ShownRatios = Ratios;
    RegenerateSettingsCopy();
}

// Null pointers and duplicates are ignored, so each listener hears an event only once.
void TSubCounter::AddListener(TSubCounterListener* listener) {
    if (listener != nullptr && std::find(Listeners.begin(), Listeners.end(), listener) == Listeners.end())
        Listeners.push_back(listener);
}

// Removes every copy; an unknown pointer changes nothing.
void TSubCounter::RemoveListener(TSubCounterListener* listener) {
    Listeners.erase(std::remove(Listeners.begin(), Listeners.end(), listener), Listeners.end());
}

// Ratios are recomputed at once from the new totals.
void TSubCounter::SetGamesSource(TGamesSource source) {
    Games = std::move(source);
    Changed();
}

// Settings does not track live values, so Status is filled from Values and Running.
TSubCounterSettingSet TSubCounter::CurrentSettingSet() const {
    TSubCounterSettingSet set = Settings;
    for (int i = 0; i < SubCounterCount; ++i)
        set.Status[i] = GetNowCounterStatus(i);
    return set;
}

// Running is stopped and the old value is clamped again to the new method's range, so a manual
// counter without negatives turns -5 into 0. SetNewCounterValue already sends the value notices,
// so listeners hear about the value before the setting. The final Changed then catches anything
// left over.
void TSubCounter::ApplyCounterSetting(int index, TSubCounterSetting_NEW_v2 setting) {
    const int i = Index(index);
    setting.CounterCaption = setting.CounterCaption.trimmed();
    setting.CounterValueSum_CalcTargetCounter[i] = false;
    setting.PointMagSum_CounterPointMag[i] = 0;
    Settings.Counters[i] = setting;
    ApplyConsistencyRule();
    Running[i] = false;
    SetNewCounterValue(i, Values[i]);
    RegenerateSettingsCopy();
    for (TSubCounterListener* listener : Listeners)
        listener->OnSubCounterSettingApplied(i);
    Changed();
}

// Sound switches, keys and pad assignments do not affect values or ratios, so Changed is not
// needed.
void TSubCounter::ApplyOperationSetting(const TSESetting_Common& se, const TKeyBoardKeyAssign& keys,
                                        const TGamePadAssign& pad) {
    Settings.SESetting = se;
    Settings.KeyAssign = keys;
    Settings.GamePadAssign = pad;
    RegenerateSettingsCopy();
    for (TSubCounterListener* listener : Listeners)
        listener->OnSubCounterOperationSettingChanged();
}

// Every count stops before the consistency rule runs across all eight counters. With Yes, the
// stored status comes back, but only automatic counters may run again; otherwise the current
// values are clamped to the new methods. Each listener hears the operation change, then one notice
// per counter.
void TSubCounter::ApplySettingSet(const TSubCounterSettingSet& set, TApplyStatus status) {
    Settings.SESetting = set.SESetting;
    Settings.KeyAssign = set.KeyAssign;
    Settings.GamePadAssign = set.GamePadAssign;
    for (int i = 0; i < SubCounterCount; ++i) {
        TSubCounterSetting_NEW_v2 setting = set.Counters[i];
        setting.CounterCaption = setting.CounterCaption.trimmed();
        setting.CounterValueSum_CalcTargetCounter[i] = false;
        setting.PointMagSum_CounterPointMag[i] = 0;
        Settings.Counters[i] = setting;
        Running[i] = false;
    }
    ApplyConsistencyRule();
    for (int i = 0; i < SubCounterCount; ++i) {
        if (status == TApplyStatus::Yes)
            SetNewCounterStatus(i, set.Status[i]);
        else
            SetNewCounterValue(i, Values[i]);
    }
    RegenerateSettingsCopy();
    for (TSubCounterListener* listener : Listeners) {
        listener->OnSubCounterOperationSettingChanged();
        for (int i = 0; i < SubCounterCount; ++i)
            listener->OnSubCounterSettingApplied(i);
    }
    Changed();
}

QByteArray TSubCounter::SubCounterSetting_DetailToStream() const {
    return SubCounterSettingDocument::ToBytes(CurrentSettingSet());
}

// When parsing fails, nothing is applied.
bool TSubCounter::SubCounterSetting_LoadFromMemoryStream(const QByteArray& bytes,
                                                         TApplyStatus ChangeCounterValue) {
    const std::optional<TSubCounterSettingSet> set = SubCounterSettingDocument::FromBytes(bytes);
    if (!set)
        return false;
    ApplySettingSet(*set, ChangeCounterValue);
    return true;
}

QByteArray TSubCounter::SubCounterStatus_WriteToStream() const {
    std::array<TSubCounterStatus, SubCounterCount> status{};
    for (int i = 0; i < SubCounterCount; ++i)
        status[i] = GetNowCounterStatus(i);
    return SubCounterStatusText::Encode(status);
}

// A status that fails to decode leaves every counter as it was.
bool TSubCounter::SubCounterStatus_LoadFromStream(const QByteArray& bytes) {
    const auto status = SubCounterStatusText::Decode(bytes);
    if (!status)
        return false;
    for (int i = 0; i < SubCounterCount; ++i)
        SetNewCounterStatus(i, (*status)[i]);
    Changed();
    return true;
}

// For example, a manual counter without negatives clamps -3 to 0, while any method clamps 12000 to
// SubCounterValueMax.
void TSubCounter::SetNewCounterValue(int index, std::int32_t value) {
    const int i = Index(index);
    const TSubCounterSetting_NEW_v2& s = Settings.Counters[i];
    std::int32_t low = SubCounterValueMin;
    if (s.CounterTriggerType == Sct::scttManual && !s.Manual_EnableMinusValue)
        low = 0;
    Values[i] = std::clamp(value, low, SubCounterValueMax);
    Changed();
}

TSubCounterStatus TSubCounter::GetNowCounterStatus(int index) const {
    const int i = Index(index);
    return {Values[i], Running[i]};
}

// Running is set before the value, so the Changed inside SetNewCounterValue reports both in one
// notice.
void TSubCounter::SetNewCounterStatus(int index, TSubCounterStatus status) {
    const int i = Index(index);
    // Only an automatic count can be running.
    Running[i] = status.AutoCountEnabled && IsAutomatic(Settings.Counters[i].CounterTriggerType);
    SetNewCounterValue(i, status.CounterValue);
}

// For example, a base of 1200 games and a value of 8 give "1/150.00".
QString TSubCounter::RatioText(int index) const {
    const int i = Index(index);
    if (Settings.Counters[i].CounterRatioCalcBaseType == TSubCounterRatioCalcBaseType::scrcbtNone)
        return SubCounterTexts::RatioNone;
    if (Values[i] <= 0)
        return SubCounterTexts::RatioNotYet;
    return QStringLiteral("1/") + QString::number(static_cast<double>(Ratios[i]), 'f', 2);
}

QString TSubCounter::ModeText(int index) const {
    const TSubCounterSetting_NEW_v2& s = Settings.Counters[Index(index)];
    switch (s.CounterTriggerType) {
    case Sct::scttManual:
        return SubCounterTexts::ModeManual;
    case Sct::scttPayoutCount:
        return SubCounterTexts::ModePayout + QString::number(s.PayoutCount_TriggerValue);
    case Sct::scttAutoCountUp:
        return SubCounterTexts::ModeAutoUp + QString::number(s.AutoCountUp_TriggerValue);
    case Sct::scttAutoCountDown:
        return SubCounterTexts::ModeAutoDown + QString::number(s.AutoCountDown_TriggerValue);
    case Sct::scttCounterValueSum:
        return SubCounterTexts::ModeSum;
    case Sct::scttPointMagSum:
        return SubCounterTexts::ModePoint;
    }
    return QString();
}

// Each sound is checked against the counter's own switch. End and clear share the EndClear switch.
TSubCounterPlaySEType TSubCounter::Ask(int index, TSubCounterPlaySEType request) const {
    const TSubCounterSetting_NEW_v2& s = Settings.Counters[Index(index)];
    switch (request) {
    case Se::scpseAutoCountStart:
        return s.SE_Enable_Start ? request : Se::scpseNone;
    case Se::scpseCountUpDown:
        return s.SE_Enable_ValueIncDec ? request : Se::scpseNone;
    case Se::scpseAutoCountEndClear:
        return s.SE_Enable_EndClear ? request : Se::scpseNone;
    case Se::scpseNone:
        break;
    }
    return Se::scpseNone;
}

// Manual and payout counters stop at the maximum. Auto-up counts only while running: with a
// maximum of 5, the value 5 becomes 6, which ends the count at 0 (reset) or 5 and asks for the end
// sound. Other methods ignore this call. Changed runs even when nothing moved, but it sends no
// notice then.
TSubCounterPlaySEType TSubCounter::CountUp(int index) {
    const int i = Index(index);
    const TSubCounterSetting_NEW_v2& s = Settings.Counters[i];
    std::int32_t& v = Values[i];
    Se request = Se::scpseNone;
    switch (s.CounterTriggerType) {
    case Sct::scttManual:
        if (v <= SubCounterValueMax - 1) {
            ++v;
            request = Ask(i, Se::scpseCountUpDown);
        }
        break;
    case Sct::scttPayoutCount:
        if (v < SubCounterValueMax) {
            ++v;
            request = Ask(i, Se::scpseCountUpDown);
        }
        break;
    case Sct::scttAutoCountUp:
        if (Running[i] && s.AutoCountUp_MaxValue >= v) {
            ++v;
            if (v > s.AutoCountUp_MaxValue) {
                Running[i] = false;
                v = s.AutoCountUp_MaxToReset ? 0 : s.AutoCountUp_MaxValue;
                request = Ask(i, Se::scpseAutoCountEndClear);
            } else {
                request = Ask(i, Se::scpseCountUpDown);
            }
        }
        break;
    default:
        break;
    }
    Changed();
    return request;
}

// A manual counter stops at 0, or at the minimum when negatives are allowed. Auto-down ends on
// reaching 0: the value 1 becomes 0, the count stops and the end sound is asked for.
TSubCounterPlaySEType TSubCounter::CountDown(int index) {
    const int i = Index(index);
    const TSubCounterSetting_NEW_v2& s = Settings.Counters[i];
    std::int32_t& v = Values[i];
    Se request = Se::scpseNone;
    switch (s.CounterTriggerType) {
    case Sct::scttManual:
        if (v >= (s.Manual_EnableMinusValue ? SubCounterValueMin + 1 : 1)) {
            --v;
            request = Ask(i, Se::scpseCountUpDown);
        }
        break;
    case Sct::scttPayoutCount:
        if (v > 0) {
            --v;
            request = Ask(i, Se::scpseCountUpDown);
        }
        break;
    case Sct::scttAutoCountDown:
        if (Running[i] && v >= 0) {
            --v;
            if (v <= 0) {
                Running[i] = false;
                v = 0;
                request = Ask(i, Se::scpseAutoCountEndClear);
            } else {
                request = Ask(i, Se::scpseCountUpDown);
            }
        }
        break;
    default:
        break;
    }
    Changed();
    return request;
}

// A sum or point counter that is cleared gets its total back in the same Changed.
TSubCounterPlaySEType TSubCounter::Clear(int index) {
    const int i = Index(index);
    Values[i] = 0;
    Running[i] = false;
    Changed();
    return Ask(i, Se::scpseAutoCountEndClear);
}

// Auto-up starts from 0. Auto-down starts one above its start value when counting starts in the
// next game, so a start value of 10 becomes 11, and the first game start brings it back to 10.
TSubCounterPlaySEType TSubCounter::StartByButton(int index) {
    const int i = Index(index);
    const TSubCounterSetting_NEW_v2& s = Settings.Counters[i];
    if (s.CounterTriggerType == Sct::scttAutoCountUp)
        Values[i] = 0;
    else
        Values[i] = s.AutoCountDown_StartValue + (s.AutoCountDown_CountStartInNextGame ? 1 : 0);
    Running[i] = true;
    Changed();
    return Ask(i, Se::scpseAutoCountStart);
}

TSubCounterPlaySEType TSubCounter::Stop(int index) {
    const int i = Index(index);
    Values[i] = 0;
    Running[i] = false;
    Changed();
    return Ask(i, Se::scpseAutoCountEndClear);
}

// Sum and point counters ignore buttons.
TSubCounterPlaySEType TSubCounter::ButtonUp(int index) {
    const Sct type = Settings.Counters[Index(index)].CounterTriggerType;
    if (IsCountable(type))
        return CountUp(index);
    if (IsAutomatic(type))
        return StartByButton(index);
    return Se::scpseNone;
}

TSubCounterPlaySEType TSubCounter::ButtonDown(int index) {
    const Sct type = Settings.Counters[Index(index)].CounterTriggerType;
    if (IsCountable(type))
        return CountDown(index);
    if (IsAutomatic(type))
        return Stop(index);
    return Se::scpseNone;
}

// On a manual or payout counter, any button other than Up and Down clears it. On an automatic
// counter, Up restarts the count unless it is running with no-rewrite, Down does nothing, and
// Clear stops it.
void TSubCounter::MouseButton(int index, TSubCounterMouseButton button) {
    const int i = Index(index);
    const TSubCounterSetting_NEW_v2& s = Settings.Counters[i];
    const Sct type = s.CounterTriggerType;
    Se request = Se::scpseNone;
    if (IsCountable(type)) {
        if (button == TSubCounterMouseButton::Up)
            request = CountUp(i);
        else if (button == TSubCounterMouseButton::Down)
            request = CountDown(i);
        else
            request = Clear(i);
    } else if (IsAutomatic(type)) {
        const bool noReWrite =
            type == Sct::scttAutoCountUp ? s.AutoCountUp_NoReWrite : s.AutoCountDown_NoReWrite;
        if (button == TSubCounterMouseButton::Up) {
            if (!(Running[i] && noReWrite))
                request = StartByButton(i);
        } else if (button == TSubCounterMouseButton::Clear) {
            request = Stop(i);
        }
    }
    Play(request);
}

void TSubCounter::KeyReleased(QChar key) {
    const int keyIndex = SubCounterKeyIndexOf(key);
    // Index 0 means the key is not assigned.
    if (keyIndex == 0)
        return;
    const auto& keys = Settings.KeyAssign.Keys;
    Se request = Se::scpseNone;
    // Slots 2i and 2i+1 are counter i's up and down keys. If the selected counter also has the
    // key, it steps twice. All the sounds merge into one.
    for (int i = 0; i < SubCounterCount; ++i) {
        if (keys[2 * i] == keyIndex)
            request = Stronger(request, ButtonUp(i));
        if (keys[2 * i + 1] == keyIndex)
            request = Stronger(request, ButtonDown(i));
    }
    if (keys[SubCounterSelectedUpKeySlot] == keyIndex)
        request = Stronger(request, ButtonUp(Selected));
    if (keys[SubCounterSelectedDownKeySlot] == keyIndex)
        request = Stronger(request, ButtonDown(Selected));
    Play(request);
}

void TSubCounter::PadButtonUp() {
    Play(ButtonUp(Selected));
}

void TSubCounter::PadButtonDown() {
    Play(ButtonDown(Selected));
}

// For each counter whose trigger equals the payout: a payout counter counts once, unless the
// game's bonus bits meet the counter's excluded mask. An automatic counter starts or restarts.
// Start beats change in the returned sound; an end is never returned.
TSubCounterPlaySEType TSubCounter::CountUpTrigger_PayoutCount(std::int32_t NowGamesIndex,
                                                              std::int32_t PayoutStartIndex,
                                                              bool EnabledFixGamesCount, std::int32_t payout,
                                                              std::uint16_t bonusFlags) {
    bool startAsked = false;
    bool changeAsked = false;
    // Games already played since the payout game; a settlement never comes before its game.
    const std::int32_t gamesSince = std::max(0, NowGamesIndex - PayoutStartIndex);
    for (int i = 0; i < SubCounterCount; ++i) {
        const TSubCounterSetting_NEW_v2& s = Settings.Counters[i];
        std::int32_t& v = Values[i];
        switch (s.CounterTriggerType) {
        case Sct::scttPayoutCount:
            if (s.PayoutCount_TriggerValue == payout && (bonusFlags & s.ExceptBonusMask()) == 0)
                changeAsked |= CountUp(i) == Se::scpseCountUpDown;
            break;
        // Starts at -1 with fixed games counting, otherwise at 0, then adds the games already
        // played. With the payout game at 103 and game 105 running now, and fixed counting off,
        // the value is 2. An overshoot ends the count at once, with no end sound.
        case Sct::scttAutoCountUp:
            if (s.AutoCountUp_TriggerValue == payout && (!Running[i] || !s.AutoCountUp_NoReWrite)) {
                v = EnabledFixGamesCount ? -1 : 0;
                Running[i] = true;
                startAsked |= Ask(i, Se::scpseAutoCountStart) != Se::scpseNone;
                v += gamesSince;
                // A late settlement can arrive after the count would already have ended.
                if (v > s.AutoCountUp_MaxValue) {
                    Running[i] = false;
                    v = s.AutoCountUp_MaxToReset ? 0 : s.AutoCountUp_MaxValue;
                }
            }
            break;
        case Sct::scttAutoCountDown:
            // With a start value of 10 and both flags on, the value is 13, and CountDown takes it
            // straight to 12 (its sound is dropped). The games already played are then subtracted,
            // and the result is floored at 0.
            if (s.AutoCountDown_TriggerValue == payout && (!Running[i] || !s.AutoCountDown_NoReWrite)) {
                v = s.AutoCountDown_StartValue + 1 + (s.AutoCountDown_CountStartInNextGame ? 1 : 0) +
                    (EnabledFixGamesCount ? 1 : 0);
                Running[i] = true;
                CountDown(i);
                startAsked |= Ask(i, Se::scpseAutoCountStart) != Se::scpseNone;
                v -= gamesSince;
                if (v <= 0) {
                    Running[i] = false;
                    v = 0;
                }
            }
            break;
        default:
            break;
        }
    }
    Changed();
    if (startAsked)
        return Se::scpseAutoCountStart;
    return changeAsked ? Se::scpseCountUpDown : Se::scpseNone;
}

// Only running counters step. The caller's own sound is merged with the steps' sounds, so one game
// start plays one sound.
void TSubCounter::GamesCountUp_AutoCount(TSubCounterPlaySEType OtherFuncSEPlayFlag) {
    Se request = OtherFuncSEPlayFlag;
    for (int i = 0; i < SubCounterCount; ++i) {
        if (!Running[i])
            continue;
        const Sct type = Settings.Counters[i].CounterTriggerType;
        if (type == Sct::scttAutoCountUp)
            request = Stronger(request, CountUp(i));
        else if (type == Sct::scttAutoCountDown)
            request = Stronger(request, CountDown(i));
    }
    Play(request);
}

// Changed reads the games source again, so the ratios follow the new totals.
void TSubCounter::RecalcRatios() {
    Changed();
}

// Left and Right stay within a row, while Next and Previous cross rows. For example, from counter
// 3, Next gives 4, but Right fails.
bool TSubCounter::MoveSelection(TSubCounterMove move) {
    const int column = Selected % GridColumns;
    int target = -1;
    switch (move) {
    case TSubCounterMove::Left:
        target = column > 0 ? Selected - 1 : -1;
        break;
    case TSubCounterMove::Right:
        target = column < GridColumns - 1 ? Selected + 1 : -1;
        break;
    case TSubCounterMove::Up:
        target = Selected - GridColumns;
        break;
    case TSubCounterMove::Down:
        target = Selected + GridColumns;
        break;
    case TSubCounterMove::Next:
        target = Selected + 1;
        break;
    case TSubCounterMove::Previous:
        target = Selected - 1;
        break;
    }
    if (target < 0 || target >= SubCounterCount)
        return false;
    Selected = target;
    for (TSubCounterListener* listener : Listeners)
        listener->OnSubCounterSelectionChanged(Selected);
    if (Settings.SESetting.SE_Enabled_CursorMove)
        PlaySound(TSEPlayType::SEPlayCoursorMove);
    return true;
}

// Choosing the counter that is already selected does nothing. The sound uses the clicked switch,
// not the cursor-move switch.
void TSubCounter::SelectByMouse(int index) {
    if (index < 0 || index >= SubCounterCount || index == Selected)
        return;
    Selected = index;
    for (TSubCounterListener* listener : Listeners)
        listener->OnSubCounterSelectionChanged(Selected);
    if (Settings.SESetting.SE_Enabled_SubCounterClicked)
        PlaySound(TSEPlayType::SEPlayCoursorMove);
}

// On a tie, a is kept.
TSubCounterPlaySEType TSubCounter::Stronger(TSubCounterPlaySEType a, TSubCounterPlaySEType b) {
    return Rank(b) > Rank(a) ? b : a;
}

TSEPlayType TSubCounter::SoundOf(TSubCounterPlaySEType request) {
    switch (request) {
    case Se::scpseAutoCountStart:
        return TSEPlayType::SEPlayCountStart;
    case Se::scpseCountUpDown:
        return TSEPlayType::SEPlayCountUpDonw;
    case Se::scpseAutoCountEndClear:
        return TSEPlayType::SEPlayCountEnd;
    case Se::scpseNone:
        break;
    }
    return TSEPlayType::Stop;
}

// The none request plays nothing, so this path never sends Stop to the sink.
void TSubCounter::Play(TSubCounterPlaySEType request) {
    if (request != Se::scpseNone)
        PlaySound(SoundOf(request));
}

// With no sink set, every sound is dropped.
void TSubCounter::PlaySound(TSEPlayType sound) {
    if (Sound)
        Sound(sound);
}

// Only sum and point counters are touched: they drop themselves and every automatic counter as
// targets.
void TSubCounter::ApplyConsistencyRule() {
    for (int c = 0; c < SubCounterCount; ++c) {
        TSubCounterSetting_NEW_v2& s = Settings.Counters[c];
        if (s.CounterTriggerType != Sct::scttCounterValueSum && s.CounterTriggerType != Sct::scttPointMagSum)
            continue;
        for (int t = 0; t < SubCounterCount; ++t) {
            if (t == c || IsAutomatic(Settings.Counters[t].CounterTriggerType)) {
                s.CounterValueSum_CalcTargetCounter[t] = false;
                s.PointMagSum_CounterPointMag[t] = 0;
            }
        }
    }
}

// Totals are kept in 64 bits, so large point multipliers cannot overflow before the clamp. For
// example, targets valued 3 and 4 with multipliers 10 and 2 give 38. Sum counters never add other
// sum counters, so the order of computation does not matter, and they never run.
void TSubCounter::RecalcSums() {
    for (int c = 0; c < SubCounterCount; ++c) {
        const TSubCounterSetting_NEW_v2& s = Settings.Counters[c];
        const bool sum = s.CounterTriggerType == Sct::scttCounterValueSum;
        if (!sum && s.CounterTriggerType != Sct::scttPointMagSum)
            continue;
        std::int64_t total = 0;
        for (int t = 0; t < SubCounterCount; ++t) {
            if (t == c || !IsCountable(Settings.Counters[t].CounterTriggerType))
                continue;
            if (sum && s.CounterValueSum_CalcTargetCounter[t])
                total += Values[t];
            else if (!sum)
                total += std::int64_t{Values[t]} * s.PointMagSum_CounterPointMag[t];
        }
        Values[c] = static_cast<std::int32_t>(
            std::clamp<std::int64_t>(total, SubCounterValueMin, SubCounterValueMax));
        Running[c] = false;
    }
}

// Without a games source, every total reads as 0.
std::optional<std::int32_t> TSubCounter::RatioBaseGames(int index) const {
    const TSubCounterRatioCalcBaseType base = Settings.Counters[Index(index)].CounterRatioCalcBaseType;
    if (base == TSubCounterRatioCalcBaseType::scrcbtNone)
        return std::nullopt;
    return BaseGames(base, Games ? Games() : TGamesValue{});
}

// Unlike the public methods, index is not clamped here; Changed always passes 0 to 7. For example,
// 300 base games and a value of 4 give 75.
float TSubCounter::ComputeRatio(int index) const {
    const TSubCounterRatioCalcBaseType base = Settings.Counters[index].CounterRatioCalcBaseType;
    if (base == TSubCounterRatioCalcBaseType::scrcbtNone)
        return RatioNoBase;
    if (Values[index] <= 0)
        return RatioNoCount;
    const TGamesValue games = Games ? Games() : TGamesValue{};
    return static_cast<float>(BaseGames(base, games)) / static_cast<float>(Values[index]);
}

void TSubCounter::Changed() {
    RecalcSums();
    for (int i = 0; i < SubCounterCount; ++i)
        Ratios[i] = ComputeRatio(i);
    for (int i = 0; i < SubCounterCount; ++i) {
        // Only counters that differ from what listeners were last told get a notice.
        if (Values[i] == ShownValues[i] && Running[i] == ShownRunning[i] && Ratios[i] == ShownRatios[i])
            continue;
        ShownValues[i] = Values[i];
        ShownRunning[i] = Running[i];
        ShownRatios[i] = Ratios[i];
        for (TSubCounterListener* listener : Listeners)
            listener->OnSubCounterValueChanged(i);
    }
}

// The copy includes the counter state at the time of the setting change; later value changes do
// not refresh it.
void TSubCounter::RegenerateSettingsCopy() {
    SettingsCopy = SubCounterSettingDocument::ToBytes(CurrentSettingSet());
}
