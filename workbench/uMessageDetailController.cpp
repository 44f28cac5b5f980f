/*
 * Drives a message's detail window without its widgets: it sorts the engine's top-level fields
 * onto a main page and addenda pages, and keeps one string grid per repeating group plus a child
 * list of their nested rows. Start must run after the controls are bound. It fills combo boxes,
 * loads the controls quietly, then runs the type's rules once and computes list totals. While
 * m_quiet is set, control changes run no rules; setField and RefillCombo save and restore the flag
 * so they work inside a rule pass. Prepare checks the form and writes controls, grids, child rows
 * and pictures into the engine; Generate builds the text and Store saves by the member's style.
 */
#include "workbench/uMessageDetailController.h"

#include "base/uUserInteraction.h"
#include "compose/uIbpsDetail.h"
#include "data/uChoiceList.h"
#include "workbench/uComputedValues.h"

#include <algorithm>

namespace {

// Element names whose values decide which business-type addenda pages show and which business type
// the package key uses.
const QString kBusinessTypeCode = QStringLiteral("业务类型编码");
const QString kBusinessKindCode = QStringLiteral("业务种类编码");

// The page a field of an addenda belongs to, by its row (the main page:
// none).
bool addendaOf(const TFieldRow &row, TMessageDetailController::TPage *page)
{
    // Flag 1 ties the row to a business type and kind. Flag 3 ties it to a chooser element and its
    // codes. Any other row stays on the main page and leaves *page untouched, so callers pass a
    // fresh TPage.
    if (row.additionFlag == 1) {
        page->businessType = row.businessType;
        page->businessKind = row.businessKind;
        return true;
    }
    // A flag-3 row whose type column holds a '|' is not a chosen page; it falls through to the
    // main page.
    if (row.additionFlag == 3 && !row.businessType.contains(QLatin1Char('|'))) {
        page->chooser = row.businessType;
        page->codes = row.businessKind;
        return true;
    }
    return false;
}

} // namespace

// These names are also what Store hands to SaveAs as the mode.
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
    // Reached only by a value outside the four enumerators.
    return {};
}

// The binder's mode follows the engine's format (XML or CMT), and the pictures are set up from the
// engine's member.
TMessageDetailController::TMessageDetailController(TMessageEngine &engine, TDetailMode mode)
    : m_engine(engine), m_mode(mode),
      m_binder(engine.IsXml() ? TIbpsControl::TMode::Xml : TIbpsControl::TMode::Cmt), m_images(engine.Member())
{
    // The binder loads and saves controls through the engine's source.
    m_binder.Engine = &engine.Source();
}

QString TMessageDetailController::Caption() const
{
    const QString &caption = Member().caption;
    switch (m_mode) {
    case TDetailMode::Add:
        return caption + QStringLiteral(" - 新增");
    case TDetailMode::Detail:
    // MoveToSend shows the same suffix as Detail.
    case TDetailMode::MoveToSend:
        return caption + QStringLiteral(" - 明细");
    case TDetailMode::ModifySendingInfo:
        return caption + QStringLiteral(" - 修改");
    }
    return caption;
}

QString TMessageDetailController::SaveCaption() const
{
    // The two modes that hand a stored message on confirm with 确定; Add and Detail use 保存, though
    // Detail hides the button (SaveVisible).
    return m_mode == TDetailMode::MoveToSend || m_mode == TDetailMode::ModifySendingInfo ? QStringLiteral("确定")
                                                                                          : QStringLiteral("保存");
}

QList<TMessageDetailController::TPage> TMessageDetailController::Pages() const
{
    // Fields of a business type or kind (AdditionFlag 1) are that type's
    // addenda; every other field is on the main page.
    // Fields chosen by another element (AdditionFlag 3: 通知类型 TC00...)
    // are that code's page.
    // A picture's elements (type, data, length) show as one picture on
    // their page.
    QList<TPage> pages{{QStringLiteral("报文信息"), {}, {}, {}, {}, {}, {}}};
    // An image element adds the index of every picture slot whose data element has its name; an
    // image element that is no slot's data element adds nothing to the page.
    auto place = [this](const TFieldRow &row, TPage &page) {
        if (!IsImageElement(Member(), row.name)) {
            page.fields.append(row);
            return;
        }
        const QList<TImageSlot> &pictures = m_images.Slots();
        for (int i = 0; i < pictures.size(); ++i)
            if (pictures.at(i).dataElement == row.name)
                page.images.append(i);
    };
    // Rows are taken in the engine's order, so pages appear in the order their titles are first
    // met.
    for (const TFieldRow &row : m_engine.TopLevelRows()) {
        TPage addenda;
        if (!addendaOf(row, &addenda)) {
            place(row, pages.first());
            continue;
        }
        // Type pages use "type kind", e.g. type A100 and kind 02 give "A100 02", or just "A100"
        // without a kind; chooser pages drop the commas, so ",TC00," gives "TC00".
        const QString code = addenda.chooser.isEmpty()
                                 ? addenda.businessType + (addenda.businessKind.isEmpty() ? QString() : QLatin1Char(' ') + addenda.businessKind)
                                 : QString(addenda.codes).remove(QLatin1Char(','));
        addenda.title = AddendaPageTitle(Member(), code);
        // Rows whose code gives the same title share one page, and that page keeps the type, kind
        // or chooser of its first row.
        auto page = std::find_if(pages.begin(), pages.end(), [&](const TPage &p) { return p.title == addenda.title; });
        if (page == pages.end()) {
            place(row, addenda);
            pages.append(addenda);
        } else {
            place(row, *page);
        }
    }
    return pages;
}

bool TMessageDetailController::PageShown(const TPage &page, const QString &businessType, const QString &businessKind)
{
    // An empty type is the main page; chooser pages also have none, which is why the instance
    // overload checks the chooser first.
    if (page.businessType.isEmpty())
        return true;
    // The empty check matters because contains("") is always true. The match is a substring test,
    // so a page for "A100|A101" shows for A101. A kind, when the page has one, must match exactly.
    if (businessType.isEmpty() || !page.businessType.contains(businessType))
        return false;
    return page.businessKind.isEmpty() || page.businessKind == businessKind;
}

bool TMessageDetailController::PageShown(const TPage &page) const
{
    if (!page.chooser.isEmpty()) {
        const QString value = FieldValue(page.chooser);
        // The value is wrapped in commas before the search, so "TC0" does not match ",TC00,". The
        // codes must carry the leading and trailing commas, and an empty value hides the page.
        return !value.isEmpty() && page.codes.contains(QLatin1Char(',') + value + QLatin1Char(','));
    }
    return PageShown(page, FieldValue(kBusinessTypeCode), FieldValue(kBusinessKindCode));
}

bool TMessageDetailController::GroupShown(int group) const
{
    // The first column with an addenda flag decides for the whole group; a group with no such
    // column always shows.
    for (const TFieldRow &column : m_engine.GroupRows(group)) {
        TPage page;
        if (addendaOf(column, &page))
            return PageShown(page);
    }
    return true;
}

bool TMessageDetailController::ImageShown(const TImageSlot &slot) const
{
    // The first top-level row named like the slot's data element decides: a main-page row shows
    // the picture. With no such row, the picture is hidden.
    for (const TFieldRow &row : m_engine.TopLevelRows()) {
        if (row.name != slot.dataElement)
            continue;
        TPage page;
        return !addendaOf(row, &page) || PageShown(page);
    }
    return false;
}

// Fresh grids built from the field definitions, not from m_grids. A non-XML engine has no groups.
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
    // Column 0 and row 0 are not data: row 0 holds the element names that match grid columns to
    // the group's fields. A header naming no field adds no column.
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
    // The reverse of groupOf. It rebuilds a cleared grid from the given columns and rows, matching
    // columns by name.
    TStringGrid grid;
    InitGrid(grid);
    if (m_engine.Xml())
        SetupGroupColumns(m_engine.Xml()->Fields(), grid, group.group);
    ClearGrid(grid, true);
    // The grid keeps a header row and at least one data row: 0 rows give a row count of 2, and 3
    // rows give 4.
    grid.SetRowCount(qMax(2, int(group.rows.size()) + 1));
    for (int c = 0; c < group.columns.size(); ++c) {
        const int col = FindColumn(grid, group.columns.at(c).name);
        // Column 0 is what FindColumn gives for a name the grid lacks; that column's values are
        // skipped.
        if (col == 0)
            continue;
        for (int r = 0; r < group.rows.size(); ++r)
            grid.SetCell(col, r + 1, group.rows.at(r).value(c));
    }
    return grid;
}

void TMessageDetailController::SetupGrids()
{
    // The flag is set before anything else, so this runs once even when there is no XML detail.
    // Prepare later reads the flag to decide whether to load m_childList.
    if (m_gridsReady)
        return;
    m_gridsReady = true;
    // Run before the child list is read, so a new message's list holds its groups' defaults.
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
    // The engine keeps the nested rows as parallel lists; entry i is taken from the same index of
    // each.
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

// m_grids changes only in SetupGrids, and only once, so the pointer stays valid afterwards. It is
// null before SetupGrids or for a group without a grid.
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
    // The editor works on this grid and on m_childList by reference, and its callbacks capture
    // this, so it must not outlive the controller.
    auto editor = std::make_unique<TRowEditorController>(m_engine, *grid, mode, group, 0, &m_childList);
    // The row's lists and rules read the window's fields (a business type);
    // a nested row changed: the window's totals follow.
    editor->parentValue = [this](const QString &name) { return FieldValue(name); };
    editor->onNestedChanged = [this] { RecomputeTotals(GridRows()); };
    // Only editors made while rowEditorChecks is set get ownChecks; the wrapper calls the member
    // as it stands at check time.
    if (rowEditorChecks) {
        TRowEditorController *target = editor.get();
        editor->ownChecks = [this, target] { return rowEditorChecks(*target); };
    }
    return editor;
}

bool TMessageDetailController::DeleteGridRow(int group)
{
    TStringGrid *grid = Grid(group);
    // Fails on a grid with no rows or when the cursor is not on a data row.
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
    // Totals are recomputed from the grids before the window hears of the change.
    RecomputeTotals(GridRows());
    if (onListChanged)
        onListChanged(group);
}

bool TMessageDetailController::IsCombo(const QString &name) const
{
    // A null output only asks whether the type has a list for the element.
    return ComboListOf(Member(), name, nullptr);
}

QString TMessageDetailController::FieldValue(const QString &name) const
{
    const int index = m_binder.IndexOfName(name);
    // A bound control wins over the engine's value.
    return index >= 0 ? TIbpsControl::ValueOf(*m_binder.ControlAt(index)) : m_engine.Value(name);
}

void TMessageDetailController::Start()
{
    // The order matters. Combos are filled before loading so a loaded code finds its entry.
    // Loading runs quietly so change handlers don't fire rules midway. Rules then run once, and
    // totals last.
    SetupGrids();
    fillCombos();
    startWindowFields();
    m_quiet = true;
    m_binder.LoadControls();
    loadWindowFields();
    m_images.Load([this](const QString &name) { return m_engine.Value(name); });
    m_quiet = false;
    RunChangeRules();
    RecomputeTotals(GridRows());
}

void TMessageDetailController::fillCombos()
{
    for (int i = 0; i < m_binder.Count(); ++i) {
        TFieldControl *control = m_binder.ControlAt(i);
        TComboList list;
        if (control->Kind() != TControlKind::Combo || !ComboListOf(Member(), m_binder.NameAt(i), &list))
            continue;
        // The controls are not loaded yet: a list's context is the engine's.
        RefillCombo(m_binder.NameAt(i), list, list.contextField.isEmpty() ? QString() : m_engine.Value(list.contextField));
        // Every combo with a list runs the rules when it changes; RunChangeRules ignores changes
        // made while m_quiet is set.
        control->changeHandler = [this] { RunChangeRules(); };
    }
}

void TMessageDetailController::startWindowFields()
{
    for (const TWindowField &field : WindowFields(Member())) {
        const int index = m_binder.IndexOfName(field.name);
        if (index >= 0 && !field.items.isEmpty())
            m_binder.ControlAt(index)->SetItems(field.items);
    }
    // Edit boxes and date pickers that rules read run them when they change.
    for (const QString &name : RuleTriggers(Member().key)) {
        const int index = m_binder.IndexOfName(name);
        // A handler that fillCombos already installed is kept.
        if (index >= 0 && !m_binder.ControlAt(index)->changeHandler)
            m_binder.ControlAt(index)->changeHandler = [this] { RunChangeRules(); };
    }
}

void TMessageDetailController::loadWindowFields()
{
    for (const TWindowField &field : WindowFields(Member())) {
        if (field.items.isEmpty())
            continue;
        const QStringList panel = PanelFields(Member().key, field.panel);
        // The loaded message picks the field's value: item 1 when any field of its panel has a
        // value in the engine, else item 0.
        const bool filled = std::any_of(panel.begin(), panel.end(),
                                        [this](const QString &name) { return !m_engine.Value(name).isEmpty(); });
        setField(field.name, SplitCodeText(field.items.value(filled ? 1 : 0), true));
    }
}

void TMessageDetailController::RunChangeRules()
{
    if (m_quiet)
        return;
    // The guard also keeps a rule pass from starting another one inside itself.
    m_quiet = true; // the rules' own changes of combo boxes run nothing
    ApplyFieldRules(Member(), *this, false);
    m_quiet = false;
    // Called only after m_quiet is cleared again.
    if (rulesApplied)
        rulesApplied();
}

void TMessageDetailController::RefillCombo(const QString &name, const TComboList &list, const QString &context)
{
    const int index = m_binder.IndexOfName(name);
    if (index < 0 || m_binder.ControlAt(index)->Kind() != TControlKind::Combo)
        return;
    // The key records what filled the combo, e.g. source 2, list X and context A100 give
    // "2|X|A100". A repeat request with the same key leaves the entries alone.
    const QString source = QString::number(int(list.source)) + QLatin1Char('|') + list.name + QLatin1Char('|') + context;
    if (m_comboSource.contains(name) && m_comboSource.value(name) == source)
        return;
    m_comboSource.insert(name, source);
    TFieldControl &combo = *m_binder.ControlAt(index);
    // The earlier flag is restored rather than cleared, since rules call this while already quiet.
    const bool quiet = m_quiet;
    m_quiet = true;
    RefillKeepingCode(combo, list, ComboItems(list, Member(), context));
    m_quiet = quiet;
}

void TMessageDetailController::SetListState(int group, bool enabled, bool clear)
{
    // A group never named here counts as enabled (ListEnabled defaults to true).
    m_listEnabled.insert(group, enabled);
    // Clearing empties the group's rows in the engine, not in the grid.
    if (clear)
        m_engine.SetGroupValues(group, {});
    if (listStateChanged)
        listStateChanged(group, enabled, clear);
}

QList<TListRows> TMessageDetailController::listsOf(const QList<TGroup> &grids) const
{
    QList<TListRows> lists;
    for (int group : m_engine.ListGroups()) {
        TListRows list;
        list.group = group;
        const auto grid = std::find_if(grids.begin(), grids.end(), [&](const TGroup &g) { return g.group == group; });
        // A list group with no given grid falls back to the engine's columns and stored rows.
        for (const TFieldRow &column : grid != grids.end() ? grid->columns : m_engine.GroupRows(group))
            list.columns.append(column.name);
        list.rows = grid != grids.end() ? grid->rows : m_engine.GroupValues(group);
        lists.append(list);
    }
    return lists;
}

void TMessageDetailController::setField(const QString &name, const QString &value)
{
    const int index = m_binder.IndexOfName(name);
    // An element without a control is set directly on the engine.
    if (index < 0) {
        m_engine.SetValue(name, value);
        return;
    }
    const bool quiet = m_quiet;
    m_quiet = true;
    // The control shows the value as a date when the element's data type is ISODate.
    TIbpsControl::ShowValue(*m_binder.ControlAt(index), value, m_binder.EntryAt(index).DataType == "ISODate");
    m_quiet = quiet;
}

void TMessageDetailController::RecomputeTotals(const QList<TGroup> &grids)
{
    if (!HasListTotals(Member()))
        return;
    TIbpsDetail *xml = m_engine.Xml();
    ApplyListTotals(
        Member(), listsOf(grids), [this](const QString &name, const QString &value) { setField(name, value); },
        [this](int group) { return GroupShown(group); },
        [xml](const QString &childGroup, const QString &name) {
            // Nested-row sums come from the engine's child list, not m_childList. Without an XML
            // detail they are empty text.
            return xml ? xml->ChildList().SumValues(childGroup, name) : QString();
        });
}

QString TMessageDetailController::PackageKey() const
{
    const int index = m_binder.IndexOfName(kBusinessTypeCode);
    // The type comes from the control's displayed text when there is a control.
    const QString type = index >= 0 ? m_binder.ControlAt(index)->Text() : m_engine.Value(kBusinessTypeCode);
    return ::PackageKey(type, FieldValue(QStringLiteral("付款清算行行号")), FieldValue(QStringLiteral("收款清算行行号")));
}

// The first complaint of the form (the binder's checks, the type's own
// checks, the package key), or empty text.
QString TMessageDetailController::refusal(const QList<TGroup> &grids)
{
    // Checks run in order, and the first non-empty complaint wins.
    QString complaint = m_binder.CheckControls();
    if (complaint.isEmpty())
        complaint = FormCheckFailure(Member(), *this, listsOf(grids));
    // The package key is compared only when a key was handed in and the mode is MoveToSend or
    // ModifySendingInfo.
    if (complaint.isEmpty() && UsesPackageKey(Member()) && !m_handedKey.isEmpty()
        && (m_mode == TDetailMode::MoveToSend || m_mode == TDetailMode::ModifySendingInfo) && PackageKey() != m_handedKey)
        complaint = kPackageKeyMessage;
    return complaint;
}

bool TMessageDetailController::Prepare(const QList<TGroup> &grids)
{
    auto set = [this](const QString &name, const QString &value) { setField(name, value); };
    auto refuse = [](const QString &complaint) {
        UserInteraction::Show(complaint, TMessageKind::Information);
        return false;
    };
    // An attachment failure refuses before any rule or check runs.
    if (UsesAttachment(Member())) {
        const QString failure = ApplyAttachment(m_attachmentPath, set);
        if (!failure.isEmpty())
            return refuse(failure);
    }
    // Rules the window applies before it checks (mandatory payer and payee).
    m_quiet = true;
    ApplyFieldRules(Member(), *this, true);
    m_quiet = false;
    // Totals are recomputed before the checks, so the checks see current sums.
    RecomputeTotals(grids);
    const QString complaint = refusal(grids);
    if (!complaint.isEmpty())
        return refuse(complaint);

    // Values computed from the controls, then the controls into the engine.
    const THeaderCodes codes = HeaderCodesOf(Member(), [this](const QString &name) { return FieldValue(name); });
    if (!codes.systemCode.isEmpty())
        setField(QStringLiteral("系统编号"), codes.systemCode);
    if (Member().key == QLatin1String("Saps604") && FieldValue(QStringLiteral("系统编号")) == QLatin1String("SAPS"))
        setField(QStringLiteral("当前余额"), QString()); // a SAPS receipt carries no balance
    // Runs after every setField above, so the values they set reach the engine.
    m_binder.SaveControls();
    if (codes.any() && m_engine.Xml()) {
        m_engine.Xml()->SetHeaderDefault(QStringLiteral("发送系统号"), codes.sender);
        m_engine.Xml()->SetHeaderDefault(QStringLiteral("接收系统号"), codes.receiver);
    }
    if (TIbpsDetail *xml = m_engine.Xml()) {
        // A grid without filled rows, or on an addenda page not shown, gives
        // no repetition; otherwise every row counts, blank ones included.
        for (const TGroup &grid : grids) {
            // Every group's list is cleared first, so a hidden group leaves no rows from an
            // earlier pass.
            ClearGroupListValues(*xml, grid.group);
            if (GroupShown(grid.group))
                GridToEngineLists(gridOf(grid), *xml);
        }
        // The nested rows go in only when SetupGrids ran; otherwise the engine keeps its own.
        if (m_gridsReady && xml->HasChildGroups())
            xml->LoadChildList(m_childList);
    }
    // The pictures of the pages shown, as Base64 text.
    const QString imageRefusal = m_images.Apply([this](const TImageSlot &slot) { return ImageShown(slot); },
                                                [this](const QString &name, const QString &value) { m_engine.SetValue(name, value); });
    // A picture refusal comes after controls and grids are already in the engine.
    if (!imageRefusal.isEmpty())
        return refuse(imageRefusal);
    // Runs last, on the values now in the engine.
    ApplySavedValueRules(
        Member(), [this](const QString &name) { return m_engine.Value(name); },
        [this](const QString &name, const QString &value) { m_engine.SetValue(name, value); });
    return true;
}

QString TMessageDetailController::Generate(const QList<TGroup> &grids)
{
    if (!Prepare(grids))
        return {};
    // Empty also when Build gives empty text.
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
        // Add saves with the member's regenerate flag, and the window closes only on success.
        if (m_mode == TDetailMode::Add) {
            m_saved = m_engine.Save(Member().regenerate);
            report(m_saved, failed);
            return m_saved;
        }
        if (m_mode == TDetailMode::MoveToSend || m_mode == TDetailMode::ModifySendingInfo) {
            // Here success shows no message; a failure reports 保存失败 for MoveToSend and 修改失败 for
            // ModifySendingInfo.
            m_saved = m_engine.SaveAs(false, DetailModeName(m_mode));
            if (!m_saved)
                UserInteraction::Show(m_mode == TDetailMode::MoveToSend ? failed : QStringLiteral("修改失败!"),
                                      TMessageKind::Information);
            return m_saved;
        }
        // Detail mode stores nothing and keeps the window open.
        return false;
    case TStoreStyle::ReportAndClose:
        m_saved = Member().saveInWindowMode ? m_engine.SaveAs(true, DetailModeName(m_mode)) : m_engine.Save(true);
        report(m_saved, failed);
        // These styles close the window even when the save failed; Saved() tells the outcome.
        return true;
    case TStoreStyle::Cmt:
        m_saved = m_engine.Save(true);
        report(m_saved, failed);
        return true;
    }
    return false;
}
