#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <functional>

// Colours of the pin monitor's boxes.
enum class TPinBoxColor { White, Red, Grey };

// What one refresh of the pin monitor shows.
struct TPinMonitorFrame {
    std::array<TPinBoxColor, 8> Fixed{}; // debounced lines 1 to 8 ("仮想信号")
    std::array<TPinBoxColor, 8> Raw{};   // raw lines 1 to 8 ("実信号")
    TPinBoxColor BIG = TPinBoxColor::White;
    TPinBoxColor REG = TPinBoxColor::White;
    TPinBoxColor ART = TPinBoxColor::White;
    TPinBoxColor CoinJudgement = TPinBoxColor::White; // "枚数判断"
    TPinBoxColor OPT = TPinBoxColor::Grey;            // "コイン払出回数判別"
    bool CoinLineOn = false;                          // the main window's signal indicator
};

// The payout view: the last twenty games, newest first.
struct TPinMonitorPayoutView {
    static constexpr int BoxCount = 20;
    std::array<TPinBoxColor, BoxCount> Boxes{};
    std::array<bool, BoxCount> Opaque{}; // inside the judged window; the others are drawn faint
    int RedCount = 0;                    // payouts among the opaque boxes
    QString StateLabel;                  // empty without OPT detection
    QString ConditionLabel;
    QString CountLabel;
};

// One game of the games log as the payout view reads it.
struct TPinMonitorGame {
    std::uint16_t StartOfGameBonusFlag = 0;
    std::int32_t PayoutCoinsFixed = 0;
};

// The pin monitor's state between refreshes: lines and bonus bits seen ON since the last
// refresh (so that a pulse shorter than a refresh still shows once), the payout view's start
// and the OPT windows. Plain C++; the window feeds it from the engine and draws its frames.
class TPinMonitorState {
public:
    TPinMonitorState() { MonitorReset(); }

    // The engine's words: the pin words are active-low (1 = OFF), the bonus flag active-high.
    void ShowPinData_Fixed(std::uint16_t fixedSignal);
    void ShowPinData_Original(std::uint8_t rawData);
    void ShowBonusMode(std::uint16_t bonusFlag);
    void SetShowPayoutLog(std::int32_t startGameIndex);
    // Lines in use; the coin lines always are.
    void SetSignalBitMask(std::uint16_t mask) { workSignalBitMask = static_cast<std::uint16_t>(mask | 3); }
    std::uint16_t SignalBitMask() const { return workSignalBitMask; }
    void SetBonusOPT_UseSetting(bool use) { work_BonusOPT_UseSetting = use; }
    void SetBonusOPT_ON_CheckGamesLengthThreshold(std::int32_t length, std::int32_t threshold);
    void SetBonusOPT_OFF_CheckGamesLengthThreshold(std::int32_t length, std::int32_t threshold);
    void SetExceptBonusFlag(std::uint16_t bits) { work_ExceptBonusFlag = bits; }
    // All words 0, OPT off with 20-game windows, no payout view.
    void MonitorReset();

    // The refresh: the boxes for what was seen since the last one; then "since" becomes "now".
    TPinMonitorFrame Refresh();
    // Whether the payout view's start moved since it was last drawn.
    bool PayoutViewChanged() const { return workShowAllStartGames != LastShowAllStartGames; }
    // Draws the payout view; `game` gives a games log row (index 1 and up, never beyond the start).
    TPinMonitorPayoutView PayoutView(const std::function<TPinMonitorGame(std::int32_t)>& game);

    std::int32_t ShowAllStartGames() const { return workShowAllStartGames; }

private:
    std::uint16_t PinChangeData_Fixed = 0;
    std::uint16_t LastPinData_Fixed = 0;
    std::uint16_t PinChangeData_Original = 0;
    std::uint16_t LastPinData_Original = 0;
    std::uint16_t PinChangeBonusMode = 0;
    std::uint16_t LastBonusMode = 0;
    std::int32_t workShowAllStartGames = -1;
    std::int32_t LastShowAllStartGames = -1;
    bool work_BonusOPT_UseSetting = false;
    std::int32_t work_BonusOPT_ON_Length = 20;
    std::int32_t work_BonusOPT_ON_Threshold = 20;
    std::int32_t work_BonusOPT_OFF_Length = 20;
    std::int32_t work_BonusOPT_OFF_Threshold = 20;
    std::uint16_t work_ExceptBonusFlag = 0;
    std::uint16_t workSignalBitMask = 3;
};

// The forced-ON panel's three toggles (BIG, REG, ART) with their automatic release.
class TBonusSignalForcedChange {
public:
    static constexpr int SignalCount = 3;
    static constexpr int DefaultReleaseGames = 5;
    static constexpr int MinReleaseGames = 1;
    static constexpr int MaxReleaseGames = 16;

    struct TSignal {
        bool Pressed = false;
        bool AutoClear = false;
        std::int32_t AutoClearGames = DefaultReleaseGames;
        std::int32_t AutoClearCount = -1; // games left before the release; -1 none
    };

    const TSignal& Signal(int index) const { return Signals.at(static_cast<std::size_t>(index)); }
    // The switch and the number of games (locked while the toggle is pressed).
    void SetAutoClear(int index, bool on);
    void SetAutoClearGames(int index, std::int32_t games);
    // Presses or releases a toggle; returns the new mask (BIG 1, REG 2, ART 4).
    std::uint16_t Toggle(int index);
    std::uint16_t Mask() const;
    // A game started: running counts go down by one; a count that reaches 0 releases its toggle.
    // Returns whether the mask changed.
    bool AutoClearCountDown();
    // "強制ON中", with "自動解除" + count + "G後" while a count runs, or "-------".
    QString StatusText(int index) const;
    // Every toggle released (switches and games kept).
    void ReleaseAll();

private:
    std::array<TSignal, SignalCount> Signals{};
};
