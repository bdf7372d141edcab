/*
 * Paints the coin difference chart and builds its context menu through free functions that work on
 * chart data outside the item, and a display item that owns the data, looks, axis font and coin-in
 * source. Games reach the data one at a time through ChartAddData. Each addition repaints and
 * emits ChartGameAdded, except between ChartCoinNowUpdating(true) and ChartCoinNowUpdating(false).
 * During that bulk update only the data changes, and the end repaints once and emits
 * ChartDataRenewed. Menu choices change the data directly and then call ChartRefresh.
 */
#include "layout/ui/fpcoinchart.h"

#include "layout/ui/picturepainting.h"

#include <QActionGroup>
#include <QFontMetrics>
#include <QGraphicsSceneContextMenuEvent>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>

namespace {

// Menu texts of the chart.
const QString TextGamesRangeGroup = QStringLiteral("表示範囲(累計スタート数)");
const QString TextGamesRangeAll = QStringLiteral("全範囲");
const QString TextCoinAxisGroup = QStringLiteral("差枚数表示方法");
const QString TextCoinAxisZeroCenter = QStringLiteral("標準(全範囲0センター)");
const QString TextCoinAxisMinMax = QStringLiteral("最大最小(全範囲)");
const QString TextExpectationGroup = QStringLiteral("差枚期待値");
const QString TextExpectationOff = QStringLiteral("期待値非表示");
// The fixed game counts offered as view ranges, each as one radio entry after the full-range
// entry.
constexpr std::int32_t GamesRanges[] = {2000, 3000, 5000, 10000};

// Multiplies the colour's own alpha by the opacity, clamped to 0 … 1. For example, alpha 0.8 with
// opacity 0.5 gives 0.4.
QColor WithOpacity(TArgb argb, double opacity) {
    QColor colour = ColorFromArgb(argb);
    colour.setAlphaF(static_cast<float>(colour.alphaF() * std::clamp(opacity, 0.0, 1.0)));
    return colour;
}

} // namespace

TCoinChartLabelMetrics CoinChartLabelMetrics(const QFont& font) {
    const QFontMetrics metrics(font);
    // The label width is measured on a minus sign and five digits, and the height is the font's
    // line height.
    return TCoinChartLabelMetrics{metrics.horizontalAdvance(QStringLiteral("-00000")), metrics.height()};
}

void PaintCoinChart(QPainter& painter, const TCoinChartData& data, const TCoinChartLooks& looks, QSize size,
                    const QFont& font) {
    // All positions, lines and labels come from MakeCoinChartDrawing, so this function only draws
    // them.
    const TCoinChartDrawing drawing = MakeCoinChartDrawing(data, size, CoinChartLabelMetrics(font));
    const QRect all(QPoint(0, 0), size);
    painter.fillRect(all, ColorFromArgb(looks.BGColor));
    if (looks.UseHighLowColorBG) {
        // The tint runs from the plot's top to its bottom. The zero colour is placed at the
        // ZeroStop fraction the layout supplies.
        QLinearGradient gradient(drawing.Plot.topLeft(), drawing.Plot.bottomLeft());
        gradient.setColorAt(0, WithOpacity(looks.HighLowColorHigh, looks.HighLowOpacity));
        gradient.setColorAt(drawing.ZeroStop, WithOpacity(looks.HighLowColorZero, looks.HighLowOpacity));
        gradient.setColorAt(1, WithOpacity(looks.HighLowColorLow, looks.HighLowOpacity));
        painter.fillRect(drawing.Plot, gradient);
    }
    // Drawing order is grid, axes, labels and then the series, so the series lines lie on top.
    painter.setPen(QPen(ColorFromArgb(looks.GridLineColor), 1, Qt::DotLine));
    painter.drawLines(drawing.GridLines.data(), static_cast<int>(drawing.GridLines.size()));
    painter.setPen(QPen(ColorFromArgb(looks.AxisColor), 1));
    painter.drawLines(drawing.AxisLines.data(), static_cast<int>(drawing.AxisLines.size()));
    painter.setFont(font);
    painter.setPen(ColorFromArgb(looks.LabelColor));
    for (const TCoinChartLabel& label : drawing.Labels) {
        // A label with a non-zero AlignRight is right-aligned and any other label is centred, both
        // vertically centred.
        painter.drawText(label.Rect,
                         (label.AlignRight != 0 ? Qt::AlignRight : Qt::AlignHCenter) | Qt::AlignVCenter,
                         label.Text);
    }
    painter.save();
    // The clip is the plot grown 4 pixels up and down and 1 to the right, which matches the widest
    // allowed pen of 4.
    painter.setClipRect(drawing.Plot.adjusted(0, -4, 1, 4));
    for (int s = 0; s < CoinChartSeriesCount; ++s) {
        const auto at = static_cast<std::size_t>(s);
        const std::vector<QLine>& lines = drawing.SeriesLines[at];
        if (lines.empty())
            continue;
        // Widths are clamped to 1 … 4. Flat caps keep the segment ends from running past their
        // points.
        QPen pen(ColorFromArgb(looks.LineColor[at]), std::clamp(looks.LineWidth[at], 1, 4));
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        painter.drawLines(lines.data(), static_cast<int>(lines.size()));
    }
    painter.restore();
    if (looks.UseFrameBoxLine) {
        painter.setPen(QPen(ColorFromArgb(looks.AxisColor), 1));
        painter.setBrush(Qt::NoBrush);
        // The rectangle is shrunk by one pixel so that the 1-pixel outline stays inside the size.
        painter.drawRect(all.adjusted(0, 0, -1, -1));
    }
}

// Every lambda holds data by reference, so data must outlive the menu, while coinIn is copied into
// them. The menu is the connection context, so the connections end when the menu is deleted.
QMenu* CreateCoinChartMenu(QWidget* parent, TCoinChartData& data, const TCoinChartData::TCoinInOfRow& coinIn,
                           const std::function<void()>& changed) {
    auto* menu = new QMenu(parent);
    auto addRadio = [&](QMenu* sub, QActionGroup* group, const QString& text, bool checked,
                        std::function<void()> apply) {
        QAction* action = sub->addAction(text);
        action->setCheckable(true);
        action->setChecked(checked);
        group->addAction(action);
        QObject::connect(action, &QAction::triggered, menu, [apply = std::move(apply), changed] {
            apply();
            changed();
        });
        return action;
    };

    QMenu* range = menu->addMenu(TextGamesRangeGroup);
    auto* rangeGroup = new QActionGroup(range);
    // A negative view range stands for the full range.
    addRadio(range, rangeGroup, TextGamesRangeAll, data.ViewGamesRange() < 0,
             [&data] { data.SetViewGamesRange(-1); });
    range->addSeparator();
    for (const std::int32_t games : GamesRanges) {
        addRadio(range, rangeGroup, QStringLiteral("%1回転").arg(games), data.ViewGamesRange() == games,
                 [&data, games] { data.SetViewGamesRange(games); });
    }

    QMenu* axis = menu->addMenu(TextCoinAxisGroup);
    auto* axisGroup = new QActionGroup(axis);
    addRadio(axis, axisGroup, TextCoinAxisZeroCenter,
             data.CoinAxisMode() == TCoinChartCoinAxisMode::ccamZeroCenter,
             [&data] { data.SetCoinAxisMode(TCoinChartCoinAxisMode::ccamZeroCenter); });
    addRadio(axis, axisGroup, TextCoinAxisMinMax, data.CoinAxisMode() == TCoinChartCoinAxisMode::ccamMinMax,
             [&data] { data.SetCoinAxisMode(TCoinChartCoinAxisMode::ccamMinMax); });

    QMenu* expected = menu->addMenu(TextExpectationGroup);
    auto* expectedGroup = new QActionGroup(expected);
    // Index -1 turns the expected line off.
    addRadio(expected, expectedGroup, TextExpectationOff, data.MachinePayoutRatioIndex() < 0,
             [&data, coinIn] { data.ChangeMachinePayoutRatioIndex(-1, coinIn); });
    expected->addSeparator();
    for (int i = 0; i < TCoinChartData::MachineSettingCount; ++i) {
        QAction* action = addRadio(expected, expectedGroup, data.MachinePayoutRatioMenuText(i),
                                   data.MachinePayoutRatioIndex() == i,
                                   [&data, coinIn, i] { data.ChangeMachinePayoutRatioIndex(i, coinIn); });
        // An entry whose payout ratio value is negative is disabled.
        action->setEnabled(data.GetMachinePayoutRatioValue(i) >= 0);
    }
    return menu;
}

TFPCoinChart::TFPCoinChart(QGraphicsItem* parent) : TFPDisplayItem(parent) {
    SetItemSize(QSizeF(100, 100));
}

QRectF TFPCoinChart::boundingRect() const {
    return ItemRect();
}

void TFPCoinChart::paint(QPainter* painter, const QStyleOptionGraphicsItem* /*option*/, QWidget* /*widget*/) {
    // The float item size is converted to whole pixels before painting.
    PaintCoinChart(*painter, workData, workLooks, ItemSize().toSize(), workFont);
}

void TFPCoinChart::ChartDataReset() {
    workData.ChartDataReset();
    update();
    emit ChartDataRenewed();
}

void TFPCoinChart::ChartAddData(std::uint16_t GamesMode, std::int32_t GamesIndex, std::int32_t TotalCoinIn,
                                std::int32_t TotalCoinOut) {
    workData.ChartAddData(GamesMode, GamesIndex, TotalCoinIn, TotalCoinOut);
    // During a bulk update only the data is extended: there is no repaint and no per-game signal.
    if (!workChartCoinUpdating) {
        update();
        emit ChartGameAdded(GamesMode, GamesIndex, TotalCoinIn, TotalCoinOut);
    }
}

void TFPCoinChart::ChartCoinNowUpdating(bool UpdateStart) {
    workChartCoinUpdating = UpdateStart;
    if (!UpdateStart) {
        update();
        emit ChartDataRenewed();
    }
}

void TFPCoinChart::ChangeMachinePayoutRatioIndex(int NewIndex) {
    // The stored coin-in source is passed along, so SetCoinInSource has to be called before the
    // expected line can read coins in.
    workData.ChangeMachinePayoutRatioIndex(NewIndex, CoinIn);
    update();
}

void TFPCoinChart::SetViewGamesRange(std::int32_t NewRange) {
    workData.SetViewGamesRange(NewRange);
    update();
}

void TFPCoinChart::ChartRefresh() {
    update();
    ShadowRefresh();
}

void TFPCoinChart::ApplyLooks(const TCoinChartLooks& looks) {
    workLooks = looks;
    SetUseShadowEffect(looks.UseShadowEffect);
    ChartRefresh();
}

void TFPCoinChart::SetChartAxisFont(const QFont& font) {
    workFont = font;
    ChartRefresh();
}

void TFPCoinChart::contextMenuEvent(QGraphicsSceneContextMenuEvent* event) {
    // The event is ignored when the menu is disabled or move-selection mode is on, so it passes on
    // to other handlers.
    if (!workUsePopupMenu || MoveSelect() == TMoveSelectMode::msmOn) {
        event->ignore();
        return;
    }
    // The menu is parented to the event's widget, shown without blocking and deleted when it
    // closes.
    QMenu* menu = CreateCoinChartMenu(event->widget(), workData, CoinIn, [this] { ChartRefresh(); });
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->screenPos());
}
