#pragma once

#include "workbench/uMessageMembers.h"

#include <QList>
#include <QString>
#include <QStringList>

class TIbpsControl;

// The rules that shape the detail window of each message type, as tables:
// which list fills a combo box, which fields a choice switches on, off or
// to mandatory, and the window's own checks before 生成/保存/发送. One
// mechanism serves every type; a type differs from another only by its rows
// in these tables.

// ------------------------------------------------------------ combo lists

enum class TListSource {
    BusinessTypes,          // business types of the message type
    BusinessKinds,          // business kinds of a business type
    BusinessTypesOfMessage, // business types of the type named by a message type ("hvps.111.001.01")
    CmtBusinessKinds,       // CMT business kinds of the type
    DataDsc,                // database list by name (datadsc)
    CodeList,               // built-in code list by name
    MessageTypes,           // second-generation message types of a system ("HVPS": hvps.*)
};

struct TComboList
{
    TListSource source = TListSource::DataDsc;
    QString name;           // DataDsc and CodeList: the list's name
    bool blankFirst = false; // the list starts with an empty entry
    QString contextField;   // kinds, message types: the field the list depends on
};

// The list of the combo box bound to an element on a member's detail
// window; false when the element is not shown as a combo box.
bool ComboListOf(const TMessageMember &member, const QString &element, TComboList *list);
// The entries of a list ("code-name"). `context` is the value of the list's
// context field (a business type, a system code, a message type).
QStringList ComboItems(const TComboList &list, const TMessageMember &member, const QString &context = {});
class TFieldControl;
// Gives a combo box new entries. The code it held stays chosen when the
// new entries have it; a business kind falls back to the first kind; any
// other keeps its text when the box takes free text.
void RefillKeepingCode(TFieldControl &combo, const TComboList &list, const QStringList &items);

// ------------------------------------------------------------ list grids

// The rows of one list grid as the window holds them.
struct TListRows
{
    int group = 0;
    QStringList columns; // element names
    QList<QStringList> rows;

    int ColumnOf(const QString &title) const { return int(columns.indexOf(title)); }
    QString Cell(int row, const QString &title) const;
    // Rows holding a non-blank cell.
    int FilledCount() const;
    bool Empty() const { return FilledCount() == 0; }
};
const TListRows *FindList(const QList<TListRows> &lists, int group);

// ------------------------------------------------------------ the form

// What the rules act on: the fields of a detail window (through its binder)
// and its list grids.
class TRuleForm
{
public:
    virtual ~TRuleForm() = default;
    // A field's value as it would be saved (a combo box's code); the
    // engine's value for an element without a control.
    virtual QString FieldValue(const QString &name) const = 0;
    virtual TIbpsControl &RuleBinder() = 0;
    // A list grid: its buttons enabled or not; emptied when `clear`.
    virtual void SetListState(int group, bool enabled, bool clear) = 0;
    // New entries for a combo box (when its context changed).
    virtual void RefillCombo(const QString &name, const TComboList &list, const QString &context) = 0;
};

// A panel: a named set of a window's fields that a choice shows or hides
// together (the fields of an optional part of the message).
struct TPanel
{
    QStringList keys;
    QString name;
    QStringList fields;
};
const QList<TPanel> &DetailPanels();
// The fields of a member's panel; empty when the member has no such panel.
QStringList PanelFields(const QString &key, const QString &panel);

// A field of a window bound to no element of the message: a choice that
// only steers the window's rules (the bill flag of a query), or, without
// entries, a read-only box showing a total of a list. It shows on the main
// page before the field `before` (at its end when none). At show a choice
// takes the code of its second entry when any field of `panel` holds a
// value, else of its first.
struct TWindowField
{
    QStringList keys;
    QString name;
    QStringList items; // "code-name"; empty: a read-only box
    QString panel;
    QString before;
};
QList<TWindowField> WindowFields(const TMessageMember &member);
// The fields whose change runs the member's rules: those its conditions
// read and those its effects copy from.
QStringList RuleTriggers(const QString &key);

// A condition on a field: its value is one of `values` (or, negated, none
// of them). An empty value list stands for the empty value.
struct TCondition
{
    QString field;
    QStringList values;
    bool negate = false;

    bool Holds(const TRuleForm &form) const;
};

enum class TEffectKind {
    On,         // EnableField(field, 1, mandatory)
    Off,        // EnableField(field, 0, mandatory)
    Mand,       // SetMandatory(field, 1)
    Opt,        // SetMandatory(field, 0)
    Enable,     // the control enabled (nothing set aside)
    Disable,    // the control disabled
    First,      // combo box: first entry selected
    Second,     // combo box: second entry selected, when it has one
    Clear,      // text emptied
    SetText,    // text := `text`
    CheckDate,  // date picker enabled and checked
    UncheckDate,// date picker unchecked and disabled
    ListOn,     // list buttons of `group` enabled
    ListOff,    // list buttons of `group` disabled, the list cleared
    Refill,     // combo box: entries from `list`
    Show,       // the fields of panel `field` shown (their labels with them)
    Hide,       // the fields of panel `field` hidden: never checked
    DateCode,   // text := the date of field `source` as "yyyymmdd" + `text` (a date is set)
};

struct TEffect
{
    TEffectKind kind = TEffectKind::On;
    QString field;
    bool mandatory = false;
    QString text;
    int group = 0;
    TComboList list;
    QString source; // DateCode: the date field read
};

// The first case whose conditions all hold acts (a case without conditions
// always holds: the "otherwise").
struct TRuleCase
{
    QList<TCondition> when;
    QList<TEffect> effects;
};

struct TFieldRule
{
    QStringList keys; // member keys ("Beps121"); list-row editors "Beps381:1"
    QList<TRuleCase> cases;
    bool beforeChecks = false; // also applied when preparing, before the checks
};

const QList<TFieldRule> &DetailFieldRules();
// Runs the member's rules in table order (all of them, or only those that
// apply before the checks). The business-kind lists follow their types
// first.
void ApplyFieldRules(const TMessageMember &member, TRuleForm &form, bool beforeChecksOnly);
// The rules of the list-row editor of a member's list group (keys
// "Beps381:1"): its statuses and dates, on the editor's own fields.
void ApplyListRowRules(const TMessageMember &member, int group, TRuleForm &form);

// ------------------------------------------------------------ own checks

enum class TCheckKind {
    ListEmpty,      // list `groups[0]` has no filled row
    AllListsEmpty,  // none of `groups` has a filled row
    ListNotOneRow,  // list `groups[0]` holds other than one filled row
    FieldEmpty,     // `field` is blank
    FieldFilled,    // `field` is not blank
    RowHas,         // a filled row of `groups[0]` has column `field` filled
    RowLacks,       // a filled row of `groups[0]` has column `field` blank
};

struct TFormCheck
{
    QStringList keys;
    QList<TCondition> when;
    TCheckKind kind = TCheckKind::ListEmpty;
    QList<int> groups;
    QString field;
    QString message;
};

const QList<TFormCheck> &DetailFormChecks();
// The first failing check's message, or empty text.
QString FormCheckFailure(const TMessageMember &member, const TRuleForm &form, const QList<TListRows> &lists);

// ------------------------------------------------------------ addenda pages

// Title of an addenda page of a member for its code ("A105", "TC00").
QString AddendaPageTitle(const TMessageMember &member, const QString &code);
