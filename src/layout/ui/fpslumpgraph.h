#pragma once

#include "layout/layoutkeys.h"
#include "layout/slumpgraphlayout.h"
#include "layout/slumpgraphlooks.h"
#include "layout/ui/fpdisplayitem.h"

#include <QImage>

#include <functional>

class QMenu;
class QWidget;
class TLayoutSettingFrame;

// Draws a slump graph drawing onto a transparent picture of its size.
QImage RenderSlumpGraph(const TSlumpGraphDrawing& drawing);

// The slump graph: the recent bonus history as rows (or columns) of chips, newest first, with
// the games since the last bonus. It rebuilds its picture completely on MakeSlumpGraph, which
// every setting change calls, and takes the picture's size.
class TFPSlumpGraph : public TFPDisplayItem {
    Q_OBJECT
public:
    using TSourceFunction = std::function<TSlumpGraphSource()>;

    explicit TFPSlumpGraph(QGraphicsItem* parent = nullptr);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // Where the graph reads the bonus log and the live games from; read at every rebuild.
    void SetDataSource(TSourceFunction source);
    // Rebuilds the picture, takes its size and refreshes the shadow.
    void MakeSlumpGraph();
    const QImage& SlumpGraphImage() const { return Image_SlumpGraph; }
    const TSlumpGraphDrawing& Drawing() const { return workDrawing; }

    const TSlumpGraphLooks& Looks() const { return workLooks; }
    // All settings at once, one rebuild.
    void ApplyLooks(const TSlumpGraphLooks& looks);

    void SetGamesChipWidth(int value) { Change(&TSlumpGraphLooks::GamesChipWidth, value); }
    void SetGamesChipHeight(int value) { Change(&TSlumpGraphLooks::GamesChipHeight, value); }
    void SetBonusChipWidth(int value) { Change(&TSlumpGraphLooks::BonusChipWidth, value); }
    void SetBonusChipHeight(int value) { Change(&TSlumpGraphLooks::BonusChipHeight, value); }
    void SetOuterLineThickness(int value) { Change(&TSlumpGraphLooks::OuterLineThickness, value); }
    void SetInnerLineThickness(int value) { Change(&TSlumpGraphLooks::InnerLineThickness, value); }
    void SetSpaceLineThickness(int value) { Change(&TSlumpGraphLooks::SpaceLineThickness, value); }
    void SetBonusTypeColor_BonusTypeBGColorMode(TSlumpGraphBonusTypeBGColorMode value) {
        Change(&TSlumpGraphLooks::BonusTypeBGColorMode, value);
    }
    void SetLineColor(TArgb value) { Change(&TSlumpGraphLooks::LineColor, value); }
    void SetChipBaseColor(TArgb value) { Change(&TSlumpGraphLooks::ChipBaseColor, value); }
    void SetNowGamesChipColor(TArgb value) { Change(&TSlumpGraphLooks::NowGamesChipColor, value); }
    void SetGamesChipColor(TArgb value) { Change(&TSlumpGraphLooks::GamesChipColor, value); }
    void SetOtherChipColor(TArgb value) { Change(&TSlumpGraphLooks::OtherChipColor, value); }
    void SetBonusChipBaseColor(TArgb value) { Change(&TSlumpGraphLooks::BonusChipBaseColor, value); }
    void SetShowBonusMaxCount(int value) { Change(&TSlumpGraphLooks::ShowBonusMaxCount, value); }
    void SetShowGamesMaxCount(int value) { Change(&TSlumpGraphLooks::ShowGamesMaxCount, value); }
    void SetUseBonusTypeIcon(bool value) { Change(&TSlumpGraphLooks::UseBonusTypeIcon, value); }
    void SetUseBonusStartGamesCount(bool value) { Change(&TSlumpGraphLooks::UseBonusStartGamesCount, value); }
    void SetUseBonusChainLine(bool value) { Change(&TSlumpGraphLooks::UseBonusChainLine, value); }
    void SetCheckPayoutNotReachedNoShow(bool value) {
        Change(&TSlumpGraphLooks::CheckPayoutNotReachedNoShow, value);
    }
    void SetBonusTypeSingleBonus_isNoShow(bool value) {
        Change(&TSlumpGraphLooks::BonusTypeSingleBonusNoShow, value);
    }
    void SetSlumpGraphShowType(TSlumpGraphShowType value) { Change(&TSlumpGraphLooks::ShowType, value); }
    void SetBonusStartGamesCountDrawStretchEnable(bool value) {
        Change(&TSlumpGraphLooks::BonusStartGamesCountDrawStretch, value);
    }
    void SetUseGamesCountSeparatorLine(bool value) {
        Change(&TSlumpGraphLooks::UseGamesCountSeparatorLine, value);
    }
    void SetGamesCountSeparatorLineColor(TArgb value) {
        Change(&TSlumpGraphLooks::GamesCountSeparatorLineColor, value);
    }
    void SetUseGamesCountGradation(bool value) { Change(&TSlumpGraphLooks::UseGamesCountGradation, value); }
    void SetGamesCountGradationStepIndex(int value) {
        Change(&TSlumpGraphLooks::GamesCountGradationStepIndex, value);
    }
    // Only refills the background and refreshes the shadow.
    void SetBGColor(TArgb value);
    void SetUseShadowEffect(bool use);

    // Colours by kind; kinds without a colour read as black and are not stored.
    void SetBonusTypeColor(TSlumpGraphTargetBonusType target, TArgb colour);
    TArgb GetBonusTypeColor(TSlumpGraphTargetBonusType target) const;
    // Which signal types do not open a section (from the machine configuration in force).
    void SetDisabledSlumpGraphSeparator(bool BonusBIG, bool BonusREG, bool BonusART, bool BonusOPT);
    TSlumpGraphSeparators DisabledSlumpGraphSeparator() const { return workSeparators; }

    // The layout editor's group bound to the graph; none leaves the context menu without effect.
    void SetSynchronizeLayoutSettingFrame(TLayoutSettingFrame* frame) {
        SynchronizeLayoutSettingFrame = frame;
    }
    TLayoutSettingFrame* SynchronizedLayoutSettingFrame() const { return SynchronizeLayoutSettingFrame; }
    // The context menu showing the current settings; its choices go to the bound group (without
    // one they are disabled).
    QMenu* CreateContextMenu(QWidget* parent);

protected:
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;

private:
    template <typename TField, typename TValue> void Change(TField TSlumpGraphLooks::*field, TValue value) {
        workLooks.*field = value;
        MakeSlumpGraph();
    }
    void ChangeThroughFrame(const QString& key, const TLayoutValue& value);

    TSlumpGraphLooks workLooks;
    TSlumpGraphSeparators workSeparators;
    TSourceFunction Source;
    TSlumpGraphDrawing workDrawing;
    QImage Image_SlumpGraph;
    TLayoutSettingFrame* SynchronizeLayoutSettingFrame = nullptr;
};
