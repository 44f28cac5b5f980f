#pragma once

#include <QTableWidget>

class TStringGrid;

// The item that shows a grid cell. A very long value (a picture's Base64
// text runs to 600,000 characters) shows its first 1,000 characters and
// "…": the table stays quick to draw, the value itself is kept where the
// window keeps its rows.
QTableWidgetItem *GridItem(const QString &text);

// A string grid model shown in a table: the model's row 0 is the header,
// its column 0 the row header; data row r is table row r - 1. Whole rows
// are selected; the table's current row is the model's. Cells are changed
// through the row editors, not typed in place; a cell set on the table
// goes into the model too.
class TStringGridView : public QTableWidget
{
    Q_OBJECT

public:
    TStringGridView(TStringGrid &model, QWidget *parent = nullptr);

    TStringGrid &Model() { return m_model; }
    // Shows the model as it stands (titles, widths, cells, current row).
    void Refresh();
    // Makes data row `row` (from 1) current in the model and the table.
    void SetCurrentRow(int row);

private:
    TStringGrid &m_model;
    bool m_filling = false;
};
