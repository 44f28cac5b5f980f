#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <span>

// The three text logs. The activity and SQL logs are daily files in the
// "Log" folder beneath the base folder; "err.log" lies in the base folder
// itself. Every append (open, write, flush, close) runs under that file's own
// lock, so lines from different threads never interleave.
namespace Logs {

// Folder the logs belong to: the program's folder, or the folder of the
// configuration file given with --config.
void setBaseDir(const QString &dir);
QString baseDir();

// "yyyy-mm-dd hh:nn:ss zzz" and "yyyy-mm-dd hh:nn:ss".
QString stampWithMillis(const QDateTime &at);
QString stampSeconds(const QDateTime &at);

QString activityLogPath(const QDateTime &at);
QString sqlLogPath(const QDateTime &at);
QString errorLogPath();

} // namespace Logs

// Appends "<stamp> : <text>" to the activity log (held while a
// TLogLinesHeld of the thread lives). Returns false when the file could not
// be opened or written; a "Log" folder that cannot be made drops the
// line silently.
bool WriteLog(const QString &text);

// Appends "<stamp> :<text>" to the SQL log. Inside a batch of the calling
// thread (see BeginSqlLogBatch) the line, stamped now, is held back and
// written with the batch; the result is then true.
bool WriteSqlLog(const QString &text);

// WriteSqlLog of the text made of `text`'s pieces, without joining them first.
bool WriteSqlLogPieces(std::span<const QStringView> text);

// Writes the lines held back so far, then this one, at once; false when the
// line could not be written.
bool WriteSqlLogNow(const QString &text);

// A batch of SQL log lines on the calling thread: the statements of one
// transaction go to the file in one append when the outermost batch ends
// (or earlier, once more than a megabyte has gathered),
// one line per statement, as if written one by one. Batches nest.
void BeginSqlLogBatch();
bool EndSqlLogBatch(); // false when the held lines could not be written

// Holds the calling thread's activity and SQL log lines while it lives (a
// batch of received messages): each log then gets them in one append, the
// same lines with the stamps of when they were written. Nests with the SQL
// batches of transactions.
class TLogLinesHeld
{
public:
    TLogLinesHeld();
    ~TLogLinesHeld();
    TLogLinesHeld(const TLogLinesHeld &) = delete;
    TLogLinesHeld &operator=(const TLogLinesHeld &) = delete;
};

// While one lives on the calling thread, WriteLog keeps the thread's lines
// instead of writing them, for the caller to write later (with WriteLog)
// where they belong in the log's order. Nests: the innermost keeps them.
class TLogLinesKept
{
public:
    TLogLinesKept();
    ~TLogLinesKept();
    TLogLinesKept(const TLogLinesKept &) = delete;
    TLogLinesKept &operator=(const TLogLinesKept &) = delete;

    // The lines kept so far, in order; then none.
    QStringList Take();

private:
    QStringList m_lines;
    QStringList *m_outer;
};

// Appends "<stamp>异常类名称:<kind> 异常信息:<message>" to err.log; never fails.
void WriteErrLog(const QString &errorKind, const QString &message);

// Optional echo of activity lines to stderr (the headless server turns it on).
void SetLogEcho(bool on);
