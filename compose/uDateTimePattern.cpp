/*
 * Expands a date-time pattern for one moment by walking it from left to right. Quoted text is
 * copied literally, each run of a token letter becomes a date or time field, and any other
 * character is copied as it is. The last token letter seen decides whether m means month or
 * minutes. Only letters that produce a field update it, so separators between tokens do not reset
 * it.
 */
#include "compose/uDateTimePattern.h"

namespace {

QString padded(int value, int width)
{
    return QString::number(value).rightJustified(width, QLatin1Char('0'));
}

// Length of the run of the same letter (case-insensitive) starting at i.
qsizetype runLength(const QString &pattern, qsizetype i)
{
    const QChar c = pattern[i].toLower();
    qsizetype n = 1;
    while (i + n < pattern.size() && pattern[i + n].toLower() == c)
        ++n;
    return n;
}

} // namespace

QString FormatDateTimePattern(const QString &pattern, const QDateTime &at)
{
    const QDate date = at.date();
    const QTime time = at.time();
    QString out;
    QChar lastToken;
    qsizetype i = 0;
    while (i < pattern.size()) {
        const QChar c = pattern[i];
        if (c == u'"' || c == u'\'') {
            // An unclosed quote copies everything to the end of the pattern; i then lands past the
            // end, which ends the loop.
            const qsizetype close = pattern.indexOf(c, i + 1);
            const qsizetype end = close < 0 ? pattern.size() : close;
            out += pattern.mid(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        const QChar lower = c.toLower();
        const qsizetype run = runLength(pattern, i);
        qsizetype used = run;
        switch (lower.unicode()) {
        case u'y':
            // Four or more y take exactly four letters and give the full year (2013); fewer give
            // the last two digits, so 2005 becomes "05".
            if (run >= 4) {
                out += padded(date.year(), 4);
                used = 4;
            } else {
                out += padded(date.year() % 100, 2);
                used = qMin<qsizetype>(run, 2);
            }
            break;
        case u'm': {
            used = qMin<qsizetype>(run, 2);
            // In "hh:mm" the colon leaves lastToken at h, so mm gives minutes; in "yyyy-mm" it
            // gives the month.
            const bool minutes = lastToken == u'h';
            const int value = minutes ? time.minute() : date.month();
            out += used == 2 ? padded(value, 2) : QString::number(value);
            break;
        }
        case u'd':
            used = qMin<qsizetype>(run, 2);
            out += used == 2 ? padded(date.day(), 2) : QString::number(date.day());
            break;
        case u'h':
            used = qMin<qsizetype>(run, 2);
            out += used == 2 ? padded(time.hour(), 2) : QString::number(time.hour());
            break;
        case u'n':
            used = qMin<qsizetype>(run, 2);
            out += used == 2 ? padded(time.minute(), 2) : QString::number(time.minute());
            break;
        case u's':
            used = qMin<qsizetype>(run, 2);
            out += used == 2 ? padded(time.second(), 2) : QString::number(time.second());
            break;
        case u'z':
            used = run >= 3 ? 3 : 1;
            out += used == 3 ? padded(time.msec(), 3) : QString::number(time.msec());
            break;
        default:
            out += c;
            i += 1;
            continue;
        }
        lastToken = lower;
        i += used;
    }
    return out;
}
