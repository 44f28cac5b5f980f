/*
 * Builds reconciliation replies to a received request. BuildReconciliationReply finds the reply
 * type in a static table of TReplyKind entries and calls that entry's builder. The summary and
 * detail builders load the check parameters and form a scope from the request's check date and
 * sender. Each then fills a TReplyBody with tag values, an old-tag rule and lists, and Finish
 * writes the header and body into context.receiptText. The download builder produces one
 * header-and-body pass for each requested entry and concatenates the passes.
 */
#include "receipts/uReconciliation.h"

#include "compose/uBase64.h"
#include "data/uLookupLists.h"
#include "receipts/uReconciliationBody.h"
#include "receipts/uReconciliationLists.h"
#include "receipts/uReconciliationQueries.h"
#include "receipts/uReconciliationRequest.h"

#include <QList>

namespace {

// Parameter names from which the reply header takes its sender.
const QString kHvpsSender = QStringLiteral("ccpc发起行");
const QString kBepsSender = QStringLiteral("小额机构号");

// One reconciliation reply: where its template rows are, who sends it, the
// type name it carries, and how its body is filled.
struct TReplyKind;
using TReplyBuilder = QString (*)(TReceiptContext &, const QString &, const TReplyKind &);

struct TReplyKind
{
    QString replyType;
    QString templateTable;
    QString senderParameter; // empty: the request's OrigReceiver
    QString mesgType;
    TReplyBuilder build;
    // Only the summary and detail kinds set checkDateElement, and only the download kinds set
    // sideElement.
    QString checkDateElement; // summary and detail checks
    QString sideElement;      // downloads
};

// Declared ahead because ReplyKinds stores pointers to them before their definitions.
QString BuildSummaryReply(TReceiptContext &context, const QString &received, const TReplyKind &kind);
QString BuildHvpsDetailReply(TReceiptContext &context, const QString &received, const TReplyKind &kind);
QString BuildBepsDetailReply(TReceiptContext &context, const QString &received, const TReplyKind &kind);
QString BuildDownloadReply(TReceiptContext &context, const QString &received, const TReplyKind &kind);

const QList<TReplyKind> &ReplyKinds()
{
    // 711 and 721 share the summary builder, 715 and 725 share the download builder, and 713 and
    // 723 each have their own detail builder.
    static const QList<TReplyKind> kinds = {
        {QStringLiteral("711"), QStringLiteral("ibpsdetail"), kHvpsSender, QStringLiteral("hvps.711.001.01"),
         BuildSummaryReply, QStringLiteral("ChckngDt"), {}},
        {QStringLiteral("713"), QStringLiteral("ibpsReturn"), kHvpsSender, QStringLiteral("hvps.713.001.01"),
         BuildHvpsDetailReply, QStringLiteral("ChckngDt"), {}},
        {QStringLiteral("715"), QStringLiteral("ibpsdetail"), kHvpsSender, QStringLiteral("hvps.715.001.01"),
         BuildDownloadReply, {}, QStringLiteral("SndRcvTp")},
        {QStringLiteral("721"), QStringLiteral("ibpsreturn"), {}, QStringLiteral("beps.721.001.01"), BuildSummaryReply,
         QStringLiteral("ChckDt"), {}},
        {QStringLiteral("723"), QStringLiteral("ibpsreturn"), {}, QStringLiteral("beps.723.001.01"),
         BuildBepsDetailReply, QStringLiteral("ChckDt"), {}},
        {QStringLiteral("725"), QStringLiteral("ibpsreturn"), kBepsSender, QStringLiteral("beps.725.001.01"),
         BuildDownloadReply, {}, QStringLiteral("SndRcvIp")},
    };
    return kinds;
}

// Old-tag rule of the large-value checks: the requesting node.
std::function<QString(const QString &)> RequestingNode(const TRequestHeader &request)
{
    // The trimmed sender is captured once, and the old tag passed in is ignored.
    const QString node = request.sender.trimmed();
    return [node](const QString &) { return node; };
}

// Old-tag rule of the bulk replies and the downloads: field number oldtag of
// the request as it was stored.
std::function<QString(const QString &)> StoredRequestField(const TRequestHeader &request)
{
    const QString msgId = request.msgId;
    // Captures the request's MsgId and looks up each requested old tag when the body is written.
    return [msgId](const QString &oldtag) { return GetLastReceivedValue(msgId, oldtag); };
}

// The tag rules every check reply shares.
TReplyBody CheckReplyBody(const TRequestHeader &request, const TCheckDate &date)
{
    TReplyBody body;
    body.tagValues.insert(QStringLiteral("OrgnlMsgId"), request.msgId);
    body.tagValues.insert(QStringLiteral("OrgnlMT"), request.mesgType.trimmed());
    // The check date goes back exactly as it was received.
    body.tagValues.insert(QStringLiteral("ChckDt"), date.asReceived);
    return body;
}

QString Finish(TReceiptContext &context, const QString &replyType, const TReplyKind &kind,
               const TRequestHeader &request, const TReplyBody &body)
{
    // Template rows are read first, then the header is written, then the body is appended. The
    // return is the context's text after both.
    const TRowSet rows = ReplyTemplateRows(kind.templateTable, replyType);
    BuildReplyHeader(context, replyType, request, kind.senderParameter, kind.mesgType);
    AppendReplyBody(context, replyType, rows, body);
    return context.receiptText;
}

// The "<TtlNb>0</TtlNb>" (and "<EndNb>0</EndNb>") written by default become
// the number of listed messages, at least 1.
void FillPartitionCount(TReceiptContext &context, int listedMessages)
{
    // Floored at 1: 0 listed messages gives "1", and 5 gives "5".
    const QString count = QString::number(qMax(1, listedMessages));
    for (const QString &name : {QStringLiteral("TtlNb"), QStringLiteral("EndNb")}) {
        const QString placeholder = QLatin1Char('<') + name + QStringLiteral(">0</") + name + QLatin1Char('>');
        // Only the first placeholder of each name is replaced, and a count other than 0 already in
        // the text is left alone.
        const qsizetype at = context.receiptText.indexOf(placeholder);
        if (at >= 0)
            context.receiptText.replace(at, placeholder.size(),
                                        QLatin1Char('<') + name + QLatin1Char('>') + count + QStringLiteral("</") + name
                                            + QLatin1Char('>'));
    }
}

QString BuildSummaryReply(TReceiptContext &context, const QString &received, const TReplyKind &kind)
{
    const TRequestHeader request = ReadRequestHeader(received);
    TCheckParams params;
    params.Load();
    const TReconciliationScope scope{ReadCheckDate(received, kind.checkDateElement), request.sender, context.lineEnd,
                                     &params};
    // The reply type alone decides between the large-value and the bulk lists and old-tag rule.
    const bool hvps = kind.replyType == QStringLiteral("711");
    const TSummaryLists lists = hvps ? BuildHvpsSummaryLists(scope) : BuildBepsSummaryLists(scope);

    TReplyBody body = CheckReplyBody(request, scope.date);
    body.tagValues.insert(QStringLiteral("TtlPmt"), QString::number(lists.paymentTotal));
    body.tagValues.insert(QStringLiteral("TtlMsg"), QString::number(lists.informationTotal));
    body.oldTagValue = hvps ? RequestingNode(request) : StoredRequestField(request);
    body.lists.insert(QStringLiteral("2"), lists.payments);
    body.lists.insert(QStringLiteral("3"), lists.information);
    // The payment and information lists are keyed by mark "2" and mark "3".
    body.placement = TListPlacement::InsteadOfTag;
    return Finish(context, kind.replyType, kind, request, body);
}

QString BuildHvpsDetailReply(TReceiptContext &context, const QString &received, const TReplyKind &kind)
{
    const TRequestHeader request = ReadRequestHeader(received);
    TCheckParams params;
    params.Load();
    const TReconciliationScope scope{ReadCheckDate(received, kind.checkDateElement), request.sender, context.lineEnd,
                                     &params};
    const TDetailList list = BuildHvpsDetailList(scope, ReadDetailCheckEntries(received));

    TReplyBody body = CheckReplyBody(request, scope.date);
    body.oldTagValue = RequestingNode(request);
    body.lists.insert(QStringLiteral("2"), list.text);
    body.placement = TListPlacement::AfterTag;
    // The return value is not used because FillPartitionCount edits context.receiptText
    // afterwards.
    Finish(context, kind.replyType, kind, request, body);
    FillPartitionCount(context, list.listedMessages);
    return context.receiptText;
}

QString BuildBepsDetailReply(TReceiptContext &context, const QString &received, const TReplyKind &kind)
{
    const TRequestHeader request = ReadRequestHeader(received);
    TCheckParams params;
    params.Load();
    const TReconciliationScope scope{ReadCheckDate(received, kind.checkDateElement), request.sender, context.lineEnd,
                                     &params};
    const TDetailList list = BuildBepsDetailList(scope, ReadBulkCheckRequest(received));

    TReplyBody body = CheckReplyBody(request, scope.date);
    // The count is floored at 1 and given directly as TtlNb and EndNb tag values.
    const QString count = QString::number(qMax(1, list.listedMessages));
    body.tagValues.insert(QStringLiteral("TtlNb"), count);
    body.tagValues.insert(QStringLiteral("EndNb"), count);
    body.oldTagValue = StoredRequestField(request);
    body.lists.insert(QStringLiteral("2"), list.text);
    body.placement = TListPlacement::InsteadOfTag;
    Finish(context, kind.replyType, kind, request, body);
    FillPartitionCount(context, list.listedMessages);
    return context.receiptText;
}

QString BuildDownloadReply(TReceiptContext &context, const QString &received, const TReplyKind &kind)
{
    const TRequestHeader request = ReadRequestHeader(received);
    const TRowSet rows = ReplyTemplateRows(kind.templateTable, kind.replyType);
    QString reply;
    for (const TDownloadEntry &entry : ReadDownloadEntries(received, kind.sideElement)) {
        // "SR01" selects the bank's received side, and any other code selects the sent side.
        const TSide side = entry.sideCode.trimmed() == QStringLiteral("SR01") ? TSide::BankReceived : TSide::BankSent;
        const std::optional<QString> stored =
            StoredMessageText(side, TypeNumberOf(entry.orgnlMT), request.sender.trimmed(), entry.orgnlMsgId);

        TReplyBody body;
        body.tagValues.insert(QStringLiteral("PrcSts"), QStringLiteral("PR04"));
        body.tagValues.insert(QStringLiteral("OrgnlMsgId"), request.msgId);
        body.tagValues.insert(QStringLiteral("OrgnlMT"), request.mesgType);
        // A stored text is Base64-encoded from its UTF-8 bytes. When none is found, Cntt is empty.
        body.tagValues.insert(QStringLiteral("Cntt"), stored ? Base64Encode(stored->toUtf8()) : QString());
        body.oldTagValue = StoredRequestField(request);

        BuildReplyHeader(context, kind.replyType, request, kind.senderParameter, kind.mesgType);
        AppendReplyBody(context, kind.replyType, rows, body);
        // Each entry's finished text is appended to the reply.
        reply += context.receiptText;
    }
    // The context ends up holding the concatenated reply, which is empty when the request lists no
    // entries.
    context.receiptText = reply;
    return reply;
}

} // namespace

QString BuildReconciliationReply(TReceiptContext &context, const QString &received, const QString &replyType)
{
    for (const TReplyKind &kind : ReplyKinds()) {
        if (kind.replyType == replyType)
            return kind.build(context, received, kind);
    }
    // An unknown reply type gives an empty reply and leaves the context unchanged.
    return {};
}
