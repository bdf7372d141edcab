#pragma once

#include "device/simulatedmachine.h"
#include "machineconfig/machineconfigsetting.h"

#include <QString>

#include <cstdint>
#include <optional>

// The simulated machine wired the way a machine configuration expects it: coins in on pin 1 and
// out on pin 2, the lamps of signal types 1, 2 and 3 (mainly BIG, REG and ART) on the pins the
// configuration names for them, unwired where it uses none. Odds and payouts are the model's
// defaults; an assist time lamp plays only when signal type 3 is wired.
TSimulatedMachineParams SimulatorParamsFromMachineConfig(const TXMLMachineConfigSetting& config,
                                                         uint32_t seed);

// The same from a machine configuration file; nothing when the file cannot be read or is not a
// usable configuration.
std::optional<TSimulatedMachineParams> SimulatorParamsFromMachineConfigFile(const QString& fileName,
                                                                            uint32_t seed);
