/*
 * Shows a row of payout cells, each a child TFPPayoutLogIcon. All CoinPayoutLogMaxCells cells are
 * created at once, and only the first ShowLogCount are visible. ApplyGeometry sizes the item from
 * the cell size and count, places every cell and then redraws. RefreshPayoutCoinLog asks
 * PayoutLogCellContent for each shown cell's content. It reads games-log rows counting back from
 * the start index and fills each cell with text or with pictures from the shared icon store.
 * Setters either push one look straight into the cells or, when the content or layout depends on
 * it, re-run the geometry or the redraw.
 */
#include "layout/ui/fpcoinpayoutlog.h"

#include "capture/capturelogs.h"
#include "layout/layoutsettingframe.h"
#include "layout/ui/displayfonts.h"
#include "layout/ui/fppayoutlogicon.h"
#include "layout/ui/payouticonstore.h"
#include "layout/ui/picturepainting.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>

namespace {

// Cells of a log without a games log read empty rows.
const TCaptureLogs& EmptyGamesLog() {
    // A static empty log gives a reference that stays valid when no games log is set.
    static const TCaptureLogs Empty;
    return Empty;
}

} // namespace

TFPCoinPayoutLog::TFPCoinPayoutLog(TPayoutIconStore& store, QGraphicsItem* parent)
    : TFPDisplayItem(parent), IconStore(store) {
    // The cells are children of this item and stay hidden until ApplyGeometry shows them.
    for (TFPPayoutLogIcon*& cell : Cells) {
        cell = new TFPPayoutLogIcon(this);
        cell->setVisible(false);
    }
    // A change in the icon store redraws the cells with the new pictures.
    connect(&IconStore, &TPayoutIconStore::Changed, this, &TFPCoinPayoutLog::RefreshPayoutCoinLog);
    // The cell looks come first because ApplyGeometry ends with a redraw that relies on each
    // cell's value type.
    ApplyCellLooks();
    ApplyGeometry();
}

QRectF TFPCoinPayoutLog::boundingRect() const {
    return ItemRect();
}

void TFPCoinPayoutLog::paint(QPainter* painter, const QStyleOptionGraphicsItem* /*option*/,
                             QWidget* /*widget*/) {
    if (qAlpha(workLooks.BGColor) != 0)
        painter->fillRect(ItemRect(), ColorFromArgb(workLooks.BGColor));
    if (workLooks.UseFrameBoxLine)
        PaintFrameLine(*painter, ItemRect(), 1.0, workLooks.FrameBoxLineColor);
}

TFPPayoutLogIcon& TFPCoinPayoutLog::PayoutIcon(int i) const {
    // Out-of-range indexes are clamped rather than rejected, so 0 gives cell 1 and 20 gives the
    // last cell.
    return *Cells[static_cast<std::size_t>(std::clamp(i, 1, CoinPayoutLogMaxCells) - 1)];
}

void TFPCoinPayoutLog::SetGamesLog(const TCaptureLogs* logs) {
    GamesLog = logs;
    RefreshPayoutCoinLog();
}

void TFPCoinPayoutLog::setStartLogIndex(std::int32_t NewStartIndex) {
    workStartLogIndex = NewStartIndex;
    RefreshPayoutCoinLog();
}

void TFPCoinPayoutLog::ApplyGeometry() {
    const int n = std::clamp(workLooks.ShowLogCount, 1, CoinPayoutLogMaxCells);
    const int w = workLooks.ItemWidth;
    const int h = workLooks.ItemHeight;
    SetItemSize(QSizeF(CoinPayoutLogSize(n, w, h)));
    // Hidden cells are placed and sized as well, so raising the shown count only has to make them
    // visible.
    for (int i = 1; i <= CoinPayoutLogMaxCells; ++i) {
        TFPPayoutLogIcon& cell = PayoutIcon(i);
        const QRect rect = CoinPayoutLogCellRect(i, w, h);
        cell.setPos(rect.topLeft());
        cell.FrameResized(rect.size());
        // Shown cells are cleared to transparent before the redraw fills them.
        if (i <= n) {
            cell.IconBitmapClear(ArgbTransparent);
            cell.SetIconBGColor(ArgbTransparent);
        }
        cell.setVisible(i <= n);
    }
    RefreshPayoutCoinLog();
}

void TFPCoinPayoutLog::ApplyCellLooks() {
    const QFont font = FontFromSetting(workLooks.Font);
    const TCounterValueType type = workLooks.ValueType == TCoinPayoutLogValueType::cplvtImage
                                       ? TCounterValueType::cvtImage
                                       : TCounterValueType::cvtText;
    for (TFPPayoutLogIcon* cell : Cells) {
        cell->SetCountValueType(type);
        cell->SetIconBitmapStretchEnable(workLooks.IconBitmapStretchEnable);
        cell->SetUseIconBoxLine(workLooks.UseIconBoxLine);
        cell->SetIconBoxLineColor(workLooks.IconBoxLineColor);
        cell->SetCountTextHrizAlign(workLooks.TextAlignHriz);
        cell->SetCountTextVertAlign(workLooks.TextAlignVert);
        cell->SetCountTextFont(font);
        cell->SetCountTextColor(workLooks.TextColor);
        cell->SetCountTextBorderThickness(workLooks.TextBorderThickness);
        cell->SetCountTextBorderColor(workLooks.TextBorderColor);
    }
}

void TFPCoinPayoutLog::RefreshPayoutCoinLog() {
    // With no games log, the empty log is read for every cell.
    const TCaptureLogs& logs = GamesLog != nullptr ? *GamesLog : EmptyGamesLog();
    const int n = std::clamp(workLooks.ShowLogCount, 1, CoinPayoutLogMaxCells);
    const TPayoutIconTable& table = IconStore.IconTable();
    // Cell k reads row start - (k - 1). With start 100, cell 1 shows row 100 and cell 3 shows row
    // 98.
    for (int k = 1; k <= n; ++k) {
        TFPPayoutLogIcon& cell = PayoutIcon(k);
        const TPayoutLogCell content =
            PayoutLogCellContent(logs, workStartLogIndex - (k - 1), workLooks, table, IconStore.Loaded());
        cell.SetIconBGColor(content.BGColor);
        // In text mode a cell gets only its text and no picture or mini number.
        if (workLooks.ValueType == TCoinPayoutLogValueType::cplvtText) {
            cell.SetCountText(content.Text);
            continue;
        }
        // The content chooses between a number picture and a slot picture, and Index selects which
        // one from the store.
        cell.SetIconBitmap(content.Picture == TPayoutCellPicture::pcpNumber
                               ? IconStore.NumberPicture(content.Index)
                               : IconStore.SlotPicture(content.Index));
        // A negative MiniNumber clears the cell's mini number.
        if (content.MiniNumber >= 0)
            cell.SetMiniNumberBitmap(IconStore.MiniNumberPicture(content.MiniNumber));
        else
            cell.MiniNumberBitmapClear();
    }
    // The shadow is refreshed after the content changes so that it follows the new cells.
    ShadowRefresh();
    update();
}

void TFPCoinPayoutLog::CoinPayoutLog_Init() {
    ApplyGeometry();
}

void TFPCoinPayoutLog::ApplyLooks(const TCoinPayoutLogLooks& looks) {
    workLooks = looks;
    // The ranges are clamped as they are stored: count 1 … CoinPayoutLogMaxCells, width 1 … 1920
    // and height 1 … 1200. A width of 0 becomes 1 and 3000 becomes 1920.
    workLooks.ShowLogCount = std::clamp(looks.ShowLogCount, 1, CoinPayoutLogMaxCells);
    workLooks.ItemWidth = std::clamp(looks.ItemWidth, 1, 1920);
    workLooks.ItemHeight = std::clamp(looks.ItemHeight, 1, 1200);
    // The base call only switches the effect, since workLooks already holds the flag.
    TFPDisplayItem::SetUseShadowEffect(looks.UseShadowEffect);
    ApplyCellLooks();
    ApplyGeometry();
}

// This sets the size of each cell, and ApplyGeometry derives the whole item's size from it.
void TFPCoinPayoutLog::setItemSize(int NewWidth, int NewHeight) {
    workLooks.ItemWidth = std::clamp(NewWidth, 1, 1920);
    workLooks.ItemHeight = std::clamp(NewHeight, 1, 1200);
    ApplyGeometry();
}

void TFPCoinPayoutLog::SetShowLogCount(int count) {
    workLooks.ShowLogCount = std::clamp(count, 1, CoinPayoutLogMaxCells);
    ApplyGeometry();
}

void TFPCoinPayoutLog::SetCoinPayoutLogValueType(TCoinPayoutLogValueType type) {
    // The value type changes both how the cells draw and what content they get, so the cell looks
    // are applied and then the cells are redrawn.
    workLooks.ValueType = type;
    ApplyCellLooks();
    RefreshPayoutCoinLog();
}

void TFPCoinPayoutLog::SetCoinPayoutLogIconImageStretchEnable(bool stretch) {
    // Stretching is pushed to the cells without a redraw of their content.
    workLooks.IconBitmapStretchEnable = stretch;
    for (TFPPayoutLogIcon* cell : Cells)
        cell->SetIconBitmapStretchEnable(stretch);
}

void TFPCoinPayoutLog::SetUseImageMiniValue(bool use) {
    workLooks.UseImageMiniValue = use;
    RefreshPayoutCoinLog();
}

void TFPCoinPayoutLog::SetTextValueZeroShowType(TPayoutLogIcon_TextValueZeroShowType type) {
    workLooks.TextValueZeroShowType = type;
    RefreshPayoutCoinLog();
}

void TFPCoinPayoutLog::SetCoinPayoutLogTextFont(const TFontSetting& font) {
    workLooks.Font = font;
    const QFont qfont = FontFromSetting(font);
    for (TFPPayoutLogIcon* cell : Cells)
        cell->SetCountTextFont(qfont);
}

void TFPCoinPayoutLog::SetCoinPayoutLogTextFontColor(TArgb colour) {
    workLooks.TextColor = colour;
    for (TFPPayoutLogIcon* cell : Cells)
        cell->SetCountTextColor(colour);
}

void TFPCoinPayoutLog::SetCoinPayoutLogTextBorderThickness(int thickness) {
    // Border thickness is clamped to 0 … 5.
    workLooks.TextBorderThickness = std::clamp(thickness, 0, 5);
    for (TFPPayoutLogIcon* cell : Cells)
        cell->SetCountTextBorderThickness(workLooks.TextBorderThickness);
}

void TFPCoinPayoutLog::SetCoinPayoutLogTextBorderColor(TArgb colour) {
    workLooks.TextBorderColor = colour;
    for (TFPPayoutLogIcon* cell : Cells)
        cell->SetCountTextBorderColor(colour);
}

void TFPCoinPayoutLog::SetCoinPayoutLogTextAlignHriz(TTextAlign align) {
    workLooks.TextAlignHriz = align;
    for (int i = 1; i <= workLooks.ShowLogCount; ++i)
        PayoutIcon(i).SetCountTextHrizAlign(align);
}

void TFPCoinPayoutLog::SetCoinPayoutLogTextAlignVert(TTextAlign align) {
    workLooks.TextAlignVert = align;
    for (int i = 1; i <= workLooks.ShowLogCount; ++i)
        PayoutIcon(i).SetCountTextVertAlign(align);
}

void TFPCoinPayoutLog::SetBGColor(TArgb colour) {
    // The background and frame are drawn only by paint, so a repaint is enough.
    workLooks.BGColor = colour;
    update();
}

void TFPCoinPayoutLog::SetUseFrameBoxLine(bool use) {
    workLooks.UseFrameBoxLine = use;
    update();
}

void TFPCoinPayoutLog::SetFrameBoxLineColor(TArgb colour) {
    workLooks.FrameBoxLineColor = colour;
    update();
}

void TFPCoinPayoutLog::SetUseIconBoxLine(bool use) {
    workLooks.UseIconBoxLine = use;
    for (TFPPayoutLogIcon* cell : Cells)
        cell->SetUseIconBoxLine(use);
}

void TFPCoinPayoutLog::SetIconBoxLineColor(TArgb colour) {
    workLooks.IconBoxLineColor = colour;
    for (TFPPayoutLogIcon* cell : Cells)
        cell->SetIconBoxLineColor(colour);
}

void TFPCoinPayoutLog::SetUseShadowEffect(bool use) {
    workLooks.UseShadowEffect = use;
    TFPDisplayItem::SetUseShadowEffect(use);
}

void TFPCoinPayoutLog::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) {
    // Without a bound settings frame, or in move-selection mode, the double click is ignored and
    // passes on.
    if (SynchronizeLayoutSettingFrame == nullptr || MoveSelect() == TMoveSelectMode::msmOn) {
        event->ignore();
        return;
    }
    const bool image = workLooks.ValueType == TCoinPayoutLogValueType::cplvtImage;
    const auto next = image ? TCoinPayoutLogValueType::cplvtText : TCoinPayoutLogValueType::cplvtImage;
    // The switch goes through the settings frame as its "ValueType" value, the enumerator's
    // integer, rather than calling SetCoinPayoutLogValueType here.
    SynchronizeLayoutSettingFrame->ChangeLayoutValue(QStringLiteral("ValueType"),
                                                     static_cast<std::int32_t>(next));
    event->accept();
}
