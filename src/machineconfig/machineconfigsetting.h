#pragma once

#include "machineconfig/settingestimatetable.h"

#include <QString>

#include <array>
#include <cstdint>

// The machine configuration record: how the capture engine reads one model of slot machine.
// A default-constructed record has every field zero or empty (the setting estimate's prior weights
// aside, which are 1); the file reader fills it.

inline constexpr int MachineSettingCount = 6;    // machine settings 1 to 6 (RatioSetting)
inline constexpr int BonusCounterCount = 6;      // bonus counters 1 to 6
inline constexpr int BonusSignalTypeCount = 4;   // signal types 1 to 3 and the virtual OPT signal
inline constexpr int BonusHitZoneCount = 25;     // zone entries in the record
inline constexpr int BonusHitZoneFileCount = 24; // entries 0 to 23 are stored; 24 is the end marker
inline constexpr std::int32_t BonusHitZoneFirstStart = 1;
inline constexpr std::int32_t BonusHitZoneEndMarker = 10000; // also the start of a free entry

// Positions in BonusPinSetting.
enum TBonusSignalType : int {
    bstSignalType1 = 0, // mainly BIG
    bstSignalType2 = 1, // mainly REG
    bstSignalType3 = 2, // mainly AT/ART
    bstSignalOPT = 3,   // virtual signal judged from coin payouts
};

// When a signal type counts a bonus.
enum class TCounterUpTimingType : std::uint8_t {
    cutSignalON = 0,    // count on the bonus counter chosen, when the signal turns ON
    cutPayoutCheck = 1, // decide the counter from the coins when the signal turns OFF
};

// Which coins the decision at signal OFF looks at.
enum class TPayoutCheckAfterCheckType : std::uint8_t {
    pacGetCoins = 0,    // net coins gained during the signal
    pacPayoutCoins = 1, // coins paid out during the signal
};

// Which coins the games display shows during the bonus.
enum class TShowCoinCountType : std::uint8_t {
    sccGetCoins = 0,
    sccPayoutCoins = 1,
};

struct TRatioSettingItem {
    float Ratio = 0.0F; // expected payout percentage
    bool RatioEnable = false;

    bool operator==(const TRatioSettingItem&) const = default;
};

struct TGamesCounterSetting {
    QString AllStartGamesCaption;
    QString TotalGamesCaption;
    QString NowGames1stCaption;
    QString NowGames2ndCaption;

    bool operator==(const TGamesCounterSetting&) const = default;
};

struct TBonusCounterType {
    QString CounterCaption;
    std::int32_t CounterContentTypeIndex = 0; // TBonusTypeIndex
    std::int32_t RatioCalcBaseIndex = 0;      // TRatioBaseIndex
    bool BonusRatioCalc1AddingUpItem = false;
    bool BonusRatioCalc2AddingUpItem = false;

    bool operator==(const TBonusCounterType&) const = default;
};

struct TBonusCounterSetting {
    std::array<TBonusCounterType, BonusCounterCount> CounterSetting{};
    std::int32_t BonusRatioCalc1_CalcBaseIndex = 0; // TRatioBaseIndex
    std::int32_t BonusRatioCalc2_CalcBaseIndex = 0; // TRatioBaseIndex

    bool operator==(const TBonusCounterSetting&) const = default;
};

// Bonus counter k counts up when the judged coins reach ThresholdValue and the pair is enabled.
struct TPayoutCountThreshold {
    std::int32_t ThresholdValue = 0;
    bool ThresholdEnable = false;

    bool operator==(const TPayoutCountThreshold&) const = default;
};

struct TBonusPinSetting {
    std::int32_t UsePinIndex = 0; // TUsePinIndex
    bool Except_BonusPinSignalBIG = false;
    bool Except_BonusPinSignalREG = false;
    bool Except_BonusPinSignalART = false;
    std::int32_t ExpertMode_SignalOFF_DetectTypeIndex = 0; // TSignalOFFDetectTypeIndex
    std::int32_t ExpertMode_SignalOFF_Type_PayoutCount_CheckGames = 0;
    std::int32_t ExpertMode_SignalOFF_Type_PayoutCount_PayedGames = 0;
    std::int32_t ExpertMode_SignalOFF_Type_GamesStartSignalOFF_CheckCount = 0;
    TCounterUpTimingType CounterUpTiming_TypeIndex = TCounterUpTimingType::cutSignalON;
    TPayoutCheckAfterCheckType CounterUp_PayoutCheck_AfterCheckType = TPayoutCheckAfterCheckType::pacGetCoins;
    std::int32_t CounterUp_SignalOn_UpCounterIndex = 0;        // bonus counter 0 to 5
    std::int32_t CounterUp_SignalOn_CounterBlinkTypeIndex = 0; // TCounterBlinkTypeIndex
    std::int32_t CounterUp_SignalOn_CounterBlinkCount = 0;     // blinks minus one
    std::array<TPayoutCountThreshold, BonusCounterCount> CounterUp_PayoutCount{};
    std::int32_t CounterUp_PayoutCount_CounterBlinkCount = 0; // blinks minus one
    bool Job_BonusStart_ResetNowGames1st = false;
    bool Job_BonusStart_ResetNowGames2nd = false;
    bool Job_BonusStart_DisabledSlumpGraphSeparator = false;
    bool Job_BonusStart_ShowGetCoinsInBonus = false;
    TShowCoinCountType Job_BonusStart_ShowCoinCountType = TShowCoinCountType::sccGetCoins;
    std::int32_t Job_BonusStart_GetCoinsFix_FixType = 0; // TGetCoinsFixType
    std::int32_t Job_BonusStart_GetCoinsFix_FixValue = 0;
    bool Job_InBonus_CountUpTotalGames = false;
    bool Job_InBonus_CountUpNowGames1st = false;
    bool Job_InBonus_CountUpNowGames2nd = false;
    bool Job_BonusEnd_ResetNowGames1st = false;
    bool Job_BonusEnd_ResetNowGames2nd = false;
    bool Job_BonusEnd_CheckPayoutCount_NotReached_NoReset = false;
    std::int32_t Job_BonusEnd_PayoutCount_BonusSIN_ProcessingMethodType = 0; // TBonusSINProcessingMethod

    bool operator==(const TBonusPinSetting&) const = default;
};

struct TBonusOPTDetectSetting {
    bool DetectExceptPIN_BIG = false;
    bool DetectExceptPIN_REG = false;
    bool DetectExceptPIN_ART = false;
    std::int32_t SignalON_DetectType = 0;              // TOPTDetectType
    std::int32_t SignalON_DetectSignalON_PinIndex = 0; // TOPTPinIndex
    std::int32_t SignalON_CheckGamesLength = 0;
    std::int32_t SignalON_ThresholdCount = 0;
    std::int32_t SignalOFF_CheckGamesLength = 0;
    std::int32_t SignalOFF_ThresholdCount = 0;

    bool operator==(const TBonusOPTDetectSetting&) const = default;
};

// Detection delay steps, 0 to 10 each.
struct TSignalDetectTimingSetting {
    bool UseSignalDetectTimingSetting = false;
    std::int32_t GamesStartDetect_DetectIndex = 0;
    std::int32_t SignalBIG_ON_DetectIndex = 0;
    std::int32_t SignalBIG_OFF_DetectIndex = 0;
    std::int32_t SignalREG_ON_DetectIndex = 0;
    std::int32_t SignalREG_OFF_DetectIndex = 0;
    std::int32_t SignalART_ON_DetectIndex = 0;
    std::int32_t SignalART_OFF_DetectIndex = 0;
    bool SignalReCheckAfterBonus_Enabled = false;

    bool operator==(const TSignalDetectTimingSetting&) const = default;
};

struct TBonusChainCountUPSetting {
    bool BonusChainCountUPEnabled = false;
    bool CountUpEnabled_SignalBIG = false;
    bool CountUpEnabled_SignalREG = false;
    bool CountUpEnabled_SignalART = false;
    bool CountUpEnabled_SignalOPT = false;
    std::int32_t ResetWaitGames = 0;

    bool operator==(const TBonusChainCountUPSetting&) const = default;
};

// A games zone runs from its start to the next zone's start minus one.
struct TBonusHitZoneItem {
    std::int32_t ZoneStartGame = 0;
    QString ZoneName;

    bool operator==(const TBonusHitZoneItem&) const = default;
};

// Bare file names: the layout in the Layout folder, the memo text in the PlayMemo folder.
struct TAdditionalLoadFilesSetting {
    QString LayoutFileName;
    QString MachineInfoMemoFileName;

    bool operator==(const TAdditionalLoadFilesSetting&) const = default;
};

struct TXMLMachineConfigSetting {
    bool UsableMachineConfigFile = false; // a file passed the header check and was read
    QString MachineName;
    QString MachineConfigMemo;
    std::array<TRatioSettingItem, MachineSettingCount> RatioSetting{};
    TGamesCounterSetting GamesCounter;
    TBonusCounterSetting BonusCounter;
    bool BonusPinUseExpertMode = false;
    std::array<TBonusPinSetting, BonusSignalTypeCount> BonusPinSetting{}; // indexed by TBonusSignalType
    bool BonusPinUseOPTDetect = false;
    TBonusOPTDetectSetting BonusPinOPTDetectSetting;
    bool GamesCountAdd_Normal_NowGames2nd = false;
    TSignalDetectTimingSetting SignalDetectTimingSetting;
    TBonusChainCountUPSetting BonusChainCountUPSetting;
    std::array<TBonusHitZoneItem, BonusHitZoneCount> BonusHitZoneItem{}; // sorted by start
    std::array<bool, BonusCounterCount> BonusHitZoneCounterCalcTargetEnabled{};
    TAdditionalLoadFilesSetting AdditionalLoadFiles;
    TSettingEstimateTable SettingEstimate; // our own section, after every other one

    bool operator==(const TXMLMachineConfigSetting&) const = default;
};

// One row of the configuration file chooser.
struct TMachineConfigFileInfo {
    QString FileName;
    QString MachineName;
    QString ConfigMemo;
    QString AdditionalLayoutFile;

    bool operator==(const TMachineConfigFileInfo&) const = default;
};

inline constexpr int MachineConfigFileInfoCapacity = 1024; // rows the chooser holds
