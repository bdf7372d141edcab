/*
 * Owns the graphics items of the main display and the layer tree they live in. The constructor
 * adds root layers to the scene in z order, puts the numbered item layers under one LayerBase
 * parent, and then fills them with base panels, captions, counters, information items, the scene
 * picture, masks and backgrounds. Accessors index the fixed arrays by enum. Layout documents are
 * applied through a TLayoutApplier, and the window client settings it returns are sent out through
 * WindowClientSettingsApplied. The splash variant moves the item layers out of view during the
 * apply and pumps events so the progress can repaint.
 */
#include "layout/ui/maindisplay.h"

#include "layout/defaultlayout.h"
#include "layout/ui/digitimagesets.h"
#include "layout/ui/displayfonts.h"
#include "layout/ui/displaylayeritem.h"
#include "layout/ui/fpbackground.h"
#include "layout/ui/fpbonushitgamezone.h"
#include "layout/ui/fpcaptionlabel.h"
#include "layout/ui/fpcoinchart.h"
#include "layout/ui/fpcoinpayoutlog.h"
#include "layout/ui/fpcounter.h"
#include "layout/ui/fplayerbasepanel.h"
#include "layout/ui/fploadlayoutsplash.h"
#include "layout/ui/fpscenepicture.h"
#include "layout/ui/fpslumpgraph.h"
#include "layout/ui/fptextinfomation.h"
#include "layout/ui/layoutapplier.h"
#include "layout/ui/payouticonstore.h"

#include <QCoreApplication>
#include <QGraphicsScene>

namespace {

using enum TDisplayLayerId;

constexpr TArgb WindowBackGroundColour = 0xFFF0F0F0u;

// Casts an enum to an array index, so arrays laid out by enum can be read by enum value; there is
// no bounds check.
template <typename TArray, typename TEnum> auto& At(TArray& array, TEnum index) {
    return array[static_cast<std::size_t>(index)];
}

} // namespace

// Parenting to the scene ties this object's lifetime to it. CreateLayers must come first, because
// everything else is placed on Layers. Counters need Digits and the payout log needs IconStore.
// SetDisplayAreaSize runs last because it uses the window background and the splash made in
// CreateLayers.
TMainDisplay::TMainDisplay(QGraphicsScene& scene)
    : QObject(&scene), DisplayScene(scene), Digits(new TDigitImageSets(this)),
      IconStore(new TPayoutIconStore(this)), AreaSize(scene.sceneRect().size()) {
    CreateLayers();
    CreateObjectMasks();
    CreateLayerItems(TLayerPanelId::lpGames);
    CreateLayerItems(TLayerPanelId::lpBonus);
    CreateLayerItems(TLayerPanelId::lpCoins);
    CreateInformationItems();
    CreateLayerItems(TLayerPanelId::lpSubCounter);
    CreateScenePicture();
    CreateBackGrounds();
    SetDisplayAreaSize(AreaSize);
}

TMainDisplay::~TMainDisplay() {
    // Only the roots are deleted; child items go with their parents. QPointer makes a root that is
    // already gone yield nullptr, and deleting that does nothing.
    for (const QPointer<TDisplayLayerItem>& root : RootItems)
        delete root.data();
}

void TMainDisplay::CreateLayers() {
    // Roots stack by z: window background 0, item layers 1, app status 2, splash 3 on top.
    const auto root = [this](double z) {
        auto* item = new TDisplayLayerItem();
        item->setZValue(z);
        DisplayScene.addItem(item);
        RootItems.emplace_back(item);
        return item;
    };
    At(Layers, Layout_MainFormBG) = root(0);
    // The item layers share one parent, so that a layout load can move them out of sight at once.
    LayerBase = root(1);
    // Each item layer's z equals its enum index, so within LayerBase a higher index draws above a
    // lower one.
    for (int id = EnumIndex(Layout_Layer99_BackGround); id <= EnumIndex(Layout_Layer0_LayerSetting); ++id) {
        auto* layer = new TDisplayLayerItem(LayerBase);
        layer->setZValue(id);
        Layers[static_cast<std::size_t>(id)] = layer;
    }
    At(Layers, Layout_AppStatus) = root(2);
    At(Layers, Layout_LoadLayoutSplash) = root(3);
    Splash = new TFPLoadLayoutSplash(At(Layers, Layout_LoadLayoutSplash));

    WindowBackGround = new TFPBackGround(At(Layers, Layout_MainFormBG));
    TBackGroundLooks looks;
    // The window background is a plain fill of the window colour with no frame line.
    looks.BackGroundColor = WindowBackGroundColour;
    looks.UseFrameBoxLine = false;
    WindowBackGround->ApplyLooks(looks);
}

void TMainDisplay::CreateObjectMasks() {
    for (int i = 0; i < ObjectMaskCount; ++i) {
        // Masks live on the item mask layer and stay hidden until a layout turns them on.
        ObjectMasks[static_cast<std::size_t>(i)] = new TFPBackGround(At(Layers, Layout_Layer1_ItemMask));
        ObjectMasks[static_cast<std::size_t>(i)]->setVisible(false);
    }
}

void TMainDisplay::CreateLayerItems(TLayerPanelId panel) {
    QGraphicsItem* layer = At(Layers, LayerOfPanel(panel));
    // The base panel is created before the panel's captions and counters; at equal z, Qt stacks
    // sibling items by insertion order, so the panel lies beneath them.
    At(BasePanels, panel) = new TFPLayerBasePanel(layer);
    for (const TCaptionInventoryEntry& entry : CaptionInventory()) {
        if (entry.Layer != panel)
            continue;
        auto* caption = new TFPCaptionLabel(layer);
        caption->setObjectName(entry.FieldName);
        caption->SettingInit();
        caption->SetCaptionText_MachineConfig(entry.DefaultText);
        At(Captions, entry.Item) = caption;
    }
    for (const TCounterInventoryEntry& entry : CounterInventory()) {
        if (entry.Layer != panel)
            continue;
        auto* counter = new TFPCounter(*Digits, layer);
        counter->setObjectName(entry.FieldName);
        counter->SettingInit();
        TCounterLooks looks = counter->Looks();
        looks.ValueType = entry.CreationValueType;
        looks.GroupType = entry.GroupType;
        // Ratio counters get the ratio image indices; the others get defaults chosen by their
        // group type.
        looks.ImageIndex = entry.Family == TLayoutSectionFamily::lsfRatio
                               ? DefaultRatioImageIndices()
                               : DefaultCounterImageIndices(entry.GroupType);
        looks.RatioFormatType = entry.RatioFormat;
        counter->ApplyLooks(looks);
        At(Counters, entry.Item) = counter;
    }
}

void TMainDisplay::CreateInformationItems() {
    QGraphicsItem* layer = At(Layers, Layout_Layer5_Infomation);
    Info_TextInfomation = new TFPTextInfomation(layer);
    Info_TextInfomation->setObjectName(QStringLiteral("Info_TextInfomation"));
    Info_CoinChart = new TFPCoinChart(layer);
    Info_CoinChart->setObjectName(QStringLiteral("Info_CoinChart"));
    Info_SlumpGraph = new TFPSlumpGraph(layer);
    Info_SlumpGraph->setObjectName(QStringLiteral("Info_SlumpGraph"));
    // The payout log shares the display's icon store with the settings group's icon lists.
    Info_CoinPayoutLog = new TFPCoinPayoutLog(*IconStore, layer);
    Info_CoinPayoutLog->setObjectName(QStringLiteral("Info_CoinPayoutLog"));
    Info_BonusHitGameZone = new TFPBonusHitGameZone(layer);
    Info_BonusHitGameZone->setObjectName(QStringLiteral("Info_BonusHitGameZone"));
}

void TMainDisplay::CreateScenePicture() {
    Scene_Picture = new TFPScenePicture(At(Layers, Layout_Layer7_ScenePicture));
    Scene_Picture->setVisible(false);
}

void TMainDisplay::CreateBackGrounds() {
    for (int i = 0; i < BackGroundPanelCount; ++i) {
        BackGrounds[static_cast<std::size_t>(i)] = new TFPBackGround(At(Layers, Layout_Layer99_BackGround));
        BackGrounds[static_cast<std::size_t>(i)]->setVisible(false);
    }
}

QGraphicsItem& TMainDisplay::Layer(TDisplayLayerId layer) const {
    // These accessors return references without a null check; the arrays are filled by the
    // constructor.
    return *At(Layers, layer);
}

TFPCounter& TMainDisplay::Counter(TMainCounterItem item) const {
    return *At(Counters, item);
}

TFPCaptionLabel& TMainDisplay::Caption(TMainCaptionItem item) const {
    return *At(Captions, item);
}

TFPLayerBasePanel& TMainDisplay::BasePanel(TLayerPanelId panel) const {
    return *At(BasePanels, panel);
}

TFPBackGround& TMainDisplay::ObjectMask(int index) const {
    // Out-of-range indices are clamped: -1 gives mask 0, and a too-large index gives the last
    // mask.
    return *ObjectMasks[static_cast<std::size_t>(std::clamp(index, 0, ObjectMaskCount - 1))];
}

TFPBackGround& TMainDisplay::BackGround(int index) const {
    return *BackGrounds[static_cast<std::size_t>(std::clamp(index, 0, BackGroundPanelCount - 1))];
}

void TMainDisplay::SetLayerPanelPosition(TLayerPanelId panel, QPointF position) {
    // Moving the layer moves the panel and all its items together; the base panel is kept at the
    // layer's origin.
    At(Layers, LayerOfPanel(panel))->setPos(position);
    BasePanel(panel).setPos(0, 0);
}

void TMainDisplay::SetDisplayAreaSize(QSizeF size) {
    // AreaSize is also the offset the splash apply uses to move the items out of sight.
    AreaSize = size;
    WindowBackGround->SetItemSize(size);
    Splash->SetAreaSize(size);
}

void TMainDisplay::ExecuteCounterBlink_All() {
    using enum TMainCounterItem;
    // Blinks the counters in this fixed order.
    static constexpr TMainCounterItem Order[] = {
        Counter_Games_AllStartGames,
        Counter_Games_TotalGames,
        Counter_Games_NowGames1st,
        Counter_Games_NowGames2nd,
        Counter_Coins_TotalCoin,
        Counter_Coins_PayoutRatio,
        Counter_Bonus_Bonus1_Value,
        Counter_Bonus_Bonus2_Value,
        Counter_Bonus_Bonus3_Value,
        Counter_Bonus_Bonus4_Value,
        Counter_Bonus_Bonus5_Value,
        Counter_Bonus_Bonus6_Value,
        Counter_Bonus_BonusChain_BestChainCount_Value,
        Counter_Bonus_BonusChain_NowChainCount_Value,
    };
    for (TMainCounterItem item : Order)
        Counter(item).ExecuteCounterBlink();
}

void TMainDisplay::SetMachineConfigCaptions(const std::array<QString, 4>& games,
                                            const std::array<QString, 6>& bonus) {
    using enum TMainCaptionItem;
    // The four games captions, and separately the six bonus captions, must have consecutive enum
    // values starting at the first one named.
    for (int i = 0; i < 4; ++i) {
        Caption(static_cast<TMainCaptionItem>(EnumIndex(CaptionLabel_Games_AllStartGames) + i))
            .SetCaptionText_MachineConfig(games[static_cast<std::size_t>(i)]);
    }
    for (int i = 0; i < 6; ++i) {
        Caption(static_cast<TMainCaptionItem>(EnumIndex(CaptionLabel_Bonus_Bonus1_Caption) + i))
            .SetCaptionText_MachineConfig(bonus[static_cast<std::size_t>(i)]);
    }
}

void TMainDisplay::SetMoveSelectMode(TMoveSelectMode mode) {
    for (TFPCounter* counter : Counters)
        counter->SetMoveSelectMode(mode);
    for (TFPCaptionLabel* caption : Captions)
        caption->SetMoveSelectMode(mode);
    for (TFPLayerBasePanel* panel : BasePanels)
        panel->SetMoveSelectMode(mode);
    for (TFPBackGround* panel : ObjectMasks)
        panel->SetMoveSelectMode(mode);
    for (TFPBackGround* panel : BackGrounds)
        panel->SetMoveSelectMode(mode);
    Scene_Picture->SetMoveSelectMode(mode);
    Info_SlumpGraph->SetMoveSelectMode(mode);
    Info_CoinPayoutLog->SetMoveSelectMode(mode);
    Info_TextInfomation->SetMoveSelectMode(mode);
    Info_CoinChart->SetMoveSelectMode(mode);
    // The coin chart's popup menu is usable only while move/select mode is off.
    Info_CoinChart->SetUsePopupMenu(mode == TMoveSelectMode::msmOff);
    Info_BonusHitGameZone->SetMoveSelectMode(mode);
}

void TMainDisplay::ApplyLayoutDocument(const TLayoutDocument& document, const QString& layoutFolder) {
    TLayoutApplier applier(*this, layoutFolder);
    const TWindowClientSettings client = applier.Apply(document);
    emit WindowClientSettingsApplied(client);
}

void TMainDisplay::ApplyAppDefaultLayout() {
    // The default layout is built on the first call and reused afterwards.
    static const TLayoutDocument DefaultLayout = BuildAppDefaultLayout();
    ApplyLayoutDocument(DefaultLayout, QString());
}

void TMainDisplay::ApplyLayoutDocumentWithSplash(const TLayoutDocument& document, const QString& layoutFolder,
                                                 const QString& caption) {
    // User input is excluded, so only painting and other events run during the apply; clicks and
    // keys wait until it ends.
    const auto repaint = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
    Splash->Start(caption, TLayoutApplier::ProgressStepCount);
    // The items are not seen while they change.
    const QPointF home = LayerBase->pos();
    // Shifting by the full area width and height moves every item layer beyond the visible area at
    // once, while the splash stays in place.
    LayerBase->setPos(home + QPointF(AreaSize.width(), AreaSize.height()));
    TLayoutApplier applier(*this, layoutFolder);
    const TWindowClientSettings client = applier.Apply(document, [&](int step) {
        Splash->SetPosition(step);
        repaint();
    });
    // The bar is set to full even if the applier reported fewer steps, then the layers return and
    // the splash is hidden.
    Splash->SetPosition(TLayoutApplier::ProgressStepCount);
    emit WindowClientSettingsApplied(client);
    LayerBase->setPos(home);
    repaint();
    Splash->setVisible(false);
}

void TMainDisplay::ApplyLayoutSection(const TLayoutDocument& document, const QString& layoutFolder,
                                      const QString& section) {
    TLayoutApplier applier(*this, layoutFolder);
    // Window client settings are only emitted when the applier returns them for this section.
    if (const std::optional<TWindowClientSettings> client = applier.ApplySectionNamed(document, section))
        emit WindowClientSettingsApplied(*client);
}
