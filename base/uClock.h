#pragma once

#include <QDateTime>
#include <functional>

// The one source of "now" for logs, work dates, serials and stored times.
// Tests replace it to make time-dependent output deterministic.
namespace Clock {

QDateTime now();

// True while a replacement clock is installed.
bool IsReplaced();

// Installs a replacement clock; an empty function restores the system clock.
void setSource(std::function<QDateTime()> source);

// Today's date as yyyymmdd.
QString today8();

} // namespace Clock
