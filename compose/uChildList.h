#pragma once

#include <QString>
#include <QStringList>

// Values of child groups: repeating groups nested inside one repetition of an
// outer repeating group. Entry i is the tuple at index i of the five lists:
// (child group number, parent key, child key, element name, value); keys are
// decimal text counted from 1. Entries of one child repetition stand next to
// each other.
class TChildList
{
public:
    const QStringList &ChildGroupList() const { return FChildGroupList; }
    const QStringList &ParentKeyList() const { return FParentKeyList; }
    const QStringList &ChildKeyList() const { return FChildKeyList; }
    const QStringList &ChildFieldNameList() const { return FChildFieldNameList; }
    const QStringList &ChildFieldValueList() const { return FChildFieldValueList; }
    int Count() const { return int(FChildGroupList.size()); }

    // Replaces the value of the entry with these four keys, or appends one.
    void SetEntry(const QString &group, const QString &parentKey, const QString &value,
                  const QString &fieldName, const QString &childKey);
    // The value of the first entry matching all four keys; empty when absent.
    QString GetEntry(const QString &group, const QString &parentKey, const QString &fieldName,
                     const QString &childKey) const;
    // Number of runs of equal child keys among the entries of group and parent.
    int ChildCount(const QString &group, const QString &parentKey) const;
    // Removes every entry of the group and parent.
    void DeleteParent(const QString &group, const QString &parentKey);
    // DeleteParent, then later parents of the group move down by one so the
    // parent keys stay contiguous.
    void DeleteRow(const QString &group, const QString &parentKey);
    void Clear();
    // Clear, then the child-group rows of the stored message (ibpsDataDetail
    // rows with a ParentRowIndex). With a type, only rows of that type.
    void LoadFromStored(const QString &seqNo, const QString &ibpsType = QString());
    // Exact decimal sum of the values of the group's entries with that name
    // (text that is no number counts 0), as decimal text.
    QString SumValues(const QString &group, const QString &fieldName) const;

private:
    void removeAt(int index);

    QStringList FChildGroupList;
    QStringList FParentKeyList;
    QStringList FChildKeyList;
    QStringList FChildFieldNameList;
    QStringList FChildFieldValueList;
};
