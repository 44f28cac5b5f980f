/*
 * Keeps child-group entries as five parallel string lists, where index i in each list belongs to
 * the same entry. Writers add, replace and remove across all five lists together. Readers scan
 * every entry linearly and compare string keys. ChildCount depends on the entries of one child
 * repetition standing next to each other. LoadFromStored gives that order by sorting on parent and
 * then on child row.
 */
#include "compose/uChildList.h"

#include "compose/uDecimalText.h"
#include "data/uDM.h"
#include "data/uSqlText.h"

void TChildList::SetEntry(const QString &group, const QString &parentKey, const QString &value,
                          const QString &fieldName, const QString &childKey)
{
    // The match needs all four keys; note that the parameter order here (value before fieldName)
    // differs from GetEntry.
    for (int i = 0; i < Count(); ++i) {
        if (FChildGroupList[i] == group && FParentKeyList[i] == parentKey && FChildKeyList[i] == childKey
            && FChildFieldNameList[i] == fieldName) {
            FChildFieldValueList[i] = value;
            return;
        }
    }
    // All five lists grow together so that index i always names one tuple; removeAt and Clear
    // likewise touch every list.
    FChildGroupList.append(group);
    FParentKeyList.append(parentKey);
    FChildKeyList.append(childKey);
    FChildFieldNameList.append(fieldName);
    FChildFieldValueList.append(value);
}

QString TChildList::GetEntry(const QString &group, const QString &parentKey, const QString &fieldName,
                             const QString &childKey) const
{
    for (int i = 0; i < Count(); ++i) {
        if (FChildGroupList[i] == group && FParentKeyList[i] == parentKey && FChildKeyList[i] == childKey
            && FChildFieldNameList[i] == fieldName)
            return FChildFieldValueList[i];
    }
    return QString();
}

// Counts changes of child key among the matching entries only, so child keys 1,1,2,2,1 give 3.
// Because previous starts empty, a first matching entry whose child key is empty adds nothing.
int TChildList::ChildCount(const QString &group, const QString &parentKey) const
{
    int count = 0;
    QString previous;
    for (int i = 0; i < Count(); ++i) {
        if (FChildGroupList[i] != group || FParentKeyList[i] != parentKey)
            continue;
        if (FChildKeyList[i] != previous) {
            ++count;
            previous = FChildKeyList[i];
        }
    }
    return count;
}

void TChildList::removeAt(int index)
{
    FChildGroupList.removeAt(index);
    FParentKeyList.removeAt(index);
    FChildKeyList.removeAt(index);
    FChildFieldNameList.removeAt(index);
    FChildFieldValueList.removeAt(index);
}

void TChildList::DeleteParent(const QString &group, const QString &parentKey)
{
    // The loop runs backwards so that removeAt does not shift an unvisited entry into the index
    // just checked.
    for (int i = Count() - 1; i >= 0; --i) {
        if (FChildGroupList[i] == group && FParentKeyList[i] == parentKey)
            removeAt(i);
    }
}

// For example, with parents 1, 2 and 3 in the group, deleting "2" removes its entries and renames
// 3 to 2. A parent key that is not a number only gets DeleteParent. Child keys are never
// renumbered.
void TChildList::DeleteRow(const QString &group, const QString &parentKey)
{
    DeleteParent(group, parentKey);
    bool ok = false;
    const int removed = parentKey.toInt(&ok);
    if (!ok)
        return;
    // The renumbering pass checks only the group; entries of other groups keep their parent keys.
    for (int i = 0; i < Count(); ++i) {
        if (FChildGroupList[i] != group)
            continue;
        bool isNumber = false;
        const int key = FParentKeyList[i].toInt(&isNumber);
        if (isNumber && key > removed)
            FParentKeyList[i] = QString::number(key - 1);
    }
}

void TChildList::Clear()
{
    FChildGroupList.clear();
    FParentKeyList.clear();
    FChildKeyList.clear();
    FChildFieldNameList.clear();
    FChildFieldValueList.clear();
}

void TChildList::LoadFromStored(const QString &seqNo, const QString &ibpsType)
{
    Clear();
    if (seqNo.isEmpty())
        return;
    QString sql = QStringLiteral("select * from ibpsdatadetail where ParentRowIndex is not null and SeqNo =")
                  + QuoteSql(seqNo);
    if (!ibpsType.isEmpty())
        sql += QStringLiteral(" and ibpstype =") + QuoteSql(ibpsType);
    // The sort by ParentRowIndex and then RowIndex puts the entries of one child repetition next
    // to each other, which ChildCount relies on.
    sql += QStringLiteral(" order by ParentRowIndex, RowIndex");
    TRowSet rows;
    OpenQuery(sql, rows);
    for (int i = 0; i < rows.rowCount(); ++i) {
        // Columns map as ListGroup to group, ParentRowIndex to parent key, TagValue to value,
        // IbpsName to field name and RowIndex to child key.
        SetEntry(rows.value(i, QStringLiteral("ListGroup")), rows.value(i, QStringLiteral("ParentRowIndex")),
                 rows.value(i, QStringLiteral("TagValue")), rows.value(i, QStringLiteral("IbpsName")),
                 rows.value(i, QStringLiteral("RowIndex")));
    }
}

// Sums across every parent of the group, not one parent's children.
QString TChildList::SumValues(const QString &group, const QString &fieldName) const
{
    QStringList values;
    for (int i = 0; i < Count(); ++i) {
        if (FChildGroupList[i] == group && FChildFieldNameList[i] == fieldName)
            values.append(FChildFieldValueList[i]);
    }
    return SumDecimalTexts(values);
}
