/*
 * Wraps the database helpers for the message stores. Every statement first passes its binds
 * through textsNotNull, and every failure becomes a TDbError. RemoveEarlier and StoredId both look
 * rows up by type and identifier in the info table. InsertedId prefers the connection's last
 * insert id and falls back to that lookup.
 */
#include "transport/uStoreSql.h"

#include "data/uDM.h"

namespace StoreSql {

namespace {

// Null texts are stored as empty ones.
QVariantList textsNotNull(QVariantList binds)
{
    for (QVariant &value : binds)
        if (value.typeId() == QMetaType::QString && static_cast<const QString *>(value.constData())->isNull())
            value = QStringLiteral("");
    return binds;
}

} // namespace

int Exec(const QString &sql, const QVariantList &binds)
{
    return ExecSql(sql, textsNotNull(binds));
}

int ExecRows(const QString &sql, QList<QVariantList> rows)
{
    // rows is taken by value, so the caller's list is left as it was.
    for (QVariantList &row : rows)
        row = textsNotNull(std::move(row));
    return ExecSqlRows(sql, rows);
}

TRowSet Select(const QString &sql, const QVariantList &binds)
{
    TRowSet rows;
    if (!OpenQuery(sql, rows, textsNotNull(binds)))
        throw TDbError(QStringLiteral("QSqlError.StatementError"), QStringLiteral("查询失败：") + sql);
    return rows;
}

namespace {

// The ids only: a stored row holds the whole message text.
TRowSet storedRows(const TStoreTables &tables, const QString &type, const QString &identifier)
{
    return Select(QStringLiteral("select id from ") + tables.info + QStringLiteral(" where ibpstype = ? and ibpsno = ?"),
                  {type, identifier});
}

} // namespace

void RemoveEarlier(const TStoreTables &tables, const QString &type, const QString &identifier)
{
    const TRowSet rows = storedRows(tables, type, identifier);
    // One row per number and identifier is the rule; should other writers
    // have left more, all of them go so the new row stands alone.
    for (int i = 0; i < rows.rowCount(); ++i) {
        // Each id is deleted from both tables, since the detail rows are keyed by the same id as
        // their info row.
        const qint64 id = rows.value(i, QStringLiteral("id")).toLongLong();
        Exec(QStringLiteral("delete from ") + tables.info + QStringLiteral(" where id = ?"), {id});
        Exec(QStringLiteral("delete from ") + tables.detail + QStringLiteral(" where id = ?"), {id});
    }
}

qint64 StoredId(const TStoreTables &tables, const QString &type, const QString &identifier)
{
    const TRowSet rows = storedRows(tables, type, identifier);
    // Keeps the largest id; for example, rows 12 and 40 give 40.
    qint64 newest = -1;
    for (int i = 0; i < rows.rowCount(); ++i)
        newest = qMax(newest, rows.value(i, QStringLiteral("id")).toLongLong());
    if (newest < 0)
        throw TDbError(QStringLiteral("QSqlError.StatementError"),
                       QStringLiteral("未找到刚保存的报文：") + type + QLatin1Char(' ') + identifier);
    return newest;
}

qint64 InsertedId(const TStoreTables &tables, const QString &type, const QString &identifier)
{
    const qint64 id = LastInsertId();
    // A last insert id of 0 or below is read as unknown, and the lookup by type and identifier is
    // used instead.
    return id > 0 ? id : StoredId(tables, type, identifier);
}

int ReceivedCount(const QString &identifier)
{
    return Count(QStringLiteral("select * from rcvInfo where ibpsno=?"), {identifier});
}

int Count(const QString &sql, const QVariantList &binds, int stopAt)
{
    const int count = CountQueryRows(sql, textsNotNull(binds), stopAt);
    // A negative count is the helper's failure signal and becomes an exception, as a failed Select
    // does.
    if (count < 0)
        throw TDbError(QStringLiteral("QSqlError.StatementError"), QStringLiteral("查询失败：") + sql);
    return count;
}

QString FailureText(const std::exception &error)
{
    // A database error keeps its own message; any other exception is logged by what(), decoded in
    // the local 8-bit encoding.
    if (const auto *db = dynamic_cast<const TDbError *>(&error))
        return db->message();
    return QString::fromLocal8Bit(error.what());
}

} // namespace StoreSql
