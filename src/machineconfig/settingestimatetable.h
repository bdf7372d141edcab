#pragma once

#include "machineconfig/machineconfigtables.h"

#include <QString>

#include <array>
#include <cstdint>

// The setting estimation table of a machine configuration: for each observed element (a bonus
// counter, a combined ratio or a sub counter) the probability of that element under each machine
// setting, as the denominator x of 1/x, and the prior weight of each setting. Files of the
// original format have no such section; the writer adds it only when the table has elements.

inline constexpr int SettingEstimateElementCapacity = 12;
inline constexpr int SettingEstimateSettingCount = 6; // machine settings 1 to 6

// What an element counts (Element n "_Source").
enum TSettingEstimateSource : std::int32_t {
    sesNone = 0,           // read for a value outside the list: the element is never used
    sesBonusCounter1 = 1,  // 1-6: bonus counters 1 to 6
    sesCombinedRatio1 = 7, // 7-8: combined ratios 1 and 2
    sesSubCounter1 = 9,    // 9-16: sub counters 1 to 8
    sesLast = 16,
};
inline constexpr TIndexRule SettingEstimateSourceRule{sesBonusCounter1, sesLast, sesNone};

// The games an element's count is taken over (Element n "_BaseType").
enum TSettingEstimateBaseType : std::int32_t {
    sebOwnRatioBase = 0, // the games its own ratio divides, as the ratio display computes it
    sebTotalGames = 1,   // total games
};
inline constexpr TIndexRule SettingEstimateBaseTypeRule{sebOwnRatioBase, sebTotalGames, sebOwnRatioBase};
inline constexpr TIndexRule SettingEstimateElementCountRule{0, SettingEstimateElementCapacity, std::nullopt};

struct TSettingEstimateElement {
    QString Name;
    std::int32_t Source = sesNone;                                 // TSettingEstimateSource
    std::int32_t BaseType = sebOwnRatioBase;                       // TSettingEstimateBaseType
    std::array<double, SettingEstimateSettingCount> Denominator{}; // x of 1/x per setting; used only above 1

    bool operator==(const TSettingEstimateElement&) const = default;
};

struct TSettingEstimateTable {
    std::int32_t ElementCount = 0; // elements 0 .. ElementCount-1 are in force
    std::array<TSettingEstimateElement, SettingEstimateElementCapacity> Elements{};
    // Weight of each setting before anything is observed. 1 each unless the file says otherwise,
    // so a file without the section reads as a default-constructed table.
    std::array<double, SettingEstimateSettingCount> PriorWeight{1.0, 1.0, 1.0, 1.0, 1.0, 1.0};

    bool operator==(const TSettingEstimateTable&) const = default;
};

// Names of the keys, shared by the reader, the writer and the configuration editor.
namespace SettingEstimateKeys {

inline const QString Section = QStringLiteral("SettingEstimate");
inline const QString ElementCount = QStringLiteral("ElementCount");
inline QString ElementKey(int Element, const char* Suffix) {
    return QStringLiteral("Element%1_").arg(Element) + QLatin1String(Suffix);
}
inline QString PriorWeightKey(int Setting) {
    return QStringLiteral("PriorWeight%1").arg(Setting);
}
inline constexpr double PriorWeightDefault = 1.0;
inline constexpr double DenominatorDefault = 0.0; // a missing denominator leaves its element unused

// Visits the keys in the order they are written (the visitor interface of MachineConfigKeys, plus
// Float(Section, Key, double& Field, double Default)). Elements past ElementCount are not visited,
// so the reader must visit ElementCount first and the writer writes only the elements in force.
template <typename TTable, typename TVisitor> void VisitKeys(TTable& T, TVisitor& V) {
    V.Index(Section, ElementCount, T.ElementCount, 0, SettingEstimateElementCountRule);
    for (int i = 1; i <= T.ElementCount; ++i) {
        auto& e = T.Elements[static_cast<std::size_t>(i - 1)];
        V.String(Section, ElementKey(i, "Name"), e.Name, QString());
        V.Index(Section, ElementKey(i, "Source"), e.Source, sesNone, SettingEstimateSourceRule);
        V.Index(Section, ElementKey(i, "BaseType"), e.BaseType, sebOwnRatioBase, SettingEstimateBaseTypeRule);
        for (int s = 1; s <= SettingEstimateSettingCount; ++s)
            V.Float(Section, ElementKey(i, "Setting") + QString::number(s),
                    e.Denominator[static_cast<std::size_t>(s - 1)], DenominatorDefault);
    }
    for (int s = 1; s <= SettingEstimateSettingCount; ++s)
        V.Float(Section, PriorWeightKey(s), T.PriorWeight[static_cast<std::size_t>(s - 1)],
                PriorWeightDefault);
}

} // namespace SettingEstimateKeys

// Brings a table read from a file into range: a denominator that is not a finite number becomes 0
// (its element unused), a prior weight that is negative or not finite becomes 1, and weights that
// are all 0 become all 1.
void NormaliseSettingEstimateTable(TSettingEstimateTable& Table);

// The text of a source for lists ("ボーナス1", "合算確率1", "サブカウンタ1"); empty for none.
QString SettingEstimateSourceText(std::int32_t Source);
