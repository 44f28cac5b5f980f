/*
 * Builds the 990 confirmation for second- and first-generation messages. Both builders first write
 * a header into the context, gather five received values into a TConfirmedValues, then call
 * AppendConfirmationBody, which walks the '990' rows of ibpsdetail and appends one line per row
 * plus "</Document>" to context.receiptText. They differ in where the header comes from, which
 * offsets of the received text feed the values, and whether mark "7" rows get attributes.
 * FirstGenerationKind maps the first-generation system flag and message code to a family and a
 * type text.
 */
#include "receipts/uConfirmation990.h"

#include "data/uCommonFunc.h"
#include "data/uSqlText.h"
#include "receipts/uReceiptHeader.h"
#include "receipts/uReceiptLookup.h"

namespace {

// The received values a 990 confirms.
struct TConfirmedValues
{
    QString origSender;
    QString sendDate;
    QString messageType;
    QString messageId;
    QString referenceId;
};

// Attribute text of a mark "7" row: the part of 特殊标记参数 before its first
// "|" with its first "%s" taken out.
QString MarkedAttributes(const QString &argument)
{
    // Example: "Ccy='%s'" becomes "Ccy=''"; only the first "%s" is removed, so "a%sb%s" leaves
    // "ab%s".
    QString head = ListHead(argument);
    const qsizetype at = head.indexOf(QStringLiteral("%s"));
    if (at >= 0)
        head.remove(at, 2);
    return head;
}

void AppendConfirmationBody(TReceiptContext &context, const TConfirmedValues &values, bool withAttributes)
{
    const TRowSet rows = TemplateRows(QStringLiteral("select * from ibpsdetail where ibpstype = '990' order by 顺序"));
    // Cut to 8 characters before it is written under MsgPrcCd.
    const QString processCode = context.settings.ProcessCode(QStringLiteral("990")).left(8);
    // Column positions are looked up once by name rather than per row.
    const int tagColumn = rows.fieldIndex(QStringLiteral("tag"));
    const int defaultColumn = rows.fieldIndex(QStringLiteral("默认值"));
    const int indentColumn = rows.fieldIndex(QStringLiteral("indent"));
    const int kindColumn = rows.fieldIndex(QStringLiteral("KIND"));
    const int markColumn = rows.fieldIndex(QStringLiteral("特殊标记"));
    const int argumentColumn = rows.fieldIndex(QStringLiteral("特殊标记参数"));
    QString &text = context.receiptText;
    // A capacity hint of about 64 characters per row; it does not limit the text.
    text.reserve(text.size() + qsizetype(rows.rowCount()) * 64 + 16);
    for (int i = 0; i < rows.rowCount(); ++i) {
        const QString tag = rows.value(i, tagColumn).trimmed();
        context.AppendIndent(text, ColumnInt(rows, i, indentColumn));
        // Kind "1" rows emit their tag text as is, without element wrapping; the other tests run
        // in this order, so with attributes on a mark "7" row wins over the named tags below it.
        if (rows.value(i, kindColumn).trimmed() == u"1")
            text += tag;
        else if (withAttributes && rows.value(i, markColumn).trimmed() == u"7")
            AppendElement(text, tag, rows.value(i, defaultColumn),
                          MarkedAttributes(rows.value(i, argumentColumn).trimmed()));
        else if (tag == u"OrigSndr")
            AppendElement(text, tag, XmlText(values.origSender));
        else if (tag == u"OrigSndDt")
            AppendElement(text, tag, XmlText(values.sendDate));
        else if (tag == u"MT")
            AppendElement(text, tag, XmlText(values.messageType));
        else if (tag == u"MsgId")
            AppendElement(text, tag, XmlText(values.messageId));
        else if (tag == u"MsgRefId")
            AppendElement(text, tag, XmlText(values.referenceId));
        else if (tag == u"MsgPrcCd")
            AppendElement(text, tag, processCode);
        else
            AppendElement(text, tag, rows.value(i, defaultColumn));
        // Every row, kind "1" rows included, ends with the context's line end.
        text += context.lineEnd;
    }
    text += QLatin1String("</Document>");
}

} // namespace

QString BuildConfirmation990(TReceiptContext &context, const QString &received)
{
    BuildReceiptHeader(context, received, QStringLiteral("990"));
    // Only the message type is trimmed; the other slices keep any padding.
    const TConfirmedValues values{ReceivedSlice(received, 6, 14), ReceivedSlice(received, 42, 8),
                                  ReceivedSlice(received, 59, 20).trimmed(), ReceivedSlice(received, 79, 20),
                                  ReceivedSlice(received, 99, 20)};
    AppendConfirmationBody(context, values, true);
    return context.receiptText;
}

TFirstGenerationKind FirstGenerationKind(const QString &received)
{
    const QString flag = ReceivedSlice(received, 11, 1);
    const QString code = ReceivedSlice(received, 12, 3);
    // Example: flag "H" and code "100" give HVPS and "HCMT100".
    if (flag == QStringLiteral("1") || flag == QStringLiteral("H"))
        return {QStringLiteral("HVPS"), QStringLiteral("HCMT") + code};
    if (flag == QStringLiteral("2")) {
        static const QStringList packageCodes = QStringLiteral("001,002,003,004,005,006,007,008,009,010,011,012")
                                                    .split(QLatin1Char(','));
        // Example: flag "2" with code "003" gives BPKG003, with code "100" BCMT100; any flag other
        // than "1", "H" and "2" falls to CCMS.
        const bool package = code.size() == 3 && packageCodes.contains(code);
        return {QStringLiteral("BEPS"), (package ? QStringLiteral("BPKG") : QStringLiteral("BCMT")) + code};
    }
    return {QStringLiteral("CCMS"), QStringLiteral("BCMT") + code};
}

QString BuildFirstGenerationConfirmation990(TReceiptContext &context, const QString &received)
{
    const TFirstGenerationKind kind = FirstGenerationKind(received);
    const QString pad14 = QStringLiteral("%-14s");
    BuildHeaderBlock(context, QStringLiteral("pkgHeadRe"), QStringLiteral("990"),
                     [&](const QString &eName, const TRowSet &, int) -> std::optional<QString> {
                         if (eName == QStringLiteral("OrigSender"))
                             return FormatByPattern(ReceivedSlice(received, 31, 12), pad14);
                         if (eName == QStringLiteral("OrigSenderSID") || eName == QStringLiteral("OrigReceiverSID"))
                             return kind.family;
                         if (eName == QStringLiteral("OrigReceiver"))
                             return FormatByPattern(ReceivedSlice(received, 19, 12), pad14);
                         if (eName == QStringLiteral("MesgType"))
                             return QStringLiteral("ccms.990.001.02     ");
                         return std::nullopt;
                     });
    // OrigSndr here takes the slice used above for OrigReceiver, and the message type is the
    // derived type text rather than a slice.
    const TConfirmedValues values{ReceivedSlice(received, 19, 12), ReceivedSlice(received, 85, 8), kind.typeText,
                                  ReceivedSlice(received, 45, 20), ReceivedSlice(received, 65, 20)};
    // Without attributes, mark "7" rows fall through to the tag tests and their default values.
    AppendConfirmationBody(context, values, false);
    return context.receiptText;
}
