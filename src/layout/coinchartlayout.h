#pragma once

#include "layout/coinchartdata.h"
#include "layout/layoutenums.h"

#include <QLine>
#include <QRect>
#include <QSize>
#include <QString>

#include <array>
#include <vector>

// The coin chart's looks. Member defaults are those of a new chart.
struct TCoinChartLooks {
    TArgb BGColor = 0xFFFFFFFFu;
    TArgb LabelColor = ArgbBlack;
    TArgb AxisColor = ArgbBlack;
    TArgb GridLineColor = 0xFFD3D3D3u; // -2894893
    // Line colours and widths (1 … 4) by series (TCoinChartSeries order).
    std::array<TArgb, CoinChartSeriesCount> LineColor{0xFF800080u, 0xFFD3D3D3u, 0xFFFFFF00u,
                                                      0xFFADD8E6u, 0xFF00FF00u, 0xFFFF0000u};
    std::array<int, CoinChartSeriesCount> LineWidth{1, 1, 1, 1, 1, 1};
    bool UseHighLowColorBG = false;
    TArgb HighLowColorHigh = 0xFFFF0000u; // -65536
    TArgb HighLowColorZero = 0xFF4B004Bu; // -11861941
    TArgb HighLowColorLow = 0xFF0000FFu;  // -16776961
    double HighLowOpacity = 1.0;          // 0 … 1
    bool UseFrameBoxLine = true;
    bool UseShadowEffect = false;
    friend bool operator==(const TCoinChartLooks&, const TCoinChartLooks&) = default;
};

// What the painter needs to know of the label font.
struct TCoinChartLabelMetrics {
    int CoinLabelWidth = 40; // widest coin axis label
    int LabelHeight = 12;
};

struct TCoinChartLabel {
    QRect Rect;
    QString Text;
    int AlignRight = 0; // 1: right-aligned (coin labels), else centred (game labels)
};

// One frame of the chart as lines and rectangles in item pixels: the plot area, the tint, the
// grid and axes, the labels and each series decimated to one vertical span per pixel column.
struct TCoinChartDrawing {
    QSize Size;
    QRect Plot;
    double ZeroStop = 0.5; // where the tint's zero colour sits, 0 (top) … 1 (bottom) of the plot
    std::vector<QLine> GridLines;
    std::vector<QLine> AxisLines; // axis lines and their inner ticks
    std::vector<TCoinChartLabel> Labels;
    std::array<std::vector<QLine>, CoinChartSeriesCount> SeriesLines;
};

// The pixel mapping of the plot area.
struct TCoinChartMapping {
    QRect Plot;
    std::int32_t GamesMin = 0;
    std::int32_t GamesMax = 1;
    std::int32_t CoinMin = -1;
    std::int32_t CoinMax = 1;
    double XOf(double game) const;
    double YOf(double coins) const;
    // The first game of pixel column c of the plot (c may be Plot.width() for the end).
    double GameAtColumn(int c) const;
};

TCoinChartMapping CoinChartMapping(const TCoinChartData& data, QSize size,
                                   const TCoinChartLabelMetrics& metrics);

// The series lines of one series: per pixel column, a vertical span from the lowest to the
// highest point in it, joined to the previous column's last point when no null point lies
// between them. Costs O(plot width × log points).
std::vector<QLine> DecimatedSeriesLines(const TChartSeries& series, const TCoinChartMapping& map);

TCoinChartDrawing MakeCoinChartDrawing(const TCoinChartData& data, QSize size,
                                       const TCoinChartLabelMetrics& metrics);
