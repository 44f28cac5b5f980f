#pragma once

#include <QString>

// Building SQL text and working with "|"-joined lists.

// Encloses the text in single quotes and doubles every quote inside it.
QString QuoteSql(const QString &text);

// Part before / after the first "|"; empty when the text holds no "|".
QString ListHead(const QString &text);
QString ListTail(const QString &text);

// Puts the "|"-separated values into the "%s" places of the template in
// order. Values beyond the last "%s" are dropped; "%s" beyond the last value
// stay. Nothing is quoted.
QString FillPlaceholders(const QString &templateText, const QString &values);

// FillPlaceholders with every value passed through QuoteSql first: the
// statement shapes of the system with outside values kept as plain data.
QString FormatSql(const QString &templateText, const QStringList &values);
