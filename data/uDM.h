#pragma once

#include "data/uRowSet.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <climits>
#include <functional>
#include <stdexcept>

// Data access over one SQLite database file.
//
// Connection design: every thread that touches the database gets its own
// connection to the same file (Qt connections may only be used on the thread
// that made them). The file runs in WAL mode with synchronous=NORMAL, so
// readers never wait for the writer and a commit survives a killed process;
// writers queue on SQLite's lock with a generous busy timeout and open their
// transactions with BEGIN IMMEDIATE so two writers never deadlock upgrading
// a read lock. Results are copied into TRowSet values owned by the caller,
// so no shared result set has to stay locked while it is read.

// A database failure: the driver's error kind and its message.
class TDbError : public std::runtime_error
{
public:
    TDbError(QString kind, QString message);
    const QString &kind() const { return m_kind; }
    const QString &message() const { return m_message; }

private:
    QString m_kind;
    QString m_message;
};

namespace TDM {

// Points every thread's connection at the database file and opens the
// calling thread's one. The file must exist and hold the system's tables:
// the program never creates a database. False with a reason otherwise.
bool Open(const QString &path, QString *error = nullptr);
// Closes the calling thread's connection and forgets the path; other
// threads' connections close the next time they are used.
void Close();
bool IsOpen();
QString DatabasePath();

// Closes the calling thread's connection (a thread that ends calls it).
void ReleaseThreadConnection();

// The calling thread's connection (opened on first use). Throws TDbError
// when no database is set or it cannot be opened.
QSqlDatabase Connection();

// Drops the kept template results (see OpenTemplateQuery).
void ForgetTemplateQueries();

// A number that moves on whenever what the calling thread reads may have
// changed behind a cache of its own: another connection committed, a
// transaction rolled back, or a table other than the traffic tables was
// written. Returns -1 when the database cannot be read.
qint64 ReadGeneration();
// How far writes of the calling thread have moved ReadGeneration: a cache
// that followed its own thread's writes is still current when the
// generation moved by exactly that much.
quint64 OwnGenerationSteps();

// True while the calling thread has a transaction open.
bool InTransaction();

// Work held until the calling thread's outermost transaction ends: `commit`
// runs just before it commits (inside it; a throw fails the commit),
// `rollback` when it rolls back. A second registration under the same key
// while the transaction is open is ignored. Without an open transaction,
// nothing is registered and false is returned.
bool AtTransactionEnd(const QString &key, std::function<void()> commit, std::function<void()> rollback);

// True when the table has the column (names compare without regard to case).
bool HasColumn(const QString &table, const QString &column);

} // namespace TDM

// Runs a select and copies every row into `rows`. On failure the error goes
// to err.log, `rows` is left empty and the result is false. Values may be
// bound to "?" places of the statement.
bool OpenQuery(const QString &sql, TRowSet &rows, const QVariantList &binds = {});

// OpenQuery for selects that read only template and code tables (template
// rows, message lists, reconciliation settings): the result is kept and given
// again while no statement of this process may have written such a table
// (every ExecSql/ExecSqlBatch statement counts except inserts, updates and
// deletes of rcvinfo, rcvdetail, sndinfo, snddetail, ParamInfo and SysParam)
// and no other connection has committed. Never use it for the message
// stores or parameters.
bool OpenTemplateQuery(const QString &sql, TRowSet &rows, const QVariantList &binds = {});

// Runs a select into a caller-owned copy: switches the copy's filter off and
// replaces its columns and rows. A failing query is logged and leaves an
// empty copy; the result is false on any failure.
bool CopyQuery(const QString &sql, TRowSet &target, const QVariantList &binds = {});

// Number of rows the select finds, counted up to `stopAt` without copying
// them; -1 after a failure, which goes to err.log as with OpenQuery.
int CountQueryRows(const QString &sql, const QVariantList &binds = {}, int stopAt = INT_MAX);

// Writes the statement to the SQL log, then runs it. Gives the number of rows
// affected; a failure throws TDbError.
int ExecSql(const QString &sql, const QVariantList &binds = {});

// ExecSql once per row of values (each row logged as its own statement):
// the detail rows of a message. The rows of a plain one-row insert
// ("... values(?,...)") are written in groups by multi-row inserts prepared
// once. Gives the rows affected; a failure throws TDbError (groups before
// it stay written in the caller's transaction).
int ExecSqlRows(const QString &sql, const QList<QVariantList> &rows);
// The rowid of the row the calling thread's last insert stored; -1 when the
// connection cannot tell.
qint64 LastInsertId();

// Runs the statements in one transaction (blank ones are skipped, their
// index still counts). 1 on success; -1 on failure, after a rollback, with
// "执行第<index>句SQL语句出错：<message>" in `error` (index from 0).
int ExecSqlBatch(const QStringList &statements, QString &error);

// A transaction on the calling thread's connection. Nested transactions
// become savepoints. Rolls back on destruction unless committed.
class TTransaction
{
public:
    TTransaction(); // throws TDbError when the transaction cannot begin
    ~TTransaction();
    TTransaction(const TTransaction &) = delete;
    TTransaction &operator=(const TTransaction &) = delete;

    void Commit(); // throws TDbError
    void Rollback();

private:
    int m_depth = 0;
    bool m_done = false;
    bool m_logFlushed = false; // the outermost one holds the SQL log lines back
};
