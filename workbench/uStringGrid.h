#pragma once

#include "compose/uIbpsDetailInfo.h"

#include <QList>
#include <QString>
#include <QStringList>

class TChildList;
class TIbpsControl;
class TIbpsDetail;

// A string grid without a widget: the cells, the current row and the column
// layout of one grid of the message windows. Row 0 and column 0 are fixed:
// row 0 holds the column titles (element names), column 0 is a narrow
// marker column; data rows count from 1. The windows map it onto a
// QTableWidget; the helpers below lay it out from the templates, fill it
// from the engines and move rows between grids, row editors and engines.
class TStringGrid
{
public:
    static constexpr int kMarkerWidth = 12;
    static constexpr int kDefaultColWidth = 80;
    static constexpr int kRowHeight = 18;

    int RowCount() const { return int(m_cells.size()); }
    int ColCount() const { return m_colCount; }
    // Growing adds blank cells; shrinking drops the last ones.
    void SetRowCount(int rows);
    void SetColCount(int cols);

    // Out of range reads as empty and writes nothing.
    QString Cell(int col, int row) const;
    void SetCell(int col, int row, const QString &text);
    // The cells of a row from column 1 on.
    QStringList RowValues(int row) const;
    void SetRowValues(int row, const QStringList &values);

    // The current row (0 when the grid has no data row).
    int Row() const { return m_row; }
    void SetRow(int row);
    bool CurrentIsDataRow() const { return m_row >= 1 && m_row < RowCount(); }

    int ColWidth(int col) const { return m_widths.value(col, kDefaultColWidth); }
    void SetColWidth(int col, int width);
    int DefaultRowHeight() const { return kRowHeight; }

    // The template row each column was laid out from (an index into the
    // engine's rows), -1 for column 0 and columns of unknown origin.
    int ColumnTemplateRow(int col) const { return m_columnRows.value(col, -1); }
    void SetColumnTemplateRow(int col, int row);

private:
    QList<QStringList> m_cells;
    int m_colCount = 0;
    int m_row = 0;
    QList<int> m_widths;
    QList<int> m_columnRows;
};

// Whether a list-row editor appends a row or overwrites the current one.
enum class TRowMode { Add, Modify };

// --- Layout and contents --------------------------------------------------
// Two columns and two rows: the title row and one blank data row.
void InitGrid(TStringGrid &grid);
// Empties the data rows (all of them, or all but row 1 when clearAll is
// false) and leaves one data row.
void ClearGrid(TStringGrid &grid, bool clearAll);
// Whether the grid holds an entry: more than one data row, or a value in
// row 1 from column 1 on.
bool GridHasRows(const TStringGrid &grid);
// The row a new entry goes to: row 1 while the only data row is blank,
// else a new last row; 0 for a grid without a data row or data column.
int AppendGridRow(TStringGrid &grid);
// The first column from 1 whose title is exactly the text; 0 when none.
int FindColumn(const TStringGrid &grid, const QString &title);
// The number of data rows with any non-blank cell (column 0 included), as
// decimal text.
QString CountFilledRows(const TStringGrid &grid);
// Sums of a column's non-empty cells; a missing column sums to zero. ok
// (when given) turns false when a non-empty cell is no number: such a cell
// adds nothing.
QString SumColumn(const TStringGrid &grid, const QString &title, bool *ok = nullptr); // "0.00"
qint64 SumIntColumn(const TStringGrid &grid, const QString &title, bool *ok = nullptr);
// The integer sum of both columns over all data rows, as decimal text; a
// missing or empty title adds nothing.
QString SumTwoIntColumns(const TStringGrid &grid, const QString &title1, const QString &title2, bool *ok = nullptr);
// Deletes the current data row: a sole row is only emptied, later rows
// move up. False when the grid holds no entry or no data row is current.
bool DeleteCurrentRow(TStringGrid &grid);

// --- Templates ----------------------------------------------------------
// The columns of the top-level shown fields (Kind 0, DisplayFlag 1,
// ListGroup 0) in template order; with defaults, row 1 := their defaults.
void SetupColumns(const TFields &rows, TStringGrid &grid, bool defaults);
// The columns of list group g; row 1 := the group's defaults, then the list
// values the rows hold (a loaded message), one data row per value.
void SetupGroupColumns(const TFields &rows, TStringGrid &grid, int group);
// The columns of child group c, no defaults.
void SetupChildColumns(const TFields &rows, TStringGrid &grid, int childGroup);
// The child groups nested in list group g, in template order.
QList<int> ChildGroupsOf(const TFields &rows, int group);

// --- Engines ------------------------------------------------------------
// The stored messages under the defaults row (row 1 is kept), each row the
// current values of the grid's columns; a listing error ends it silently.
void FillStoredList(TIbpsDetail &engine, TStringGrid &grid);
// The same a page at a time: BeginStoredList empties the grid but for row
// 1 and starts the listing (false: nothing to list); each FillStoredPage
// appends up to `rows` messages and returns how many. Fewer than asked: the
// listing has ended (its end, or a message that cannot be read).
bool BeginStoredList(TIbpsDetail &engine, TStringGrid &grid);
int FillStoredPage(TIbpsDetail &engine, TStringGrid &grid, int rows);
// The pending entries of a batch type from row 1.
void FillPendingList(TIbpsDetail &engine, TStringGrid &grid);
// Every data row from 1, every column from 1 (blank ones too) as one more
// list value of its element; nothing when no row is filled. A column laid
// out from a template row feeds that very row.
void GridToEngineLists(const TStringGrid &grid, TIbpsDetail &engine);
// Empties the list values of list group g's rows outside child groups.
void ClearGroupListValues(TIbpsDetail &engine, int group);

// --- Row editors --------------------------------------------------------
// Writes the bound fields into the row (Add: AppendGridRow; Modify: the
// current row) under the columns titled with their element names; fields
// without a column are dropped. Returns the row written, 0 when none.
int RowFromControls(TStringGrid &grid, TIbpsControl &binder, TRowMode mode);
// The current data row into the bound fields of the same names.
void RowToControls(const TStringGrid &grid, TIbpsControl &binder);

// --- Child lists --------------------------------------------------------
// The entries of child group c under parent key p into the grid: row =
// child key, column = element name.
void GridFromChildList(TStringGrid &grid, const TChildList &list, int childGroup, int parentKey);
// Replaces the entries of child group c under parent key p by the grid's
// rows (child key = row number from 1); an unfilled grid leaves none.
void GridToChildList(const TStringGrid &grid, TChildList &list, int childGroup, int parentKey);
