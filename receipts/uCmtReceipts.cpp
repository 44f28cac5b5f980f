/*
 * Builds the three first-generation CMT receipts from database templates. Each public entry point
 * passes BuildCmtReceipt a kind record naming its code, its header suffixes and the function that
 * turns one cmtINFORe row into a field. BuildCmtReceipt concatenates the cmtHEADRe header values,
 * a "{3:" block of those fields and a closing "{C:" block, then stores the result in
 * context.receiptText. The helpers read only the received text, the row in hand and the settings.
 */
#include "receipts/uCmtReceipts.h"

#include "base/uClock.h"
#include "data/uCommonFunc.h"
#include "receipts/uReceiptHeader.h"
#include "receipts/uReceiptLookup.h"

#include <functional>

namespace {

// What differs between the three receipts: the suffixes of the header
// identifiers ("5" and "7") and how a field row is made.
struct TCmtReceiptKind
{
    // Message code: returned for header method 6 and bound as cmtCODE when the field rows are
    // selected.
    QString code;
    QString suffix5;
    QString suffix7; // empty: "7" is the received reference identifier
    // Makes one field row; each kind supplies Field253, Field910 or Field920, which choose the
    // output by the row's 特殊标记.
    std::function<QString(const QString &received, const TRowSet &rows, int row, const TBusinessSet &settings)> field;
};

QString Field(const QString &tag, const QString &value)
{
    // Example: tag "C42" and value "ABC" give ":C42:ABC".
    return QLatin1Char(':') + tag + QLatin1Char(':') + value;
}

// A field of the received text copied with the row's length: ":TAG:" and the
// `长度` characters after the first "TAG:"; nothing when the tag is missing.
QString CopiedField(const QString &received, const TRowSet &rows, int row)
{
    const QString tag = rows.value(row, QStringLiteral("TAG")).trimmed();
    if (tag.isEmpty())
        return {};
    const qsizetype at = received.indexOf(tag + QLatin1Char(':'));
    if (at < 0)
        return {};
    // A negative length is clamped to 0, giving ":TAG:" with no value; a length running past the
    // end yields what is left, as QString::mid does. Example: tag "32A", length 6 and received
    // "..32A:CNY100.." give ":32A:CNY100".
    const int length = rows.intValue(row, QStringLiteral("长度"));
    return Field(tag, received.mid(at + tag.size() + 1, qMax(0, length)));
}

QString Mark(const TRowSet &rows, int row)
{
    return rows.value(row, QStringLiteral("特殊标记")).trimmed();
}

QString Field253(const QString &received, const TRowSet &rows, int row, const TBusinessSet &settings)
{
    const QString mark = Mark(rows, row);
    if (mark == QStringLiteral("2"))
        return Field(QStringLiteral("52A"), TextAfterMarker(received, QStringLiteral("52A:"), 12));
    if (mark == QStringLiteral("3"))
        return Field(QStringLiteral("C42"), settings.ProcessCode(QStringLiteral("253")));
    // An unrecognised mark falls back to copying the row's own tag from the received text.
    return CopiedField(received, rows, row);
}

QString Field910(const QString &received, const TRowSet &rows, int row, const TBusinessSet &settings)
{
    const QString mark = Mark(rows, row);
    if (mark == QStringLiteral("3"))
        return Field(QStringLiteral("C42"), settings.ProcessCode(QStringLiteral("910")));
    // Mark "2" formats the row's default value with its pattern instead of reading the received
    // text.
    if (mark == QStringLiteral("2"))
        return Field(QStringLiteral("72A"),
                     FormatByPattern(rows.value(row, QStringLiteral("默认值")), rows.value(row, QStringLiteral("格式"))));
    return CopiedField(received, rows, row);
}

QString Field920(const QString &received, const TRowSet &rows, int row, const TBusinessSet &settings)
{
    // Computed once per row; marks "1" and "9" both use it.
    const QString today = Clock::now().date().toString(QStringLiteral("yyyyMMdd"));
    const QString defaultValue = rows.value(row, QStringLiteral("默认值"));
    const QString mark = Mark(rows, row);
    if (mark == QStringLiteral("1"))
        return Field(QStringLiteral("30A"), today);
    if (mark == QStringLiteral("2"))
        return Field(QStringLiteral("C36"), ReceivedSlice(received, 31, 12));
    if (mark == QStringLiteral("3"))
        return Field(QStringLiteral("C37"), ReceivedSlice(received, 19, 12));
    if (mark == QStringLiteral("4"))
        return Field(QStringLiteral("02D"), ReceivedSlice(received, 12, 3));
    if (mark == QStringLiteral("5"))
        return Field(QStringLiteral("CCO"), ReceivedSlice(received, 19, 12));
    if (mark == QStringLiteral("6"))
        return Field(QStringLiteral("30I"), TextAfterMarker(received, QStringLiteral("30E:"), 8));
    if (mark == QStringLiteral("7"))
        return Field(QStringLiteral("0BE"), TextAfterMarker(received, QStringLiteral("0BD:"), 8));
    if (mark == QStringLiteral("8"))
        return Field(QStringLiteral("BS1"), defaultValue);
    if (mark == QStringLiteral("9"))
        return Field(QStringLiteral("BS2"), today);
    if (mark == QStringLiteral("a"))
        return Field(QStringLiteral("BS3"), settings.ProcessCode(QStringLiteral("000")));
    if (mark == QStringLiteral("b"))
        return Field(QStringLiteral("CIB"), defaultValue);
    if (mark == QStringLiteral("c"))
        return Field(QStringLiteral("C42"), settings.ProcessCode(QStringLiteral("920")));
    // Marks other than "1" to "9" and "a" to "c" add nothing, so such a row is dropped rather than
    // copied as in Field253 and Field910.
    return {};
}

QString HeaderValue(const TCmtReceiptKind &kind, const QString &received, const QString &stamp, const TRowSet &rows,
                    int row)
{
    // Each header row contributes one value with no separator; method codes other than those
    // tested fall back to the row's default value formatted with its pattern.
    const QString method = rows.value(row, QStringLiteral("取值方法")).trimmed();
    if (method == QStringLiteral("1"))
        return ReceivedSlice(received, 31, 12);
    if (method == QStringLiteral("2"))
        return ReceivedSlice(received, 19, 12);
    if (method == QStringLiteral("5"))
        return stamp + kind.suffix5;
    // With an empty suffix7 (the 910 kind), method 7 copies a slice of the received text;
    // otherwise it is the stamp plus the suffix.
    if (method == QStringLiteral("7"))
        return kind.suffix7.isEmpty() ? ReceivedSlice(received, 65, 20) : stamp + kind.suffix7;
    if (method == QStringLiteral("6"))
        return kind.code;
    if (method == QStringLiteral("d"))
        return ReceivedSlice(received, 85, 8);
    if (method == QStringLiteral("s"))
        return ReceivedSlice(received, 11, 1);
    return FormatByPattern(rows.value(row, QStringLiteral("默认值")), rows.value(row, QStringLiteral("格式")));
}

QString BuildCmtReceipt(TReceiptContext &context, const QString &received, const TCmtReceiptKind &kind)
{
    // The settings are reloaded on every build, before the stamp is taken and any row is read.
    context.settings.LoadReceiptSettings();
    // yyyymmddhhnnsszzz: 17 digits.
    const QString stamp = Clock::now().toString(QStringLiteral("yyyyMMddhhmmsszzz"));
    QString text;
    const TRowSet header = TemplateRows(QStringLiteral("select * from cmtHEADRe order by 顺序"));
    for (int i = 0; i < header.rowCount(); ++i)
        text += HeaderValue(kind, received, stamp, header, i);
    text += QStringLiteral("{3:");
    const TRowSet fields =
        TemplateRows(QStringLiteral("select * from cmtINFORe where cmtCODE = ? order by 顺序"), {kind.code});
    for (int i = 0; i < fields.rowCount(); ++i)
        text += kind.field(received, fields, i, context.settings);
    // The trailer closes the "{3:" block and adds a fresh identifier, so two builds from the same
    // input differ.
    text += QStringLiteral("}{C:") + NewGuidText() + QLatin1Char('}');
    // Replaces, rather than appends to, whatever receipt text the context held.
    context.receiptText = text;
    return text;
}

} // namespace

QString BuildCmtReceipt253(TReceiptContext &context, const QString &received)
{
    return BuildCmtReceipt(context, received, {QStringLiteral("253"), QStringLiteral("001"), QStringLiteral("002"), Field253});
}

QString BuildCmtReceipt910(TReceiptContext &context, const QString &received)
{
    // No suffix7, so header method 7 copies from the received text instead of using the stamp.
    return BuildCmtReceipt(context, received, {QStringLiteral("910"), QStringLiteral("003"), QString(), Field910});
}

QString BuildCmtReceipt920(TReceiptContext &context, const QString &received)
{
    return BuildCmtReceipt(context, received, {QStringLiteral("920"), QStringLiteral("005"), QStringLiteral("006"), Field920});
}
