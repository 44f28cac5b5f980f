#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// The system parameter window and the work-date window.

namespace SysParamAdmin {

inline const QString kSaved = QStringLiteral("保存成功！");
inline const QString kSaveFailed = QStringLiteral("保存失败！");

// The item the window selects: SequenceRule as an index, after a value
// other than "0" and "1" has been replaced by "0" (in memory only).
int CurrentRuleIndex();

// 保存: writes "唯一序号取值规则" = "0" or "1". Exactly one row written
// succeeds and SequenceRule takes the value at once; any other count fails
// (*message = 保存失败！). A database error fails with its own message.
bool SaveRule(int index, QString *message);

} // namespace SysParamAdmin

namespace WorkDateAdmin {

// The three dates 确定 writes, yyyymmdd; an empty current work date means
// the system date.
struct TWorkDates
{
    QString current;
    QString hvps;
    QString beps;
};

// True when the stored current work date of CurrentProfile is empty (the
// window then selects "系统当前日期"). A bank without the row counts as empty.
bool StoredCurrentDateEmpty();

// A work date of the parameter cache as its picker shows it: the cached
// yyyymmdd value read as that calendar date. An invalid date when the value
// is missing, empty or not a date.
QDate CachedDate(const QString &name);
// The text shown when a cached date cannot be shown.
QString InvalidDateMessage(const QString &name);

// The updates of 确定, in order 当前工作日, 大额工作日, 小额工作日: for
// CurrentProfile only, or for every bank.
QStringList UpdateStatements(const TWorkDates &dates, bool currentBankOnly);
// Runs them one by one (no common transaction): a failing statement throws
// TDbError and those before it stay written.
void Apply(const TWorkDates &dates, bool currentBankOnly);

} // namespace WorkDateAdmin
