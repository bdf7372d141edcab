#pragma once

#include "layout/layoutdocument.h"

#include <QByteArray>
#include <QString>

#include <optional>

// Layout files (".RLBK_Layout"): ini-shaped XML settings documents with the root "LayoutSetting".

inline const QString LayoutFileRootTag = QStringLiteral("LayoutSetting");
inline const QString LayoutFileMaker = QStringLiteral("RLBK_Layout");

// Reads a layout document as it stands: every key the layout knows (and the keys older versions
// stored in its place), converted to its key's kind. A value that does not convert is left out,
// so it takes its missing value; unknown sections and keys are dropped. Where a section or a key
// appears twice, the first one counts. Returns no document and fills `error` when the text is
// not well-formed XML. The result still needs NormalizeLayoutDocument (TLayoutModel does it).
std::optional<TLayoutDocument> ParseLayoutDocument(const QByteArray& bytes, QString* error = nullptr);
// The same for a file; a file that cannot be read is reported like a parse error.
std::optional<TLayoutDocument> ReadLayoutFile(const QString& path, QString* error = nullptr);

// The exact bytes of a layout file holding a normalized document: "General" first, then every
// section in the section table's order with its keys in the key table's order (font keys last),
// every key written, also for hidden items, except the keys that are only ever read.
QByteArray SerializeLayoutDocument(const TLayoutDocument& normalized);
// Writes the file through a temporary file that is renamed into place.
bool SaveLayoutFile(const TLayoutDocument& normalized, const QString& path, QString* error = nullptr);

// The program's built-in layout in the form a save writes.
TLayoutDocument AppDefaultLayoutDocument();
