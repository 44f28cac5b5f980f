/*
 * Reads what the reconciliation replies need from the bank's request text: fixed-width header
 * fields by position, and XML element values through GetXmlElementText. Each reader works on its
 * own copy of the received text, which the lookups take by reference. The group loops rely on each
 * call with true moving further into that copy, so groups come out in document order. Each loop
 * stops at the first group whose leading element is empty.
 */
#include "receipts/uReconciliationRequest.h"

#include "data/uCommonFunc.h"
#include "receipts/uReceiptHeader.h"

namespace {

// The text between the first <name> and the following </name> (letter case
// ignored); empty when either is missing.
QString Section(const QString &text, const QString &name)
{
    const QString open = QLatin1Char('<') + name + QLatin1Char('>');
    const QString close = QStringLiteral("</") + name + QLatin1Char('>');
    // The match ignores letter case, and the close tag is searched only after the open tag. For
    // example, "<A>x</A>" with name "a" gives "x".
    const qsizetype start = text.indexOf(open, 0, Qt::CaseInsensitive);
    if (start < 0)
        return {};
    const qsizetype end = text.indexOf(close, start + open.size(), Qt::CaseInsensitive);
    if (end < 0)
        return {};
    return text.mid(start + open.size(), end - start - open.size());
}

int WholeNumber(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    // Surrounding blanks are dropped. A non-number, zero or a negative gives 0, so " 3 " gives 3
    // and "-2" gives 0.
    return ok && value > 0 ? value : 0;
}

} // namespace

TRequestHeader ReadRequestHeader(const QString &received)
{
    QString text = received;
    return {ReceivedSlice(received, 6, 14),  ReceivedSlice(received, 20, 4), ReceivedSlice(received, 24, 14),
            ReceivedSlice(received, 38, 4),  ReceivedSlice(received, 59, 20),
            GetXmlElementText(text, QStringLiteral("MsgId"))};
}

TCheckDate ReadCheckDate(const QString &received, const QString &element)
{
    QString text = received;
    const QString date = GetXmlElementText(text, element);
    // Only hyphens are removed, so "2013-01-05" becomes "20130105". A missing element gives empty
    // strings for both forms.
    return {date, QString(date).remove(QLatin1Char('-'))};
}

QList<TDetailCheckEntry> ReadDetailCheckEntries(const QString &received)
{
    QList<TDetailCheckEntry> entries;
    QString text = received;
    for (;;) {
        TDetailCheckEntry entry;
        // MT leads each Dtls group, and its absence ends the list; the group's other fields are
        // read after it.
        entry.mt = GetXmlElementText(text, QStringLiteral("MT"), true);
        if (entry.mt.isEmpty())
            break;
        entry.txTpCd = GetXmlElementText(text, QStringLiteral("TxTpCd"), true);
        entry.sndRcvTp = GetXmlElementText(text, QStringLiteral("SndRcvTp"), true);
        entry.prcSts = GetXmlElementText(text, QStringLiteral("PrcSts"), true);
        entries << entry;
    }
    return entries;
}

TBulkCheckRequest ReadBulkCheckRequest(const QString &received)
{
    TBulkCheckRequest request;

    // Cutting out the DtlChckPmtInf part first keeps the payment loop from reading MT or SndRcvTp
    // values that belong to the message part.
    QString payments = Section(received, QStringLiteral("DtlChckPmtInf"));
    // The stated count is read before the groups, because it is the first NbOfTxs in the part.
    request.paymentCount = WholeNumber(GetXmlElementText(payments, QStringLiteral("NbOfTxs"), true));
    for (;;) {
        TBulkCheckEntry entry;
        entry.sndRcvTp = GetXmlElementText(payments, QStringLiteral("SndRcvTp"), true);
        if (entry.sndRcvTp.isEmpty())
            break;
        entry.netgDt = GetXmlElementText(payments, QStringLiteral("TxNetgDt"), true);
        entry.netgRnd = GetXmlElementText(payments, QStringLiteral("TxNetgRnd"), true);
        entry.mt = GetXmlElementText(payments, QStringLiteral("MT"), true);
        entry.prcSts = GetXmlElementText(payments, QStringLiteral("PrcSts"), true);
        request.paymentEntries << entry;
    }

    // The message part is cut out separately, so its groups and count are read independently of
    // the payment part.
    QString messages = Section(received, QStringLiteral("DtlChckMsg"));
    request.messageCount = WholeNumber(GetXmlElementText(messages, QStringLiteral("NbOfTxs"), true));
    for (;;) {
        TBulkCheckEntry entry;
        entry.sndRcvTp = GetXmlElementText(messages, QStringLiteral("SndRcvTp"), true);
        if (entry.sndRcvTp.isEmpty())
            break;
        entry.mt = GetXmlElementText(messages, QStringLiteral("MT"), true);
        request.messageEntries << entry;
    }
    return request;
}

QList<TDownloadEntry> ReadDownloadEntries(const QString &received, const QString &sideElement)
{
    QList<TDownloadEntry> entries;
    QString text = received;
    for (;;) {
        TDownloadEntry entry;
        // The side element leads each group and names it, as the caller passes it; an empty value
        // ends the list.
        entry.sideCode = GetXmlElementText(text, sideElement, true);
        if (entry.sideCode.isEmpty())
            break;
        entry.orgnlMsgId = GetXmlElementText(text, QStringLiteral("OrgnlMsgId"), true);
        entry.orgnlInstgPty = GetXmlElementText(text, QStringLiteral("OrgnlInstgPty"), true);
        entry.orgnlMT = GetXmlElementText(text, QStringLiteral("OrgnlMT"), true);
        entries << entry;
    }
    return entries;
}

QString TypeNumberOf(const QString &messageTypeName)
{
    // Names shorter than eight characters give a shorter or empty result.
    return messageTypeName.mid(5, 3);
}
