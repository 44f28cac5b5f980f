/*
 * Reads lookup lists through OpenQuery and flattens each row into one text; a failed query gives
 * an empty list. The newest-received lookup parses the order number so it can be spliced in as a
 * number, and binds the message identifier.
 */
#include "data/uLookupLists.h"

#include "data/uDM.h"
#include "data/uSqlText.h"

namespace {

// Joins the two named columns of each row with the separator, e.g. "01" and "name" with "-" give
// "01-name".
QStringList joinedColumns(const QString &sql, const QString &first, const QString &second, const QString &separator)
{
    QStringList out;
    TRowSet rows;
    if (!OpenQuery(sql, rows))
        return out;
    for (int i = 0; i < rows.rowCount(); ++i)
        out << rows.value(i, first) + separator + rows.value(i, second);
    return out;
}

} // namespace

QStringList GetProfileList()
{
    QStringList out;
    TRowSet rows;
    if (OpenQuery(QStringLiteral("select distinct paramid from paraminfo order by paramid"), rows))
        for (int i = 0; i < rows.rowCount(); ++i)
            out << rows.value(i, 0);
    return out;
}

QStringList GetDataDscList(const QString &code, const QString &separator)
{
    // The code is spliced in as a quoted literal through QuoteSql; rows sort by the 顺序 column,
    // then by value.
    return joinedColumns(QStringLiteral("select * from datadsc where dat_code = ") + QuoteSql(code)
                             + QStringLiteral(" order by 顺序,dat_value"),
                         QStringLiteral("dat_value"), QStringLiteral("dat_name"), separator);
}

QStringList GetMessageTypeList(const QString &prefix, const QString &separator)
{
    // The prefix is lowered and given a trailing "%", so "Ab" matches every type starting with
    // "ab" under LIKE.
    return joinedColumns(QStringLiteral("select * from ibpsList where 报文类型号 like ")
                             + QuoteSql(prefix.toLower() + QLatin1Char('%'))
                             + QStringLiteral(" order by 报文类型号"),
                         QStringLiteral("报文类型号"), QStringLiteral("ibpsname"), separator);
}

QString GetLastReceivedValue(const QString &ibpsNo, const QString &orderNo)
{
    // " 12 " reads as 12 and blank text as 0, while "x" returns empty text before any query runs.
    const QString order = orderNo.trimmed().isEmpty() ? QStringLiteral("0") : orderNo.trimmed();
    bool numeric = false;
    const qlonglong orderNumber = order.toLongLong(&numeric);
    if (!numeric)
        return {};
    // The identifier comes from a received message: it is bound, never spliced.
    TRowSet rows;
    OpenQuery(QStringLiteral("select tagvalue from rcvdetail where orderno = ") + QString::number(orderNumber)
                  + QStringLiteral(" and id = (select max(id) from rcvinfo where ibpsno = ?)"),
              rows, {ibpsNo});
    return rows.firstValue();
}
