/*
 * Reads values back from a received text or from the stored received-message tables, and writes a
 * netting round onto stored messages.
 */
#include "receipts/uReceivedFields.h"

#include "data/uDM.h"
#include "receipts/uReceiptLookup.h"

QString CopyAmountElement(const QString &text, const QString &name)
{
    const QString opening = QLatin1Char('<') + name + QStringLiteral(" Ccy=\"CNY\">");
    const QString closing = QStringLiteral("</") + name + QLatin1Char('>');
    const qsizetype start = text.indexOf(opening, 0, Qt::CaseInsensitive);
    // Both tags are searched from the start. A closing tag found before the opening one gives an
    // empty result through the end < start check.
    const qsizetype end = text.indexOf(closing, 0, Qt::CaseInsensitive);
    if (start < 0 || end < 0 || end < start)
        return {};
    // The span runs from the opening tag through the end of the first closing tag.
    return text.mid(start, end + closing.size() - start);
}

QString StoredFieldValue(const QString &identifier, int orderNo)
{
    const TRowSet messages = ReceiptRows(QStringLiteral("select id from rcvInfo where ibpsno=?"), {identifier});
    // A missing identifier and one stored more than once both give an empty value.
    if (messages.rowCount() != 1)
        return {};
    const TRowSet fields = ReceiptRows(QStringLiteral("select * from rcvDetail where ID=? and orderno=?"),
                                       {messages.value(0, QStringLiteral("id")).toLongLong(), orderNo});
    if (fields.rowCount() != 1)
        return {};
    return fields.value(0, QStringLiteral("tagValue"));
}

void MarkNettingRound(const QString &identifier, const QString &round)
{
    for (const QString &table : {QStringLiteral("rcvInfo"), QStringLiteral("sndInfo")}) {
        // Counted without reading the stored texts.
        const int count = CountQueryRows(QStringLiteral("select 1 from ") + table + QStringLiteral(" where ibpsno=?"),
                                           {identifier}, 2);
        // A negative count is raised as a database error. When sndInfo fails, the rcvInfo update
        // may already have been made.
        if (count < 0)
            throw TDbError(QStringLiteral("EDatabaseError"), QStringLiteral("查询失败：") + table);
        if (count == 1)
            ExecSql(QStringLiteral("update ") + table + QStringLiteral(" set zhacha=? where ibpsno=?"), {round, identifier});
    }
}
