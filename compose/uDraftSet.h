#pragma once

#include "compose/uIbpsDetailInfo.h"
#include "data/uRowSet.h"

#include <QString>
#include <QStringList>

// A pair of draft tables: one row per single element of a saved message
// (data), one row per value inside a repeating group (detail), both keyed by
// the message type and the sequence number, and by the simulated bank where
// the table has its LocalName column.
struct TDraftTables
{
    QString data;
    QString detail;
    bool bankInData = false;
    bool bankInDetail = false;

    static TDraftTables Stored();  // ibpsData, ibpsDataDetail (bank in the data table only)
    static TDraftTables Pending(); // SendingData, SendingDataDetail
    static TDraftTables Cmt();     // cmtData, cmtDataDetail (no bank)
};

// The drafts of one message type (and bank) in a pair of draft tables. Every
// statement is restricted to that type and bank, so drafts of other types or
// banks saved in the same second are never touched.
class TDraftSet
{
public:
    TDraftSet(TDraftTables tables, QString type, QString bank);

    // Sequence numbers, oldest first.
    QStringList SequenceNumbers() const;
    TRowSet Elements(const QString &seqNo) const;
    TRowSet Details(const QString &seqNo) const; // in RowIndex order
    // Both tables' rows of one draft, or of every draft, in one transaction;
    // false with the statement's error.
    bool Remove(const QString &seqNo, QString *error) const;
    bool RemoveAll(QString *error) const;

private:
    QString where(bool bankColumn) const;
    TRowSet rowsOf(const QString &table, bool bankColumn, const QString &seqNo, const QString &order) const;
    // The two deletes of one draft (or of all, for a null number).
    QStringList deletes(const QString &seqNo) const;
    QVariantList keys(bool bankColumn) const;
    static bool execute(const QStringList &statements, QString *error);

    TDraftTables m_tables;
    QString m_type;
    QString m_bank;
};

// Walks the drafts of a set for a list window: First takes the sequence
// numbers, each Next gives the rows of the next draft the filters accept;
// the accepted ones are the list, position 0 first.
class TDraftCursor
{
public:
    bool First(const TDraftSet &set);
    // False at the end (or when a draft has vanished meanwhile).
    bool Next(const TDraftSet &set, const TFilterFields *filters, TRowSet &elements);
    bool AtEnd() const { return m_cursor >= m_candidates.size(); }
    const QStringList &Accepted() const { return m_accepted; }
    // The accepted draft at a position; empty outside the list.
    QString At(int index) const { return m_accepted.value(index); }
    void RemoveAt(int index) { m_accepted.removeAt(index); }
    void Clear();

private:
    QStringList m_candidates;
    int m_cursor = 0;
    QStringList m_accepted;
};
