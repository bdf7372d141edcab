#pragma once

#include "layout/layoutdocument.h"
#include "layout/layoutinventory.h"

#include <QString>

// The section entry of a section name (nullptr for a section the layout does not have).
const TLayoutSectionEntry* FindLayoutSection(const QString& section);

// Whether a key of the family is left out when a layout is written: keys that are only read
// when a document has them.
bool IsLayoutKeyNeverWritten(TLayoutSectionFamily family, const QString& key);

// A layout document in the form this program writes: version 120, every key of every section,
// each value of its key's kind and inside its range. Keys the source lacks take their missing
// values; the keys of older versions are converted; pictures are looked up in layoutFolder, and
// a window or panel picture whose file is not there has its picture switched off; payout icon
// codes without a picture fall back to the plain number. Keys and sections the layout does not
// have are dropped. Normalizing a normalized document changes nothing while its files stay.
TLayoutDocument NormalizeLayoutDocument(const TLayoutDocument& source, const QString& layoutFolder);
