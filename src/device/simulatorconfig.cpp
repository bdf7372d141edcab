/*
 * Builds simulator parameters from a machine configuration. Coins fixed in on pin 1 and out on pin
 * 2, and the three bonus lamps take the input lines that the configuration's pin indices select.
 * An assist time profile is switched on only when the third signal has a line. The file variant
 * reads the configuration and checks that it is usable before building.
 */
#include "device/simulatorconfig.h"

#include "machineconfig/machineconfigfile.h"
#include "machineconfig/machineconfigtables.h"

namespace {

// Assist time when the configuration wires a third signal.
constexpr int ArtOneIn = 600;
constexpr int ArtPayoutPerGame = 8;
constexpr int ArtLengthGames = 50;

// An index outside UsePinInputLines, negative ones included, gives 0, which the simulator treats
// as unwired.
int SignalInputLine(const TXMLMachineConfigSetting& config, TBonusSignalType signal) {
    const std::int32_t index = config.BonusPinSetting[static_cast<size_t>(signal)].UsePinIndex;
    if (index < 0 || index >= static_cast<std::int32_t>(UsePinInputLines.size()))
        return 0;
    return UsePinInputLines[static_cast<size_t>(index)];
}

} // namespace

TSimulatedMachineParams SimulatorParamsFromMachineConfig(const TXMLMachineConfigSetting& config,
                                                         uint32_t seed) {
    TSimulatedMachineParams params;
    params.Seed = seed;
    params.PinCoinIn = 1;
    params.PinCoinOut = 2;
    params.Big.Pin = SignalInputLine(config, bstSignalType1);
    params.Reg.Pin = SignalInputLine(config, bstSignalType2);
    params.Art.Pin = SignalInputLine(config, bstSignalType3);
    // The model's default Art has OneIn 0 and would never be drawn. These values make it 1 in 600,
    // with 50 games at 8 coins, 400 coins in all, since its PayoutTotal stays 0.
    if (params.Art.Pin != 0) {
        params.Art.OneIn = ArtOneIn;
        params.Art.PayoutPerGame = ArtPayoutPerGame;
        params.Art.LengthGames = ArtLengthGames;
    }
    return params;
}

std::optional<TSimulatedMachineParams> SimulatorParamsFromMachineConfigFile(const QString& fileName,
                                                                            uint32_t seed) {
    TXMLMachineConfigSetting config;
    // A file that cannot be read and one that reads but is not usable both give nullopt.
    if (!ReadMachineConfigFromFile(fileName, config) || !config.UsableMachineConfigFile)
        return std::nullopt;
    return SimulatorParamsFromMachineConfig(config, seed);
}
