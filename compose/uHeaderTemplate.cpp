/*
 * Loads a template's header rows in 顺序 order into memory and concatenates their formatted default
 * values; callers edit the rows in place through the pointers and references it hands out.
 */
#include "compose/uHeaderTemplate.h"

#include "data/uCommonFunc.h"
#include "data/uDM.h"

bool THeaderTemplate::Load(const QString &table)
{
    // The rows are cleared before the query, so a failed load leaves the template empty; 默认值 and
    // 格式 are kept untrimmed, unlike the names and the method fields.
    FRows.clear();
    TRowSet rows;
    if (!OpenQuery(QStringLiteral("select * from %1 order by 顺序").arg(table), rows))
        return false;
    for (int i = 0; i < rows.rowCount(); ++i) {
        THeaderRow row;
        row.EName = rows.value(i, QStringLiteral("EName")).trimmed();
        row.CName = rows.value(i, QStringLiteral("CName")).trimmed();
        row.默认值 = rows.value(i, QStringLiteral("默认值"));
        row.格式 = rows.value(i, QStringLiteral("格式"));
        row.取值方法 = rows.value(i, QStringLiteral("取值方法")).trimmed();
        row.取值方法参数 = rows.value(i, QStringLiteral("取值方法参数")).trimmed();
        FRows.append(row);
    }
    return true;
}

THeaderRow *THeaderTemplate::FindByEName(const QString &name)
{
    // The pointer points into FRows and becomes invalid after Load or Clear.
    for (THeaderRow &row : FRows)
        if (row.EName == name)
            return &row;
    return nullptr;
}

THeaderRow *THeaderTemplate::FindByCName(const QString &name)
{
    for (THeaderRow &row : FRows)
        if (row.CName == name)
            return &row;
    return nullptr;
}

QString THeaderTemplate::Text() const
{
    QString text;
    for (const THeaderRow &row : FRows)
        text += FormatByPattern(row.默认值, row.格式);
    return text;
}
