/*
 * Copies the settings of a layout document onto the display's items, section by section. Each
 * Apply method builds a TLayoutSectionReader for its section, turns it into a settings struct with
 * the matching FromSection function, and hands looks, placement and pictures to the item it takes
 * from Display, with picture names resolved against LayoutFolder. Apply runs the whole sequence
 * and reports progress between steps; ApplySectionNamed reapplies one section and the items that
 * rely on it. Order matters: user payout icons are loaded before the payout log sets its icon
 * table, and user digit images before the counters that draw them.
 */
#include "layout/ui/layoutapplier.h"

#include "layout/picturepath.h"
#include "layout/ui/digitimagesets.h"
#include "layout/ui/displayfonts.h"
#include "layout/ui/fpbackground.h"
#include "layout/ui/fpbonushitgamezone.h"
#include "layout/ui/fpcaptionlabel.h"
#include "layout/ui/fpcoinchart.h"
#include "layout/ui/fpcoinpayoutlog.h"
#include "layout/ui/fpcounter.h"
#include "layout/ui/fplayerbasepanel.h"
#include "layout/ui/fpscenepicture.h"
#include "layout/ui/fpslumpgraph.h"
#include "layout/ui/fptextinfomation.h"
#include "layout/ui/maindisplay.h"
#include "layout/ui/payouticonstore.h"

namespace {

using enum TLayoutSectionTargetKind;

// A layer is made of its own base panel plus every caption and counter whose inventory entry names
// that layer; sections of any other kind belong to no layer.
bool BelongsToLayer(const TLayoutSectionEntry& section, TLayerPanelId panel) {
    switch (section.Target) {
    case lstLayerPanel:
        return section.Index == EnumIndex(panel);
    case lstCaption:
        return CaptionInventoryEntry(static_cast<TMainCaptionItem>(section.Index)).Layer == panel;
    case lstCounter:
        return CounterInventoryEntry(static_cast<TMainCounterItem>(section.Index)).Layer == panel;
    default:
        return false;
    }
}

} // namespace

// Display is held by reference, so the applier must not outlive it.
TLayoutApplier::TLayoutApplier(TMainDisplay& display, const QString& layoutFolder)
    : Display(display), LayoutFolder(layoutFolder) {}

// Stored picture names are resolved through ResolveLayoutPicturePath with this layout's folder.
QString TLayoutApplier::PicturePath(const QString& storedName) const {
    return ResolveLayoutPicturePath(LayoutFolder, storedName);
}

TWindowClientSettings TLayoutApplier::Apply(const TLayoutDocument& document, const TProgress& progress) {
    int step = 0;
    // next reports the current step and then advances it, so the first report is 0 and each report
    // comes before its step's work.
    const auto next = [&] {
        if (progress)
            progress(step);
        ++step;
    };
    next();
    ApplyUserPayoutLogIcons(document);
    next();
    ApplyUserCounterImages(document);
    next();
    // Object masks go before the layers; they are found by scanning the whole section table for
    // their kind, as the backgrounds are further down.
    for (const TLayoutSectionEntry& section : LayoutSectionTable()) {
        if (section.Target == lstObjectMask)
            ApplySection(document, section);
    }
    // The three layers go in this fixed order, each reported as a step of its own; inside a layer,
    // sections follow the table's order.
    for (TLayerPanelId panel : {TLayerPanelId::lpGames, TLayerPanelId::lpBonus, TLayerPanelId::lpCoins}) {
        next();
        ApplyLayer(document, panel);
    }
    next();
    ApplyInformationLayer(document);
    next();
    ApplyLayer(document, TLayerPanelId::lpSubCounter);
    next();
    ApplyScenePicture(document);
    next();
    for (const TLayoutSectionEntry& section : LayoutSectionTable()) {
        if (section.Target == lstBackGround)
            ApplySection(document, section);
    }
    next();
    // The window client comes last, and its settings go back to the caller to be applied to the
    // main window.
    return ApplyWindowClient(document);
}

// Only the first table entry with the name is applied; an unknown name applies nothing, and every
// case except the window client returns nullopt.
std::optional<TWindowClientSettings> TLayoutApplier::ApplySectionNamed(const TLayoutDocument& document,
                                                                       const QString& name) {
    for (const TLayoutSectionEntry& section : LayoutSectionTable()) {
        if (section.Name != name)
            continue;
        switch (section.Target) {
        // General settings have no item to be applied to here.
        case lstGeneral:
            break;
        case lstWindowClient:
            return ApplyWindowClient(document);
        // A frame or mode section reapplies the whole scene picture, which reads the frame and
        // every mode section again.
        case lstScenePicture:
        case lstScenePictureMode:
            ApplyScenePicture(document);
            break;
        case lstUserCounterImage:
            ApplyUserCounterImages(document);
            // Counters showing a user digit image redraw with the new pictures.
            for (int c = 0; c < MainCounterCount; ++c)
                Display.Counter(static_cast<TMainCounterItem>(c)).CounterRefresh();
            break;
        case lstUserPayoutLogIconImage:
            ApplyUserPayoutLogIcons(document);
            // The icon table is checked again against the pictures now loaded.
            ApplyCoinPayoutLog(document);
            break;
        case lstCoinPayoutLog:
            ApplyCoinPayoutLog(document);
            break;
        case lstSlumpGraph:
            ApplySlumpGraph(document);
            break;
        // Both sections go through ApplyTextInfomation, which reads the settings and the shown
        // lines together.
        case lstTextInfomation:
        case lstTextInfomationDetail:
            ApplyTextInfomation(document);
            break;
        case lstCoinChart:
            ApplyCoinChart(document);
            break;
        case lstBonusHitZone:
            ApplyBonusHitZone(document);
            break;
        // Captions, counters, layer panels, object masks and backgrounds take the generic
        // per-section path.
        default:
            ApplySection(document, section);
            break;
        }
        // Stops at the first matching name.
        break;
    }
    return std::nullopt;
}

TWindowClientSettings TLayoutApplier::ApplyWindowClient(const TLayoutDocument& document) {
    const TLayoutSectionReader client(document, QStringLiteral("WindowClient"),
                                      TLayoutSectionFamily::lsfWindowClient);
    TWindowClientSettings settings = WindowClientSettingsFromSection(client);
    TFPBackGround& window = Display.MainFormBackGround();
    // Images are cleared first so that a picture from an earlier layout cannot stay when this one
    // has none or fails to load.
    window.ClearBackGroundImages();
    // The colour is set on the background after a round trip through its stored form, and also
    // goes into the looks applied below.
    window.SetBackGroundColor(ArgbFromStored(ArgbToStored(settings.BGColor)));
    TBackGroundLooks looks = window.Looks();
    looks.BackGroundColor = settings.BGColor;
    looks.BackGroundImageWrapMode_Front = settings.ImageWrapMode;
    // A picture that cannot be loaded switches the picture off.
    settings.UseImage =
        settings.UseImage && window.SetBackGroundImage_Front(PicturePath(settings.ImageFileName));
    // The possibly cleared flag goes both into the looks and into the returned settings, so the
    // caller sees whether the picture is really in use.
    looks.UseBackGroundImage_Front = settings.UseImage;
    window.ApplyLooks(looks);
    return settings;
}

void TLayoutApplier::ApplyUserCounterImages(const TLayoutDocument& document) {
    const TLayoutSectionReader reader(document, QStringLiteral("UserCounterImage_"),
                                      TLayoutSectionFamily::lsfUserCounterImage);
    const TUserCounterImageSettings settings = UserCounterImageSettingsFromSection(reader);
    // Slots run from 1 to UserImageCount, and slot n reads element n − 1 of the settings arrays;
    // each slot's flag picks transparent or opaque digits.
    for (int n = 1; n <= TDigitImageSets::UserImageCount; ++n) {
        const auto i = static_cast<std::size_t>(n - 1);
        Display.DigitImageSets().LoadUserImage(n, PicturePath(settings.FileName[i]),
                                               settings.UseTransparent[i] ? TDigitTransparency::dtTransparent
                                                                          : TDigitTransparency::dtOpaque);
    }
}

void TLayoutApplier::ApplyUserPayoutLogIcons(const TLayoutDocument& document) {
    const TLayoutSectionReader reader(document, UserPayoutLogIconImageSectionName,
                                      TLayoutSectionFamily::lsfUserPayoutLogIconImage);
    const TUserPayoutLogIconImageSettings settings = UserPayoutLogIconImageSettingsFromSection(reader);
    TPayoutIconStore& store = Display.PayoutIconStore();
    // An empty name clears slot n instead of loading, so an icon from an earlier layout does not
    // stay in that slot.
    for (int n = 1; n <= PayoutUserIconCount; ++n) {
        const QString& name = settings.FileName[static_cast<std::size_t>(n - 1)];
        if (name.isEmpty())
            store.ClearUserIcon(n);
        else
            store.LoadUserIcon(n, PicturePath(name));
    }
}

// The five information items are applied in this order; within Apply this runs after the user
// payout icons were loaded in the first step.
void TLayoutApplier::ApplyInformationLayer(const TLayoutDocument& document) {
    ApplyCoinPayoutLog(document);
    ApplySlumpGraph(document);
    ApplyTextInfomation(document);
    ApplyCoinChart(document);
    ApplyBonusHitZone(document);
}

void TLayoutApplier::ApplyCoinPayoutLog(const TLayoutDocument& document) {
    const TLayoutSectionReader payoutReader(document, CoinPayoutLogSectionName,
                                            TLayoutSectionFamily::lsfCoinPayoutLog);
    const TCoinPayoutLogSectionSettings payout = CoinPayoutLogSettingsFromSection(payoutReader);
    // The table is checked against the user pictures loaded before it.
    Display.PayoutIconStore().SetIconTable(payout.IconTable);
    TFPCoinPayoutLog& log = Display.CoinPayoutLog();
    log.ApplyLooks(payout.Looks);
    // Position and visibility are set on the item directly from the placement.
    log.setPos(payout.Placement.X, payout.Placement.Y);
    log.setVisible(payout.Placement.Visible);
}

void TLayoutApplier::ApplySlumpGraph(const TLayoutDocument& document) {
    const TLayoutSectionReader slumpReader(document, SlumpGraphSectionName,
                                           TLayoutSectionFamily::lsfSlumpGraph);
    const TSlumpGraphSectionSettings slump = SlumpGraphSettingsFromSection(slumpReader);
    TFPSlumpGraph& graph = Display.SlumpGraph();
    graph.ApplyLooks(slump.Looks);
    graph.setPos(slump.Placement.X, slump.Placement.Y);
    graph.setVisible(slump.Placement.Visible);
}

// Settings go first because ApplySettings rebuilds the font; SetItemVisible then lays out the
// chosen lines with that font, so the final size reflects both sections.
void TLayoutApplier::ApplyTextInfomation(const TLayoutDocument& document) {
    const TTextInfomationSectionSettings text = TextInfomationSettingsFromSection(
        TLayoutSectionReader(document, TextInfomationSectionName, TLayoutSectionFamily::lsfTextInfomation));
    TFPTextInfomation& info = Display.TextInfomation();
    info.ApplySettings(text);
    info.SetItemVisible(TextInfomationLinesFromSection(TLayoutSectionReader(
        document, TextInfomationDetailSectionName, TLayoutSectionFamily::lsfTextInfomationDetail)));
    info.setPos(text.Placement.X, text.Placement.Y);
    info.setVisible(text.Placement.Visible);
}

void TLayoutApplier::ApplyCoinChart(const TLayoutDocument& document) {
    const TCoinChartSectionSettings chart = CoinChartSettingsFromSection(
        TLayoutSectionReader(document, CoinChartSectionName, TLayoutSectionFamily::lsfCoinChart));
    TFPCoinChart& coinChart = Display.CoinChart();
    // Placement is applied first, then the axis font built from the settings, then the looks.
    coinChart.ApplyPlacement(chart.Placement);
    coinChart.SetChartAxisFont(FontFromSetting(chart.Font));
    coinChart.ApplyLooks(chart.Looks);
}

void TLayoutApplier::ApplyBonusHitZone(const TLayoutDocument& document) {
    const TBonusHitZoneSectionSettings zone = BonusHitZoneSettingsFromSection(
        TLayoutSectionReader(document, BonusHitZoneSectionName, TLayoutSectionFamily::lsfBonusHitZone));
    TFPBonusHitGameZone& hitZone = Display.BonusHitGameZone();
    hitZone.ApplyPlacement(zone.Placement);
    hitZone.ApplyLooks(zone.Looks);
}

// Scans the whole table, so a layer's sections are applied in table order.
void TLayoutApplier::ApplyLayer(const TLayoutDocument& document, TLayerPanelId panel) {
    for (const TLayoutSectionEntry& section : LayoutSectionTable()) {
        if (BelongsToLayer(section, panel))
            ApplySection(document, section);
    }
}

// Kinds without a case here are ignored; the information items, the scene picture and the window
// client have their own methods.
void TLayoutApplier::ApplySection(const TLayoutDocument& document, const TLayoutSectionEntry& section) {
    const TLayoutSectionReader reader(document, section.Name, section.Family);
    switch (section.Target) {
    case lstCaption:
        ApplyCaption(reader, static_cast<TMainCaptionItem>(section.Index));
        break;
    case lstCounter:
        ApplyCounter(reader, section);
        break;
    case lstLayerPanel:
        ApplyLayerPanel(reader, static_cast<TLayerPanelId>(section.Index));
        break;
    case lstObjectMask:
    case lstBackGround:
        ApplyPicturePanel(reader, section);
        break;
    default:
        break;
    }
}

void TLayoutApplier::ApplyCaption(const TLayoutSectionReader& reader, TMainCaptionItem item) {
    TFPCaptionLabel& caption = Display.Caption(item);
    // Captions of the sub counter layer take their text from the sub counter source, all others
    // from the layout.
    const bool subCounter = CaptionInventoryEntry(item).Layer == TLayerPanelId::lpSubCounter;
    TCaptionSectionSettings settings = CaptionSettingsFromSection(
        reader, subCounter ? TCaptionTextSource::ctsSubCounter : TCaptionTextSource::ctsLayout);
    // A section hidden for the document's setting version is made invisible whatever its own
    // visible key says.
    if (IsSectionHiddenForVersion(reader.Section(), reader.SettingVersion()))
        settings.Placement.Visible = false;
    // Drawing is held while looks, placement and text change, and one explicit refresh follows the
    // resume, so the caption is not drawn half updated.
    caption.SuspendRefresh();
    caption.ApplyLooks(settings.Looks);
    caption.ApplyPlacement(settings.Placement);
    if (settings.HasCaptionText)
        caption.SetCaptionText(settings.CaptionText);
    caption.ResumeRefresh();
    caption.CaptionLabelRefresh();
}

void TLayoutApplier::ApplyCounter(const TLayoutSectionReader& reader, const TLayoutSectionEntry& section) {
    TFPCounter& counter = Display.Counter(static_cast<TMainCounterItem>(section.Index));
    // The counter's current looks are passed to the reader together with the section's family.
    TCounterSectionSettings settings = CounterSettingsFromSection(reader, section.Family, counter.Looks());
    if (IsSectionHiddenForVersion(reader.Section(), reader.SettingVersion()))
        settings.Placement.Visible = false;
    // Same hold-and-refresh pattern as for captions.
    counter.SuspendDrawing();
    counter.ApplyLooks(settings.Looks);
    counter.ApplyPlacement(settings.Placement);
    counter.ResumeDrawing();
    counter.CounterRefresh();
}

void TLayoutApplier::ApplyLayerPanel(const TLayoutSectionReader& reader, TLayerPanelId panel) {
    const TLayerPanelSectionSettings settings = LayerPanelSettingsFromSection(reader);
    TFPLayerBasePanel& basePanel = Display.BasePanel(panel);
    basePanel.ApplyLooks(settings.Looks);
    // The panel's position moves its whole layer; the panel stays at the layer's origin.
    Display.SetLayerPanelPosition(panel, QPointF(settings.Placement.X, settings.Placement.Y));
    // The size goes to the panel itself, since its position belongs to the layer.
    basePanel.SetItemSize(QSizeF(settings.Placement.Width, settings.Placement.Height));
    basePanel.setVisible(settings.Placement.Visible);
}

void TLayoutApplier::ApplyPicturePanel(const TLayoutSectionReader& reader,
                                       const TLayoutSectionEntry& section) {
    // One method serves both kinds: the target picks the collection and Index the member.
    TFPBackGround& panel = section.Target == lstObjectMask ? Display.ObjectMask(section.Index)
                                                           : Display.BackGround(section.Index);
    TPicturePanelSectionSettings settings = PicturePanelSettingsFromSection(reader);
    panel.ClearBackGroundImages();
    // A picture that fails to load turns the front-image flag off in the looks before they are
    // applied; with UseImage off nothing is loaded at all.
    if (settings.UseImage && !panel.SetBackGroundImage_Front(PicturePath(settings.ImageFileName)))
        settings.Looks.UseBackGroundImage_Front = false;
    panel.ApplyLooks(settings.Looks);
    panel.ApplyPlacement(settings.Placement);
}

void TLayoutApplier::ApplyScenePicture(const TLayoutDocument& document) {
    TFPScenePicture& scene = Display.ScenePicture();
    const TLayoutSectionReader frame(document, QStringLiteral("LayerScenePicture_BaseFrame"),
                                     TLayoutSectionFamily::lsfScenePicture);
    const TScenePictureSectionSettings settings = ScenePictureSettingsFromSection(frame);
    scene.ApplyLooks(settings.Looks);
    scene.ApplyPlacement(settings.Placement);
    // Each scene picture type reads its own mode section: its picture is cleared, loaded only when
    // the mode uses it, and showing is switched to match that flag.
    for (int t = 0; t < ScenePictureTypeCount; ++t) {
        const auto type = static_cast<TScenePictureType>(t);
        const TLayoutSectionReader reader(document, ScenePictureModeSectionName(type),
                                          TLayoutSectionFamily::lsfScenePictureMode);
        const TScenePictureModeSettings mode = ScenePictureModeSettingsFromSection(reader);
        scene.ScenePictureClear(type);
        if (mode.UseModeScenePicture)
            scene.ScenePictureLoad(type, PicturePath(mode.ImageFileName));
        scene.SetShowPictureEnabled(type, mode.UseModeScenePicture);
    }
}
