#pragma once

#include "capture/countervalues.h"
#include "machineconfig/machineconfigsetting.h"

#include <QString>

#include <array>
#include <cstdint>

// The coin difference item shows the difference (OUT minus IN) outside a bonus and, for the
// signal types whose configuration asks for it, the coins of the running bonus. Its caption says
// which: these are the captions.
namespace CoinsInBonusShowTexts {
inline const QString CoinDifference = QStringLiteral("差枚数");
// By signal type BIG, REG, ART, OPT: net coins and paid-out coins of the bonus.
inline const std::array<QString, BonusSignalTypeCount> GetCoins{
    QStringLiteral("獲得枚数(BIG)"), QStringLiteral("獲得枚数(REG)"), QStringLiteral("獲得枚数(ART)"),
    QStringLiteral("獲得枚数(OPT)")};
inline const std::array<QString, BonusSignalTypeCount> PayoutOnly{
    QStringLiteral("払出枚数(BIG)"), QStringLiteral("払出枚数(REG)"), QStringLiteral("払出枚数(ART)"),
    QStringLiteral("払出枚数(OPT)")};
} // namespace CoinsInBonusShowTexts

// CoinsInBonusShowMode without a bonus's coins on show.
inline constexpr std::uint16_t CoinsInBonusShowMode_Difference = 0;

// What the coin difference item and its caption show in one coin display mode.
struct TCoinsInBonusShow {
    // CoinsInBonusShowMode: 0 the difference, else the signal bit of the bonus on show.
    std::uint16_t Mode = CoinsInBonusShowMode_Difference;
    // The signal type (TBonusSignalType) whose coins are shown; -1 for the difference.
    int SignalType = -1;
    TShowCoinCountType CountType = TShowCoinCountType::sccGetCoins;
    QString Caption;
    std::int32_t Value = 0;
};

// The coin display mode for a bonus flag: of the active types that show their coins, BIG before
// REG before ART before OPT.
std::uint16_t CoinsInBonusShowModeFor(std::uint16_t bonusFlag, const TXMLMachineConfigSetting& config);

// The signal type a mode shows the coins of; -1 for the difference and for any other value.
int CoinsInBonusShowSignalType(std::uint16_t mode);

// The value the coin difference item shows in a mode: the difference, or the bonus's net coins or
// paid-out coins as its configuration counts them. Allocates nothing (called at every coin edge).
std::int32_t CoinsInBonusShownValue(std::uint16_t mode, const TCoinsValue_New_c1& coins,
                                    const TXMLMachineConfigSetting& config);

// Value and caption of a mode.
TCoinsInBonusShow CoinsInBonusShowFor(std::uint16_t mode, const TCoinsValue_New_c1& coins,
                                      const TXMLMachineConfigSetting& config);
