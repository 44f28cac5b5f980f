/*
 * Writes the header and body lines of a reconciliation reply into context.receiptText from
 * template rows. BuildReplyHeader runs first and hands BuildHeaderBlock a callback that answers
 * the routing elements. The callback returns nullopt for every other element, so
 * BuildHeaderBlock's own value method fills those rows. AppendReplyBody then walks the template
 * rows fetched by ReplyTemplateRows in 顺序 order. It fills each element from a TReplyBody the
 * caller prepares, and it always ends with "</Document>".
 */
#include "receipts/uReconciliationBody.h"

#include "data/uCommonFunc.h"
#include "data/uParams.h"
#include "receipts/uReceiptHeader.h"
#include "receipts/uReceiptLookup.h"
#include "receipts/uTemplateElementValue.h"

// The table name is pasted into the SQL, while the reply type is bound as a parameter. Rows come
// back in 顺序 order, which is the order AppendReplyBody writes them.
TRowSet ReplyTemplateRows(const QString &table, const QString &replyType)
{
    return TemplateRows(QStringLiteral("select * from %1 where ibpstype = ? order by 顺序").arg(table), {replyType});
}

void BuildReplyHeader(TReceiptContext &context, const QString &replyType, const TRequestHeader &request,
                      const QString &senderParameter, const QString &mesgType)
{
    BuildHeaderBlock(context, QStringLiteral("ibpsHead"), replyType,
                     [&](const QString &eName, const TRowSet &rows, int row) -> std::optional<QString> {
                         if (eName == QStringLiteral("OrigSender")) {
                             // With no sender parameter, the reply's sender is the request's
                             // receiver. The reply then goes back from the party that was
                             // addressed.
                             if (senderParameter.isEmpty())
                                 return request.receiver;
                             return FormatByPattern(GetParam(senderParameter).trimmed(),
                                                    rows.value(row, QStringLiteral("格式")));
                         }
                         // The reply swaps the request's sender and receiver IDs, so the answer is
                         // routed back to whoever sent the request.
                         if (eName == QStringLiteral("OrigSenderSID"))
                             return request.receiverSid;
                         if (eName == QStringLiteral("OrigReceiver"))
                             return request.sender;
                         if (eName == QStringLiteral("OrigReceiverSID"))
                             return request.senderSid;
                         if (eName == QStringLiteral("MesgType"))
                             return mesgType + QStringLiteral("     ");
                         // nullopt hands the row back to BuildHeaderBlock's default handling
                         // rather than writing an empty value.
                         return std::nullopt;
                     });
}

void AppendReplyBody(TReceiptContext &context, const QString &replyType, const TRowSet &rows, const TReplyBody &body)
{
    for (int i = 0; i < rows.rowCount(); ++i) {
        // 循环体 "1" rows are never written here. Any other non-empty 循环体 value is a key into
        // body.lists.
        const QString loop = rows.value(i, QStringLiteral("循环体")).trimmed();
        if (loop == QStringLiteral("1"))
            continue;
        const QString tag = rows.value(i, QStringLiteral("TAG")).trimmed();
        QString content;
        // For KIND "1" (literal) rows the untrimmed TAG text is written as it is. A listed 循环体 may
        // replace it or extend it, depending on body.placement. With None, or with no list under
        // the key, the text stays unchanged.
        if (rows.value(i, QStringLiteral("KIND")).trimmed() == QStringLiteral("1")) {
            content = rows.value(i, QStringLiteral("TAG"));
            const auto list = body.lists.constFind(loop);
            if (list != body.lists.constEnd() && body.placement == TListPlacement::InsteadOfTag) {
                if (list->isEmpty())
                    continue;
                content = *list;
            } else if (list != body.lists.constEnd() && body.placement == TListPlacement::AfterTag) {
                content += *list;
            }
        } else {
            const QString mark = rows.value(i, QStringLiteral("特殊标记")).trimmed();
            const QString oldtag = rows.value(i, QStringLiteral("oldtag")).trimmed();
            QString value;
            // A special mark other than "0" makes TemplateElementValue produce the whole line
            // content. No <tag></tag> wrapper is added.
            if (!mark.isEmpty() && mark != QStringLiteral("0")) {
                content = TemplateElementValue(context, replyType, rows, i);
            } else {
                // The value is chosen in a fixed order: the oldtag callback first, then tagValues
                // by the trimmed tag, then 默认值. For example, with tagValues {"Amt": "CNY1.00"} and
                // no oldtag, the line becomes "<Amt>CNY1.00</Amt>".
                if (!oldtag.isEmpty() && body.oldTagValue)
                    value = body.oldTagValue(oldtag);
                else if (body.tagValues.contains(tag))
                    value = body.tagValues.value(tag);
                else
                    value = rows.value(i, QStringLiteral("默认值"));
                content = QLatin1Char('<') + tag + QLatin1Char('>') + value + QStringLiteral("</") + tag + QLatin1Char('>');
            }
        }
        context.receiptText += context.Indent(rows.intValue(i, QStringLiteral("indent"))) + content + context.lineEnd;
    }
    // The closing tag gets no line end after it.
    context.receiptText += QStringLiteral("</Document>");
}
