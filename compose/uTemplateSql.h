#pragma once

#include <QList>
#include <QPair>
#include <QString>

// SQL statements held in template rows. Their text is template data and runs
// as written; the values put into their placeholders ("{$CMTCODE}",
// "{$PROFILE}") enter only as data: inside a quoted literal the value's quote
// characters are doubled, outside one the value is written as a quoted
// literal. No value can end a literal or add to the statement.

using TTemplateValues = QList<QPair<QString, QString>>;

QString FillTemplateSql(const QString &sql, const TTemplateValues &values);

// Runs the filled statement and gives the first column of its first row;
// empty for an empty statement or no row. A failing query throws TDbError.
QString TemplateSqlValue(const QString &sql, const TTemplateValues &values);
