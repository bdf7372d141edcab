#pragma once

#include "layout/coinchartdata.h"
#include "layout/coinchartlayout.h"
#include "layout/ui/fpdisplayitem.h"

#include <QFont>

#include <functional>

class QMenu;
class QPainter;
class QWidget;

// Paints a coin chart of the given size at the painter's origin: base rectangle, tint, grid, axes
// and labels, then the series, each decimated to its pixel columns.
void PaintCoinChart(QPainter& painter, const TCoinChartData& data, const TCoinChartLooks& looks, QSize size,
                    const QFont& font);
// The label measures of a font for the chart's layout.
TCoinChartLabelMetrics CoinChartLabelMetrics(const QFont& font);

// The context menu of a chart (game range, coin axis mode, expected line), showing the chart's
// current choices. Each choice changes data and then calls changed.
QMenu* CreateCoinChartMenu(QWidget* parent, TCoinChartData& data, const TCoinChartData::TCoinInOfRow& coinIn,
                           const std::function<void()>& changed);

// The coin difference chart on the information layer. The engine feeds it one game at a time
// (through the display binding); a data log load feeds it in bulk.
class TFPCoinChart : public TFPDisplayItem {
    Q_OBJECT
public:
    explicit TFPCoinChart(QGraphicsItem* parent = nullptr);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    const TCoinChartData& Data() const { return workData; }
    // Where the expected line reads each game's coins in (the games log).
    void SetCoinInSource(TCoinChartData::TCoinInOfRow coinIn) { CoinIn = std::move(coinIn); }

    void ChartDataReset();
    void ChartAddData(std::uint16_t GamesMode, std::int32_t GamesIndex, std::int32_t TotalCoinIn,
                      std::int32_t TotalCoinOut);
    void SetCoinChartDataSkipCount(std::int32_t NewValue) { workData.SetCoinChartDataSkipCount(NewValue); }
    // Bulk update: no repaint until it ends.
    void ChartCoinNowUpdating(bool UpdateStart);
    bool ChartCoinUpdating() const { return workChartCoinUpdating; }
    void SetMachinePayoutRatioValue(int Index, float NewValue) {
        workData.SetMachinePayoutRatioValue(Index, NewValue);
    }
    void ChangeMachinePayoutRatioIndex(int NewIndex);
    void SetViewGamesRange(std::int32_t NewRange);
    void ChartRefresh();

    const TCoinChartLooks& Looks() const { return workLooks; }
    void ApplyLooks(const TCoinChartLooks& looks);
    void SetChartAxisFont(const QFont& font);
    const QFont& ChartAxisFont() const { return workFont; }
    void SetUsePopupMenu(bool use) { workUsePopupMenu = use; }

signals:
    // One game was added outside a bulk update: an open chart window follows it.
    void ChartGameAdded(std::uint16_t GamesMode, std::int32_t GamesIndex, std::int32_t TotalCoinIn,
                        std::int32_t TotalCoinOut);
    // The data was reset or rebuilt in bulk: an open chart window copies it.
    void ChartDataRenewed();

protected:
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;
    void OnItemResized() override { ChartRefresh(); }

private:
    TCoinChartData workData;
    TCoinChartLooks workLooks;
    QFont workFont;
    TCoinChartData::TCoinInOfRow CoinIn;
    bool workChartCoinUpdating = false;
    bool workUsePopupMenu = true;
};
