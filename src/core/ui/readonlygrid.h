#pragma once

class QTableView;
class QWidget;

// A table view for picking one row of a list: whole rows, one at a time, no editing, no row
// numbers, no wrapped cells, the last column taking the rest of the width.
QTableView* NewReadOnlyRowGrid(QWidget* parent);
