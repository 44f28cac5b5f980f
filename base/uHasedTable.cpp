/*
 * Keeps keys and values in two parallel lists at matching positions, and every lookup is a linear
 * case-insensitive scan through indexOf.
 */
#include "base/uHasedTable.h"

qsizetype TStringHashedTable::indexOf(const QString &key) const
{
    for (qsizetype i = 0; i < FKeyList.size(); ++i)
        if (FKeyList[i].compare(key, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void TStringHashedTable::Put(const QString &key, const QString &value)
{
    // Removing first keeps each key at most once, so a repeated Put moves the entry to the end
    // under the new spelling.
    Remove(key);
    FKeyList.append(key);
    FStrList.append(value);
}

void TStringHashedTable::Remove(const QString &key)
{
    const qsizetype at = indexOf(key);
    if (at < 0)
        return;
    FKeyList.removeAt(at);
    FStrList.removeAt(at);
}

QString TStringHashedTable::Get(const QString &key) const
{
    const qsizetype at = indexOf(key);
    return at < 0 ? QString() : FStrList[at];
}

bool TStringHashedTable::Contains(const QString &key) const
{
    return indexOf(key) >= 0;
}
