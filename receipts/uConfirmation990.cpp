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

QString Element(const QString &tag, const QString &value, const QString &attributes = {})
{
    const QString opening = attributes.isEmpty() ? tag : tag + QLatin1Char(' ') + attributes;
    return QLatin1Char('<') + opening + QLatin1Char('>') + value + QStringLiteral("</") + tag + QLatin1Char('>');
}

// Attribute text of a mark "7" row: the part of 特殊标记参数 before its first
// "|" with its first "%s" taken out.
QString MarkedAttributes(const QString &argument)
{
    QString head = ListHead(argument);
    const qsizetype at = head.indexOf(QStringLiteral("%s"));
    if (at >= 0)
        head.remove(at, 2);
    return head;
}

void AppendConfirmationBody(TReceiptContext &context, const TConfirmedValues &values, bool withAttributes)
{
    const TRowSet rows = TemplateRows(QStringLiteral("select * from ibpsdetail where ibpstype = '990' order by 顺序"));
    const QString processCode = context.settings.ProcessCode(QStringLiteral("990")).left(8);
    for (int i = 0; i < rows.rowCount(); ++i) {
        const QString tag = rows.value(i, QStringLiteral("tag")).trimmed();
        const QString defaultValue = rows.value(i, QStringLiteral("默认值"));
        QString line = context.Indent(rows.intValue(i, QStringLiteral("indent")));
        if (rows.value(i, QStringLiteral("KIND")).trimmed() == QStringLiteral("1"))
            line += tag;
        else if (withAttributes && rows.value(i, QStringLiteral("特殊标记")).trimmed() == QStringLiteral("7"))
            line += Element(tag, defaultValue, MarkedAttributes(rows.value(i, QStringLiteral("特殊标记参数")).trimmed()));
        else if (tag == QStringLiteral("OrigSndr"))
            line += Element(tag, XmlText(values.origSender));
        else if (tag == QStringLiteral("OrigSndDt"))
            line += Element(tag, XmlText(values.sendDate));
        else if (tag == QStringLiteral("MT"))
            line += Element(tag, XmlText(values.messageType));
        else if (tag == QStringLiteral("MsgId"))
            line += Element(tag, XmlText(values.messageId));
        else if (tag == QStringLiteral("MsgRefId"))
            line += Element(tag, XmlText(values.referenceId));
        else if (tag == QStringLiteral("MsgPrcCd"))
            line += Element(tag, processCode);
        else
            line += Element(tag, defaultValue);
        context.receiptText += line + context.lineEnd;
    }
    context.receiptText += QStringLiteral("</Document>");
}

} // namespace

QString BuildConfirmation990(TReceiptContext &context, const QString &received)
{
    BuildReceiptHeader(context, received, QStringLiteral("990"));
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
    if (flag == QStringLiteral("1") || flag == QStringLiteral("H"))
        return {QStringLiteral("HVPS"), QStringLiteral("HCMT") + code};
    if (flag == QStringLiteral("2")) {
        static const QStringList packageCodes = QStringLiteral("001,002,003,004,005,006,007,008,009,010,011,012")
                                                    .split(QLatin1Char(','));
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
    const TConfirmedValues values{ReceivedSlice(received, 19, 12), ReceivedSlice(received, 85, 8), kind.typeText,
                                  ReceivedSlice(received, 45, 20), ReceivedSlice(received, 65, 20)};
    AppendConfirmationBody(context, values, false);
    return context.receiptText;
}
