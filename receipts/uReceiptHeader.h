#pragma once

#include "data/uRowSet.h"
#include "receipts/uReceiptContext.h"

#include <QString>
#include <functional>
#include <optional>

// The header block every XML receipt starts with, built from the ibpsHEAD
// rows (or pkgHeadRe for the 990 of a first-generation message).

// Value of one header row by its 取值方法 ("1" parameter, "5" running number,
// "6" query with {$CMTCODE}/{$PROFILE}, "8" dated running number, "t" time
// pattern, else 默认值), formatted with the row's 格式. Receipts always use the
// parameter counters for "5" and "8", whatever the sequence rule says.
QString HeaderFieldValue(const QString &receiptType, const TRowSet &rows, int row);

// Walks the header rows of `table` in 顺序 order. For each row, `override`
// may give the value (already formatted as it must appear); otherwise the
// row's HeaderFieldValue is used. Then "\r"/"\n" written as two characters
// become CR/LF, and the XML declaration, line end, the document's opening tag
// (DocumentOpenTag of the header's MesgType, or of the type's 报文类型号 when
// the header has no MesgType row) and line end follow. The result replaces
// context.receiptText and is returned.
using THeaderOverride = std::function<std::optional<QString>(const QString &eName, const TRowSet &rows, int row)>;
QString BuildHeaderBlock(TReceiptContext &context, const QString &table, const QString &receiptType,
                         const THeaderOverride &override);

// The receipt header of a business receipt of type `receiptType` answering
// the received text (sender and receiver swapped, OrigSender by the
// receipt-type rules, MesgType from ibpsList + five spaces).
void BuildReceiptHeader(TReceiptContext &context, const QString &received, const QString &receiptType);

// Characters `first` (1-based) to first+count-1 of the received text; empty
// beyond its end.
QString ReceivedSlice(const QString &received, int first, int count);
