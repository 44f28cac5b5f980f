/*
 * Runs a message type's list window without its widgets: it owns a TMessageEngine and a
 * TStringGrid, fills the grid from the engine's stored messages and copies the grid rows into
 * Rows() in the order of Columns(). Open must succeed before BeginQuery lists anything. BeginQuery
 * lays out the grid and maps the columns, and FetchPage then adds pages until the engine's list
 * ends. Select, Delete and the pending calls position or change the engine by row position.
 * BuildPackage closes the pending flow by writing package fields and totals into the engine before
 * building the batch.
 */
#include "workbench/uMessageListController.h"

#include "base/uUserInteraction.h"
#include "compose/uCmtpDetail.h"
#include "compose/uIbpsDetail.h"
#include "workbench/uComputedValues.h"
#include "workbench/uStringGridCmtp.h"

#include <QHash>
#include <QPair>

TMessageListController::TMessageListController(const TMessageMember &member) : m_engine(member) {}

bool TMessageListController::Open()
{
    // An empty window never loads its engine and stays closed without a message; any other type
    // that fails to load shows its openFailure.
    m_open = Member().emptyWindow ? false : m_engine.Open();
    if (!m_open && !Member().emptyWindow)
        UserInteraction::Show(Member().openFailure, Member().boxKind);
    return m_open;
}

QString TMessageListController::QueryText(const QString &text) const
{
    return Member().trimQuery ? text.trimmed() : text;
}

void TMessageListController::Query(const QString &text)
{
    BeginQuery(text);
    // Reads pages of 1000 until FetchPage reports a short page; when the controller is not open,
    // BeginQuery leaves m_querying false and the loop never runs.
    while (m_querying)
        FetchPage(1000);
}

void TMessageListController::BeginQuery(const QString &text)
{
    // The raw text is kept so that Delete can list again with the same query.
    m_query = text;
    m_rows.clear();
    m_querying = false;
    if (!m_open)
        return;
    const QString value = QueryText(text);
    const TMessageMember &member = Member();
    // The grid of the type's columns with the defaults in row 1, then the
    // stored messages that pass the filter under it.
    auto begin = [&](auto &engine) {
        engine.ClearFilters();
        engine.AddFilter(member.filterTag, member.filterName, QStringLiteral("like"), value);
        InitGrid(m_grid);
        SetupColumns(engine.Fields(), m_grid, true);
        // True when the stored list has a first entry to read; this value becomes m_querying.
        return BeginStoredList(engine, m_grid);
    };
    m_querying = m_engine.Xml() ? begin(*m_engine.Xml()) : begin(*m_engine.Cmt());
    // The window's columns are the shown top-level fields; a name met again
    // takes the grid's next column of that title.
    m_gridColumns.clear();
    QHash<QString, int> seen;
    for (const TFieldRow &column : Columns()) {
        int found = 0;
        // For a name already met n times, skips the first n grid columns with that title: for
        // columns A, B, A over grid titles A, B, A in columns 1 to 3, the second A maps to column
        // 3. Grid column 0 is never matched, so 0 means no column.
        for (int c = 1, n = seen.value(column.name); c < m_grid.ColCount() && found == 0; ++c)
            if (m_grid.Cell(c, 0) == column.name && n-- == 0)
                found = c;
        seen[column.name] += 1;
        m_gridColumns.append(found);
    }
    // Row 0 holds the titles, so Rows() starts with row 1, the defaults.
    takeGridRows(1);
}

int TMessageListController::FetchPage(int rows)
{
    if (!m_querying || rows <= 0)
        return 0;
    // The row count before the fill marks where the new page starts, so only that page is appended
    // to Rows().
    const int from = m_grid.RowCount();
    const int added = m_engine.Xml() ? FillStoredPage(*m_engine.Xml(), m_grid, rows)
                                     : FillStoredPage(*m_engine.Cmt(), m_grid, rows);
    // Fewer than asked: the list has ended, or a message could not be read.
    if (added < rows)
        m_querying = false;
    takeGridRows(from);
    return added;
}

void TMessageListController::takeGridRows(int from)
{
    for (int r = from; r < m_grid.RowCount(); ++r) {
        QStringList row;
        // An unmapped column (0) gives an empty cell.
        for (int c : m_gridColumns)
            row.append(c > 0 ? m_grid.Cell(c, r) : QString());
        m_rows.append(row);
    }
}

bool TMessageListController::RefreshAfterAdd(bool saved) const
{
    switch (Member().addRefresh) {
    case TAddRefresh::Always:
        return true;
    case TAddRefresh::WhenSaved:
        return saved;
    case TAddRefresh::Never:
        break;
    }
    return false;
}

void TMessageListController::Select(int position)
{
    m_engine.SelectStored(position);
}

bool TMessageListController::Delete(int position)
{
    // Position 1 is the defaults row and cannot be deleted; positions 0 and below are refused in
    // the same way.
    if (position <= 1) {
        UserInteraction::Show(QStringLiteral("第一行默认值不能被删除"), TMessageKind::Information);
        return false;
    }
    // Without addAndDelete the call returns false without asking.
    if (!Member().addAndDelete || !UserInteraction::Ask(QStringLiteral("是否删除？"), Member().boxKind))
        return false;
    const bool deleted = m_engine.DeleteStored(position);
    // The list is rebuilt from the start whether or not the delete succeeded, and only the first
    // page is read.
    BeginQuery(m_query);
    FetchPage(kPageRows);
    return deleted;
}

void TMessageListController::RefreshPending()
{
    m_pending = m_engine.PendingRows();
}

void TMessageListController::SelectPending(int position)
{
    m_engine.SelectPending(position);
}

bool TMessageListController::RemovePending(int position)
{
    if (!m_engine.DeletePending(position))
        return false;
    RefreshPending();
    // When nothing is pending, the shared package key is dropped.
    if (m_pending.isEmpty())
        m_packageKey.clear();
    return true;
}

QString TMessageListController::HandedPackageKey(bool modifying) const
{
    // Gives an empty key only for a modification while exactly one entry is pending; every other
    // case gives the stored key.
    return modifying && m_pending.size() == 1 ? QString() : m_packageKey;
}

QString TMessageListController::BuildPackage(TIbpsControl *packageFields)
{
    if (packageFields) {
        const QString complaint = packageFields->CheckControls();
        if (!complaint.isEmpty()) {
            UserInteraction::Show(complaint, TMessageKind::Information);
            return {};
        }
    }
    // Tested against the pending list as last refreshed, before the RefreshPending below.
    if (m_pending.isEmpty()) {
        UserInteraction::Show(QStringLiteral("没有待发送的交易!"), Member().boxKind);
        return {};
    }
    // The package fields are set after the pending entries are read, so they
    // hold what the list window shows.
    const QList<QPair<QString, QString>> values = [&] {
        QList<QPair<QString, QString>> list;
        if (packageFields)
            for (int i = 0; i < packageFields->Count(); ++i)
                list.append({packageFields->NameAt(i), TIbpsControl::ValueOf(*packageFields->ControlAt(i))});
        return list;
    }();
    RefreshPending();
    for (const auto &value : values)
        m_engine.SetValue(value.first, value.second);
    QStringList columns;
    for (const TFieldRow &column : Columns())
        columns.append(column.name);
    // Totals are derived from the pending rows by column name and written into the engine through
    // SetValue before the batch is built.
    ApplyPackageTotals(Member(), columns, m_pending,
                       [this](const QString &name, const QString &value) { m_engine.SetValue(name, value); });
    return m_engine.BuildBatch();
}
