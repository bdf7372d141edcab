#pragma once

#include "device/devicetypes.h"

#include <array>

// The baud value that selects a speed type's sampling clock, as the vendor driver takes it
// (2400, 4800, 9600); 0 for Unknown.
int DeviceSpeedBaudRate(TDeviceSpeedType type);

// The same clock as libftdi takes it once bit-bang mode is on: libftdi multiplies the value by 4
// in bit-bang mode, so a quarter of the driver's value yields the same divisor on the wire.
int LibFtdiBitBangBaudRate(TDeviceSpeedType type);

// The speed type whose measured rate lies in the accepted window; when several do, the last one
// (in the order 2400, 4800, 9600) wins. Unknown when none does.
// `ratesPerSecond` holds the rates measured for speed types 1, 2 and 3.
TDeviceSpeedType ChooseDeviceSpeedType(const std::array<int, 3>& ratesPerSecond);

// A stored number as a speed type: 1, 2, 3 map to themselves, anything else to Unknown.
TDeviceSpeedType DeviceSpeedTypeFromStored(int value);
