#include "workbench/uMessageDetailController.h"

#include "base/uUserInteraction.h"
#include "compose/uIbpsDetail.h"

#include <algorithm>

QString DetailModeName(TDetailMode mode)
{
    switch (mode) {
    case TDetailMode::Add:
        return QStringLiteral("Add");
    case TDetailMode::Detail:
        return QStringLiteral("Detail");
    case TDetailMode::MoveToSend:
        return QStringLiteral("MoveToSend");
    case TDetailMode::ModifySendingInfo:
        return QStringLiteral("ModifySendingInfo");
    }
    return {};
}

TMessageDetailController::TMessageDetailController(TMessageEngine &engine, TDetailMode mode)
    : m_engine(engine), m_mode(mode),
      m_binder(engine.IsXml() ? TIbpsControl::TMode::Xml : TIbpsControl::TMode::Cmt)
{
    m_binder.Engine = &engine.Source();
}

QString TMessageDetailController::Caption() const
{
    const QString &caption = Member().caption;
    switch (m_mode) {
    case TDetailMode::Add:
        return caption + QStringLiteral(" - 新增");
    case TDetailMode::Detail:
    case TDetailMode::MoveToSend:
        return caption + QStringLiteral(" - 明细");
    case TDetailMode::ModifySendingInfo:
        return caption + QStringLiteral(" - 修改");
    }
    return caption;
}

QString TMessageDetailController::SaveCaption() const
{
    return m_mode == TDetailMode::MoveToSend || m_mode == TDetailMode::ModifySendingInfo ? QStringLiteral("确定")
                                                                                          : QStringLiteral("保存");
}

QList<TMessageDetailController::TPage> TMessageDetailController::Pages() const
{
    // Fields of a business type or kind (AdditionFlag 1) are that type's
    // addenda; every other field is on the main page.
    QList<TPage> pages{{QStringLiteral("报文信息"), {}}};
    for (const TFieldRow &row : m_engine.TopLevelRows()) {
        if (row.additionFlag != 1) {
            pages.first().fields.append(row);
            continue;
        }
        const QString title = QStringLiteral("附加数据 ") + row.businessType
                              + (row.businessKind.isEmpty() ? QString() : QLatin1Char(' ') + row.businessKind);
        auto page = std::find_if(pages.begin(), pages.end(), [&](const TPage &p) { return p.title == title; });
        if (page == pages.end())
            pages.append({title, {row}, row.businessType, row.businessKind});
        else
            page->fields.append(row);
    }
    return pages;
}

bool TMessageDetailController::PageShown(const TPage &page, const QString &businessType, const QString &businessKind)
{
    if (page.businessType.isEmpty())
        return true;
    if (businessType.isEmpty() || !page.businessType.contains(businessType))
        return false;
    return page.businessKind.isEmpty() || page.businessKind == businessKind;
}

QList<TMessageDetailController::TGroup> TMessageDetailController::Groups() const
{
    QList<TGroup> groups;
    if (!m_engine.Xml())
        return groups;
    for (int group : m_engine.ListGroups()) {
        TStringGrid grid;
        InitGrid(grid);
        SetupGroupColumns(m_engine.Xml()->Fields(), grid, group);
        groups.append(groupOf(group, grid));
    }
    return groups;
}

TMessageDetailController::TGroup TMessageDetailController::groupOf(int group, const TStringGrid &grid) const
{
    TGroup rows;
    rows.group = group;
    const QList<TFieldRow> fields = m_engine.GroupRows(group);
    for (int c = 1; c < grid.ColCount(); ++c) {
        for (const TFieldRow &field : fields)
            if (field.name == grid.Cell(c, 0)) {
                rows.columns.append(field);
                break;
            }
    }
    for (int r = 1; r < grid.RowCount(); ++r)
        rows.rows.append(grid.RowValues(r));
    return rows;
}

TStringGrid TMessageDetailController::gridOf(const TGroup &group) const
{
    TStringGrid grid;
    InitGrid(grid);
    if (m_engine.Xml())
        SetupGroupColumns(m_engine.Xml()->Fields(), grid, group.group);
    ClearGrid(grid, true);
    grid.SetRowCount(qMax(2, int(group.rows.size()) + 1));
    for (int c = 0; c < group.columns.size(); ++c) {
        const int col = FindColumn(grid, group.columns.at(c).name);
        if (col == 0)
            continue;
        for (int r = 0; r < group.rows.size(); ++r)
            grid.SetCell(col, r + 1, group.rows.at(r).value(c));
    }
    return grid;
}

void TMessageDetailController::SetupGrids()
{
    if (m_gridsReady)
        return;
    m_gridsReady = true;
    m_engine.StartNewMessage();
    TIbpsDetail *xml = m_engine.Xml();
    if (!xml)
        return;
    for (int group : m_engine.ListGroups()) {
        TGroupGrid grid;
        grid.group = group;
        InitGrid(grid.grid);
        SetupGroupColumns(xml->Fields(), grid.grid, group);
        m_grids.append(grid);
    }
    // The engine holds the nested rows of the message it is positioned on
    // (stored or pending), or one row of each child group's defaults.
    m_childList.Clear();
    const TChildList &rows = xml->ChildList();
    for (int i = 0; i < rows.Count(); ++i)
        m_childList.SetEntry(rows.ChildGroupList().at(i), rows.ParentKeyList().at(i), rows.ChildFieldValueList().at(i),
                             rows.ChildFieldNameList().at(i), rows.ChildKeyList().at(i));
}

QList<int> TMessageDetailController::GridGroups() const
{
    QList<int> groups;
    for (const TGroupGrid &grid : m_grids)
        groups.append(grid.group);
    return groups;
}

TStringGrid *TMessageDetailController::Grid(int group)
{
    for (TGroupGrid &grid : m_grids)
        if (grid.group == group)
            return &grid.grid;
    return nullptr;
}

QList<TMessageDetailController::TGroup> TMessageDetailController::GridRows() const
{
    QList<TGroup> groups;
    for (const TGroupGrid &grid : m_grids)
        groups.append(groupOf(grid.group, grid.grid));
    return groups;
}

std::unique_ptr<TRowEditorController> TMessageDetailController::RowEditor(int group, TRowMode mode)
{
    TStringGrid *grid = Grid(group);
    if (!grid)
        return nullptr;
    auto editor = std::make_unique<TRowEditorController>(m_engine, *grid, mode, group, 0, &m_childList);
    if (rowEditorChecks) {
        TRowEditorController *target = editor.get();
        editor->ownChecks = [this, target] { return rowEditorChecks(*target); };
    }
    return editor;
}

bool TMessageDetailController::DeleteGridRow(int group)
{
    TStringGrid *grid = Grid(group);
    if (!grid || !GridHasRows(*grid) || !grid->CurrentIsDataRow())
        return false;
    if (TIbpsDetail *xml = m_engine.Xml())
        for (int child : ChildGroupsOf(xml->Fields(), group))
            m_childList.DeleteRow(QString::number(child), QString::number(grid->Row()));
    DeleteCurrentRow(*grid);
    ListChanged(group);
    return true;
}

void TMessageDetailController::ListChanged(int group)
{
    if (onListChanged)
        onListChanged(group);
}

void TMessageDetailController::Start()
{
    SetupGrids();
    m_binder.LoadControls();
}

bool TMessageDetailController::Prepare(const QList<TGroup> &grids)
{
    const QString complaint = m_binder.CheckControls();
    if (!complaint.isEmpty()) {
        UserInteraction::Show(complaint, TMessageKind::Information);
        return false;
    }
    m_binder.SaveControls();
    if (TIbpsDetail *xml = m_engine.Xml()) {
        // A grid without filled rows gives no repetition; otherwise every
        // row counts, blank ones included.
        for (const TGroup &grid : grids) {
            ClearGroupListValues(*xml, grid.group);
            GridToEngineLists(gridOf(grid), *xml);
        }
        if (m_gridsReady && xml->HasChildGroups())
            xml->LoadChildList(m_childList);
    }
    return true;
}

QString TMessageDetailController::Generate(const QList<TGroup> &grids)
{
    if (!Prepare(grids))
        return {};
    return m_engine.Build();
}

bool TMessageDetailController::Store(const QList<TGroup> &grids)
{
    if (!Prepare(grids))
        return false;
    auto report = [](bool ok, const QString &failure) {
        UserInteraction::Show(ok ? QStringLiteral("保存成功!") : failure, TMessageKind::Information);
    };
    const QString failed = QStringLiteral("保存失败!");
    switch (Member().style) {
    case TStoreStyle::CloseOnSuccess:
        if (m_mode == TDetailMode::Add) {
            m_saved = m_engine.Save(Member().regenerate);
            report(m_saved, failed);
            return m_saved;
        }
        if (m_mode == TDetailMode::MoveToSend || m_mode == TDetailMode::ModifySendingInfo) {
            m_saved = m_engine.SaveAs(false, DetailModeName(m_mode));
            if (!m_saved)
                UserInteraction::Show(m_mode == TDetailMode::MoveToSend ? failed : QStringLiteral("修改失败!"),
                                      TMessageKind::Information);
            return m_saved;
        }
        return false;
    case TStoreStyle::ReportAndClose:
        m_saved = Member().saveInWindowMode ? m_engine.SaveAs(true, DetailModeName(m_mode)) : m_engine.Save(true);
        report(m_saved, failed);
        return true;
    case TStoreStyle::Cmt:
        m_saved = m_engine.Save(true);
        report(m_saved, failed);
        return true;
    }
    return false;
}
