// "quellmar --compose": the command-line composer run as its own process on
// a fresh database made by quellmar-mkdb.

#include "TestRuntime.h"

#include "base/uSettings.h"
#include "compose/uIbpsDetail.h"
#include "data/uDM.h"
#include "data/uParams.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

// Names a program inside the directory given by the QUELLMAR_BIN_DIR environment variable.
QString binary(const char *name)
{
    return QDir(qEnvironmentVariable("QUELLMAR_BIN_DIR")).filePath(QString::fromUtf8(name));
}

struct ProcessResult
{
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs a program for up to 30 seconds. A crash reports exit code -1 so it cannot pass as success,
// and stdout and stderr are read as UTF-8.
ProcessResult run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(30000)) << program.toStdString();
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

// Start elements by name, or an error text when the document does not parse.
QMap<QString, int> parseElements(const QString &xml, QString *error)
{
    QMap<QString, int> counts;
    QXmlStreamReader reader(xml);
    // Reading stops at the end or at the first error, and the counts gathered so far are still
    // returned. The error text is set only when parsing failed, so callers pass an empty string
    // and check that it stays empty.
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement)
            ++counts[reader.name().toString()];
    }
    if (reader.hasError())
        *error = reader.errorString();
    return counts;
}

// Validates the document, exactly as composed, against the published schema
// of its type when xmllint and the schema are on this machine.
void expectSchemaValid(const TestRuntime &runtime, const QString &xml, const QString &msgType)
{
    // The schema folder comes from QUELLMAR_XSD_DIR, with a fixed default. When xmllint or the
    // schema file is missing, the check prints a note and returns, so the test does not fail on
    // that alone.
    const QString xmllint = QStandardPaths::findExecutable("xmllint");
    const QString dir = qEnvironmentVariable("QUELLMAR_XSD_DIR", "/work/shared/reference/xsd");
    const QString xsd = QDir(dir).filePath(msgType + ".xsd");
    if (xmllint.isEmpty() || !QFile::exists(xsd)) {
        std::printf("schema check skipped (no xmllint or %s)\n", qPrintable(xsd));
        return;
    }
    // xmllint reads a file, so the exact XML is written as UTF-8 into the runtime directory under
    // the type's name.
    QFile file(runtime.path(msgType + ".xml"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(xml.toUtf8());
    file.close();
    const ProcessResult check = run(xmllint, {"--noout", "--schema", xsd, file.fileName()});
    EXPECT_EQ(check.exitCode, 0) << check.err.toStdString() << xml.toStdString();
}

class ComposeCommand : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Builds a new database with the mkdb tool and writes an ini that points at it with
        // profile SHA; every composer run gets this file through --config.
        const ProcessResult made = run(binary("quellmar-mkdb"), {runtime.path("sim.db")});
        ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
        runtime.writeConfig("configini=1\r\nagentmode=0\r\nProfile=SHA\r\ndatabase=sim.db\r\n");
        config = runtime.path("quellmar.ini");
    }

    ProcessResult compose(QStringList arguments)
    {
        arguments << "--config" << config;
        // --compose comes first, the test's own arguments follow, and the config option comes
        // last.
        return run(binary("quellmar"), QStringList{"--compose"} + arguments);
    }

    TestRuntime runtime{false};
    QString config;
};

} // namespace

TEST_F(ComposeCommand, Compose121PrintsTheHeaderBlockAndAValidDocument)
{
    const ProcessResult result = compose({"121"});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    // The output starts with a 130-character header block and CR LF, so the XML begins at offset
    // 132. Inside the header, offset 55 holds "XML", offset 58 the message id padded to 20
    // characters, and offset 63 its three-digit type.
    const QString header = result.out.left(132);
    EXPECT_EQ(header.indexOf("\r\n"), 130);
    EXPECT_TRUE(header.startsWith("{H:02")) << header.toStdString();
    EXPECT_TRUE(header.endsWith("}\r\n"));
    EXPECT_EQ(header.mid(58, 20), "beps.121.001.01     ");
    EXPECT_EQ(header.mid(63, 3), "121");
    EXPECT_EQ(header.mid(55, 3), "XML");

    const QString xml = result.out.mid(132);
    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                               "<Document xmlns=\"urn:cnaps:std:beps:2010:tech:xsd:beps.121.001.01\">\r\n"));
    QString error;
    const QMap<QString, int> elements = parseElements(xml, &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(elements.value("Document"), 1);
    EXPECT_EQ(elements.value("CstmrCdtTrfInf"), 1);
    EXPECT_EQ(elements.value("NPCPrcInf"), 0); // optional block without values
    EXPECT_TRUE(result.out.contains("<Nm>张三</Nm>")); // UTF-8 on stdout
    expectSchemaValid(runtime, xml, "beps.121.001.01");
}

TEST_F(ComposeCommand, ComposesAStoredDraftWithItsChildGroups)
{
    // A 713 draft saved the way its window saves it.
    ASSERT_TRUE(TDM::Open(runtime.path("sim.db")));
    Settings::SetSequenceRule("0");
    LoadParams();
    // The frozen 08:00:00 on 2013-01-02 matches the sequence number 20130102080000 that the
    // composer is later asked for.
    TestRuntime::freezeClock(QDateTime(QDate(2013, 1, 2), QTime(8, 0, 0)));
    {
        TIbpsDetail engine;
        engine.LoadType("713");
        engine.LoadBySeqNo("", false);
        engine.SetValue("明细总数", "3");
        // Adds two list rows, one per original message type; the test expects them as two Dtls
        // elements.
        for (const char *type : {"hvps.111.001.01", "hvps.112.001.01"}) {
            engine.AddListValue("报文类型", type);
            engine.AddListValue("业务类型", "A100");
            engine.AddListValue("明细笔数", "2");
        }
        TChildList children;
        // Three details: two under list row 1 and one under row 2. A detail's child key numbers it
        // within its row, and its four fields share that key.
        const char *details[][3] = {{"1", "1", "10.00"}, {"1", "2", "20.50"}, {"2", "1", "7"}};
        for (const auto &d : details) {
            children.SetEntry("1", d[0], QString("2013010100000%1%2").arg(d[0], d[1]), "明细原报文标识号", d[1]);
            children.SetEntry("1", d[0], "313100000013", "明细原发起参与机构", d[1]);
            children.SetEntry("1", d[0], d[0] == QString("1") ? "hvps.111.001.01" : "hvps.112.001.01",
                              "明细原报文类型", d[1]);
            children.SetEntry("1", d[0], d[2], "明细金额", d[1]);
        }
        engine.LoadChildList(children);
        ASSERT_TRUE(engine.Save(true));
    }
    TDM::Close();

    const ProcessResult result = compose({"713", "--seqno", "20130102080000"});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.out.mid(63, 3), "713");
    const QString xml = result.out.mid(132);
    QString error;
    const QMap<QString, int> elements = parseElements(xml, &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(elements.value("Dtls"), 2);
    EXPECT_EQ(elements.value("ChckngDtl"), 3);
    // Amounts come out as entered (20.50 and 7). Row 2's message type falls after row 1's details
    // and before its own detail, so each detail sits under its own list row.
    EXPECT_TRUE(xml.contains("<Amt Ccy=\"CNY\">20.50</Amt>"));
    EXPECT_LT(xml.indexOf("<MT>hvps.112.001.01</MT>"), xml.indexOf("<Amt Ccy=\"CNY\">7</Amt>"));
    EXPECT_GT(xml.indexOf("<MT>hvps.112.001.01</MT>"), xml.indexOf("<Amt Ccy=\"CNY\">20.50</Amt>"));
    expectSchemaValid(runtime, xml, "hvps.713.001.01");
}

TEST_F(ComposeCommand, ComposesACmtMessage)
{
    const ProcessResult result = compose({"100", "--cmt"});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_TRUE(result.out.startsWith("{1:HVPS0011100")) << result.out.toStdString();
    EXPECT_TRUE(result.out.contains("{3::30A:20130101:32A:CNY000000000010000:"));
    EXPECT_TRUE(result.out.contains(":50A:张三:"));
    EXPECT_TRUE(result.out.endsWith("}"));
}

TEST_F(ComposeCommand, FailuresExitNonZeroWithTheReason)
{
    struct Case
    {
        QStringList arguments;
        QString sql; // run on the database first
        QString message;
    };
    // An unknown type, a sequence number with no stored draft, and a database whose ibpsHEAD table
    // was emptied must each exit non-zero with the given text on stderr and nothing on stdout.
    const Case cases[] = {
        {{"999"}, "", "报文类型999没有模板"},
        {{"121", "--seqno", "20130102080000"}, "", "未找到存储的报文：20130102080000"},
        {{"121"}, "delete from ibpsHEAD", "请先录入正确的报文"},
    };
    for (const Case &c : cases) {
        if (!c.sql.isEmpty()) {
            // The table is emptied through a direct connection, which is closed before the
            // composer process opens the same file.
            ASSERT_TRUE(TDM::Open(runtime.path("sim.db")));
            ExecSql(c.sql);
            TDM::Close();
        }
        const ProcessResult result = compose(c.arguments);
        EXPECT_NE(result.exitCode, 0) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(result.err.contains(c.message)) << result.err.toStdString();
        EXPECT_TRUE(result.out.isEmpty());
    }
    // A config path that does not exist must fail with its own message.
    const ProcessResult missing = run(binary("quellmar"), {"--compose", "121", "--config", runtime.path("absent.ini")});
    EXPECT_NE(missing.exitCode, 0);
    EXPECT_TRUE(missing.err.contains("未找到配置文件")) << missing.err.toStdString();
}

TEST_F(ComposeCommand, SeededVariantsOf121FollowTheSchema)
{
    // The engine runs in-process here, and only the document part of BuildMessage(true), from
    // offset 132 on, is checked.
    ASSERT_TRUE(TDM::Open(runtime.path("sim.db")));
    Settings::SetSequenceRule("0");
    LoadParams();
    struct Case
    {
        QString businessType;
        QList<QPair<QString, QString>> values;
        QString present; // element the variant adds
    };
    // Each business type must add the block named in present. A100 with NPC status values yields
    // NPCPrcInf, which the plain 121 compose omits.
    const QList<Case> cases = {
        {"A109", {}, "ColltnInf"},
        {"A202", {{"实际结算金额", "99.50"}}, "BkDrftInf"},
        {"A105",
         {{"原报文标识号", "2013010100000009"}, {"原发起参与机构", "313290000017"},
          {"原发起间接参与机构", "313290000017"}, {"原接收间接参与机构", "313100000013"},
          {"原明细标识号", "2013010100000009"}, {"退汇原因", "账号不符"}},
         "RtrInf"},
        {"A100", {{"NPC处理状态", "PR02"}, {"NPC处理码", "CS000000"}, {"付款人地址", "上海"}}, "NPCPrcInf"},
    };
    for (const Case &c : cases) {
        TIbpsDetail engine;
        engine.LoadType("121", false);
        engine.LoadBySeqNo("", false);
        engine.SetValue("业务类型编码", c.businessType);
        for (const auto &[name, value] : c.values)
            engine.SetValue(name, value);
        const QString message = engine.BuildMessage(true);
        ASSERT_FALSE(message.isEmpty());
        const QString xml = message.mid(132);
        QString error;
        const QMap<QString, int> elements = parseElements(xml, &error);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        EXPECT_EQ(elements.value(c.present), 1) << c.businessType.toStdString();
        // CstmrCdtTrfAddtlInf appears once for every variant except A100.
        EXPECT_EQ(elements.value("CstmrCdtTrfAddtlInf"), c.businessType == "A100" ? 0 : 1);
        expectSchemaValid(runtime, xml, "beps.121.001.01");
    }
    TDM::Close();
}
