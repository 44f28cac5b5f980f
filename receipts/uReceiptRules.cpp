/*
 * Implements the rule input accessors, the shared template row walk, and the Rule factories.
 * WalkReceiptRows goes through the template rows in query order. For each row it chooses the raw
 * tag text, a mark override or AppendTemplateElement, a tag rule, or the row's default, and
 * appends one line to context.receiptText. Rules are std::function closures that capture their
 * parameters by value. Most wrap a string source through Value, written as <TAG>V</TAG>, or
 * through WholeElement, written verbatim. FirstResult gives first-match order, so earlier entries
 * with a key shadow later ones.
 */
#include "receipts/uReceiptRules.h"

#include "base/uClock.h"
#include "data/uDateText.h"
#include "data/uParams.h"
#include "receipts/uReceiptHeader.h"
#include "receipts/uReceiptLookup.h"
#include "receipts/uReceivedFields.h"
#include "receipts/uTemplateElementValue.h"

QString TRuleInput::Column(const QString &name) const
{
    return rows.value(row, name);
}

QString TRuleInput::Tag() const
{
    // Uses the walk's already-trimmed tag when it was passed in, and otherwise reads and trims the
    // TAG column.
    return tag ? *tag : rows.value(row, QStringLiteral("TAG")).trimmed();
}

QString TRuleInput::Default() const
{
    return rows.value(row, QStringLiteral("默认值"));
}

namespace {

// A rule that returns nullopt hands on to the next entry with the same key. nullopt comes back
// only when no entry applies.
std::optional<TRuleValue> FirstResult(const TRuleList &rules, const QString &key, const TRuleInput &input)
{
    for (const TKeyedRule &entry : rules) {
        if (entry.key != key)
            continue;
        if (std::optional<TRuleValue> value = entry.rule(input))
            return value;
    }
    return std::nullopt;
}

void AppendWritten(QString &out, const QString &tag, const TRuleValue &value)
{
    // A whole-element value is appended verbatim, so an empty one leaves an indent-only line.
    // Otherwise AppendElement wraps the text in the row's tag.
    if (value.wholeElement)
        out += value.text;
    else
        AppendElement(out, tag, value.text);
}

} // namespace

void WalkReceiptRows(TReceiptContext &context, const QString &received, const QString &receiptType,
                     const QString &statusCode, const TRowSet &rows, const TRowRules &rules)
{
    const TTemplateColumns columns(rows);
    const int indentColumn = rows.fieldIndex(QStringLiteral("indent"));
    const int kindColumn = rows.fieldIndex(QStringLiteral("KIND"));
    const int defaultColumn = rows.fieldIndex(QStringLiteral("默认值"));
    QString &text = context.receiptText;
    // Reserves 64 characters per row. This only sets capacity and never changes the text.
    text.reserve(text.size() + qsizetype(rows.rowCount()) * 64);
    for (int i = 0; i < rows.rowCount(); ++i) {
        const QString tag = rows.value(i, columns.tag).trimmed();
        // The input refers to this iteration's locals, including tag, so it is valid only while
        // this row's rules run.
        const TRuleInput input{context, received, receiptType, statusCode, rows, i, &tag};
        const int indent = ColumnInt(rows, i, indentColumn);
        const QString mark = rows.value(i, columns.mark).trimmed();
        // A line is written whole or not at all: a rule that throws leaves
        // the text as it was before the line.
        const qsizetype lineStart = text.size();
        try {
            context.AppendIndent(text, indent);
            // KIND 1 rows are written as their raw tag text, with no wrapping and no rule lookup.
            if (rows.value(i, kindColumn).trimmed() == u"1") {
                text += tag;
            } else if (!mark.isEmpty() && mark != u"0") {
                if (const std::optional<TRuleValue> value = FirstResult(rules.markOverrides, mark, input))
                    AppendWritten(text, tag, *value);
                else
                    AppendTemplateElement(text, context, rules.evaluatorType, rows, i, columns);
            } else if (const std::optional<TRuleValue> value = FirstResult(rules.tagRules, tag, input)) {
                AppendWritten(text, tag, *value);
            } else {
                // No tag rule gave a value, so the row's 默认值 is written inside its tag.
                AppendElement(text, tag, rows.value(i, defaultColumn));
            }
            text += context.lineEnd;
        } catch (...) {
            // Removes the partial line, indent included, and rethrows. Lines written before it
            // stay in the text.
            text.truncate(lineStart);
            throw;
        }
    }
}

TRowSet ReceiptTemplateRows(const QString &templateType, const QString &filter)
{
    // The filter is pasted into the SQL as text after the bound type. For example, "124" with
    // kWithoutGroup1 queries "... ibpstype = ? and (ListGroup is null or ListGroup <> 1) order by
    // 顺序".
    return TemplateRows(QStringLiteral("select * from ibpsReturn where ibpstype = ?") + filter
                           + QStringLiteral(" order by 顺序"),
                       {templateType});
}

namespace Rule {

namespace {

TRule Value(std::function<QString(const TRuleInput &)> source)
{
    // Always returns a value, so an entry built this way is never skipped, and later entries with
    // the same key are never reached.
    return [source](const TRuleInput &input) -> std::optional<TRuleValue> { return TRuleValue{source(input)}; };
}

TRule WholeElement(std::function<QString(const TRuleInput &)> source)
{
    return [source](const TRuleInput &input) -> std::optional<TRuleValue> {
        return TRuleValue{source(input), true};
    };
}

} // namespace

TRule Fixed(const QString &value)
{
    return Value([value](const TRuleInput &) { return value; });
}

TRule RowDefault()
{
    return Value([](const TRuleInput &input) { return input.Default(); });
}

TRule Received(const QString &element)
{
    return Value([element](const TRuleInput &input) { return ReceivedElement(input.received, element); });
}

TRule ReceivedMessageId()
{
    return Value([](const TRuleInput &input) {
        const QString id = ReceivedElement(input.received, QStringLiteral("MsgId"));
        // Falls back to Id only when MsgId comes back empty.
        return id.isEmpty() ? ReceivedElement(input.received, QStringLiteral("Id")) : id;
    });
}

TRule ReceivedHeader(int first, int count)
{
    return Value([first, count](const TRuleInput &input) {
        // The slice is trimmed before escaping, so surrounding spaces are dropped.
        return XmlText(ReceivedSlice(input.received, first, count).trimmed());
    });
}

TRule ReceivedHeaderAsIs(int first, int count)
{
    return Value([first, count](const TRuleInput &input) {
        return XmlText(ReceivedSlice(input.received, first, count));
    });
}

TRule StatusCode()
{
    // The code is the one passed to the walk, so every StatusCode row of a receipt gets the same
    // value.
    return Value([](const TRuleInput &input) { return input.statusCode; });
}

TRule ProcessCode(const QString &code)
{
    return Value([code](const TRuleInput &input) { return input.context.settings.ProcessCode(code).trimmed(); });
}

TRule ChosenStatusCode(const QString &code)
{
    return Value([code](const TRuleInput &input) {
        const QString text = input.context.settings.StatusText(code);
        const qsizetype colon = text.indexOf(QLatin1Char(':'));
        // For example, "PR02:已付款" gives "PR02".
        return colon < 0 ? text : text.left(colon);
    });
}

TRule AfterMarker(const QString &marker, int count)
{
    return Value([marker, count](const TRuleInput &input) { return TextAfterMarker(input.received, marker, count); });
}

TRule AmountCopy(const QString &element, const QString &from, const QString &to)
{
    return WholeElement([element, from, to](const TRuleInput &input) {
        QString text = CopyAmountElement(input.received, element);
        // An empty from leaves the copied element unchanged. QString::replace renames every
        // occurrence.
        if (!from.isEmpty())
            text.replace(from, to);
        return text;
    });
}

TRule OriginalControlSum()
{
    return WholeElement([](const TRuleInput &input) {
        QString text = CopyAmountElement(input.received, QStringLiteral("CtrlSum"));
        // Removes that exact attribute text, then renames both tags. For example, <CtrlSum
        // Ccy="CNY">5.00</CtrlSum> becomes <OrgnlCtrlSum>5.00</OrgnlCtrlSum>.
        text.remove(QStringLiteral(" Ccy=\"CNY\""));
        text.replace(QStringLiteral("CtrlSum"), QStringLiteral("OrgnlCtrlSum"));
        return text;
    });
}

TRule WorkDateDashed(const QString &parameter)
{
    return Value([parameter](const TRuleInput &input) {
        const QString date = GetParam(parameter);
        // The parameter is read each time the rule runs. Any length other than 8, empty included,
        // gives the row's 默认值.
        return date.size() == 8 ? Date8ToDashed(date) : input.Default();
    });
}

TRule ReceivedTypeWorkDate()
{
    return Value([](const TRuleInput &input) {
        const QString date = ReceiptWorkDate(ReceivedSlice(input.received, 64, 3));
        return date.size() == 8 ? Date8ToDashed(date) : input.Default();
    });
}

TRule TodayDashed()
{
    // The clock's current date, not a work date parameter.
    return Value([](const TRuleInput &) { return Clock::now().date().toString(QStringLiteral("yyyy-MM-dd")); });
}

TRule SystemCode()
{
    return Value([](const TRuleInput &input) {
        return XmlText(ReceivedSlice(input.received, 59, 20).left(4).trimmed().toUpper());
    });
}

TRule StoredField(int orderNo)
{
    return Value([orderNo](const TRuleInput &input) {
        // The stored message is found through the received MsgId, so a message carrying only Id
        // gives an empty value here.
        return StoredFieldValue(ReceivedElement(input.received, QStringLiteral("MsgId")), orderNo);
    });
}

TRule IndentOnly()
{
    return WholeElement([](const TRuleInput &) { return QString(); });
}

TRule ForElementName(const QString &name, TRule rule)
{
    return [name, rule](const TRuleInput &input) -> std::optional<TRuleValue> {
        // For another 要素名称 it gives nullopt, so the next rule or the walk's fallback handles the
        // row.
        if (input.Column(QStringLiteral("要素名称")).trimmed() != name)
            return std::nullopt;
        return rule(input);
    };
}

TRule ByTag(const TRuleList &rules, TRule otherwise)
{
    return [rules, otherwise](const TRuleInput &input) -> std::optional<TRuleValue> {
        // Keyed by input.Tag(). The result of otherwise is returned as is, even when it is
        // nullopt.
        if (std::optional<TRuleValue> value = FirstResult(rules, input.Tag(), input))
            return value;
        return otherwise(input);
    };
}

} // namespace Rule

// Returns a new list on each call. Callers such as WithHeaderCopy put their own rules ahead of it.
TRuleList HeaderCopyRules()
{
    return {
        {QStringLiteral("OrigSndr"), Rule::ReceivedHeader(6, 14)},
        {QStringLiteral("OrigSndDt"), Rule::ReceivedHeaderAsIs(42, 8)},
        {QStringLiteral("OrgnlMsgId"), Rule::ReceivedMessageId()},
        {QStringLiteral("OrgnlInstgPty"), Rule::ReceivedHeader(6, 14)},
        {QStringLiteral("OrgnlMT"), Rule::ReceivedHeader(59, 20)},
        {QStringLiteral("MsgId"), Rule::ReceivedHeader(79, 20)},
        {QStringLiteral("MsgRefId"), Rule::ReceivedHeader(99, 20)},
    };
}
