#pragma once

#include "layout/layoutdocument.h"
#include "layout/layoutinventory.h"
#include "layout/layoutsectionsettings.h"

#include <functional>
#include <optional>

class TMainDisplay;

// Applies a layout document to the display items, in the order a load goes: user payout icons,
// user digit images, object masks, the games, bonus and coins layers (each base panel first), the
// information items, the sub counter layer, the scene picture, the backgrounds, and last the
// window client area, whose settings it returns for the main window. Captions and counters
// suspend their drawing while their keys are applied.
class TLayoutApplier {
public:
    // Called before each of the ten steps of a whole apply, with the step (0 … 9).
    using TProgress = std::function<void(int step)>;
    static constexpr int ProgressStepCount = 10;

    TLayoutApplier(TMainDisplay& display, const QString& layoutFolder);
    TWindowClientSettings Apply(const TLayoutDocument& document, const TProgress& progress = {});
    // Applies one section to its item (and what depends on it). Returns the window client
    // settings when the section was the window client's, for the main window to apply.
    std::optional<TWindowClientSettings> ApplySectionNamed(const TLayoutDocument& document,
                                                           const QString& section);

private:
    void ApplyUserPayoutLogIcons(const TLayoutDocument& document);
    void ApplyUserCounterImages(const TLayoutDocument& document);
    void ApplyInformationLayer(const TLayoutDocument& document);
    void ApplyCoinPayoutLog(const TLayoutDocument& document);
    void ApplySlumpGraph(const TLayoutDocument& document);
    void ApplyTextInfomation(const TLayoutDocument& document);
    void ApplyCoinChart(const TLayoutDocument& document);
    void ApplyBonusHitZone(const TLayoutDocument& document);
    TWindowClientSettings ApplyWindowClient(const TLayoutDocument& document);
    void ApplyLayer(const TLayoutDocument& document, TLayerPanelId panel);
    void ApplySection(const TLayoutDocument& document, const TLayoutSectionEntry& section);
    void ApplyCaption(const TLayoutSectionReader& reader, TMainCaptionItem item);
    void ApplyCounter(const TLayoutSectionReader& reader, const TLayoutSectionEntry& section);
    void ApplyLayerPanel(const TLayoutSectionReader& reader, TLayerPanelId panel);
    void ApplyPicturePanel(const TLayoutSectionReader& reader, const TLayoutSectionEntry& section);
    void ApplyScenePicture(const TLayoutDocument& document);
    QString PicturePath(const QString& storedName) const;

    TMainDisplay& Display;
    QString LayoutFolder;
};
