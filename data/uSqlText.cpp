/*
 * Builds SQL text by putting values into "%s" places in turn, and splits "|"-joined lists at their
 * first bar. FillPlaceholders and FormatSql share fillInOrder and differ only in whether each
 * value is quoted first.
 */
#include "data/uSqlText.h"

#include <QStringList>

QString QuoteSql(const QString &text)
{
    QString quoted = text;
    // Doubling each quote keeps the text inside one literal: it's becomes 'it''s'.
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

QString ListHead(const QString &text)
{
    const qsizetype bar = text.indexOf(QLatin1Char('|'));
    return bar < 0 ? QString() : text.left(bar);
}

QString ListTail(const QString &text)
{
    const qsizetype bar = text.indexOf(QLatin1Char('|'));
    return bar < 0 ? QString() : text.mid(bar + 1);
}

namespace {

QString fillInOrder(const QString &templateText, const QStringList &values)
{
    QString out;
    qsizetype from = 0;
    qsizetype next = 0;
    while (next < values.size()) {
        // The search runs over the template, not the output, so a "%s" inside a value is never
        // replaced.
        const qsizetype at = templateText.indexOf(QStringLiteral("%s"), from);
        if (at < 0)
            break;
        out += templateText.mid(from, at - from);
        out += values[next++];
        from = at + 2;
    }
    out += templateText.mid(from);
    return out;
}

} // namespace

QString FillPlaceholders(const QString &templateText, const QString &values)
{
    return fillInOrder(templateText, values.split(QLatin1Char('|')));
}

QString FormatSql(const QString &templateText, const QStringList &values)
{
    QStringList quoted;
    quoted.reserve(values.size());
    for (const QString &value : values)
        quoted << QuoteSql(value);
    return fillInOrder(templateText, quoted);
}
