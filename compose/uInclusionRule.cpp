/*
 * Decides whether a template row is written into a message. The AdditionFlag rule must hold first,
 * then the optional loading check is applied. Values come only through the caller's lookup, so the
 * same rule serves whatever value source the caller has.
 */
#include "compose/uInclusionRule.h"

#include "data/uSqlText.h"

namespace {

const QString kBusinessTypeCode = QStringLiteral("业务类型编码");
const QString kBusinessKindCode = QStringLiteral("业务种类编码");

bool listed(const QString &list, const QString &value)
{
    // The list must carry its own surrounding commas: value "02" matches ",01,02," but not
    // "01,02".
    return list.contains(QLatin1Char(',') + value + QLatin1Char(','));
}

bool additionRuleHolds(const TIbpsDetailInfo &row, const TValueLookup &valueOf)
{
    switch (row.AdditionFlag) {
    case 0:
        return true;
    case 1: {
        const QString type = valueOf(kBusinessTypeCode);
        // BusinessType is searched as text, so value "A1" is found in "A1,A2".
        if (type.isEmpty() || !row.BusinessType.contains(type))
            return false;
        return row.BusinessKind.isEmpty() || row.BusinessKind == valueOf(kBusinessKindCode);
    }
    case 3:
        if (!row.BusinessType.contains(QLatin1Char('|')))
            return listed(row.BusinessKind, valueOf(row.BusinessType));
        return listed(ListHead(row.BusinessKind), valueOf(ListHead(row.BusinessType)))
               && listed(ListTail(row.BusinessKind), valueOf(ListTail(row.BusinessType)));
    default:
        return false;
    }
}

} // namespace

bool IsRowIncluded(const TIbpsDetailInfo &row, const TValueLookup &valueOf)
{
    if (!additionRuleHolds(row, valueOf))
        return false;
    if (row.LoadingCheckFlag != QStringLiteral("1") || row.LoadingCheckField.isEmpty())
        return true;
    // One named element with a non-blank value is enough. For example, "A|B" passes when only B
    // has a value.
    const QStringList names = row.LoadingCheckField.split(QLatin1Char('|'));
    for (const QString &name : names) {
        if (!valueOf(name.trimmed()).trimmed().isEmpty())
            return true;
    }
    return false;
}
