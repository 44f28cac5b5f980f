#pragma once

#include <QStringList>

// A small table of text values under case-insensitive keys, kept in
// insertion order. Lookups are linear: the tables hold a few dozen entries.
class TStringHashedTable
{
public:
    // Removes an existing entry of the key first, then appends the pair.
    void Put(const QString &key, const QString &value);
    void Remove(const QString &key);
    // The value, or empty text when the key is absent.
    QString Get(const QString &key) const;
    bool Contains(const QString &key) const;

    const QStringList &Keys() const { return FKeyList; }
    const QStringList &Values() const { return FStrList; }
    qsizetype Count() const { return FKeyList.size(); }

private:
    qsizetype indexOf(const QString &key) const;

    QStringList FKeyList;
    QStringList FStrList;
};
