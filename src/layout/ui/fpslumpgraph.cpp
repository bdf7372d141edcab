/*
 * Renders and hosts the slump graph. BuildSlumpGraphDrawing turns the looks, a snapshot from the
 * data source and the disabled separators into fills, icons, numbers and arrow pieces.
 * RenderSlumpGraph paints those onto one picture, and the item paints only a background and that
 * picture. Almost every setter writes workLooks and calls MakeSlumpGraph, so each change rebuilds
 * the whole picture and resizes the item. The context menu does not touch the looks directly; its
 * choices are sent by key to the bound layout setting frame.
 */
#include "layout/ui/fpslumpgraph.h"

#include "layout/displaytexts.h"
#include "layout/layoutsettingframe.h"
#include "layout/ui/builtinpictures.h"
#include "layout/ui/picturepainting.h"

#include <QActionGroup>
#include <QGraphicsSceneContextMenuEvent>
#include <QMenu>
#include <QPainter>

namespace {

// This relies on enum order: every kind from sgtbtSignal_BIG to sgtbtDetail_NotReached has a
// colour slot, and the others do not.
bool HasColour(TSlumpGraphTargetBonusType target) {
    using enum TSlumpGraphTargetBonusType;
    return target >= sgtbtSignal_BIG && target <= sgtbtDetail_NotReached;
}

// The strip holds equal-size cells side by side, with digit d at x = d times the cell width and
// cell 10 blank. The number is assembled in a scratch image and then drawn at number.Target.
void DrawNumber(QPainter& painter, const QImage& strip, const TSlumpGraphNumber& number) {
    const int cellWidth = SlumpNumberCellSize.width();
    const int cellHeight = SlumpNumberCellSize.height();
    const int count = static_cast<int>(number.Cells.size());
    if (count == 0)
        return;
    QImage cells(count * cellWidth, cellHeight, QImage::Format_ARGB32_Premultiplied);
    cells.fill(Qt::transparent);
    {
        QPainter cellPainter(&cells);
        for (int i = 0; i < count; ++i) {
            const QChar c = number.Cells[i];
            // Any non-digit becomes the blank cell; for example, "12 " takes cells 1, 2 and 10 at
            // x = 0, w and 2w.
            const int cell = c.isDigit() ? c.digitValue() : 10; // 10: the blank cell
            cellPainter.drawImage(QPoint(i * cellWidth, 0), strip,
                                  QRect(cell * cellWidth, 0, cellWidth, cellHeight));
        }
    }
    painter.drawImage(number.Target, cells);
}

} // namespace

QImage RenderSlumpGraph(const TSlumpGraphDrawing& drawing) {
    // The size is raised to at least 1x1, so an empty drawing still yields a valid picture.
    QImage picture(drawing.Size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    // The drawing order is fills, icons, numbers, then arrows, so each later kind lands on top of
    // the earlier ones.
    for (const TSlumpGraphFill& fill : drawing.Fills)
        painter.fillRect(fill.Rect, ColorFromArgb(fill.Colour));
    const TSlumpGraphPictures& pictures = SlumpGraphPictures();
    for (const TSlumpGraphIcon& icon : drawing.Icons) {
        // An out-of-range icon index is clamped to the first or last icon rather than reading past
        // the table.
        const auto index = static_cast<std::size_t>(std::clamp(icon.Index, 0, SlumpIconCount - 1));
        painter.drawImage(icon.TopLeft, pictures.BonusTypeIcon[index]);
    }
    for (const TSlumpGraphNumber& number : drawing.Numbers)
        DrawNumber(painter, pictures.SlumpNumber, number);
    const QImage& arrow = drawing.ShowType == TSlumpGraphShowType::sgst_Hriz ? pictures.BonusChainArrowVert
                                                                             : pictures.BonusChainArrowHriz;
    // Each arrow part copies its Source rect of the arrow picture into its Target rect.
    for (const TSlumpGraphArrow& part : drawing.Arrows)
        painter.drawImage(part.Target, arrow, part.Source);
    return picture;
}

TFPSlumpGraph::TFPSlumpGraph(QGraphicsItem* parent) : TFPDisplayItem(parent) {
    // Builds an initial picture from the default looks with no source, so the item has a size from
    // the start.
    MakeSlumpGraph();
}

QRectF TFPSlumpGraph::boundingRect() const {
    return ItemRect();
}

void TFPSlumpGraph::paint(QPainter* painter, const QStyleOptionGraphicsItem* /*option*/,
                          QWidget* /*widget*/) {
    if (qAlpha(workLooks.BGColor) != 0)
        painter->fillRect(ItemRect(), ColorFromArgb(workLooks.BGColor));
    painter->drawImage(QPointF(0, 0), Image_SlumpGraph);
}

void TFPSlumpGraph::SetDataSource(TSourceFunction source) {
    Source = std::move(source);
    MakeSlumpGraph();
}

void TFPSlumpGraph::MakeSlumpGraph() {
    // Without a source, an empty default snapshot is used.
    const TSlumpGraphSource source = Source ? Source() : TSlumpGraphSource{};
    workDrawing = BuildSlumpGraphDrawing(workLooks, source, workSeparators);
    Image_SlumpGraph = RenderSlumpGraph(workDrawing);
    // The item takes the drawing's size, so the graph grows or shrinks with its contents.
    SetItemSize(QSizeF(workDrawing.Size));
    // The shadow is refreshed after the size and picture change, so it matches them.
    ShadowRefresh();
    update();
}

void TFPSlumpGraph::ApplyLooks(const TSlumpGraphLooks& looks) {
    workLooks = looks;
    // This calls the base class directly, because workLooks already holds the flag from the
    // assignment above.
    TFPDisplayItem::SetUseShadowEffect(looks.UseShadowEffect);
    MakeSlumpGraph();
}

void TFPSlumpGraph::SetBGColor(TArgb value) {
    // No rebuild is needed, since paint fills the background separately from the rendered picture.
    workLooks.BGColor = value;
    ShadowRefresh();
    update();
}

void TFPSlumpGraph::SetUseShadowEffect(bool use) {
    workLooks.UseShadowEffect = use;
    TFPDisplayItem::SetUseShadowEffect(use);
}

void TFPSlumpGraph::SetBonusTypeColor(TSlumpGraphTargetBonusType target, TArgb colour) {
    // Kinds without a colour slot are ignored, leaving the looks untouched.
    if (!HasColour(target))
        return;
    workLooks.BonusTypeColor[static_cast<std::size_t>(target)] = colour;
    MakeSlumpGraph();
}

TArgb TFPSlumpGraph::GetBonusTypeColor(TSlumpGraphTargetBonusType target) const {
    return HasColour(target) ? workLooks.BonusTypeColor[static_cast<std::size_t>(target)] : ArgbBlack;
}

void TFPSlumpGraph::SetDisabledSlumpGraphSeparator(bool BonusBIG, bool BonusREG, bool BonusART,
                                                   bool BonusOPT) {
    // Each true argument adds its signal bit; for example, BIG and OPT alone give SignalBit_BIG |
    // SignalBit_OPT.
    std::uint16_t bits = 0;
    bits |= BonusBIG ? SignalBit_BIG : 0;
    bits |= BonusREG ? SignalBit_REG : 0;
    bits |= BonusART ? SignalBit_ART : 0;
    bits |= BonusOPT ? SignalBit_OPT : 0;
    workSeparators.DisabledSignalBits = bits;
    MakeSlumpGraph();
}

void TFPSlumpGraph::ChangeThroughFrame(const QString& key, const TLayoutValue& value) {
    // Without a bound frame the change is dropped.
    if (SynchronizeLayoutSettingFrame != nullptr)
        SynchronizeLayoutSettingFrame->ChangeLayoutValue(key, value);
}

QMenu* TFPSlumpGraph::CreateContextMenu(QWidget* parent) {
    namespace T = TDisplayTexts;
    auto* menu = new QMenu(parent);
    // Without a bound group a choice could not be kept, so the menu only shows the settings.
    const bool bound = SynchronizeLayoutSettingFrame != nullptr;
    QMenu* showType = menu->addMenu(T::SlumpGraph_Menu_ShowType);
    // The action group makes the two show-type entries mutually exclusive.
    auto* group = new QActionGroup(showType);
    const auto typeAction = [&](const QString& text, TSlumpGraphShowType type) {
        QAction* action = showType->addAction(text);
        action->setCheckable(true);
        action->setChecked(workLooks.ShowType == type);
        action->setEnabled(bound);
        group->addAction(action);
        // The type is sent as an int32 under the key SlumpGraphShowType; this item's looks are not
        // changed here.
        connect(action, &QAction::triggered, this, [this, type] {
            ChangeThroughFrame(QStringLiteral("SlumpGraphShowType"), static_cast<std::int32_t>(type));
        });
    };
    typeAction(T::SlumpGraph_Menu_Hriz, TSlumpGraphShowType::sgst_Hriz);
    typeAction(T::SlumpGraph_Menu_Vert, TSlumpGraphShowType::sgst_Vert);
    const auto checkAction = [&](const QString& text, bool checked, const char* key) {
        QAction* action = menu->addAction(text);
        action->setCheckable(true);
        action->setChecked(checked);
        action->setEnabled(bound);
        const QString layoutKey = QString::fromLatin1(key);
        connect(action, &QAction::triggered, this,
                [this, layoutKey](bool on) { ChangeThroughFrame(layoutKey, on); });
    };
    checkAction(T::SlumpGraph_Menu_BonusTypeIcon, workLooks.UseBonusTypeIcon, "AddInfo_BonusTypeIcon");
    checkAction(T::SlumpGraph_Menu_StartGamesCount, workLooks.UseBonusStartGamesCount,
                "AddInfo_BonusStartGamesCount");
    checkAction(T::SlumpGraph_Menu_ChainCount, workLooks.UseBonusChainLine, "AddInfo_BonusChainCount");
    return menu;
}

void TFPSlumpGraph::contextMenuEvent(QGraphicsSceneContextMenuEvent* event) {
    QMenu* menu = CreateContextMenu(nullptr);
    // The menu is built anew for each event without a parent, so it deletes itself on close; popup
    // does not block.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->screenPos());
    event->accept();
}
