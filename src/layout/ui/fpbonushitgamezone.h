#pragma once

#include "layout/bonushitzone.h"
#include "layout/layoutsectionsettings.h"
#include "layout/ui/fpdisplayitem.h"

#include <QFont>

// The bonus hit zone table: one row per zone in use (games range, bar graph, hits / reached,
// name), the zone of the current games highlighted and scrolled to the top.
class TFPBonusHitGameZone : public TFPDisplayItem {
    Q_OBJECT
public:
    explicit TFPBonusHitGameZone(QGraphicsItem* parent = nullptr);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    TBonusHitZoneTable& Table() { return workTable; }
    const TBonusHitZoneTable& Table() const { return workTable; }
    void CreateBonusHitZoneDataFromMachineConfig(const TXMLMachineConfigSetting& config);
    void BonusHitZoneNowGames(std::int32_t NowGames);
    void BonusHitDataReset();
    void BonusHitZoneCalcRatio();

    const TBonusHitZoneLooks& Looks() const { return workLooks; }
    void ApplyLooks(const TBonusHitZoneLooks& looks);
    // The first row shown (the scroll position in rows).
    int TopRow() const { return workTopRow; }

private:
    void ScrollToZone(int zone);

    TBonusHitZoneTable workTable;
    TBonusHitZoneLooks workLooks;
    QFont workFont;
    int workTopRow = 0;
};
