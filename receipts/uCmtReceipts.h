#pragma once

#include "receipts/uReceiptContext.h"

#include <QString>

// The first-generation receipts: 253 (clearing receipt) and 910 (automatic
// reply) for a large-value message, 920 (bulk business receipt) for a bulk
// one. Each is a header from cmtHEADRe, a "{3:" block of fields from the
// cmtINFORe rows of its code and a "{C:" block with a new identifier. The
// settings are reloaded first.
QString BuildCmtReceipt253(TReceiptContext &context, const QString &received);
QString BuildCmtReceipt910(TReceiptContext &context, const QString &received);
QString BuildCmtReceipt920(TReceiptContext &context, const QString &received);
