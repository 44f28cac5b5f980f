/*
 * Runs the counting, totalling and look-up queries of the reconciliation replies over the two
 * message stores (an info table with one row per message, and a detail table holding each
 * message's fields by id and orderno) and over the checkparam and checkdetail template tables.
 * StoreOf maps a side to its table pair and party column. CountingCondition appends the shared
 * where clause on alias "a" together with its bind values, in the order its placeholders appear.
 * Each query builder therefore puts the values for any placeholders written before that clause
 * into the bind list first. TCheckParams caches checkparam once through Load, and OrderNumber then
 * searches those cached rows.
 */
#include "receipts/uReconciliationQueries.h"

#include "receipts/uReceiptLookup.h"

#include <QPair>
#include <QVariantList>

#include <algorithm>

namespace {

// The table pair and the column compared with the bank code for one side; the detail table is
// joined to the info table on id.
struct TStore
{
    QString table;
    QString detailTable;
    QString partyColumn;
};

// BankSent reads the rcvinfo pair with column sender, and BankReceived reads the sndinfo pair with
// column receiver.
TStore StoreOf(TSide side)
{
    if (side == TSide::BankSent)
        return {QStringLiteral("rcvinfo"), QStringLiteral("rcvdetail"), QStringLiteral("sender")};
    return {QStringLiteral("sndinfo"), QStringLiteral("snddetail"), QStringLiteral("receiver")};
}

// The conditions of a counting query on alias "a", and their values.
QString CountingCondition(const TStoredFilter &filter, QVariantList &binds)
{
    const TStore store = StoreOf(filter.side);
    // The placeholders run work date, bank, type, status and then the optional round. The binds
    // are appended in the same order after whatever the caller has already bound.
    QString where = QStringLiteral("a.workdate = ? and a.%1=? and a.ibpstype= ? and a.returnstatus= ?")
                        .arg(store.partyColumn);
    binds << filter.workDate << filter.bank << filter.type << filter.status;
    // An empty optional leaves the round unrestricted. A round holding an empty string still adds
    // the condition.
    if (filter.round) {
        where += QStringLiteral(" and a.zhacha= ?");
        binds << *filter.round;
    }
    return where;
}

} // namespace

TSide SideOfCode(const QString &sendReceiveCode)
{
    // The code is trimmed, so " SR00 " gives BankSent. The comparison keeps letter case, so "sr00"
    // gives BankReceived.
    return sendReceiveCode.trimmed() == QStringLiteral("SR00") ? TSide::BankSent : TSide::BankReceived;
}

void TCheckParams::Load()
{
    // The whole table is read once per reply; Load must run before OrderNumber for these rows to
    // be searched.
    m_rows = TemplateRows(QStringLiteral("select * from checkparam"));
}

int TCheckParams::OrderNumber(const QString &type, const QString &parameter, const QString &fallbackTag) const
{
    // This is a linear scan in which the first row whose trimmed type and parameter match wins. A
    // missing or non-numeric 顺序 gives -1.
    for (int i = 0; i < m_rows.rowCount(); ++i) {
        if (m_rows.value(i, QStringLiteral("ibpstype")).trimmed() == type
            && m_rows.value(i, QStringLiteral("对账参数")).trimmed() == parameter)
            return m_rows.intValue(i, QStringLiteral("顺序"), -1);
    }
    // The fallback is ordered by 顺序, so the lowest one with that tag is taken. For example, tag
    // rows at 顺序 12 and 30 give 12.
    const TRowSet rows = TemplateRows(
        QStringLiteral("select 顺序 from ibpsdetail where ibpstype = ? and tag = ? order by 顺序"), {type, fallbackTag});
    return rows.isEmpty() ? -1 : rows.intValue(0, QStringLiteral("顺序"), -1);
}

QList<TStoredMessage> StoredMessages(const TStoredFilter &filter, const QList<int> &orderNumbers)
{
    const TStore store = StoreOf(filter.side);
    QVariantList binds;
    // Column 0 is id, column 1 is returnstatus, and field f is column 2+f. For example,
    // orderNumbers {5, 9} add columns 2 and 3, and binds 5 and 9 go in before the condition's
    // binds because their placeholders come first.
    QString sql = QStringLiteral("select a.id, a.returnstatus");
    for (int orderNumber : orderNumbers) {
        sql += QStringLiteral(", (select tagvalue from %1 where id = a.id and orderno = ? limit 1)").arg(store.detailTable);
        binds << orderNumber;
    }
    // No "order by id": the planner would then walk the work-date index and
    // read every message of the day. The covering index answers the
    // conditions; the order they were stored in is restored here.
    sql += QStringLiteral(" from %1 a where ").arg(store.table) + CountingCondition(filter, binds);
    const TRowSet rows = ReceiptRows(sql, binds);

    QList<QPair<qlonglong, TStoredMessage>> messages;
    messages.reserve(rows.rowCount());
    for (int i = 0; i < rows.rowCount(); ++i) {
        TStoredMessage message{rows.value(i, 0), rows.value(i, 1), {}};
        for (int f = 0; f < orderNumbers.size(); ++f)
            message.fields << rows.value(i, 2 + f);
        // The numeric id is the sort key; an id that is not a number converts to 0.
        messages.append({message.id.toLongLong(), message});
    }
    // Sorting numerically puts id 10 after id 9, which a string comparison would not.
    std::sort(messages.begin(), messages.end(),
              [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<TStoredMessage> ordered;
    ordered.reserve(messages.size());
    for (const auto &entry : messages)
        ordered << entry.second;
    return ordered;
}

int CountMessages(const TStoredFilter &filter)
{
    QVariantList binds;
    const QString sql = QStringLiteral("select count(*) from %1 a where ").arg(StoreOf(filter.side).table)
                        + CountingCondition(filter, binds);
    return ReceiptRows(sql, binds).firstValue().toInt();
}

TMoney AmountTotal(const TStoredFilter &filter, int orderNumber)
{
    // Equal amounts come back once with their number of messages, so a day
    // of many messages is read in few rows; the sum stays exact.
    const TStore store = StoreOf(filter.side);
    // The orderno value is bound first because its placeholder precedes the counting condition.
    QVariantList binds{orderNumber};
    // Grouping by value means that three messages of 100.00 and one of 5.50 come back as two rows,
    // (100.00, 3) and (5.50, 1). TMoneySum then adds each value times its count, giving 305.50.
    const QString sql = QStringLiteral("select b.tagvalue, count(*) from %1 a, %2 b where a.id = b.id and b.orderno=? and ")
                            .arg(store.table, store.detailTable)
                        + CountingCondition(filter, binds) + QStringLiteral(" group by b.tagvalue");
    const TRowSet rows = ReceiptRows(sql, binds);
    TMoneySum sum;
    for (int i = 0; i < rows.rowCount(); ++i)
        sum.Add(rows.value(i, 0), rows.value(i, 1).toLongLong());
    return sum.Total();
}

QString LastFieldValue(const TStoredFilter &filter, int orderNumber)
{
    const TStore store = StoreOf(filter.side);
    QVariantList binds;
    // The highest id among the selected messages is taken as the one stored last. An empty result
    // ends the look-up with an empty string.
    const QString sql = QStringLiteral("select max(a.id) from %1 a where ").arg(store.table) + CountingCondition(filter, binds);
    const QString id = ReceiptRows(sql, binds).firstValue();
    if (id.isEmpty())
        return {};
    // The field is read only when a message was found; the value stays empty when that message has
    // no detail row at this orderno.
    return ReceiptRows(QStringLiteral("select tagvalue from %1 where id = ? and orderno = ?").arg(store.detailTable),
                       {id.toLongLong(), orderNumber})
        .firstValue();
}

int CountWithField(const TStoredFilter &filter, int orderNumber)
{
    const TStore store = StoreOf(filter.side);
    // The join counts only messages that have a detail row at that orderno.
    QVariantList binds{orderNumber};
    const QString sql = QStringLiteral("select count(*) from %1 a, %2 b where a.id = b.id and b.orderno=?")
                            .arg(store.table, store.detailTable)
                        + QStringLiteral(" and ") + CountingCondition(filter, binds);
    return ReceiptRows(sql, binds).firstValue().toInt();
}

QStringList NettingRounds(const TStoredFilter &filter)
{
    QStringList rounds;
    // Both sides are queried with the round cleared, so no round condition is added and every
    // round of the day is found.
    for (TSide side : {TSide::BankReceived, TSide::BankSent}) {
        TStoredFilter sideFilter = filter;
        sideFilter.side = side;
        sideFilter.round.reset();
        QVariantList binds;
        const QString sql = QStringLiteral("select distinct a.zhacha from %1 a where ").arg(StoreOf(side).table)
                            + CountingCondition(sideFilter, binds);
        const TRowSet rows = ReceiptRows(sql, binds);
        for (int i = 0; i < rows.rowCount(); ++i)
            rounds << rows.value(i, 0);
    }
    // The rounds are sorted as strings and then reduced to one of each. For example, {"2", "1"}
    // received and {"1", "3"} sent give {"1", "2", "3"}.
    rounds.sort();
    rounds.removeDuplicates();
    return rounds;
}

std::optional<QString> StoredMessageText(TSide side, const QString &type, const QString &bank, const QString &identifier)
{
    const TStore store = StoreOf(side);
    // The stored party column is trimmed in SQL and the bank code in C++. With id descending, row
    // 0 is the newest matching message.
    const TRowSet rows = ReceiptRows(
        QStringLiteral("select ibpsdetail from %1 where ibpstype = ? and trim(%2) = ? and ibpsno = ? order by id desc")
            .arg(store.table, store.partyColumn),
        {type, bank.trimmed(), identifier});
    if (rows.isEmpty())
        return std::nullopt;
    return rows.value(0, 0);
}

TRowSet CheckDetailRows(int kind)
{
    // Every checkdetail look-up filters by statistics kind and returns rows in 顺序 order.
    return TemplateRows(QStringLiteral("select * from checkdetail where 统计类型 = ? order by 顺序"), {kind});
}

TRowSet CheckDetailRowsFor(int kind, const QString &status, const QString &type)
{
    return TemplateRows(
        QStringLiteral("select * from checkdetail where 统计类型 = ? and 业务类型编码 = ? and ibpstype = ? order by 顺序"),
        {kind, status, type});
}

TRowSet CheckDetailRowsByName(int kind, const QString &messageTypeName)
{
    return TemplateRows(QStringLiteral("select * from checkdetail where 统计类型 = ? and OrgnlMT = ? order by 顺序"),
                       {kind, messageTypeName});
}
