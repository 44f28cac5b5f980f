// Behaviour of the seeded templates of the BEPS payment, collection and
// customer service types beyond their layout: the additional data a business
// type selects, packages of pending transactions with the totals of their
// list windows, and the element names the window rules address. Messages are
// built as the windows build them: template defaults, one defaults row per
// list grid that has any, then what the case enters.

#include "TestRuntime.h"

#include "base/uSettings.h"
#include "compose/uIbpsDetail.h"
#include "data/uDM.h"
#include "data/uParams.h"

#include <cstdio>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

using TValues = QList<QPair<QString, QString>>;

const QDateTime kMorning(QDate(2013, 1, 2), QTime(9, 5, 7));

class BepsPaymentTemplatesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestRuntime::freezeClock(kMorning);
        Settings::SetSequenceRule(QStringLiteral("0"));
        LoadParams();
    }

    // Defaults of the type, one defaults row per list grid that has any,
    // then `values` (a name of a list column sets that column of the row).
    static void Fill(TIbpsDetail &engine, const TValues &values)
    {
        EXPECT_TRUE(engine.LoadBySeqNo(QString(), false)) << engine.IbpsType().toStdString();
        QSet<int> filled;
        for (const TIbpsDetailInfo &row : engine.Fields())
            if (row.Kind == 0 && row.ListGroup != 0 && !row.默认值.trimmed().isEmpty())
                filled.insert(row.ListGroup);
        for (TIbpsDetailInfo &row : engine.Fields())
            if (row.Kind == 0 && filled.contains(row.ListGroup))
                row.ListValues = {row.默认值};
        for (const auto &[name, value] : values) {
            bool column = false;
            for (TIbpsDetailInfo &row : engine.Fields()) {
                if (row.要素名称 == name && row.ListGroup != 0) {
                    row.ListValues = {value};
                    column = true;
                }
            }
            if (!column)
                engine.SetValue(name, value);
        }
    }

    static QString XmlPart(const QString &text)
    {
        const qsizetype at = text.indexOf(QStringLiteral("<?xml"));
        return at < 0 ? QString() : text.mid(at);
    }

    QString Build(const QString &type, const TValues &values = {})
    {
        TIbpsDetail engine;
        engine.LoadType(type, false);
        Fill(engine, values);
        return XmlPart(engine.BuildMessage(true));
    }

    // Validates against the published schema of the type's 报文类型号 when
    // xmllint and the schema are there (the types carried in ISO messages
    // have none); the namespace is added when the engine has not written it.
    void ExpectSchemaValid(const QString &type, QString xml)
    {
        TRowSet list;
        ASSERT_TRUE(OpenQuery(QStringLiteral("select 报文类型号 from ibpsList where ibpstype = ?"), list, {type}));
        const QString msgType = list.firstValue().trimmed();
        const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
        const QString xsd = QDir(qEnvironmentVariable("QUELLMAR_XSD_DIR", QStringLiteral("/work/shared/reference/xsd")))
                                .filePath(msgType + QStringLiteral(".xsd"));
        if (xmllint.isEmpty() || !QFile::exists(xsd))
            return;
        xml.replace(QStringLiteral("<Document>"), QStringLiteral("<Document xmlns=\"urn:cnaps:std:%1:2010:tech:xsd:%2\">")
                                                      .arg(msgType.section(u'.', 0, 0), msgType));
        QFile file(runtime.path(type + QStringLiteral(".xml")));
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

// Element paths below the message root, in document order.
QStringList Paths(const QString &xml)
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
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return paths;
}

const TValues kB308Images = {{"B308票据正面图像数据", "AAAA"}, {"B308票据正面图像长度", "4"},
                             {"B308票据背面图像数据", "AAAA"}, {"B308票据背面图像长度", "4"}};
const TValues kB309Images = {{"B309票据正面图像数据", "AAAA"}, {"B309票据正面图像长度", "4"},
                             {"B309票据背面图像数据", "AAAA"}, {"B309票据背面图像长度", "4"}};

// The additional data is a choice: each business type with an addenda page
// writes exactly its own alternative, the others none, and the message stays
// valid with nothing entered but the business type (and the images the
// window loads for B308 and B309).
TEST_F(BepsPaymentTemplatesTest, BusinessTypeSelectsExactlyItsAdditionalData)
{
    const struct
    {
        const char *type;
        const char *container; // path of the choice below the message root
        const char *businessType;
        TValues values;
        const char *alternative; // empty: no additional data at all
    } cases[] = {
        {"121", "CstmrCdtTrfInf/CstmrCdtTrfAddtlInf", "A100", {}, ""},
        {"121", "CstmrCdtTrfInf/CstmrCdtTrfAddtlInf", "A105", {}, "RtrInf"},
        {"121", "CstmrCdtTrfInf/CstmrCdtTrfAddtlInf", "A109", {}, "ColltnInf"},
        {"121", "CstmrCdtTrfInf/CstmrCdtTrfAddtlInf", "A110", {}, "ColltnWthAccptncInf"},
        {"121", "CstmrCdtTrfInf/CstmrCdtTrfAddtlInf", "A111", {}, "ComrclDrftInf"},
        {"121", "CstmrCdtTrfInf/CstmrCdtTrfAddtlInf", "A201", {}, "ChqInf"},
        {"121", "CstmrCdtTrfInf/CstmrCdtTrfAddtlInf", "A202", {}, "BkDrftInf"},
        {"121", "CstmrCdtTrfInf/CstmrCdtTrfAddtlInf", "A203", {}, "BkDrftInf"},
        {"121", "CstmrCdtTrfInf/CstmrCdtTrfAddtlInf", "A204", {}, "CshrChckInf"},
        {"121", "CstmrCdtTrfInf/CstmrCdtTrfAddtlInf", "A301", {}, "PmtInf"},
        {"122", "FinCdtTrfInf/FinCdtTrfAddtlInf", "A100", {}, ""},
        {"122", "FinCdtTrfInf/FinCdtTrfAddtlInf", "A104", {}, "NtlTrsrCdtInf"},
        {"122", "FinCdtTrfInf/FinCdtTrfAddtlInf", "A105", {}, "RtrInf"},
        {"122", "FinCdtTrfInf/FinCdtTrfAddtlInf", "A307", {}, "NtlTrsrInf"},
        {"127", "CstmrDrctDbtInf/CstmrDrctDbtAddtlInf", "B100", {}, ""},
        {"127", "CstmrDrctDbtInf/CstmrDrctDbtAddtlInf", "B104", {}, "NtlTrsrCdtInf"},
        {"127", "CstmrDrctDbtInf/CstmrDrctDbtAddtlInf", "B307", {}, "NtlTrsrInf"},
        {"127", "CstmrDrctDbtInf/CstmrDrctDbtAddtlInf", "B308", kB308Images, "ChqInf"},
        {"127", "CstmrDrctDbtInf/CstmrDrctDbtAddtlInf", "B309", kB309Images, "BllInf"},
        {"127", "CstmrDrctDbtInf/CstmrDrctDbtAddtlInf", "B311", kB309Images, "BllInf"},
        {"131", "RealTmCstmrDrctDbtInf/RealTmCstmrDrctDbtAddtlInf", "D100", {}, ""},
        {"131", "RealTmCstmrDrctDbtInf/RealTmCstmrDrctDbtAddtlInf", "D203", {}, "RealTmBllInf"},
        {"131", "RealTmCstmrDrctDbtInf/RealTmCstmrDrctDbtAddtlInf", "D206", {}, "RealTmBllInf"},
    };
    for (const auto &c : cases) {
        const QString type = QString::fromUtf8(c.type);
        SCOPED_TRACE(std::string(c.type) + " " + c.businessType);
        const QString xml = Build(type, TValues{{"业务类型编码", c.businessType}} + c.values);
        const QString container = QString::fromUtf8(c.container) + u'/';
        QStringList written;
        for (const QString &path : Paths(xml))
            if (path.startsWith(container) && !path.mid(container.size()).contains(u'/'))
                written << path.mid(container.size());
        EXPECT_EQ(written, *c.alternative ? QStringList{QString::fromUtf8(c.alternative)} : QStringList{});
        ExpectSchemaValid(type, xml);
    }
}

// The list grids of the addenda pages are the template's list groups in the
// windows' order, and an endorsee row is written inside its bill.
TEST_F(BepsPaymentTemplatesTest, AddendaListsAreTheGroupsOfTheirPages)
{
    const struct
    {
        const char *type;
        const char *column;
        int group;
    } groups[] = {
        {"122", "发生额", 1}, {"122", "本金金额", 2}, {"127", "发生额", 1}, {"127", "本金金额", 2},
        {"127", "B308被背书人名称", 3}, {"127", "B309被背书人名称", 4}, {"131", "D203被背书人名称", 1},
    };
    for (const auto &g : groups) {
        TRowSet rows;
        ASSERT_TRUE(OpenQuery(QStringLiteral("select ListGroup from ibpsDetail where ibpstype = ? and 要素名称 = ?"), rows,
                              {QString::fromUtf8(g.type), QString::fromUtf8(g.column)}));
        EXPECT_EQ(rows.firstValue().toInt(), g.group) << g.type << " " << g.column;
    }

    const QString cheque = Build(QStringLiteral("127"), TValues{{"业务类型编码", "B308"}, {"B308被背书人数", "1"},
                                                                {"B308被背书人名称", "王五"}} + kB308Images);
    EXPECT_EQ(Paths(cheque).count(QStringLiteral("CstmrDrctDbtInf/CstmrDrctDbtAddtlInf/ChqInf/EndrsrDtl/Nm")), 1);
    ExpectSchemaValid(QStringLiteral("127"), cheque);
    // Without endorsees the optional list is left out.
    EXPECT_FALSE(Build(QStringLiteral("127"), TValues{{"业务类型编码", "B308"}} + kB308Images).contains("<EndrsrDtl>"));
}

// A batch list window packs its pending transactions into one message: the
// loop element once per pending entry, in their order, under a header that
// carries the totals the window computes by the names its rules use.
TEST_F(BepsPaymentTemplatesTest, PendingTransactionsFormOnePackageWithTheWindowTotals)
{
    const struct
    {
        const char *type;
        const char *loop;
        const char *countName;
        const char *countElement;
        const char *sumName;
        const char *sumElement;
        const char *amountName; // column of the pending grid
    } cases[] = {
        {"121", "CstmrCdtTrfInf", "明细业务总笔数", "NbOfTxs", "明细业务总金额", "CtrlSum", "金额"},
        {"122", "FinCdtTrfInf", "明细业务总笔数", "NbOfTxs", "明细业务总金额", "CtrlSum", "金额"},
        {"125", "CdtTrfTxInf", "明细业务总笔数", "NbOfTxs", "明细业务总金额", "CtrlSum", "结算金额"},
        {"127", "CstmrDrctDbtInf", "明细业务总笔数", "NbOfTxs", "明细业务总金额", "CtrlSum", "金额"},
        {"128", "TxInfAndSts", "回执明细业务总笔数", "OrgnlNbOfTxs", "回执明细业务成功总金额", "OrgnlCtrlSum", "原结算金额"},
        {"130", "CdtTrfTxInf", "回执明细总笔数", "NbOfTxs", "回执明细业务成功总金额", "CtrlSum", "结算金额"},
        {"133", "DrctDbtTxInf", "明细业务总笔数", "NbOfTxs", "明细业务总金额", "CtrlSum", "结算金额"},
        {"134", "TxInfAndSts", "回执明细业务总笔数", "OrgnlNbOfTxs", "回执明细业务成功总金额", "OrgnlCtrlSum", "原结算金额"},
    };
    for (const auto &c : cases) {
        const QString type = QString::fromUtf8(c.type);
        SCOPED_TRACE(c.type);
        TRowSet list;
        ASSERT_TRUE(OpenQuery(QStringLiteral("select 小额循环字段 from ibpsList where ibpstype = ?"), list, {type}));
        EXPECT_EQ(list.firstValue(), QString::fromUtf8(c.loop));

        TIbpsDetail engine;
        engine.LoadType(type);
        int second = 0;
        for (const char *amount : {"10.00", "2.50"}) {
            // Entries staged within one second would share a number.
            TestRuntime::freezeClock(kMorning.addSecs(++second));
            Fill(engine, {{QString::fromUtf8(c.amountName), QString::fromUtf8(amount)}});
            ASSERT_TRUE(engine.SaveAs(false, QStringLiteral("MoveToSend")));
        }
        ASSERT_TRUE(engine.FirstPending());
        while (!engine.PendingAtEnd())
            engine.NextPending();
        ASSERT_EQ(engine.PendingSeqNos().size(), 2);
        engine.SetValue(QString::fromUtf8(c.countName), QStringLiteral("2"));
        engine.SetValue(QString::fromUtf8(c.sumName), QStringLiteral("12.50"));
        const QString xml = XmlPart(engine.BuildBatchMessage(true));
        ASSERT_FALSE(xml.isEmpty()) << engine.LastMessage().toStdString();

        const QStringList paths = Paths(xml);
        EXPECT_EQ(paths.count(QString::fromUtf8(c.loop)), 2);
        EXPECT_TRUE(xml.contains(QStringLiteral("<%1>2</%1>").arg(QString::fromUtf8(c.countElement))));
        EXPECT_TRUE(xml.contains(QStringLiteral(">12.50</%1>").arg(QString::fromUtf8(c.sumElement))));
        EXPECT_LT(xml.indexOf(QStringLiteral(">10.00<")), xml.indexOf(QStringLiteral(">2.50<")));
        ExpectSchemaValid(type, xml);
    }
}

// The names the window rules, code lists and totals of these types address
// are displayed value rows: a rule naming a missing element would do
// nothing, silently.
TEST_F(BepsPaymentTemplatesTest, WindowRuleAndTotalNamesAreDisplayedValueRows)
{
    const struct
    {
        const char *type;
        QStringList names;
    } cases[] = {
        {"121",
         {"业务类型编码", "业务种类编码", "附言", "备注", "金额", "明细业务总笔数", "明细业务总金额", "A109票据种类",
          "A203汇票种类", "A204票据种类", "A301缴费类型"}},
        {"122",
         {"A104明细条数", "A104明细汇总金额", "发生额", "A307明细条数", "A307明细汇总金额", "本金金额", "A104预算级次",
          "A104调整期标志", "A104预算种类", "备注"}},
        {"123", {"附言", "附言2", "备注", "备注2"}},
        {"124", {"业务回执状态", "业务拒绝处理码", "业务拒绝原因"}},
        {"125", {"业务类型编码", "付款清算行行号", "收款清算行行号", "结算金额"}},
        {"127",
         {"B104明细条数", "B104明细汇总金额", "B307明细条数", "B307明细汇总金额", "B308被背书人数", "B309被背书人数",
          "B104预算级次", "B104调整期标志", "B104预算种类", "业务种类编码", "付款人账号", "付款人名称", "B308票据图像类型",
          "B308票据正面图像数据", "B308票据正面图像长度", "B308票据背面图像数据", "B308票据背面图像长度",
          "B309票据图像类型", "B309票据正面图像数据", "B309票据正面图像长度", "B309票据背面图像数据",
          "B309票据背面图像长度", "B309票据密押", "B309申请人账号", "B309申请人名称", "B309出票人全称", "B309出票人账号",
          "B309票据到期日期", "B309承兑日期", "B309承兑人", "B309交易合同号码", "B309承兑协议编号", "备注"}},
        {"128", {"业务回执状态", "业务拒绝处理码", "业务拒绝原因", "原报文标识号", "原结算金额"}},
        {"130", {"回执状态", "业务拒绝处理码", "业务拒绝信息", "结算金额"}},
        {"131",
         {"D203被背书人数", "D203票据密押", "D203申请人账号", "D203申请人名称", "D203出票人全称", "D203出票人账号",
          "D203票据到期日期", "D203承兑日期", "D203承兑人", "D203交易合同号码", "D203承兑协议编号", "付款人账号",
          "付款人名称"}},
        {"132", {"业务回执状态", "业务拒绝处理码", "业务拒绝原因"}},
        {"133", {"业务类型编码", "付款清算行行号", "收款清算行行号", "结算金额"}},
        {"134", {"业务回执状态", "业务拒绝处理码", "原报文标识号", "原结算金额"}},
        {"380", {"付款人数目", "总金额", "金额"}},
        {"381", {"成功付款总笔数", "成功付款总金额", "业务状态", "金额", "业务拒绝处理码", "业务拒绝信息"}},
        {"382", {"收款人数目", "总金额", "金额"}},
        {"383", {"成功收款总笔数", "成功收款总金额", "业务状态", "金额", "业务拒绝处理码", "业务拒绝信息"}},
        {"387", {"业务状态", "业务拒绝处理码", "业务拒绝信息"}},
        {"388", {"业务状态", "业务拒绝处理码", "业务拒绝信息"}},
        {"389", {"原报文类型", "业务状态", "业务拒绝处理码"}},
        {"390", {"原报文类型号"}},
        {"391", {"撤销处理状态", "业务处理码", "NPC处理信息"}},
        {"392", {"协议查询或调整标识", "合同协议类型", "协议数目", "变更类型"}},
        {"393", {"协议数目", "协议号", "业务状态", "业务拒绝处理码"}},
        {"394", {"查询账户数目"}},
        {"395", {"查询账户数目", "账户状态", "业务状态", "业务拒绝处理码"}},
        {"397", {"业务状态", "业务拒绝处理码", "收款清算行行号", "收款行行号", "收款人名称", "收款人账号", "收款人开户行行号", "缴款金额"}},
        {"399", {"业务状态", "业务拒绝处理码", "业务拒绝信息"}},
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

// A refusal leaves out what only an acceptance carries: the 397 without its
// payment details when the window has cleared them, and answers that name
// their reason in a part of its own.
TEST_F(BepsPaymentTemplatesTest, RefusalsKeepTheMessageWhole)
{
    const TValues cleared = {{"业务状态", "PR09"}, {"业务拒绝处理码", "RJ90"}, {"收款清算行行号", ""}, {"收款行行号", ""},
                             {"收款人名称", ""},   {"收款人账号", ""},       {"收款人开户行行号", ""}, {"缴款金额", ""}};
    QString xml = Build(QStringLiteral("397"), cleared);
    EXPECT_FALSE(xml.contains(QStringLiteral("<CstmrPmtDtls>")));
    ExpectSchemaValid(QStringLiteral("397"), xml);
    EXPECT_TRUE(Build(QStringLiteral("397")).contains(QStringLiteral("<PmtAmt Ccy=\"CNY\">100.00</PmtAmt>")));

    xml = Build(QStringLiteral("381"), {{"业务状态", "PR09"}, {"业务拒绝处理码", "RJ01"}, {"业务拒绝信息", "账号不存在"}});
    EXPECT_TRUE(xml.contains(QStringLiteral("<RjctCd>RJ01</RjctCd>")));
    ExpectSchemaValid(QStringLiteral("381"), xml);

    EXPECT_FALSE(Build(QStringLiteral("124")).contains(QStringLiteral("<StsRsnInf>")));
    EXPECT_TRUE(Build(QStringLiteral("124"), {{"业务回执状态", "PR09"}, {"业务拒绝处理码", "RJ01"}})
                    .contains(QStringLiteral("<Prtry>RJ01</Prtry>")));
    EXPECT_EQ(Build(QStringLiteral("391")).count(QStringLiteral("<StsRsnInf>")), 1);
    EXPECT_EQ(Build(QStringLiteral("391"), {{"撤销处理状态", "PR09"}, {"业务处理码", "RJ90"}, {"NPC处理信息", "已清算"}})
                  .count(QStringLiteral("<StsRsnInf>")),
              2);
}

} // namespace
