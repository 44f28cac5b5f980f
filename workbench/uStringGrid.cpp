/*
 * Holds a text grid whose row 0 carries column titles and whose column 0 is a marker column. Data
 * rows start at 1, and row 1 stays even when blank as the defaults row. Functions lay out columns
 * from an engine's template fields, fill grids page by page from stored or pending entries, move
 * one row between the grid and a binder's controls, and store nested rows in a child list keyed by
 * child group, parent row and child row. Each column remembers its template row index, so values
 * are read straight from the engine's fields, falling back to lookup by title.
 */
#include "workbench/uStringGrid.h"

#include "compose/uChildList.h"
#include "compose/uDecimalText.h"
#include "compose/uIbpsDetail.h"
#include "workbench/uFieldBinder.h"

// ---------------------------------------------------------------------------
// The grid
// ---------------------------------------------------------------------------

void TStringGrid::SetRowCount(int rows)
{
    // A negative count becomes 0, new rows get m_colCount blank cells, and the current row is
    // pulled back into range (0 when the grid is empty).
    rows = qMax(0, rows);
    while (RowCount() < rows)
        m_cells.append(QStringList(m_colCount, QString()));
    while (RowCount() > rows)
        m_cells.removeLast();
    if (m_row >= RowCount())
        m_row = qMax(0, RowCount() - 1);
}

void TStringGrid::SetColCount(int cols)
{
    // Width and template-row lists are only trimmed here. SetColWidth and SetColumnTemplateRow
    // extend them on demand.
    m_colCount = qMax(0, cols);
    for (QStringList &row : m_cells) {
        while (row.size() < m_colCount)
            row.append(QString());
        while (row.size() > m_colCount)
            row.removeLast();
    }
    while (m_widths.size() > m_colCount)
        m_widths.removeLast();
    while (m_columnRows.size() > m_colCount)
        m_columnRows.removeLast();
}

QString TStringGrid::Cell(int col, int row) const
{
    // An out-of-range read gives an empty string, and an out-of-range write is ignored.
    if (row < 0 || row >= RowCount() || col < 0 || col >= m_colCount)
        return {};
    return m_cells.at(row).at(col);
}

void TStringGrid::SetCell(int col, int row, const QString &text)
{
    if (row < 0 || row >= RowCount() || col < 0 || col >= m_colCount)
        return;
    m_cells[row][col] = text;
}

QStringList TStringGrid::RowValues(int row) const
{
    if (row < 0 || row >= RowCount())
        return {};
    // Column 0 is dropped: a row ["", "a", "b"] gives ["a", "b"].
    return m_cells.at(row).mid(1);
}

void TStringGrid::SetRowValues(int row, const QStringList &values)
{
    // The inverse of RowValues: value c-1 goes to column c, and missing values become empty cells.
    for (int c = 1; c < m_colCount; ++c)
        SetCell(c, row, values.value(c - 1));
}

void TStringGrid::SetRow(int row)
{
    // Clamped: on a grid with 0 or 1 rows the current row is 0.
    m_row = qBound(0, row, qMax(0, RowCount() - 1));
}

void TStringGrid::SetColWidth(int col, int width)
{
    if (col < 0 || col >= m_colCount)
        return;
    // Columns below col that never got a width take the default width.
    while (m_widths.size() <= col)
        m_widths.append(kDefaultColWidth);
    m_widths[col] = width;
}

void TStringGrid::SetColumnTemplateRow(int col, int row)
{
    if (col < 0 || col >= m_colCount)
        return;
    // -1 marks a column with no template row, so columnValue looks it up by title.
    while (m_columnRows.size() <= col)
        m_columnRows.append(-1);
    m_columnRows[col] = row;
}

// ---------------------------------------------------------------------------
// Layout and contents
// ---------------------------------------------------------------------------

namespace {

bool rowBlankFrom(const TStringGrid &grid, int row, int firstCol)
{
    for (int c = firstCol; c < grid.ColCount(); ++c)
        if (!grid.Cell(c, row).isEmpty())
            return false;
    return true;
}

bool usable(const TStringGrid &grid)
{
    // A grid needs a title row plus one data row, and the marker column plus one data column.
    return grid.RowCount() >= 2 && grid.ColCount() >= 2;
}

// The non-empty cells of the column of that title; none when it is missing.
QStringList columnValues(const TStringGrid &grid, const QString &title)
{
    QStringList values;
    // FindColumn returns 0 for a missing title, and column 0 is the marker column, so both an
    // empty and an unknown title give no values.
    const int col = title.isEmpty() ? 0 : FindColumn(grid, title);
    if (col == 0)
        return values;
    for (int r = 1; r < grid.RowCount(); ++r)
        if (!grid.Cell(col, r).isEmpty())
            values.append(grid.Cell(col, r));
    return values;
}

qint64 sumIntegers(const QStringList &values, bool *ok)
{
    qint64 sum = 0;
    for (const QString &value : values) {
        bool number = false;
        // Values that are not integers are skipped but clear *ok, and the sum is still returned:
        // "3", " 4 ", "x" gives 7 with ok false.
        const qint64 v = value.trimmed().toLongLong(&number);
        if (number)
            sum += v;
        else if (ok)
            *ok = false;
    }
    return sum;
}

} // namespace

void InitGrid(TStringGrid &grid)
{
    // Dropping all rows first makes the two new rows fully blank, whatever the grid held before.
    grid.SetRowCount(0);
    grid.SetColCount(2);
    grid.SetRowCount(2);
    grid.SetColWidth(0, TStringGrid::kMarkerWidth);
    grid.SetColWidth(1, TStringGrid::kDefaultColWidth);
    grid.SetColumnTemplateRow(0, -1);
    grid.SetColumnTemplateRow(1, -1);
    grid.SetRow(1);
}

void ClearGrid(TStringGrid &grid, bool clearAll)
{
    // With clearAll false the defaults row 1 keeps its contents. Rows after row 2 are dropped
    // either way.
    const int first = clearAll ? 1 : 2;
    for (int r = first; r < grid.RowCount(); ++r)
        for (int c = 0; c < grid.ColCount(); ++c)
            grid.SetCell(c, r, QString());
    grid.SetRowCount(2);
    grid.SetRow(1);
}

bool GridHasRows(const TStringGrid &grid)
{
    if (!usable(grid))
        return false;
    // Three or more rows count as data even when blank. A sole row 1 counts only when one of its
    // non-marker cells is filled.
    if (grid.RowCount() > 2)
        return true;
    return !rowBlankFrom(grid, 1, 1);
}

int AppendGridRow(TStringGrid &grid)
{
    if (!usable(grid))
        return 0;
    // A sole blank row 1 is reused. Otherwise a row is appended: with 3 rows the grid grows to 4
    // and row 3 is returned.
    if (grid.RowCount() == 2 && rowBlankFrom(grid, 1, 1))
        return 1;
    grid.SetRowCount(grid.RowCount() + 1);
    return grid.RowCount() - 1;
}

int FindColumn(const TStringGrid &grid, const QString &title)
{
    for (int c = 1; c < grid.ColCount(); ++c)
        if (grid.Cell(c, 0) == title)
            return c;
    return 0;
}

QString CountFilledRows(const TStringGrid &grid)
{
    int filled = 0;
    // A row counts when any cell, the marker included, has text other than blanks. The count is
    // returned as text, e.g. "0".
    for (int r = 1; r < grid.RowCount(); ++r) {
        for (int c = 0; c < grid.ColCount(); ++c)
            if (!grid.Cell(c, r).trimmed().isEmpty()) {
                ++filled;
                break;
            }
    }
    return QString::number(filled);
}

QString SumColumn(const TStringGrid &grid, const QString &title, bool *ok)
{
    if (ok)
        *ok = true;
    QStringList numbers;
    for (const QString &value : columnValues(grid, title)) {
        // Texts that are not decimals are left out of the sum but clear *ok.
        if (IsDecimalText(value))
            numbers.append(value.trimmed());
        else if (ok)
            *ok = false;
    }
    // The exact sum, then rounded to cents as "0.00" formats.
    return QString::number(SumDecimalTexts(numbers).toDouble(), 'f', 2);
}

qint64 SumIntColumn(const TStringGrid &grid, const QString &title, bool *ok)
{
    if (ok)
        *ok = true;
    return sumIntegers(columnValues(grid, title), ok);
}

QString SumTwoIntColumns(const TStringGrid &grid, const QString &title1, const QString &title2, bool *ok)
{
    if (ok)
        *ok = true;
    // Both columns share ok, so a bad value in either clears it. A missing column adds 0.
    return QString::number(sumIntegers(columnValues(grid, title1), ok) + sumIntegers(columnValues(grid, title2), ok));
}

bool DeleteCurrentRow(TStringGrid &grid)
{
    if (!GridHasRows(grid) || !grid.CurrentIsDataRow())
        return false;
    const int row = grid.Row();
    // The row is blanked first, so a sole row 1 stays as the blank defaults row instead of being
    // removed.
    for (int c = 1; c < grid.ColCount(); ++c)
        grid.SetCell(c, row, QString());
    // Later rows move up one, marker cells included, and the last row is dropped. The current
    // index is unchanged, so it now points at the next row, or is clamped by SetRowCount.
    if (grid.RowCount() > 2) {
        for (int r = row; r < grid.RowCount() - 1; ++r)
            for (int c = 0; c < grid.ColCount(); ++c)
                grid.SetCell(c, r, grid.Cell(c, r + 1));
        grid.SetRowCount(grid.RowCount() - 1);
    }
    return true;
}

// ---------------------------------------------------------------------------
// Templates
// ---------------------------------------------------------------------------

namespace {

bool shown(const TIbpsDetailInfo &row)
{
    return row.Kind == 0 && row.DisplayFlag == 1;
}

// Lays out one column per chosen row, remembering where each came from.
template <typename TChoose>
QList<int> layColumns(const TFields &rows, TStringGrid &grid, TChoose choose)
{
    // These are indices into rows, in template order. Column c+1 is laid out from chosen[c].
    QList<int> chosen;
    for (int i = 0; i < rows.size(); ++i)
        if (choose(rows.at(i)))
            chosen.append(i);
    // Existing rows are resized to the new column count, and at least a title row and a defaults
    // row remain.
    grid.SetColCount(1 + int(chosen.size()));
    grid.SetRowCount(qMax(2, grid.RowCount()));
    grid.SetColWidth(0, TStringGrid::kMarkerWidth);
    grid.SetColumnTemplateRow(0, -1);
    grid.SetCell(0, 0, QString());
    for (int c = 0; c < chosen.size(); ++c) {
        const TIbpsDetailInfo &row = rows.at(chosen.at(c));
        grid.SetCell(c + 1, 0, row.要素名称);
        // A width of 0 or less takes the default width.
        grid.SetColWidth(c + 1, row.DisplayWidth > 0 ? row.DisplayWidth : TStringGrid::kDefaultColWidth);
        grid.SetColumnTemplateRow(c + 1, chosen.at(c));
    }
    return chosen;
}

// The value of a column: its template row's current value, or by title.
QString columnValue(const TIbpsDetail &engine, const TStringGrid &grid, int col)
{
    // The template index is trusted only while it is within the engine's fields. Otherwise the
    // value is fetched by the title in row 0.
    const int index = grid.ColumnTemplateRow(col);
    if (index >= 0 && index < engine.Fields().size())
        return engine.Fields().at(index).Value;
    return engine.GetValue(grid.Cell(col, 0));
}

void writeCurrentValues(const TIbpsDetail &engine, TStringGrid &grid, int row)
{
    for (int c = 1; c < grid.ColCount(); ++c)
        grid.SetCell(c, row, columnValue(engine, grid, c));
}

} // namespace

void SetupColumns(const TFields &rows, TStringGrid &grid, bool defaults)
{
    // Only fields outside any list group become columns. Their defaults fill row 1 only when asked
    // for.
    const QList<int> chosen =
        layColumns(rows, grid, [](const TIbpsDetailInfo &row) { return shown(row) && row.ListGroup == 0; });
    if (defaults)
        for (int c = 0; c < chosen.size(); ++c)
            grid.SetCell(c + 1, 1, rows.at(chosen.at(c)).默认值);
}

void SetupGroupColumns(const TFields &rows, TStringGrid &grid, int group)
{
    const QList<int> chosen = layColumns(rows, grid, [group](const TIbpsDetailInfo &row) {
        return shown(row) && row.ListGroup == group && row.ChildListGroup == 0;
    });
    // Defaults go into row 1 first, then each field's ListValues overwrite rows from 1 and grow
    // the grid: 3 values make at least 4 rows. Shorter columns keep blanks below.
    for (int c = 0; c < chosen.size(); ++c)
        grid.SetCell(c + 1, 1, rows.at(chosen.at(c)).默认值);
    for (int c = 0; c < chosen.size(); ++c) {
        const QStringList &values = rows.at(chosen.at(c)).ListValues;
        if (values.isEmpty())
            continue;
        grid.SetRowCount(qMax(grid.RowCount(), int(values.size()) + 1));
        for (int r = 0; r < values.size(); ++r)
            grid.SetCell(c + 1, r + 1, values.at(r));
    }
}

void SetupChildColumns(const TFields &rows, TStringGrid &grid, int childGroup)
{
    // Child columns get no defaults, because their rows come from the child list.
    layColumns(rows, grid,
               [childGroup](const TIbpsDetailInfo &row) { return shown(row) && row.ChildListGroup == childGroup; });
}

QList<int> ChildGroupsOf(const TFields &rows, int group)
{
    QList<int> groups;
    for (const TIbpsDetailInfo &row : rows)
        if (row.Kind != 1 && row.ListGroup == group && row.ChildListGroup != 0 && !groups.contains(row.ChildListGroup))
            groups.append(row.ChildListGroup);
    return groups;
}

// ---------------------------------------------------------------------------
// Engines
// ---------------------------------------------------------------------------

void FillStoredList(TIbpsDetail &engine, TStringGrid &grid)
{
    // Row 1 keeps the defaults, and stored entries are appended from row 2.
    if (!BeginStoredList(engine, grid))
        return;
    // Pages of 1000 are read until one comes back short, so a total of exactly 1000 costs one
    // more, empty call.
    while (FillStoredPage(engine, grid, 1000) == 1000) {
    }
}

bool BeginStoredList(TIbpsDetail &engine, TStringGrid &grid)
{
    ClearGrid(grid, false);
    return engine.FirstStored();
}

int FillStoredPage(TIbpsDetail &engine, TStringGrid &grid, int rows)
{
    int added = 0;
    while (added < rows && engine.NextStored()) {
        const int row = grid.RowCount(); // after the defaults row and the rows read so far
        grid.SetRowCount(row + 1);
        writeCurrentValues(engine, grid, row);
        ++added;
    }
    return added;
}

void FillPendingList(TIbpsDetail &engine, TStringGrid &grid)
{
    // Unlike a stored list, pending entries start at row 1, so the defaults row is cleared too.
    ClearGrid(grid, true);
    if (!engine.FirstPending())
        return;
    // Entry n goes to row n, even when an earlier entry shows only blanks.
    int row = 0;
    while (engine.NextPending()) {
        ++row;
        // At least two rows are kept even though row grows from 1.
        grid.SetRowCount(qMax(2, row + 1));
        writeCurrentValues(engine, grid, row);
    }
}

void GridToEngineLists(const TStringGrid &grid, TIbpsDetail &engine)
{
    // An all-blank grid adds nothing to the engine's lists.
    if (CountFilledRows(grid) == QLatin1String("0"))
        return;
    for (int r = 1; r < grid.RowCount(); ++r) {
        for (int c = 1; c < grid.ColCount(); ++c) {
            const int index = grid.ColumnTemplateRow(c);
            // The value goes to the column's template field while that field's name still equals
            // the title, otherwise AddListValue goes by title. Blank cells of every row are
            // appended too, so the lists stay aligned by row.
            if (index >= 0 && index < engine.Fields().size() && engine.Fields().at(index).要素名称 == grid.Cell(c, 0))
                engine.Fields()[index].ListValues.append(grid.Cell(c, r));
            else
                engine.AddListValue(grid.Cell(c, 0), grid.Cell(c, r));
        }
    }
}

void ClearGroupListValues(TIbpsDetail &engine, int group)
{
    // Only the group's own fields are cleared. Fields of its child groups keep their values.
    for (TIbpsDetailInfo &row : engine.Fields())
        if (row.ListGroup == group && row.ChildListGroup == 0)
            row.ListValues.clear();
}

// ---------------------------------------------------------------------------
// Row editors
// ---------------------------------------------------------------------------

int RowFromControls(TStringGrid &grid, TIbpsControl &binder, TRowMode mode)
{
    int row = 0;
    if (mode == TRowMode::Add)
        row = AppendGridRow(grid);
    else if (grid.CurrentIsDataRow())
        row = grid.Row();
    if (row == 0)
        return 0;
    // Each bound control whose name matches a column title writes its value into this row.
    // Controls with no column are skipped.
    for (int i = 0; i < binder.Count(); ++i) {
        const int col = FindColumn(grid, binder.NameAt(i));
        if (col > 0)
            grid.SetCell(col, row, TIbpsControl::ValueOf(*binder.ControlAt(i)));
    }
    return row;
}

void RowToControls(const TStringGrid &grid, TIbpsControl &binder)
{
    // Data types are refreshed even when the grid has no current data row.
    binder.RefreshDataTypes();
    if (!grid.CurrentIsDataRow())
        return;
    for (int i = 0; i < binder.Count(); ++i) {
        const int col = FindColumn(grid, binder.NameAt(i));
        if (col == 0)
            continue;
        TFieldControl &control = *binder.ControlAt(i);
        TIbpsControl::ShowValue(control, grid.Cell(col, grid.Row()), control.Kind() == TControlKind::Date);
        control.SetInputMethodAllowed(false);
    }
}

// ---------------------------------------------------------------------------
// Child lists
// ---------------------------------------------------------------------------

void GridFromChildList(TStringGrid &grid, const TChildList &list, int childGroup, int parentKey)
{
    // Entries are matched by the text of the child group and of the parent row key.
    const QString group = QString::number(childGroup);
    const QString parent = QString::number(parentKey);
    for (int c = 1; c < grid.ColCount(); ++c) {
        for (int i = 0; i < list.Count(); ++i) {
            if (list.ChildGroupList().at(i) != group || list.ParentKeyList().at(i) != parent)
                continue;
            bool number = false;
            // The child key is the target row. Keys that are not numbers or are below 1 are
            // skipped. Key "3" grows the grid to at least 4 rows, even when the field name matches
            // no column.
            const int child = list.ChildKeyList().at(i).toInt(&number);
            if (!number || child < 1)
                continue;
            grid.SetRowCount(qMax(grid.RowCount(), child + 1));
            if (list.ChildFieldNameList().at(i) == grid.Cell(c, 0))
                grid.SetCell(c, child, list.ChildFieldValueList().at(i));
        }
    }
}

void GridToChildList(const TStringGrid &grid, TChildList &list, int childGroup, int parentKey)
{
    const QString group = QString::number(childGroup);
    const QString parent = QString::number(parentKey);
    // Old entries for this parent are always deleted first, so an emptied grid leaves none behind.
    list.DeleteParent(group, parent);
    if (CountFilledRows(grid) == QLatin1String("0"))
        return;
    // Every cell of every row from 1 is stored, blanks included, with the row number as the child
    // key, which GridFromChildList reads back as the row.
    for (int r = 1; r < grid.RowCount(); ++r)
        for (int c = 1; c < grid.ColCount(); ++c)
            list.SetEntry(group, parent, grid.Cell(c, r), grid.Cell(c, 0), QString::number(r));
}
