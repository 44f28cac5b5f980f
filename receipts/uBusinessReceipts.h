#pragma once

#include "receipts/uReceiptContext.h"

#include <QString>

// A business receipt of the family in uReceiptMembers.h (124, 128, 132, 134,
// 393, 395, 397, 399, 404, 412, 419, 603, 604) answering the received text:
// the receipt header, the member's template rows of ibpsReturn for the
// outcome its status setting gives, and "</Document>". Empty for a type that
// is no member.
QString BuildBusinessReceipt(TReceiptContext &context, const QString &received, const QString &receiptType);
