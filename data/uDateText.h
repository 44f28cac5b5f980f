#pragma once

#include <QString>

// Date and time texts of the system.

// "yyyymmdd" (exactly eight characters) becomes "yyyy-mm-dd"; any other
// length gives empty text. The characters are not checked.
QString Date8ToDashed(const QString &text);

// A text of at most ten characters with every "-" replaced by "/"; a longer
// text gives the fixed date "2013/01/01".
QString DashedToSlashed(const QString &text);

// The current local time (Clock::now()) as hours, minutes, seconds and
// hundredths: "hhnnsszzz" cut to its first eight characters.
QString TimeStamp8();
