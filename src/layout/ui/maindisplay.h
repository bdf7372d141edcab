#pragma once

#include "layout/layoutdocument.h"
#include "layout/layoutinventory.h"
#include "layout/layoutsectionsettings.h"
#include "layout/ui/fpdisplayitem.h"

#include <QObject>
#include <QPointer>
#include <QSizeF>

#include <array>
#include <vector>

class QGraphicsItem;
class QGraphicsScene;
class TDigitImageSets;
class TDisplayLayerItem;
class TFPBackGround;
class TFPCaptionLabel;
class TFPBonusHitGameZone;
class TFPCoinChart;
class TFPCoinPayoutLog;
class TFPCounter;
class TFPLayerBasePanel;
class TFPLoadLayoutSplash;
class TFPScenePicture;
class TFPSlumpGraph;
class TFPTextInfomation;
class TPayoutIconStore;

// The main window's display: installs the layer stack and every display item into a scene, in
// the fixed creation order, and gives access to them by role. The scene owns the items; this
// object is a child of the scene. Destroying it first removes its items from the scene.
//
// Layers back to front: window background, backgrounds, scene picture, sub counter, information,
// coins, bonus, games, object masks, layout editor aids, status. Items sit relative to their
// layer; the games, bonus, coins and sub counter layers move with their base panel.
class TMainDisplay : public QObject {
    Q_OBJECT
public:
    explicit TMainDisplay(QGraphicsScene& scene);
    ~TMainDisplay() override;

    TDigitImageSets& DigitImageSets() const { return *Digits; }
    QGraphicsItem& Layer(TDisplayLayerId layer) const;
    // The common parent of the item layers (backgrounds to editor aids).
    QGraphicsItem& Layout_LayerBase() const { return *LayerBase; }
    TFPCounter& Counter(TMainCounterItem item) const;
    TFPCaptionLabel& Caption(TMainCaptionItem item) const;
    TFPLayerBasePanel& BasePanel(TLayerPanelId panel) const;
    TFPBackGround& ObjectMask(int index) const;
    TFPBackGround& BackGround(int index) const;
    TFPBackGround& MainFormBackGround() const { return *WindowBackGround; }
    TFPScenePicture& ScenePicture() const { return *Scene_Picture; }
    TFPSlumpGraph& SlumpGraph() const { return *Info_SlumpGraph; }
    TFPCoinPayoutLog& CoinPayoutLog() const { return *Info_CoinPayoutLog; }
    TFPCoinChart& CoinChart() const { return *Info_CoinChart; }
    TFPBonusHitGameZone& BonusHitGameZone() const { return *Info_BonusHitGameZone; }
    TFPTextInfomation& TextInfomation() const { return *Info_TextInfomation; }
    // The program's payout pictures and icon table.
    TPayoutIconStore& PayoutIconStore() const { return *IconStore; }

    // Moves a layer with its base panel: the panel stays at the layer's origin.
    void SetLayerPanelPosition(TLayerPanelId panel, QPointF position);
    // The size of the display area (the window's client area above the status strip).
    void SetDisplayAreaSize(QSizeF size);
    QSizeF DisplayAreaSize() const { return AreaSize; }

    // One blink step on the engine's counters, in the blink timer's order: all-start games, total
    // games, games 1 and 2, coin difference, payout ratio, bonus counters 1 … 6, chain best, chain now.
    void ExecuteCounterBlink_All();
    // The four games captions and six bonus counter captions of a machine configuration.
    void SetMachineConfigCaptions(const std::array<QString, 4>& games, const std::array<QString, 6>& bonus);
    void SetMoveSelectMode(TMoveSelectMode mode);

    // Applies a layout document (layoutFolder resolves its picture names) and then reports the
    // window client settings, which the main window applies.
    void ApplyLayoutDocument(const TLayoutDocument& document, const QString& layoutFolder);
    void ApplyAppDefaultLayout();
    // The same with the load splash: the splash shows the caption and one progress step per
    // part, the item layers are out of sight meanwhile, and the window repaints between the
    // steps (without user input).
    void ApplyLayoutDocumentWithSplash(const TLayoutDocument& document, const QString& layoutFolder,
                                       const QString& caption);
    // Applies one section to its item; the window client section also reports its settings.
    void ApplyLayoutSection(const TLayoutDocument& document, const QString& layoutFolder,
                            const QString& section);
    TFPLoadLayoutSplash& LoadLayoutSplash() const { return *Splash; }

signals:
    void WindowClientSettingsApplied(const TWindowClientSettings& settings);

private:
    void CreateLayers();
    void CreateObjectMasks();
    void CreateLayerItems(TLayerPanelId panel);
    void CreateInformationItems();
    void CreateScenePicture();
    void CreateBackGrounds();

    QGraphicsScene& DisplayScene;
    TDigitImageSets* Digits = nullptr;     // child QObject
    TPayoutIconStore* IconStore = nullptr; // child QObject
    // The top-level items; they go when the scene clears them or when this object goes first.
    std::vector<QPointer<TDisplayLayerItem>> RootItems;
    QSizeF AreaSize;
    std::array<QGraphicsItem*, DisplayLayerCount> Layers{};
    QGraphicsItem* LayerBase = nullptr;
    std::array<TFPLayerBasePanel*, LayerPanelCount> BasePanels{};
    std::array<TFPCounter*, MainCounterCount> Counters{};
    std::array<TFPCaptionLabel*, MainCaptionCount> Captions{};
    std::array<TFPBackGround*, ObjectMaskCount> ObjectMasks{};
    std::array<TFPBackGround*, BackGroundPanelCount> BackGrounds{};
    TFPBackGround* WindowBackGround = nullptr;
    TFPLoadLayoutSplash* Splash = nullptr;
    TFPScenePicture* Scene_Picture = nullptr;
    TFPSlumpGraph* Info_SlumpGraph = nullptr;
    TFPCoinPayoutLog* Info_CoinPayoutLog = nullptr;
    TFPTextInfomation* Info_TextInfomation = nullptr;
    TFPCoinChart* Info_CoinChart = nullptr;
    TFPBonusHitGameZone* Info_BonusHitGameZone = nullptr;
};
