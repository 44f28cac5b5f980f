#pragma once

#include "data/uRowSet.h"
#include "receipts/uReceiptContext.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

// The rules that fill the body rows of a receipt (ibpsReturn rows): small
// value sources keyed by a row's tag or by its special mark, combined per
// receipt type in a table instead of one hand-written builder per type.

// What a rule sees: the receipt being built, the received text, the status
// code chosen for this receipt and the template row.
struct TRuleInput
{
    TReceiptContext &context;
    const QString &received;
    const QString &receiptType;
    const QString &statusCode;
    const TRowSet &rows;
    int row;
    // The row's tag, trimmed, when the walk has read it already.
    const QString *tag = nullptr;

    QString Tag() const;
    QString Default() const;
    QString Column(const QString &name) const;
};

// A rule's result: a value V written as "<TAG>V</TAG>", or a whole element
// (or nothing) written as it is after the indent.
struct TRuleValue
{
    QString text;
    bool wholeElement = false;
};

// A rule gives no result (std::nullopt) when it does not apply to the row;
// the next rule of the same key, or the fallback, is tried then.
using TRule = std::function<std::optional<TRuleValue>(const TRuleInput &)>;

struct TKeyedRule
{
    QString key; // a tag, or a special mark
    TRule rule;
};
using TRuleList = QList<TKeyedRule>;

struct TRowRules
{
    QString evaluatorType; // receipt type given to TemplateElementValue
    TRuleList markOverrides;
    TRuleList tagRules;
};

// The shared row walk: for each row one line of indent units and
//  - KIND 1: the row's tag text as it is;
//  - a special mark other than empty and "0": the member's override of that
//    mark, else TemplateElementValue;
//  - else the first tag rule for the row's tag, else the row's 默认值;
// each followed by the line end, appended to context.receiptText.
void WalkReceiptRows(TReceiptContext &context, const QString &received, const QString &receiptType,
                     const QString &statusCode, const TRowSet &rows, const TRowRules &rules);

// "select * from ibpsReturn where ibpstype = T" + filter + " order by 顺序".
TRowSet ReceiptTemplateRows(const QString &templateType, const QString &filter);

// Row filters of the receipt templates. A row whose ListGroup is empty
// belongs to every form.
inline const QString kAllRows = QString();
inline const QString kWithoutGroup1 = QStringLiteral(" and (ListGroup is null or ListGroup <> 1)");
inline const QString kWithoutGroup2 = QStringLiteral(" and (ListGroup is null or ListGroup <> 2)");

// --- Rule sources ----------------------------------------------------------
namespace Rule {

TRule Fixed(const QString &value);
TRule RowDefault();
TRule Received(const QString &element);
// The received message's identifier: its MsgId, or its Id when it has no
// MsgId (a message whose group header is an Assgnmt, such as the 411).
TRule ReceivedMessageId();
// Characters of the received header block, trimmed (AsIs: untrimmed), as
// element content (XmlText): the header is plain text and may hold & or <.
TRule ReceivedHeader(int first, int count);
TRule ReceivedHeaderAsIs(int first, int count);
TRule StatusCode();
// A processing code of the settings, trimmed.
TRule ProcessCode(const QString &code);
// The chosen status text of the settings up to its ":".
TRule ChosenStatusCode(const QString &code);
TRule AfterMarker(const QString &marker, int count);
// The received amount element <NAME Ccy="CNY">..</NAME> copied whole, every
// `from` in it replaced by `to` (when `from` is given).
TRule AmountCopy(const QString &element, const QString &from = {}, const QString &to = {});
// The received CtrlSum element without its currency attribute, renamed
// OrgnlCtrlSum.
TRule OriginalControlSum();
// A work date parameter as yyyy-mm-dd; the row's 默认值 when it is not 8
// characters long.
TRule WorkDateDashed(const QString &parameter);
// The work date of the received message's type (header positions 64 to 66:
// 大额工作日 for a large-value type, else 小额工作日) as yyyy-mm-dd; the row's
// 默认值 when it is not 8 characters long.
TRule ReceivedTypeWorkDate();
TRule TodayDashed();
// First four characters of the received MesgType, trimmed, upper case.
TRule SystemCode();
// Field number n of the stored received message (StoredFieldValue).
TRule StoredField(int orderNo);
// An empty line (indent only).
TRule IndentOnly();
// The rule only for rows whose 要素名称 is `name`.
TRule ForElementName(const QString &name, TRule rule);
// Dispatches on the row's tag; a tag not listed gives `otherwise`.
TRule ByTag(const TRuleList &rules, TRule otherwise);

} // namespace Rule

// The rules that copy the received header into 603, 604 and the 900 of
// template '333': OrigSndr, OrigSndDt, OrgnlMsgId, OrgnlInstgPty, OrgnlMT,
// MsgId and MsgRefId.
TRuleList HeaderCopyRules();
