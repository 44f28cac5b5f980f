#include "data/uDM.h"

#include "app/uLog.h"
#include "data/uSqlText.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <QThreadStorage>

#include <atomic>

TDbError::TDbError(QString kind, QString message)
    : std::runtime_error(message.toStdString())
    , m_kind(std::move(kind))
    , m_message(std::move(message))
{
}

namespace {

QMutex g_pathLock;
QString g_path;
std::atomic<int> g_generation{0};
std::atomic<int> g_connectionSerial{0};

QString currentPath()
{
    QMutexLocker guard(&g_pathLock);
    return g_path;
}

QString errorKind(const QSqlError &error)
{
    switch (error.type()) {
    case QSqlError::ConnectionError: return QStringLiteral("QSqlError.ConnectionError");
    case QSqlError::StatementError: return QStringLiteral("QSqlError.StatementError");
    case QSqlError::TransactionError: return QStringLiteral("QSqlError.TransactionError");
    default: return QStringLiteral("QSqlError.UnknownError");
    }
}

QString errorText(const QSqlError &error)
{
    const QString text = error.text().trimmed();
    return text.isEmpty() ? QStringLiteral("unknown database error") : text;
}

// The calling thread's connection, its prepared statements and its
// transaction depth. Removed when the thread ends or the database changes.
struct ThreadConnection
{
    QString name;
    int generation = -1;
    int transactionDepth = 0;
    QHash<QString, QSqlQuery> prepared;

    void drop()
    {
        prepared.clear();
        if (!name.isEmpty()) {
            {
                QSqlDatabase db = QSqlDatabase::database(name, false);
                if (db.isValid())
                    db.close();
            }
            QSqlDatabase::removeDatabase(name);
            name.clear();
        }
        transactionDepth = 0;
        generation = -1;
    }
    ~ThreadConnection() { drop(); }
};

QThreadStorage<ThreadConnection *> g_threadConnections;

ThreadConnection &threadConnection()
{
    if (!g_threadConnections.hasLocalData())
        g_threadConnections.setLocalData(new ThreadConnection);
    return *g_threadConnections.localData();
}

void runPragma(QSqlDatabase &db, const QString &pragma)
{
    QSqlQuery query(db);
    query.exec(pragma);
}

QSqlDatabase openConnection(ThreadConnection &holder)
{
    const int generation = g_generation.load();
    if (holder.generation == generation && !holder.name.isEmpty())
        return QSqlDatabase::database(holder.name, false);

    holder.drop();
    const QString path = currentPath();
    if (path.isEmpty())
        throw TDbError(QStringLiteral("QSqlError.ConnectionError"), QStringLiteral("未设置数据库"));
    if (!QFileInfo(path).isFile())
        throw TDbError(QStringLiteral("QSqlError.ConnectionError"),
                       QStringLiteral("数据库文件不存在：") + path);

    holder.name = QStringLiteral("quellmar-%1").arg(g_connectionSerial.fetch_add(1));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), holder.name);
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=30000"));
    if (!db.open()) {
        const QSqlError error = db.lastError();
        db = QSqlDatabase();
        holder.drop();
        throw TDbError(errorKind(error), errorText(error));
    }
    runPragma(db, QStringLiteral("PRAGMA journal_mode=WAL"));
    runPragma(db, QStringLiteral("PRAGMA synchronous=NORMAL"));
    holder.generation = generation;
    return db;
}

// Prepares the statement once per connection and binds the values.
QSqlQuery &preparedQuery(ThreadConnection &holder, QSqlDatabase &db, const QString &sql)
{
    auto found = holder.prepared.find(sql);
    if (found != holder.prepared.end())
        return *found;
    if (holder.prepared.size() > 256)
        holder.prepared.clear();
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        throw TDbError(errorKind(query.lastError()), errorText(query.lastError()));
    return *holder.prepared.insert(sql, query);
}

// Runs a statement on the calling thread's connection. Statements with bound
// values are prepared once and kept; plain text runs directly.
void execute(QSqlQuery &query, const QString &sql, const QVariantList &binds)
{
    bool ok;
    if (binds.isEmpty()) {
        ok = query.exec(sql);
    } else {
        for (int i = 0; i < binds.size(); ++i)
            query.bindValue(i, binds[i]);
        ok = query.exec();
    }
    if (!ok) {
        const QSqlError error = query.lastError();
        query.finish();
        throw TDbError(errorKind(error), errorText(error));
    }
}

QString bindText(const QVariant &value)
{
    if (value.isNull())
        return QStringLiteral("null");
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return value.toString();
    default:
        return QuoteSql(value.toString());
    }
}

// The statement as it runs, values shown in place of their "?" for the SQL log.
QString loggedStatement(const QString &sql, const QVariantList &binds)
{
    if (binds.isEmpty())
        return sql;
    QString out;
    int next = 0;
    bool inQuote = false;
    for (const QChar c : sql) {
        if (c == QLatin1Char('\''))
            inQuote = !inQuote;
        if (c == QLatin1Char('?') && !inQuote && next < binds.size())
            out += bindText(binds[next++]);
        else
            out += c;
    }
    return out;
}

bool runSelect(const QString &sql, const QVariantList &binds, TRowSet &rows)
{
    rows.clear();
    try {
        ThreadConnection &holder = threadConnection();
        QSqlDatabase db = openConnection(holder);
        QSqlQuery plain(db);
        plain.setForwardOnly(true);
        QSqlQuery &query = binds.isEmpty() ? plain : preparedQuery(holder, db, sql);
        execute(query, sql, binds);
        const QSqlRecord record = query.record();
        QStringList columns;
        for (int i = 0; i < record.count(); ++i)
            columns << record.fieldName(i);
        rows.setColumns(columns);
        const int count = record.count();
        QStringList values;
        while (query.next()) {
            values.clear();
            values.reserve(count);
            for (int i = 0; i < count; ++i) {
                const QVariant value = query.value(i);
                values << (value.isNull() ? QString() : value.toString());
            }
            rows.appendRow(values);
        }
        query.finish();
        return true;
    } catch (const TDbError &error) {
        WriteErrLog(error.kind(), error.message());
        rows.clear();
        return false;
    }
}

} // namespace

namespace TDM {

bool Open(const QString &path, QString *error)
{
    {
        QMutexLocker guard(&g_pathLock);
        g_path = path;
    }
    g_generation.fetch_add(1);
    try {
        QSqlDatabase db = openConnection(threadConnection());
        QSqlQuery probe(db);
        if (!probe.exec(QStringLiteral("select count(*) from ParamInfo")))
            throw TDbError(errorKind(probe.lastError()), errorText(probe.lastError()));
        return true;
    } catch (const TDbError &failure) {
        if (error)
            *error = failure.message();
        Close();
        return false;
    }
}

void Close()
{
    {
        QMutexLocker guard(&g_pathLock);
        g_path.clear();
    }
    g_generation.fetch_add(1);
    threadConnection().drop();
}

bool IsOpen()
{
    return !currentPath().isEmpty();
}

QString DatabasePath()
{
    return currentPath();
}

QSqlDatabase Connection()
{
    return openConnection(threadConnection());
}

bool HasColumn(const QString &table, const QString &column)
{
    TRowSet rows;
    if (!OpenQuery(QStringLiteral("select name from pragma_table_info(?)"), rows, {table}))
        return false;
    for (int i = 0; i < rows.rowCount(); ++i)
        if (rows.value(i, 0).compare(column, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace TDM

bool OpenQuery(const QString &sql, TRowSet &rows, const QVariantList &binds)
{
    return runSelect(sql, binds, rows);
}

bool CopyQuery(const QString &sql, TRowSet &target, const QVariantList &binds)
{
    target.clearFilter();
    return runSelect(sql, binds, target);
}

int ExecSql(const QString &sql, const QVariantList &binds)
{
    WriteSqlLog(loggedStatement(sql, binds));
    ThreadConnection &holder = threadConnection();
    QSqlDatabase db = openConnection(holder);
    if (binds.isEmpty()) {
        QSqlQuery query(db);
        execute(query, sql, binds);
        return query.numRowsAffected();
    }
    QSqlQuery &query = preparedQuery(holder, db, sql);
    execute(query, sql, binds);
    const int affected = query.numRowsAffected();
    query.finish();
    return affected;
}

int ExecSqlBatch(const QStringList &statements, QString &error)
{
    QElapsedTimer elapsed;
    elapsed.start();
    int index = 0;
    try {
        TTransaction transaction;
        QSqlDatabase db = TDM::Connection();
        for (; index < statements.size(); ++index) {
            const QString statement = statements[index].trimmed();
            if (statement.isEmpty())
                continue;
            if (!WriteSqlLog(statement))
                throw TDbError(QStringLiteral("EInOutError"), QStringLiteral("无法写入SQL日志"));
            QSqlQuery query(db);
            execute(query, statement, {});
        }
        transaction.Commit();
    } catch (const TDbError &failure) {
        error = QStringLiteral("执行第") + QString::number(index) + QStringLiteral("句SQL语句出错：")
                + failure.message();
        WriteSqlLog(error);
        return -1;
    }
    WriteSqlLog(QStringLiteral("耗时：") + QString::number(elapsed.elapsed()) + QStringLiteral("毫秒"));
    return 1;
}

TTransaction::TTransaction()
{
    ThreadConnection &holder = threadConnection();
    QSqlDatabase db = openConnection(holder);
    QSqlQuery query(db);
    const int depth = holder.transactionDepth;
    const QString sql = depth == 0 ? QStringLiteral("BEGIN IMMEDIATE")
                                   : QStringLiteral("SAVEPOINT sp%1").arg(depth);
    execute(query, sql, {});
    m_depth = depth;
    holder.transactionDepth = depth + 1;
}

TTransaction::~TTransaction()
{
    if (!m_done)
        Rollback();
}

void TTransaction::Commit()
{
    if (m_done)
        return;
    ThreadConnection &holder = threadConnection();
    QSqlDatabase db = openConnection(holder);
    QSqlQuery query(db);
    execute(query, m_depth == 0 ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE sp%1").arg(m_depth), {});
    m_done = true;
    holder.transactionDepth = m_depth;
}

void TTransaction::Rollback()
{
    if (m_done)
        return;
    m_done = true;
    ThreadConnection &holder = threadConnection();
    holder.transactionDepth = m_depth;
    try {
        QSqlDatabase db = openConnection(holder);
        QSqlQuery query(db);
        if (m_depth == 0) {
            query.exec(QStringLiteral("ROLLBACK"));
        } else {
            query.exec(QStringLiteral("ROLLBACK TO sp%1").arg(m_depth));
            query.exec(QStringLiteral("RELEASE sp%1").arg(m_depth));
        }
    } catch (const TDbError &) {
        // The connection is gone, and its transaction with it.
    }
}
