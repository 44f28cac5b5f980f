#include "workbench/uRowEditor.h"

#include "base/uUserInteraction.h"
#include "compose/uChildList.h"
#include "compose/uIbpsDetail.h"

TRowEditorController::TRowEditorController(TMessageEngine &engine, TStringGrid &parentGrid, TRowMode mode, int group,
                                           int childGroup, TChildList *childList)
    : m_engine(engine), m_parent(parentGrid), m_mode(mode), m_group(group), m_childGroup(childGroup),
      m_childList(childGroup == 0 ? childList : nullptr),
      m_binder(engine.IsXml() ? TIbpsControl::TMode::Xml : TIbpsControl::TMode::Cmt)
{
    m_binder.Engine = &engine.Source();
    if (!m_childList || !engine.Xml())
        return;
    for (int child : ChildGroupsOf(engine.Xml()->Fields(), group)) {
        TNested nested;
        nested.childGroup = child;
        InitGrid(nested.grid);
        SetupChildColumns(engine.Xml()->Fields(), nested.grid, child);
        m_nested.append(nested);
    }
}

QString TRowEditorController::Caption() const
{
    return m_engine.Member().caption + (m_mode == TRowMode::Add ? QStringLiteral(" - 添加") : QStringLiteral(" - 修改"));
}

QString TRowEditorController::WindowSuffix() const
{
    const int number = m_childGroup > 0 ? m_childGroup : m_group;
    const QString base = m_childGroup > 0 ? QStringLiteral("DetailChildList") : QStringLiteral("DetailList");
    return number > 1 ? base + QString::number(number) : base;
}

QList<TFieldRow> TRowEditorController::Fields() const
{
    QList<TFieldRow> fields;
    for (const TFieldRow &row : m_engine.DisplayRows()) {
        const bool mine = m_childGroup > 0 ? row.childGroup == m_childGroup
                                           : row.listGroup == m_group && row.childGroup == 0;
        if (mine)
            fields.append(row);
    }
    return fields;
}

QList<int> TRowEditorController::ChildGroups() const
{
    QList<int> groups;
    for (const TNested &nested : m_nested)
        groups.append(nested.childGroup);
    return groups;
}

TStringGrid *TRowEditorController::ChildGrid(int childGroup)
{
    for (TNested &nested : m_nested)
        if (nested.childGroup == childGroup)
            return &nested.grid;
    return nullptr;
}

void TRowEditorController::Start()
{
    RowToControls(m_parent, m_binder);
    // Add and Modify alike start from the nested rows of the current row.
    for (TNested &nested : m_nested) {
        ClearGrid(nested.grid, true);
        if (m_parent.CurrentIsDataRow())
            GridFromChildList(nested.grid, *m_childList, nested.childGroup, m_parent.Row());
        nested.grid.SetRow(1);
    }
}

bool TRowEditorController::Accept()
{
    QString complaint = m_binder.CheckControls();
    if (complaint.isEmpty() && ownChecks)
        complaint = ownChecks();
    if (!complaint.isEmpty()) {
        UserInteraction::Show(complaint, TMessageKind::Information);
        return false;
    }
    const int row = RowFromControls(m_parent, m_binder, m_mode);
    if (row == 0)
        return true; // no row to write to: nothing changes
    m_parent.SetRow(row);
    for (const TNested &nested : m_nested)
        GridToChildList(nested.grid, *m_childList, nested.childGroup, row);
    return true;
}

std::unique_ptr<TRowEditorController> TRowEditorController::ChildEditor(int childGroup, TRowMode mode)
{
    TStringGrid *grid = ChildGrid(childGroup);
    if (!grid)
        return nullptr;
    return std::make_unique<TRowEditorController>(m_engine, *grid, mode, m_group, childGroup, nullptr);
}

bool TRowEditorController::DeleteChildRow(int childGroup)
{
    TStringGrid *grid = ChildGrid(childGroup);
    return grid && DeleteCurrentRow(*grid);
}
