// Behaviour of the seeded templates of the BEPS service and reconciliation
// types and of the SAPS types beyond their layout: the element names the
// window rules and totals address, the account notice 372 by notice type,
// groups nested in list rows, and the optional parts that follow the fields
// deciding them. Messages are built as a detail window builds them after
// 新增: template defaults, one repetition of every group's defaults and one
// nested row of defaults under it.

#include "TestRuntime.h"

#include "base/uSettings.h"
#include "compose/uIbpsDetail.h"
#include "data/uDM.h"
#include "data/uParams.h"

#include <cstdio>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

using TValues = QList<QPair<QString, QString>>;

class BepsSapsTemplatesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestRuntime::freezeClock(QDateTime(QDate(2013, 1, 2), QTime(9, 5, 7)));
        Settings::SetSequenceRule(QStringLiteral("0"));
        LoadParams();
    }

    // The document a detail window of `type` generates from its defaults
    // with `values` entered.
    QString Build(const QString &type, const TValues &values = {})
    {
        TIbpsDetail engine;
        engine.LoadType(type, false);
        EXPECT_TRUE(engine.LoadBySeqNo(QString(), false)) << type.toStdString();
        for (const auto &[name, value] : values)
            engine.SetValue(name, value);
        engine.ApplyListDefaults();
        const QString text = engine.HasChildGroups() ? engine.BuildMessageNested(true) : engine.BuildMessage(true);
        const qsizetype at = text.indexOf(QStringLiteral("<?xml"));
        EXPECT_GE(at, 0) << type.toStdString() << " " << engine.LastMessage().toStdString();
        return at < 0 ? QString() : text.mid(at);
    }

    // Validates against the published schema of the type's 报文类型号 when
    // xmllint and the schema are there; the namespace is added when the
    // engine has not written it.
    void ExpectSchemaValid(const QString &type, QString xml)
    {
        TRowSet list;
        ASSERT_TRUE(OpenQuery(QStringLiteral("select 报文类型号 from ibpsList where ibpstype = ?"), list, {type}));
        const QString msgType = list.firstValue().trimmed();
        const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
        const QString xsd = QDir(qEnvironmentVariable("QUELLMAR_XSD_DIR", QStringLiteral("/work/shared/reference/xsd")))
                                .filePath(msgType + QStringLiteral(".xsd"));
        if (xmllint.isEmpty() || !QFile::exists(xsd)) {
            std::printf("schema check skipped (no xmllint or %s)\n", qPrintable(xsd));
            return;
        }
        xml.replace(QStringLiteral("<Document>"), QStringLiteral("<Document xmlns=\"urn:cnaps:std:%1:2010:tech:xsd:%2\">")
                                                      .arg(msgType.section(u'.', 0, 0), msgType));
        QFile file(runtime.path(msgType + QStringLiteral(".xml")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(xml.toUtf8());
        file.close();
        QProcess check;
        check.start(xmllint, {QStringLiteral("--noout"), QStringLiteral("--schema"), xsd, file.fileName()});
        ASSERT_TRUE(check.waitForFinished(30000));
        EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardError().toStdString() << xml.toStdString();
    }

    TestRuntime runtime;
};

// Element paths below the message root, in document order; an error text
// when the document does not parse.
QStringList Paths(const QString &xml, QString *error = nullptr)
{
    QStringList paths;
    QStringList stack;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            stack.append(reader.name().toString());
            if (stack.size() > 2)
                paths.append(stack.mid(2).join(u'/'));
        } else if (reader.isEndElement()) {
            stack.removeLast();
        }
    }
    if (reader.hasError() && error)
        *error = reader.errorString();
    return paths;
}

// The names the window rules, code lists and totals of these types address
// are value rows with a control: a rule naming a missing element would do
// nothing, silently.
TEST_F(BepsSapsTemplatesTest, WindowRuleAndTotalNamesAreDisplayedValueRows)
{
    const struct
    {
        const char *type;
        QStringList names;
    } cases[] = {
        {"404", {"业务状态", "业务拒绝处理码", "业务拒绝原因", "收款列表项目数", "发票字段项目数"}},
        {"411", {"止付类型标识", "原报文类型号"}},
        {"412", {"止付应答状态", "止付类型", "原报文标识号", "原报文类型号"}},
        {"413", {"原报文类型号"}},
        {"414", {"NPC处理状态", "NPC处理码", "NPC拒绝信息"}},
        {"418", {"支票圈存申请解除标识", "原报文标识号", "支票正面图像数据", "支票正面图像长度", "校验模式"}},
        {"419", {"业务状态", "业务拒绝处理码", "业务拒绝信息"}},
        {"721", {"业务报文对账记录数", "往账包总笔数", "来账包总笔数", "信息报文对账记录数", "往报总笔数", "来报总笔数"}},
        {"722", {"业务包核对申请明细数目", "信息报文核对申请明细数目", "发送接收标志", "信息发送接收标志"}},
        {"723", {"业务应答明细数目", "信息应答明细数目", "业务报文数目", "信息报文数目", "收付款标识"}},
        {"724", {"明细数目", "发送接收标志", "收付款标识"}},
        {"725", {"应答NPC拒绝信息", "NPC处理状态", "NPC轧差日期", "NPC轧差场次", "NPC清算日期", "下载报文内容原文"}},
        {"726",
         {"业务发起总笔数", "业务发起总金额", "业务发起包明细总笔数", "业务发起包明细总金额", "业务接收总笔数",
          "业务接收总金额", "业务接收包明细总笔数", "业务接收包明细总金额", "信息发起总笔数", "信息接收总笔数"}},
        {"362", {"预警通知类型", "警戒金额正负标志", "当前余额正负标志"}},
        {"364", {"NPC处理状态", "NPC拒绝信息", "明细数目", "总记录数", "排队指令类型"}},
        {"367", {"NPC处理状态", "清算账户明细数", "总记录数", "账户状态", "参与机构大类", "质押融资控制标识"}},
        {"369",
         {"处理状态", "业务拒绝信息", "查询方式", "清算账户数", "清算账户和非清算账户合计数", "总记录数",
          "清算账户流动性汇总余额", "清算账户汇总可用头寸", "清算账户汇总预期头寸", "全面流动性汇总余额",
          "全面流动性汇总可用头寸", "全面流动性汇总预期头寸", "清算账户余额", "清算账户可用头寸", "清算账户预期头寸",
          "所辖非清算账户数", "当前余额", "可用头寸", "非清算账户排队借记总金额", "所辖非清算账户流动性汇总余额"}},
        {"372",
         {"通知类型", "TC00参与机构大类", "TC00账户状态", "TC00余额", "TC01账户借记控制设置类型",
          "TC01账户贷记控制设置类型", "TC02资金池功能开启关闭类型", "TC03预警开启关闭类型", "TC03余额警戒值正负标志",
          "TC04质押融资控制标识", "TC04自动质押融资起点金额", "TC05有效标识", "TC06参与机构大类"}},
        {"374", {"自动拆借管理类型", "恢复金额"}},
        {"375", {"业务状态", "业务拒绝处理码", "业务拒绝信息"}},
        {"603", {"轧差类型"}},
        {"604", {"原报文类型", "当前余额", "系统编号", "NPC处理状态"}},
        {"606", {"系统编号", "NPC处理状态", "NPC拒绝信息", "借贷标识", "业务分类"}},
        {"607", {"计息时点个数", "透支利息合计", "透支利息"}},
        {"608", {"计费业务系统数目", "计费/返还总金额", "计费总金额", "计费与返还类型", "计费所属系统"}},
        {"615", {"NPC处理状态", "NPC拒绝信息", "明细数目", "交易明细数目", "查询类型"}},
        {"736", {"明细数目", "本日借方发生额", "业务本日借方发生额", "本日贷方发生额", "业务本日贷方发生额"}},
    };
    for (const auto &c : cases) {
        for (const QString &name : c.names) {
            SCOPED_TRACE(std::string(c.type) + " " + name.toStdString());
            TRowSet rows;
            ASSERT_TRUE(OpenQuery(QStringLiteral("select Kind, DisplayFlag from ibpsDetail where ibpstype = ? and 要素名称 = ?"),
                                  rows, {QString::fromUtf8(c.type), name}));
            ASSERT_EQ(rows.rowCount(), 1);
            EXPECT_EQ(rows.intValue(0, QStringLiteral("Kind")), 0);
            EXPECT_EQ(rows.intValue(0, QStringLiteral("DisplayFlag")), 1);
        }
    }
}

// NtfctnCntt is a choice: 通知类型 writes exactly its own notice.
TEST_F(BepsSapsTemplatesTest, AccountNoticeWritesTheContentOfItsNotificationType)
{
    const QStringList contents = {QStringLiteral("SttlmAcctSts"),   QStringLiteral("AcctMntncAppl"),
                                  QStringLiteral("FndsOfPoolMgmt"), QStringLiteral("AmtWrngSetng"),
                                  QStringLiteral("PldgFincgIdMdl"), QStringLiteral("PrtcolSts"),
                                  QStringLiteral("ABSAcctCmbnd")};
    for (int i = 0; i < contents.size(); ++i) {
        const QString code = QStringLiteral("TC0%1").arg(i);
        SCOPED_TRACE(code.toStdString());
        const QString xml = Build(QStringLiteral("372"), {{QStringLiteral("通知类型"), code}});
        QString error;
        const QStringList paths = Paths(xml, &error);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        EXPECT_TRUE(paths.contains(QStringLiteral("AcctMgmtNtfctnInf/NtfctnTp")));
        QStringList written;
        for (const QString &path : paths)
            if (path.count(u'/') == 1 && path.startsWith(QStringLiteral("NtfctnCntt/")))
                written << path.section(u'/', 1);
        EXPECT_EQ(written, QStringList{contents[i]});
        ExpectSchemaValid(QStringLiteral("372"), xml);
    }
    // Without a notice type nothing fills the mandatory content.
    EXPECT_FALSE(Paths(Build(QStringLiteral("372"), {{QStringLiteral("通知类型"), QString()}}))
                     .contains(QStringLiteral("NtfctnCntt/SttlmAcctSts")));
}

// A nested group is written inside the list row it belongs to; nested groups
// without defaults (the received sides of 726) stay out until filled.
TEST_F(BepsSapsTemplatesTest, NestedGroupsAreWrittenInsideTheirListRow)
{
    const struct
    {
        const char *type;
        QStringList present;
        QStringList absent;
    } cases[] = {
        {"369", {"LqdtyInf/SttlmAcctInf/OthrAcctInf/Bal", "LqdtyInf/SttlmAcctInf/OthrAcctBal"}, {}},
        {"723",
         {"DtlChckRspnInf/DtlChckPmtRspnInf/DtlChckRspnDtls/OrgnlPmtDtls/CtrlSum",
          "DtlChckRspnInf/DtlChckMsgRspn/DtlChckMsgRspnDtls/OrgnlMsgDtls/OrgnlGrpHdr/OrgnlMsgId"},
         {}},
        {"726",
         {"AcctChckInf/ChckInfDtls1/SndDtls1/CtrlSum", "AcctChckInf/ChckInfDtls2/SndDtls2/PrcSts"},
         {"AcctChckInf/ChckInfDtls1/RcvDtls1", "AcctChckInf/ChckInfDtls2/RcvDtls2"}},
        {"615", {"PoolIntrBkLnQryRspnInf/TxList/TxDtl/TxId", "PoolIntrBkLnQryRspnInf/TxList/NbOfDtl"}, {}},
    };
    for (const auto &c : cases) {
        const QString type = QString::fromUtf8(c.type);
        SCOPED_TRACE(c.type);
        const QString xml = Build(type);
        QString error;
        const QStringList paths = Paths(xml, &error);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        for (const QString &path : c.present)
            EXPECT_EQ(paths.count(path), 1) << path.toStdString();
        for (const QString &path : c.absent)
            EXPECT_FALSE(paths.contains(path)) << path.toStdString();
        ExpectSchemaValid(type, xml);
    }
}

// Optional parts are written when the fields that decide them are filled,
// list rows inside them included, and left out as a whole otherwise.
TEST_F(BepsSapsTemplatesTest, OptionalPartsFollowTheFieldsThatDecideThem)
{
    const struct
    {
        const char *type;
        TValues values;
        const char *part;
        bool written;
    } cases[] = {
        {"418", {}, "OrgnlGrpHdr", false},
        {"418",
         {{"支票圈存申请解除标识", "AC01"}, {"原报文标识号", "2013010100000007"}},
         "OrgnlGrpHdr/OrgnlMsgId",
         true},
        {"412", {}, "StopPmtRspnInf/OrgnlInf", false},
        {"412",
         {{"止付应答状态", "SS01"}, {"原报文标识号", "2013010100000007"}, {"原报文类型号", "beps.127.001.01"}},
         "StopPmtRspnInf/OrgnlInf/OrgnlTx/OrgnlTxId",
         true},
        {"404", {}, "InvcPrtRspnInf/InvcInf/ItmDtls/Amt", true},
        {"404",
         {{"业务状态", "PR09"},
          {"业务拒绝处理码", "RJ90"},
          {"打印次数", ""},
          {"收款列表项目数", ""},
          {"发票字段项目数", ""},
          {"发票备注", ""}},
         "InvcPrtRspnInf/InvcInf",
         false},
        {"604", {{"当前余额", ""}}, "AcctInf", false},
        {"725", {{"下载报文内容原文", ""}}, "TxDwnldRspnInf/OrgnlMsgCntt", false},
    };
    for (const auto &c : cases) {
        const QString type = QString::fromUtf8(c.type);
        const QString part = QString::fromUtf8(c.part);
        SCOPED_TRACE(std::string(c.type) + " " + c.part);
        const QString xml = Build(type, c.values);
        const QStringList paths = Paths(xml);
        EXPECT_EQ(paths.contains(part), c.written);
        if (!c.written) {
            for (const QString &path : paths)
                EXPECT_FALSE(path.startsWith(part + u'/')) << path.toStdString();
        }
        ExpectSchemaValid(type, xml);
    }

    // The downloaded text travels Base64-encoded in Cntt.
    const QString xml = Build(QStringLiteral("725"), {{QStringLiteral("下载报文内容原文"), QStringLiteral("<Document/>")}});
    EXPECT_TRUE(xml.contains(QStringLiteral("<Cntt>") + QString::fromLatin1(QByteArray("<Document/>").toBase64())
                             + QStringLiteral("</Cntt>")))
        << xml.toStdString();
}

} // namespace
