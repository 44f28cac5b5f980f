#pragma once

#include "receipts/uReceiptContext.h"

#include <QString>

// Builds the reconciliation or download reply of type `replyType` ("711",
// "713", "715", "721", "723" or "725") answering the received 710, 712,
// 714, 720, 722 or 724 text. The result is also left in context.receiptText.
// A 715 or 725 reply holds one complete message per requested entry.
QString BuildReconciliationReply(TReceiptContext &context, const QString &received, const QString &replyType);
