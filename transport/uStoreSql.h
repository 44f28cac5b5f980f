#pragma once

#include "data/uRowSet.h"

#include <QString>
#include <QVariantList>

#include <climits>
#include <exception>

// Statements shared by the stores of received and sent messages. Every
// failure throws TDbError, so the caller's transaction rolls back whole.

// The header table and the value table of one store.
struct TStoreTables
{
    QString info;   // rcvinfo or sndinfo
    QString detail; // rcvdetail or snddetail
};

inline const TStoreTables kReceivedTables{QStringLiteral("rcvinfo"), QStringLiteral("rcvdetail")};
inline const TStoreTables kSentTables{QStringLiteral("sndinfo"), QStringLiteral("snddetail")};

namespace StoreSql {

// OpenQuery that throws instead of returning false. Here and in Exec a
// null text binds as empty text, never as NULL: a message without
// identifier is stored under '' and found again by it.
TRowSet Select(const QString &sql, const QVariantList &binds = {});

// Number of rows the select finds (counted up to stopAt), without copying
// them; binds texts as Select does and throws as it does.
int Count(const QString &sql, const QVariantList &binds, int stopAt = INT_MAX);

// ExecSql with the same binding of texts.
int Exec(const QString &sql, const QVariantList &binds);
// Exec once per row of values, the statement prepared once.
int ExecRows(const QString &sql, QList<QVariantList> rows);

// Deletes the stored message of that number and identifier, with its values.
void RemoveEarlier(const TStoreTables &tables, const QString &type, const QString &identifier);

// The id of the stored message of that number and identifier (the newest
// when there are several); throws when there is none.
qint64 StoredId(const TStoreTables &tables, const QString &type, const QString &identifier);
// The id of the message the last insert of this thread stored (under that
// number and identifier, which StoredId looks for when the connection cannot
// tell).
qint64 InsertedId(const TStoreTables &tables, const QString &type, const QString &identifier);

// Number of received messages stored under the identifier.
int ReceivedCount(const QString &identifier);

// The text a failure is logged with: the database's message, or what().
QString FailureText(const std::exception &error);

} // namespace StoreSql
