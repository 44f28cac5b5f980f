#include "data/uDM.h"

#include "base/uLog.h"
#include "data/uSqlText.h"
#include "data/uWalCheckpoints.h"
#include "data/uWriteTurns.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <QStringEncoder>
#include <QThreadStorage>
#include <QVarLengthArray>

#include <sqlite3.h>

#include <array>
#include <atomic>
#include <vector>
#include <memory>
#include <mutex>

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
    // Prepared statements by text, in two generations: when the recent one
    // is full it becomes the older one and the statements that were not used
    // since go, so statements in steady use stay prepared.
    QHash<QString, QSqlQuery> prepared;
    QHash<QString, QSqlQuery> olderPrepared;
    qint64 dataVersion = -1; // last PRAGMA data_version seen on this connection
    // Seen since the outermost transaction began: while it holds the write
    // lock no other connection can commit, so the version cannot move.
    bool dataVersionSeenInTransaction = false;
    // Work held until the outermost transaction ends, in the order registered.
    struct THeldWork
    {
        QString key;
        std::function<void()> commit;
        std::function<void()> rollback;
    };
    QList<THeldWork> atTransactionEnd;
    // The driver's SQLite handle and statements prepared on it directly
    // (the statements of the traffic run without the Qt layer's costs).
    sqlite3 *handle = nullptr;
    QHash<QString, sqlite3_stmt *> statements;
    // The same statements by where their text lies: a text whose characters
    // are a kept key's own (a literal, or a string sharing the key's buffer)
    // is found without hashing it. The keys hold their buffers, so an
    // address seen here cannot have been freed and reused for another text.
    struct TByAddress
    {
        qsizetype size = 0;
        sqlite3_stmt *statement = nullptr;
    };
    QHash<const QChar *, TByAddress> statementsByAddress;

    void finalizeStatements()
    {
        for (sqlite3_stmt *statement : std::as_const(statements))
            sqlite3_finalize(statement);
        statements.clear();
        statementsByAddress.clear();
    }

    void drop()
    {
        finalizeStatements();
        handle = nullptr;
        prepared.clear();
        olderPrepared.clear();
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
        const auto held = std::exchange(atTransactionEnd, {});
        for (const auto &work : held)
            if (work.rollback)
                work.rollback();
        generation = -1;
        dataVersion = -1;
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

// How long a statement waits for the write lock before it fails busy.
constexpr int kBusyTimeoutMs = 30000;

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

    // The library keeps no memory statistics (we never read them): every
    // allocation of every statement would otherwise take a global lock and
    // count its size. This only applies before the library starts, which
    // the first connection does.
    static std::once_flag engineConfigured;
    std::call_once(engineConfigured, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });

    holder.name = QStringLiteral("quellmar-%1").arg(g_connectionSerial.fetch_add(1));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), holder.name);
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
    if (!db.open()) {
        const QSqlError error = db.lastError();
        db = QSqlDatabase();
        holder.drop();
        throw TDbError(errorKind(error), errorText(error));
    }
    runPragma(db, QStringLiteral("PRAGMA journal_mode=WAL"));
    runPragma(db, QStringLiteral("PRAGMA synchronous=NORMAL"));
    // A batch of received messages with their detail rows and receipts is
    // several megabytes of pages: a cache that holds them all writes each
    // page once, at the commit, instead of spilling pages it changes again.
    runPragma(db, QStringLiteral("PRAGMA cache_size=-32768"));
    // Statements inside a transaction keep their journals (what to undo if
    // one fails half-way) in memory, not in temporary files.
    runPragma(db, QStringLiteral("PRAGMA temp_store=MEMORY"));
    holder.generation = generation;
    const QVariant handle = db.driver()->handle();
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
        holder.handle = *static_cast<sqlite3 *const *>(handle.constData());
    WalCheckpoints::Watch(holder.handle);
    WriteTurns::Watch(holder.handle, kBusyTimeoutMs);
    return db;
}

// The calling thread's SQLite handle, opening the connection when needed;
// null when the driver does not give one.
sqlite3 *openHandle(ThreadConnection &holder)
{
    if (holder.generation == g_generation.load() && !holder.name.isEmpty())
        return holder.handle;
    openConnection(holder);
    return holder.handle;
}

// ------------------------------------------------------------ C statements
//
// Statements run on the handle directly, with the Qt driver's conventions:
// a null value binds NULL, numbers bind as numbers, the rest as text; a
// value reads as the text Qt would give (numbers in its formatting, NULL as
// null text); errors read as the driver's.

[[noreturn]] void failStatement(sqlite3 *db, const char *what)
{
    throw TDbError(QStringLiteral("QSqlError.StatementError"),
                   QString::fromUtf16(static_cast<const char16_t *>(sqlite3_errmsg16(db))) + QLatin1Char(' ')
                       + QLatin1String(what));
}

constexpr qsizetype kStatementsKept = 256;

sqlite3_stmt *cachedStatement(ThreadConnection &holder, sqlite3 *db, const QString &sql)
{
    const auto atAddress = holder.statementsByAddress.constFind(sql.constData());
    if (atAddress != holder.statementsByAddress.constEnd() && atAddress->size == sql.size())
        return atAddress->statement;
    const auto found = holder.statements.constFind(sql);
    if (found != holder.statements.constEnd()) {
        // Another buffer with the same text: its address is not kept, as
        // nothing holds that buffer.
        return *found;
    }
    if (holder.statements.size() >= kStatementsKept)
        holder.finalizeStatements();
    sqlite3_stmt *statement = nullptr;
    const void *tail = nullptr;
    if (sqlite3_prepare16_v2(db, sql.utf16(), int(sql.size() * sizeof(char16_t)), &statement, &tail) != SQLITE_OK) {
        sqlite3_finalize(statement);
        failStatement(db, "Unable to execute statement");
    }
    const auto *begin = reinterpret_cast<const char16_t *>(sql.utf16());
    const auto *rested = static_cast<const char16_t *>(tail);
    const QStringView rest(rested, begin + sql.size() - rested);
    if (!rest.trimmed().isEmpty()) {
        sqlite3_finalize(statement);
        throw TDbError(QStringLiteral("QSqlError.StatementError"),
                       QStringLiteral("Unable to execute multiple statements at a time"));
    }
    const auto kept = holder.statements.insert(sql, statement);
    holder.statementsByAddress.insert(kept.key().constData(), {sql.size(), statement});
    return statement;
}

// UTF-8 copies of texts bound to a statement, kept until it has run: the
// database holds UTF-8, so texts bound as UTF-8 are stored without SQLite
// converting (and allocating) each one as the statement runs.
class TUtf8Arena
{
public:
    // Room for `units` UTF-16 code units as UTF-8; valid until Clear.
    char *Take(qsizetype units)
    {
        const qsizetype need = units * 3;
        if (m_chunks.empty() || m_used + need > m_chunkSize) {
            m_chunkSize = qMax<qsizetype>(need, 64 * 1024);
            m_chunks.push_back(std::make_unique<char[]>(size_t(m_chunkSize)));
            m_used = 0;
        }
        char *at = m_chunks.back().get() + m_used;
        m_used += need;
        return at;
    }
    // Gives back what the last Take did not use.
    void GiveBack(qsizetype unused) { m_used -= unused; }
    void Clear()
    {
        if (m_chunks.size() > 1) // one chunk is kept for the next statement
            m_chunks.erase(m_chunks.begin(), m_chunks.end() - 1);
        m_used = 0;
    }

private:
    std::vector<std::unique_ptr<char[]>> m_chunks;
    qsizetype m_chunkSize = 0;
    qsizetype m_used = 0;
};

// True when the text holds a surrogate: such texts are bound as UTF-16, so
// SQLite converts them exactly as it always has (whether paired or not).
bool hasSurrogate(QStringView text)
{
    bool found = false;
    for (const QChar c : text)
        found |= (c.unicode() & 0xF800) == 0xD800;
    return found;
}

// Binds one value at `position` (from 1). Texts are copied by SQLite unless
// `textsOutliveStep`: then they are bound in place (or, given an arena, as
// UTF-8 copies kept there), and the caller keeps the value (and the arena's
// copies) alive until the statement is reset.
void bindValue(sqlite3 *db, sqlite3_stmt *statement, int position, const QVariant &value, bool textsOutliveStep,
               TUtf8Arena *arena = nullptr)
{
    int result;
    if (value.isNull()) {
        result = sqlite3_bind_null(statement, position);
    } else {
        switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Bool:
            result = sqlite3_bind_int64(statement, position, value.toLongLong());
            break;
        case QMetaType::Double:
            result = sqlite3_bind_double(statement, position, value.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            result = sqlite3_bind_blob(statement, position, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QString: {
            const QString &text = *static_cast<const QString *>(value.constData());
            if (arena && textsOutliveStep && !hasSurrogate(text)) {
                thread_local QStringEncoder utf8(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
                char *begin = arena->Take(text.size());
                char *end = utf8.appendToBuffer(begin, text);
                arena->GiveBack(text.size() * 3 - (end - begin));
                result = sqlite3_bind_text(statement, position, begin, int(end - begin), SQLITE_STATIC);
                break;
            }
            result = sqlite3_bind_text16(statement, position, text.utf16(), int(text.size() * sizeof(char16_t)),
                                         textsOutliveStep ? SQLITE_STATIC : SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QString text = value.toString();
            result = sqlite3_bind_text16(statement, position, text.utf16(), int(text.size() * sizeof(char16_t)),
                                         SQLITE_TRANSIENT);
        }
        }
    }
    if (result != SQLITE_OK)
        failStatement(db, "Unable to bind parameters");
}

void bindValues(sqlite3 *db, sqlite3_stmt *statement, const QVariantList &binds)
{
    if (binds.size() != sqlite3_bind_parameter_count(statement))
        throw TDbError(QStringLiteral("QSqlError.StatementError"), QStringLiteral("Parameter count mismatch"));
    for (int i = 0; i < binds.size(); ++i)
        bindValue(db, statement, i + 1, binds[i], false);
}

QString columnText(sqlite3_stmt *statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_NULL:
        return QString();
    case SQLITE_INTEGER:
        return QString::number(sqlite3_column_int64(statement, column));
    case SQLITE_FLOAT:
        return QString::number(sqlite3_column_double(statement, column), 'g', QLocale::FloatingPointShortest);
    case SQLITE_BLOB: {
        const auto *bytes = static_cast<const char *>(sqlite3_column_blob(statement, column));
        return QString::fromUtf8(bytes, sqlite3_column_bytes(statement, column));
    }
    default: {
        const auto *text = static_cast<const char16_t *>(sqlite3_column_text16(statement, column));
        return QString::fromUtf16(text, sqlite3_column_bytes16(statement, column) / 2);
    }
    }
}

// Leaves a statement reset and unbound when it goes (no lock held, nothing
// bound to texts that may be gone).
struct TStatementReset
{
    sqlite3_stmt *statement;
    ~TStatementReset()
    {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

// Runs a statement from the cache with its values; `row` is called for each
// result row. Leaves the statement reset (no lock held). Gives the rows
// changed.
template <typename OnRow>
int runStatement(ThreadConnection &holder, sqlite3 *db, const QString &sql, const QVariantList &binds, OnRow onRow)
{
    sqlite3_stmt *statement = cachedStatement(holder, db, sql);
    const TStatementReset reset{statement};
    bindValues(db, statement, binds);
    for (;;) {
        const int step = sqlite3_step(statement);
        if (step == SQLITE_ROW) {
            if (!onRow(statement))
                break;
            continue;
        }
        if (step != SQLITE_DONE)
            failStatement(db, "Unable to fetch row");
        break;
    }
    return sqlite3_changes(db);
}

void execute(QSqlQuery &query, const QString &sql, const QVariantList &binds, bool prepared);

// Transaction control statements, run on the handle when there is one.
void runControl(ThreadConnection &holder, const QString &sql)
{
    if (sqlite3 *handle = openHandle(holder)) {
        runStatement(holder, handle, sql, {}, [](sqlite3_stmt *) { return true; });
        return;
    }
    QSqlDatabase db = openConnection(holder);
    QSqlQuery query(db);
    execute(query, sql, {}, false);
}


constexpr qsizetype kPreparedPerGeneration = 256;

// The statement prepared once per connection and kept for its next run.
QSqlQuery &preparedQuery(ThreadConnection &holder, QSqlDatabase &db, const QString &sql)
{
    auto found = holder.prepared.find(sql);
    if (found != holder.prepared.end())
        return *found;
    auto older = holder.olderPrepared.find(sql);
    if (older != holder.olderPrepared.end()) {
        QSqlQuery query = std::move(*older);
        holder.olderPrepared.erase(older);
        if (holder.prepared.size() >= kPreparedPerGeneration) {
            holder.olderPrepared.swap(holder.prepared);
            holder.prepared.clear();
        }
        return *holder.prepared.emplace(sql, std::move(query));
    }
    if (holder.prepared.size() >= kPreparedPerGeneration) {
        holder.olderPrepared.swap(holder.prepared);
        holder.prepared.clear();
    }
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        throw TDbError(errorKind(query.lastError()), errorText(query.lastError()));
    return *holder.prepared.emplace(sql, std::move(query));
}

// Runs a statement on the calling thread's connection: a prepared one with
// its values bound, or (no query text kept) the text directly.
void execute(QSqlQuery &query, const QString &sql, const QVariantList &binds, bool prepared)
{
    bool ok;
    if (!prepared) {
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

// Writes the statement as it runs to the SQL log, values shown in place of
// their "?", as pieces of the statement and its values (a stored message's
// whole text is one of them; nothing is copied before it is encoded).
// Where the statement's placeholders stand: each "?" outside quotes.
using TPlaceholders = QVarLengthArray<qsizetype, 16>;

TPlaceholders placeholdersOf(const QString &sql)
{
    TPlaceholders at;
    bool inQuote = false;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\''))
            inQuote = !inQuote;
        else if (c == QLatin1Char('?') && !inQuote)
            at.append(i);
    }
    return at;
}

// The statement's line with the values in place of its placeholders (those
// beyond the values stay as they are).
void logStatement(const QString &sql, const QVariantList &binds, const TPlaceholders &placeholders)
{
    if (binds.isEmpty()) {
        WriteSqlLog(sql);
        return;
    }
    QVarLengthArray<QString, 8> kept; // texts of values that are not strings
    kept.reserve(binds.size());       // never moves: pieces point into it
    // Whole numbers (ids, order numbers) are written as digits in place.
    QVarLengthArray<std::array<char16_t, 24>, 8> digits;
    digits.reserve(binds.size());
    QVarLengthArray<QStringView, 64> pieces;
    auto appendValue = [&](const QVariant &value) {
        const int type = value.typeId();
        if (!value.isNull() && (type == QMetaType::Int || type == QMetaType::LongLong)) {
            const qint64 number = value.toLongLong();
            std::array<char16_t, 24> &out = digits.emplace_back();
            char16_t *end = out.data() + out.size();
            char16_t *at = end;
            quint64 rest = number < 0 ? 0 - quint64(number) : quint64(number);
            do {
                *--at = char16_t(u'0' + rest % 10);
                rest /= 10;
            } while (rest);
            if (number < 0)
                *--at = u'-';
            pieces.append(QStringView(at, end - at));
        } else if (type == QMetaType::QString && !value.isNull()) {
            const QString &text = *static_cast<const QString *>(value.constData());
            pieces.append(u"'");
            qsizetype copied = 0;
            for (qsizetype at = text.indexOf(QLatin1Char('\'')); at >= 0; at = text.indexOf(QLatin1Char('\''), at + 1)) {
                pieces.append(QStringView(text).mid(copied, at + 1 - copied));
                pieces.append(u"'");
                copied = at + 1;
            }
            pieces.append(QStringView(text).mid(copied));
            pieces.append(u"'");
        } else {
            kept.append(bindText(value));
            pieces.append(kept.last());
        }
    };
    qsizetype copied = 0; // sql[copied, placeholder) is still to be copied
    const qsizetype count = qMin<qsizetype>(placeholders.size(), binds.size());
    for (qsizetype next = 0; next < count; ++next) {
        pieces.append(QStringView(sql).mid(copied, placeholders[next] - copied));
        appendValue(binds[next]);
        copied = placeholders[next] + 1;
    }
    pieces.append(QStringView(sql).mid(copied));
    WriteSqlLogPieces(std::span<const QStringView>(pieces.constData(), pieces.size()));
}

void logStatement(const QString &sql, const QVariantList &binds)
{
    logStatement(sql, binds, placeholdersOf(sql));
}

bool runSelect(const QString &sql, const QVariantList &binds, TRowSet &rows)
{
    rows.clear();
    try {
        ThreadConnection &holder = threadConnection();
        if (sqlite3 *handle = openHandle(holder)) {
            bool columnsSet = false;
            QStringList values;
            auto setColumns = [&](sqlite3_stmt *statement) {
                QStringList columns;
                const int count = sqlite3_column_count(statement);
                for (int i = 0; i < count; ++i)
                    columns << QString::fromUtf16(static_cast<const char16_t *>(sqlite3_column_name16(statement, i)))
                                   .remove(QLatin1Char('"'));
                rows.setColumns(columns);
                columnsSet = true;
            };
            runStatement(holder, handle, sql, binds, [&](sqlite3_stmt *statement) {
                if (!columnsSet)
                    setColumns(statement);
                const int count = sqlite3_column_count(statement);
                values.clear();
                values.reserve(count);
                for (int i = 0; i < count; ++i)
                    values << columnText(statement, i);
                rows.appendRow(values);
                return true;
            });
            if (!columnsSet)
                setColumns(cachedStatement(holder, handle, sql));
            return true;
        }
        QSqlDatabase db = openConnection(holder);
        QSqlQuery &query = preparedQuery(holder, db, sql);
        execute(query, sql, binds, true);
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

// ------------------------------------------------------------ template reads
//
// Results of selects over template and code tables, kept while those tables
// cannot have changed. A result stays valid while the generation it was read
// under is current. The generation moves on
// - after every statement of this process that may write such a table (any
//   ExecSql/ExecSqlBatch statement except inserts, updates and deletes of the
//   tables that change with the traffic), and after every rollback;
// - when the calling thread's connection sees a commit of another connection
//   (PRAGMA data_version), which covers other threads and other programs.

std::atomic<quint64> g_templateGeneration{1};

struct TTemplateResult
{
    quint64 generation = 0;
    TRowSet rows;
};

struct TTemplateCache
{
    QMutex lock;
    QHash<QString, TTemplateResult> results;
};

TTemplateCache &templateCache()
{
    static TTemplateCache instance;
    return instance;
}

// Tables whose rows change with every message and that no template read
// looks at: writes to them leave the kept template results valid.
bool isTrafficTable(QStringView table)
{
    static const char *const kTables[] = {"rcvinfo", "rcvdetail", "sndinfo", "snddetail", "paraminfo", "sysparam"};
    for (const char *name : kTables)
        if (table.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The table an "insert into T", "update T" or "delete from T" writes; empty
// for any other statement.
QStringView writtenTable(const QString &sql)
{
    QStringView rest = QStringView(sql).trimmed();
    auto takeWord = [&rest]() {
        rest = rest.trimmed();
        qsizetype end = 0;
        while (end < rest.size() && !rest[end].isSpace() && rest[end] != QLatin1Char('('))
            ++end;
        const QStringView word = rest.left(end);
        rest = rest.mid(end);
        return word;
    };
    const QStringView verb = takeWord();
    QStringView table;
    if (verb.compare(QLatin1String("insert"), Qt::CaseInsensitive) == 0
        || verb.compare(QLatin1String("delete"), Qt::CaseInsensitive) == 0) {
        const QStringView keyword = takeWord();
        const QLatin1String expected(verb.compare(QLatin1String("insert"), Qt::CaseInsensitive) == 0 ? "into" : "from");
        if (keyword.compare(expected, Qt::CaseInsensitive) != 0)
            return {};
        table = takeWord();
    } else if (verb.compare(QLatin1String("update"), Qt::CaseInsensitive) == 0) {
        table = takeWord();
    } else {
        return {};
    }
    if (table.size() >= 2 && table.startsWith(QLatin1Char('[')) && table.endsWith(QLatin1Char(']')))
        table = table.mid(1, table.size() - 2);
    return table;
}

// Moves on when this process writes a parameter table (kept parameters are
// read again; templates are not).
std::atomic<quint64> g_paramGeneration{0};

thread_local quint64 t_ownGenerationSteps = 0;

void noteWrite(const QString &sql)
{
    const QStringView table = writtenTable(sql);
    if (!isTrafficTable(table)) {
        g_templateGeneration.fetch_add(1);
        ++t_ownGenerationSteps;
    } else if (table.compare(QLatin1String("paraminfo"), Qt::CaseInsensitive) == 0
               || table.compare(QLatin1String("sysparam"), Qt::CaseInsensitive) == 0) {
        g_paramGeneration.fetch_add(1);
        ++t_ownGenerationSteps;
    }
}

// Moves the generation on when another connection committed since this
// connection last looked.
void noteOtherConnections(ThreadConnection &holder)
{
    sqlite3 *handle = openHandle(holder);
    if (holder.transactionDepth > 0 && holder.dataVersionSeenInTransaction)
        return;
    holder.dataVersionSeenInTransaction = holder.transactionDepth > 0;
    static const QString kDataVersion = QStringLiteral("PRAGMA data_version");
    qint64 version = -1;
    if (handle) {
        runStatement(holder, handle, kDataVersion, {}, [&](sqlite3_stmt *statement) {
            version = sqlite3_column_int64(statement, 0);
            return false;
        });
    } else {
        QSqlDatabase db = openConnection(holder);
        QSqlQuery &query = preparedQuery(holder, db, kDataVersion);
        execute(query, QString(), {}, true);
        version = query.next() ? query.value(0).toLongLong() : -1;
        query.finish();
    }
    // A connection's first look counts as a change: it cannot tell what
    // was committed before it opened.
    if (version != holder.dataVersion || version == -1) {
        g_templateGeneration.fetch_add(1);
        holder.dataVersion = version;
    }
}

QString templateKey(const QString &sql, const QVariantList &binds)
{
    QString key = sql;
    for (const QVariant &value : binds) {
        key += QChar(0x1f);
        key += QString::number(value.typeId());
        key += QChar(0x1e);
        key += value.isNull() ? QStringLiteral("<null>") : value.toString();
    }
    return key;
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
    ForgetTemplateQueries();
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
    ForgetTemplateQueries();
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

void ReleaseThreadConnection()
{
    if (g_threadConnections.hasLocalData())
        g_threadConnections.setLocalData(nullptr);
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

qint64 LastInsertId()
{
    ThreadConnection &holder = threadConnection();
    if (holder.generation != g_generation.load() || holder.name.isEmpty() || !holder.handle)
        return -1;
    return qint64(sqlite3_last_insert_rowid(holder.handle));
}

int ExecSql(const QString &sql, const QVariantList &binds)
{
    logStatement(sql, binds);
    ThreadConnection &holder = threadConnection();
    if (sqlite3 *handle = openHandle(holder)) {
        int affected = 0;
        try {
            affected = runStatement(holder, handle, sql, binds, [](sqlite3_stmt *) { return true; });
        } catch (...) {
            noteWrite(sql);
            throw;
        }
        noteWrite(sql);
        return affected;
    }
    QSqlDatabase db = openConnection(holder);
    QSqlQuery &query = preparedQuery(holder, db, sql);
    try {
        execute(query, sql, binds, true);
    } catch (...) {
        noteWrite(sql);
        throw;
    }
    noteWrite(sql);
    const int affected = query.numRowsAffected();
    query.finish();
    return affected;
}

namespace {

// Where the value list of a plain one-row insert starts: the statement ends
// in "values(?,?,...)" and has no other placeholder. -1 for any other.
qsizetype valuesListStart(const QString &sql, int *placeholders)
{
    const qsizetype values = sql.lastIndexOf(QLatin1String("values"), -1, Qt::CaseInsensitive);
    if (values < 0 || sql.left(values).contains(QLatin1Char('?')))
        return -1;
    const QStringView rest = QStringView(sql).mid(values + 6).trimmed();
    if (rest.size() < 3 || rest.front() != QLatin1Char('(') || rest.back() != QLatin1Char(')'))
        return -1;
    int count = 0;
    bool expectMark = true;
    for (const QChar c : rest.mid(1, rest.size() - 2)) {
        if (c.isSpace())
            continue;
        if (expectMark && c == QLatin1Char('?'))
            ++count;
        else if (!expectMark && c == QLatin1Char(','))
            ;
        else
            return -1;
        expectMark = !expectMark;
    }
    if (expectMark || count == 0)
        return -1;
    *placeholders = count;
    return values + 6;
}

// The insert of `rows` rows at once: the value list repeated.
QString groupedInsert(const QString &sql, qsizetype listStart, int placeholders, int rows)
{
    QString group = QStringLiteral("(?");
    for (int i = 1; i < placeholders; ++i)
        group += QStringLiteral(",?");
    group += QLatin1Char(')');
    QString out = sql.left(listStart);
    out.reserve(out.size() + rows * (group.size() + 1));
    for (int i = 0; i < rows; ++i) {
        if (i > 0)
            out += QLatin1Char(',');
        out += group;
    }
    return out;
}

// The grouped insert texts of this thread, made once per statement and size.
const QString &groupedInsertText(const QString &sql, qsizetype listStart, int placeholders, int rows)
{
    thread_local QHash<QString, QHash<int, QString>> made;
    QHash<int, QString> &bySize = made[sql];
    auto found = bySize.find(rows);
    if (found == bySize.end())
        found = bySize.insert(rows, groupedInsert(sql, listStart, placeholders, rows));
    return *found;
}

// Runs a prepared statement that gives no rows to be read; leaves it reset.
int stepToEnd(sqlite3 *db, sqlite3_stmt *statement)
{
    const TStatementReset reset{statement};
    for (int step = sqlite3_step(statement); step != SQLITE_DONE; step = sqlite3_step(statement))
        if (step != SQLITE_ROW)
            failStatement(db, "Unable to fetch row");
    return sqlite3_changes(db);
}

} // namespace

int ExecSqlRows(const QString &sql, const QList<QVariantList> &rows)
{
    if (rows.isEmpty())
        return 0;
    ThreadConnection &holder = threadConnection();
    sqlite3 *handle = openHandle(holder);
    if (!handle) {
        int affected = 0;
        for (const QVariantList &row : rows)
            affected += ExecSql(sql, row);
        return affected;
    }
    int placeholders = 0;
    const qsizetype listStart = valuesListStart(sql, &placeholders);
    const TPlaceholders logPlaceholders = placeholdersOf(sql); // every row's log line
    thread_local TUtf8Arena arena;
    int affected = 0;
    try {
        // Rows of a plain insert go in groups of up to 64 by one statement
        // each (the group sizes are powers of two, so a few statements kept
        // prepared serve every count); any other statement runs row by row.
        // Every row is logged as its own statement. Texts are bound in
        // place: `rows` outlives every step.
        qsizetype next = 0;
        while (next < rows.size()) {
            int count = 1;
            if (listStart >= 0) // within SQLite's oldest limit of 999 values a statement
                while (count < 64 && next + count * 2 <= rows.size() && count * 2 * placeholders <= 999)
                    count *= 2;
            sqlite3_stmt *statement = cachedStatement(
                holder, handle, count == 1 ? sql : groupedInsertText(sql, listStart, placeholders, count));
            const int perRow = count == 1 ? int(rows.at(next).size()) : placeholders;
            if (count * perRow != sqlite3_bind_parameter_count(statement))
                throw TDbError(QStringLiteral("QSqlError.StatementError"), QStringLiteral("Parameter count mismatch"));
            try {
                for (int r = 0; r < count; ++r) {
                    const QVariantList &row = rows.at(next + r);
                    logStatement(sql, row, logPlaceholders);
                    if (row.size() != perRow)
                        throw TDbError(QStringLiteral("QSqlError.StatementError"),
                                       QStringLiteral("Parameter count mismatch"));
                    for (int i = 0; i < perRow; ++i)
                        bindValue(handle, statement, r * perRow + i + 1, row.at(i), true, &arena);
                }
            } catch (...) {
                sqlite3_clear_bindings(statement); // nothing stays bound to the rows' texts
                arena.Clear();
                throw;
            }
            try {
                affected += stepToEnd(handle, statement);
            } catch (...) {
                sqlite3_clear_bindings(statement);
                arena.Clear();
                throw;
            }
            arena.Clear(); // the next group binds all its values anew
            next += count;
        }
    } catch (...) {
        noteWrite(sql);
        throw;
    }
    noteWrite(sql);
    return affected;
}

bool OpenTemplateQuery(const QString &sql, TRowSet &rows, const QVariantList &binds)
{
    try {
        noteOtherConnections(threadConnection());
    } catch (const TDbError &error) {
        WriteErrLog(error.kind(), error.message());
        rows.clear();
        return false;
    }
    const QString key = templateKey(sql, binds);
    const quint64 generation = g_templateGeneration.load();
    TTemplateCache &cache = templateCache();
    {
        QMutexLocker guard(&cache.lock);
        const auto found = cache.results.constFind(key);
        if (found != cache.results.constEnd() && found->generation == generation) {
            rows = found->rows;
            return true;
        }
    }
    if (!runSelect(sql, binds, rows))
        return false;
    QMutexLocker guard(&cache.lock);
    if (cache.results.size() >= 1024)
        cache.results.clear();
    cache.results.insert(key, TTemplateResult{generation, rows});
    return true;
}

namespace TDM {

qint64 ReadGeneration()
{
    try {
        noteOtherConnections(threadConnection());
    } catch (const TDbError &error) {
        WriteErrLog(error.kind(), error.message());
        return -1;
    }
    // Both only grow, so their sum moves whenever either does.
    return qint64(g_templateGeneration.load() + g_paramGeneration.load());
}

quint64 OwnGenerationSteps()
{
    return t_ownGenerationSteps;
}

bool InTransaction()
{
    return threadConnection().transactionDepth > 0;
}

bool AtTransactionEnd(const QString &key, std::function<void()> commit, std::function<void()> rollback)
{
    ThreadConnection &holder = threadConnection();
    if (holder.transactionDepth == 0)
        return false;
    for (const auto &work : std::as_const(holder.atTransactionEnd))
        if (work.key == key)
            return true;
    holder.atTransactionEnd.append({key, std::move(commit), std::move(rollback)});
    return true;
}

void ForgetTemplateQueries()
{
    g_templateGeneration.fetch_add(1);
    TTemplateCache &cache = templateCache();
    QMutexLocker guard(&cache.lock);
    cache.results.clear();
}

} // namespace TDM

int CountQueryRows(const QString &sql, const QVariantList &binds, int stopAt)
{
    try {
        ThreadConnection &holder = threadConnection();
        if (sqlite3 *handle = openHandle(holder)) {
            int count = 0;
            if (stopAt <= 0)
                return 0;
            runStatement(holder, handle, sql, binds, [&](sqlite3_stmt *) { return ++count < stopAt; });
            return count;
        }
        QSqlDatabase db = openConnection(holder);
        QSqlQuery &query = preparedQuery(holder, db, sql);
        execute(query, sql, binds, true);
        int count = 0;
        while (count < stopAt && query.next())
            ++count;
        query.finish();
        return count;
    } catch (const TDbError &error) {
        WriteErrLog(error.kind(), error.message());
        return -1;
    }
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
            if (!WriteSqlLogNow(statement))
                throw TDbError(QStringLiteral("EInOutError"), QStringLiteral("无法写入SQL日志"));
            QSqlQuery query(db);
            g_templateGeneration.fetch_add(1);
            execute(query, statement, {}, false);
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
    const int depth = holder.transactionDepth;
    const QString sql = depth == 0 ? QStringLiteral("BEGIN IMMEDIATE")
                                   : QStringLiteral("SAVEPOINT sp%1").arg(depth);
    if (depth == 0)
        WriteTurns::GiveWay();
    runControl(holder, sql);
    m_depth = depth;
    holder.transactionDepth = depth + 1;
    if (depth == 0)
        holder.dataVersionSeenInTransaction = false;
    if (depth == 0)
        BeginSqlLogBatch();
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
    if (m_depth == 0) {
        // Held writes go into the transaction; a failing one fails the commit
        // (and the destructor rolls back, telling the rest).
        while (!holder.atTransactionEnd.isEmpty()) {
            const auto work = holder.atTransactionEnd.takeFirst();
            try {
                work.commit();
            } catch (...) {
                if (work.rollback)
                    work.rollback();
                throw;
            }
        }
    }
    // The statements' log lines go to the file before their commit, as they
    // would one by one.
    if (m_depth == 0 && !m_logFlushed) {
        m_logFlushed = true;
        EndSqlLogBatch();
    }
    runControl(holder, m_depth == 0 ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE sp%1").arg(m_depth));
    m_done = true;
    holder.transactionDepth = m_depth;
}

void TTransaction::Rollback()
{
    if (m_done)
        return;
    m_done = true;
    if (m_depth == 0 && !m_logFlushed) {
        m_logFlushed = true;
        EndSqlLogBatch();
    }
    // Template rows read inside the transaction may have been its own.
    g_templateGeneration.fetch_add(1);
    ThreadConnection &holder = threadConnection();
    holder.transactionDepth = m_depth;
    if (m_depth == 0) {
        const auto held = std::exchange(holder.atTransactionEnd, {});
        for (const auto &work : held)
            if (work.rollback)
                work.rollback();
    }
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
