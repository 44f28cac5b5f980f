#pragma once

#include "data/uRowSet.h"
#include "receipts/uReceiptContext.h"
#include "receipts/uReconciliationRequest.h"

#include <QHash>
#include <QString>
#include <functional>

// The walk shared by every reconciliation reply: its header block and its
// body lines from template rows that carry 循环体 (list marker) and oldtag.

// Where a reply puts a list on a literal row whose 循环体 names it.
enum class TListPlacement {
    None,         // literal rows are written as they are
    InsteadOfTag, // the list replaces the row's text; an empty list drops the row
    AfterTag,     // the list follows the row's text
};

struct TReplyBody
{
    QHash<QString, QString> tagValues; // tag rules: element name -> value
    std::function<QString(const QString &oldtag)> oldTagValue;
    QHash<QString, QString> lists; // 循环体 -> list text
    TListPlacement placement = TListPlacement::None;
};

// The reply's template rows in 顺序 order from ibpsdetail or ibpsReturn.
TRowSet ReplyTemplateRows(const QString &table, const QString &replyType);

// The header block of a reply: OrigSender from the bank parameter
// `senderParameter` (trimmed, then the row's 格式) or, when that is empty,
// the request's OrigReceiver; the request's sender and receiver swapped;
// MesgType `mesgType` and five blanks; every other row by its value method.
void BuildReplyHeader(TReceiptContext &context, const QString &replyType, const TRequestHeader &request,
                      const QString &senderParameter, const QString &mesgType);

// Appends one line per written template row and then "</Document>".
void AppendReplyBody(TReceiptContext &context, const QString &replyType, const TRowSet &rows, const TReplyBody &body);
