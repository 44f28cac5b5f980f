#pragma once

#include "workbench/uDetailRules.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The values a message window computes instead of the tester: the counts
// and sums of its lists, the totals of a batch package and the key that
// keeps a package's transactions alike, header system codes, the
// attachment of a file, split remarks and count defaults. Like the rules,
// they are tables by member key.

// Grid arithmetic. A count is the number of rows holding a non-blank cell;
// a sum adds the non-empty cells of a column, as text with two decimals; an
// integer sum adds the integer cells of one or two columns (a column the
// list lacks adds nothing).
int CountFilledRows(const TListRows &list);
QString SumColumn(const TListRows &list, const QString &column);
int SumIntColumns(const TListRows &list, const QString &first, const QString &second = {});
// Decimal text with exactly two decimals, rounded half up ("12.345" ->
// "12.35", "5" -> "5.00"); empty text is "0.00".
QString TwoDecimals(const QString &decimal);

enum class TTotalKind {
    Count,           // filled rows of `group`
    Sum,             // sum of `column`
    IntSum,          // integer sum of `column` (+ `column2`)
    CountWhere,      // rows whose `whereColumn` is `whereValue` and `column` not empty
    SumWhere,        // the sum of `column` over those rows
    CountAll,        // the counts of `groups` added
    CountPlusIntSum, // count + integer sum of `column`
    SumPlusChild,    // sum of `column` + the nested rows' sum of `column2`
};

struct TTotalRule
{
    QStringList keys; // member keys; list-row editors "key:group"
    int group = 1; // 0: the pending list of a batch list window; row editors: the child group
    TTotalKind kind = TTotalKind::Count;
    QString target;
    QString column;
    QString column2;
    QString whereColumn;
    QString whereValue;
    QList<int> groups;
};

// Sets a field: through its control when the window binds it, else on the engine.
using TFieldSetter = std::function<void(const QString &name, const QString &value)>;
// The sum of a nested group's values of an element ("1", "当前余额").
using TChildSum = std::function<QString(const QString &childGroup, const QString &name)>;

const QList<TTotalRule> &ListTotalRules();
// The totals of a detail window's lists. Lists that `shown` refuses (their
// addenda page is hidden) give no totals.
void ApplyListTotals(const TMessageMember &member, const QList<TListRows> &lists, const TFieldSetter &set,
                     const std::function<bool(int group)> &shown = {}, const TChildSum &childSum = {});
// Whether a member computes totals from its lists at all.
bool HasListTotals(const TMessageMember &member);
// The totals a list-row editor of list group `group` keeps over its own
// nested lists (by child group; rules keyed "Hvps713:1").
bool HasRowTotals(const TMessageMember &member, int group);
void ApplyRowTotals(const TMessageMember &member, int group, const QList<TListRows> &nested, const TFieldSetter &set);

const QList<TTotalRule> &PackageTotalRules();
// The package totals of a batch list window from its pending rows (columns:
// the top-level fields the rows hold).
void ApplyPackageTotals(const TMessageMember &member, const QStringList &columns, const QList<QStringList> &pending,
                        const TFieldSetter &set);

// BEPS 125 and 133: transactions of one package share business type, payer
// clearing bank and payee clearing bank.
bool UsesPackageKey(const TMessageMember &member);
// The key: the business-type combo box's text as shown, then the two banks (each trimmed).
QString PackageKey(const QString &businessTypeText, const QString &payerBank, const QString &payeeBank);
inline const QString kPackageKeyMessage = QStringLiteral("多笔业务的业务类型、付款清算行行号和收款清算行行号必须一致！");

// Header system codes set before building: the code of 系统编号, the four
// first characters of the original message type, or fixed codes.
struct THeaderCodes
{
    QString sender;
    QString receiver;
    QString systemCode; // also set as the value of 系统编号 (empty: left alone)
    bool any() const { return !sender.isEmpty() || !receiver.isEmpty(); }
};
THeaderCodes HeaderCodesOf(const TMessageMember &member, const std::function<QString(const QString &)> &valueOf);

// The attachment of CCMS 310 and 312. With a blank path the name and text are
// empty and the length "0"; otherwise the file must exist and hold text. A
// refusal's message, or empty text when the values are set.
bool UsesAttachment(const TMessageMember &member);
QString ApplyAttachment(const QString &path, const TFieldSetter &set);

// Values fixed after the controls are saved into the engine: long remarks
// split in two (BEPS 123), counts that are never zero (HVPS 711, 712, 714).
void ApplySavedValueRules(const TMessageMember &member, const std::function<QString(const QString &)> &valueOf,
                          const TFieldSetter &set);
