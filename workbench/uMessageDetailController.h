#pragma once

#include "compose/uChildList.h"
#include "workbench/uBillImages.h"
#include "workbench/uDetailRules.h"
#include "workbench/uFieldBinder.h"
#include "workbench/uMessageEngine.h"
#include "workbench/uRowEditor.h"
#include "workbench/uStringGrid.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// The modes of a detail window, by their names in the code: "Add",
// "Detail", "MoveToSend", "ModifySendingInfo".
enum class TDetailMode { Add, Detail, MoveToSend, ModifySendingInfo };
QString DetailModeName(TDetailMode mode);

// What the detail window of a message does, without its widgets. It works
// on the list window's engine, already positioned on the chosen row; the
// window binds its controls to Binder() and hands the rows of its list
// grids to Prepare. The type's rules (combo lists, dependent fields, own
// checks) and computed values (totals, header codes...) act through it.
class TMessageDetailController : private TRuleForm
{
public:
    // One page of fields: the main page, then one per addenda page.
    struct TPage
    {
        QString title;
        QList<TFieldRow> fields;
        QString businessType; // addenda pages: the type and kind they serve
        QString businessKind;
        QString chooser; // pages chosen by another element: its name,
        QString codes;   // and the codes that show the page (",TC00,")
        QList<int> images; // the pictures on the page (slots of Images()), shown in place of their fields
    };
    // A repeating group as a grid: its columns and its rows.
    struct TGroup
    {
        int group = 0;
        QList<TFieldRow> columns;
        QList<QStringList> rows;
    };

    TMessageDetailController(TMessageEngine &engine, TDetailMode mode);

    TMessageEngine &Engine() { return m_engine; }
    const TMessageMember &Member() const { return m_engine.Member(); }
    TDetailMode Mode() const { return m_mode; }
    TIbpsControl &Binder() { return m_binder; }
    const TIbpsControl &Binder() const { return m_binder; }

    QString Caption() const;
    bool SaveVisible() const { return m_mode != TDetailMode::Detail; }
    QString SaveCaption() const;
    // Batch types compose packages on the list window: 生成/发送 are not here.
    bool CanBuild() const { return !Member().batch; }

    QList<TPage> Pages() const;
    // Whether a page's tab shows for the business type and kind the form
    // holds (the main page always shows): as the engine includes addenda.
    static bool PageShown(const TPage &page, const QString &businessType, const QString &businessKind);
    // Whether a page shows for the values the form holds now.
    bool PageShown(const TPage &page) const;
    // Whether a group's grid belongs to no addenda page or to the one shown.
    bool GroupShown(int group) const;
    QList<TGroup> Groups() const;

    // The grids of the repeating groups (one per list group, its defaults
    // or the loaded message's rows) and the child list of their nested
    // rows (the loaded message's, or one row of defaults per child group).
    // Done once; Start does it too.
    void SetupGrids();
    QList<int> GridGroups() const;
    TStringGrid *Grid(int group);
    TChildList &ChildList() { return m_childList; }
    // The rows of the grids as they stand, for Prepare.
    QList<TGroup> GridRows() const;
    // 添加 and 修改 of a group grid: the list-row editor of its current row
    // (null when the group has no grid).
    std::unique_ptr<TRowEditorController> RowEditor(int group, TRowMode mode);
    // The type's own checks of a list-row editor's fields before 确定
    // writes the row (empty: they pass); given to every editor RowEditor
    // makes.
    std::function<QString(TRowEditorController &editor)> rowEditorChecks;
    // 删除 of a group grid: the current row's nested rows go, later rows'
    // nested rows move up with their rows, then the row itself (a sole row
    // is only emptied). False when there is nothing to delete.
    bool DeleteGridRow(int group);
    // Called after every 添加, 修改 and 删除 of a group grid: the list's
    // totals follow it here (onListChanged).
    void ListChanged(int group);
    std::function<void(int group)> onListChanged;
    // Whether the window shows the element as a combo box (its entries come
    // from the type's lists when the controller starts).
    bool IsCombo(const QString &name) const;
    // A field's value as it would be saved; the engine's for an element
    // without a control.
    QString FieldValue(const QString &name) const override;

    // After the controls are bound: a new message gets its groups'
    // defaults; the combo boxes their entries; the controls take the
    // engine's values; the type's rules follow them once and the lists'
    // totals are computed.
    void Start();
    // The type's rules on the values the form holds (a combo box changed).
    void RunChangeRules();
    // The totals of the lists as the grids hold them (a list changed).
    void RecomputeTotals(const QList<TGroup> &grids);
    // Whether the rules leave a list's buttons enabled.
    bool ListEnabled(int group) const { return m_listEnabled.value(group, true); }

    // The window follows what the rules do: a list's buttons enabled or
    // not, a list emptied; after rules ran (addenda pages).
    std::function<void(int group, bool enabled, bool clear)> listStateChanged;
    std::function<void()> rulesApplied;

    // Batch types whose transactions share a key (BEPS 125, 133): the key
    // of the list window's pending list handed to the window, and the key
    // of the form's fields.
    void SetPackageKey(const QString &key) { m_handedKey = key; }
    QString PackageKey() const;
    // CCMS 310, 312: the file attached to the message (blank: none).
    void SetAttachmentPath(const QString &path) { m_attachmentPath = path; }
    QString AttachmentPath() const { return m_attachmentPath; }
    // BEPS 127, 418: the pictures of the window, read from the message at
    // Start and written into it when preparing (those of the pages shown).
    TBillImages &Images() { return m_images; }
    bool ImageShown(const TImageSlot &slot) const;
    // Checks the form (a complaint is shown and false returned), then copies
    // the controls and the grids' rows (by group) into the engine.
    bool Prepare(const QList<TGroup> &grids);
    // 生成 and 发送: the text, empty after a complaint or a failed build.
    QString Generate(const QList<TGroup> &grids);
    // 保存: stores as the member's style says; true when the window closes.
    bool Store(const QList<TGroup> &grids);
    bool Saved() const { return m_saved; }

private:
    struct TGroupGrid
    {
        int group = 0;
        TStringGrid grid;
    };
    TStringGrid gridOf(const TGroup &group) const;
    TGroup groupOf(int group, const TStringGrid &grid) const;
    TIbpsControl &RuleBinder() override { return m_binder; }
    void SetListState(int group, bool enabled, bool clear) override;
    void RefillCombo(const QString &name, const TComboList &list, const QString &context) override;

    void fillCombos();
    // Fields bound to no element (uDetailRules WindowFields): their entries,
    // then the value the loaded message gives them.
    void startWindowFields();
    void loadWindowFields();
    QList<TListRows> listsOf(const QList<TGroup> &grids) const;
    // Sets a field through its control (no rule runs), else on the engine.
    void setField(const QString &name, const QString &value);
    QString refusal(const QList<TGroup> &grids);

    TMessageEngine &m_engine;
    TDetailMode m_mode;
    TIbpsControl m_binder;
    bool m_saved = false;
    bool m_gridsReady = false;
    QList<TGroupGrid> m_grids;
    TChildList m_childList;
    bool m_quiet = false; // loading or setting values: no rule runs
    QHash<QString, QString> m_comboSource; // combo box -> what filled it
    QHash<int, bool> m_listEnabled;
    QString m_handedKey;
    QString m_attachmentPath;
    TBillImages m_images;
};
