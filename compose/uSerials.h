#pragma once

#include <QString>

// Serial numbers of composed messages. Under SequenceRule "0" they come from
// per-bank counters in ParamInfo and every call consumes one value; under any
// other rule they are time-based (TimeStamp8).

// The counter after value: up to 10 characters +1 as a 64-bit integer
// ("0000000099" -> "100"); longer values keep everything before their last
// 10 characters and increment those, zero-filled to 10.
QString IncrementCounterText(const QString &value);

// A serial of the "5" kind: rule "0": the counter's value (an empty counter
// gives an empty value and is not stored), stored back incremented by
// IncrementCounterText; other rule: TimeStamp8.
QString TakeCounterValue(const QString &counterName);

// A serial of the "8" kind: the work date (大额工作日 for an HVPS type, else
// 小额工作日) followed by the counter left-padded with "0" to width. Rule "0":
// the counter's value, stored back as its integer value +1 (a value that is
// no number counts as 1); other rule: TimeStamp8.
QString TakeWorkDateSerial(const QString &counterName, bool hvps, int width);

// A plain counter: rule "0": the counter's value, stored back as its integer
// value +1 (a value that is no number counts as 1); other rule: TimeStamp8.
QString TakePlainCounter(const QString &counterName);

// The work date parameter of a type: 大额工作日 for HVPS, else 小额工作日.
QString WorkDateOf(bool hvps);

// True when the process runs with counters in ParamInfo (SequenceRule "0").
bool CountersInParams();
