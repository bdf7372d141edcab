/*
 * Repairs a setting estimation table in place after it is read, and turns a source number into its
 * text for lists; neither function keeps any state.
 */
#include "machineconfig/settingestimatetable.h"

#include <algorithm>
#include <cmath>

void NormaliseSettingEstimateTable(TSettingEstimateTable& Table) {
    // The count goes through its index rule, but the loop below still repairs the denominators of
    // all twelve elements, including those not in force.
    Table.ElementCount = SettingEstimateElementCountRule.Apply(Table.ElementCount);
    for (TSettingEstimateElement& element : Table.Elements) {
        for (double& x : element.Denominator) {
            if (!std::isfinite(x))
                x = SettingEstimateKeys::DenominatorDefault;
        }
    }
    for (double& w : Table.PriorWeight) {
        if (!std::isfinite(w) || w < 0.0)
            w = SettingEstimateKeys::PriorWeightDefault;
    }
    // Runs after the repair above, so only weights read as exactly 0 reach it; six zeros would
    // give every setting zero prior weight.
    if (std::all_of(Table.PriorWeight.begin(), Table.PriorWeight.end(), [](double w) { return w == 0.0; }))
        Table.PriorWeight.fill(SettingEstimateKeys::PriorWeightDefault);
}

QString SettingEstimateSourceText(std::int32_t Source) {
    // Example: Source 8 lies in 7 to 8 and gives 合算確率2.
    if (Source >= sesBonusCounter1 && Source < sesCombinedRatio1)
        return QStringLiteral("ボーナス%1").arg(Source - sesBonusCounter1 + 1);
    if (Source >= sesCombinedRatio1 && Source < sesSubCounter1)
        return QStringLiteral("合算確率%1").arg(Source - sesCombinedRatio1 + 1);
    if (Source >= sesSubCounter1 && Source <= sesLast)
        return QStringLiteral("サブカウンタ%1").arg(Source - sesSubCounter1 + 1);
    return QString();
}
