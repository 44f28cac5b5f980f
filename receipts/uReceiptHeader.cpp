/*
 * Builds the header block of a receipt from template rows. BuildHeaderBlock walks the rows in
 * order and lets an override supply a row's value; otherwise FieldValue computes it by the row's
 * 取值方法. It then turns written backslash-r and backslash-n pairs into line breaks, appends the XML
 * declaration and the document's opening tag, and replaces context.receiptText. BuildReceiptHeader
 * supplies the override that swaps sender and receiver from fixed positions of the received text
 * and sets MesgType. Methods 5 and 8 advance stored counters, so each header built uses up running
 * numbers.
 */
#include "receipts/uReceiptHeader.h"

#include "base/uClock.h"
#include "base/uSettings.h"
#include "compose/uDateTimePattern.h"
#include "compose/uSerials.h"
#include "compose/uXmlDocument.h"
#include "data/uCommonFunc.h"
#include "data/uParams.h"
#include "receipts/uReceiptLookup.h"

namespace {

// Receipts whose OrigSender is a node taken from the received message
// instead of the simulator's own code.
const QStringList kNodeFromReceivedTypes = {
    QStringLiteral("124"), QStringLiteral("404"), QStringLiteral("412"), QStringLiteral("419"),
    QStringLiteral("397"), QStringLiteral("395"), QStringLiteral("128"), QStringLiteral("132"),
    QStringLiteral("134"), QStringLiteral("399")};

// The sender node of a business reply of type T.
QString ReplySenderNode(const QString &received, const QString &receiptType)
{
    // The three branches below cover exactly the ten types of kNodeFromReceivedTypes, so every
    // receipt whose OrigSender comes from the received message gets a node here. Other types get
    // empty text, which the caller does not use.
    static const QStringList receiverTypes = {QStringLiteral("124"), QStringLiteral("134"), QStringLiteral("412"),
                                              QStringLiteral("399")};
    static const QStringList instructedTypes = {QStringLiteral("404"), QStringLiteral("419"), QStringLiteral("395"),
                                                QStringLiteral("128"), QStringLiteral("132")};
    if (receiverTypes.contains(receiptType))
        return ReceivedSlice(received, 24, 14);
    if (instructedTypes.contains(receiptType))
        return ReceivedElement(received, QStringLiteral("InstdDrctPty"));
    if (receiptType == QStringLiteral("397"))
        return TextAfterMarker(received, QStringLiteral("/A01/"), 12);
    return {};
}

// The value of a "6" row: the first column of the first row of its query.
// The substituted values are written as SQL text, so their quotes are doubled.
QString QueryValue(const QString &sqlTemplate, const QString &receiptType)
{
    if (sqlTemplate.trimmed().isEmpty())
        return {};
    auto asSqlText = [](QString value) { return value.replace(QLatin1Char('\''), QStringLiteral("''")); };
    QString sql = sqlTemplate;
    sql.replace(QStringLiteral("{$CMTCODE}"), asSqlText(receiptType));
    sql.replace(QStringLiteral("{$PROFILE}"), asSqlText(Settings::CurrentProfile()));
    // This uses ReceiptRows, not TemplateRows, so the query runs afresh on each call, and a
    // failing query throws and ends the answer.
    return ReceiptRows(sql).firstValue();
}

} // namespace

QString ReceivedSlice(const QString &received, int first, int count)
{
    // Positions are 1-based: ReceivedSlice(text, 24, 14) returns indices 23 to 36. mid clips a
    // slice that runs past the end, so the result may be shorter than count.
    if (first < 1 || count <= 0 || first > received.size())
        return {};
    return received.mid(first - 1, count);
}

namespace {

// Where the header rows keep what a header field is made of.
struct THeaderColumns
{
    // Column positions are looked up once per row set and reused for every row.
    explicit THeaderColumns(const TRowSet &rows)
        : eName(rows.fieldIndex(QStringLiteral("EName"))),
          method(rows.fieldIndex(QStringLiteral("取值方法"))),
          argument(rows.fieldIndex(QStringLiteral("取值方法参数"))),
          format(rows.fieldIndex(QStringLiteral("格式"))),
          defaultValue(rows.fieldIndex(QStringLiteral("默认值")))
    {
    }

    int eName;
    int method;
    int argument;
    int format;
    int defaultValue;
};

QString FieldValue(const QString &receiptType, const TRowSet &rows, int row, const THeaderColumns &columns)
{
    const QString method = rows.value(row, columns.method).trimmed();
    const QString format = rows.value(row, columns.format);

    // The argument is used untrimmed here, as the query text itself; the other methods trim it
    // first.
    if (method == u"6")
        return FormatByPattern(QueryValue(rows.value(row, columns.argument), receiptType), format);
    const QString argument = rows.value(row, columns.argument).trimmed();
    if (method == u"1")
        return FormatByPattern(GetParam(argument), format);
    // For a running number, the stored value is returned and replaced by IncrementCounterText of
    // it. An empty name or empty counter gives empty text, and no format is applied.
    if (method == u"5") {
        if (argument.isEmpty())
            return {};
        const QString value = GetParam(argument);
        if (value.isEmpty())
            return {};
        SetParam(argument, IncrementCounterText(value));
        return FormatByPattern(value, format);
    }
    // A dated running number with a 12-digit counter: the work date of the receipt type followed
    // by the zero-padded counter.
    if (method == u"8")
        return FormatByPattern(TakeDatedReceiptCounter(argument, receiptType, 12), format);
    // With a single t or T, the argument is a date-time pattern filled from the current clock.
    if (method.size() == 1 && (method.front() == QLatin1Char('t') || method.front() == QLatin1Char('T')))
        return FormatByPattern(FormatDateTimePattern(argument, Clock::now()), format);
    // Any other method, including an empty one, falls back to the row's 默认值.
    return FormatByPattern(rows.value(row, columns.defaultValue), format);
}

// "\\r" and "\\n" written as two characters become CR and LF, in one pass.
void WriteLineBreaks(QString &text)
{
    // Rewrites in place. The write position never passes the read position, because each written
    // character consumes at least one read character. For example, a, backslash, n, b (four
    // characters) becomes a, LF, b and is truncated to three. A backslash that ends the text or
    // precedes another character is copied as it is.
    qsizetype from = text.indexOf(QLatin1Char('\\'));
    if (from < 0)
        return;
    qsizetype to = from;
    for (; from < text.size(); ++from) {
        const QChar c = text.at(from);
        if (c == QLatin1Char('\\') && from + 1 < text.size()) {
            const QChar next = text.at(from + 1);
            if (next == QLatin1Char('r') || next == QLatin1Char('n')) {
                text[to++] = next == QLatin1Char('r') ? QLatin1Char('\r') : QLatin1Char('\n');
                ++from;
                continue;
            }
        }
        text[to++] = c;
    }
    text.truncate(to);
}

} // namespace

QString HeaderFieldValue(const QString &receiptType, const TRowSet &rows, int row)
{
    return FieldValue(receiptType, rows, row, THeaderColumns(rows));
}

QString BuildHeaderBlock(TReceiptContext &context, const QString &table, const QString &receiptType,
                         const THeaderOverride &override)
{
    // Read through TemplateRows, so the header rows are kept between receipts while the table is
    // unchanged.
    const TRowSet rows = TemplateRows(QStringLiteral("select * from ") + table + QStringLiteral(" order by 顺序"));
    const THeaderColumns columns(rows);
    QString header;
    header.reserve(512);
    QString mesgType;
    bool hasMesgType = false;
    for (int i = 0; i < rows.rowCount(); ++i) {
        const QString eName = rows.value(i, columns.eName).trimmed();
        std::optional<QString> value;
        // An override may return an empty string as a real value; only std::nullopt falls back to
        // FieldValue.
        if (override)
            value = override(eName, rows, i);
        const QString text = value ? *value : FieldValue(receiptType, rows, i, columns);
        // The trimmed value is kept for the opening tag; with several MesgType rows the last one
        // wins.
        if (eName == u"MesgType") {
            mesgType = text.trimmed();
            hasMesgType = true;
        }
        header += text;
    }
    // Runs before the declaration is appended, over override values as well as template values.
    WriteLineBreaks(header);
    // The document's namespace names the type the header's MesgType names.
    if (!hasMesgType)
        mesgType = MessageTypeName(receiptType);
    header += QLatin1String("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    header += context.lineEnd;
    header += DocumentOpenTag(mesgType);
    header += context.lineEnd;
    context.receiptText = header;
    return header;
}

void BuildReceiptHeader(TReceiptContext &context, const QString &received, const QString &receiptType)
{
    // Computed once before the walk rather than inside the override for every row.
    const QString senderNode = ReplySenderNode(received, receiptType);
    const QString typeName = MessageTypeName(receiptType);
    const bool is990 = receiptType == QStringLiteral("990");
    const bool nodeFromReceived = kNodeFromReceivedTypes.contains(receiptType);
    const QString pad14 = QStringLiteral("%-14s");

    // The override captures by reference and is only called inside BuildHeaderBlock, so the
    // captured locals outlive every call.
    BuildHeaderBlock(context, QStringLiteral("ibpsHEAD"), receiptType,
                     [&](const QString &eName, const TRowSet &, int) -> std::optional<QString> {
                         if (eName == QStringLiteral("OrigSender")) {
                             // The 990 copies received characters 24 to 37. Other receipts use the
                             // reply node or the local code, formatted with the %-14s pattern.
                             if (is990)
                                 return ReceivedSlice(received, 24, 14);
                             return FormatByPattern(nodeFromReceived ? senderNode : Settings::LocalCode(), pad14);
                         }
                         // Sender and receiver swap: OrigSenderSID comes from characters 38 to 41,
                         // OrigReceiver from 6 to 19 and OrigReceiverSID from 20 to 23 of the
                         // received text.
                         if (eName == QStringLiteral("OrigSenderSID"))
                             return ReceivedSlice(received, 38, 4);
                         if (eName == QStringLiteral("OrigReceiver"))
                             return ReceivedSlice(received, 6, 14);
                         if (eName == QStringLiteral("OrigReceiverSID"))
                             return ReceivedSlice(received, 20, 4);
                         // BuildHeaderBlock trims this value again, so the opening tag uses the
                         // bare type name.
                         if (eName == QStringLiteral("MesgType"))
                             return typeName + QStringLiteral("     ");
                         return std::nullopt;
                     });
}
