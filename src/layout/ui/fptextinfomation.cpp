/*
 * Draws a two-column list of captions and values on a graphics item and keeps its layout in step
 * with the font and the set of shown lines. SetFrameSize works out one caption rectangle and one
 * value rectangle per shown line, plus the item's size. The paint code, the partial repaints of
 * changed values, the hover hint and the context menu all read those rectangles, so every change
 * to workFont or workVisible goes through SetFrameSize before the next paint. Values live in
 * workValues, whose change marks ChangeItemsStatusRenew turns into repaints of single rows.
 */
#include "layout/ui/fptextinfomation.h"

#include "layout/ui/displayfonts.h"
#include "layout/ui/picturepainting.h"

#include <QFontMetrics>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneHoverEvent>
#include <QMenu>
#include <QPainter>

#include <algorithm>

namespace {
// Titles of the four submenus of the line menu; a line definition's Group indexes this array, so
// every Group must stay below its size.
const std::array<QString, 4> MenuGroupTexts{QStringLiteral("ゲーム数"), QStringLiteral("コイン枚数/出玉率"),
                                            QStringLiteral("ボーナス回数/確率"), QStringLiteral("設定推測")};
// Padding is the margin in pixels on every side of the list; LineGap is added to each row's tight
// glyph height.
constexpr int Padding = 4;
constexpr int LineGap = 1;
} // namespace

// Starts with every line shown and the font of the default settings, then lays out once so that
// boundingRect has a size before the first paint.
TFPTextInfomation::TFPTextInfomation(QGraphicsItem* parent) : TFPDisplayItem(parent) {
    setAcceptHoverEvents(true);
    workVisible.fill(true);
    workFont = FontFromSetting(workSettings.Font);
    SetFrameSize();
}

// The extent is the size SetFrameSize last set, announced there by prepareGeometryChange.
QRectF TFPTextInfomation::boundingRect() const {
    return ItemRect();
}

void TFPTextInfomation::paint(QPainter* painter, const QStyleOptionGraphicsItem* /*option*/,
                              QWidget* /*widget*/) {
    const QRectF all = ItemRect();
    painter->fillRect(all, ColorFromArgb(workSettings.BGColor));
    painter->setFont(workFont);
    painter->setPen(ColorFromArgb(workSettings.FontColor));
    for (int line = 0; line < TextInfomationLineCount; ++line) {
        const auto at = static_cast<std::size_t>(line);
        if (!workVisible[at])
            continue;
        // Captions sit left-aligned in a column as wide as the widest shown caption; values are
        // right-aligned, so their last digits line up at the right edge.
        painter->drawText(CaptionRects[at], Qt::AlignLeft | Qt::AlignVCenter,
                          QString::fromUtf8(TextInfomationLines()[at].Caption));
        painter->drawText(ValueRects[at], Qt::AlignRight | Qt::AlignVCenter, workValues.ValueText(line));
    }
    // The frame goes on last, over the background and text, inset by half a pixel so that the
    // 1-pixel pen falls fully inside the item's rectangle.
    if (workSettings.UseFrameBoxLine) {
        painter->setPen(QPen(Qt::black, 1));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(all.adjusted(0.5, 0.5, -0.5, -0.5));
    }
}

void TFPTextInfomation::ChangeItemsStatusRenew() {
    // Nothing marked since the last renew: both the value renew and the shadow refresh are
    // skipped.
    if (workValues.ChangeFlags() == 0)
        return;
    // In the returned mask, bit n stands for line n, as the loop below tests it.
    const std::uint64_t marked = workValues.ChangeItemsStatusRenew();
    // Only the rows whose text changed are repainted.
    for (int line = 0; line < TextInfomationLineCount; ++line) {
        if ((marked & (std::uint64_t{1} << line)) != 0 && workVisible[static_cast<std::size_t>(line)])
            update(ValueRects[static_cast<std::size_t>(line)]);
    }
    // The remaining-games row is repainted whenever the bit of NowContinuousTotal is set, even if
    // its own bit is clear.
    if ((marked & (std::uint64_t{1} << TextInfoLine::NowContinuousTotal)) != 0)
        update(ValueRects[TextInfoLine::ContinuousClearRemainGames]);
    ShadowRefresh();
}

void TFPTextInfomation::AllItemRefresh() {
    workValues.MarkAll();
    ChangeItemsStatusRenew();
}

void TFPTextInfomation::ApplySettings(const TTextInfomationSectionSettings& settings) {
    workSettings = settings;
    // The font is rebuilt before SetFrameSize, which measures with workFont.
    workFont = FontFromSetting(settings.Font);
    SetUseShadowEffect(settings.UseShadowEffect);
    SetFrameSize();
}

void TFPTextInfomation::SetItemVisible(const std::array<bool, TextInfomationLineCount>& visible) {
    workVisible = visible;
    SetFrameSize();
}

void TFPTextInfomation::ItemAllON() {
    workVisible.fill(true);
    SetFrameSize();
}

// Every row gets the same height: the tallest tight glyph box among the shown captions and the
// sample value, plus LineGap. Example: with Padding 4, a row height of 14 and three shown lines,
// the rows start at y = 4, 18 and 32, and the item is 4 + 42 + 4 = 50 high.
void TFPTextInfomation::SetFrameSize() {
    const QFontMetrics metrics(workFont);
    int captionWidth = 0;
    int lineHeight = 0;
    // The value column is as wide as eight '8' glyphs, whatever the values' texts, so the layout
    // does not move when values change.
    const int valueWidth = metrics.horizontalAdvance(QStringLiteral("88888888"));
    int shown = 0;
    for (std::size_t i = 0; i < workVisible.size(); ++i) {
        if (!workVisible[i])
            continue;
        ++shown;
        captionWidth = std::max(
            captionWidth, metrics.horizontalAdvance(QString::fromUtf8(TextInfomationLines()[i].Caption)));
        // Rows as tight as the glyphs: the font's full line spacing would leave wide gaps.
        lineHeight = std::max(
            {lineHeight,
             metrics.tightBoundingRect(QString::fromUtf8(TextInfomationLines()[i].Caption)).height() +
                 LineGap,
             metrics.tightBoundingRect(QStringLiteral("-88888888")).height() + LineGap});
    }
    // k counts shown lines only, so hidden lines leave no gap; they get empty rectangles instead.
    int k = 0;
    for (std::size_t i = 0; i < workVisible.size(); ++i) {
        if (!workVisible[i]) {
            CaptionRects[i] = ValueRects[i] = QRect();
            continue;
        }
        const int y = Padding + lineHeight * k++;
        CaptionRects[i] = QRect(Padding, y, captionWidth, lineHeight);
        ValueRects[i] = QRect(captionWidth + Padding, y, valueWidth, lineHeight);
    }
    // Qt needs prepareGeometryChange before the bounding rectangle changes; without it the scene
    // keeps the old extent.
    prepareGeometryChange();
    // With no line shown the item keeps a fixed 100 × 25 size rather than shrinking to the padding
    // alone.
    if (shown == 0)
        SetItemSize(QSizeF(100, 25));
    else
        SetItemSize(QSizeF(captionWidth + valueWidth + 2 * Padding, lineHeight * shown + 2 * Padding));
    update();
    ShadowRefresh();
}

// The menu is parented to parent; each action starts checked as its line's workVisible entry, and
// toggling it shows or hides that line and lays the list out again.
QMenu* TFPTextInfomation::CreateContextMenu(QWidget* parent) {
    auto* menu = new QMenu(parent);
    std::array<QMenu*, MenuGroupTexts.size()> groups{};
    for (std::size_t g = 0; g < groups.size(); ++g)
        groups[g] = menu->addMenu(MenuGroupTexts[g]);
    for (int line = 0; line < TextInfomationLineCount; ++line) {
        const TTextInfomationLineDef& def = TextInfomationLines()[static_cast<std::size_t>(line)];
        QAction* action =
            groups[static_cast<std::size_t>(def.Group)]->addAction(QString::fromUtf8(def.Caption));
        action->setCheckable(true);
        action->setChecked(workVisible[static_cast<std::size_t>(line)]);
        // line is captured by value, and this item is the connection's context, so the connection
        // ends when the item is destroyed.
        connect(action, &QAction::toggled, this, [this, line](bool on) {
            workVisible[static_cast<std::size_t>(line)] = on;
            SetFrameSize();
        });
    }
    return menu;
}

void TFPTextInfomation::contextMenuEvent(QGraphicsSceneContextMenuEvent* event) {
    // In move/select mode the event is ignored, so the scene passes it on instead of opening the
    // line menu.
    if (MoveSelect() == TMoveSelectMode::msmOn) {
        event->ignore();
        return;
    }
    QMenu* menu = CreateContextMenu(event->widget());
    // popup does not block, so the menu is freed through WA_DeleteOnClose when it closes rather
    // than here.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->screenPos());
}

// Switching hints off also clears a tip already set by hover; switching them on sets nothing until
// the next hover move.
void TFPTextInfomation::SetValueHintEnabled(bool NewValue) {
    workValueHintEnabled = NewValue;
    if (!NewValue)
        setToolTip(QString());
}

QString TFPTextInfomation::ValueHintAt(const QPointF& position) const {
    if (!workValueHintEnabled)
        return {};
    // Only value rectangles are tested, so captions and padding give no hint.
    for (int line = 0; line < TextInfomationLineCount; ++line) {
        const auto at = static_cast<std::size_t>(line);
        if (workVisible[at] && QRectF(ValueRects[at]).contains(position))
            return workValues.ValueText(line);
    }
    return {};
}

// The scene shows the item's tool tip where the mouse rests: it follows the value under it.
void TFPTextInfomation::hoverMoveEvent(QGraphicsSceneHoverEvent* event) {
    // An empty result clears the tip, so a tip never stays over a caption or padding.
    setToolTip(ValueHintAt(event->pos()));
    TFPDisplayItem::hoverMoveEvent(event);
}

void TFPTextInfomation::hoverLeaveEvent(QGraphicsSceneHoverEvent* event) {
    // Clears the last value's text so that it does not show once the mouse has left.
    setToolTip(QString());
    TFPDisplayItem::hoverLeaveEvent(event);
}
