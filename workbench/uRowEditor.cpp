/*
 * Drives one row editor: the constructor points the binder at the engine's source and, for a
 * list-row editor with a child list on an XML engine, builds one nested grid per child group.
 * Start runs once the fields are bound, and Accept writes the row back. ChildEditor opens editors
 * on the nested grids, and their changes reach this editor through onNestedChanged and
 * NestedChanged. m_quiet is shared by every step that changes controls from code, so that
 * combo-box change handlers do not start rule runs then.
 */
#include "workbench/uRowEditor.h"

#include "base/uUserInteraction.h"
#include "compose/uChildList.h"
#include "compose/uIbpsDetail.h"
#include "data/uChoiceList.h"
#include "workbench/uComputedValues.h"

// m_childList is kept only for a list-row editor (childGroup 0), so a nested-row editor never
// builds nested grids, even when it is given a list.
TRowEditorController::TRowEditorController(TMessageEngine &engine, TStringGrid &parentGrid, TRowMode mode, int group,
                                           int childGroup, TChildList *childList)
    : m_engine(engine), m_parent(parentGrid), m_mode(mode), m_group(group), m_childGroup(childGroup),
      m_childList(childGroup == 0 ? childList : nullptr),
      m_binder(engine.IsXml() ? TIbpsControl::TMode::Xml : TIbpsControl::TMode::Cmt)
{
    m_binder.Engine = &engine.Source();
    // Without a child list or an XML view of the engine there are no nested grids, and ChildGroups
    // returns an empty list.
    if (!m_childList || !engine.Xml())
        return;
    // Each child group of this list group gets its own grid, built once in first-seen order with
    // its title row laid out from that group's shown fields.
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
    // For example, childGroup 0 with group 2 gives "DetailList2", childGroup 1 gives
    // "DetailChildList", and group 1 gives plain "DetailList".
    const int number = m_childGroup > 0 ? m_childGroup : m_group;
    const QString base = m_childGroup > 0 ? QStringLiteral("DetailChildList") : QStringLiteral("DetailList");
    return number > 1 ? base + QString::number(number) : base;
}

QList<TFieldRow> TRowEditorController::Fields() const
{
    QList<TFieldRow> fields;
    for (const TFieldRow &row : m_engine.DisplayRows()) {
        // A nested-row editor takes every row of its child group. A list-row editor takes the rows
        // of its list group that belong to no child group.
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

bool TRowEditorController::IsCombo(const QString &name) const
{
    // The null target only asks whether a combo list exists, without filling one.
    return ComboListOf(m_engine.Member(), name, nullptr);
}

QString TRowEditorController::FieldValue(const QString &name) const
{
    // A bound control of this editor wins. Otherwise a nested editor asks its parent editor (set
    // by ChildEditor), and a list-row editor asks the engine.
    const int index = m_binder.IndexOfName(name);
    if (index >= 0)
        return TIbpsControl::ValueOf(*m_binder.ControlAt(index));
    return parentValue ? parentValue(name) : m_engine.Value(name);
}

void TRowEditorController::fillCombos()
{
    for (int i = 0; i < m_binder.Count(); ++i) {
        TFieldControl *control = m_binder.ControlAt(i);
        TComboList list;
        if (control->Kind() != TControlKind::Combo || !ComboListOf(m_engine.Member(), m_binder.NameAt(i), &list))
            continue;
        // A business-kind box follows the business type of the parent window.
        RefillCombo(m_binder.NameAt(i), list, list.contextField.isEmpty() ? QString() : FieldValue(list.contextField));
        // Every filled combo reruns the row rules when it changes. RunRowRules ignores the call
        // while m_quiet is set.
        control->changeHandler = [this] { RunRowRules(); };
    }
}

void TRowEditorController::RefillCombo(const QString &name, const TComboList &list, const QString &context)
{
    const int index = m_binder.IndexOfName(name);
    if (index < 0 || m_binder.ControlAt(index)->Kind() != TControlKind::Combo)
        return;
    // The key joins source, list name and context, e.g. "2|X|A". The same key for the same box
    // skips the refill, so rule runs that leave the context unchanged do not rebuild the items.
    const QString source = QString::number(int(list.source)) + QLatin1Char('|') + list.name + QLatin1Char('|') + context;
    if (m_comboSource.value(name) == source && m_comboSource.contains(name))
        return;
    m_comboSource.insert(name, source);
    TFieldControl &combo = *m_binder.ControlAt(index);
    // m_quiet is saved and restored rather than cleared, because this is also reached from inside
    // RunRowRules, which must stay quiet until it ends.
    const bool quiet = m_quiet;
    m_quiet = true;
    RefillKeepingCode(combo, list, ComboItems(list, m_engine.Member(), context));
    m_quiet = quiet;
}

void TRowEditorController::RunRowRules()
{
    // Nested-row editors have no row rules. A rule run already under way, or a load, also ends
    // here, which prevents recursion.
    if (m_quiet || m_childGroup > 0)
        return;
    m_quiet = true; // the rules' own changes of combo boxes run nothing
    ApplyListRowRules(m_engine.Member(), m_group, *this);
    m_quiet = false;
}

void TRowEditorController::Start()
{
    fillCombos();
    // Showing the row's values fires combo change handlers, and these must not run rules before
    // everything is loaded.
    m_quiet = true;
    RowToControls(m_parent, m_binder);
    m_quiet = false;
    // Add and Modify alike start from the nested rows of the current row.
    for (TNested &nested : m_nested) {
        ClearGrid(nested.grid, true);
        // The parent grid's row number is the key under which that row's child rows are kept.
        if (m_parent.CurrentIsDataRow())
            GridFromChildList(nested.grid, *m_childList, nested.childGroup, m_parent.Row());
        nested.grid.SetRow(1);
    }
    RunRowRules();
    recomputeTotals();
}

void TRowEditorController::recomputeTotals()
{
    // Only list-row editors whose group defines row totals compute anything.
    if (m_childGroup > 0 || !HasRowTotals(m_engine.Member(), m_group))
        return;
    QList<TListRows> lists;
    for (const TNested &nested : m_nested) {
        TListRows list;
        list.group = nested.childGroup;
        // Row 0 of a nested grid holds the column titles, and data rows start at 1.
        list.columns = nested.grid.RowValues(0);
        for (int r = 1; r < nested.grid.RowCount(); ++r)
            list.rows.append(nested.grid.RowValues(r));
        lists.append(list);
    }
    const bool quiet = m_quiet;
    m_quiet = true;
    // Each total is shown in the bound control of that name, and names with no control are
    // ignored. Quiet, so that showing a total runs no rules.
    ApplyRowTotals(m_engine.Member(), m_group, lists, [this](const QString &name, const QString &value) {
        const int index = m_binder.IndexOfName(name);
        if (index >= 0)
            TIbpsControl::ShowValue(*m_binder.ControlAt(index), value, false);
    });
    m_quiet = quiet;
}

bool TRowEditorController::Accept()
{
    // The binder's checks come first, and ownChecks runs only when they pass, so at most one
    // complaint is shown.
    QString complaint = m_binder.CheckControls();
    if (complaint.isEmpty() && ownChecks)
        complaint = ownChecks();
    if (!complaint.isEmpty()) {
        UserInteraction::Show(complaint, TMessageKind::Information);
        return false;
    }
    // A result of 0 means the parent grid is unusable (Add) or has no current data row (Modify).
    const int row = RowFromControls(m_parent, m_binder, m_mode);
    if (row == 0)
        return true; // no row to write to: nothing changes
    m_parent.SetRow(row);
    // GridToChildList first deletes the entries stored under this row number, so rows removed from
    // a nested grid disappear.
    for (const TNested &nested : m_nested)
        GridToChildList(nested.grid, *m_childList, nested.childGroup, row);
    // A nested-row editor tells its parent editor, whose totals and handler then follow.
    if (m_childGroup > 0)
        NestedChanged();
    return true;
}

std::unique_ptr<TRowEditorController> TRowEditorController::ChildEditor(int childGroup, TRowMode mode)
{
    TStringGrid *grid = ChildGrid(childGroup);
    if (!grid)
        return nullptr;
    // The nested editor shares the engine and list group, edits the nested grid as its parent
    // grid, and gets no child list. Its lambdas capture this, so it must not outlive this
    // controller.
    auto editor = std::make_unique<TRowEditorController>(m_engine, *grid, mode, m_group, childGroup, nullptr);
    editor->parentValue = [this](const QString &name) { return FieldValue(name); };
    editor->onNestedChanged = [this] { NestedChanged(); };
    return editor;
}

bool TRowEditorController::DeleteChildRow(int childGroup)
{
    TStringGrid *grid = ChildGrid(childGroup);
    // Fails when there is no grid for that group, the grid has no data rows, or the current row is
    // the title row.
    if (!grid || !DeleteCurrentRow(*grid))
        return false;
    NestedChanged();
    return true;
}

void TRowEditorController::NestedChanged()
{
    recomputeTotals();
    if (onNestedChanged)
        onNestedChanged();
}
