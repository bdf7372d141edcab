#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

class TXmlIniFile;

inline constexpr int SubCounterCount = 8;
inline constexpr std::int32_t SubCounterValueMax = 9999;
inline constexpr std::int32_t SubCounterValueMin = -9999;
// Payout trigger values run from 1 to this many coins.
inline constexpr std::int32_t SubCounterPayoutTriggerMax = 18;
// The automatic up limit and down start value: at least 2, at most what the value can show.
inline constexpr std::int32_t SubCounterAutoLimitMin = 2;
inline constexpr std::int32_t SubCounterAutoLimitMax = SubCounterValueMax;
inline constexpr std::int32_t SubCounterPointMagMin = -10;
inline constexpr std::int32_t SubCounterPointMagMax = 10;

enum class TSubCounterTriggerType : std::uint8_t {
    scttManual = 0,
    scttPayoutCount = 1,
    scttAutoCountUp = 2,
    scttAutoCountDown = 3,
    scttCounterValueSum = 4,
    scttPointMagSum = 5,
};
inline constexpr int SubCounterTriggerTypeCount = 6;

// The games total a ratio divides. The stored number is the position in the settings list, so
// positions 5 to 7 ("BIG中ゲーム数", "REG中ゲーム数", "AT/ART中ゲーム数") name the totals of
// signal types 1, 2 and 3; scrcbtModeNormalTotal is kept for files that store 8.
enum class TSubCounterRatioCalcBaseType : std::uint8_t {
    scrcbtNone = 0,
    scrcbtAllStartGames = 1,
    scrcbtTotalGames = 2,
    scrcbtGames1stTotal = 3,
    scrcbtGames2ndTotal = 4,
    scrcbtModeBIGTotal = 5,
    scrcbtModeREGTotal = 6,
    scrcbtModeARTTotal = 7,
    scrcbtModeNormalTotal = 8,
};
inline constexpr int SubCounterRatioBaseListCount = 8;

// The sound a counting step asks for.
enum class TSubCounterPlaySEType : std::uint8_t {
    scpseNone = 0,
    scpseAutoCountStart = 1,
    scpseCountUpDown = 2,
    scpseAutoCountEndClear = 3,
};

// The sounds the player plays; Stop ends a sound that plays.
enum class TSEPlayType : std::uint8_t {
    Stop = 0,
    SEPlayCountStart = 1,
    SEPlayCountUpDonw = 2,
    SEPlayCountEnd = 3,
    SEPlayCoursorMove = 4,
};

struct TSubCounterSetting_NEW_v2 {
    QString CounterCaption;
    TSubCounterTriggerType CounterTriggerType = TSubCounterTriggerType::scttManual;
    TSubCounterRatioCalcBaseType CounterRatioCalcBaseType = TSubCounterRatioCalcBaseType::scrcbtNone;
    bool Manual_EnableMinusValue = false;
    std::int32_t PayoutCount_TriggerValue = 1;
    bool PayoutCount_ExceptBonusMode_BIG = false;
    bool PayoutCount_ExceptBonusMode_REG = false;
    bool PayoutCount_ExceptBonusMode_ART = false;
    bool PayoutCount_ExceptBonusMode_OPT = false;
    std::int32_t AutoCountUp_TriggerValue = 1;
    bool AutoCountUp_NoReWrite = false;
    std::int32_t AutoCountUp_MaxValue = 16;
    bool AutoCountUp_MaxToReset = false;
    std::int32_t AutoCountDown_TriggerValue = 1;
    bool AutoCountDown_NoReWrite = false;
    std::int32_t AutoCountDown_StartValue = 16;
    bool AutoCountDown_CountStartInNextGame = false;
    std::array<bool, SubCounterCount> CounterValueSum_CalcTargetCounter{};
    std::array<std::int32_t, SubCounterCount> PointMagSum_CounterPointMag{};
    bool SE_Enable_Start = false;
    bool SE_Enable_ValueIncDec = false;
    bool SE_Enable_EndClear = false;

    // The payout method's exclusion mask: bit 0 signal type 1, bit 1 type 2, bit 2 type 3, bit 3 OPT.
    std::uint16_t ExceptBonusMask() const;

    bool operator==(const TSubCounterSetting_NEW_v2&) const = default;
};

struct TSubCounterStatus {
    std::int32_t CounterValue = 0;
    bool AutoCountEnabled = false;

    bool operator==(const TSubCounterStatus&) const = default;
};

// Key indexes: 0 no key, 1-10 the digit keys "0"-"9", 11-36 the letter keys "a"-"z".
inline constexpr int SubCounterKeyIndexCount = 37;
inline constexpr int SubCounterKeyAssignCount = 2 * SubCounterCount + 2;
inline constexpr int SubCounterSelectedUpKeySlot = 2 * SubCounterCount;
inline constexpr int SubCounterSelectedDownKeySlot = 2 * SubCounterCount + 1;

// The key index of a character (case ignored); 0 for any other character.
int SubCounterKeyIndexOf(QChar c);

// Up and down key of sub counters 1 to 8 (slots 2n and 2n + 1), then the selected counter's keys.
struct TKeyBoardKeyAssign {
    TKeyBoardKeyAssign();
    std::array<std::int32_t, SubCounterKeyAssignCount> Keys{};

    bool operator==(const TKeyBoardKeyAssign&) const = default;
};

struct TGamePadAssign {
    bool UseGamePad = false;
    std::int32_t GamePadID = 0; // 0 or 1
    bool UsePOV = false;
    std::int32_t ButtonCountUpIndex = 0; // 0-7
    std::int32_t ButtonCountDownIndex = 1;

    std::uint32_t ButtonCountUpBit() const { return 1u << ButtonCountUpIndex; }
    std::uint32_t ButtonCountDownBit() const { return 1u << ButtonCountDownIndex; }

    bool operator==(const TGamePadAssign&) const = default;
};
inline constexpr int SubCounterGamePadCount = 2;
inline constexpr int SubCounterGamePadButtonCount = 8;

struct TSESetting_Common {
    bool SE_Enabled_CursorMove = false;
    bool SE_Enabled_SubCounterClicked = false;

    bool operator==(const TSESetting_Common&) const = default;
};

// Everything the settings document holds.
struct TSubCounterSettingSet {
    TSubCounterSettingSet();

    TSESetting_Common SESetting;
    TKeyBoardKeyAssign KeyAssign;
    TGamePadAssign GamePadAssign;
    std::array<TSubCounterSetting_NEW_v2, SubCounterCount> Counters;
    std::array<TSubCounterStatus, SubCounterCount> Status{};

    bool operator==(const TSubCounterSettingSet&) const = default;
};

// The settings document "SubCounterSetting" (file extension ".SubCounterSetting").
namespace SubCounterSettingDocument {

inline const QString RootTag = QStringLiteral("SubCounterSetting");
inline const QString FileExtension = QStringLiteral(".SubCounterSetting");

// Reads every key, taking the default for what is missing or out of range.
TSubCounterSettingSet Read(const TXmlIniFile& ini);
void Write(TXmlIniFile& ini, const TSubCounterSettingSet& set);

QByteArray ToBytes(const TSubCounterSettingSet& set);
// Nothing when the bytes are not a settings document of this kind.
std::optional<TSubCounterSettingSet> FromBytes(const QByteArray& bytes);

std::optional<TSubCounterSettingSet> LoadFile(const QString& path, QString* error = nullptr);
bool SaveFile(const TSubCounterSettingSet& set, const QString& path, QString* error = nullptr);

} // namespace SubCounterSettingDocument

// The counter state text of the data files: UTF-8 with a byte-order mark, CR LF lines
// "SubCounter<n>Value=<value>" and "SubCounter<n>AutoCountEnabled=<-1|0>" for n = 1 to 8.
namespace SubCounterStatusText {
QByteArray Encode(const std::array<TSubCounterStatus, SubCounterCount>& status);
// Lines that are missing or unreadable leave the counter at value 0, not running; values are
// clamped to the counter range. Nothing when the bytes hold no line of this kind at all.
std::optional<std::array<TSubCounterStatus, SubCounterCount>> Decode(const QByteArray& bytes);
} // namespace SubCounterStatusText
