#include "capture/counterdisplaystate.h"

TCounterBlinkType BlinkTypeFromSnapshot(std::uint8_t savedBlinkType) {
    switch (savedBlinkType) {
    case static_cast<std::uint8_t>(TCounterBlinkType::cbtAlwaysON):
        return TCounterBlinkType::cbtAlwaysON;
    case static_cast<std::uint8_t>(TCounterBlinkType::cbtAlwaysBlink):
        return TCounterBlinkType::cbtAlwaysBlink;
    default:
        return TCounterBlinkType::cbtNormal;
    }
}

TCounterImageType ImageTypeFromSnapshot(std::uint8_t savedImageType) {
    if (savedImageType <= static_cast<std::uint8_t>(TCounterImageType::citPayoutCheck))
        return static_cast<TCounterImageType>(savedImageType);
    return TCounterImageType::citNormal;
}
