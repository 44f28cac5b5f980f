#pragma once

#include "receipts/uReceiptContext.h"

#include <QString>

// The communication-level confirmation 990, from the ibpsDetail rows of type
// '990'.

// The 990 answering a second-generation message: the receipt header with
// sender and receiver swapped, and the received header's sender, send date,
// message type and identifiers.
QString BuildConfirmation990(TReceiptContext &context, const QString &received);

// The 990 answering a first-generation message: header from pkgHeadRe, the
// family code and message type text from the system flag and message code.
QString BuildFirstGenerationConfirmation990(TReceiptContext &context, const QString &received);

// Family code and message type text of a first-generation message
// ("HVPS"/"HCMT100", "BEPS"/"BPKG003" or "BCMT100", "CCMS"/"BCMT...").
struct TFirstGenerationKind
{
    QString family;
    QString typeText;
};
TFirstGenerationKind FirstGenerationKind(const QString &received);
