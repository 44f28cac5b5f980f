#include "receipts/uTemplateElementValue.h"

#include "base/uClock.h"
#include "compose/uDateTimePattern.h"
#include "data/uParams.h"
#include "data/uSqlText.h"
#include "receipts/uReceiptLookup.h"

namespace {

QString RowDefault(const TRowSet &rows, int row)
{
    if (rows.hasColumn(QStringLiteral("默认值")))
        return rows.value(row, QStringLiteral("默认值"));
    return rows.value(row, QStringLiteral("Tag值"));
}

QString MarkValue(TReceiptContext &context, const QString &receiptType, const TRowSet &rows, int row)
{
    const QString mark = rows.value(row, QStringLiteral("特殊标记")).trimmed();
    const QString argument = rows.value(row, QStringLiteral("特殊标记参数")).trimmed();
    const bool usesArgument = mark == QStringLiteral("1") || mark == QStringLiteral("5") || mark == QStringLiteral("8")
                              || mark == QStringLiteral("9") || mark.compare(QStringLiteral("t"), Qt::CaseInsensitive) == 0;
    if (usesArgument && argument.isEmpty())
        return {};
    if (mark == QStringLiteral("1"))
        return GetParam(argument);
    if (mark == QStringLiteral("5"))
        return TakeReceiptCounter(argument);
    if (mark == QStringLiteral("6"))
        return receiptType;
    if (mark == QStringLiteral("8"))
        return TakeDatedReceiptCounter(argument, receiptType, 8);
    if (mark == QStringLiteral("9"))
        return context.valueTable.Get(argument);
    if (mark.compare(QStringLiteral("t"), Qt::CaseInsensitive) == 0)
        return FormatDateTimePattern(argument, Clock::now());
    return RowDefault(rows, row);
}

QString RowTag(const TRowSet &rows, int row)
{
    return rows.value(row, QStringLiteral("TAG")).trimmed();
}

} // namespace

QString TemplateRowValue(TReceiptContext &context, const QString &receiptType, const TRowSet &rows, int row)
{
    const QString value = MarkValue(context, receiptType, rows, row);
    context.valueTable.Put(rows.value(row, QStringLiteral("顺序")).trimmed(), value);
    return value;
}

QString TemplateElementValue(TReceiptContext &context, const QString &receiptType, const TRowSet &rows, int row)
{
    const QString value = TemplateRowValue(context, receiptType, rows, row);
    const QString tag = RowTag(rows, row);
    QString opening = tag;
    if (rows.value(row, QStringLiteral("特殊标记")).trimmed() == QStringLiteral("7")) {
        const QString argument = rows.value(row, QStringLiteral("特殊标记参数")).trimmed();
        const QString attributes = FillPlaceholders(ListHead(argument), ListTail(argument));
        if (!attributes.isEmpty())
            opening += QLatin1Char(' ') + attributes;
    }
    return QLatin1Char('<') + opening + QLatin1Char('>') + value + QStringLiteral("</") + tag + QLatin1Char('>');
}
