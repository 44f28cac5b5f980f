/*
 * Checks the three log writers against a frozen clock and a fresh runtime directory per test. It
 * covers the line format of each log, GBK encoding with appending, daily files that switch at
 * midnight, whole lines under concurrent writers, and what happens when the log folder is missing
 * or removed. Each test builds a TestRuntime and freezes the clock before writing, then reads the
 * files back through the runtime's path and readText helpers, so every expected text and file name
 * follows from the frozen time.
 */
#include "TestRuntime.h"

#include "base/uLog.h"

#include <QDir>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// Builds a local QDateTime from its parts so that each frozen-clock value reads as a plain date
// and time with milliseconds.
QDateTime at(int y, int mo, int d, int h, int mi, int s, int ms)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms));
}

} // namespace

TEST(Logs, LineFormatsOfTheThreeLogs)
{
    TestRuntime runtime(false);
    TestRuntime::freezeClock(at(2013, 1, 1, 9, 5, 3, 7));

    // The three layouts differ: the main log has a space on both sides of the colon, the SQL log
    // has none after it, and err.log drops the milliseconds and labels the exception class and
    // message in Chinese. The daily file names take 20130101 from the frozen clock.
    ASSERT_TRUE(WriteLog(QStringLiteral("abc")));
    ASSERT_TRUE(WriteSqlLog(QStringLiteral("abc")));
    WriteErrLog(QStringLiteral("EOleException"), QStringLiteral("找不到表"));

    EXPECT_EQ(runtime.readText(QStringLiteral("Log/quellmar20130101.log")),
              QStringLiteral("2013-01-01 09:05:03 007 : abc\r\n"));
    EXPECT_EQ(runtime.readText(QStringLiteral("Log/sql20130101.log")),
              QStringLiteral("2013-01-01 09:05:03 007 :abc\r\n"));
    EXPECT_EQ(runtime.readText(QStringLiteral("err.log")),
              QStringLiteral("2013-01-01 09:05:03异常类名称:EOleException 异常信息:找不到表\r\n"));
}

TEST(Logs, WrittenInGbkAndAppended)
{
    TestRuntime runtime(false);
    TestRuntime::freezeClock(at(2013, 1, 1, 9, 5, 3, 7));
    // Both lines go to the same daily file, so a count of two CR LF pairs shows that the second
    // write appended to the file rather than replacing it.
    WriteLog(QStringLiteral("收到报文"));
    WriteLog(QStringLiteral("second"));

    QFile file(runtime.path(QStringLiteral("Log/quellmar20130101.log")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // "收" in GBK is CA D5.
    EXPECT_TRUE(bytes.contains(QByteArray("\xCA\xD5", 2)));
    EXPECT_EQ(bytes.count("\r\n"), 2);
}

TEST(Logs, LinesEitherSideOfMidnightGoToTwoDailyFiles)
{
    TestRuntime runtime(false);
    // The first line is one millisecond before midnight and the second is exactly midnight; each
    // file name takes the date of its own line's time, so the lines land in the 0101 and 0102
    // files.
    TestRuntime::freezeClock(at(2013, 1, 1, 23, 59, 59, 999));
    WriteLog(QStringLiteral("before"));
    TestRuntime::freezeClock(at(2013, 1, 2, 0, 0, 0, 0));
    WriteLog(QStringLiteral("after"));

    EXPECT_TRUE(runtime.readText(QStringLiteral("Log/quellmar20130101.log")).contains(QStringLiteral("before")));
    EXPECT_TRUE(runtime.readText(QStringLiteral("Log/quellmar20130102.log")).contains(QStringLiteral("after")));
}

TEST(Logs, LinesFromManyThreadsNeverInterleave)
{
    TestRuntime runtime(false);
    TestRuntime::freezeClock(at(2013, 1, 1, 9, 0, 0, 0));
    // Four threads making 50 writes each give 200 lines of 200 characters; any interleaving would
    // break a line's exact text or the line count.
    const QString payload(200, QLatin1Char('x'));
    QList<QThread *> threads;
    for (int t = 0; t < 4; ++t)
        threads << QThread::create([payload] {
            for (int i = 0; i < 50; ++i)
                WriteLog(payload);
        });
    for (QThread *thread : threads)
        thread->start();
    // Each thread is waited for before it is deleted, because QThread::create leaves ownership of
    // the object with the caller.
    for (QThread *thread : threads) {
        thread->wait();
        delete thread;
    }
    const QStringList lines = runtime.readText(QStringLiteral("Log/quellmar20130101.log"))
                                  .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 200);
    for (const QString &line : lines)
        EXPECT_EQ(line, QStringLiteral("2013-01-01 09:00:00 000 : ") + payload);
}

TEST(Logs, MissingLogFolderThatCannotBeMadeDropsTheLine)
{
    TestRuntime runtime(false);
    // The base directory points below parents that do not exist. WriteLog is still expected to
    // return true while the line is dropped and no Log folder appears.
    Logs::setBaseDir(runtime.path(QStringLiteral("no/such/folder")));
    EXPECT_TRUE(WriteLog(QStringLiteral("dropped")));
    EXPECT_FALSE(QFile::exists(runtime.path(QStringLiteral("no/such/folder/Log"))));
}

TEST(Logs, ALogFileOrFolderDeletedWhileRunningIsMadeAgainForTheNextLine)
{
    // Two cases share one body: after the first write, either only the day's file or the whole Log
    // folder is removed. The second write must recreate what was removed, and the file then holds
    // only the second line.
    const struct
    {
        const char *removed;
        bool wholeFolder;
    } cases[] = {{"the file", false}, {"the Log folder", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.removed);
        // A fresh runtime for each case keeps the first case's files out of the second.
        TestRuntime runtime(false);
        TestRuntime::freezeClock(at(2013, 1, 1, 9, 0, 0, 0));
        const QString log = QStringLiteral("Log/quellmar20130101.log");
        ASSERT_TRUE(WriteLog(QStringLiteral("first")));
        if (c.wholeFolder)
            ASSERT_TRUE(QDir(runtime.path(QStringLiteral("Log"))).removeRecursively());
        else
            ASSERT_TRUE(QFile::remove(runtime.path(log)));
        ASSERT_TRUE(WriteLog(QStringLiteral("second")));
        EXPECT_EQ(runtime.readText(log), QStringLiteral("2013-01-01 09:00:00 000 : second\r\n"));
    }
}
