#pragma once

#include "base/uBusinessSet.h"
#include "base/uHasedTable.h"

#include <QString>

// What one receipt engine keeps while it builds receipts: the text under
// construction, its line end and indent unit, the values produced per
// template row (keyed by 顺序), the follow-up flag set by a 900, and the
// receipt settings reloaded before every answer.
struct TReceiptContext
{
    QString lineEnd = QStringLiteral("\r\n");
    QString indentUnit = QStringLiteral(" ");
    QString receiptText;
    TStringHashedTable valueTable;
    int followUpFlag = 0;
    TBusinessSet settings;

    // indent times the indent unit.
    QString Indent(int indent) const { return indentUnit.repeated(qMax(0, indent)); }
    // Indent(indent) appended to `out`.
    void AppendIndent(QString &out, int indent) const
    {
        for (int unit = 0; unit < indent; ++unit)
            out += indentUnit;
    }
};
