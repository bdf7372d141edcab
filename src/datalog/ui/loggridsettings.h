#pragma once

// The grid parts of the log windows' settings documents, shared by both windows: shown columns,
// widths, order, font and row colours.

#include "datalog/ui/loggridmodels.h"

#include <QString>
#include <QStringList>

class QTableView;
class TXmlIniFile;

struct TLogGridColumns {
    QStringList ColumnKeys; // "Column" + key in "ColumnWidth"
    QStringList ShowKeys;   // "ShowHeader" key per column; empty for columns always shown
};

namespace LogGridSettings {

// Colour kinds a window keeps: the signal kinds, and with detail the detail kinds and the mode.
enum class TColorKinds { SignalOnly, SignalAndDetail };

void Read(const TXmlIniFile& ini, QTableView& view, const TLogGridColumns& columns, TLogRowColors& colors,
          TColorKinds kinds);
// "ShowHeader", written first; Write writes the font, colours, widths and order after the window's
// own sections.
void WriteShowHeader(TXmlIniFile& ini, const QTableView& view, const TLogGridColumns& columns);
void Write(TXmlIniFile& ini, const QTableView& view, const TLogGridColumns& columns,
           const TLogRowColors& colors, TColorKinds kinds);
// Default widths: 60 for most columns, 100 for the wide text ones, 56 for the lamp texts.
void ColumnWidthReset(QTableView& view, const QList<int>& wideColumns, const QList<int>& lampColumns);
void ColumnOrderReset(QTableView& view);

} // namespace LogGridSettings
