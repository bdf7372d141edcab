/*
 * Picks the scene picture for a bonus flag byte by ranking the four bonus modes in a fixed order
 * and skipping any mode whose picture is switched off.
 */
#include "layout/panellooks.h"

std::optional<TScenePictureType> ChooseScenePictureType(std::uint8_t bonusFlag,
                                                        const TScenePictureEnabled& enabled) {
    const auto isEnabled = [&](TScenePictureType type) { return enabled[static_cast<std::size_t>(type)]; };
    // Only the low four bits count, so a byte of 0x10 alone still means no bonus is running and
    // asks for the normal picture.
    if ((bonusFlag & 0x0F) == 0) {
        if (isEnabled(TScenePictureType::sptNormal))
            return TScenePictureType::sptNormal;
        return std::nullopt;
    }
    struct TBitType {
        std::uint8_t Bit;
        TScenePictureType Type;
    };
    static constexpr TBitType Ranking[] = {{0x01, TScenePictureType::sptBIG},
                                           {0x02, TScenePictureType::sptREG},
                                           {0x04, TScenePictureType::sptART},
                                           {0x08, TScenePictureType::sptOPT}};
    for (const TBitType& entry : Ranking) {
        // Example: flag 0x06 with REG disabled gives ART; a running mode whose picture is off
        // passes the choice to the next ranked one.
        if ((bonusFlag & entry.Bit) != 0 && isEnabled(entry.Type))
            return entry.Type;
    }
    return std::nullopt;
}
