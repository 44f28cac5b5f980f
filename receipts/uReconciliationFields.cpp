/*
 * Chooses which reconciliation parameter, and which fallback ibpsDetail tag, locate a value inside
 * a stored message. The choice depends on what the value is used for, the message type and the
 * side the message was stored on. FieldRuleFor scans a fixed rule table in order. FieldOrderNumber
 * passes the chosen pair to TCheckParams::OrderNumber to get the value's position. DebitCreditOf
 * settles a debit/credit mark from the stored value or from the message type.
 */
#include "receipts/uReconciliationFields.h"

#include <QStringList>

namespace {

// BankReceivedOnly rows apply only to messages stored on the bank-received side. On other sides
// the scan moves on to the next row.
enum class TSideRule { Any, BankReceivedOnly };

struct TFieldRuleRow
{
    TFieldUse use;
    // Types are compared exactly, with no trimming, against the type passed to FieldRuleFor.
    QStringList types; // empty: every type not matched by an earlier row
    TSideRule side;
    const char *parameter;
    const char *fallbackTag; // null: the parameter itself
};

// Both ends are included, so Range(380, 387) gives the eight strings "380" to "387".
QStringList Range(int first, int last)
{
    QStringList types;
    for (int t = first; t <= last; ++t)
        types << QString::number(t);
    return types;
}

// First matching row wins; each use ends with its catch-all row.
const QList<TFieldRuleRow> &RuleRows()
{
    // The table is built once, on the first call, and shared afterwards. Row order matters because
    // FieldRuleFor returns the first match.
    static const QList<TFieldRuleRow> rows = {
        {TFieldUse::BusinessKind711, {QStringLiteral("633")}, TSideRule::Any, "TxTp", "Prtry"},
        {TFieldUse::BusinessKind711, {}, TSideRule::Any, "Prtry", nullptr},

        {TFieldUse::Amount711, {QStringLiteral("633")}, TSideRule::BankReceivedOnly, "Amt", "Amount"},
        {TFieldUse::Amount711, {}, TSideRule::Any, "Amount", nullptr},

        {TFieldUse::Amount721, {"124", "128", "130", "132", "134"}, TSideRule::Any, "IntrBkSttlmAmt", "Amount"},
        {TFieldUse::Amount721, Range(380, 387), TSideRule::Any, "Amt", "Amount"},
        {TFieldUse::Amount721, {}, TSideRule::Any, "Amount", nullptr},

        {TFieldUse::Amount713, {QStringLiteral("633")}, TSideRule::BankReceivedOnly, "Amt", "Amt"},
        {TFieldUse::Amount713, {}, TSideRule::Any, "Amount", nullptr},

        {TFieldUse::MessageId713, {}, TSideRule::Any, "MsgId", nullptr},

        {TFieldUse::Party713, {QStringLiteral("141")}, TSideRule::Any, "MmbId", "Id"},
        {TFieldUse::Party713, {QStringLiteral("633")}, TSideRule::Any, "InstgPty", "Id"},
        {TFieldUse::Party713, {}, TSideRule::Any, "Id", nullptr},

        // A message that carries its own debit/credit mark (the 633's
        // BookgList/DbtCdtId); the others are told by their type.
        {TFieldUse::DebitCredit713, {}, TSideRule::Any, "DbtCdtId", nullptr},

        {TFieldUse::MessageId723, {}, TSideRule::Any, "OrgnlMsgId", "MsgId"},

        {TFieldUse::Party723, {"125", "128", "130", "132", "133", "134"}, TSideRule::Any, "MmbId", "InstgDrctPty"},
        {TFieldUse::Party723, {}, TSideRule::Any, "OrgnlInstgPty", "InstgDrctPty"},

        {TFieldUse::TxCount723, {"128", "134"}, TSideRule::Any, "OrgnlNbOfTxs", "NbOfTxs"},
        {TFieldUse::TxCount723, {"381", "383"}, TSideRule::Any, "OrgnlTtlNb", "NbOfTxs"},
        {TFieldUse::TxCount723, {}, TSideRule::Any, "NbOfTxs", nullptr},

        {TFieldUse::Amount723, {"128", "134"}, TSideRule::Any, "OrgnlCtrlSum", "Amount"},
        {TFieldUse::Amount723, {"130"}, TSideRule::Any, "CtrlSum", "Amount"},
        {TFieldUse::Amount723, {"132"}, TSideRule::Any, "IntrBkSttlmAmt", "Amount"},
        {TFieldUse::Amount723, {"381", "383"}, TSideRule::Any, "OrgnlTtlAmt", "Amount"},
        {TFieldUse::Amount723, {"385", "387"}, TSideRule::Any, "Amt", "Amount"},
        {TFieldUse::Amount723, {}, TSideRule::Any, "Amount", nullptr},
    };
    return rows;
}

} // namespace

// Example: Amount711 for "633" on the bank-sent side skips the BankReceivedOnly row and gives
// {"Amount", "Amount"}. On the bank-received side it gives {"Amt", "Amount"}. Every use in the
// table ends with a catch-all row, so the empty rule is returned only for a use the table does not
// list.
TFieldRule FieldRuleFor(TFieldUse use, const QString &type, TSide side)
{
    for (const TFieldRuleRow &row : RuleRows()) {
        if (row.use != use)
            continue;
        if (!row.types.isEmpty() && !row.types.contains(type))
            continue;
        if (row.side == TSideRule::BankReceivedOnly && side != TSide::BankReceived)
            continue;
        const QString parameter = QString::fromLatin1(row.parameter);
        // A null fallbackTag reuses the parameter name as the tag. For example, MsgId gives
        // {"MsgId", "MsgId"}.
        return {parameter, row.fallbackTag ? QString::fromLatin1(row.fallbackTag) : parameter};
    }
    return {};
}

QString DebitCreditOf(const QString &type, const QString &stored)
{
    // The stored value is trimmed and upper-cased, so " crdt " is accepted as "CRDT". Any other
    // stored text is ignored.
    const QString mark = stored.trimmed().toUpper();
    if (mark == QStringLiteral("CRDT") || mark == QStringLiteral("DBIT"))
        return mark;
    // The large-value payments are credit transfers (customer and
    // financial-institution).
    static const QStringList credits = {QStringLiteral("111"), QStringLiteral("112")};
    // Types "111" and "112" count as credits. Any other type without its own mark, such as "633"
    // with an empty value, gives an empty string, and callers then leave DbtCdtId out.
    return credits.contains(type.trimmed()) ? QStringLiteral("CRDT") : QString();
}

int FieldOrderNumber(const TCheckParams &params, TFieldUse use, const QString &type, TSide side)
{
    const TFieldRule rule = FieldRuleFor(use, type, side);
    return params.OrderNumber(type, rule.parameter, rule.fallbackTag);
}
