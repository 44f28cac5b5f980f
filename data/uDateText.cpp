/*
 * Converts eight-character dates to dashed form and dashed dates to slashed form, and formats the
 * current time as an eight-digit stamp.
 */
#include "data/uDateText.h"

#include "base/uClock.h"

QString Date8ToDashed(const QString &text)
{
    if (text.size() != 8)
        return QString();
    return text.left(4) + QLatin1Char('-') + text.mid(4, 2) + QLatin1Char('-') + text.mid(6, 2);
}

QString DashedToSlashed(const QString &text)
{
    if (text.size() > 10)
        return QStringLiteral("2013/01/01");
    QString slashed = text;
    slashed.replace(QLatin1Char('-'), QLatin1Char('/'));
    return slashed;
}

// For example, 14:05:09.123 formats as "140509123" and is cut to "14050912".
QString TimeStamp8()
{
    // "hh" without an AM/PM marker is the 24-hour clock.
    return Clock::now().time().toString(QStringLiteral("hhmmsszzz")).left(8);
}
