#pragma once

#include "machineconfig/machineconfigsetting.h"

#include <QString>

#include <vector>

// The settings of a new configuration: what the configuration editor's reset sets, completed with
// the values that its save writes for fields no control holds (9999 for the two payout-count
// keys, each signal type's exclusion of itself off, zero for the OPT signal's pin).
TXMLMachineConfigSetting MachineConfigResetSetting();

// Configurations for common machine types, shipped in resources/machineconfig/ and used by the
// simulated machine and the tests.
struct TMachineConfigSample {
    QString FileName; // bare file name with the ".rlbkmc" extension
    TXMLMachineConfigSetting Setting;
};

std::vector<TMachineConfigSample> MachineConfigSamples();
