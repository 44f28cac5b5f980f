/*
 * Pins each fast path of the data layer to the plain result it must equal: Gbk against
 * QStringEncoder, the SQL log written at the end of each transaction against exact expected lines
 * under a frozen clock, ExecSqlRows against single inserts byte for byte, prepared statements once
 * more texts run than are kept, and OpenTemplateQuery's kept results against writes made by every
 * route. The at and sqlLog helpers share one fixed day, so every stamped line lands in the one
 * file sqlLog reads.
 */
#include "TestRuntime.h"

#include "base/uGbk.h"
#include "base/uLog.h"
#include "data/uDM.h"

#include <QStringEncoder>
#include <QThread>
#include <gtest/gtest.h>

#include <limits>

// The shortcuts of the data layer give what the plain way gives: the GBK
// encoder, the SQL log held back per transaction, statements kept prepared,
// template results kept between reads.

namespace {

// The millisecond becomes the three-digit field of the log stamp: at(9, 0, 0, 2) shows as
// "09:00:00 002".
QDateTime at(int h, int mi, int s, int ms)
{
    return QDateTime(QDate(2013, 1, 1), QTime(h, mi, s, ms));
}

QString sqlLog(const TestRuntime &runtime)
{
    return runtime.readText(QStringLiteral("Log/sql20130101.log"));
}

// Reads through OpenTemplateQuery, the path whose results are kept between reads, so each check
// here sees whatever it has kept.
QString firstValue(const QString &sql, const QVariantList &binds = {})
{
    TRowSet rows;
    EXPECT_TRUE(OpenTemplateQuery(sql, rows, binds)) << sql.toStdString();
    return rows.firstValue();
}

} // namespace

TEST(GbkEncode, MixedTextsGiveTheConvertersBytes)
{
    const QString cases[] = {
        QString(),
        QStringLiteral("plain ASCII <MsgId>X</MsgId>\r\n"),
        QStringLiteral("收到报文"),
        QStringLiteral("2013-01-01 09:00:00 000 : 开始保存收到的报文内容<Ustrd>附言</Ustrd>end"),
        QStringLiteral("€ and \u00e9 and \u0080 and 𠀀 (outside GBK) tail"),
        QStringLiteral("中"),
    };
    QList<QString> texts(std::begin(cases), std::end(cases));
    // ASCII runs of every length up to two steps of eight, between others.
    for (int before = 0; before <= 17; ++before)
        for (int after : {0, 1, 7, 8, 9})
            texts << QString(before, QLatin1Char('a')) + QStringLiteral("中") + QString(after, QLatin1Char('\x7f'))
                         + QStringLiteral("\u00e9") + QString(before, QLatin1Char('z'));
    for (const QString &text : texts) {
        QStringEncoder whole("GBK", QStringConverter::Flag::Stateless);
        const QByteArray expected = whole.encode(text);
        EXPECT_EQ(Gbk::encode(text), expected) << text.toStdString();
        // Besides the bytes, decoding both must give the same text, so the path back is compared
        // as well.
        EXPECT_EQ(Gbk::decode(Gbk::encode(text)), Gbk::decode(expected));
    }
    // Pieces encode as each on its own, one after another.
    QByteArray onePerPiece;
    QList<QStringView> pieces;
    for (const QString &text : texts) {
        Gbk::appendEncoded(onePerPiece, text);
        pieces << text;
    }
    // The prefix "kept " must survive: encoding a span of pieces appends to the array rather than
    // replacing it.
    QByteArray together("kept ");
    Gbk::appendEncoded(together, std::span<const QStringView>(pieces.constData(), pieces.size()));
    EXPECT_EQ(together, "kept " + onePerPiece);

    // Every character of the plane, twice over (the second time from the
    // bytes kept of the first), as the converter gives the whole text.
    QString plane;
    // A char16_t wraps to 0 after 0xFFFF, which ends the loop; leaving out the 2048 surrogates
    // gives 63487 characters.
    for (char16_t c = 1; c != 0; ++c)
        if (!QChar::isSurrogate(c))
            plane.append(QChar(c));
    QStringEncoder whole("GBK", QStringConverter::Flag::Stateless);
    const QByteArray expected = whole.encode(plane);
    EXPECT_EQ(Gbk::encode(plane), expected);
    EXPECT_EQ(Gbk::encode(plane), expected);
}

TEST(SqlLogBatch, StatementsOfATransactionKeepTheirLinesStampsAndOrder)
{
    TestRuntime runtime;
    TestRuntime::freezeClock(at(9, 0, 0, 1));
    // Outside a transaction the line is written at once, stamped 001.
    ExecSql(QStringLiteral("update SysParam set ParamValue=? where ParamName='none'"), {QStringLiteral("before")});
    {
        TTransaction transaction;
        TestRuntime::freezeClock(at(9, 0, 0, 2));
        ExecSql(QStringLiteral("insert into SysParam(ParamID,ParamName,ParamValue)values(?,?,?)"),
                {QStringLiteral("SYS"), QStringLiteral("a"), QStringLiteral("它's")});
        {
            TTransaction inner;
            TestRuntime::freezeClock(at(9, 0, 0, 3));
            ExecSql(QStringLiteral("delete from SysParam where ParamName='a'"));
            inner.Commit();
        }
        // Held back until the transaction ends.
        EXPECT_FALSE(sqlLog(runtime).contains(QStringLiteral("delete")));
        transaction.Commit();
    }
    {
        // Uncommitted and rolled back, the update still gets its line stamped 004, so the log
        // records statements that ran whatever their transaction's fate.
        TTransaction rolledBack;
        TestRuntime::freezeClock(at(9, 0, 0, 4));
        ExecSql(QStringLiteral("update SysParam set ParamValue='x' where ParamName='gone'"));
    }
    TestRuntime::freezeClock(at(9, 0, 0, 5));
    // Bound values are written into the logged text: integers as digits, the qint64 extremes in
    // full, 2.5 as is, a null QVariant as null, and text in quotes with inner quotes doubled
    // ('它''s').
    ExecSql(QStringLiteral("select ?, ?, ?, ?, ?, ?"),
            {0, -5, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(), 2.5, QVariant()});
    // Every line is the stamp, a space, a colon, the statement with its values filled in, and
    // CRLF, in the order the statements ran.
    EXPECT_EQ(sqlLog(runtime),
              QStringLiteral("2013-01-01 09:00:00 001 :update SysParam set ParamValue='before' where ParamName='none'\r\n"
                             "2013-01-01 09:00:00 002 :insert into SysParam(ParamID,ParamName,ParamValue)values('SYS','a','它''s')\r\n"
                             "2013-01-01 09:00:00 003 :delete from SysParam where ParamName='a'\r\n"
                             "2013-01-01 09:00:00 004 :update SysParam set ParamValue='x' where ParamName='gone'\r\n"
                             "2013-01-01 09:00:00 005 :select 0, -5, -9223372036854775808, 9223372036854775807, 2.5, null\r\n"));
}

TEST(ExecSqlRows, RowsOfAnyCountAreWrittenInOrderAndEachLogged)
{
    TestRuntime runtime;
    TestRuntime::freezeClock(at(9, 0, 0, 5));
    const QString insert = QStringLiteral("insert into rcvdetail(id,tag,tagvalue,tagaddvalue,orderno)values(?,?,?,?,?)");
    qint64 id = 0;
    // Counts from 1 up to 130 give ids 1 to 5, one per call; row 1 of each call binds a null
    // tagvalue.
    for (const int count : {1, 2, 3, 78, 130}) {
        ++id;
        QList<QVariantList> rows;
        for (int i = 0; i < count; ++i)
            rows.append({id, QStringLiteral("Tag%1").arg(i), i == 1 ? QVariant() : QVariant(QStringLiteral("值'%1").arg(i)),
                         QStringLiteral(""), i});
        EXPECT_EQ(ExecSqlRows(insert, rows), count);
        TRowSet stored;
        ASSERT_TRUE(OpenQuery(QStringLiteral("select tag, tagvalue, orderno from rcvdetail where id = ? order by rowid"), stored,
                              {id}));
        ASSERT_EQ(stored.rowCount(), count);
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(stored.value(i, QStringLiteral("tag")), QStringLiteral("Tag%1").arg(i));
            EXPECT_EQ(stored.value(i, QStringLiteral("tagvalue")).isNull(), i == 1);
            if (i != 1) {
                EXPECT_EQ(stored.value(i, QStringLiteral("tagvalue")), QStringLiteral("值'%1").arg(i));
            }
        }
    }
    const QString log = sqlLog(runtime);
    // Each row gets its own log line: 1 + 2 + 3 + 78 + 130 = 214.
    EXPECT_EQ(log.count(QStringLiteral(":insert into rcvdetail")), 1 + 2 + 3 + 78 + 130);
    // Id 4 is the call with 78 rows, and row 77 is its last, with its quote doubled in the log.
    EXPECT_TRUE(log.contains(QStringLiteral(":insert into rcvdetail(id,tag,tagvalue,tagaddvalue,orderno)values(4,'Tag77','值''77','',77)\r\n")));

    // A row with the wrong number of values fails; any other statement runs row by row.
    EXPECT_THROW(ExecSqlRows(insert, {{9, QStringLiteral("a"), QStringLiteral("b"), QStringLiteral(""), 0}, {9, QStringLiteral("a")}}),
                 TDbError);
    // The result is the total of rows changed: id 1 has one row and id 2 has two, so 1 + 2 = 3.
    EXPECT_EQ(ExecSqlRows(QStringLiteral("update rcvdetail set tagvalue=? where id=?"), {{QStringLiteral("x"), 1}, {QStringLiteral("y"), 2}}), 3);
}

// Texts of grouped rows are stored with the very bytes a single insert
// stores: Chinese, paired and lone surrogates, a NUL, the empty text and
// texts longer than a piece of the binding buffer.
TEST(ExecSqlRows, TextsAreStoredAsASingleInsertStoresThem)
{
    TestRuntime runtime;
    const QString insert = QStringLiteral("insert into rcvdetail(id,tag,tagvalue,tagaddvalue,orderno)values(?,?,?,?,?)");
    const QList<QString> texts = {
        QStringLiteral("附言 plain"), QStringLiteral("\U0001F600 pair"), QString(QChar(0xD800)) + QStringLiteral(" lone"),
        QStringLiteral("nul") + QChar(0) + QStringLiteral("after"), QString(), QString(40000, QChar(0x4E2D)),
        QString(70000, QLatin1Char('x')), QStringLiteral("\uFFFF\u0080\u07FF\u0800"),
    };
    QList<QVariantList> rows;
    for (int i = 0; i < texts.size(); ++i) {
        rows.append({qint64(1), QStringLiteral("T%1").arg(i), texts[i], texts[i], i});
        ExecSql(insert, {qint64(2), QStringLiteral("T%1").arg(i), texts[i], texts[i], i});
    }
    // Doubling the 8 texts gives 16 rows; row i holds the text of single-insert row i % 8, as the
    // loop below checks.
    rows += rows; // sixteen rows: groups of eight and more
    EXPECT_EQ(ExecSqlRows(insert, rows), rows.size());
    TRowSet grouped;
    TRowSet single;
    // hex() compares the stored bytes rather than texts read back through Qt.
    ASSERT_TRUE(OpenQuery(QStringLiteral("select hex(tagvalue), hex(tagaddvalue) from rcvdetail where id=1 order by rowid"), grouped));
    ASSERT_TRUE(OpenQuery(QStringLiteral("select hex(tagvalue), hex(tagaddvalue) from rcvdetail where id=2 order by rowid"), single));
    ASSERT_EQ(grouped.rowCount(), 2 * texts.size());
    for (int i = 0; i < grouped.rowCount(); ++i) {
        EXPECT_EQ(grouped.value(i, 0), single.value(i % texts.size(), 0)) << i;
        EXPECT_EQ(grouped.value(i, 1), single.value(i % texts.size(), 1)) << i;
    }
}

TEST(SqlLogBatch, LinesOfATransactionAcrossMidnightGoToTheirOwnDays)
{
    TestRuntime runtime;
    {
        TTransaction transaction;
        // One commit writes both lines, but each goes to the file of the day in its own stamp: the
        // line before midnight to the first day, the one after to the next.
        TestRuntime::freezeClock(QDateTime(QDate(2013, 1, 1), QTime(23, 59, 59, 999)));
        ExecSql(QStringLiteral("delete from SysParam where ParamName='day1'"));
        TestRuntime::freezeClock(QDateTime(QDate(2013, 1, 2), QTime(0, 0, 0, 0)));
        ExecSql(QStringLiteral("delete from SysParam where ParamName='day2'"));
        transaction.Commit();
    }
    EXPECT_TRUE(sqlLog(runtime).contains(QStringLiteral("day1")));
    EXPECT_FALSE(sqlLog(runtime).contains(QStringLiteral("day2")));
    EXPECT_TRUE(runtime.readText(QStringLiteral("Log/sql20130102.log")).contains(QStringLiteral("day2")));
}

TEST(PreparedStatements, ManyDistinctTextsThenTheFirstAgainStillRunRight)
{
    TestRuntime runtime;
    ExecSql(QStringLiteral("insert into SysParam(ParamID,ParamName,ParamValue)values('SYS','k','v0')"));
    // More distinct statements than the kept ones, each run twice.
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 700; ++i) {
            TRowSet rows;
            ASSERT_TRUE(OpenQuery(QStringLiteral("select %1 as n, ParamValue from SysParam where ParamName='k'").arg(i), rows));
            ASSERT_EQ(rows.value(0, QStringLiteral("n")), QString::number(i));
        }
    // The first text, run again after the update, must show v1, so a statement kept or prepared
    // again does not return the old value.
    EXPECT_EQ(ExecSql(QStringLiteral("update SysParam set ParamValue='v1' where ParamName='k'")), 1);
    TRowSet rows;
    ASSERT_TRUE(OpenQuery(QStringLiteral("select 0 as n, ParamValue from SysParam where ParamName='k'"), rows));
    EXPECT_EQ(rows.value(0, QStringLiteral("ParamValue")), QStringLiteral("v1"));
    EXPECT_EQ(CountQueryRows(QStringLiteral("select * from SysParam where ParamName=?"), {QStringLiteral("k")}), 1);
    EXPECT_EQ(CountQueryRows(QStringLiteral("select * from SysParam"), {}, 2), 2);
    // A failing statement gives -1 rather than a count.
    EXPECT_EQ(CountQueryRows(QStringLiteral("select * from NoSuchTable")), -1);
}

TEST(TemplateQuery, SeesEveryChangeOfTheTemplateTables)
{
    TestRuntime runtime;
    const QString sql = QStringLiteral("select 报文类型号 from ibpsList where ibpstype = ?");
    const QString before = firstValue(sql, {QStringLiteral("121")});
    ASSERT_FALSE(before.isEmpty());

    // Written through ExecSql, in text or with bound values.
    ExecSql(QStringLiteral("update ibpsList set 报文类型号='changed.1' where ibpstype='121'"));
    EXPECT_EQ(firstValue(sql, {QStringLiteral("121")}), QStringLiteral("changed.1"));
    // A bracketed table name is still seen as a write to the template table, and the kept result
    // is replaced.
    ExecSql(QStringLiteral("update [ibpsList] set 报文类型号=? where ibpstype=?"),
            {QStringLiteral("changed.2"), QStringLiteral("121")});
    EXPECT_EQ(firstValue(sql, {QStringLiteral("121")}), QStringLiteral("changed.2"));

    // Through ExecSqlBatch.
    QString error;
    ASSERT_EQ(ExecSqlBatch({QStringLiteral("update ibpsList set 报文类型号='changed.3' where ibpstype='121'")}, error), 1);
    EXPECT_EQ(firstValue(sql, {QStringLiteral("121")}), QStringLiteral("changed.3"));

    // Inside a transaction that then rolls back.
    {
        TTransaction transaction;
        ExecSql(QStringLiteral("update ibpsList set 报文类型号='uncommitted' where ibpstype='121'"));
        // Inside the transaction the read sees the uncommitted value; once the transaction is
        // abandoned, it sees changed.3 again.
        EXPECT_EQ(firstValue(sql, {QStringLiteral("121")}), QStringLiteral("uncommitted"));
    }
    EXPECT_EQ(firstValue(sql, {QStringLiteral("121")}), QStringLiteral("changed.3"));

    // Committed by another connection (another thread here; another program
    // alike).
    QThread *other = QThread::create([] {
        ExecSql(QStringLiteral("update ibpsList set 报文类型号='other.thread' where ibpstype='121'"));
    });
    other->start();
    other->wait();
    delete other;
    EXPECT_EQ(firstValue(sql, {QStringLiteral("121")}), QStringLiteral("other.thread"));

    // Traffic writes leave it as it is; different values are different reads.
    ExecSql(QStringLiteral("insert into rcvinfo(ibpsno,ibpstype)values('X1','121')"));
    EXPECT_EQ(firstValue(sql, {QStringLiteral("121")}), QStringLiteral("other.thread"));
    EXPECT_NE(firstValue(sql, {QStringLiteral("122")}), QStringLiteral("other.thread"));
}

TEST(TemplateQuery, ChangesByAnotherProgramAreSeen)
{
    TestRuntime runtime;
    const QString sql = QStringLiteral("select 报文类型号 from ibpsList where ibpstype = '121'");
    firstValue(sql);
    // execElsewhere commits from outside this process; the next read must still see the new value.
    ASSERT_TRUE(runtime.execElsewhere(QStringLiteral("update ibpsList set 报文类型号='outside' where ibpstype='121'")));
    EXPECT_EQ(firstValue(sql), QStringLiteral("outside"));

    // Committed between two transactions of this thread: the next one sees
    // it from its first read on.
    {
        TTransaction transaction;
        EXPECT_EQ(firstValue(sql), QStringLiteral("outside"));
        transaction.Commit();
    }
    ASSERT_TRUE(runtime.execElsewhere(QStringLiteral("update ibpsList set 报文类型号='again' where ibpstype='121'")));
    // The change was committed before this transaction began, so its first read and the repeated
    // one both see "again".
    TTransaction transaction;
    EXPECT_EQ(firstValue(sql), QStringLiteral("again"));
    EXPECT_EQ(firstValue(sql), QStringLiteral("again"));
    transaction.Commit();
}
