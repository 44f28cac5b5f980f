/*
 * Applies a message list's filters to the rows of one stored message. Every filter must pass, and
 * each filter looks only at the first row with its 要素名称.
 */
#include "compose/uStoredFilters.h"

#include "base/uGbk.h"
#include "data/uRowSet.h"

namespace {

bool passes(const TFilterField &filter, const QString &value)
{
    if (filter.Operator == QStringLiteral("="))
        return value == filter.Value;
    if (filter.Operator.compare(QStringLiteral("like"), Qt::CaseInsensitive) == 0)
        return value.contains(filter.Value);
    if (filter.Operator == QStringLiteral(">"))
        return Gbk::encode(filter.Value) <= Gbk::encode(value);
    // An unknown operator lets every value pass.
    return true;
}

} // namespace

bool StoredRowsPassFilters(const TFilterFields &filters, const TRowSet &rows)
{
    for (const TFilterField &filter : filters) {
        if (filter.要素名称.trimmed().isEmpty() || filter.Value.trimmed().isEmpty())
            continue;
        for (int i = 0; i < rows.rowCount(); ++i) {
            if (rows.value(i, QStringLiteral("要素名称")).trimmed() != filter.要素名称)
                continue;
            if (!passes(filter, rows.value(i, QStringLiteral("值"))))
                return false;
            // Only the first row with the filter's name is tested, and a message with no such row
            // passes that filter.
            break;
        }
    }
    return true;
}
