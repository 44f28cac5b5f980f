#pragma once

#include <QDateTime>
#include <QString>

// Formats a time with the date-time patterns the templates hold:
// yyyy/yy year, mm/m month (minutes right after an hour token), dd/d day,
// hh/h hour (24 h), nn/n minutes, ss/s seconds, zzz/z milliseconds; letters
// compare without regard to case. Text in double or single quotes is copied
// without its quotes; every other character is copied as it is.
// Example: 'yyyy-mm-dd"T"hh:nn:ss' gives 2013-01-01T09:05:07.
QString FormatDateTimePattern(const QString &pattern, const QDateTime &at);
