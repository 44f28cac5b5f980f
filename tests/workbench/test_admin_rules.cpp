/*
 * Checks the workbench administration rules against the database a TestRuntime sets up: server-row
 * checks and updates, creating, listing and deleting parameter banks, the sequence-rule system
 * parameter, work dates written to one bank or every bank, and reading and saving the
 * configuration file. Three local helpers read results back with SQL. column() flattens one column
 * of a query, bankRows() turns a bank's paraminfo rows into sorted pipe-joined strings so two
 * banks compare as sets, and addParam() inserts a typed row. Each test that touches the database
 * builds its own TestRuntime first; the server entry checks need none.
 */
#include "TestRuntime.h"

#include "base/uConfigIni.h"
#include "base/uSettings.h"
#include "data/uChoiceList.h"
#include "data/uDM.h"
#include "data/uParams.h"
#include "data/uRowSet.h"
#include "workbench/uAdminBanks.h"
#include "workbench/uAdminConfig.h"
#include "workbench/uAdminParams.h"
#include "workbench/uAdminServers.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Runs sql and collects one value per row: the first column when name is empty, otherwise the
// named column. A failed query is reported with its SQL text through EXPECT_TRUE, and the test
// goes on with whatever rows the set holds.
QStringList column(const QString &sql, const QString &name = {})
{
    TRowSet rows;
    EXPECT_TRUE(OpenQuery(sql, rows)) << sql.toStdString();
    QStringList out;
    for (int i = 0; i < rows.rowCount(); ++i)
        out << (name.isEmpty() ? rows.value(i, 0) : rows.value(i, name));
    return out;
}

// Every parameter row of a bank as "name|value|desc|type|order", sorted.
QStringList bankRows(const QString &bank)
{
    TRowSet rows;
    // The bank code is bound as a parameter, so a bank with no rows yields an empty list rather
    // than an error.
    OpenQuery(QStringLiteral("select * from paraminfo where paramid=?"), rows, {bank});
    QStringList out;
    for (int i = 0; i < rows.rowCount(); ++i)
        out << QStringList{rows.value(i, QStringLiteral("paramname")), rows.value(i, QStringLiteral("paramvalue")),
                           rows.value(i, QStringLiteral("paramdesc")), rows.value(i, QStringLiteral("paramtype")),
                           rows.value(i, QStringLiteral("paramorder"))}
                   .join(QLatin1Char('|'));
    // Sorting makes two banks compare equal whatever order the database returns their rows in.
    out.sort();
    return out;
}

// The description and the order 9 are fixed, so only bank, name, value and type vary. Tests pass
// QVariant() as the type for an untyped row, which later queries count with "paramtype is null".
void addParam(const QString &bank, const QString &name, const QString &value, const QVariant &type)
{
    ExecSql(QStringLiteral("insert into paraminfo (paramid,paramname,paramvalue,paramdesc,paramtype,paramorder) "
                           "values (?,?,?,'说明',?,9)"),
            {bank, name, value, type});
}

} // namespace

// ---- server rows ----------------------------------------------------------

TEST(ServerAdmin, EntryChecksRunInOrderAndPointAtTheField)
{
    // A valid entry: server IP and port 7001, listen port 7000, agent IP and port 7100. Each case
    // below spoils one copy of it.
    const TServerRowEntry good{QStringLiteral("127.0.0.1"), QStringLiteral("7001"), QStringLiteral("7000"),
                               QStringLiteral("127.0.0.1"), QStringLiteral("7100")};
    EXPECT_TRUE(ServerAdmin::Check(good).ok());

    // change spoils a copy of the good entry; field and message are what Check must report for it.
    struct Case
    {
        std::function<void(TServerRowEntry &)> change;
        TServerField field;
        QString message;
    };
    // The first two cases spoil two fields at once and expect only the earlier one, so the checks
    // run in a fixed order and stop at the first failure: a blank IP is reported before a blank
    // port, and that port before a blank agent IP. Blank means empty after trimming, as the
    // two-space IP shows. The range cases show that text, 70000 and -1 all fail the 1 to 65535
    // test.
    const Case cases[] = {
        {[](TServerRowEntry &e) { e.serverIp = QStringLiteral("  "); e.serverPort.clear(); }, TServerField::ServerIp,
         QStringLiteral("后台IP不能为空！")},
        {[](TServerRowEntry &e) { e.serverPort = QStringLiteral(" "); e.agentIp.clear(); }, TServerField::ServerPort,
         QStringLiteral("后台端口不能为空！")},
        {[](TServerRowEntry &e) { e.listenPort.clear(); }, TServerField::ListenPort,
         QStringLiteral("服务端监听端口不能为空！")},
        {[](TServerRowEntry &e) { e.agentIp.clear(); }, TServerField::AgentIp, QStringLiteral("服务端IP不能为空！")},
        {[](TServerRowEntry &e) { e.agentPort.clear(); }, TServerField::AgentPort,
         QStringLiteral("服务端端口不能为空！")},
        // The ports compare trimmed: the same port is refused, the focus on
        // the server-role copy's port.
        {[](TServerRowEntry &e) { e.agentPort = QStringLiteral(" 7000 "); }, TServerField::AgentPort,
         QStringLiteral("服务端监听端口与服务端端口不能相同！")},
        {[](TServerRowEntry &e) { e.agentPort = QStringLiteral("7000"); }, TServerField::AgentPort,
         QStringLiteral("服务端监听端口与服务端端口不能相同！")},
        // A port must be a port: text would come back as port 0.
        {[](TServerRowEntry &e) { e.serverPort = QStringLiteral("70o1"); }, TServerField::ServerPort,
         QStringLiteral("后台端口必须是1到65535之间的数字！")},
        {[](TServerRowEntry &e) { e.listenPort = QStringLiteral("70000"); }, TServerField::ListenPort,
         QStringLiteral("服务端监听端口必须是1到65535之间的数字！")},
        {[](TServerRowEntry &e) { e.agentPort = QStringLiteral("-1"); }, TServerField::AgentPort,
         QStringLiteral("服务端端口必须是1到65535之间的数字！")},
    };
    // Every case starts again from the good entry, so no change leaks into the next case.
    for (const Case &c : cases) {
        TServerRowEntry entry = good;
        c.change(entry);
        const TServerEntryCheck check = ServerAdmin::Check(entry);
        // The expected message is streamed on failure, so a failing case names itself in the
        // output.
        EXPECT_EQ(check.field, c.field) << c.message.toStdString();
        EXPECT_EQ(check.message, c.message);
    }
}

TEST(ServerAdmin, UpdateChangesTheRowFoundByItsOldListenPort)
{
    TestRuntime runtime;
    // Adds a second server row beside the one the runtime database already holds; LoadRows then
    // returns both, and index 1 is the inserted row, as its listen port 8000 confirms.
    ExecSql(QStringLiteral("insert into serverinfo values (1,'10.0.0.1',8001,8000,'10.0.0.1',8100)"));
    TRowSet rows;
    ASSERT_TRUE(ServerAdmin::LoadRows(rows));
    ASSERT_EQ(rows.rowCount(), 2);
    TServerRowEntry entry = ServerAdmin::EntryFromRow(rows, 1);
    EXPECT_EQ(entry.listenPort, QStringLiteral("8000"));

    // A quote in an address stays data.
    entry.serverIp = QStringLiteral("host'1 ");
    // The trailing space on the IP and the leading space on the listen port are expected to be
    // trimmed before the row is written.
    entry.listenPort = QStringLiteral(" 9000");
    entry.agentPort = QStringLiteral("9100");
    // The old listen port 8000 picks the row to change, and Update returns the number of rows
    // changed, 1 here.
    EXPECT_EQ(ServerAdmin::Update(entry, QStringLiteral("8000")), 1);

    // Both rows read back in orderno order: the first untouched, the second with the trimmed IP,
    // the quote kept, the new ports and its agent IP unchanged. typeof shows the listen port was
    // stored as an integer, not as the text " 9000".
    EXPECT_EQ(column(QStringLiteral("select serverip||','||serverport||','||serverlistenport||','||agentip||','||"
                                    "agentport||','||typeof(serverlistenport) from serverinfo order by orderno")),
              (QStringList{QStringLiteral("127.0.0.1,7001,7000,127.0.0.1,7100,integer"),
                           QStringLiteral("host'1,8001,9000,10.0.0.1,9100,integer")}));
}

// ---- banks ----------------------------------------------------------------

TEST(BankAdmin, CreatingABankCopiesEveryRowOfTheSourceIncludingHiddenOnes)
{
    TestRuntime runtime;
    // Rows typed b and a are rows the parameter grid hides by default; creating a bank must still
    // copy them.
    addParam(QStringLiteral("SHA"), QStringLiteral("隐藏计数"), QStringLiteral("17"), QStringLiteral("b"));
    addParam(QStringLiteral("SHA"), QStringLiteral("可选参数"), QStringLiteral("x"), QStringLiteral("a"));
    addParam(QStringLiteral("BJS"), QStringLiteral("当前工作日"), QStringLiteral("20990101"), QVariant());
    const QStringList source = bankRows(QStringLiteral("SHA"));
    // At least eight SHA rows exist before the two added here, so the copy covers more than the
    // added rows.
    ASSERT_GE(source.size(), 10);

    // An empty string from CheckNewBank means the pair of codes passes.
    EXPECT_EQ(BankAdmin::CheckNewBank(QStringLiteral(" NEW "), QStringLiteral("SHA")), QString());
    // CreateBank trims " NEW " to NEW and returns the number of rows copied, which must equal the
    // source's row count. Since bankRows compares name, value, description, type and order, only
    // paramid differs between the copy and the source.
    EXPECT_EQ(BankAdmin::CreateBank(QStringLiteral(" NEW "), QStringLiteral("SHA")), source.size());
    EXPECT_EQ(bankRows(QStringLiteral("NEW")), source);
    // The source keeps all its rows; copying does not move them.
    EXPECT_EQ(bankRows(QStringLiteral("SHA")), source);
    // The other bank is untouched.
    EXPECT_EQ(bankRows(QStringLiteral("BJS")).size(), 1);

    TChoiceList banks;
    BankAdmin::FillBankList(banks);
    // The list holds each bank code once, sorted, even though every bank has many rows, and SHA is
    // the selected entry.
    EXPECT_EQ(banks.items, (QStringList{QStringLiteral("BJS"), QStringLiteral("NEW"), QStringLiteral("SHA")}));
    EXPECT_EQ(banks.text(), QStringLiteral("SHA"));
}

TEST(BankAdmin, NewBankChecks)
{
    TestRuntime runtime;
    // Blank after trimming counts as empty, so two spaces are refused like an empty code.
    EXPECT_EQ(BankAdmin::CheckNewBank(QStringLiteral("  "), QStringLiteral("SHA")), BankAdmin::kNewBankEmpty);
    EXPECT_EQ(BankAdmin::CheckNewBank(QStringLiteral("NEW"), QString()), BankAdmin::kSourceBankEmpty);
    // A code in use would hold every parameter twice.
    EXPECT_EQ(BankAdmin::CheckNewBank(QStringLiteral(" SHA"), QStringLiteral("SHA")), BankAdmin::kNewBankExists);
}

TEST(BankAdmin, OnlyABankOtherThanTheOneInUseIsDeleted)
{
    TestRuntime runtime;
    // BJS is made as a copy of SHA so that it has rows to delete.
    BankAdmin::CreateBank(QStringLiteral("BJS"), QStringLiteral("SHA"));
    // SHA counts as in use and BJS does not; only the bank not in use is deleted below.
    EXPECT_TRUE(BankAdmin::IsBankInUse(QStringLiteral("SHA")));
    EXPECT_FALSE(BankAdmin::IsBankInUse(QStringLiteral("BJS")));
    const int rows = bankRows(QStringLiteral("BJS")).size();
    // DeleteBank returns the number of rows it removed, here every row BJS held.
    EXPECT_EQ(BankAdmin::DeleteBank(QStringLiteral("BJS")), rows);
    EXPECT_TRUE(bankRows(QStringLiteral("BJS")).isEmpty());
    EXPECT_FALSE(bankRows(QStringLiteral("SHA")).isEmpty());
}

TEST(BankAdmin, TheGridShowsUntypedParametersAndTypeAOnRequest)
{
    TestRuntime runtime;
    addParam(QStringLiteral("SHA"), QStringLiteral("A参数"), QStringLiteral("1"), QStringLiteral("a"));
    addParam(QStringLiteral("SHA"), QStringLiteral("B参数"), QStringLiteral("2"), QStringLiteral("b"));
    TRowSet rows;
    // false leaves out type-a rows. The grid has four columns, titled in Chinese, in the order
    // shown.
    ASSERT_TRUE(BankAdmin::LoadBankParams(QStringLiteral("SHA"), false, rows));
    EXPECT_EQ(rows.columns(), (QStringList{QStringLiteral("仿真行"), QStringLiteral("参数名"), QStringLiteral("参数值"),
                                           QStringLiteral("说明")}));
    QStringList names;
    for (int i = 0; i < rows.rowCount(); ++i)
        names << rows.value(i, QStringLiteral("参数名"));
    EXPECT_FALSE(names.contains(QStringLiteral("A参数")));
    EXPECT_FALSE(names.contains(QStringLiteral("B参数")));
    // The rows come sorted by parameter name, so the list must equal its own sorted copy.
    QStringList sorted = names;
    sorted.sort();
    EXPECT_EQ(names, sorted);

    // Only rows with a null type appear, so the row count matches a count of untyped SHA rows.
    EXPECT_EQ(names.size(), column(QStringLiteral("select count(*) from paraminfo where paramid='SHA' and "
                                                  "paramtype is null")).value(0).toInt());

    // true adds type-a rows to the untyped ones; type-b rows stay out either way.
    ASSERT_TRUE(BankAdmin::LoadBankParams(QStringLiteral("SHA"), true, rows));
    const int withTypeA = column(QStringLiteral("select count(*) from paraminfo where paramid='SHA' and "
                                                "(paramtype is null or paramtype='a')")).value(0).toInt();
    EXPECT_EQ(rows.rowCount(), withTypeA);
    // The A参数 row added above makes the typed-a load strictly larger than the untyped one.
    EXPECT_GT(withTypeA, names.size());
    // An empty bank name changes nothing.
    EXPECT_FALSE(BankAdmin::LoadBankParams(QString(), true, rows));
    // The failed load leaves rows exactly as the previous load filled them.
    EXPECT_EQ(rows.rowCount(), withTypeA);
}

TEST(BankAdmin, ChangingAParameterReportsWhetherTheBankInUseChanged)
{
    TestRuntime runtime;
    BankAdmin::CreateBank(QStringLiteral("BJS"), QStringLiteral("SHA"));
    // Both name and value are trimmed before the empty check, so a single space is refused.
    EXPECT_EQ(BankAdmin::CheckParamEntry(QStringLiteral(" "), QStringLiteral("1")), BankAdmin::kParamNameEmpty);
    EXPECT_EQ(BankAdmin::CheckParamEntry(QStringLiteral("货币符号"), QStringLiteral(" ")), BankAdmin::kParamValueEmpty);

    // UpdateParam returns whether the changed bank is the one in use: false for BJS, true for SHA.
    // The quote in US'D is stored as data.
    EXPECT_FALSE(BankAdmin::UpdateParam(QStringLiteral("BJS"), QStringLiteral("货币符号"), QStringLiteral("US'D"),
                                        QStringLiteral("新说明")));
    EXPECT_TRUE(BankAdmin::UpdateParam(QStringLiteral("SHA"), QStringLiteral("货币符号"), QStringLiteral("RMB"),
                                       QString()));
    // A null description reads back as empty through ifnull, and each bank keeps its own value for
    // the same parameter name.
    EXPECT_EQ(column(QStringLiteral("select paramid||':'||paramvalue||':'||ifnull(paramdesc,'') from paraminfo "
                                    "where paramname='货币符号' order by paramid")),
              (QStringList{QStringLiteral("BJS:US'D:新说明"), QStringLiteral("SHA:RMB:")}));
}

// ---- system parameter -----------------------------------------------------

TEST(SysParamAdmin, SavingOneRowSucceedsAndTakesEffectAtOnce)
{
    TestRuntime runtime;
    // After 7 is set, CurrentRuleIndex gives 0 and the in-memory rule reads "0", so a value the
    // index does not take falls back to rule 0.
    Settings::SetSequenceRule(QStringLiteral("7"));
    EXPECT_EQ(SysParamAdmin::CurrentRuleIndex(), 0);
    EXPECT_EQ(Settings::SequenceRule(), QStringLiteral("0"));

    QString message;
    // Saving index 1 reports the saved message and writes "1" both to Settings and to the SysParam
    // row that GetSysParam reads.
    EXPECT_TRUE(SysParamAdmin::SaveRule(1, &message));
    EXPECT_EQ(message, SysParamAdmin::kSaved);
    EXPECT_EQ(Settings::SequenceRule(), QStringLiteral("1"));
    EXPECT_EQ(GetSysParam(kSequenceRuleName), QStringLiteral("1"));
}

TEST(SysParamAdmin, TwoRowsOfTheRuleReportFailureAndLeaveTheRuleInMemory)
{
    TestRuntime runtime;
    Settings::SetSequenceRule(QStringLiteral("0"));
    // A second row for the same parameter name gives the rule two rows.
    ExecSql(QStringLiteral("insert into SysParam values ('SYS','唯一序号取值规则','0')"));
    QString message;
    // The save is reported as failed and Settings keeps "0", yet both stored rows now hold "1".
    // The update ran, but because it touched two rows the in-memory rule was not changed.
    EXPECT_FALSE(SysParamAdmin::SaveRule(1, &message));
    EXPECT_EQ(message, SysParamAdmin::kSaveFailed);
    EXPECT_EQ(Settings::SequenceRule(), QStringLiteral("0"));
    EXPECT_EQ(column(QStringLiteral("select paramvalue from SysParam")), (QStringList{QStringLiteral("1"),
                                                                                     QStringLiteral("1")}));
}

// ---- work dates -----------------------------------------------------------

TEST(WorkDateAdmin, TheBankInUseOrEveryBankGetsTheDates)
{
    TestRuntime runtime;
    BankAdmin::CreateBank(QStringLiteral("BJS"), QStringLiteral("SHA"));
    // A bank lacking a date row keeps lacking it.
    ExecSql(QStringLiteral("delete from paraminfo where paramid='BJS' and paramname='小额工作日'"));
    // Lists a bank's rows whose name ends in 工作日, as name=value in paramorder order. The bank code
    // is pasted into the SQL text.
    const auto dates = [](const QString &bank) {
        return column(QStringLiteral("select paramname||'='||paramvalue from paraminfo where paramid='") + bank
                      + QStringLiteral("' and paramname like '%工作日' order by paramorder"));
    };

    // The three dates go to 当前工作日, 大额工作日 and 小额工作日 in that order. true limits the write to the
    // bank in use, SHA, and the empty first date is written as empty, not skipped.
    WorkDateAdmin::Apply({QString(), QStringLiteral("20240102"), QStringLiteral("20240103")}, true);
    EXPECT_EQ(dates(QStringLiteral("SHA")),
              (QStringList{QStringLiteral("当前工作日="), QStringLiteral("大额工作日=20240102"),
                           QStringLiteral("小额工作日=20240103")}));
    // BJS still holds the dates the runtime seeded, and it still lacks the row deleted above.
    EXPECT_EQ(dates(QStringLiteral("BJS")),
              (QStringList{QStringLiteral("当前工作日=20130101"), QStringLiteral("大额工作日=20130101")}));

    // false writes every bank: BJS gets its two rows, and no 小额工作日 row is added to it.
    WorkDateAdmin::Apply({QStringLiteral("20250101"), QStringLiteral("20250102"), QStringLiteral("20250103")}, false);
    EXPECT_EQ(dates(QStringLiteral("BJS")),
              (QStringList{QStringLiteral("当前工作日=20250101"), QStringLiteral("大额工作日=20250102")}));
    EXPECT_EQ(dates(QStringLiteral("SHA")).last(), QStringLiteral("小额工作日=20250103"));
    // UpdateStatements builds the SQL text without running it; with true, the first statement
    // targets SHA's current date and quotes the value into the text.
    EXPECT_EQ(WorkDateAdmin::UpdateStatements({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}, true)
                  .first(),
              QStringLiteral("update paraminfo set paramvalue='1' where paramid='SHA' and paramname='当前工作日'"));
}

TEST(WorkDateAdmin, CachedDatesAreReadAsCalendarDates)
{
    TestRuntime runtime;
    // The same parameter is set in every bank; the second date uses a dashed form.
    ExecSql(QStringLiteral("update paraminfo set paramvalue='20130105' where paramname='大额工作日'"));
    ExecSql(QStringLiteral("update paraminfo set paramvalue='2013-01-05' where paramname='小额工作日'"));
    // LoadParams refreshes the cache that CachedDate reads from.
    LoadParams();
    // Text in yyyyMMdd form parses. The dashed form and an unknown parameter name both give an
    // invalid date rather than an error.
    EXPECT_EQ(WorkDateAdmin::CachedDate(kHvpsWorkDate), QDate(2013, 1, 5));
    EXPECT_FALSE(WorkDateAdmin::CachedDate(kBepsWorkDate).isValid());
    EXPECT_FALSE(WorkDateAdmin::CachedDate(QStringLiteral("没有的参数")).isValid());
    // StoredCurrentDateEmpty reads the table rather than the cache: the update that follows is
    // seen without another LoadParams.
    EXPECT_FALSE(WorkDateAdmin::StoredCurrentDateEmpty());
    ExecSql(QStringLiteral("update paraminfo set paramvalue='' where paramname='当前工作日'"));
    EXPECT_TRUE(WorkDateAdmin::StoredCurrentDateEmpty());
}

// ---- configuration file ---------------------------------------------------

TEST(ConfigWindow, ReadsTheRoleAndSavesOnlyAnExistingDatabase)
{
    TestRuntime runtime;
    // configini=0 and no agentmode line; the lines end with CRLF.
    runtime.writeConfig(QStringLiteral("configini=0\r\ndatabase=old.db\r\nserverip=10.1.1.1\r\n"));
    TConfigIniValues values;
    // nullptr is passed for the message, which Read accepts when it succeeds.
    ASSERT_TRUE(ConfigWindow::Read(values, nullptr));
    EXPECT_EQ(values.database, QStringLiteral("old.db"));
    EXPECT_EQ(values.serverIp, QStringLiteral("10.1.1.1"));
    EXPECT_TRUE(values.serverRole); // "agentmode" absent

    QString message;
    // A missing database is refused before anything is written, so the database key still reads
    // old.db afterwards.
    EXPECT_EQ(ConfigWindow::Save(runtime.path(QStringLiteral("none.db")), false, &message),
              ConfigWindow::TSaveResult::DatabaseMissing);
    EXPECT_EQ(message, QStringLiteral("数据库不存在，请重新检查！"));
    EXPECT_EQ(ConfigIni::ReadIniValue(ConfigIni::kSection, QStringLiteral("database")), QStringLiteral("old.db"));

    // A relative path is looked for beside the configuration file.
    EXPECT_EQ(ConfigWindow::Save(QStringLiteral("quellmar.db"), false, &message), ConfigWindow::TSaveResult::Saved);
    // Saving with false as the role writes agentmode=0, and a later Read turns that into
    // serverRole false.
    EXPECT_EQ(ConfigIni::ReadIniValue(ConfigIni::kSection, QStringLiteral("database")), QStringLiteral("quellmar.db"));
    EXPECT_EQ(ConfigIni::ReadIniValue(ConfigIni::kSection, QStringLiteral("agentmode")), QStringLiteral("0"));
    ASSERT_TRUE(ConfigWindow::Read(values, nullptr));
    EXPECT_FALSE(values.serverRole);
    // MarkConfigured changes configini from 0 to 1 in the same file.
    EXPECT_TRUE(ConfigWindow::MarkConfigured(&message, nullptr));
    EXPECT_EQ(ConfigIni::ReadIniValue(ConfigIni::kSection, QStringLiteral("configini")), QStringLiteral("1"));

    // With the file gone, Read reports "not found" followed by the path, Save returns FileMissing,
    // and MarkConfigured fails and sets missing. None of them creates the file again.
    ASSERT_TRUE(QFile::remove(ConfigIni::Path()));
    bool missing = false;
    EXPECT_FALSE(ConfigWindow::Read(values, &message));
    EXPECT_EQ(message, QStringLiteral("未找到配置文件") + ConfigIni::Path());
    EXPECT_EQ(ConfigWindow::Save(QStringLiteral("quellmar.db"), true, &message), ConfigWindow::TSaveResult::FileMissing);
    EXPECT_FALSE(ConfigWindow::MarkConfigured(&message, &missing));
    EXPECT_TRUE(missing);
    EXPECT_FALSE(QFile::exists(ConfigIni::Path()));
}
