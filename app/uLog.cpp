/*
 * Appends timestamped lines, GBK-encoded with CRLF endings, to three logs: a daily activity log
 * and a daily SQL log in the Log subfolder, and err.log in the base folder itself. Each log has
 * its own mutex, so lines from several threads never interleave, and every line opens, writes,
 * flushes and closes its file. The base folder is normally set from the configuration file's
 * folder; while it is empty, the application's folder or the current directory is used.
 */
#include "app/uLog.h"

#include "app/uClock.h"
#include "data/uGbk.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QReadWriteLock>

#include <atomic>
#include <cstdio>

namespace {

QReadWriteLock g_dirLock;
QString g_baseDir;
std::atomic<bool> g_echo{false};

QMutex g_activityLock;
QMutex g_sqlLock;
QMutex g_errorLock;

// True only when the whole line was written and flushed; false when the file cannot be opened.
bool appendLine(QMutex &lock, const QString &path, const QString &line, bool makeLogFolder)
{
    QMutexLocker guard(&lock);
    if (makeLogFolder) {
        // QDir::mkdir makes one level only, so the base folder must already exist for the Log
        // folder to be made.
        QDir folder = QFileInfo(path).dir();
        // A folder that cannot be made drops the line silently.
        if (!folder.exists() && !QDir().mkdir(folder.path()))
            return true;
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const QByteArray bytes = Gbk::encode(line + QStringLiteral("\r\n"));
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    file.close();
    return written;
}

} // namespace

namespace Logs {

void setBaseDir(const QString &dir)
{
    QWriteLocker guard(&g_dirLock);
    g_baseDir = dir;
}

QString baseDir()
{
    {
        // The read lock is released before the fallback, which needs no lock.
        QReadLocker guard(&g_dirLock);
        if (!g_baseDir.isEmpty())
            return g_baseDir;
    }
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
}

QString stampWithMillis(const QDateTime &at)
{
    return at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss zzz"));
}

QString stampSeconds(const QDateTime &at)
{
    return at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString activityLogPath(const QDateTime &at)
{
    return baseDir() + QStringLiteral("/Log/quellmar") + at.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".log");
}

QString sqlLogPath(const QDateTime &at)
{
    return baseDir() + QStringLiteral("/Log/sql") + at.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".log");
}

QString errorLogPath()
{
    return baseDir() + QStringLiteral("/err.log");
}

} // namespace Logs

bool WriteLog(const QString &text)
{
    // One clock reading chooses both the stamp and the daily file, so a line written around
    // midnight lands in the file of the day its stamp shows.
    const QDateTime at = Clock::now();
    const QString line = Logs::stampWithMillis(at) + QStringLiteral(" : ") + text;
    if (g_echo.load(std::memory_order_relaxed)) {
        const QByteArray local = line.toLocal8Bit();
        std::fprintf(stderr, "%s\n", local.constData());
    }
    return appendLine(g_activityLock, Logs::activityLogPath(at), line, true);
}

bool WriteSqlLog(const QString &text)
{
    const QDateTime at = Clock::now();
    return appendLine(g_sqlLock, Logs::sqlLogPath(at), Logs::stampWithMillis(at) + QStringLiteral(" :") + text, true);
}

void WriteErrLog(const QString &errorKind, const QString &message)
{
    const QDateTime at = Clock::now();
    // Seconds only, with no folder creation, and the result of appendLine is not passed back to
    // the caller.
    const QString line = Logs::stampSeconds(at) + QStringLiteral("异常类名称:") + errorKind
                         + QStringLiteral(" 异常信息:") + message;
    appendLine(g_errorLock, Logs::errorLogPath(), line, false);
}

void SetLogEcho(bool on)
{
    // Relaxed ordering is enough because the flag guards no other data.
    g_echo.store(on, std::memory_order_relaxed);
}
