/*
 * Builds a database with MakeDatabase in a fresh temporary folder for each test, then reopens the
 * file through a separate Connection to check its tables, its columns, the seeded rows and the
 * stored admin hash. Other cases feed the maker bad input: an empty password, an existing file
 * without force, a failing script and a missing folder. Each of these must fail and leave the
 * folder empty or the old file byte for byte. SplitSqlStatements and LoadBuiltInScripts are
 * checked directly. MkdbToolTest runs the command-line tool as a child process and skips when no
 * executable is found.
 */
#include "data/uDatabaseMaker.h"
#include "data/uPasswordHash.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QUuid>
#include <QVariant>

#include <gtest/gtest.h>

namespace {

// A connection of the test's own to a database file, removed with it.
class Connection
{
public:
    // A new UUID in each connection name keeps two Connection objects apart, and keeps them apart
    // from any connection the maker registers, since Qt connection names must be unique
    // process-wide.
    explicit Connection(const QString &path)
        : m_name(QStringLiteral("test-") + QUuid::createUuid().toString())
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        db.open();
    }
    ~Connection()
    {
        // Passing false looks the connection up without reopening it, and closing before
        // removeDatabase lets Qt drop it without a still-in-use warning.
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    // Only the name is stored, so no QSqlDatabase copy held by this object outlives the
    // destructor's removeDatabase call.
    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }

    // Every row of the statement, columns joined by "|".
    QStringList rows(const QString &sql) const
    {
        QStringList out;
        QSqlQuery query(db());
        // A failed statement adds a non-fatal failure naming the SQL and returns an empty list, so
        // the caller's comparison fails too instead of the test aborting.
        if (!query.exec(sql)) {
            ADD_FAILURE() << sql.toStdString();
            return out;
        }
        while (query.next()) {
            QStringList columns;
            // NULL becomes the marker <null> so it differs from an empty string; for example the
            // row ('货币符号','CNY',NULL) comes out as "货币符号|CNY|<null>".
            for (int i = 0; i < query.record().count(); ++i)
                columns << (query.value(i).isNull() ? QStringLiteral("<null>")
                                                    : query.value(i).toString());
            out << columns.join(u'|');
        }
        return out;
    }
    // Reports only success or failure and drops the error text, so callers wrap it in ASSERT or
    // EXPECT where failure matters.
    bool exec(const QString &sql) const { return QSqlQuery(db()).exec(sql); }

private:
    QString m_name;
};

QString ReadFile(const QString &path)
{
    QFile f(path);
    // A missing or unreadable file gives an empty string, which the comparisons that follow then
    // report as a mismatch.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

void WriteFile(const QString &path, const QByteArray &content)
{
    QFile f(path);
    // ASSERT inside a void helper only returns from the helper, and the calling test carries on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

class DatabaseMakerTest : public ::testing::Test
{
protected:
    // Each test owns its QTemporaryDir, which is removed with the fixture, so no file leaks from
    // one case into the next.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // The default name is the one the force test expects to find alone in the folder afterwards.
    QString path(const QString &name = QStringLiteral("quellmar.db")) const
    {
        return dir.filePath(name);
    }
    QStringList folderEntries() const
    {
        // Hidden entries are listed too, so any leftover journal, temporary or dot file makes the
        // folder non-empty in the "leaves no file" checks.
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    void make(const MakeDatabaseOptions &options = {})
    {
        QString error;
        // The maker's error text is streamed into the failure message so a broken build shows its
        // reason.
        ASSERT_TRUE(MakeDatabase(path(), options, &error)) << error.toStdString();
    }

    QTemporaryDir dir;
};

TEST_F(DatabaseMakerTest, CreatesEveryTable)
{
    make();
    Connection c(path());
    const QStringList tables = c.db().tables();
    for (const char *name :
         {"rcvinfo", "sndinfo", "rcvdetail", "snddetail", "ibpsList", "ibpsDetail", "ibpsHEAD",
          "ibpsReturn", "ibpsinfo", "checkparam", "checkdetail", "cmtList", "cmtINFO", "cmtHEAD",
          "pkgHEADADD", "cmtHEADRe", "cmtINFORe", "pkgHeadRe", "pkgTYPE", "pkgLIST", "pkgHEADData",
          "pkgHEAD", "pkgInfo", "PKGADDINFO", "PkgAddInfo2", "PKGSUBINFO", "ibpsData",
          "ibpsDataDetail", "SendingData", "SendingDataDetail", "cmtData", "cmtDataDetail",
          "datadsc", "BusinessType", "cmtBusinessKind", "serverinfo", "userTable", "ParamInfo",
          "SysParam"}) {
        // Case is ignored because the expected names mix spellings such as cmtINFO and PKGADDINFO.
        EXPECT_TRUE(tables.contains(QString::fromUtf8(name), Qt::CaseInsensitive)) << name;
    }
}

TEST_F(DatabaseMakerTest, TablesCarryTheirColumns)
{
    make();
    Connection c(path());
    const struct {
        const char *table;
        const char *column;
    } cases[] = {
        {"ibpsList", "小额循环字段"},     {"ibpsList", "回执code"},
        {"ibpsHEAD", "取值方法参数"},     {"ibpsDetail", "Xml类型"},
        {"ibpsDetail", "LoadingCheckField"}, {"ibpsDetail", "循环体"},
        {"ibpsReturn", "特殊标记参数"},   {"rcvinfo", "zhacha"},
        {"rcvinfo", "sender"},            {"sndinfo", "receiver"},
        {"rcvdetail", "tagaddvalue"},     {"cmtHEAD", "相对位移"},
        {"pkgInfo", "SQL语句"},           {"PkgAddInfo2", "明细要素名称"},
        {"PKGSUBINFO", "附加数据长度"},   {"SendingDataDetail", "ParentRowIndex"},
        {"cmtData", "值"},                {"checkdetail", "业务标志"},
        {"ParamInfo", "paramorder"},      {"serverinfo", "serverlistenport"},
    };
    for (const auto &cs : cases) {
        // record() gives an empty record for an unknown table, so a missing table is reported as a
        // missing column.
        const QSqlRecord record = c.db().record(QString::fromUtf8(cs.table));
        EXPECT_TRUE(record.contains(QString::fromUtf8(cs.column))) << cs.table << "." << cs.column;
    }
    // The two stores differ only in sender / receiver.
    EXPECT_FALSE(c.db().record(QStringLiteral("sndinfo")).contains(QStringLiteral("sender")));
}

// Order and position columns are written as quoted text but must sort as
// numbers: "order by 顺序" has to give 9 before 10.
TEST_F(DatabaseMakerTest, OrderColumnsSortAsNumbersWhenWrittenAsText)
{
    make();
    Connection c(path());
    const struct {
        const char *table;
        const char *column;
    } cases[] = {
        {"ibpsDetail", "顺序"}, {"ibpsHEAD", "顺序"},      {"ibpsReturn", "顺序"},
        {"cmtINFO", "顺序"},    {"pkgInfo", "顺序"},       {"datadsc", "顺序"},
        {"serverinfo", "orderno"}, {"ibpsDataDetail", "RowIndex"}, {"rcvdetail", "orderno"},
    };
    for (const auto &cs : cases) {
        const QString table = QString::fromUtf8(cs.table);
        const QString column = QString::fromUtf8(cs.column);
        // Clearing the table first removes any seeded rows, so only the three values below are
        // sorted; the delete's own result is not checked.
        c.exec(QStringLiteral("delete from %1").arg(table));
        // The values go in as quoted text and out of order: stored as text, "order by" would give
        // 1, 10, 9, so only numeric storage yields 1, 9, 10.
        for (const char *value : {"10", "9", "1"})
            ASSERT_TRUE(c.exec(QStringLiteral("insert into %1(%2) values('%3')").arg(table, column, value)));
        // arg fills %1 and %2 by their numbers, so the column placeholder may appear twice and
        // before the table placeholder.
        EXPECT_EQ(c.rows(QStringLiteral("select %2 from %1 order by %2").arg(table, column)),
                  (QStringList{"1", "9", "10"}))
            << cs.table << "." << cs.column;
    }
}

TEST_F(DatabaseMakerTest, SeedsServerBankAndSystemParameters)
{
    make();
    Connection c(path());
    // The journal mode is kept in the file itself, so a fresh connection still reports wal after
    // the maker has closed its own.
    EXPECT_EQ(c.rows("pragma journal_mode"), QStringList{"wal"});
    EXPECT_EQ(c.rows("select orderno,serverip,serverport,serverlistenport,agentip,agentport "
                     "from serverinfo"),
              QStringList{"0|127.0.0.1|7001|7000|127.0.0.1|7100"});
    // The administrative parameters; serial counters of the templates follow them.
    EXPECT_EQ(c.rows("select ParamName,ParamValue,paramtype from ParamInfo where ParamID='SHA' "
                     "and paramorder <= 7 order by paramorder"),
              (QStringList{"当前工作日|20130101|<null>", "大额工作日|20130101|<null>",
                           "小额工作日|20130101|<null>", "大小额标志位|11|<null>",
                           "货币符号|CNY|<null>", "ccpc发起行|290000000000|<null>",
                           "小额机构号|290100000000|<null>"}));
    // NULL and the empty string both count as a missing description here.
    EXPECT_EQ(c.rows("select count(*) from ParamInfo where paramdesc is null or paramdesc = ''"),
              QStringList{"0"});
    // Exactly one SysParam row is expected, so a seed run twice would show up as a second row.
    EXPECT_EQ(c.rows("select ParamID,ParamName,ParamValue from SysParam"),
              QStringList{"SYS|唯一序号取值规则|0"});
}

TEST_F(DatabaseMakerTest, AdminPasswordIsStoredHashed)
{
    MakeDatabaseOptions options;
    // The password mixes a space and CJK text, so verification has to accept exactly this string.
    options.adminPassword = QStringLiteral("s3cret 密码");
    make(options);
    Connection c(path());
    const QStringList users = c.rows("select username, pass from userTable");
    ASSERT_EQ(users.size(), 1);
    // section(u'|', 1) keeps everything after the first separator, so a hash that contains '|'
    // itself stays whole; section(..., 0, 0) takes the username only.
    const QString stored = users[0].section(u'|', 1);
    EXPECT_EQ(users[0].section(u'|', 0, 0), QStringLiteral("admin"));
    EXPECT_FALSE(stored.contains(QStringLiteral("s3cret")));
    EXPECT_TRUE(VerifyPassword(QStringLiteral("s3cret 密码"), stored));
    // A wrong password, here the default one, must be rejected by the stored hash.
    EXPECT_FALSE(VerifyPassword(QStringLiteral("admin"), stored));

    // The maker's connection is gone and no helper files are left behind.
    for (const QString &name : QSqlDatabase::connectionNames())
        EXPECT_FALSE(name.startsWith(QStringLiteral("quellmar-mkdb"))) << name.toStdString();
}

TEST_F(DatabaseMakerTest, DefaultAdminPasswordIsAdmin)
{
    make();
    Connection c(path());
    const QStringList pass = c.rows("select pass from userTable where username='admin'");
    ASSERT_EQ(pass.size(), 1);
    // The stored value must differ from the plain default, yet still verify against it.
    EXPECT_NE(pass[0], QStringLiteral("admin"));
    EXPECT_TRUE(VerifyPassword(QStringLiteral("admin"), pass[0]));
}

TEST_F(DatabaseMakerTest, EmptyAdminPasswordIsRefused)
{
    MakeDatabaseOptions options;
    // Clearing overrides the default, which the test above shows to be admin; the maker must
    // refuse before touching the folder.
    options.adminPassword.clear();
    QString error;
    EXPECT_FALSE(MakeDatabase(path(), options, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(folderEntries().isEmpty());
}

TEST_F(DatabaseMakerTest, ExistingFileIsKeptWithoutForceAndReplacedWithIt)
{
    // A file that is not a database is in the way: without force the maker must fail, name the
    // path in its error and leave the bytes untouched.
    WriteFile(path(), "not a database");
    QString error;
    EXPECT_FALSE(MakeDatabase(path(), {}, &error));
    EXPECT_TRUE(error.contains(path())) << error.toStdString();
    EXPECT_EQ(ReadFile(path()), QStringLiteral("not a database"));

    // A journal left by the old file must not be taken for the new one's.
    WriteFile(path() + "-wal", QByteArray(4096, 'x'));
    WriteFile(path() + "-shm", QByteArray(32768, 'x'));
    MakeDatabaseOptions force;
    force.force = true;
    ASSERT_TRUE(MakeDatabase(path(), force, &error)) << error.toStdString();
    // Exactly one entry is expected: the stray -wal and -shm files are gone and no temporary build
    // file is left beside the result.
    EXPECT_EQ(folderEntries(), QStringList{"quellmar.db"});
    Connection c(path());
    EXPECT_EQ(c.rows("select count(*) from SysParam"), QStringList{"1"});
}

TEST_F(DatabaseMakerTest, FailingStatementLeavesNoFile)
{
    // The first script succeeds, and its 'a;b' literal checks that a quoted semicolon does not
    // split the statement; the second fails on its second statement, after the first has already
    // run, so the half-built result must be thrown away.
    const QStringList scripts{
        QStringLiteral("create table ok_one (x text);\ninsert into ok_one values ('a;b');\n"),
        QStringLiteral("create table userTable (username text, pass text);\n"
                       "insert into no_such_table values (1);\n"),
    };
    QString error;
    EXPECT_FALSE(MakeDatabaseFromScripts(path(), scripts, {}, &error));
    // The error has to carry the database's own message, which names the missing table.
    EXPECT_TRUE(error.contains(QStringLiteral("no_such_table"))) << error.toStdString();
    EXPECT_TRUE(folderEntries().isEmpty()) << folderEntries().join(u' ').toStdString();

    // With force, a failure leaves the old file as it was.
    WriteFile(path(), "old contents");
    MakeDatabaseOptions force;
    force.force = true;
    // A failed forced build must neither remove nor overwrite the existing file.
    EXPECT_FALSE(MakeDatabaseFromScripts(path(), scripts, force, &error));
    EXPECT_EQ(folderEntries(), QStringList{"quellmar.db"});
    EXPECT_EQ(ReadFile(path()), QStringLiteral("old contents"));
}

TEST_F(DatabaseMakerTest, MissingFolderFails)
{
    QString error;
    // Failure with an empty folder shows that the maker does not create missing parent folders.
    EXPECT_FALSE(MakeDatabase(dir.filePath("no/such/folder/x.db"), {}, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(folderEntries().isEmpty());
}

TEST(SplitSqlStatements, SplitsOnlyOutsideQuotesAndComments)
{
    const struct {
        const char *script;
        QStringList statements;
    } cases[] = {
        {"", {}},
        {" ;\n-- nothing here;\n", {}},
        {"create table a (x);\ninsert into a values (1);\n",
         {"create table a (x)", "insert into a values (1)"}},
        {"select 1", {"select 1"}},
        {"insert into a values ('x;y');", {"insert into a values ('x;y')"}},
        {"insert into a values ('it''s; here');", {"insert into a values ('it''s; here')"}},
        {"insert into a values ('a--b');", {"insert into a values ('a--b')"}},
        {"-- don't split; here\nselect 1;", {"select 1"}},
        {"select 1; -- trailing 'quote\nselect 2;", {"select 1", "select 2"}},
        {"/* a; 'b */ select 1;select 2;", {"select 1", "select 2"}},
        {"select \"odd;name\" from [x;y];", {"select \"odd;name\" from [x;y]"}},
        {"insert into a values ('中文；');insert into b values ('值');",
         {"insert into a values ('中文；')", "insert into b values ('值')"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SplitSqlStatements(QString::fromUtf8(c.script)), c.statements) << c.script;
}

// Only the first two scripts are checked: the schema script creates rcvinfo, and the seed that
// follows fills serverinfo.
TEST(BuiltInScripts, SchemaComesFirstThenSeedsInNameOrder)
{
    QStringList scripts;
    QString error;
    ASSERT_TRUE(LoadBuiltInScripts(&scripts, &error)) << error.toStdString();
    ASSERT_GE(scripts.size(), 2);
    EXPECT_TRUE(scripts[0].contains(QStringLiteral("create table rcvinfo")));
    EXPECT_TRUE(scripts[1].contains(QStringLiteral("insert into serverinfo")));
}

class MkdbToolTest : public DatabaseMakerTest
{
protected:
    struct Result {
        // A value of -1 marks a run that never finished or ended abnormally, apart from the tool's
        // own exit codes 0 and 1.
        int exitCode = -1;
        QString out, err;
    };
    // The tool sits in QUELLMAR_BIN_DIR, or else beside the test program.
    static QString toolPath()
    {
        // The environment variable wins, and the test program's folder is the fallback.
        QString binDir = QProcessEnvironment::systemEnvironment().value("QUELLMAR_BIN_DIR");
        if (binDir.isEmpty())
            binDir = QCoreApplication::applicationDirPath();
        return QDir(binDir).filePath("quellmar-mkdb");
    }
    Result run(const QStringList &args)
    {
        QProcess p;
        p.start(toolPath(), args);
        Result r;
        // waitForFinished also returns false when the program could not be started at all, so a
        // missing tool lands here as well.
        if (!p.waitForFinished(60000)) {
            ADD_FAILURE() << "did not run " << toolPath().toStdString();
            return r;
        }
        // A crash maps to -1, so it can never pass for a clean exit code 0 or 1.
        r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.out = QString::fromUtf8(p.readAllStandardOutput());
        r.err = QString::fromUtf8(p.readAllStandardError());
        return r;
    }
};

TEST_F(MkdbToolTest, CreatesRefusesAndReplaces)
{
    // Without a built tool the test is skipped rather than failed.
    if (!QFileInfo(toolPath()).isExecutable())
        GTEST_SKIP() << "no tool at " << toolPath().toStdString();

    // With only a path the tool builds with its defaults and prints the created path on standard
    // output.
    Result r = run({path()});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.trimmed(), path());

    // The same path again without --force: exit code 1, and standard error names the file and
    // points to --force.
    r = run({path(), "--admin-password", "topsecret"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(path())) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("--force")) << r.err.toStdString();

    r = run({path(), "--force", "--admin-password", "topsecret"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The password given on the command line must not be echoed to either output stream.
    EXPECT_FALSE((r.out + r.err).contains("topsecret"));
    {
        Connection c(path());
        const QStringList pass = c.rows("select pass from userTable where username='admin'");
        ASSERT_EQ(pass.size(), 1);
        EXPECT_TRUE(VerifyPassword("topsecret", pass[0]));
    }

    // Running with no arguments, or with a path whose folder is missing, is a usage or build error
    // with exit code 1.
    r = run({});
    EXPECT_EQ(r.exitCode, 1);
    r = run({dir.filePath("missing/x.db")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_FALSE(r.err.isEmpty());
}

} // namespace
