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

// Where the evaluator finds its columns in one row set (-1: no such column);
// a walk over many rows finds them once.
struct TTemplateColumns
{
    explicit TTemplateColumns(const TRowSet &rows);

    int order;
    int tag;
    int mark;
    int argument;
    int defaultValue; // 默认值, else Tag值
};

// TemplateElementValue with the columns already found: the element is
// appended to `out` once its value is known.
void AppendTemplateElement(QString &out, TReceiptContext &context, const QString &receiptType, const TRowSet &rows,
                           int row, const TTemplateColumns &columns);
