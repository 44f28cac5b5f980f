/*
 * Tests the database layer of uDM and the helpers built on it, each test against its own
 * TestRuntime so rows never carry over between tests. The tests cover batches with rollback and a
 * reported failing index, failed queries and the error log, copied row sets with filters, values
 * that go in as bound data, nested transactions, writers on several threads, write-ahead log
 * checkpoints, refusal to open invalid files, and combos filled from lookup tables. The helper
 * countRows reads the first value of a count query.
 */
#include "TestRuntime.h"

#include "data/uBusinessCombos.h"
#include "data/uDM.h"
#include "data/uLookupLists.h"
#include "data/uParams.h"
#include "data/uSqlText.h"
#include "data/uWalCheckpoints.h"

#include <QElapsedTimer>
#include <QFileInfo>

#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>

namespace {

// Uses EXPECT rather than ASSERT so a failed query is recorded with its SQL text while the helper
// still returns a value.
int countRows(const QString &sql)
{
    TRowSet rows;
    EXPECT_TRUE(OpenQuery(sql, rows)) << sql.toStdString();
    return rows.firstValue().toInt();
}

} // namespace

TEST(ExecSqlBatch, SkipsBlankStatementsAndReportsTheFailingIndex)
{
    TestRuntime runtime;
    QString error;
    // The null and whitespace-only entries are skipped rather than failing, yet they still count
    // as positions: in the bad batch below, the failing insert at position 3 is reported as
    // statement 3.
    const QStringList good = {
        QString(),
        QStringLiteral("update SysParam set ParamValue='1' where ParamName='唯一序号取值规则'"),
        QStringLiteral("   "),
        QStringLiteral("insert into SysParam(ParamID,ParamName,ParamValue) values('SYS','x','y')"),
    };
    EXPECT_EQ(ExecSqlBatch(good, error), 1);
    EXPECT_EQ(GetSysParam(QStringLiteral("x")), QStringLiteral("y"));
    EXPECT_EQ(GetSysParam(kSequenceRuleName), QStringLiteral("1"));

    QStringList bad = good;
    // Changing the update to write '2' makes the rollback visible: after the failed batch the
    // value is still '1'.
    bad[1] = QStringLiteral("update SysParam set ParamValue='2' where ParamName='唯一序号取值规则'");
    bad[3] = QStringLiteral("insert into NoSuchTable values(1)");
    EXPECT_EQ(ExecSqlBatch(bad, error), -1);
    EXPECT_TRUE(error.startsWith(QStringLiteral("执行第3句SQL语句出错："))) << error.toStdString();
    // The update before the failure was rolled back.
    EXPECT_EQ(GetSysParam(kSequenceRuleName), QStringLiteral("1"));
    // The error message is also written to that day's file Log/sqlyyyyMMdd.log under the runtime.
    EXPECT_TRUE(runtime.readText(QStringLiteral("Log/sql") + QDate::currentDate().toString(QStringLiteral("yyyyMMdd"))
                                 + QStringLiteral(".log"))
                    .contains(error));

    // A single invalid statement fails at position 0, so the reported index counts from zero.
    bad = {QStringLiteral("delete * from SysParam")};
    EXPECT_EQ(ExecSqlBatch(bad, error), -1);
    EXPECT_TRUE(error.startsWith(QStringLiteral("执行第0句SQL语句出错："))) << error.toStdString();
}

// OpenQuery reports failure by returning false and leaving the row set empty, while ExecSql
// reports it by throwing TDbError.
TEST(OpenQuery, FailureGoesToTheErrorLogAndGivesFalse)
{
    TestRuntime runtime;
    TRowSet rows;
    EXPECT_FALSE(OpenQuery(QStringLiteral("select * from NoSuchTable"), rows));
    EXPECT_EQ(rows.rowCount(), 0);
    const QString log = runtime.readText(QStringLiteral("err.log"));
    EXPECT_TRUE(log.contains(QStringLiteral("异常类名称:QSqlError.StatementError 异常信息:")));
    EXPECT_TRUE(log.contains(QStringLiteral("NoSuchTable")));
    EXPECT_THROW(ExecSql(QStringLiteral("update NoSuchTable set a=1")), TDbError);
}

TEST(CopyQuery, ValuesReadAsTextAndFilterByEquality)
{
    TestRuntime runtime;
    ExecSql(QStringLiteral("delete from checkdetail")); // the seeded statistics rows
    ExecSql(QStringLiteral("insert into checkdetail(统计类型,顺序,ibpstype,业务类型编码,OrgnlMT,业务标志) values"
                           "(1,1,'121','A100','x',1),(1,2,'121','A101',null,2),(2,3,'122','A100','it''s',1)"));
    TRowSet copy;
    // CopyQuery hands every value back as text ("1" for the integer 1), column names match
    // regardless of case ("orgnlmt" finds OrgnlMT), and a null gives an empty QString.
    ASSERT_TRUE(CopyQuery(QStringLiteral("select * from checkdetail order by 顺序"), copy));
    ASSERT_EQ(copy.rowCount(), 3);
    EXPECT_EQ(copy.value(0, QStringLiteral("顺序")), QStringLiteral("1"));
    EXPECT_EQ(copy.intValue(2, QStringLiteral("统计类型")), 2);
    EXPECT_EQ(copy.value(1, QStringLiteral("orgnlmt")), QString());

    // The filter renumbers rows: index 1 is now the third row inserted (顺序 3, ibpstype 122).
    ASSERT_TRUE(copy.setFilter(QStringLiteral("业务标志=1")));
    ASSERT_EQ(copy.rowCount(), 2);
    EXPECT_EQ(copy.value(1, QStringLiteral("ibpstype")), QStringLiteral("122"));

    // Filters accept quoted text with doubled quotes and conditions joined by "and"; here only one
    // row has both values.
    ASSERT_TRUE(copy.setFilter(QStringLiteral("ibpstype='122' and OrgnlMT='it''s'")));
    ASSERT_EQ(copy.rowCount(), 1);
    EXPECT_EQ(copy.value(0, QStringLiteral("业务类型编码")), QStringLiteral("A100"));

    // An unknown column makes setFilter return false and drops filtering altogether, so all 3 rows
    // show rather than the previous 1.
    EXPECT_FALSE(copy.setFilter(QStringLiteral("nosuchcolumn=1")));
    EXPECT_EQ(copy.rowCount(), 3);

    // A new copy switches the filter off.
    ASSERT_TRUE(copy.setFilter(QStringLiteral("业务标志=2")));
    ASSERT_TRUE(CopyQuery(QStringLiteral("select * from checkdetail"), copy));
    EXPECT_FALSE(copy.filtered());
    EXPECT_EQ(copy.rowCount(), 3);
}

TEST(Statements, QuotesAndInjectionAttemptsStayData)
{
    TestRuntime runtime;
    // Each value serves as both name and value, so a round trip through SetParam and SetSysParam
    // that returns it unchanged shows it was stored as data; the seeded ParamInfo row counted
    // afterwards shows the embedded delete never ran.
    const QStringList hostile = {
        QStringLiteral("it's"),
        QStringLiteral("x'); delete from ParamInfo; --"),
        QStringLiteral("' or '1'='1"),
        QStringLiteral("%s|%s"),
        QStringLiteral("中文'\"\\"),
    };
    for (const QString &value : hostile) {
        SetParam(value, value);
        EXPECT_EQ(GetParam(value), value) << value.toStdString();
        SetSysParam(value, value);
        EXPECT_EQ(GetSysParam(value), value);
    }
    EXPECT_GE(countRows(QStringLiteral("select count(*) from ParamInfo where ParamName='当前工作日'")), 1);

    // A message identifier never changes the statement it is looked up with.
    ExecSql(QStringLiteral("insert into rcvinfo(ibpsno,ibpstype) values(?,?)"), {QStringLiteral("MSG1"), QStringLiteral("121")});
    TRowSet id;
    OpenQuery(QStringLiteral("select max(id) from rcvinfo"), id);
    ExecSql(QStringLiteral("insert into rcvdetail(id,tag,tagvalue,orderno) values(?,?,?,?)"),
            {id.firstValue().toInt(), QStringLiteral("MsgId"), QStringLiteral("secret"), 3});
    EXPECT_EQ(GetLastReceivedValue(QStringLiteral("MSG1"), QStringLiteral("3")), QStringLiteral("secret"));
    EXPECT_EQ(GetLastReceivedValue(QStringLiteral("x' or '1'='1"), QStringLiteral("3")), QString());
    EXPECT_EQ(GetLastReceivedValue(QStringLiteral("MSG1"), QStringLiteral("3 or 1=1")), QString());
    EXPECT_EQ(GetLastReceivedValue(QStringLiteral("MSG1"), QString()), QString());

    EXPECT_TRUE(GetMessageTypeList(QStringLiteral("x' union select name,name from sqlite_master --"),
                                   QStringLiteral("-")).isEmpty());
    EXPECT_TRUE(GetDataDscList(QStringLiteral("' or 1=1 --"), QStringLiteral("-")).isEmpty());
}

// An inner transaction that is not committed undoes only its own change (b), while the committed
// outer one keeps a; an outer one that is never committed undoes c.
TEST(Transactions, RollBackUnlessCommittedAndNest)
{
    TestRuntime runtime;
    {
        TTransaction outer;
        SetSysParam(QStringLiteral("a"), QStringLiteral("1"));
        {
            TTransaction inner;
            SetSysParam(QStringLiteral("b"), QStringLiteral("1"));
        } // inner rolled back
        outer.Commit();
    }
    EXPECT_EQ(GetSysParam(QStringLiteral("a")), QStringLiteral("1"));
    EXPECT_EQ(GetSysParam(QStringLiteral("b")), QString());
    {
        TTransaction abandoned;
        SetSysParam(QStringLiteral("c"), QStringLiteral("1"));
    }
    EXPECT_EQ(GetSysParam(QStringLiteral("c")), QString());
}

TEST(Database, WritersOnManyThreadsAllLand)
{
    TestRuntime runtime;
    QList<QThread *> threads;
    // Four threads each commit 50 single-row transactions with a read after each, so the 200 rows
    // at the end show that no commit was lost between threads.
    for (int t = 0; t < 4; ++t)
        threads << QThread::create([t] {
            for (int i = 0; i < 50; ++i) {
                TTransaction transaction;
                ExecSql(QStringLiteral("insert into rcvinfo(ibpsno,ibpstype) values(?,?)"),
                        {QStringLiteral("T%1-%2").arg(t).arg(i), QStringLiteral("121")});
                transaction.Commit();
                TRowSet rows;
                OpenQuery(QStringLiteral("select count(*) from rcvinfo"), rows);
            }
        });
    for (QThread *thread : threads)
        thread->start();
    for (QThread *thread : threads) {
        thread->wait();
        delete thread;
    }
    EXPECT_EQ(countRows(QStringLiteral("select count(*) from rcvinfo")), 200);
}

// A thread that writes transaction after transaction (the processing thread
// under load) lets another that waits for the write lock (a window saving a
// row) take it between two of them, instead of leaving it to wait until the
// load ends.
TEST(Database, AWaitingWriterGetsItsTurnBetweenAnotherThreadsTransactions)
{
    TestRuntime runtime;
    std::atomic<bool> stop{false};
    std::atomic<int> transactions{0};
    // The intake thread commits 20-row transactions until stop is set and counts each commit.
    QThread *intake = QThread::create([&] {
        int i = 0;
        while (!stop.load()) {
            TTransaction transaction;
            for (int row = 0; row < 20; ++row)
                ExecSql(QStringLiteral("insert into rcvinfo(ibpsno,ibpstype) values(?,?)"),
                        {QStringLiteral("L%1").arg(i++), QStringLiteral("121")});
            transaction.Commit();
            ++transactions;
        }
        // Releases the connection this thread used, called from the thread itself before it ends.
        TDM::ReleaseThreadConnection();
    });
    intake->start();
    // Waits for 20 commits so the load is already running before the first timed write.
    while (transactions.load() < 20)
        QThread::msleep(1);
    QList<qint64> waits;
    for (int i = 0; i < 10; ++i) {
        QElapsedTimer timer;
        timer.start();
        // Each timed update runs outside any transaction on the main thread; ten samples 20 ms
        // apart.
        ExecSql(QStringLiteral("update ParamInfo set ParamValue=? where ParamName='轧差场次'"), {QString::number(i)});
        waits << timer.elapsed();
        QThread::msleep(20);
    }
    const int during = transactions.load();
    stop = true;
    intake->wait();
    delete intake;
    // More than 40 commits during the sampling show the intake was not held up, while the slowest
    // of the ten waits stays under 500 ms.
    EXPECT_GT(during, 40); // the intake kept writing meanwhile
    std::sort(waits.begin(), waits.end());
    EXPECT_LT(waits.last(), 500) << "the longest wait, in milliseconds";
}

// Commits past a thousand pages of write-ahead log leave the checkpoint to
// its own thread: the log is copied back and starts over instead of growing
// with every commit.
TEST(Database, WriteAheadLogIsCheckpointedAndStartsOver)
{
    TestRuntime runtime;
    const QString text(64 * 1024, QLatin1Char('x')); // 16 or more pages a row
    qint64 largest = 0;
    for (int i = 0; i < 200; ++i) {
        TTransaction transaction;
        ExecSql(QStringLiteral("insert into rcvinfo(ibpsno,ibpstype,ibpsdetail) values(?,?,?)"),
                {QStringLiteral("W%1").arg(i), QStringLiteral("121"), text});
        transaction.Commit();
        // Waits for the background checkpoint after each commit, so the -wal size read next is
        // what remains once that checkpoint has run.
        WalCheckpoints::WaitDone();
        largest = qMax(largest, QFileInfo(runtime.databasePath() + QStringLiteral("-wal")).size());
    }
    // 200 rows of 64 KB: over 12 MB written through the log.
    EXPECT_EQ(countRows(QStringLiteral("select count(*) from rcvinfo")), 200);
    EXPECT_GT(largest, 0);
    // Over 12 MB passed through the log, yet it never reached 6 MB.
    EXPECT_LT(largest, 6 * 1024 * 1024);
}

// Commits that follow each other without a pause never let the checkpoint
// thread catch up before the next transaction begins: past its larger limit
// the committer checkpoints the log itself, and it starts over instead of
// growing for as long as the load lasts.
TEST(Database, WriteAheadLogStartsOverUnderContinuousCommits)
{
    TestRuntime runtime;
    // Lowers both limits so 1500 rows run well past them; they are set back to 1000 and 32000 once
    // the checkpoint thread is idle.
    WalCheckpoints::SetLimits(100, 400);
    const QString text(16 * 1024, QLatin1Char('y')); // four or more pages a row
    const QString wal = runtime.databasePath() + QStringLiteral("-wal");
    qint64 largest = 0;
    constexpr int kRows = 1500;
    for (int i = 0; i < kRows; ++i) {
        TTransaction transaction;
        ExecSql(QStringLiteral("insert into rcvinfo(ibpsno,ibpstype,ibpsdetail) values(?,?,?)"),
                {QStringLiteral("C%1").arg(i), QStringLiteral("121"), text});
        transaction.Commit();
        largest = qMax(largest, QFileInfo(wal).size());
    }
    WalCheckpoints::WaitDone();
    WalCheckpoints::SetLimits(1000, 32000);
    // Some 15,000 pages went through the log (60 MB); it held a few
    // thousand at most: the 400, and what came while the checkpoint thread
    // caught up.
    EXPECT_EQ(countRows(QStringLiteral("select count(*) from rcvinfo")), kRows);
    EXPECT_GT(largest, 0);
    // The bound is 4000 × 4120 bytes, about 16.5 MB, against some 60 MB written.
    EXPECT_LT(largest, 4000 * 4120);
}

TEST(Database, OpenRefusesMissingOrForeignFiles)
{
    // Open must fail on a missing path without creating the file, and on a file holding plain text
    // it must fail with a non-empty error.
    TestRuntime runtime(false);
    QString error;
    EXPECT_FALSE(TDM::Open(runtime.path(QStringLiteral("absent.db")), &error));
    EXPECT_FALSE(QFile::exists(runtime.path(QStringLiteral("absent.db"))));
    QFile junk(runtime.path(QStringLiteral("junk.db")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a database at all");
    junk.close();
    EXPECT_FALSE(TDM::Open(junk.fileName(), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(ChoiceLists, BusinessTypesAndKindsFromTheLookupTables)
{
    TestRuntime runtime;
    // The seed holds rows of both lookup tables; only the test's own rows drive the lists here.
    ExecSql(QStringLiteral("delete from BusinessType"));
    ExecSql(QStringLiteral("delete from cmtBusinessKind"));
    ExecSql(QStringLiteral("insert into BusinessType(ibpstype,业务类型编码,业务类型,业务种类编码,业务种类) values"
                           "('121','A100','普通汇兑','02102','普通汇兑'),('121','A100','普通汇兑','02101','个人'),"
                           "('121','A101','其他','09001','其他'),('122','B1','x','1','y')"));
    ExecSql(QStringLiteral("insert into cmtBusinessKind(cmtptype,业务种类编码,业务种类) values('100','02','b'),('100','01','a')"));

    TChoiceList list;
    // With no type chosen, the list holds each distinct type code of ibpstype 121 once: A100 has
    // two rows but appears once, and the rows of 122 are left out. Nothing is selected.
    FillBusinessCombo(list, QStringLiteral("121"), QString());
    EXPECT_EQ(list.items, QStringList({QStringLiteral("A100-普通汇兑"), QStringLiteral("A101-其他")}));
    EXPECT_EQ(list.selected, -1);

    // With a "code-name" text, the kinds of A100 are listed sorted by kind code, 02101 before
    // 02102, and the first is selected.
    FillBusinessCombo(list, QStringLiteral("121"), QStringLiteral("A100-普通汇兑"));
    EXPECT_EQ(list.items, QStringList({QStringLiteral("02101-个人"), QStringLiteral("02102-普通汇兑")}));
    EXPECT_EQ(list.text(), QStringLiteral("02101-个人"));

    // A quote inside the type code matches no row and does not widen the lookup.
    FillBusinessCombo(list, QStringLiteral("121"), QStringLiteral("A100' or '1'='1"));
    EXPECT_TRUE(list.items.isEmpty());

    // The kinds for cmtptype 100 come back sorted, 01 before 02, with the first selected.
    FillCmtBusinessKindCombo(list, QStringLiteral("100-汇兑"));
    EXPECT_EQ(list.items, QStringList({QStringLiteral("01-a"), QStringLiteral("02-b")}));
    EXPECT_EQ(list.selected, 0);
}
