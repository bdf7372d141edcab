/*
 * Draws the bonus hit zone table as one row per in-use zone, scrolled by workTopRow, with the last
 * zone highlighted. Each row lays out, left to right, the games text, a stay/hit bar pair, the
 * stay count and the name, each optional. The data calls update workTable and then call
 * ScrollToZone. ScrollToZone recomputes workTopRow from the in-use zones and repaints, so the
 * visible rows follow the latest zone.
 */
#include "layout/ui/fpbonushitgamezone.h"

#include "layout/ui/displayfonts.h"
#include "layout/ui/picturepainting.h"

#include <QPainter>

namespace {
constexpr int BarMargin = 4;
} // namespace

TFPBonusHitGameZone::TFPBonusHitGameZone(QGraphicsItem* parent) : TFPDisplayItem(parent) {
    SetItemSize(QSizeF(300, 110));
    workFont = FontFromSetting(workLooks.Font);
}

QRectF TFPBonusHitGameZone::boundingRect() const {
    return ItemRect();
}

void TFPBonusHitGameZone::paint(QPainter* painter, const QStyleOptionGraphicsItem* /*option*/,
                                QWidget* /*widget*/) {
    const QRectF all = ItemRect();
    painter->fillRect(all, ColorFromArgb(workLooks.BGColor));
    painter->save();
    painter->setClipRect(all.adjusted(1, 1, -1, -1));
    painter->setFont(workFont);
    // Clamping to at least 1 keeps a zero or negative ItemHeight from collapsing rows and from
    // dividing by zero in ScrollToZone.
    const int rowHeight = std::max(1, workLooks.ItemHeight);
    const int width = static_cast<int>(all.width());
    int row = 0;
    const auto& zones = workTable.Zones();
    for (int i = 0; i < BonusHitZoneShownCount; ++i) {
        const TBonusHitZone& zone = zones[static_cast<std::size_t>(i)];
        if (!zone.InUse())
            continue;
        // Every in-use zone advances row, visible or not. With workTopRow 2 and height 20, the
        // fourth in-use zone (row 3) is drawn at y 20.
        const int y = (row - workTopRow) * rowHeight;
        ++row;
        // Rows wholly above or below the panel are skipped.
        if (y + rowHeight <= 0 || y >= all.height())
            continue;
        if (i == workTable.LastZoneIndex())
            painter->fillRect(QRect(0, y, width, rowHeight), ColorFromArgb(workLooks.FocusedColor));
        painter->setPen(ColorFromArgb(workLooks.FontColor));
        int x = 0;
        if (workLooks.ShowZoneGames) {
            painter->drawText(QRect(x, y, workLooks.WidthZoneGames, rowHeight), Qt::AlignCenter,
                              BonusHitZoneGamesText(zone));
            x += workLooks.WidthZoneGames;
        }
        if (workLooks.ShowZoneHitGraph) {
            const QRect bar(x, y + BarMargin, workLooks.WidthZoneHitGraph,
                            std::max(1, rowHeight - 2 * BarMargin));
            painter->fillRect(bar, ColorFromArgb(workLooks.GraphBaseColor));
            // Both bars are scaled against the largest stay count. The hit bar is painted over the
            // stay bar, so the hit share shows within it.
            const std::int32_t most = workTable.MaxStayCount();
            painter->fillRect(
                QRect(bar.topLeft(),
                      QSize(BonusHitZoneBarWidth(bar.width(), zone.ZoneStayCount, most), bar.height())),
                ColorFromArgb(workLooks.GraphColor2));
            painter->fillRect(
                QRect(bar.topLeft(),
                      QSize(BonusHitZoneBarWidth(bar.width(), zone.ZoneHitCount, most), bar.height())),
                ColorFromArgb(workLooks.GraphColor1));
            x += workLooks.WidthZoneHitGraph;
        }
        if (workLooks.ShowZoneStayCount) {
            painter->drawText(QRect(x, y, workLooks.WidthZoneStayCount, rowHeight), Qt::AlignCenter,
                              BonusHitZoneCountText(zone));
            x += workLooks.WidthZoneStayCount;
        }
        // The name takes whatever width is left, inset by 2 pixels.
        if (workLooks.ShowZoneName && x < width)
            painter->drawText(QRect(x + 2, y, width - x - 2, rowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                              zone.ZoneName);
    }
    // Restoring before the frame keeps the frame out of the 1-pixel inset clip.
    painter->restore();
    if (workLooks.UseFrameBoxLine) {
        painter->setPen(QPen(Qt::black, 1));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(all.adjusted(0.5, 0.5, -0.5, -0.5));
    }
}

void TFPBonusHitGameZone::CreateBonusHitZoneDataFromMachineConfig(const TXMLMachineConfigSetting& config) {
    workTable.CreateFromMachineConfig(config);
    workTable.BonusHitZoneCalcRatio();
    // A negative last-zone index becomes zone 0.
    ScrollToZone(std::max(0, workTable.LastZoneIndex()));
}

void TFPBonusHitGameZone::BonusHitZoneNowGames(std::int32_t NowGames) {
    // Scrolls when the table reports a change, and also at 1 game or fewer.
    if (workTable.BonusHitZoneNowGames(NowGames) || NowGames <= 1)
        ScrollToZone(std::max(0, workTable.LastZoneIndex()));
}

void TFPBonusHitGameZone::BonusHitDataReset() {
    workTable.BonusHitDataReset();
    ScrollToZone(0);
}

void TFPBonusHitGameZone::BonusHitZoneCalcRatio() {
    workTable.BonusHitZoneCalcRatio();
    update();
}

void TFPBonusHitGameZone::ApplyLooks(const TBonusHitZoneLooks& looks) {
    workLooks = looks;
    workFont = FontFromSetting(looks.Font);
    SetUseShadowEffect(looks.UseShadowEffect);
    ScrollToZone(std::max(0, workTable.LastZoneIndex()));
    ShadowRefresh();
}

void TFPBonusHitGameZone::ScrollToZone(int zone) {
    // The zone's row at the top, as far as the rows below it fill the table.
    int rowOfZone = 0;
    int rows = 0;
    for (int i = 0; i < BonusHitZoneShownCount; ++i) {
        if (!workTable.Zones()[static_cast<std::size_t>(i)].InUse())
            continue;
        if (i < zone)
            ++rowOfZone;
        ++rows;
    }
    const int rowHeight = std::max(1, workLooks.ItemHeight);
    const int visibleRows = static_cast<int>(ItemSize().height()) / rowHeight;
    // The top row stops where the last rows still fill the view. With 10 in-use rows and 4
    // visible, a zone on row 8 gives a top row of 6.
    workTopRow = std::clamp(rowOfZone, 0, std::max(0, rows - visibleRows));
    update();
}
