/*
 * Fills choice lists from the BusinessType and cmtBusinessKind lookup tables. codeNameItems turns
 * each result row into a "code-name" item. Any "code-name" argument is cut back to its code before
 * it is quoted into the filter. A failed query leaves the list empty, because OpenQuery's false
 * result skips the loop.
 */
#include "data/uBusinessCombos.h"

#include "data/uDM.h"
#include "data/uSqlText.h"

namespace {

// Unlike SplitCodeText this does not trim, so " A100-x" gives " A100".
QString codeBeforeDash(const QString &text)
{
    const qsizetype dash = text.indexOf(QLatin1Char('-'));
    return dash < 0 ? text : text.left(dash);
}

QStringList codeNameItems(const QString &sql, const QString &codeColumn, const QString &nameColumn)
{
    QStringList items;
    TRowSet rows;
    if (OpenQuery(sql, rows))
        for (int i = 0; i < rows.rowCount(); ++i)
            items << rows.value(i, codeColumn) + QLatin1Char('-') + rows.value(i, nameColumn);
    return items;
}

} // namespace

void FillBusinessCombo(TChoiceList &list, const QString &ibpsType, const QString &businessType)
{
    list.clear();
    // With no business type the types themselves are listed, and the early return leaves them
    // unselected.
    if (businessType.isEmpty()) {
        list.items = codeNameItems(
            QStringLiteral("select distinct 业务类型编码,业务类型 from BusinessType where ibpstype =") + QuoteSql(ibpsType)
                + QStringLiteral(" order by 业务类型编码"),
            QStringLiteral("业务类型编码"), QStringLiteral("业务类型"));
        return;
    }
    list.items = codeNameItems(
        QStringLiteral("select  业务种类编码,业务种类 from BusinessType where ibpstype =") + QuoteSql(ibpsType)
            + QStringLiteral(" and 业务类型编码=") + QuoteSql(codeBeforeDash(businessType))
            + QStringLiteral(" order by 业务种类编码"),
        QStringLiteral("业务种类编码"), QStringLiteral("业务种类"));
    // When the query gave no rows, select(0) leaves nothing selected.
    list.select(0);
}

void FillCmtBusinessKindCombo(TChoiceList &list, const QString &cmtType)
{
    list.clear();
    // A cmtType of "100-..." filters on "100".
    list.items = codeNameItems(QStringLiteral("select  业务种类编码,业务种类 from cmtBusinessKind where cmtptype=")
                                   + QuoteSql(codeBeforeDash(cmtType)) + QStringLiteral(" order by 业务种类编码"),
                               QStringLiteral("业务种类编码"), QStringLiteral("业务种类"));
    list.select(0);
}
