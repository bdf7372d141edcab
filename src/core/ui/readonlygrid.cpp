/*
 * Builds a QTableView for choosing one whole row at a time without editing; the caller sets the
 * model, and the parent given owns the view.
 */
#include "core/ui/readonlygrid.h"

#include <QHeaderView>
#include <QTableView>

QTableView* NewReadOnlyRowGrid(QWidget* parent) {
    auto* grid = new QTableView(parent);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setWordWrap(false);
    return grid;
}
