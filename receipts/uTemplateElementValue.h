#pragma once

#include "data/uRowSet.h"
#include "receipts/uReceiptContext.h"

#include <QString>

// The special-mark evaluator of receipt templates: gives the complete
// element "<TAG>V</TAG>" (or "<TAG A>V</TAG>" for mark "7") of template row
// `row` of receipt type `receiptType`, and stores V in the context's value
// table under the row's 顺序. Marks: "1" parameter, "5" running number, "6"
// the receipt type, "7" 默认值 with attributes, "8" dated running number,
// "9" value of an earlier row by 顺序, "t" time pattern, else 默认值.
QString TemplateElementValue(TReceiptContext &context, const QString &receiptType, const TRowSet &rows, int row);

// The value V alone, as TemplateElementValue computes it (also stored).
QString TemplateRowValue(TReceiptContext &context, const QString &receiptType, const TRowSet &rows, int row);
