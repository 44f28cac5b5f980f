#pragma once

#include "transport/uStoreSql.h"

#include <QList>
#include <QString>
#include <memory>

// The field values of a stored message: one value row per ibpsDetail
// template row of its type, read from the text in template order.

// What the value reader needs of one template row.
struct TDetailTemplateRow
{
    QString tag;  // element name, or literal markup for kind 1
    int kind = 0; // 1: markup row, gives no value
    QString mark; // 特殊标记, trimmed; "7": element with an attribute
    int order = 0; // 顺序
};

// One value row as stored in rcvdetail / snddetail.
struct TDetailValue
{
    QString tag;
    QString value;
    QString addValue; // attribute form, e.g. Ccy="%s"|CNY
    int order = 0;
};

using TDetailTemplate = QList<TDetailTemplateRow>;

namespace DetailRows {

// The template rows of a message number, read once and kept (they are
// read-only); shared by every thread. Throws TDbError when they cannot be read.
std::shared_ptr<const TDetailTemplate> Template(const QString &type);
void ClearTemplateCache();

// Reads the value of every non-markup template row from the text. Markup
// rows move the reading position past their first occurrence; each element
// read consumes the text up to its end, so repeated elements give successive
// values. Messages 124, 128, 132 and 134 read their attribute elements from
// a separate copy of the whole text.
QList<TDetailValue> ReadValues(const QString &text, const QString &type, const TDetailTemplate &rows);

// Writes the value rows of the stored message `id` into the store's detail table.
void Write(const TStoreTables &tables, qint64 id, const QString &text, const QString &type);

} // namespace DetailRows
