#include "base/uLog.h"

#include "base/uClock.h"
#include "base/uGbk.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QReadWriteLock>
#include <QVarLengthArray>

#include <atomic>
#include <initializer_list>
#include <limits>
#include <span>
#include <utility>
#include <cstdio>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

QReadWriteLock g_dirLock;
QString g_baseDir;
std::atomic<bool> g_echo{false};

QMutex g_activityLock;
QMutex g_sqlLock;
QMutex g_errorLock;

// One append to a log file (made when missing). Plain system calls where
// there are some: a log is opened and closed for every append, and the file
// classes cost more than the writing.
class TAppendFile
{
public:
    explicit TAppendFile(const QString &path) : m_path(path) {}
    ~TAppendFile() { Close(); }
    TAppendFile(const TAppendFile &) = delete;
    TAppendFile &operator=(const TAppendFile &) = delete;

#ifdef Q_OS_UNIX
    bool Open()
    {
        const QByteArray name = QFile::encodeName(m_path);
        do {
            m_fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
        } while (m_fd < 0 && errno == EINTR);
        return m_fd >= 0;
    }
    bool Write(const QByteArray &bytes)
    {
        const char *at = bytes.constData();
        qsizetype left = bytes.size();
        while (left > 0) {
            const ssize_t written = ::write(m_fd, at, size_t(left));
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                return false;
            at += written;
            left -= written;
        }
        return true;
    }
    bool Close()
    {
        const int fd = std::exchange(m_fd, -1);
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int m_fd = -1;
#else
    bool Open()
    {
        m_file.setFileName(m_path);
        return m_file.open(QIODevice::WriteOnly | QIODevice::Append);
    }
    bool Write(const QByteArray &bytes) { return m_file.write(bytes) == bytes.size(); }
    bool Close()
    {
        const bool flushed = !m_file.isOpen() || m_file.flush();
        m_file.close();
        return flushed;
    }

private:
    QFile m_file;
#endif
    const QString m_path;
};

// Appends the bytes with one open/write/close; a missing "Log" folder is
// made on the first failure to open (a folder that cannot be made drops the
// bytes silently).
bool appendBytes(QMutex &lock, const QString &path, const QByteArray &bytes, bool makeLogFolder)
{
    QMutexLocker guard(&lock);
    TAppendFile file(path);
    if (!file.Open()) {
        if (!makeLogFolder)
            return false;
        const QDir folder = QFileInfo(path).dir();
        if (folder.exists())
            return false;
        if (!QDir().mkdir(folder.path()))
            return true;
        if (!file.Open())
            return false;
    }
    const bool written = file.Write(bytes);
    return file.Close() && written;
}

bool appendLine(QMutex &lock, const QString &path, const QString &line, bool makeLogFolder)
{
    return appendBytes(lock, path, Gbk::encode(line + QStringLiteral("\r\n")), makeLogFolder);
}

void putDigits(char16_t *out, int value, int width)
{
    for (int i = width - 1; i >= 0; --i) {
        out[i] = char16_t(u'0' + value % 10);
        value /= 10;
    }
}

// "yyyy-MM-dd HH:mm:ss zzz" (withMillis) or "yyyy-MM-dd HH:mm:ss", written
// directly: the logs stamp every line, and QDateTime::toString is slow.
QString stampText(const QDateTime &at, bool withMillis)
{
    const QDate date = at.date();
    const QTime time = at.time();
    if (!date.isValid() || !time.isValid() || date.year() < 1000 || date.year() > 9999)
        return at.toString(withMillis ? QStringLiteral("yyyy-MM-dd HH:mm:ss zzz") : QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    char16_t buffer[23] = {u'0', u'0', u'0', u'0', u'-', u'0', u'0', u'-', u'0', u'0', u' ', u'0',
                           u'0', u':', u'0', u'0', u':', u'0', u'0', u' ', u'0', u'0', u'0'};
    putDigits(buffer, date.year(), 4);
    putDigits(buffer + 5, date.month(), 2);
    putDigits(buffer + 8, date.day(), 2);
    putDigits(buffer + 11, time.hour(), 2);
    putDigits(buffer + 14, time.minute(), 2);
    putDigits(buffer + 17, time.second(), 2);
    putDigits(buffer + 20, time.msec(), 3);
    return QString::fromUtf16(buffer, withMillis ? 23 : 19);
}

// "yyyyMMdd" of the daily file names.
QString dayText(const QDateTime &at)
{
    const QDate date = at.date();
    if (!date.isValid() || date.year() < 1000 || date.year() > 9999)
        return at.toString(QStringLiteral("yyyyMMdd"));
    char16_t buffer[8];
    putDigits(buffer, date.year(), 4);
    putDigits(buffer + 4, date.month(), 2);
    putDigits(buffer + 6, date.day(), 2);
    return QString::fromUtf16(buffer, 8);
}

// Lines of one log held back on the calling thread while a batch runs, and
// the daily file they belong to; written in one append when it ends.
struct TLogBatch
{
    explicit TLogBatch(QMutex &fileLock) : lock(fileLock) {}
    QMutex &lock;
    int depth = 0;
    QString path;
    QByteArray lines; // GBK, as they go to the file
};

thread_local TLogBatch t_sqlBatch{g_sqlLock};
thread_local TLogBatch t_activityBatch{g_activityLock};

constexpr qsizetype kBatchFlushBytes = 1024 * 1024;

bool flushBatch(TLogBatch &batch)
{
    if (batch.lines.isEmpty())
        return true;
    const QString path = batch.path;
    QByteArray bytes;
    bytes.swap(batch.lines);
    batch.path.clear();
    return appendBytes(batch.lock, path, bytes, true);
}

// Appends a whole line, made of its pieces (ending included), now or to the
// held lines of the batch; the pieces are encoded straight into the bytes.
bool appendOrHold(TLogBatch &batch, const QString &path, std::span<const QStringView> pieces)
{
    if (batch.depth == 0) {
        QByteArray bytes;
        Gbk::appendEncoded(bytes, pieces);
        return appendBytes(batch.lock, path, bytes, true);
    }
    // A line of another day's file ends the held lines of the previous one.
    if (!batch.lines.isEmpty() && batch.path != path)
        flushBatch(batch);
    if (batch.path != path)
        batch.path = path;
    Gbk::appendEncoded(batch.lines, pieces);
    // A batch that logs a very large message does not hold all of it in
    // memory twice over: what has gathered goes to the file now.
    if (batch.lines.size() > kBatchFlushBytes)
        return flushBatch(batch);
    return true;
}

// The daily file names of this thread, made again only when the day or the
// folder changes (every line of the logs asks for its file).
std::atomic<quint64> g_dirGeneration{0};

struct TDailyPaths
{
    QDate day;
    quint64 generation = ~quint64(0);
    QString activity;
    QString sql;
};

const TDailyPaths &dailyPaths(const QDateTime &at)
{
    thread_local TDailyPaths paths;
    const QDate day = at.date();
    const quint64 generation = g_dirGeneration.load(std::memory_order_acquire);
    if (paths.day != day || paths.generation != generation || !day.isValid()) {
        paths.day = day;
        paths.generation = generation;
        paths.activity = Logs::activityLogPath(at);
        paths.sql = Logs::sqlLogPath(at);
    }
    return paths;
}

bool endBatch(TLogBatch &batch)
{
    if (batch.depth > 0)
        --batch.depth;
    return batch.depth > 0 || flushBatch(batch);
}

} // namespace

namespace Logs {

void setBaseDir(const QString &dir)
{
    QWriteLocker guard(&g_dirLock);
    g_baseDir = dir;
    g_dirGeneration.fetch_add(1, std::memory_order_release);
}

QString baseDir()
{
    {
        QReadLocker guard(&g_dirLock);
        if (!g_baseDir.isEmpty())
            return g_baseDir;
    }
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
}

QString stampWithMillis(const QDateTime &at)
{
    return stampText(at, true);
}

QString stampSeconds(const QDateTime &at)
{
    return stampText(at, false);
}

QString activityLogPath(const QDateTime &at)
{
    return baseDir() + QStringLiteral("/Log/quellmar") + dayText(at) + QStringLiteral(".log");
}

QString sqlLogPath(const QDateTime &at)
{
    return baseDir() + QStringLiteral("/Log/sql") + dayText(at) + QStringLiteral(".log");
}

QString errorLogPath()
{
    return baseDir() + QStringLiteral("/err.log");
}

} // namespace Logs

namespace {

struct TStampNow
{
    QDateTime at;
    QString stamp;
};

// Now and its stamp. Lines come many to a millisecond: while the system
// clock serves, the thread's last stamp serves again within the same one.
const TStampNow &stampNow()
{
    thread_local TStampNow last;
    thread_local qint64 lastMillis = std::numeric_limits<qint64>::min();
    if (Clock::IsReplaced()) {
        last.at = Clock::now();
        last.stamp = Logs::stampWithMillis(last.at);
        lastMillis = std::numeric_limits<qint64>::min();
        return last;
    }
    const qint64 millis = QDateTime::currentMSecsSinceEpoch();
    if (millis != lastMillis) {
        last.at = QDateTime::fromMSecsSinceEpoch(millis);
        last.stamp = Logs::stampWithMillis(last.at);
        lastMillis = millis;
    }
    return last;
}

// Where WriteLog puts the calling thread's lines while a TLogLinesKept
// lives on it.
thread_local QStringList *t_keptLines = nullptr;

} // namespace

bool WriteLog(const QString &text)
{
    if (t_keptLines) {
        t_keptLines->append(text);
        return true;
    }
    const TStampNow &now = stampNow();
    const QDateTime &at = now.at;
    const QString &stamp = now.stamp;
    if (g_echo.load(std::memory_order_relaxed)) {
        const QByteArray local = (stamp + QStringLiteral(" : ") + text).toLocal8Bit();
        std::fprintf(stderr, "%s\n", local.constData());
    }
    const QStringView pieces[] = {stamp, u" : ", text, u"\r\n"};
    return appendOrHold(t_activityBatch, dailyPaths(at).activity, pieces);
}

bool WriteSqlLog(const QString &text)
{
    const QStringView pieces[] = {text};
    return WriteSqlLogPieces(pieces);
}

bool WriteSqlLogPieces(std::span<const QStringView> text)
{
    const TStampNow &now = stampNow();
    QVarLengthArray<QStringView, 72> pieces;
    pieces.append(now.stamp);
    pieces.append(u" :");
    pieces.append(text.data(), qsizetype(text.size()));
    pieces.append(u"\r\n");
    return appendOrHold(t_sqlBatch, dailyPaths(now.at).sql, std::span<const QStringView>(pieces.constData(), pieces.size()));
}

bool WriteSqlLogNow(const QString &text)
{
    flushBatch(t_sqlBatch);
    const QDateTime at = Clock::now();
    return appendLine(g_sqlLock, dailyPaths(at).sql, Logs::stampWithMillis(at) + QStringLiteral(" :") + text, true);
}

void BeginSqlLogBatch()
{
    ++t_sqlBatch.depth;
}

bool EndSqlLogBatch()
{
    return endBatch(t_sqlBatch);
}

TLogLinesKept::TLogLinesKept()
    : m_outer(std::exchange(t_keptLines, &m_lines))
{
}

TLogLinesKept::~TLogLinesKept()
{
    t_keptLines = m_outer;
}

QStringList TLogLinesKept::Take()
{
    return std::exchange(m_lines, {});
}

TLogLinesHeld::TLogLinesHeld()
{
    ++t_activityBatch.depth;
    ++t_sqlBatch.depth;
}

TLogLinesHeld::~TLogLinesHeld()
{
    endBatch(t_sqlBatch);
    endBatch(t_activityBatch);
}

void WriteErrLog(const QString &errorKind, const QString &message)
{
    const QDateTime at = Clock::now();
    const QString line = Logs::stampSeconds(at) + QStringLiteral("异常类名称:") + errorKind
                         + QStringLiteral(" 异常信息:") + message;
    appendLine(g_errorLock, Logs::errorLogPath(), line, false);
}

void SetLogEcho(bool on)
{
    g_echo.store(on, std::memory_order_relaxed);
}
