// The template check: every kind of unworkable row found on a small broken
// fixture (and nothing on a sound one), and "quellmar --check-templates" on
// the seeded database.

#include "ComposeFixture.h"
#include "ReferenceData.h"

#include "compose/uTemplateCheck.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace {

// Sets the special mark and its parameter, which the check resolves against bank parameters,
// counters and element names.
TplRow Mark(TplRow row, const QString &mark, const QString &param)
{
    row.mark = mark;
    row.param = param;
    return row;
}

// Sets the inclusion rule: af, together with the texts bt and bk that it applies.
TplRow Rule(TplRow row, int af, const QString &bt, const QString &bk = QString())
{
    row.af = af;
    row.bt = bt;
    row.bk = bk;
    return row;
}

// Gates the row on the |-separated field names, as lcf 1 with lcfield.
TplRow Checked(TplRow row, const QString &fields)
{
    row.lcf = QStringLiteral("1");
    row.lcfield = fields;
    return row;
}

// Sets the Xml类型, which the check looks up among the types of the message type's schema.
TplRow Typed(TplRow row, const QString &xmlType)
{
    row.xml = xmlType;
    return row;
}

// Sets the row's 要素名称, used here to give a markup row a name that a value row also has.
TplRow Named(TplRow row, const QString &name)
{
    row.name = name;
    return row;
}

// A schema of one message type: Document, then Root holding the elements.
void WriteSchema(const QString &folder, const QString &messageType, const QString &elements)
{
    QDir().mkpath(folder);
    // The file is folder/messageType.xsd, and its target namespace ends in the message type,
    // matching what the ibpsList row gives.
    QFile file(folder + QLatin1Char('/') + messageType + QStringLiteral(".xsd"));
    // A fatal assertion ends only this void helper, so the test goes on without the schema file.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    const QString space = QStringLiteral("urn:cnaps:std:test:2010:tech:xsd:") + messageType;
    file.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                              "<xs:schema xmlns=\"%1\" xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
                              "targetNamespace=\"%1\" elementFormDefault=\"qualified\">\n"
                              "<xs:element name=\"Document\" type=\"Document\"/>\n"
                              "<xs:complexType name=\"Document\"><xs:sequence>"
                              "<xs:element name=\"Root\" type=\"Root1\"/></xs:sequence></xs:complexType>\n"
                              "<xs:complexType name=\"Root1\"><xs:sequence>%2</xs:sequence></xs:complexType>\n"
                              "<xs:simpleType name=\"Max35Text\"><xs:restriction base=\"xs:string\">"
                              "<xs:minLength value=\"1\"/><xs:maxLength value=\"35\"/></xs:restriction></xs:simpleType>\n"
                              "</xs:schema>\n")
                   .arg(space, elements)
                   .toUtf8());
}

} // namespace

TEST_F(ComposeTest, TemplateCheckFindsEveryKindOfUnworkableRowOnce)
{
    // The schemas are written under the runtime's xsd folder, which is passed to the check as
    // schemaDir.
    const QString schemas = runtime->path(QStringLiteral("xsd"));
    const TplRow open = Markup("<Root>", 1);
    const TplRow close = Markup("</Root>", 1);
    struct Case
    {
        QString type;
        QList<TplRow> rows;
        QString problem; // part of the one problem expected; empty: none
        QString sql;     // run after the rows; "-" leaves out the ibpsList row
    };
    // Each broken type holds a single fault, so it expects a single problem. 0A1 splits ListGroup
    // 1 with X, 0A3 closes Root before A, 0A6 closes G after the group ends, 0A7 gates <Opt> on 甲
    // while its A row is ungated, and 0B9 writes B where the schema allows only A.
    const QList<Case> cases = {
        // Sound: groups, a child group, rules whose names exist, marks whose
        // parameters exist, a gated aggregate whose two rows agree, the loop.
        {"0G0",
         {open, Element("BizTp", "业务类型编码", 2, true, "A100"), Element("BizKd", "业务种类编码", 2, true, "02102"),
          Rule(Element("Add", "附加", 2, false, "y"), 1, "A100,A101", "02102"),
          Rule(Element("Lst", "列值", 2, false, "z"), 3, "业务类型编码", ",A100,"),
          Mark(Element("Bk", "接收行", 2, true), "1", "参与者行号"), Mark(Element("Cp", "副本", 2, true), "9", "接收行"),
          Mark(Element("Sn", "序号", 2, true), "5", "报文标识号序号"), Checked(Markup("<Opt>", 2), "可选"),
          Checked(Element("O", "可选", 3), "可选"), Checked(Markup("</Opt>", 2), "可选"), Markup("<Tx>", 2),
          InGroup(Markup("<G>", 3), 1), InGroup(Element("V", "值", 4, true, "1"), 1),
          InGroup(Markup("<C>", 4), 1, 1), InGroup(Element("W", "子值", 5, true, "2"), 1, 1),
          InGroup(Markup("</C>", 4), 1, 1), InGroup(Markup("</G>", 3), 1), Markup("</Tx>", 2), close},
         "",
         "update ibpsList set 小额循环字段 = 'Tx' where ibpstype = '0G0'"},
        {"0S0", {open, Typed(Element("A", "甲", 2, true, "x"), "Max35Text"), close}, "", ""},
        {"0A1", {open, InGroup(Element("V", "值", 2), 1), Element("X", "乙", 2), InGroup(Element("W", "丙", 2), 1), close},
         "ListGroup 1 is split", ""},
        {"0A2", {open, InGroup(Element("V", "值", 2), 0, 1), close}, "has ChildListGroup 1 but no ListGroup", ""},
        {"0A3", {open, Markup("<A>", 2), Markup("</Root>", 1), Markup("</A>", 2)}, "closes </Root> while <A>", ""},
        {"0A4", {open, Element("V", "值", 2, true, "v")}, "<Root> of row 1 is never closed", ""},
        {"0A5", {open, Markup("结构", 2), close}, "is not made of tags", ""},
        {"0A6",
         {open, InGroup(Markup("<G>", 2), 1), InGroup(Element("V", "值", 3, false, "v"), 1),
          InGroup(Element("W", "丙", 3), 1), Markup("</G>", 2), close},
         "ListGroup 1: <G> of row 2 is closed outside it", ""},
        {"0A7", {open, Checked(Markup("<Opt>", 2), "甲"), Element("A", "甲", 3, false, "a"), Markup("</Opt>", 2), close},
         "have different inclusion rules", ""},
        {"0A8", {open, Element("A", "甲", 2, true, "a"), close}, "小额循环字段 \"Tx\" cannot be located",
         "update ibpsList set 小额循环字段 = 'Tx' where ibpstype = '0A8'"},
        {"0A9", {open, Rule(Element("A", "甲", 2, false, "a"), 1, "A100"), close},
         "AdditionFlag 1 names \"业务类型编码\", which is no element", ""},
        {"0B1", {open, Rule(Element("A", "甲", 2, false, "a"), 3, "无此要素", ",1,"), close},
         "AdditionFlag 3 names \"无此要素\"", ""},
        {"0B2", {open, Checked(Element("A", "甲", 2, false, "a"), "乙|无此要素"), Element("B", "乙", 2), close},
         "LoadingCheckField names \"无此要素\"", ""},
        {"0B3", {open, Element("A", "甲", 2, true, "a"), Element("B", "甲", 2, true, "b"), close},
         "要素名称 \"甲\" is used by the value rows 2, 3", ""},
        {"0B4", {Named(open, "甲"), Element("A", "甲", 2, true, "a"), close},
         "markup row 1 reuses the 要素名称 \"甲\" of value row 2", ""},
        {"0B5", {open, Mark(Element("A", "甲", 2, true), "1", "无此参数"), close},
         "特殊标记 1 names \"无此参数\", no parameter of bank SHA", ""},
        {"0B6", {open, Mark(Element("A", "甲", 2, true), "5", "无此计数"), close},
         "特殊标记 5 names \"无此计数\", no parameter of bank SHA", ""},
        {"0B7", {open, Mark(Element("A", "甲", 2, true), "9", "无此要素"), close},
         "特殊标记 9 names \"无此要素\", which is no element", ""},
        {"0B8", {open, Typed(Element("A", "甲", 2, true, "x"), "NoSuchCode1"), close},
         "Xml类型 \"NoSuchCode1\" is no type of test.0B8.001.01.xsd", ""},
        {"0B9", {open, Typed(Element("B", "乙", 2, true, "x"), "Max35Text"), close},
         "not valid against test.0B9.001.01.xsd: line 4: element B: Element 'B': This element is not expected", ""},
        {"0C1", {open, Element("A B", "甲", 2, true, "x"), close}, "is not well-formed", ""},
        {"0C2", {Markup("<R1/>", 1), Markup("<R2/>", 1)}, "has 2 elements under <Document>, not one", ""},
        {"0C3", {open, close}, "has no ibpsList row", "-"},
    };
    for (const Case &c : cases) {
        // Each case's rows go in first. Unless sql is "-", an ibpsList row gives the type the
        // message type test.<type>.001.01 with 大小额类型 2, and only then does the case's own sql run,
        // so it can update that row.
        InsertTemplate(c.type, c.rows);
        const QString messageType = QStringLiteral("test.") + c.type + QStringLiteral(".001.01");
        if (c.sql != QStringLiteral("-"))
            ExecSql("insert into ibpsList (ibpstype, 报文类型号, 大小额类型) values (?, ?, 2)", {c.type, messageType});
        if (!c.sql.isEmpty() && c.sql != QStringLiteral("-"))
            ExecSql(c.sql);
        // Only these three types get a schema, and it declares just A as Max35Text: 0S0 fits it,
        // 0B8 names a type the schema lacks, and 0B9 writes B.
        if (c.type == "0S0" || c.type == "0B8" || c.type == "0B9")
            WriteSchema(schemas, messageType, "<xs:element name=\"A\" type=\"Max35Text\"/>");
    }
    // A CMT type listed without body rows.
    ExecSql("insert into cmtList (cmtcode, ibpstype, 大小额类型, 业务类型) values ('9Z9', '9Z9', 1, '1')");

    // The check resolves marks against bank SHA, the bank the mark cases name in their expected
    // messages.
    TTemplateCheckOptions options;
    options.profile = QStringLiteral("SHA");
    options.schemaDir = schemas;
    // CheckTemplates gathers the problems of every type, and problemsOf(type) lists those of one
    // type.
    const TTemplateCheckResult result = CheckTemplates(options);
    for (const Case &c : cases) {
        QStringList texts;
        for (const TTemplateProblem &problem : result.problemsOf(c.type))
            texts << problem.text;
        if (c.problem.isEmpty()) {
            EXPECT_TRUE(texts.isEmpty()) << c.type.toStdString() << ": " << texts.join('\n').toStdString();
            continue;
        }
        // Exactly one is required: a fault reported twice, or one followed by a consequent
        // problem, fails the case.
        ASSERT_EQ(texts.size(), 1) << c.type.toStdString() << ": " << texts.join('\n').toStdString();
        EXPECT_TRUE(texts[0].contains(c.problem)) << c.type.toStdString() << ": " << texts[0].toStdString();
    }
    // CMT types are reported under their cmtcode with a CMT prefix.
    ASSERT_EQ(result.problemsOf("CMT9Z9").size(), 1);
    EXPECT_EQ(result.problemsOf("CMT9Z9")[0].text, "has no cmtINFO rows");
    // types lists every type checked, sound ones included, of both kinds.
    EXPECT_TRUE(result.types.contains("0G0") && result.types.contains("CMT9Z9"));
}

namespace {

// One run of the command: its exit code, -1 by default, and its standard output and error decoded
// from UTF-8.
struct TCommandRun
{
    int exitCode = -1;
    QString out;
    QString err;
};

class CheckTemplatesCommand : public ::testing::Test
{
protected:
    // Builds a fresh sim.db with quellmar-mkdb, allowing up to a minute, and then writes a config
    // that names that database and bank SHA. A failure here stops the test before its body.
    void SetUp() override
    {
        QProcess make;
        make.start(binary("quellmar-mkdb"), {runtime.path("sim.db")});
        ASSERT_TRUE(make.waitForFinished(60000));
        ASSERT_EQ(make.exitCode(), 0);
        runtime.writeConfig("configini=1\r\nagentmode=0\r\nProfile=SHA\r\ndatabase=sim.db\r\n");
    }

    static QString binary(const char *name)
    {
        // Programs are looked up in the folder named by QUELLMAR_BIN_DIR.
        return QDir(qEnvironmentVariable("QUELLMAR_BIN_DIR")).filePath(QString::fromUtf8(name));
    }

    TCommandRun check(const QStringList &arguments)
    {
        QProcess process;
        process.start(binary("quellmar"),
                      QStringList{"--check-templates", "--config", runtime.path("quellmar.ini")} + arguments);
        EXPECT_TRUE(process.waitForFinished(300000));
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }

    TestRuntime runtime{false};
};

} // namespace

// Fails while the seeded templates still have problems: the output names
// each one.
TEST_F(CheckTemplatesCommand, SeededTemplatesHaveNoProblem)
{
    // The reference schemas are optional; without them the check runs with no --schemas argument.
    const QString schemas = ReferenceSchemaFolder();
    if (schemas.isEmpty())
        std::printf("reference schemas not found beside the checkout: checked without them\n");
    const TCommandRun run = check(schemas.isEmpty() ? QStringList{} : QStringList{"--schemas", schemas});
    // The last line of the output is the summary, and it is printed so that every run shows the
    // totals.
    const QStringList lines = run.out.trimmed().split('\n');
    std::printf("%s\n", qPrintable(lines.last()));
    EXPECT_EQ(run.exitCode, 0) << run.out.toStdString() << run.err.toStdString();
    // Passing needs exit code 0 and a summary reporting 0 fail and 0 problems.
    EXPECT_TRUE(lines.last().contains(QRegularExpression(" types checked.*: [0-9]+ pass, 0 fail, 0 problems$")))
        << lines.last().toStdString();
}

TEST_F(CheckTemplatesCommand, ReportsAProblemPerLineAndFailsOrCannotRun)
{
    // The row is added through a direct connection, which is closed again before the command opens
    // the same file.
    ASSERT_TRUE(TDM::Open(runtime.path("sim.db")));
    // Adds a second value row for type 121 with the 要素名称 业务类型编码 at 顺序 0. The report numbers rows
    // by 顺序, so it names this row 0 first.
    ExecSql("insert into ibpsDetail (IbpsType, 顺序, Tag, 要素名称, Kind) values ('121', 0, 'X', '业务类型编码', 0)");
    TDM::Close();
    const TCommandRun broken = check({});
    // Problems give exit code 1, one output line per problem prefixed with its type, then a
    // summary with nonzero fail and problem counts.
    EXPECT_EQ(broken.exitCode, 1);
    EXPECT_TRUE(broken.out.contains(QRegularExpression("(^|\n)121: 要素名称 \"业务类型编码\" is used by the value rows 0, ")))
        << broken.out.toStdString();
    EXPECT_TRUE(broken.out.contains(QRegularExpression("\n[0-9]+ types checked: [0-9]+ pass, [1-9][0-9]* fail, [1-9][0-9]* problems\n$")))
        << broken.out.toStdString();

    // A missing schema folder stops the run with exit code 2, a message on standard error and
    // nothing on standard output.
    const TCommandRun noSchemas = check({"--schemas", runtime.path("absent")});
    EXPECT_EQ(noSchemas.exitCode, 2);
    EXPECT_TRUE(noSchemas.err.contains("schema folder not found: ")) << noSchemas.err.toStdString();
    EXPECT_TRUE(noSchemas.out.isEmpty());
}
