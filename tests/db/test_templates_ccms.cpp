// Behaviour of the seeded CCMS templates that goes beyond their layout: the
// fields only the windows read, the choice of the status query answer 317
// and the attachment of the general information messages 310 and 312.

#include "TestRuntime.h"

#include "base/uSettings.h"
#include "compose/uIbpsDetail.h"
#include "data/uParams.h"

#include <cstdio>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

class CcmsTemplatesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestRuntime::freezeClock(QDateTime(QDate(2013, 1, 2), QTime(9, 5, 7)));
        Settings::SetSequenceRule(QStringLiteral("0"));
        LoadParams();
    }

    // The document of a message built from the defaults, after `change`.
    template <typename Change>
    QString Build(const QString &type, Change change)
    {
        TIbpsDetail engine;
        engine.LoadType(type, false);
        EXPECT_TRUE(engine.LoadBySeqNo(QString(), false));
        change(engine);
        const QString text = engine.BuildMessage(true);
        const qsizetype at = text.indexOf(QStringLiteral("<?xml"));
        EXPECT_GE(at, 0) << type.toStdString();
        return at < 0 ? QString() : text.mid(at);
    }
    QString Build(const QString &type)
    {
        return Build(type, [](TIbpsDetail &) {});
    }

    TestRuntime runtime;
};

// Element names of a document in order, with an error text when it does not parse.
QStringList Elements(const QString &xml, QString *error)
{
    QStringList names;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement)
            names << reader.name().toString();
    }
    if (reader.hasError())
        *error = reader.errorString();
    return names;
}

// Validates against the published schema when xmllint and the schema are
// there; the namespace is added when the engine has not written it.
void ExpectSchemaValid(const TestRuntime &runtime, QString xml, const QString &msgType)
{
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    const QString xsd = QDir(qEnvironmentVariable("QUELLMAR_XSD_DIR", QStringLiteral("/work/shared/reference/xsd")))
                            .filePath(msgType + QStringLiteral(".xsd"));
    if (xmllint.isEmpty() || !QFile::exists(xsd)) {
        std::printf("schema check skipped (no xmllint or %s)\n", qPrintable(xsd));
        return;
    }
    xml.replace(QStringLiteral("<Document>"),
                QStringLiteral("<Document xmlns=\"urn:cnaps:std:ccms:2010:tech:xsd:%1\">").arg(msgType));
    QFile file(runtime.path(msgType + QStringLiteral(".xml")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(xml.toUtf8());
    file.close();
    QProcess check;
    check.start(xmllint, {QStringLiteral("--noout"), QStringLiteral("--schema"), xsd, file.fileName()});
    ASSERT_TRUE(check.waitForFinished(30000));
    EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardError().toStdString() << xml.toStdString();
}

// 系统编号 of the ISO-carried types and of 911, and 查询状态 of 317, feed the
// windows (header system codes, the choice of 317) but are no elements of
// the message.
TEST_F(CcmsTemplatesTest, WindowFieldsHaveDefaultsButAreNeverWritten)
{
    const struct
    {
        const char *type;
        const char *name;
        const char *value;
        const char *tag;
    } cases[] = {{"308", "系统编号", "HVPS", "SysCd"},
                 {"318", "系统编号", "HVPS", "SysCd"},
                 {"319", "系统编号", "HVPS", "SysCd"},
                 {"911", "系统编号", "BEPS", "SysCd"},
                 {"317", "查询状态", "0", "QrySts"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        TIbpsDetail engine;
        engine.LoadType(QString::fromUtf8(c.type), false);
        ASSERT_TRUE(engine.LoadBySeqNo(QString(), false));
        EXPECT_EQ(engine.GetValue(QString::fromUtf8(c.name)), QString::fromUtf8(c.value));
        const QString xml = engine.BuildMessage(true);
        QString error;
        const QStringList names = Elements(xml.mid(xml.indexOf(QStringLiteral("<?xml"))), &error);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        EXPECT_FALSE(names.contains(QString::fromUtf8(c.tag)));
    }
}

// 查询状态 0 answers with the queried business, 1 with the failure; never both.
TEST_F(CcmsTemplatesTest, StatusQueryAnswerWritesOneSideOfItsChoice)
{
    QString error;
    const QStringList found = Elements(Build(QStringLiteral("317")), &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_TRUE(found.contains(QStringLiteral("BizRpt")));
    EXPECT_TRUE(found.contains(QStringLiteral("PmtInstrRef")));
    EXPECT_FALSE(found.contains(QStringLiteral("OprlErr")));
    EXPECT_EQ(found.first(), QStringLiteral("Document"));
    EXPECT_EQ(found.mid(1, 3), (QStringList{"RtrTx", "MsgId", "Id"})); // the stores find it as Id

    const QString failed = Build(QStringLiteral("317"), [](TIbpsDetail &engine) {
        engine.SetValue(QStringLiteral("查询状态"), QStringLiteral("1"));
        engine.SetValue(QStringLiteral("查询失败处理码"), QStringLiteral("E001"));
        engine.SetValue(QStringLiteral("查询失败信息"), QStringLiteral("未找到原业务"));
    });
    const QStringList names = Elements(failed, &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_FALSE(names.contains(QStringLiteral("BizRpt")));
    EXPECT_FALSE(names.contains(QStringLiteral("Pmt")));
    EXPECT_TRUE(failed.contains(QStringLiteral("<Prtry>E001</Prtry>")));
    EXPECT_TRUE(failed.contains(QStringLiteral("<Desc>未找到原业务</Desc>")));
}

// Without an attachment only its length "0" is written; with one, its name
// and its text in Base64 inside AttchmtCntt, which admits one element.
TEST_F(CcmsTemplatesTest, AttachmentIsWrittenInBase64WithinItsOwnElement)
{
    for (const char *type : {"310", "312"}) {
        SCOPED_TRACE(type);
        const QString msgType = QStringLiteral("ccms.%1.001.01").arg(QString::fromUtf8(type));
        const QString bare = Build(QString::fromUtf8(type));
        EXPECT_TRUE(bare.contains(QStringLiteral("<AttchmtLen>0</AttchmtLen>")));
        EXPECT_FALSE(bare.contains(QStringLiteral("Attchmt>"))) << bare.toStdString();
        EXPECT_FALSE(bare.contains(QStringLiteral("AttchmtNm")));
        ExpectSchemaValid(runtime, bare, msgType);

        const QString attached = Build(QString::fromUtf8(type), [](TIbpsDetail &engine) {
            engine.SetValue(QStringLiteral("附件名称"), QStringLiteral("说明.txt"));
            engine.SetValue(QStringLiteral("附件内容"), QStringLiteral("abc"));
            engine.SetValue(QStringLiteral("附件长度"), QStringLiteral("4"));
        });
        EXPECT_TRUE(attached.contains(QStringLiteral("<AttchmtNm>说明.txt</AttchmtNm>")));
        EXPECT_TRUE(attached.contains(QStringLiteral("<AttchmtCntt>\r\n    <Attchmt>YWJj</Attchmt>\r\n   </AttchmtCntt>")))
            << attached.toStdString();
        ExpectSchemaValid(runtime, attached, msgType);
    }
}

} // namespace
