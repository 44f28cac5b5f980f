/*
 * Helpers the administration windows share for their grids, combo boxes and dialogs. A grid is
 * prepared once with SetUpGrid, refilled by FillGrid from a row set whenever its data changes, and
 * read back with CurrentRow. FillCombo loads a choice list without firing change signals, and
 * LayOutDialog places a body above an accept and cancel row.
 */
#include "gui/uAdminWidgets.h"

#include "data/uChoiceList.h"
#include "data/uRowSet.h"

#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace AdminWidgets {

void SetUpGrid(QTableWidget *grid)
{
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->setVisible(false);
    grid->horizontalHeader()->setStretchLastSection(true);
}

void FillGrid(QTableWidget *grid, const TRowSet &rows, const QStringList &columns, const QStringList &captions,
              int current)
{
    // clear() also drops the header labels, so they are set again below; the column count follows
    // the column names, not the captions.
    grid->clear();
    grid->setColumnCount(static_cast<int>(columns.size()));
    grid->setHorizontalHeaderLabels(captions.isEmpty() ? columns : captions);
    grid->setRowCount(rows.rowCount());
    for (int row = 0; row < rows.rowCount(); ++row)
        for (int column = 0; column < columns.size(); ++column)
            grid->setItem(row, column, new QTableWidgetItem(rows.value(row, columns.at(column))));
    // An out-of-range current is clamped: with 3 rows, current 7 selects row 2 and -1 selects row
    // 0; an empty row set selects nothing.
    if (rows.rowCount() > 0)
        grid->selectRow(qBound(0, current, rows.rowCount() - 1));
}

int CurrentRow(const QTableWidget *grid)
{
    if (grid->rowCount() == 0)
        return -1;
    const int row = grid->currentRow();
    // An index outside the grid, such as the -1 Qt gives when nothing is current, falls back to
    // the first row.
    return row >= 0 && row < grid->rowCount() ? row : 0;
}

void FillCombo(QComboBox *combo, const TChoiceList &list)
{
    // The blocker keeps clear, addItems and setCurrentIndex from signalling the window's handlers,
    // and unblocks when the function returns.
    const QSignalBlocker blocker(combo);
    combo->clear();
    combo->addItems(list.items);
    combo->setCurrentIndex(list.selected);
}

void LayOutDialog(QDialog *dialog, QLayout *body, QPushButton *accept, QPushButton *cancel)
{
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(accept);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(dialog);
    layout->addLayout(body);
    layout->addLayout(buttons);
    accept->setDefault(true);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
}

} // namespace AdminWidgets
