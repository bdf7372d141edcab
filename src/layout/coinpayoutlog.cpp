/*
 * Decides what each cell of the coin payout log shows. PayoutPlayModeOf reduces a game's
 * start-of-game bonus flags to one play mode, which picks the cell colour and the row of the icon
 * table. CheckPayoutIconTable turns codes without a loaded picture into the plain number. The size
 * and rectangle helpers place the cells in the strip, and PayoutLogCellContent combines all of
 * these for one games log row.
 */
#include "layout/coinpayoutlog.h"

#include "capture/capturelogs.h"

#include <algorithm>

TPayoutLogIcon_BonusSignalTypeIndex PayoutPlayModeOf(std::uint16_t bonusFlag) {
    using enum TPayoutLogIcon_BonusSignalTypeIndex;
    // Checked in this order, so a flag word with both REG and ART bits is REG.
    if ((bonusFlag & SignalBit_BIG) != 0)
        return plibstBIG;
    if ((bonusFlag & SignalBit_REG) != 0)
        return plibstREG;
    if ((bonusFlag & SignalBit_ART) != 0)
        return plibstART;
    if ((bonusFlag & SignalBit_OPT) != 0)
        return plibstOPT;
    return plibstNormal;
}

TPayoutIconTable::TPayoutIconTable() {
    // Every payout of every mode starts as the plain number; ModeColor starts all zero.
    for (auto& mode : IconType)
        mode.fill(static_cast<std::uint8_t>(TPayoutLogIconType::pliiNumber));
}

bool CheckPayoutIconTable(TPayoutIconTable& table, const TPayoutIconLoaded& loaded) {
    constexpr auto Number = static_cast<std::uint8_t>(TPayoutLogIconType::pliiNumber);
    bool changed = false;
    for (auto& mode : table.IconType) {
        for (std::uint8_t& code : mode) {
            // The plain number is kept even when its own slot is not loaded.
            if (code == Number)
                continue;
            if (code >= PayoutIconSlotCount || !loaded[code]) {
                code = Number;
                changed = true;
            }
        }
    }
    return changed;
}

QSize CoinPayoutLogSize(int n, int w, int h) {
    // Each cell takes w plus a 2-pixel gap inside a 3-pixel border. Six 32 × 32 cells give 208 ×
    // 38, and cell 6 spans x 173 … 205.
    return {n * (w + 2) + 4, h + 6};
}

QRect CoinPayoutLogCellRect(int i, int w, int h) {
    return {(w + 2) * (i - 1) + 3, 3, w, h};
}

TPayoutLogCell PayoutLogCellContent(const TCaptureLogs& logs, std::int32_t row,
                                    const TCoinPayoutLogLooks& looks, const TPayoutIconTable& table,
                                    const TPayoutIconLoaded& loaded) {
    TPayoutLogCell cell;
    const bool image = looks.ValueType == TCoinPayoutLogValueType::cplvtImage;
    // Rows before the first game show grey with either a bar picture or a dash.
    if (row < 1) {
        cell.BGColor = PayoutLogNoGameColor;
        if (image) {
            cell.Picture = TPayoutCellPicture::pcpSlot;
            cell.Index = static_cast<int>(TPayoutLogIconType::pliiHorzBar);
        } else {
            cell.Text = QStringLiteral("-");
        }
        return cell;
    }
    const TGamesLogData_New_c1& game = logs.GamesLogData(row);
    const std::int32_t payout = game.CoinsCount.InGame_PayoutCoinsFixed;
    const TPayoutLogIcon_BonusSignalTypeIndex mode = PayoutPlayModeOf(game.BonusFlag.StartOfGame);
    cell.BGColor = table.ModeColor[static_cast<std::size_t>(mode)];
    if (!image) {
        if (payout != 0) {
            cell.Text = QString::number(payout);
        } else {
            switch (looks.TextValueZeroShowType) {
            case TPayoutLogIcon_TextValueZeroShowType::plitvzstNumber:
                cell.Text = QStringLiteral("0");
                break;
            case TPayoutLogIcon_TextValueZeroShowType::plitvzstZeroBar:
                cell.Text = QStringLiteral("-");
                break;
            case TPayoutLogIcon_TextValueZeroShowType::plitvzstNull:
                break;
            }
        }
        return cell;
    }

    // A negative payout can only come from a damaged file; it shows as the number 0.
    const int shown = std::clamp(payout, 0, PayoutNumberPictureMax);
    constexpr auto Number = static_cast<int>(TPayoutLogIconType::pliiNumber);
    // Only payouts 0 … 16 look up the icon table. Larger payouts, and codes that are out of range
    // or unloaded, fall back to the number picture, whose index is clamped to 99, so a payout of
    // 150 shows 99.
    int code = payout >= 0 && payout < PayoutIconShownCounts ? table.Icon(mode, payout) : Number;
    if (code >= PayoutIconSlotCount || !loaded[static_cast<std::size_t>(code)])
        code = Number;
    if (code == Number) {
        cell.Picture = TPayoutCellPicture::pcpNumber;
        cell.Index = shown;
    } else {
        cell.Picture = TPayoutCellPicture::pcpSlot;
        cell.Index = code;
    }
    const bool plainPicture = code == Number || code == static_cast<int>(TPayoutLogIconType::pliiColorNull) ||
                              code == static_cast<int>(TPayoutLogIconType::pliiHorzBar);
    // The corner number appears only beside a real icon and only for payouts 1 … 16; number,
    // transparent and bar pictures never get one.
    if (looks.UseImageMiniValue && payout >= 1 && payout < PayoutIconShownCounts && !plainPicture)
        cell.MiniNumber = payout;
    return cell;
}
