#pragma once

#include <QStringView>

#include <array>
#include <cstdint>
#include <optional>

// The choice lists that the index fields of the machine configuration stand for, shared by the
// capture engine, the configuration editor and the log windows. Every list's texts are kept
// here and nowhere else; an index field holds the list position (0 first).

// A contiguous range of valid indexes and what an index outside it is read as.
struct TIndexRule {
    std::int32_t First = 0;
    std::int32_t Last = 0;
    // The list position that every value outside [First, Last] stands for; without one the
    // value is clamped to the nearer end of the range.
    std::optional<std::int32_t> OutsideMeaning;

    constexpr std::int32_t Apply(std::int32_t value) const {
        if (value >= First && value <= Last)
            return value;
        if (OutsideMeaning)
            return *OutsideMeaning;
        return value < First ? First : Last;
    }
    constexpr bool Contains(std::int32_t value) const { return value >= First && value <= Last; }
};

// Returns the list text at `index`, or an empty view for an index outside the list.
template <std::size_t N>
constexpr QStringView ChoiceText(const std::array<QStringView, N>& texts, std::int32_t index) {
    return index >= 0 && static_cast<std::size_t>(index) < N ? texts[static_cast<std::size_t>(index)]
                                                             : QStringView();
}

// Bonus type of a bonus counter (CounterContentTypeIndex).
enum TBonusTypeIndex : std::int32_t {
    btiBIG = 0,
    btiNBB,
    btiSBB,
    btiHBB,
    btiREG,
    btiMID,
    btiART,
    btiAT,
    btiRT,
    btiCT,
    btiSIN,
    btiNEW,
    btiETC,
};
inline constexpr std::array<QStringView, 13> BonusTypeTexts{
    u"ＢＩＧ", u"ＮＢＢ", u"ＳＢＢ", u"ＨＢＢ", u"ＲＥＧ", u"ＭＩＤ", u"ＡＲＴ",
    u"ＡＴ",   u"ＲＴ",   u"ＣＴ",   u"ＳＩＮ", u"ＮＥＷ", u"ＥＴＣ",
};
inline constexpr TIndexRule BonusTypeIndexRule{btiBIG, btiETC, std::nullopt};

// The games count that a "one in so many games" ratio divides (RatioCalcBaseIndex and the
// two combined-ratio bases).
enum TRatioBaseIndex : std::int32_t {
    rbiTotalGames = 0,
    rbiNormalGames,
    rbiSignalType1Games,
    rbiSignalType2Games,
    rbiSignalType3Games,
    rbiAllStartGames,
    rbiNoRatio,
};
inline constexpr std::array<QStringView, 7> RatioBaseTexts{
    u"総ゲーム数",
    u"ゲーム数（通常時累計）",
    u"ゲーム数（ＢＩＧ中累計）",
    u"ゲーム数（ＲＥＧ中累計）",
    u"ゲーム数（ＡＲＴ中累計）",
    u"累計スタート数",
    u"計算しない",
};
// The ratio calculation divides total games for any base outside the list.
inline constexpr TIndexRule RatioBaseIndexRule{rbiTotalGames, rbiNoRatio, rbiTotalGames};

// Input pin of a signal type (UsePinIndex).
enum TUsePinIndex : std::int32_t {
    upiPIN3 = 0,
    upiPIN4,
    upiPIN5,
    upiPIN7,
    upiPIN8,
    upiNotUsed,
    upiExternalInput, // read on the pin-6 line
};
inline constexpr std::array<QStringView, 7> UsePinTexts{
    u"ＰＩＮ３", u"ＰＩＮ４", u"ＰＩＮ５", u"ＰＩＮ７", u"ＰＩＮ８", u"使用しない", u"外部入力",
};
// The input line (1 to 8) that carries each pin choice; 0 for "not used".
inline constexpr std::array<int, 7> UsePinInputLines{3, 4, 5, 7, 8, 0, 6};
// Any other index names no input line, which is what "not used" means; mapping it there keeps
// a stray value from selecting the coin lines or an undefined bit.
inline constexpr TIndexRule UsePinIndexRule{upiPIN3, upiExternalInput, upiNotUsed};

// Pin of a pin-driven virtual OPT signal (SignalON_DetectSignalON_PinIndex): its own list.
enum TOPTPinIndex : std::int32_t {
    opiPIN3 = 0,
    opiPIN4,
    opiPIN5,
    opiPIN7,
    opiPIN8,
    opiExternalInput,
};
inline constexpr std::array<QStringView, 6> OPTPinTexts{
    u"ＰＩＮ３", u"ＰＩＮ４", u"ＰＩＮ５", u"ＰＩＮ７", u"ＰＩＮ８", u"外部入力",
};
inline constexpr TIndexRule OPTPinIndexRule{opiPIN3, opiExternalInput, std::nullopt};

// How the virtual OPT signal turns ON (SignalON_DetectType): coin payout count only.
enum TOPTDetectType : std::int32_t {
    odtCoinPayoutCount = 0,
};
inline constexpr std::array<QStringView, 1> OPTDetectTypeTexts{u"コイン払出回数"};
inline constexpr TIndexRule OPTDetectTypeRule{odtCoinPayoutCount, odtCoinPayoutCount, std::nullopt};

// The bonus counter that a signal-ON count goes to (CounterUp_SignalOn_UpCounterIndex).
inline constexpr TIndexRule UpCounterIndexRule{0, 5, std::nullopt};

// What the counted bonus counter's display does (CounterUp_SignalOn_CounterBlinkTypeIndex).
enum TCounterBlinkTypeIndex : std::int32_t {
    cbiBlinkUntilOFF = 0,
    cbiBlinkCount,
    cbiLitUntilOFF,
    cbiNone,
};
inline constexpr std::array<QStringView, 4> CounterBlinkTypeTexts{
    u"ボーナス信号がOFFするまで点滅継続",
    u"指定回数点滅",
    u"ボーナス信号がOFFするまで点灯継続",
    u"点灯および点滅しない",
};
// Every value outside the list (the missing-key default 4 among them) means "neither".
inline constexpr TIndexRule CounterBlinkTypeIndexRule{cbiBlinkUntilOFF, cbiNone, cbiNone};

// Number of blinks minus one (CounterUp_SignalOn_CounterBlinkCount and
// CounterUp_PayoutCount_CounterBlinkCount).
inline constexpr std::array<QStringView, 9> CounterBlinkCountTexts{
    u"１回点滅", u"２回点滅", u"３回点滅", u"４回点滅", u"５回点滅",
    u"６回点滅", u"７回点滅", u"８回点滅", u"９回点滅",
};
inline constexpr TIndexRule CounterBlinkCountRule{0, 8, std::nullopt};

// What turns a signal OFF in expert mode (ExpertMode_SignalOFF_DetectTypeIndex).
enum TSignalOFFDetectTypeIndex : std::int32_t {
    sodPinOFF = 0,
    sodGamesStartSignalOFF,
};
inline constexpr std::array<QStringView, 2> SignalOFFDetectTypeTexts{
    u"実信号PINがOFFになった時",
    u"スタート時、実信号PINが指定回数連続してOFFだった時",
};
inline constexpr TIndexRule SignalOFFDetectTypeIndexRule{sodPinOFF, sodGamesStartSignalOFF, std::nullopt};

inline constexpr std::array<QStringView, 2> CounterUpTimingTexts{
    u"ボーナス信号がONになった時",
    u"ボーナス信号がOFFになった時の獲得枚数又は払出枚数で判断する",
};
inline constexpr TIndexRule CounterUpTimingRule{0, 1, std::nullopt};

inline constexpr std::array<QStringView, 2> PayoutCheckAfterCheckTexts{
    u"ボーナス信号がOFFになった時の獲得枚数",
    u"ボーナス信号がOFFになった時の払出枚数",
};
inline constexpr TIndexRule PayoutCheckAfterCheckRule{0, 1, std::nullopt};

inline constexpr std::array<QStringView, 2> ShowCoinCountTexts{u"獲得枚数", u"払出枚数"};
inline constexpr TIndexRule ShowCoinCountRule{0, 1, std::nullopt};

// Correction of the gained coins at bonus start (Job_BonusStart_GetCoinsFix_FixType).
enum TGetCoinsFixType : std::int32_t {
    gcfNone = 0,
    gcfAddFixValue,
    gcfAddPayoutAtSignalON,
};
inline constexpr std::array<QStringView, 3> GetCoinsFixTypeTexts{
    u"補正しない",
    u"指定枚数を加算",
    u"ボーナス信号ON時点の払出枚数を加算",
};
inline constexpr TIndexRule GetCoinsFixTypeRule{gcfNone, gcfAddPayoutAtSignalON, std::nullopt};

// Bonus end handling when the counter that counted is of bonus type SIN
// (Job_BonusEnd_PayoutCount_BonusSIN_ProcessingMethodType).
enum TBonusSINProcessingMethod : std::int32_t {
    bspFollowResetSetting = 0,
    bspNoResetNoFix,
    bspNoResetWithFix,
};
inline constexpr std::array<QStringView, 3> BonusSINProcessingMethodTexts{
    u"ゲーム数リセット設定に従う",
    u"ゲーム数リセットは行わない / ゲーム数の補正処理は行わない",
    u"ゲーム数リセットは行わない / ゲーム数の補正処理を行う",
};
inline constexpr TIndexRule BonusSINProcessingMethodRule{bspFollowResetSetting, bspNoResetWithFix,
                                                         std::nullopt};

// Detection delay step of the next-game and signal ON/OFF detection.
inline constexpr TIndexRule SignalDetectDelayStepRule{0, 10, std::nullopt};

// Each rule covers exactly its list.
static_assert(BonusTypeTexts.size() == BonusTypeIndexRule.Last + 1);
static_assert(RatioBaseTexts.size() == RatioBaseIndexRule.Last + 1);
static_assert(UsePinTexts.size() == UsePinIndexRule.Last + 1 &&
              UsePinInputLines.size() == UsePinTexts.size());
static_assert(OPTPinTexts.size() == OPTPinIndexRule.Last + 1);
static_assert(OPTDetectTypeTexts.size() == OPTDetectTypeRule.Last + 1);
static_assert(CounterBlinkTypeTexts.size() == CounterBlinkTypeIndexRule.Last + 1);
static_assert(CounterBlinkCountTexts.size() == CounterBlinkCountRule.Last + 1);
static_assert(SignalOFFDetectTypeTexts.size() == SignalOFFDetectTypeIndexRule.Last + 1);
static_assert(CounterUpTimingTexts.size() == CounterUpTimingRule.Last + 1);
static_assert(PayoutCheckAfterCheckTexts.size() == PayoutCheckAfterCheckRule.Last + 1);
static_assert(ShowCoinCountTexts.size() == ShowCoinCountRule.Last + 1);
static_assert(GetCoinsFixTypeTexts.size() == GetCoinsFixTypeRule.Last + 1);
static_assert(BonusSINProcessingMethodTexts.size() == BonusSINProcessingMethodRule.Last + 1);
