#pragma once

#include "receipts/uReconciliationQueries.h"

#include <QString>

// Which reconciliation parameter gives a value of a stored message, by what
// the value is used for, the message type and the side it was stored on.
enum class TFieldUse {
    BusinessKind711,
    Amount711,
    Amount721,
    Amount713,
    MessageId713,
    Party713,
    DebitCredit713,
    MessageId723,
    Party723,
    TxCount723,
    Amount723,
};

struct TFieldRule
{
    QString parameter;   // 对账参数 looked up in checkparam
    QString fallbackTag; // ibpsDetail tag used when checkparam has no row
};

TFieldRule FieldRuleFor(TFieldUse use, const QString &type, TSide side);

// The debit/credit mark (CRDT or DBIT) of a stored message of the type: its
// own DbtCdtId value when it holds one, else the kind of the type (the
// large-value payments are credits); empty when neither tells.
QString DebitCreditOf(const QString &type, const QString &stored);

// The order number of the field (see TCheckParams::OrderNumber), -1 when the
// type has none.
int FieldOrderNumber(const TCheckParams &params, TFieldUse use, const QString &type, TSide side);
