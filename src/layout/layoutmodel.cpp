/*
 * Holds the one current layout document and controls every change to it. The constructor and
 * ReplaceDocument both pass their document through NormalizeLayoutDocument. SetValue checks each
 * edit against the section and key tables before it stores the value and signals.
 * LoadLayoutFileIntoModel is the file-reading path into ReplaceDocument.
 */
#include "layout/layoutmodel.h"

#include "layout/defaultlayout.h"
#include "layout/layoutfile.h"
#include "layout/layoutnormalize.h"

TLayoutModel::TLayoutModel(QObject* parent)
    : QObject(parent), CurrentDocument(NormalizeLayoutDocument(BuildAppDefaultLayout(), QString())) {}

TLayoutValue TLayoutModel::Value(const QString& section, const QString& key) const {
    const TLayoutValue* value = CurrentDocument.Value(section, key);
    return value != nullptr ? *value : TLayoutValue(std::int32_t{0});
}

void TLayoutModel::SetValue(const QString& section, const QString& key, const TLayoutValue& value) {
    const TLayoutSectionEntry* entry = FindLayoutSection(section);
    if (entry == nullptr)
        return;
    const TLayoutKeyDef* def = LayoutKeyTable(entry->Family).Find(key);
    // The value's variant index must match the key's Missing value, so an integer sent to a
    // boolean key is dropped rather than stored.
    if (def == nullptr || def->Missing.index() != value.index())
        return;
    TLayoutValue clamped = ClampLayoutValue(*def, value);
    const TLayoutValue* current = CurrentDocument.Value(section, key);
    // An unchanged value emits nothing, so repeated identical edits do not make the display
    // re-apply the section.
    if (current != nullptr && *current == clamped)
        return;
    CurrentDocument.SetValue(section, key, std::move(clamped));
    emit SectionChanged(section);
}

void TLayoutModel::ReplaceDocument(TLayoutDocument document, const QString& layoutFolder) {
    CurrentDocument = NormalizeLayoutDocument(document, layoutFolder);
    Folder = layoutFolder;
    emit DocumentReplaced();
}

bool LoadLayoutFileIntoModel(TLayoutModel& model, const QString& path, const QString& layoutFolder,
                             QString* error) {
    std::optional<TLayoutDocument> document = ReadLayoutFile(path, error);
    if (!document)
        return false;
    model.ReplaceDocument(std::move(*document), layoutFolder);
    return true;
}
