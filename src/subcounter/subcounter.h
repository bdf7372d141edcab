#pragma once

#include "capture/countervalues.h"
#include "subcounter/subcountersetting.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// What the sub counter windows and the main window's sub counter items follow.
class TSubCounterListener {
public:
    virtual ~TSubCounterListener() = default;
    // The value, the running automatic count or the ratio of counter `index` changed.
    virtual void OnSubCounterValueChanged(int /*index*/) {}
    // Counter `index` took new settings (caption, method, ratio base).
    virtual void OnSubCounterSettingApplied(int /*index*/) {}
    virtual void OnSubCounterSelectionChanged(int /*index*/) {}
    // The keys, the game pad or the common sound switches changed.
    virtual void OnSubCounterOperationSettingChanged() {}
};

// Moves of the selection over the two rows of four counters.
enum class TSubCounterMove { Left, Right, Up, Down, Next, Previous };

// The three mouse buttons of a counter: increase / start, decrease, clear / stop.
enum class TSubCounterMouseButton { Up, Down, Clear };

// The eight sub counters: their settings, values, running automatic counts, ratios and the
// selected counter, with every way of counting (keys, game pad, mouse, settled payouts and game
// starts). Whole user actions and game starts ask the sound sink for one sound each; the single
// counting steps only return the sound they ask for.
//
// Every value stays within -9999 to 9999; after every change the sum and point counters are
// recomputed and the listeners hear about each counter whose value, running state or ratio changed.
class TSubCounter {
public:
    using TSoundSink = std::function<void(TSEPlayType sound)>;
    // The games totals the ratios divide.
    using TGamesSource = std::function<TGamesValue()>;

    TSubCounter();
    TSubCounter(const TSubCounter&) = delete;
    TSubCounter& operator=(const TSubCounter&) = delete;

    void AddListener(TSubCounterListener* listener);
    void RemoveListener(TSubCounterListener* listener);
    void SetSoundSink(TSoundSink sink) { Sound = std::move(sink); }
    void SetGamesSource(TGamesSource source);

    // Settings
    const TSubCounterSetting_NEW_v2& Setting(int index) const { return Settings.Counters[Index(index)]; }
    const TSESetting_Common& SESetting() const { return Settings.SESetting; }
    const TKeyBoardKeyAssign& KeyAssign() const { return Settings.KeyAssign; }
    const TGamePadAssign& GamePadAssign() const { return Settings.GamePadAssign; }
    // The settings with the counters' state as it is now.
    TSubCounterSettingSet CurrentSettingSet() const;
    // One counter page's settings take effect: the caption is trimmed, the counter never adds
    // itself, sum and point counters drop automatic targets, and its automatic count stops.
    void ApplyCounterSetting(int index, TSubCounterSetting_NEW_v2 setting);
    void ApplyOperationSetting(const TSESetting_Common& se, const TKeyBoardKeyAssign& keys,
                               const TGamePadAssign& pad);
    // Applies every section of a stored document; the counter state only when asked.
    enum class TApplyStatus { No, Yes };
    void ApplySettingSet(const TSubCounterSettingSet& set, TApplyStatus status);

    // The data files' streams.
    // A copy of the settings document, kept up to date after every settings change.
    const QByteArray& SubCounterSetting_BackupSettingXML_WriteToStream() const { return SettingsCopy; }
    // The settings document with the state as it is now.
    QByteArray SubCounterSetting_DetailToStream() const;
    // False (nothing changed) when the bytes are not a settings document.
    bool SubCounterSetting_LoadFromMemoryStream(const QByteArray& bytes, TApplyStatus ChangeCounterValue);
    QByteArray SubCounterStatus_WriteToStream() const;
    bool SubCounterStatus_LoadFromStream(const QByteArray& bytes);

    // Values. An index outside 0 to 7 reads or writes counter 0.
    std::array<std::int32_t, SubCounterCount> CounterValues() const { return Values; }
    std::int32_t GetNowCounterValue(int index) const { return Values[Index(index)]; }
    // Clamps to 9999 at most and, for the manual method, 0 (or -9999 with negatives) at least.
    void SetNewCounterValue(int index, std::int32_t value);
    TSubCounterStatus GetNowCounterStatus(int index) const;
    void SetNewCounterStatus(int index, TSubCounterStatus status);
    bool AutoCountEnabled(int index) const { return Running[Index(index)]; }
    // The ratio passed to the main window's ratio item: -2000 no ratio base, -1000 no count yet.
    float RatioValue(int index) const { return Ratios[Index(index)]; }
    QString RatioText(int index) const;
    // The games count the ratio of counter `index` divides; none when it has no ratio base.
    std::optional<std::int32_t> RatioBaseGames(int index) const;
    // "手動", "払出" + trigger, "自U" + trigger, "自D" + trigger, "カ合", "ポ計".
    QString ModeText(int index) const;

    // Single counting steps, each returning the sound it asks for (none when its switch is off).
    TSubCounterPlaySEType CountUp(int index);
    TSubCounterPlaySEType CountDown(int index);
    TSubCounterPlaySEType Clear(int index);
    // A key or pad button: up counts up (manual, payout) or starts an automatic count; down
    // counts down or stops an automatic count.
    TSubCounterPlaySEType ButtonUp(int index);
    TSubCounterPlaySEType ButtonDown(int index);

    // Whole actions; each plays at most one sound.
    void MouseButton(int index, TSubCounterMouseButton button);
    // A released character key acts on every counter it is assigned to, then on the selected one.
    void KeyReleased(QChar key);
    void PadButtonUp();
    void PadButtonDown();

    // Engine triggers. A game's payout was settled: `payout` coins in the game at
    // PayoutStartIndex, which started with the signal bits `bonusFlags`; NowGamesIndex is the game
    // running now. Returns the sound the counters asked for (it is played by the game step).
    TSubCounterPlaySEType CountUpTrigger_PayoutCount(std::int32_t NowGamesIndex,
                                                     std::int32_t PayoutStartIndex, bool EnabledFixGamesCount,
                                                     std::int32_t payout, std::uint16_t bonusFlags);
    // A game started: every running automatic count takes one step; one sound for both.
    void GamesCountUp_AutoCount(TSubCounterPlaySEType OtherFuncSEPlayFlag);
    // The games totals changed outside a game (a reset or a load): the ratios follow.
    void RecalcRatios();

    // Selection
    int SelectedIndex() const { return Selected; }
    // Moves by keyboard or pad; false (and no sound) when the move would leave the grid.
    bool MoveSelection(TSubCounterMove move);
    // Chooses a counter with the mouse.
    void SelectByMouse(int index);

    // The strongest of the asked sounds: start, then end, then change.
    static TSubCounterPlaySEType Stronger(TSubCounterPlaySEType a, TSubCounterPlaySEType b);
    static TSEPlayType SoundOf(TSubCounterPlaySEType request);

private:
    static int Index(int index) { return index >= 0 && index < SubCounterCount ? index : 0; }
    TSubCounterPlaySEType Ask(int index, TSubCounterPlaySEType request) const;
    TSubCounterPlaySEType StartByButton(int index);
    TSubCounterPlaySEType Stop(int index);
    void Play(TSubCounterPlaySEType request);
    void PlaySound(TSEPlayType sound);
    // Keeps a sum or point counter from adding itself or automatic counters.
    void ApplyConsistencyRule();
    void RecalcSums();
    float ComputeRatio(int index) const;
    // Recomputes sums and ratios, then tells the listeners what changed.
    void Changed();
    void RegenerateSettingsCopy();

    TSubCounterSettingSet Settings;
    std::array<std::int32_t, SubCounterCount> Values{};
    std::array<bool, SubCounterCount> Running{};
    std::array<float, SubCounterCount> Ratios{};
    // What the listeners were last told.
    std::array<std::int32_t, SubCounterCount> ShownValues{};
    std::array<bool, SubCounterCount> ShownRunning{};
    std::array<float, SubCounterCount> ShownRatios{};
    int Selected = 0;
    QByteArray SettingsCopy;
    TSoundSink Sound;
    TGamesSource Games;
    std::vector<TSubCounterListener*> Listeners;
};
