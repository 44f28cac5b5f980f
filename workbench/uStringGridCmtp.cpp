/*
 * Lays out a grid from CMT template rows and fills it with stored messages of a CMT engine.
 * SetupColumns records each column's template index, which FillStoredPage uses to read field
 * values by position. BeginStoredList must run before the pages.
 */
#include "workbench/uStringGridCmtp.h"

void SetupColumns(const QList<TCmtpDetailInfo> &rows, TStringGrid &grid, bool defaults)
{
    grid.SetColCount(1 + int(rows.size()));
    // Keeps the title row and at least one data row; a longer grid keeps its rows.
    grid.SetRowCount(qMax(2, grid.RowCount()));
    grid.SetColWidth(0, TStringGrid::kMarkerWidth);
    grid.SetColumnTemplateRow(0, -1);
    grid.SetCell(0, 0, QString());
    for (int i = 0; i < rows.size(); ++i) {
        const TCmtpDetailInfo &row = rows.at(i);
        grid.SetCell(i + 1, 0, row.要素名称);
        grid.SetColWidth(i + 1, row.DisplayWidth > 0 ? row.DisplayWidth : TStringGrid::kDefaultColWidth);
        grid.SetColumnTemplateRow(i + 1, i);
        if (defaults)
            grid.SetCell(i + 1, 1, row.默认值);
    }
}

void FillStoredList(TCmtpDetail &engine, TStringGrid &grid)
{
    if (!BeginStoredList(engine, grid))
        return;
    // Only a full page of 1000 asks for another, so a total that is a multiple of 1000 ends on one
    // empty page.
    while (FillStoredPage(engine, grid, 1000) == 1000) {
    }
}

bool BeginStoredList(TCmtpDetail &engine, TStringGrid &grid)
{
    ClearGrid(grid, false);
    return engine.FirstStored();
}

int FillStoredPage(TCmtpDetail &engine, TStringGrid &grid, int rows)
{
    int added = 0;
    while (added < rows && engine.NextStored()) {
        const int row = grid.RowCount(); // after the defaults row and the rows read so far
        grid.SetRowCount(row + 1);
        for (int c = 1; c < grid.ColCount(); ++c) {
            const int index = grid.ColumnTemplateRow(c);
            // A column without a valid template index looks its value up by its title instead.
            grid.SetCell(c, row, index >= 0 && index < engine.Fields().size() ? engine.Fields().at(index).Value
                                                                               : engine.GetValue(grid.Cell(c, 0)));
        }
        ++added;
    }
    return added;
}
