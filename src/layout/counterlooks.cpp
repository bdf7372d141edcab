/*
 * Default digit image sets per display state, and the clamped display column a counter draws its
 * value in.
 */
#include "layout/counterlooks.h"

std::array<int, CounterImageTypeCount> DefaultCounterImageIndices(TCounterGroupType group) {
    if (group == TCounterGroupType::cgtInBonus)
        return {0, 0, 0, 0, 4};
    return {0, 3, 3, 0, 4};
}

std::array<int, CounterImageTypeCount> DefaultRatioImageIndices() {
    return {0, 0, 0, 0, 0};
}

int CounterStateColumn(TCounterGroupType group, TCounterImageType imageType,
                       TCounterInBonusType inBonusType) {
    // Out-of-range enum values are clamped to the first or last column.
    const int column = group == TCounterGroupType::cgtInBonus ? EnumIndex(inBonusType) : EnumIndex(imageType);
    return std::clamp(column, 0, CounterImageTypeCount - 1);
}
