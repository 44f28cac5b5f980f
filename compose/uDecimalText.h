#pragma once

#include <QStringList>

// Exact sums of amounts written as decimal text ("100.00", "-5.5", "+3").
// Money never passes through binary floating point.

// The sum of the values as decimal text with as many fraction digits as the
// most precise value (at most 10). A value that is no decimal number counts
// as 0. An empty list gives "0".
QString SumDecimalTexts(const QStringList &values);

// True when the trimmed text is an optional sign, digits, and optionally a
// point followed by digits.
bool IsDecimalText(const QString &text);
