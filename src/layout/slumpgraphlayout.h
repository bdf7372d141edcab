#pragma once

#include "capture/countervalues.h"
#include "layout/slumpgraphlooks.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

class TCaptureLogs;

// What the slump graph is drawn from: the bonus log, the bonus types of the six bonus counters
// and the live games since the last bonus with their hundred-games mode words.
struct TSlumpGraphSource {
    const TCaptureLogs* Logs = nullptr;                             // none: no bonus yet
    std::array<std::int32_t, BonusCounterCount> CounterBonusType{}; // bonus type index 0 … 12
    std::int32_t NowGames1st = 0;
    TBonusModeLog100Games NowModeLog;
};

// One bonus the graph shows, taken from its start row.
struct TSlumpGraphBonus {
    std::int32_t BonusLogIndex = 0;
    std::uint16_t SignalType = 0; // one signal bit
    std::uint16_t JudgeStatus = 0;
    std::int32_t StartGames = 0; // games counter 1 when it started
    TBonusModeLog100Games ModeLog;
    std::uint16_t ChainIndex = 0;
    std::uint16_t ChainCount = 0;
};

// The bonuses the graph shows, newest first, at most looks.ShowBonusMaxCount: start rows whose
// signal type opens a section, without the missed ones or those counted on a SIN counter when the
// settings hide them. The walk stops at the last bonus it needs.
std::vector<TSlumpGraphBonus> SelectSlumpGraphBonuses(const TSlumpGraphSource& source,
                                                      const TSlumpGraphLooks& looks,
                                                      TSlumpGraphSeparators separators);

// Games chips a run of games fills: one per started hundred, at most maxChips.
int SlumpGraphChipCount(std::int32_t games, int maxChips);

// The colour of an empty games chip at position k of its row with the gradation settings.
TArgb SlumpGraphEmptyChipColour(const TSlumpGraphLooks& looks, int k);

// The graph as a list of drawing steps on a transparent picture of Size, in drawing order within
// each list: filled rectangles first, then the bonus type icons, the numbers and the chain
// bracket parts.
struct TSlumpGraphFill {
    QRect Rect;
    TArgb Colour = 0;
};
// Cells of the number picture side by side ('0' … '9', ' ' the blank cell), drawn into Target;
// a target of another size than the cells stretches them.
struct TSlumpGraphNumber {
    QRect Target;
    QString Cells;
};
struct TSlumpGraphIcon {
    QPoint TopLeft;
    int Index = 0; // 0 … 12 bonus types, 13 now checking, 14 unmatched
};
// Part of the chain bracket picture (the down-the-rows one in the horizontal graph, the
// along-the-columns one in the vertical graph) drawn into Target.
struct TSlumpGraphArrow {
    QRect Target;
    QRect Source;
};
struct TSlumpGraphDrawing {
    QSize Size;
    TSlumpGraphShowType ShowType = TSlumpGraphShowType::sgst_Vert;
    std::vector<TSlumpGraphFill> Fills;
    std::vector<TSlumpGraphIcon> Icons;
    std::vector<TSlumpGraphNumber> Numbers;
    std::vector<TSlumpGraphArrow> Arrows;
};

// Pixel sizes of the built-in pictures.
inline constexpr QSize SlumpNumberCellSize{7, 12};
inline constexpr QSize SlumpIconSize{28, 12};
inline constexpr QSize SlumpChainArrowVertSize{19, 14}; // the horizontal graph's bracket
inline constexpr QSize SlumpChainArrowHrizSize{14, 11}; // the vertical graph's bracket

TSlumpGraphDrawing BuildSlumpGraphDrawing(const TSlumpGraphLooks& looks, const TSlumpGraphSource& source,
                                          TSlumpGraphSeparators separators);
