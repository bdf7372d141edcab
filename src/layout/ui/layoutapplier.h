#pragma once

#include "layout/layoutdocument.h"
#include "layout/layoutinventory.h"
#include "layout/layoutsectionsettings.h"

class TMainDisplay;

// Applies a layout document to the display items, in the order a load goes: user payout icons,
// user digit images, object masks, the games, bonus and coins layers (each base panel first), the
// information items, the sub counter layer, the scene picture, the backgrounds, and last the
// window client area, whose settings it returns for the main window. Captions and counters
// suspend their drawing while their keys are applied.
class TLayoutApplier {
public:
    TLayoutApplier(TMainDisplay& display, const QString& layoutFolder);
    TWindowClientSettings Apply(const TLayoutDocument& document);

private:
    void ApplyUserPayoutLogIcons(const TLayoutDocument& document);
    void ApplyUserCounterImages(const TLayoutDocument& document);
    void ApplyInformationLayer(const TLayoutDocument& document);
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
