#pragma once

#include "receipts/uReceiptRules.h"

#include <QList>
#include <QPair>
#include <QString>

// One member of the business receipt family (124, 128, 132, 134, 393, 395,
// 397, 399, 404, 412, 419, 603, 604): where its status comes from, which
// template rows each outcome keeps, and how its rows are filled.
struct TReceiptMember
{
    QString type;
    // Settings code of the status choice; empty: the receipt has no status
    // and always takes the accepting rows.
    QString statusKey;
    // Accepting choices and the code each gives.
    QList<QPair<QString, QString>> accepting;
    // Code of every other choice; empty: the chosen text up to its ":".
    QString rejectingCode;
    QString acceptingFilter;
    QString rejectingFilter;
    TRuleList markOverrides;
    TRuleList tagRules;
};

// The member of a receipt type, or null.
const TReceiptMember *FindReceiptMember(const QString &type);

// Every member, in table order.
const QList<TReceiptMember> &ReceiptMembers();

// The outcome of a member under the current settings.
struct TMemberOutcome
{
    bool accepted = true;
    QString statusCode;
    QString filter;
};
TMemberOutcome MemberOutcome(const TReceiptMember &member, const class TBusinessSet &settings);
