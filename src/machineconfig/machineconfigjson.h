#pragma once

#include "machineconfig/machineconfigsetting.h"

#include <QJsonObject>

// The record as a JSON object for inspection: every field under its record name, sub-records as
// objects, arrays as arrays, indexes and enumerations as numbers, ratios as their widened
// single-precision values.
QJsonObject MachineConfigToJson(const TXMLMachineConfigSetting& Setting);
