/*
 * Hands out serial numbers for composed messages. Under sequence rule "0" each call consumes a
 * ParamInfo counter through GetParam and SetParam; under any other rule it returns TimeStamp8.
 */
#include "compose/uSerials.h"

#include "base/uSettings.h"
#include "data/uDateText.h"
#include "data/uParams.h"

bool CountersInParams()
{
    return Settings::SequenceRule() == QStringLiteral("0");
}

QString IncrementCounterText(const QString &value)
{
    // Short values lose their leading zeros: "0042" becomes "43". A value that is no number
    // becomes "1".
    if (value.size() <= 10)
        return QString::number(value.toLongLong() + 1);
    // Only the last 10 characters are counted: "AB0000000099" becomes "AB0000000100".
    const QString head = value.left(value.size() - 10);
    const qlonglong tail = value.right(10).toLongLong() + 1;
    return head + QString::number(tail).rightJustified(10, QLatin1Char('0'));
}

QString TakeCounterValue(const QString &counterName)
{
    if (!CountersInParams())
        return TimeStamp8();
    const QString value = GetParam(counterName);
    if (value.isEmpty())
        return QString();
    SetParam(counterName, IncrementCounterText(value));
    return value;
}

QString WorkDateOf(bool hvps)
{
    return GetParam(hvps ? kHvpsWorkDate : kBepsWorkDate);
}

QString TakePlainCounter(const QString &counterName)
{
    if (!CountersInParams())
        return TimeStamp8();
    const QString counter = GetParam(counterName);
    bool ok = false;
    const qlonglong n = counter.toLongLong(&ok);
    // The value read before the increment is what the caller gets. An unreadable value is stored
    // back as 2.
    SetParam(counterName, QString::number((ok ? n : 1) + 1));
    return counter;
}

QString TakeWorkDateSerial(const QString &counterName, bool hvps, int width)
{
    return WorkDateOf(hvps) + TakePlainCounter(counterName).rightJustified(width, QLatin1Char('0'));
}
