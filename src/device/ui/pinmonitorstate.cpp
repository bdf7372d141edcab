/*
 * Holds the pin monitor's latched state and turns it into colours to draw. The fixed and raw pin
 * setters store the inverted latest value, and every setter ORs its value into a "changed since
 * last refresh" word. Refresh paints red any bit set at any moment since the previous Refresh,
 * then resets each changed word to the latest value, so a pulse shorter than the refresh period
 * still shows for one frame. PayoutView walks back from the newest shown game and counts red
 * payout boxes inside the active window for the virtual OPT signal. TBonusSignalForcedChange
 * tracks each signal's forced-ON press and its auto-clear countdown.
 */
#include "device/ui/pinmonitorstate.h"

#include <algorithm>

namespace {
const QString OPTStatePrefix = QStringLiteral("コイン払出仮想信号");
const QString OPTStateSuffix = QStringLiteral("判断中");
const QString OPTOn = QStringLiteral("ON");
const QString OPTOff = QStringLiteral("OFF");
const QString OPTCondition = QStringLiteral("判断条件:%1ゲーム中/%2回%3");
const QString OPTAtLeast = QStringLiteral("以上");
const QString OPTAtMost = QStringLiteral("以下");
const QString OPTCount = QStringLiteral("現在回数:%1回");
const QString ForcedOnText = QStringLiteral("強制ON中");
const QString AutoClearText = QStringLiteral("自動解除");
const QString AutoClearGamesText = QStringLiteral("G後");
const QString NotForcedText = QStringLiteral("-------");

// Bit positions in the bonus-mode word that Refresh and PayoutView test.
constexpr std::uint16_t BitBIG = 1;
constexpr std::uint16_t BitREG = 2;
constexpr std::uint16_t BitART = 4;
constexpr std::uint16_t BitOPT = 8;
constexpr std::uint16_t BitCoinJudgement = 0x10;

TPinBoxColor RedIf(bool on, TPinBoxColor otherwise = TPinBoxColor::White) {
    return on ? TPinBoxColor::Red : otherwise;
}

// "%2d" of the labels: at least two places, padded with spaces.
QString TwoPlaces(std::int32_t value) {
    // Example: 5 becomes " 5", 12 stays "12", and 123 stays "123".
    return QStringLiteral("%1").arg(value, 2);
}
} // namespace

void TPinMonitorState::ShowPinData_Fixed(std::uint16_t fixedSignal) {
    // The incoming word is stored inverted, so a set bit here is a line that Refresh paints red.
    LastPinData_Fixed = static_cast<std::uint16_t>(~fixedSignal);
    PinChangeData_Fixed |= LastPinData_Fixed;
}

void TPinMonitorState::ShowPinData_Original(std::uint8_t rawData) {
    // ~ on a uint8_t promotes to int with the high bits set; the 0xFF mask keeps only the eight
    // raw lines.
    LastPinData_Original = static_cast<std::uint16_t>(~rawData & 0xFF);
    PinChangeData_Original |= LastPinData_Original;
}

void TPinMonitorState::ShowBonusMode(std::uint16_t bonusFlag) {
    LastBonusMode = bonusFlag;
    PinChangeBonusMode |= bonusFlag;
}

void TPinMonitorState::SetShowPayoutLog(std::int32_t startGameIndex) {
    workShowAllStartGames = startGameIndex;
}

void TPinMonitorState::SetBonusOPT_ON_CheckGamesLengthThreshold(std::int32_t length, std::int32_t threshold) {
    work_BonusOPT_ON_Length = length;
    work_BonusOPT_ON_Threshold = threshold;
}

void TPinMonitorState::SetBonusOPT_OFF_CheckGamesLengthThreshold(std::int32_t length,
                                                                 std::int32_t threshold) {
    work_BonusOPT_OFF_Length = length;
    work_BonusOPT_OFF_Threshold = threshold;
}

void TPinMonitorState::MonitorReset() {
    PinChangeData_Fixed = LastPinData_Fixed = 0;
    PinChangeData_Original = LastPinData_Original = 0;
    PinChangeBonusMode = LastBonusMode = 0;
    work_BonusOPT_UseSetting = false;
    // Defaults: a 20-game window with threshold 20 in both directions, and the OPT box grey until
    // work_BonusOPT_UseSetting is set.
    work_BonusOPT_ON_Length = work_BonusOPT_ON_Threshold = 20;
    work_BonusOPT_OFF_Length = work_BonusOPT_OFF_Threshold = 20;
    workShowAllStartGames = -1;
    // Drawn again at the next refresh.
    LastShowAllStartGames = -2;
}

TPinMonitorFrame TPinMonitorState::Refresh() {
    TPinMonitorFrame frame;
    for (int line = 0; line < 8; ++line) {
        const auto bit = static_cast<std::uint16_t>(1u << line);
        // Fixed lines outside workSignalBitMask are grey when idle; raw lines have no mask and are
        // white when idle.
        const TPinBoxColor idle = (workSignalBitMask & bit) ? TPinBoxColor::White : TPinBoxColor::Grey;
        frame.Fixed[static_cast<std::size_t>(line)] = RedIf(PinChangeData_Fixed & bit, idle);
        frame.Raw[static_cast<std::size_t>(line)] = RedIf(PinChangeData_Original & bit);
    }
    // The coin indicator is lit when either of the two lowest fixed bits was set since the last
    // refresh.
    frame.CoinLineOn = (PinChangeData_Fixed & 3) != 0;
    // The words are reset to the current value, not to zero, so a line still held stays red on the
    // next frame.
    PinChangeData_Fixed = LastPinData_Fixed;
    PinChangeData_Original = LastPinData_Original;

    frame.BIG = RedIf(PinChangeBonusMode & BitBIG);
    frame.REG = RedIf(PinChangeBonusMode & BitREG);
    frame.ART = RedIf(PinChangeBonusMode & BitART);
    frame.CoinJudgement = RedIf(PinChangeBonusMode & BitCoinJudgement);
    // Without the OPT setting the OPT box is grey whatever the bit says.
    frame.OPT = work_BonusOPT_UseSetting ? RedIf(PinChangeBonusMode & BitOPT) : TPinBoxColor::Grey;
    PinChangeBonusMode = LastBonusMode;
    return frame;
}

TPinMonitorPayoutView TPinMonitorState::PayoutView(const std::function<TPinMonitorGame(std::int32_t)>& game) {
    LastShowAllStartGames = workShowAllStartGames;
    const bool optActive = (LastBonusMode & BitOPT) != 0;
    // While OPT is on, the OFF window and an "at most" threshold apply; otherwise the ON window
    // and an "at least" threshold apply.
    const std::int32_t length = optActive ? work_BonusOPT_OFF_Length : work_BonusOPT_ON_Length;
    const std::int32_t threshold = optActive ? work_BonusOPT_OFF_Threshold : work_BonusOPT_ON_Threshold;
    TPinMonitorPayoutView view;
    for (int i = 0; i < TPinMonitorPayoutView::BoxCount; ++i) {
        // Box 0 is the newest shown game and box i is i games older; indexes below 1, including -1
        // after a reset, stay grey.
        const std::int32_t index = workShowAllStartGames - i;
        TPinBoxColor color = TPinBoxColor::Grey;
        if (index >= 1) {
            const TPinMonitorGame row = game(index);
            // Games that started with an excepted bonus flag stay grey and are not counted.
            if ((row.StartOfGameBonusFlag & work_ExceptBonusFlag) == 0)
                color = RedIf(row.PayoutCoinsFixed >= 1);
        }
        const auto box = static_cast<std::size_t>(i);
        view.Boxes[box] = color;
        // Only the first length boxes are opaque and counted. Example: with length 20, boxes 0 to
        // 19 count, and a red box 25 is drawn but not counted.
        view.Opaque[box] = i < length;
        if (view.Opaque[box] && color == TPinBoxColor::Red)
            ++view.RedCount;
    }
    if (work_BonusOPT_UseSetting) {
        view.StateLabel = OPTStatePrefix + (optActive ? OPTOff : OPTOn) + OPTStateSuffix;
        view.ConditionLabel =
            OPTCondition.arg(TwoPlaces(length), TwoPlaces(threshold), optActive ? OPTAtMost : OPTAtLeast);
        view.CountLabel = OPTCount.arg(TwoPlaces(view.RedCount));
    }
    return view;
}

void TBonusSignalForcedChange::SetAutoClear(int index, bool on) {
    TSignal& signal = Signals.at(static_cast<std::size_t>(index));
    // Settings are ignored while the signal is pressed, so a running countdown keeps the values it
    // started with.
    if (!signal.Pressed)
        signal.AutoClear = on;
}

void TBonusSignalForcedChange::SetAutoClearGames(int index, std::int32_t games) {
    TSignal& signal = Signals.at(static_cast<std::size_t>(index));
    if (!signal.Pressed)
        signal.AutoClearGames = std::clamp(games, MinReleaseGames, MaxReleaseGames);
}

std::uint16_t TBonusSignalForcedChange::Toggle(int index) {
    TSignal& signal = Signals.at(static_cast<std::size_t>(index));
    signal.Pressed = !signal.Pressed;
    // A countdown starts only when pressing with auto-clear on; releasing, or pressing without
    // auto-clear, sets -1, meaning no countdown.
    signal.AutoClearCount = (signal.Pressed && signal.AutoClear) ? signal.AutoClearGames : -1;
    return Mask();
}

std::uint16_t TBonusSignalForcedChange::Mask() const {
    std::uint16_t mask = 0;
    for (int i = 0; i < SignalCount; ++i) {
        if (Signals[static_cast<std::size_t>(i)].Pressed)
            mask |= static_cast<std::uint16_t>(1u << i);
    }
    return mask;
}

// Each call lowers every running countdown once, and a countdown reaching 0 releases its signal.
// Example: AutoClearGames 3 gives Pressed false and a true result on the third call.
bool TBonusSignalForcedChange::AutoClearCountDown() {
    bool changed = false;
    for (TSignal& signal : Signals) {
        if (signal.AutoClearCount > -1)
            --signal.AutoClearCount;
        if (signal.AutoClearCount == 0 && signal.Pressed) {
            signal.Pressed = false;
            signal.AutoClearCount = -1;
            changed = true;
        }
    }
    return changed;
}

QString TBonusSignalForcedChange::StatusText(int index) const {
    const TSignal& signal = Signals.at(static_cast<std::size_t>(index));
    if (!signal.Pressed)
        return NotForcedText;
    QString text = ForcedOnText;
    // A count of 0 or -1 shows only the forced-ON text with no auto-clear remainder.
    if (signal.AutoClearCount > 0)
        text += AutoClearText + QString::number(signal.AutoClearCount) + AutoClearGamesText;
    return text;
}

// Releases every signal and stops its countdown but keeps the AutoClear and AutoClearGames
// settings.
void TBonusSignalForcedChange::ReleaseAll() {
    for (TSignal& signal : Signals) {
        signal.Pressed = false;
        signal.AutoClearCount = -1;
    }
}
