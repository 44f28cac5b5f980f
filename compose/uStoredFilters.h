#pragma once

#include "compose/uIbpsDetailInfo.h"

class TRowSet;

// The list filters of stored messages. A filter whose element name and
// value are both non-blank rejects a message when the message's row with
// that 要素名称 fails it: "=" needs equal text, "like" the filter value inside
// the row's value, ">" the filter value not greater than the row's value
// (byte-wise order of the GBK texts). `rows` are the message's rows with the
// columns 要素名称 and 值.
bool StoredRowsPassFilters(const TFilterFields &filters, const TRowSet &rows);
