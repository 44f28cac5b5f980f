/*
 * Handles the sequence-rule setting and the work dates. The sequence rule is kept both in Settings
 * and in a system parameter row, and Settings changes only after exactly one row is written. The
 * work dates are read from the parameter cache and written as three paraminfo updates, either for
 * the current profile or for every bank.
 */
#include "workbench/uAdminParams.h"

#include "base/uSettings.h"
#include "data/uDM.h"
#include "data/uDateText.h"
#include "data/uParams.h"
#include "data/uRowSet.h"
#include "data/uSqlText.h"

namespace SysParamAdmin {

int CurrentRuleIndex()
{
    const QString rule = Settings::SequenceRule();
    // Any value other than "0" or "1", including empty, is reset to "0" in Settings before the
    // index is given.
    if (rule != QStringLiteral("0") && rule != QStringLiteral("1")) {
        Settings::SetSequenceRule(QStringLiteral("0"));
        return 0;
    }
    return rule == QStringLiteral("1") ? 1 : 0;
}

bool SaveRule(int index, QString *message)
{
    const QString value = index == 1 ? QStringLiteral("1") : QStringLiteral("0");
    int rows = 0;
    try {
        // SetSysParam gives the number of rows it changed; a TDbError becomes a false result
        // carrying the error's text.
        rows = SetSysParam(kSequenceRuleName, value);
    } catch (const TDbError &error) {
        if (message)
            *message = error.message();
        return false;
    }
    // 0 rows (no such parameter row) and more than 1 row both fail, and Settings keeps its old
    // value.
    if (rows != 1) {
        if (message)
            *message = kSaveFailed;
        return false;
    }
    Settings::SetSequenceRule(value);
    if (message)
        *message = kSaved;
    return true;
}

} // namespace SysParamAdmin

namespace WorkDateAdmin {

bool StoredCurrentDateEmpty()
{
    TRowSet rows;
    OpenQuery(QStringLiteral("select * from paraminfo where paramid=") + QuoteSql(Settings::CurrentProfile())
                  + QStringLiteral(" and paramname=") + QuoteSql(kCurrentWorkDate),
              rows);
    // A bank with no current-work-date row counts as empty, the same as a row with an empty value.
    return rows.isEmpty() || rows.value(0, QStringLiteral("paramvalue")).isEmpty();
}

QDate CachedDate(const QString &name)
{
    const auto cache = Settings::ParamCache();
    // With no parameter cache, the value is empty and the date comes out invalid.
    const QString value = cache ? cache->Get(name) : QString();
    // yyyymmdd -> yyyy-mm-dd -> yyyy/mm/dd, read with a fixed pattern so the
    // platform's date settings play no part.
    return QDate::fromString(DashedToSlashed(Date8ToDashed(value)), QStringLiteral("yyyy/MM/dd"));
}

QString InvalidDateMessage(const QString &name)
{
    const auto cache = Settings::ParamCache();
    const QString value = cache ? cache->Get(name) : QString();
    // Quotes the raw cached value; it is empty when there is no cache or no entry.
    return name + QStringLiteral("“") + value + QStringLiteral("”不是有效的日期，显示为系统当前日期");
}

QStringList UpdateStatements(const TWorkDates &dates, bool currentBankOnly)
{
    const QString profile = Settings::CurrentProfile();
    const QList<QPair<QString, QString>> values = {
        {kCurrentWorkDate, dates.current},
        {kHvpsWorkDate, dates.hvps},
        {kBepsWorkDate, dates.beps},
    };
    QStringList statements;
    // One statement per date, always in the order current, hvps, beps. currentBankOnly adds a
    // paramid filter; otherwise every bank's row of that name changes.
    for (const auto &[name, value] : values) {
        if (currentBankOnly)
            statements << FormatSql(QStringLiteral("update paraminfo set paramvalue=%s where paramid=%s and paramname=%s"),
                                    {value, profile, name});
        else
            statements << FormatSql(QStringLiteral("update paraminfo set paramvalue=%s where paramname=%s"),
                                    {value, name});
    }
    return statements;
}

void Apply(const TWorkDates &dates, bool currentBankOnly)
{
    // Each statement runs on its own, so a failure partway through leaves the earlier dates
    // written.
    for (const QString &statement : UpdateStatements(dates, currentBankOnly))
        ExecSql(statement);
}

} // namespace WorkDateAdmin
