#pragma once

#include "layout/layoutdocument.h"

#include <QObject>
#include <QString>

// The current layout of the main window: what the display shows, what the layout editor edits
// and what a save writes. The display follows its signals; whoever changes a setting (a load,
// the editor, an item's own context menu) changes it here.
class TLayoutModel : public QObject {
    Q_OBJECT
public:
    // Starts with the program's built-in layout.
    explicit TLayoutModel(QObject* parent = nullptr);

    // The current layout: normalized (version 120 form, every key of every section the key table has,
    // older-version keys already converted), what a save writes.
    const TLayoutDocument& Document() const { return CurrentDocument; }
    QString LayoutFolder() const { return Folder; } // pictures are looked up here
    // The key's value; a key the layout does not have gives an integer 0.
    TLayoutValue Value(const QString& section, const QString& key) const;
    // Changes one value (clamped into the key's range); emits SectionChanged(section) when it changed.
    // A key the layout does not have, or a value of another kind than the key's, is ignored.
    void SetValue(const QString& section, const QString& key, const TLayoutValue& value);
    // Replaces the whole layout after a successful load or a reset; emits DocumentReplaced().
    // The document is normalized first, with its pictures looked up in layoutFolder.
    void ReplaceDocument(TLayoutDocument document, const QString& layoutFolder);

signals:
    void SectionChanged(const QString& section); // the display re-applies just that section to its item
    void DocumentReplaced();                     // the display applies everything (with the progress steps)

private:
    TLayoutDocument CurrentDocument;
    QString Folder;
};

// Reads a layout file and, when it is well-formed, makes it the model's layout (pictures looked up
// in layoutFolder). A file that cannot be read or parsed leaves the model as it was and fills
// `error`.
bool LoadLayoutFileIntoModel(TLayoutModel& model, const QString& path, const QString& layoutFolder,
                             QString* error = nullptr);
