#pragma once

#include "workbench/uDetailRules.h"
#include "workbench/uFieldBinder.h"
#include "workbench/uMessageEngine.h"
#include "workbench/uStringGrid.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

class TChildList;

// What a list-row editor or a nested-row editor does, without its widgets:
// the fields of one row of a repeating group (list group g, or child group
// c nested in it) bound through its own binder on the detail window's
// engine, shown from the parent grid's current row and written back on
// 确定. A list-row editor of a group with child groups also edits the child
// rows of that row in nested grids, kept in the detail window's child list
// under the row's key (the parent grid row). Its combo boxes take their
// entries from the type's lists, and the rules of its list group act on
// its fields when it shows and when a combo box changes.
class TRowEditorController : private TRuleForm
{
public:
    // childGroup 0: a list-row editor of list group `group`; childList (may
    // be null) holds the nested rows. childGroup c: a nested-row editor.
    TRowEditorController(TMessageEngine &engine, TStringGrid &parentGrid, TRowMode mode, int group, int childGroup,
                         TChildList *childList);

    TRowMode Mode() const { return m_mode; }
    int Group() const { return m_group; }
    int ChildGroup() const { return m_childGroup; }
    // The type's caption + " - 添加" (Add) or " - 修改" (Modify).
    QString Caption() const;
    // "DetailList", "DetailList2"...; "DetailChildList", "DetailChildList2"...
    QString WindowSuffix() const;
    // The shown fields of the row, in template order.
    QList<TFieldRow> Fields() const;
    TIbpsControl &Binder() { return m_binder; }
    TStringGrid &ParentGrid() { return m_parent; }
    // Whether the editor shows the element as a combo box.
    bool IsCombo(const QString &name) const;
    // A field's value as it would be saved; for an element the row does
    // not hold, the parent window's value (parentValue), else the engine's.
    QString FieldValue(const QString &name) const override;
    std::function<QString(const QString &name)> parentValue;

    // The child groups this editor shows grids of (list-row editors only).
    QList<int> ChildGroups() const;
    TStringGrid *ChildGrid(int childGroup);

    // After the fields are bound: the combo boxes' entries, the parent
    // grid's current row into the fields, the nested grids from the child
    // rows of that row; then the row's rules.
    void Start();
    // The rules of the editor's list group on the values it holds (run by
    // a combo box's change; nested-row editors have none).
    void RunRowRules();
    // 确定: checks the fields (a complaint is shown, false returned), then
    // writes the row into the parent grid (Add: a new row, reusing a blank
    // sole row; Modify: the current row) and the nested grids into the child
    // list under that row's key. True when the editor closes.
    bool Accept();
    // The editor's own checks after the binder's: empty when they pass.
    std::function<QString()> ownChecks;

    // The nested grids' buttons: 添加/修改 open this, 删除 deletes.
    std::unique_ptr<TRowEditorController> ChildEditor(int childGroup, TRowMode mode);
    bool DeleteChildRow(int childGroup);
    // After a nested row was added, modified or deleted: the editor's own
    // totals of its nested lists, then the parent window's, follow it here.
    void NestedChanged();
    std::function<void()> onNestedChanged;

private:
    struct TNested
    {
        int childGroup = 0;
        TStringGrid grid;
    };

    TIbpsControl &RuleBinder() override { return m_binder; }
    // The rows' rules switch fields only: a nested grid keeps its buttons.
    void SetListState(int, bool, bool) override {}
    void RefillCombo(const QString &name, const TComboList &list, const QString &context) override;
    void fillCombos();
    void recomputeTotals();

    TMessageEngine &m_engine;
    TStringGrid &m_parent;
    TRowMode m_mode;
    int m_group;
    int m_childGroup;
    TChildList *m_childList;
    TIbpsControl m_binder;
    QList<TNested> m_nested;
    bool m_quiet = false; // loading or the rules' own changes: no rule runs
    QHash<QString, QString> m_comboSource; // combo box -> what filled it
};
