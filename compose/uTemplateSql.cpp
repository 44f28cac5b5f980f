/*
 * Fills the placeholders of template-row SQL while tracking whether the scan is inside a quoted
 * literal or bracketed identifier, then runs the filled statement for one value.
 */
#include "compose/uTemplateSql.h"

#include "data/uDM.h"
#include "data/uSqlText.h"

QString FillTemplateSql(const QString &sql, const TTemplateValues &values)
{
    QString out;
    QChar open; // quote character of the literal or identifier we are in
    qsizetype i = 0;
    while (i < sql.size()) {
        bool replaced = false;
        // The first listed placeholder that matches here wins, so if one placeholder is a prefix
        // of another, the longer must come first in values; empty placeholders are skipped.
        for (const auto &[placeholder, value] : values) {
            if (placeholder.isEmpty() || !QStringView(sql).mid(i).startsWith(placeholder))
                continue;
            if (open.isNull()) {
                out += QuoteSql(value);
            } else {
                const QChar close = open == u'[' ? QChar(u']') : open;
                QString escaped = value;
                // Doubling the closing character keeps the value inside: O'Neil within '...'
                // becomes O''Neil, and a]b within [...] becomes a]]b.
                escaped.replace(close, QString(2, close));
                out += escaped;
            }
            i += placeholder.size();
            replaced = true;
            break;
        }
        if (replaced)
            continue;
        const QChar c = sql[i];
        out += c;
        ++i;
        if (open.isNull()) {
            if (c == u'\'' || c == u'"' || c == u'[')
                open = c;
        } else {
            const QChar close = open == u'[' ? QChar(u']') : open;
            if (c == close) {
                // A doubled close such as '' is an escaped quote, so both are copied and the
                // literal stays open.
                if (i < sql.size() && sql[i] == close) { // doubled: still inside
                    out += sql[i];
                    ++i;
                } else {
                    open = QChar();
                }
            }
        }
    }
    return out;
}

QString TemplateSqlValue(const QString &sql, const TTemplateValues &values)
{
    if (sql.trimmed().isEmpty())
        return QString();
    const QString filled = FillTemplateSql(sql, values);
    TRowSet rows;
    if (!OpenQuery(filled, rows))
        throw TDbError(QStringLiteral("EDatabaseError"), QStringLiteral("模板SQL语句执行失败：") + filled);
    return rows.firstValue();
}
