#pragma once

#include "layout/layoutsectionsettings.h"
#include "layout/textinfomation.h"
#include "layout/ui/fpdisplayitem.h"

#include <QFont>

#include <array>

class QMenu;
class QWidget;

// The text information list: caption left, value right, for the lines the layout switches on.
// Values set between two timer ticks are only marked; ChangeItemsStatusRenew draws them.
class TFPTextInfomation : public TFPDisplayItem {
    Q_OBJECT
public:
    explicit TFPTextInfomation(QGraphicsItem* parent = nullptr);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    TTextInfomationValues& Values() { return workValues; }
    const TTextInfomationValues& Values() const { return workValues; }
    // Redraws the marked lines and clears the marks.
    void ChangeItemsStatusRenew();
    void AllItemRefresh();

    void ApplySettings(const TTextInfomationSectionSettings& settings);
    void SetItemVisible(const std::array<bool, TextInfomationLineCount>& visible);
    const std::array<bool, TextInfomationLineCount>& ItemVisible() const { return workVisible; }
    void ItemAllON();
    // Lays the list out from the font and the shown lines, and takes its size.
    void SetFrameSize();
    // Where line i sits (an empty rectangle for a hidden line).
    QRect ValueRect(int line) const { return ValueRects[static_cast<std::size_t>(line)]; }

    // The menu that switches lines on and off, grouped as games, coins and bonus.
    QMenu* CreateContextMenu(QWidget* parent);

    // Whether a value shows its text as a hint under the mouse (on by default; the layout editor
    // turns it off while items are moved with the mouse).
    void SetValueHintEnabled(bool NewValue);
    bool ValueHintEnabled() const { return workValueHintEnabled; }
    // The hint at a point of the item: the text of the value drawn there, or nothing.
    QString ValueHintAt(const QPointF& position) const;

protected:
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;

private:
    TTextInfomationValues workValues;
    std::array<bool, TextInfomationLineCount> workVisible{};
    std::array<QRect, TextInfomationLineCount> CaptionRects{};
    std::array<QRect, TextInfomationLineCount> ValueRects{};
    TTextInfomationSectionSettings workSettings;
    QFont workFont;
    bool workValueHintEnabled = true;
};
