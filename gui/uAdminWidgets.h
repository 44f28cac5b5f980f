#pragma once

#include <QStringList>

class QComboBox;
class QDialog;
class QLayout;
class QPushButton;
class QTableWidget;
class TChoiceList;
class TRowSet;

// Small pieces the administration windows share.
namespace AdminWidgets {

// A read-only grid of whole rows, one row selected at a time.
void SetUpGrid(QTableWidget *grid);
// Fills the grid with the given columns of the rows, under the captions
// (the column names when no captions are given), and makes row `current`
// (kept within the rows) the current one.
void FillGrid(QTableWidget *grid, const TRowSet &rows, const QStringList &columns, const QStringList &captions,
              int current);
// The grid's current row, or 0 when it has rows but none is current; -1 when
// it is empty.
int CurrentRow(const QTableWidget *grid);

// Puts the items of the list into the combo box and selects its selected
// item, without signalling the change.
void FillCombo(QComboBox *combo, const TChoiceList &list);

// The usual dialog: the body above a row of the two buttons at the right;
// `accept` is the default button, `cancel` rejects the dialog.
void LayOutDialog(QDialog *dialog, QLayout *body, QPushButton *accept, QPushButton *cancel);

} // namespace AdminWidgets
