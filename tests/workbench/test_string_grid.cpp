/*
 * Tests the string-grid helpers that a workbench window builds on. They cover the shape of a blank
 * grid, filled-row checks, append, delete and clear, column sums and title lookup, column layout
 * from template rows, and moving rows between grids and engine list values, a child list and
 * row-editor fields. Small helpers build grids with titles in row 0 from column 1, and read data
 * rows back from row 1. The fixture tests write a config and load parameters, and step a
 * replaceable clock one second before each save. They then check how stored and pending messages
 * fill list grids.
 */
#include "TestRuntime.h"

#include "base/uClock.h"
#include "compose/uChildList.h"
#include "compose/uCmtpDetail.h"
#include "compose/uIbpsDetail.h"
#include "data/uParams.h"
#include "workbench/uFieldBinder.h"
#include "workbench/uMessageEngine.h"
#include "workbench/uMessageMembers.h"
#include "workbench/uStringGrid.h"
#include "workbench/uStringGridCmtp.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A grid with the titles in row 0 (from column 1) and the data rows below;
// a row's first value goes to column 1 unless `marker` rows are wanted.
TStringGrid Grid(const QStringList &titles, const QList<QStringList> &rows)
{
    TStringGrid grid;
    InitGrid(grid);
    grid.SetColCount(1 + int(titles.size()));
    for (int c = 0; c < titles.size(); ++c)
        grid.SetCell(c + 1, 0, titles.at(c));
    // The row count is at least 2, so an empty rows list still leaves one blank data row under the
    // titles, like a fresh grid.
    grid.SetRowCount(qMax(2, int(rows.size()) + 1));
    // Entry r of the list goes to grid row r + 1, because row 0 holds the titles.
    for (int r = 0; r < rows.size(); ++r)
        grid.SetRowValues(r + 1, rows.at(r));
    return grid;
}

// Skips row 0, so tests can compare only the data rows as plain lists.
QList<QStringList> DataRows(const TStringGrid &grid)
{
    QList<QStringList> rows;
    for (int r = 1; r < grid.RowCount(); ++r)
        rows.append(grid.RowValues(r));
    return rows;
}

// Tag and 要素名称 both get the name, and 默认值 and Value both get the default. The tests pass kind 1
// only for their group header rows, which never appear as columns.
TIbpsDetailInfo Row(const QString &name, int group, int child, const QString &defaultValue = {}, int kind = 0)
{
    TIbpsDetailInfo row;
    row.Tag = name;
    row.要素名称 = name;
    row.Kind = kind;
    row.DisplayFlag = 1;
    row.ListGroup = group;
    row.ChildListGroup = child;
    row.默认值 = defaultValue;
    row.Value = defaultValue;
    return row;
}

} // namespace

// The grid rules a window relies on, one case per row of the table.
TEST(StringGrid, EditsCountsAndSums)
{
    // Each case pairs a description with a check, and the loop runs each one under SCOPED_TRACE so
    // a failure names its case.
    struct Case
    {
        const char *what;
        std::function<void()> check;
    };
    const Case cases[] = {
        {"a new grid is a title row and one blank data row",
         [] {
             TStringGrid grid;
             InitGrid(grid);
             EXPECT_EQ(grid.RowCount(), 2);
             EXPECT_EQ(grid.ColCount(), 2);
             EXPECT_EQ(grid.ColWidth(0), 12);
             EXPECT_EQ(grid.ColWidth(1), 80);
             EXPECT_EQ(grid.DefaultRowHeight(), 18);
             EXPECT_FALSE(GridHasRows(grid));
             // CountFilledRows returns text, "0" for a grid whose only data row is blank.
             EXPECT_EQ(CountFilledRows(grid), "0");
         }},
        {"one value in row 1 makes rows; a value in column 0 only counts as filled",
         [] {
             TStringGrid grid = Grid({"A", "B"}, {});
             grid.SetCell(2, 1, "x");
             EXPECT_TRUE(GridHasRows(grid));
             // With the data cell emptied and only column 0 marked, GridHasRows is false, while
             // CountFilledRows still counts the row.
             grid.SetCell(2, 1, "");
             grid.SetCell(0, 1, "*");
             EXPECT_FALSE(GridHasRows(grid));
             EXPECT_EQ(CountFilledRows(grid), "1");
         }},
        {"a grid without data column or data row has no rows and no row to append",
         [] {
             TStringGrid grid;
             grid.SetColCount(1);
             grid.SetRowCount(3);
             EXPECT_FALSE(GridHasRows(grid));
             // A return of 0 means no row could be made, because the grid has one column and so no
             // data column.
             EXPECT_EQ(AppendGridRow(grid), 0);
         }},
        {"appending to a blank sole row reuses it; to a filled one adds a row",
         [] {
             TStringGrid grid = Grid({"A"}, {});
             // The blank sole row 1 is reused, so the count stays 2. Once it holds a value, the
             // next append creates row 2.
             EXPECT_EQ(AppendGridRow(grid), 1);
             EXPECT_EQ(grid.RowCount(), 2);
             grid.SetCell(1, 1, "x");
             EXPECT_EQ(AppendGridRow(grid), 2);
             EXPECT_EQ(grid.RowCount(), 3);
         }},
        {"deleting a sole filled row empties it and keeps it",
         [] {
             TStringGrid grid = Grid({"A", "B"}, {{"1", "2"}});
             grid.SetRow(1);
             // Deleting the only data row blanks it instead of removing it, so the grid keeps its
             // title row and one data row.
             EXPECT_TRUE(DeleteCurrentRow(grid));
             EXPECT_EQ(grid.RowCount(), 2);
             EXPECT_FALSE(GridHasRows(grid));
             EXPECT_FALSE(DeleteCurrentRow(grid)); // nothing left to delete
         }},
        {"deleting row 2 of 3 moves row 3 up",
         [] {
             TStringGrid grid = Grid({"A"}, {{"1"}, {"2"}, {"3"}});
             grid.SetRow(2);
             EXPECT_TRUE(DeleteCurrentRow(grid));
             // The count drops from 4 to 3, and the value of row 3 moves into row 2.
             EXPECT_EQ(grid.RowCount(), 3);
             EXPECT_EQ(DataRows(grid), (QList<QStringList>{{"1"}, {"3"}}));
         }},
        {"deleting the last row keeps a valid current row",
         [] {
             TStringGrid grid = Grid({"A"}, {{"1"}, {"2"}});
             grid.SetRow(2);
             EXPECT_TRUE(DeleteCurrentRow(grid));
             EXPECT_EQ(DataRows(grid), (QList<QStringList>{{"1"}}));
             // After the last data row is removed, the current row must not point past the grid's
             // end.
             EXPECT_TRUE(grid.CurrentIsDataRow());
         }},
        {"sums: 10, empty and 2.5 give 12.50; a missing column 0.00",
         [] {
             const TStringGrid grid = Grid({"金额", "笔数", "其他"}, {{"10", "3", ""}, {"", "", "4"}, {"2.5", "2", ""}});
             // 10 + 0 + 2.5 = 12.5, formatted with two decimals. An empty cell counts as zero, and
             // an unknown title gives 0.00.
             EXPECT_EQ(SumColumn(grid, "金额"), "12.50");
             EXPECT_EQ(SumColumn(grid, "没有"), "0.00");
             EXPECT_EQ(SumIntColumn(grid, "笔数"), 5);
             // 3 + 0 + 2 from 笔数 plus 0 + 4 + 0 from 其他 gives 9. An empty title adds nothing, so
             // 笔数 alone gives 5.
             EXPECT_EQ(SumTwoIntColumns(grid, "笔数", "其他"), "9");
             EXPECT_EQ(SumTwoIntColumns(grid, "笔数", ""), "5");
             EXPECT_EQ(SumTwoIntColumns(grid, "", "没有"), "0");
         }},
        {"a cell that is no number is reported, not summed",
         [] {
             const TStringGrid grid = Grid({"金额"}, {{"1.10"}, {"abc"}, {"2"}});
             bool ok = true;
             // 1.10 + 2 = 3.10 with abc skipped and ok set false. The integer sum of the same
             // cells is 2, so only the cell holding 2 counts there.
             EXPECT_EQ(SumColumn(grid, "金额", &ok), "3.10");
             EXPECT_FALSE(ok);
             EXPECT_EQ(SumIntColumn(grid, "金额", &ok), 2);
             EXPECT_FALSE(ok);
             // A sum whose cells are all numbers sets ok back to true after the earlier failures.
             SumColumn(Grid({"金额"}, {{"1"}}), "金额", &ok);
             EXPECT_TRUE(ok);
         }},
        {"clearing a list grid keeps its defaults row and two rows in all",
         [] {
             TStringGrid grid = Grid({"A"}, {{"默认"}, {"2"}, {"3"}, {"4"}, {"5"}});
             // With false, row 1, which holds the defaults, is kept and the other rows go, taking
             // six rows down to two. With true, row 1 is blanked as well.
             ClearGrid(grid, false);
             EXPECT_EQ(grid.RowCount(), 2);
             EXPECT_EQ(grid.Cell(1, 1), "默认");
             ClearGrid(grid, true);
             EXPECT_EQ(grid.RowCount(), 2);
             EXPECT_EQ(grid.Cell(1, 1), "");
             EXPECT_EQ(grid.Cell(1, 0), "A"); // titles stay
         }},
        {"columns are found by their exact title from column 1",
         [] {
             TStringGrid grid = Grid({"金额", "金额 ", "金额"}, {});
             // Column 0 also says 金额, yet lookup starts at column 1 and returns the first exact
             // match. A trailing space makes a different title, and the prefix 金 finds nothing,
             // which is reported as 0.
             grid.SetCell(0, 0, "金额");
             EXPECT_EQ(FindColumn(grid, "金额"), 1);
             EXPECT_EQ(FindColumn(grid, "金额 "), 2);
             EXPECT_EQ(FindColumn(grid, "金"), 0);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.check();
    }
}

// Columns come from the shown value rows of the right level, in template
// order, each remembering its row; a group grid shows the loaded rows.
TEST(StringGrid, ColumnsFollowTheTemplateLevels)
{
    // A group header, top-level 甲 and 乙, group 1 values 列1 and 列2, children 子1 and 子2 of nested
    // group 1, and a hidden top-level row.
    TFields rows{Row("<Grp>", 0, 0, "", 1), Row("甲", 0, 0, "a"),  Row("列1", 1, 0, "d1"), Row("列2", 1, 0, "d2"),
                 Row("子1", 1, 1, "c1"),    Row("子2", 1, 1, "c2"), Row("乙", 0, 0, "b"),   Row("不显示", 0, 0, "z")};
    // Hiding row 7 keeps 不显示 out of every grid. The width set on 列1 should replace the default 80
    // in its column.
    rows[7].DisplayFlag = 0;
    rows[2].DisplayWidth = 120;

    TStringGrid top;
    InitGrid(top);
    // Only shown group 0 value rows become top-level columns, with their defaults in row 1. Column
    // 2 records template row 6, the row of 乙.
    SetupColumns(rows, top, true);
    EXPECT_EQ(top.RowValues(0), (QStringList{"甲", "乙"}));
    EXPECT_EQ(top.RowValues(1), (QStringList{"a", "b"}));
    EXPECT_EQ(top.ColumnTemplateRow(2), 6);

    TStringGrid group;
    InitGrid(group);
    SetupGroupColumns(rows, group, 1);
    EXPECT_EQ(group.RowValues(0), (QStringList{"列1", "列2"}));
    EXPECT_EQ(group.ColWidth(1), 120);
    EXPECT_EQ(group.ColWidth(2), 80);
    // Without list values, the group grid gets one data row of defaults.
    EXPECT_EQ(DataRows(group), (QList<QStringList>{{"d1", "d2"}}));
    rows[2].ListValues = {"x1", "y1", "z1"};
    rows[3].ListValues = {"x2", "y2"};
    // Each list value becomes a row, and a shorter list leaves blanks. That gives three rows, with
    // z1 next to an empty cell.
    SetupGroupColumns(rows, group, 1);
    EXPECT_EQ(DataRows(group), (QList<QStringList>{{"x1", "x2"}, {"y1", "y2"}, {"z1", ""}}));

    TStringGrid child;
    InitGrid(child);
    // Child columns come from the rows with ChildListGroup 1, and their grid gets only a blank
    // data row.
    SetupChildColumns(rows, child, 1);
    EXPECT_EQ(child.RowValues(0), (QStringList{"子1", "子2"}));
    EXPECT_EQ(DataRows(child), (QList<QStringList>{{"", ""}})); // no defaults
    // ChildGroupsOf lists the nested groups under list group 1, and group 2 has none.
    EXPECT_EQ(ChildGroupsOf(rows, 1), QList<int>{1});
    EXPECT_TRUE(ChildGroupsOf(rows, 2).isEmpty());
}

// Grid rows become list values of the engine: every row and cell, blank
// ones too, into the very row each column was laid out from; an unfilled
// grid gives none.
TEST(StringGrid, GridRowsBecomeListValues)
{
    TIbpsDetail engine;
    // "金额" is also a top-level element before the group's.
    engine.Fields() = {Row("金额", 0, 0, "9.00"), Row("<Grp>", 1, 0, "", 1), Row("名称", 1, 0), Row("金额", 1, 0)};
    TStringGrid grid;
    InitGrid(grid);
    // Clearing with true leaves a single blank row, which counts as unfilled, so no list values
    // are written.
    SetupGroupColumns(engine.Fields(), grid, 1);
    ClearGrid(grid, true);
    GridToEngineLists(grid, engine);
    EXPECT_TRUE(engine.Fields().at(2).ListValues.isEmpty());

    // Row 2 stays blank but is still written, so each list gets three entries. The values go to
    // template rows 2 and 3, the rows the columns were laid out from, not to the top-level 金额 at
    // row 0.
    grid.SetRowCount(4);
    grid.SetRowValues(1, {"甲", "1.00"});
    grid.SetRowValues(3, {"丙", ""});
    GridToEngineLists(grid, engine);
    EXPECT_EQ(engine.Fields().at(2).ListValues, (QStringList{"甲", "", "丙"}));
    EXPECT_EQ(engine.Fields().at(3).ListValues, (QStringList{"1.00", "", ""}));
    EXPECT_TRUE(engine.Fields().at(0).ListValues.isEmpty());

    // Only the list values of group 1 rows are emptied.
    ClearGroupListValues(engine, 1);
    EXPECT_TRUE(engine.Fields().at(2).ListValues.isEmpty());
}

// Nested rows go from a grid into the child list under their parent key
// and back; rows of other parents and groups stay.
TEST(StringGrid, NestedRowsRoundTripThroughTheChildList)
{
    TFields rows{Row("子1", 1, 1), Row("子2", 1, 1)};
    TChildList list;
    // SetEntry takes the value third, then the element name and the position that GetEntry also
    // uses. Only the entry under 1/2 should be replaced by the grid.
    list.SetEntry("1", "1", "keep", "子1", "1");
    list.SetEntry("2", "2", "other group", "子1", "1");
    list.SetEntry("1", "2", "old", "子1", "1");

    TStringGrid grid;
    InitGrid(grid);
    SetupChildColumns(rows, grid, 1);
    grid.SetRowCount(3);
    grid.SetRowValues(1, {"a1", "a2"});
    grid.SetRowValues(2, {"", "b2"});
    // Parent 1/2's entries are replaced with one set per grid row, so two. The blank 子1 cell is
    // stored empty, and the entries under 1/1 and 2/2 stay untouched.
    GridToChildList(grid, list, 1, 2);
    EXPECT_EQ(list.ChildCount("1", "2"), 2);
    EXPECT_EQ(list.GetEntry("1", "2", "子2", "2"), "b2");
    EXPECT_EQ(list.GetEntry("1", "2", "子1", "2"), "");
    EXPECT_EQ(list.GetEntry("1", "1", "子1", "1"), "keep");
    EXPECT_EQ(list.GetEntry("2", "2", "子1", "1"), "other group");

    TStringGrid back;
    InitGrid(back);
    SetupChildColumns(rows, back, 1);
    // Reading the child list back into a fresh grid must rebuild exactly the rows that were
    // written.
    GridFromChildList(back, list, 1, 2);
    EXPECT_EQ(DataRows(back), DataRows(grid));

    // An unfilled grid leaves the parent without nested rows.
    ClearGrid(grid, true);
    GridToChildList(grid, list, 1, 2);
    EXPECT_EQ(list.ChildCount("1", "2"), 0);
    // The single entry under parent 1/1 survives the clearing of 1/2.
    EXPECT_EQ(list.ChildCount("1", "1"), 1);
}

// A row editor's fields to and from a grid row: edits give their text,
// dates "yyyy-mm-dd" or nothing, fields without a column are dropped.
TEST(StringGrid, RowsMoveBetweenGridAndFields)
{
    TStringGrid grid = Grid({"名称", "日期", "金额"}, {{"甲", "2013-01-02", "1.00"}, {"乙", "", "2.00"}});
    // Fields are bound by title. 别处 has no grid column, so its text never reaches the grid.
    TIbpsControl binder;
    TFieldModel name(TControlKind::Edit);
    TFieldModel date(TControlKind::Date);
    TFieldModel elsewhere(TControlKind::Edit);
    binder.AddControl("名称", &name);
    binder.AddControl("日期", &date);
    binder.AddControl("别处", &elsewhere);

    grid.SetRow(1);
    // The current row's cells go into the fields whose titles match. A date text sets the date and
    // checks the date field.
    RowToControls(grid, binder);
    EXPECT_EQ(name.text, "甲");
    EXPECT_TRUE(date.checked);
    EXPECT_EQ(date.date, QDate(2013, 1, 2));
    EXPECT_FALSE(name.inputMethod);
    grid.SetRow(2);
    RowToControls(grid, binder);
    EXPECT_EQ(name.text, "乙");
    // An empty date cell unchecks the date field.
    EXPECT_FALSE(date.checked);

    // Modify overwrites the current row, Add appends; 金额 has no field.
    name.text = " 丙 ";
    elsewhere.text = "dropped";
    // Modify writes the trimmed name into the current row and returns that row. The unchecked date
    // writes an empty cell, and 金额 keeps 2.00.
    EXPECT_EQ(RowFromControls(grid, binder, TRowMode::Modify), 2);
    EXPECT_EQ(grid.RowValues(2), (QStringList{"丙", "", "2.00"}));
    date.checked = true;
    date.date = QDate(2013, 3, 4);
    // Add returns the new row 3. The checked date is written as 2013-03-04, and 金额 stays empty
    // because no field fills it.
    EXPECT_EQ(RowFromControls(grid, binder, TRowMode::Add), 3);
    EXPECT_EQ(grid.RowValues(3), (QStringList{"丙", "2013-03-04", ""}));

    // Add into an empty grid reuses its blank row.
    TStringGrid empty = Grid({"名称"}, {});
    EXPECT_EQ(RowFromControls(empty, binder, TRowMode::Add), 1);
    EXPECT_EQ(DataRows(empty), (QList<QStringList>{{"丙"}}));
}

namespace {

// Each test gets a written config and loaded parameters. TearDown sets the clock source back to
// empty.
class StringGridEngineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        runtime.writeConfig(QStringLiteral("configini=1\r\nagentmode=1\r\nProfile=SHA\r\ndatabase=quellmar.db\r\n"));
        LoadParams();
    }
    void TearDown() override { Clock::setSource({}); }

    // Moves the held time on one second and installs a source that returns that fixed time, so
    // each save in a loop sees a later time.
    void tick()
    {
        m_now = m_now.addSecs(1);
        // The lambda captures a copy, so the source never reads the fixture's field.
        const QDateTime at = m_now;
        Clock::setSource([at] { return at; });
    }

    TestRuntime runtime;
    QDateTime m_now{QDate(2013, 1, 2), QTime(9, 0, 0)};
};

} // namespace

// The list grid of a type: its columns are the list window's, row 1 the
// defaults, then the stored messages; refilling keeps the defaults row.
TEST_F(StringGridEngineTest, StoredMessagesFillTheListGridUnderTheDefaults)
{
    TMessageEngine messages(*FindMessageMember("Hvps111"));
    ASSERT_TRUE(messages.Open());
    TIbpsDetail &engine = *messages.Xml();
    for (const QString payer : {"甲公司", "乙公司"}) {
        tick();
        engine.SelectStored(1);
        engine.SetValue("付款人名称", payer);
        ASSERT_TRUE(engine.Save(true));
    }

    TStringGrid grid;
    InitGrid(grid);
    // The list grid's titles must equal the message's top-level row names, and row 1 its defaults
    // row.
    SetupColumns(engine.Fields(), grid, true);
    QStringList titles;
    for (const TFieldRow &row : messages.TopLevelRows())
        titles.append(row.name);
    EXPECT_EQ(grid.RowValues(0), titles);
    EXPECT_EQ(grid.RowValues(1), messages.DefaultsRow());

    grid.SetRowCount(6); // rows of an earlier listing
    engine.ClearFilters();
    // Leftover rows are trimmed: six rows become the titles, the defaults and the two stored
    // messages, in save order.
    FillStoredList(engine, grid);
    ASSERT_EQ(grid.RowCount(), 4);
    const int payer = FindColumn(grid, "付款人名称");
    ASSERT_GT(payer, 0);
    EXPECT_EQ(grid.RowValues(1), messages.DefaultsRow());
    EXPECT_EQ(grid.Cell(payer, 2), "甲公司");
    EXPECT_EQ(grid.Cell(payer, 3), "乙公司");

    // A page at a time: the same rows; a short page ends the listing.
    TStringGrid paged;
    InitGrid(paged);
    SetupColumns(engine.Fields(), paged, true);
    // Each FillStoredPage adds at most the page size and returns how many rows it added. A page of
    // one adds one, then a page of five finds only one left.
    ASSERT_TRUE(BeginStoredList(engine, paged));
    EXPECT_EQ(FillStoredPage(engine, paged, 1), 1);
    EXPECT_EQ(paged.RowCount(), 3);
    EXPECT_EQ(FillStoredPage(engine, paged, 5), 1);
    ASSERT_EQ(paged.RowCount(), 4);
    // The paged grid must match the one filled in a single call, row by row, titles included.
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(paged.RowValues(r), grid.RowValues(r)) << r;
}

TEST_F(StringGridEngineTest, PendingEntriesFillTheirGridFromRowOne)
{
    TMessageEngine messages(*FindMessageMember("Beps121"));
    ASSERT_TRUE(messages.Open());
    TIbpsDetail &engine = *messages.Xml();
    TStringGrid grid;
    InitGrid(grid);
    SetupColumns(engine.Fields(), grid, false);
    // With nothing pending, the grid keeps no data rows.
    FillPendingList(engine, grid);
    EXPECT_FALSE(GridHasRows(grid));

    for (const QString payer : {"甲公司", "乙公司"}) {
        tick();
        engine.SelectStored(1);
        engine.SetValue("付款人名称", payer);
        // Saving with MoveToSend makes each message pending.
        ASSERT_TRUE(engine.SaveAs(true, "MoveToSend"));
    }
    // Pending entries start at row 1, with no defaults row, so the titles plus two rows give
    // three.
    FillPendingList(engine, grid);
    ASSERT_EQ(grid.RowCount(), 3);
    const int payer = FindColumn(grid, "付款人名称");
    EXPECT_EQ(grid.Cell(payer, 1), "甲公司");
    EXPECT_EQ(grid.Cell(payer, 2), "乙公司");
}

TEST_F(StringGridEngineTest, CmtListGridHasEveryFieldAsAColumn)
{
    TCmtpDetail engine;
    engine.LoadType("100");
    ASSERT_GT(engine.RowCount(), 0);
    TStringGrid grid;
    InitGrid(grid);
    SetupColumns(engine.Fields(), grid, true);
    // Every template row becomes a column, so the column count is the row count plus column 0.
    ASSERT_EQ(grid.ColCount(), engine.RowCount() + 1);
    EXPECT_EQ(grid.Cell(1, 0), engine.Fields().first().要素名称);
    EXPECT_EQ(grid.Cell(1, 1), engine.Fields().first().默认值);
    // A CMT column is 100 wide, unlike the 80 of a fresh grid column.
    EXPECT_EQ(grid.ColWidth(1), 100);

    tick();
    engine.SelectStored(1);
    engine.SetValue("付款人名称", "CMT付款人");
    ASSERT_TRUE(engine.Save(true));
    FillStoredList(engine, grid);
    // This grid also keeps a defaults row, so the one stored message lands in row 2.
    ASSERT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(grid.Cell(FindColumn(grid, "付款人名称"), 2), "CMT付款人");
}
