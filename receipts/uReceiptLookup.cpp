/*
 * Shared helpers for the receipt builders. They include query wrappers that turn a failed select
 * into TDbError, and ibpsList look-ups of a type's name and large-value flag. Counters are kept as
 * parameters that are read and then stored back advanced. Small text helpers build and read XML.
 */
#include "receipts/uReceiptLookup.h"

#include "data/uCommonFunc.h"
#include "data/uDM.h"
#include "data/uParams.h"

TRowSet ReceiptRows(const QString &sql, const QVariantList &binds)
{
    TRowSet rows;
    if (!OpenQuery(sql, rows, binds))
        throw TDbError(QStringLiteral("EDatabaseError"), QStringLiteral("查询失败：") + sql);
    return rows;
}

TRowSet TemplateRows(const QString &sql, const QVariantList &binds)
{
    TRowSet rows;
    if (!OpenTemplateQuery(sql, rows, binds))
        throw TDbError(QStringLiteral("EDatabaseError"), QStringLiteral("查询失败：") + sql);
    return rows;
}

int ColumnInt(const TRowSet &rows, int row, int column)
{
    bool ok = false;
    const QString text = rows.value(row, column).trimmed();
    const int number = text.toInt(&ok);
    if (ok)
        return number;
    // Text that is not an integer is tried as a real and truncated toward zero, so "12.7" reads
    // 12; anything else reads 0.
    const double real = text.toDouble(&ok);
    return ok ? int(real) : 0;
}

QString MessageTypeName(const QString &type)
{
    // The type is passed as a bound value, not spliced into the SQL.
    return TemplateRows(QStringLiteral("select 报文类型号 from ibpsList where ibpstype = ?"), {type})
        .firstValue()
        .trimmed();
}

bool IsLargeValueType(const QString &type)
{
    return TemplateRows(QStringLiteral("select 大小额类型 from ibpsList where ibpstype = ?"), {type})
               .firstValue()
               .trimmed() == QStringLiteral("1");
}

QString ReceiptWorkDate(const QString &type)
{
    return GetParam(IsLargeValueType(type) ? kHvpsWorkDate : kBepsWorkDate);
}

namespace {

qlonglong numberOr1(const QString &text)
{
    bool ok = false;
    const qlonglong n = text.trimmed().toLongLong(&ok);
    return ok ? n : 1;
}

} // namespace

QString AdvanceReceiptCounter(const QString &value)
{
    // Up to 10 characters the whole value is one number: "abc" counts as 1 and is stored as 2.
    if (value.size() <= 10)
        return QString::number(numberOr1(value) + 1);
    // Longer values keep their front: "AB0000000099" becomes "AB0000000100". A tail of 9999999999
    // grows to 11 digits, since rightJustified does not cut.
    const QString head = value.left(value.size() - 10);
    return head + QString::number(numberOr1(value.right(10)) + 1).rightJustified(10, QLatin1Char('0'));
}

QString TakeReceiptCounter(const QString &counterName)
{
    if (counterName.isEmpty())
        return {};
    const QString value = GetParam(counterName);
    if (value.isEmpty())
        return {};
    // The value handed out is the one before the advance.
    SetParam(counterName, AdvanceReceiptCounter(value));
    return value;
}

QString TakeDatedReceiptCounter(const QString &counterName, const QString &type, int width)
{
    if (counterName.isEmpty())
        return {};
    const QString counter = GetParam(counterName);
    // The counter is advanced even when empty: it reads as 1, is stored as 2, and the work date
    // followed by zeros only is handed out. For example, "7" with width 12 gives the work date
    // then 000000000007, and 8 is stored.
    SetParam(counterName, QString::number(numberOr1(counter) + 1));
    return ReceiptWorkDate(type) + counter.rightJustified(width, QLatin1Char('0'));
}

void AppendElement(QString &out, const QString &tag, const QString &value, const QString &attributes)
{
    out += QLatin1Char('<');
    out += tag;
    if (!attributes.isEmpty()) {
        out += QLatin1Char(' ');
        out += attributes;
    }
    out += QLatin1Char('>');
    out += value;
    out += QLatin1String("</");
    out += tag;
    out += QLatin1Char('>');
}

QString XmlText(const QString &value)
{
    QString out;
    out.reserve(value.size());
    // Each character is checked once against the input, so the entities written are never escaped
    // again; the apostrophe is left as it is.
    for (const QChar c : value) {
        if (c == QLatin1Char('&'))
            out += QStringLiteral("&amp;");
        else if (c == QLatin1Char('<'))
            out += QStringLiteral("&lt;");
        else if (c == QLatin1Char('>'))
            out += QStringLiteral("&gt;");
        else if (c == QLatin1Char('"'))
            out += QStringLiteral("&quot;");
        else
            out += c;
    }
    return out;
}

QString ReceivedElement(const QString &received, const QString &name)
{
    // Works on a copy, so whatever GetXmlElementText does to its argument leaves the received text
    // as it is.
    QString copy = received;
    return GetXmlElementText(copy, name);
}

QString TextAfterMarker(const QString &text, const QString &marker, int count)
{
    const qsizetype at = text.indexOf(marker);
    if (at < 0)
        return {};
    // mid clips at the end, so fewer than count characters come back when the text ends sooner.
    return text.mid(at + marker.size(), count);
}
