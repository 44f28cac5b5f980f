/*
 * Turns one ibpsDetail result row into a TIbpsDetailInfo. Each named column is read and trimmed,
 * and numeric columns pass through intOf. The row's working Value starts out as its 默认值.
 */
#include "compose/uIbpsDetailInfo.h"

#include "data/uRowSet.h"

namespace {

// Blank or non-numeric text reads as 0. For example, " 7 " gives 7 and "x7" gives 0.
int intOf(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

} // namespace

TIbpsDetailInfo TIbpsDetailInfo::FromRow(const TRowSet &rows, int row)
{
    auto text = [&](const char *column) { return rows.value(row, QString::fromUtf8(column)).trimmed(); };
    TIbpsDetailInfo info;
    info.IbpsType = text("IbpsType");
    info.Tag = text("Tag");
    info.Kind = intOf(text("Kind"));
    info.Indent = intOf(text("Indent"));
    info.要素名称 = text("要素名称");
    info.默认值 = text("默认值");
    info.特殊标记 = text("特殊标记");
    info.特殊标记参数 = text("特殊标记参数");
    info.DisplayWidth = intOf(text("DisplayWidth"));
    info.DisplayFlag = intOf(text("DisplayFlag"));
    info.DisplayName = text("DisplayName");
    // Only Kind 0 rows without a DisplayName fall back to their 要素名称. Rows of any other Kind keep
    // an empty DisplayName.
    if (info.DisplayName.isEmpty() && info.Kind == 0)
        info.DisplayName = info.要素名称;
    info.AdditionFlag = intOf(text("AdditionFlag"));
    info.BusinessType = text("BusinessType");
    info.BusinessKind = text("BusinessKind");
    info.CMTTag = text("CMTTag");
    info.ListGroup = intOf(text("ListGroup"));
    info.ChildListGroup = intOf(text("ChildListGroup"));
    info.Xml类型 = text("Xml类型");
    info.是否强制项 = text("是否强制项");
    info.加签要素 = intOf(text("加签要素"));
    info.属性符号 = text("属性符号");
    info.LoadingCheckFlag = text("LoadingCheckFlag");
    info.LoadingCheckField = text("LoadingCheckField");
    // Value is set last from the already trimmed default, so a freshly read row renders its
    // default until something changes it.
    info.Value = info.默认值;
    return info;
}
