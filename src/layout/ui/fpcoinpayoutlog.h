#pragma once

#include "layout/coinpayoutlog.h"
#include "layout/ui/fpdisplayitem.h"

#include <array>
#include <cstdint>

class TCaptureLogs;
class TFPPayoutLogIcon;
class TLayoutSettingFrame;
class TPayoutIconStore;

// The coin payout log: up to 16 cells showing the payouts of the last games, newest at the left,
// as pictures chosen by payout and play mode or as text, on the play mode's colour. It keeps no
// history of its own: it reads the games log from its start row at every redraw.
class TFPCoinPayoutLog : public TFPDisplayItem {
    Q_OBJECT
public:
    // The store must outlive the log.
    explicit TFPCoinPayoutLog(TPayoutIconStore& store, QGraphicsItem* parent = nullptr);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // The games log the cells show (none: every cell shows a game without payout).
    void SetGamesLog(const TCaptureLogs* logs);
    // The row the first cell shows; redraws.
    void setStartLogIndex(std::int32_t NewStartIndex);
    std::int32_t StartLogIndex() const { return workStartLogIndex; }
    // Redraws every shown cell from the games log, then refreshes the shadow.
    void RefreshPayoutCoinLog();
    // Applies the current cell size, then redraws.
    void CoinPayoutLog_Init();

    const TCoinPayoutLogLooks& Looks() const { return workLooks; }
    // All settings at once, one redraw.
    void ApplyLooks(const TCoinPayoutLogLooks& looks);

    void setItemSize(int NewWidth, int NewHeight);
    void SetItemWidth(int width) { setItemSize(width, workLooks.ItemHeight); }
    void SetItemHeight(int height) { setItemSize(workLooks.ItemWidth, height); }
    void SetShowLogCount(int count);
    void SetCoinPayoutLogValueType(TCoinPayoutLogValueType type);
    void SetCoinPayoutLogIconImageStretchEnable(bool stretch);
    void SetUseImageMiniValue(bool use);
    void SetTextValueZeroShowType(TPayoutLogIcon_TextValueZeroShowType type);
    void SetCoinPayoutLogTextFont(const TFontSetting& font);
    void SetCoinPayoutLogTextFontColor(TArgb colour);
    void SetCoinPayoutLogTextBorderThickness(int thickness);
    void SetCoinPayoutLogTextBorderColor(TArgb colour);
    void SetCoinPayoutLogTextAlignHriz(TTextAlign align);
    void SetCoinPayoutLogTextAlignVert(TTextAlign align);
    void SetBGColor(TArgb colour);
    void SetUseFrameBoxLine(bool use);
    void SetFrameBoxLineColor(TArgb colour);
    void SetUseIconBoxLine(bool use);
    void SetIconBoxLineColor(TArgb colour);
    void SetUseShadowEffect(bool use);

    // Cell i, 1 … 16.
    TFPPayoutLogIcon& PayoutIcon(int i) const;

    // The layout editor's group bound to the log: a double click then switches between pictures
    // and text through it (outside the editor's move-selection mode).
    void SetSynchronizeLayoutSettingFrame(TLayoutSettingFrame* frame) {
        SynchronizeLayoutSettingFrame = frame;
    }
    TLayoutSettingFrame* SynchronizedLayoutSettingFrame() const { return SynchronizeLayoutSettingFrame; }

protected:
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void ApplyGeometry();
    void ApplyCellLooks();

    TPayoutIconStore& IconStore;
    const TCaptureLogs* GamesLog = nullptr;
    std::array<TFPPayoutLogIcon*, CoinPayoutLogMaxCells> Cells{};
    std::int32_t workStartLogIndex = 0;
    TCoinPayoutLogLooks workLooks;
    TLayoutSettingFrame* SynchronizeLayoutSettingFrame = nullptr;
};
