/*
 * Evaluates one receipt-template row: its special mark chooses where the value comes from. The
 * value is stored in the context's value table under the row's trimmed 顺序, so that a later mark
 * "9" row can read it back by that number. Rows must therefore be evaluated in template order for
 * "9" to find earlier values. TTemplateColumns resolves the column indexes. TemplateRowValue and
 * TemplateElementValue resolve them on each call, while AppendTemplateElement takes indexes
 * already found.
 */
#include "receipts/uTemplateElementValue.h"

#include "base/uClock.h"
#include "compose/uDateTimePattern.h"
#include "data/uParams.h"
#include "data/uSqlText.h"
#include "receipts/uReceiptLookup.h"

// The default column falls back to Tag值 when the row set has no 默认值 column.
TTemplateColumns::TTemplateColumns(const TRowSet &rows)
    : order(rows.fieldIndex(QStringLiteral("顺序"))),
      tag(rows.fieldIndex(QStringLiteral("TAG"))),
      mark(rows.fieldIndex(QStringLiteral("特殊标记"))),
      argument(rows.fieldIndex(QStringLiteral("特殊标记参数"))),
      defaultValue(rows.hasColumn(QStringLiteral("默认值")) ? rows.fieldIndex(QStringLiteral("默认值"))
                                                            : rows.fieldIndex(QStringLiteral("Tag值")))
{
}

namespace {

bool IsTimeMark(const QString &mark)
{
    // Only the single letter t, in either case, is a time mark.
    return mark.size() == 1 && (mark.front() == QLatin1Char('t') || mark.front() == QLatin1Char('T'));
}

QString MarkValue(TReceiptContext &context, const QString &receiptType, const TRowSet &rows, int row,
                  const TTemplateColumns &columns, const QString &mark, const QString &argument)
{
    // These marks need an argument. When the argument is empty the value is empty, and that empty
    // value is still stored and written.
    const bool usesArgument = mark == u"1" || mark == u"5" || mark == u"8" || mark == u"9" || IsTimeMark(mark);
    if (usesArgument && argument.isEmpty())
        return {};
    if (mark == u"1")
        return GetParam(argument);
    if (mark == u"5")
        return TakeReceiptCounter(argument);
    if (mark == u"6")
        return receiptType;
    if (mark == u"8")
        return TakeDatedReceiptCounter(argument, receiptType, 8);
    if (mark == u"9")
        return context.valueTable.Get(argument);
    if (IsTimeMark(mark))
        return FormatDateTimePattern(argument, Clock::now());
    // Mark "7" and every unknown mark take the row's default column.
    return rows.value(row, columns.defaultValue);
}

// The row's value, stored under its 顺序.
QString RowValue(TReceiptContext &context, const QString &receiptType, const TRowSet &rows, int row,
                 const TTemplateColumns &columns, const QString &mark, const QString &argument)
{
    QString value = MarkValue(context, receiptType, rows, row, columns, mark, argument);
    // The value is stored even when empty, replacing any earlier value under the same 顺序.
    context.valueTable.Put(rows.value(row, columns.order).trimmed(), value);
    return value;
}

} // namespace

QString TemplateRowValue(TReceiptContext &context, const QString &receiptType, const TRowSet &rows, int row)
{
    const TTemplateColumns columns(rows);
    return RowValue(context, receiptType, rows, row, columns, rows.value(row, columns.mark).trimmed(),
                    rows.value(row, columns.argument).trimmed());
}

void AppendTemplateElement(QString &out, TReceiptContext &context, const QString &receiptType, const TRowSet &rows,
                           int row, const TTemplateColumns &columns)
{
    const QString mark = rows.value(row, columns.mark).trimmed();
    const QString argument = rows.value(row, columns.argument).trimmed();
    const QString value = RowValue(context, receiptType, rows, row, columns, mark, argument);
    // Only mark "7" passes attribute text, built from the head and tail of its argument; every
    // other mark writes a bare element.
    AppendElement(out, rows.value(row, columns.tag).trimmed(), value,
                  mark == u"7" ? FillPlaceholders(ListHead(argument), ListTail(argument)) : QString());
}

QString TemplateElementValue(TReceiptContext &context, const QString &receiptType, const TRowSet &rows, int row)
{
    QString element;
    AppendTemplateElement(element, context, receiptType, rows, row, TTemplateColumns(rows));
    return element;
}
