/*
 * Builds the list parts of reconciliation replies from checkdetail rows and stored messages. The
 * HVPS builders use checkdetail set 1 and the BEPS builders set 2. Each checkdetail row becomes a
 * TCheckRow. The row is then turned into a TStoredFilter (side, work date, bank, type, status,
 * optional netting round) for counting, summing or reading stored messages. Field positions come
 * from FieldOrderNumber. Summary builders return list text with message totals in TSummaryLists.
 * Detail builders return text plus the number of messages actually listed in TDetailList.
 */
#include "receipts/uReconciliationLists.h"

#include "data/uCommonFunc.h"
#include "receipts/uMoney.h"
#include "receipts/uReceiptLookup.h"
#include "receipts/uReconciliationFields.h"

namespace {

// These match the trimmed 业务标志 column: payment rows are "1" and information rows are "2".
const QString kPaymentGroup = QStringLiteral("1");
const QString kInformationGroup = QStringLiteral("2");
// In BEPS lists, only rows with this status report a real netting round or restrict their messages
// to one round.
const QString kCleared = QStringLiteral("PR04");

// One checkdetail row: what it counts and how it is reported.
struct TCheckRow
{
    QString type;
    QString status;
    QString name;
    QString group;
};

// Each field is trimmed, and rows keep the order in which the query returned them.
QList<TCheckRow> CheckRows(const TRowSet &rows)
{
    QList<TCheckRow> result;
    for (int i = 0; i < rows.rowCount(); ++i)
        result << TCheckRow{rows.value(i, QStringLiteral("ibpstype")).trimmed(),
                            rows.value(i, QStringLiteral("业务类型编码")).trimmed(),
                            rows.value(i, QStringLiteral("OrgnlMT")).trimmed(),
                            rows.value(i, QStringLiteral("业务标志")).trimmed()};
    return result;
}

TStoredFilter FilterFor(const TReconciliationScope &scope, TSide side, const TCheckRow &row)
{
    // The round is left unset here; callers that need it set it afterwards.
    return {side, scope.date.workDate, scope.bank, row.type, row.status, std::nullopt};
}

QString Element(const QString &name, const QString &value)
{
    QString element;
    AppendElement(element, name, value);
    return element;
}

QString Count8(int count)
{
    // The decimal count is passed to PadWithZeros with width 8.
    return PadWithZeros(QString::number(count), 8, true);
}

// A stored amount with two decimals and no sign; "0.00" when it is no number.
QString PlainAmount(const QString &stored)
{
    const std::optional<TMoney> amount = TMoney::Parse(stored);
    return amount ? amount->Plain() : TMoney().Plain();
}

// The messages of one side for one checkdetail row, each with the fields of
// the given uses.
QList<TStoredMessage> Messages(const TReconciliationScope &scope, TSide side, const TCheckRow &row,
                               const QList<TFieldUse> &uses, std::optional<QString> round = std::nullopt)
{
    // There is one order number per use, in the same order as the uses. The detail builders read
    // message.fields by these positions: 0 is the message id, 1 the party, 2 the debit/credit mark
    // or count, and 3 the amount.
    QList<int> orderNumbers;
    for (TFieldUse use : uses)
        orderNumbers << FieldOrderNumber(*scope.params, use, row.type, side);
    TStoredFilter filter = FilterFor(scope, side, row);
    filter.round = std::move(round);
    return StoredMessages(filter, orderNumbers);
}

// Count and amount total of one side of a counted row (in one netting round).
struct TSideTotals
{
    int count = 0;
    TMoney amount;
};

TSideTotals SideTotals(const TReconciliationScope &scope, TSide side, const TCheckRow &row, TFieldUse amountUse,
                       std::optional<QString> round = std::nullopt)
{
    TStoredFilter filter = FilterFor(scope, side, row);
    filter.round = std::move(round);
    TSideTotals totals;
    // An empty side skips the AmountTotal query and keeps a default TMoney, shown as zero.
    totals.count = CountMessages(filter);
    if (totals.count > 0)
        totals.amount = AmountTotal(filter, FieldOrderNumber(*scope.params, amountUse, row.type, side));
    return totals;
}

} // namespace

TSummaryLists BuildHvpsSummaryLists(const TReconciliationScope &scope)
{
    TSummaryLists lists;
    const QList<TCheckRow> rows = CheckRows(CheckDetailRows(1));

    // Each payment row with messages on either side becomes one ChckPmtInfDtls. Rows with none on
    // both sides are left out entirely.
    for (const TCheckRow &row : rows) {
        if (row.group != kPaymentGroup)
            continue;
        const TSideTotals sent = SideTotals(scope, TSide::BankSent, row, TFieldUse::Amount711);
        const TSideTotals received = SideTotals(scope, TSide::BankReceived, row, TFieldUse::Amount711);
        if (sent.count == 0 && received.count == 0)
            continue;
        // The business kind of the last message read, bank-sent ones first.
        const TSide kindSide = received.count > 0 ? TSide::BankReceived : TSide::BankSent;
        const QString kind = LastFieldValue(FilterFor(scope, kindSide, row),
                                            FieldOrderNumber(*scope.params, TFieldUse::BusinessKind711, row.type, kindSide));
        lists.payments += QStringLiteral("<ChckPmtInfDtls>") + Element(QStringLiteral("MT"), row.name)
                          + Element(QStringLiteral("TxTpCd"), kind)
                          + Element(QStringLiteral("SndgNbOfTxs"), QString::number(sent.count))
                          + Element(QStringLiteral("SndgCtrlSum"), QStringLiteral("CNY") + sent.amount.Signed())
                          + Element(QStringLiteral("RcvgNbOfTxs"), QString::number(received.count))
                          + Element(QStringLiteral("RcvgCtrlSum"), QStringLiteral("CNY") + received.amount.Signed())
                          + Element(QStringLiteral("PrcSts"), row.status) + QStringLiteral("</ChckPmtInfDtls>");
        // The total counts messages on both sides, not entries. For example, 3 sent and 2 received
        // add 5.
        lists.paymentTotal += sent.count + received.count;
    }

    // This second pass puts every information entry after all payment entries in the reply.
    for (const TCheckRow &row : rows) {
        if (row.group != kInformationGroup)
            continue;
        const int sent = CountMessages(FilterFor(scope, TSide::BankSent, row));
        const int received = CountMessages(FilterFor(scope, TSide::BankReceived, row));
        if (sent == 0 && received == 0)
            continue;
        // Type "314" gets K100; every other information type gets K101.
        const QString code = row.type == QStringLiteral("314") ? QStringLiteral("K100") : QStringLiteral("K101");
        lists.information += QStringLiteral("<ChckMsg>") + Element(QStringLiteral("MT"), row.name)
                             + Element(QStringLiteral("TxTpCd"), code)
                             + Element(QStringLiteral("SndgNbOfTxs"), QString::number(sent))
                             + Element(QStringLiteral("RcvgNbOfTxs"), QString::number(received))
                             + Element(QStringLiteral("PrcSts"), row.status) + QStringLiteral("</ChckMsg>");
        lists.informationTotal += sent + received;
    }
    return lists;
}

TSummaryLists BuildBepsSummaryLists(const TReconciliationScope &scope)
{
    TSummaryLists lists;
    const QList<TCheckRow> rows = CheckRows(CheckDetailRows(2));

    QString paymentEntries;
    for (const TCheckRow &row : rows) {
        if (row.group != kPaymentGroup)
            continue;
        // Netting rounds are taken from the row's bank-sent messages only. For each such round,
        // both sides are totalled within that round.
        for (const QString &round : NettingRounds(FilterFor(scope, TSide::BankSent, row))) {
            const TSideTotals sent = SideTotals(scope, TSide::BankSent, row, TFieldUse::Amount721, round);
            const TSideTotals received = SideTotals(scope, TSide::BankReceived, row, TFieldUse::Amount721, round);
            if (sent.count == 0 && received.count == 0)
                continue;
            // TxNetgRnd carries the round only for kCleared rows; any other status reports "0".
            paymentEntries += QStringLiteral("<ChckPmtInfDtls>") + Element(QStringLiteral("TxNetgDt"), scope.date.asReceived)
                              + Element(QStringLiteral("TxNetgRnd"), row.status == kCleared ? round : QStringLiteral("0"))
                              + Element(QStringLiteral("MT"), row.name)
                              + Element(QStringLiteral("SndTtlCnt"), QString::number(sent.count))
                              + Element(QStringLiteral("SndTtlAmt"), QStringLiteral("CNY") + sent.amount.Signed())
                              + Element(QStringLiteral("RcvTtlCnt"), QString::number(received.count))
                              + Element(QStringLiteral("RcvTtlAmt"), QStringLiteral("CNY") + received.amount.Signed())
                              + Element(QStringLiteral("PrcSts"), row.status) + QStringLiteral("</ChckPmtInfDtls>");
            lists.paymentTotal += sent.count + received.count;
        }
    }

    QString informationEntries;
    for (const TCheckRow &row : rows) {
        if (row.group != kInformationGroup)
            continue;
        // The Prtry order number is looked up directly, with Prtry as both parameter and fallback.
        // Counts go through CountWithField rather than CountMessages.
        const int kindField = scope.params->OrderNumber(row.type, QStringLiteral("Prtry"), QStringLiteral("Prtry"));
        const int sent = CountWithField(FilterFor(scope, TSide::BankSent, row), kindField);
        const int received = CountWithField(FilterFor(scope, TSide::BankReceived, row), kindField);
        if (sent == 0 && received == 0)
            continue;
        informationEntries += QStringLiteral("<ChckMsgDtls>") + Element(QStringLiteral("MT"), row.name)
                              + Element(QStringLiteral("SndTtlCnt"), QString::number(sent))
                              + Element(QStringLiteral("RcvTtlCnt"), QString::number(received))
                              + Element(QStringLiteral("RcvDt"), scope.date.asReceived) + QStringLiteral("</ChckMsgDtls>");
        lists.informationTotal += sent + received;
    }

    // The wrappers are built after the loops because NbOfChckInf needs the final message total.
    // With no entries at all, each wrapper is still written with a zero count.
    lists.payments = QStringLiteral("<ChckPmtInf>") + Element(QStringLiteral("NbOfChckInf"), Count8(lists.paymentTotal))
                     + paymentEntries + QStringLiteral("</ChckPmtInf>");
    lists.information = QStringLiteral("<ChckMsg>") + Element(QStringLiteral("NbOfChckInf"), Count8(lists.informationTotal))
                        + informationEntries + QStringLiteral("</ChckMsg>");
    return lists;
}

TDetailList BuildHvpsDetailList(const TReconciliationScope &scope, const QList<TDetailCheckEntry> &entries)
{
    // Lines are broken with scope.lineEnd, and indentation is literal spaces.
    const QString &le = scope.lineEnd;
    const QList<TFieldUse> uses = {TFieldUse::MessageId713, TFieldUse::Party713, TFieldUse::DebitCredit713,
                                   TFieldUse::Amount713};
    TDetailList list;
    QString details;
    int total = 0;
    for (const TDetailCheckEntry &entry : entries) {
        details += QStringLiteral("   <Dtls>") + le + QStringLiteral("    ") + Element(QStringLiteral("MT"), entry.mt)
                   + Element(QStringLiteral("TxTpCd"), entry.txTpCd) + Element(QStringLiteral("SndRcvTp"), entry.sndRcvTp)
                   + Element(QStringLiteral("PrcSts"), entry.prcSts) + le;
        // Only the first checkdetail row matching the entry's status and type number is used.
        const QList<TCheckRow> rows = CheckRows(CheckDetailRowsFor(1, entry.prcSts, TypeNumberOf(entry.mt)));
        QList<TStoredMessage> messages;
        QString orgnlMT;
        QString storedType;
        // When no row matches, the block is still written, with NbOfTxs 0 and no details.
        if (!rows.isEmpty()) {
            messages = Messages(scope, SideOfCode(entry.sndRcvTp), rows.first(), uses);
            orgnlMT = rows.first().name;
            storedType = rows.first().type;
        }
        details += QStringLiteral("    ") + Element(QStringLiteral("NbOfTxs"), QString::number(messages.size())) + le;
        // TtlCnt counts every message found, including ones whose entries get no ChckngDtl lines.
        total += int(messages.size());
        const QString side = entry.sndRcvTp.trimmed();
        // Only SR00 and SR01 entries list their messages. For example, an SR02 entry with 4
        // messages adds 4 to TtlCnt but nothing to listedMessages.
        if (side == QStringLiteral("SR00") || side == QStringLiteral("SR01")) {
            for (const TStoredMessage &message : messages) {
                // Field 2 is the DebitCredit713 value. DbtCdtId is written only when DebitCreditOf
                // returns a mark.
                const QString debitCredit = DebitCreditOf(storedType, message.fields.value(2));
                details += QStringLiteral("    <ChckngDtl>") + le + QStringLiteral("     <OrgnlGrpHdr>") + le
                           + QStringLiteral("      ") + Element(QStringLiteral("OrgnlMsgId"), message.fields.value(0)) + le
                           + QStringLiteral("      ") + Element(QStringLiteral("OrgnlInstgPty"), message.fields.value(1)) + le
                           + QStringLiteral("      ") + Element(QStringLiteral("OrgnlMT"), orgnlMT) + le
                           + QStringLiteral("     </OrgnlGrpHdr>") + le
                           + (debitCredit.isEmpty() ? QString()
                                                    : QStringLiteral("     ") + Element(QStringLiteral("DbtCdtId"), debitCredit) + le)
                           + QStringLiteral("     <Amt Ccy=\"CNY\">") + PlainAmount(message.fields.value(3))
                           + QStringLiteral("</Amt>") + le + QStringLiteral("    </ChckngDtl>") + le;
                ++list.listedMessages;
            }
        }
        details += QStringLiteral("   </Dtls>") + le;
    }
    // TtlCnt goes in front of the details, because the total is known only after the loop.
    list.text = QStringLiteral("   ") + Element(QStringLiteral("TtlCnt"), QString::number(total)) + le + details;
    return list;
}

namespace {

// The messages of one 722 group: every checkdetail row of its type name
// (and status, for a payment group), on the side its SndRcvTp names.
QList<TStoredMessage> BulkEntryMessages(const TReconciliationScope &scope, const TBulkCheckEntry &entry, bool payment,
                                        QList<QString> *types)
{
    const QList<TFieldUse> uses = {TFieldUse::MessageId723, TFieldUse::Party723, TFieldUse::TxCount723,
                                   TFieldUse::Amount723};
    const TSide side = SideOfCode(entry.sndRcvTp);
    QList<TStoredMessage> messages;
    for (const TCheckRow &row : CheckRows(CheckDetailRowsByName(2, entry.mt.trimmed()))) {
        // For payment groups with a requested status, only checkdetail rows with that status are
        // searched. A blank status keeps every row of the name.
        if (payment && !entry.prcSts.trimmed().isEmpty() && row.status != entry.prcSts.trimmed())
            continue;
        std::optional<QString> round;
        // Messages are restricted to one netting round only for payment rows with kCleared status
        // when the request names a round.
        if (payment && row.status == kCleared && !entry.netgRnd.trimmed().isEmpty())
            round = entry.netgRnd.trimmed();
        const QList<TStoredMessage> found = Messages(scope, side, row, uses, round);
        messages += found;
        for (qsizetype i = 0; i < found.size(); ++i)
            *types << row.type;
    }
    return messages;
}

QString PaymentTypeCode(TSide side, const QString &type)
{
    // Only bank-received messages get a code: types 380 and 384 give PT01, and 382 and 386 give
    // PT00. Any other case returns empty, and PmtId is then omitted.
    if (side != TSide::BankReceived)
        return {};
    if (type == QStringLiteral("380") || type == QStringLiteral("384"))
        return QStringLiteral("PT01");
    if (type == QStringLiteral("382") || type == QStringLiteral("386"))
        return QStringLiteral("PT00");
    return {};
}

QString OriginalHeader(const TStoredMessage &message, const QString &mt)
{
    // OrgnlMT is the name from the request entry, not anything read from the stored message.
    return QStringLiteral("<OrgnlGrpHdr>") + Element(QStringLiteral("OrgnlMsgId"), message.fields.value(0))
           + Element(QStringLiteral("OrgnlInstgPty"), message.fields.value(1)) + Element(QStringLiteral("OrgnlMT"), mt)
           + QStringLiteral("</OrgnlGrpHdr>");
}

} // namespace

TDetailList BuildBepsDetailList(const TReconciliationScope &scope, const TBulkCheckRequest &request)
{
    const QString &le = scope.lineEnd;
    TDetailList list;

    // NbOfTxs counts request entries, not messages. The block is written only when paymentCount is
    // positive, even if paymentEntries is not empty.
    if (request.paymentCount > 0) {
        list.text += QStringLiteral("   <DtlChckPmtRspnInf>")
                     + Element(QStringLiteral("NbOfTxs"), QString::number(request.paymentEntries.size())) + le;
        for (const TBulkCheckEntry &entry : request.paymentEntries) {
            QList<QString> types;
            const QList<TStoredMessage> messages = BulkEntryMessages(scope, entry, true, &types);
            list.text += QStringLiteral("   <DtlChckRspnDtls>") + le + QStringLiteral("    ")
                         + Element(QStringLiteral("SndRcvTp"), entry.sndRcvTp) + Element(QStringLiteral("TxNetgDt"), entry.netgDt)
                         + Element(QStringLiteral("TxNetgRnd"), entry.netgRnd) + Element(QStringLiteral("MT"), entry.mt)
                         + Element(QStringLiteral("PrcSts"), entry.prcSts)
                         + Element(QStringLiteral("NbOfDtls"), QString::number(messages.size())) + le;
            for (const TStoredMessage &message : messages) {
                const QString count = message.fields.value(2).trimmed();
                const QString amount = message.fields.value(3);
                // An empty stored count is reported as one transaction. The amount falls back to
                // "0.00" when it is not a number.
                list.text += QStringLiteral("    <OrgnlPmtDtls>") + OriginalHeader(message, entry.mt)
                             + Element(QStringLiteral("TtlCnt"), count.isEmpty() ? QStringLiteral("1") : count)
                             + QStringLiteral("<CtrlSum Ccy=\"CNY\">") + PlainAmount(amount) + QStringLiteral("</CtrlSum>")
                             + QStringLiteral("</OrgnlPmtDtls>") + le;
            }
            list.listedMessages += int(messages.size());
            list.text += QStringLiteral("   </DtlChckRspnDtls>") + le;
        }
        list.text += QStringLiteral("   </DtlChckPmtRspnInf>") + le;
    }

    // The information block follows the same rule, keyed on messageCount.
    if (request.messageCount > 0) {
        list.text += QStringLiteral("   <DtlChckMsgRspn>")
                     + Element(QStringLiteral("NbOfTxs"), QString::number(request.messageEntries.size())) + le;
        for (const TBulkCheckEntry &entry : request.messageEntries) {
            QList<QString> types;
            const QList<TStoredMessage> messages = BulkEntryMessages(scope, entry, false, &types);
            const TSide side = SideOfCode(entry.sndRcvTp);
            list.text += QStringLiteral("   <DtlChckMsgRspnDtls>") + le + QStringLiteral("    ")
                         + Element(QStringLiteral("SndRcvTp"), entry.sndRcvTp) + Element(QStringLiteral("MT"), entry.mt)
                         + Element(QStringLiteral("RcvDt"), scope.date.asReceived)
                         + Element(QStringLiteral("NbOfDtls"), QString::number(messages.size())) + le;
            for (qsizetype i = 0; i < messages.size(); ++i) {
                // types runs parallel to messages, so its value at i is the stored type of
                // messages[i].
                const QString paymentType = PaymentTypeCode(side, types.value(i));
                // PrcSts here is each stored message's own status, not the entry's requested one.
                list.text += QStringLiteral("    <OrgnlMsgDtls>") + OriginalHeader(messages[i], entry.mt)
                             + Element(QStringLiteral("PrcSts"), messages[i].status)
                             + (paymentType.isEmpty() ? QString() : Element(QStringLiteral("PmtId"), paymentType))
                             + QStringLiteral("</OrgnlMsgDtls>") + le;
            }
            list.listedMessages += int(messages.size());
            list.text += QStringLiteral("   </DtlChckMsgRspnDtls>") + le;
        }
        list.text += QStringLiteral("   </DtlChckMsgRspn>") + le;
    }
    return list;
}
