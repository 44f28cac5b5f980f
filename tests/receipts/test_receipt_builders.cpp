/*
 * Checks the receipt builders, which turn a received bank message into the reply the simulated
 * centre sends back: template element values, header field values, the 132-character header block,
 * business receipts, 900 and 990 confirmations, first-generation CMT receipts and the readers of
 * received fields. The ReceiptBuilders fixture freezes the clock, sets the local node and writes a
 * businessset.ini whose statuses and process codes the builders read through context.settings.
 * Each test makes a received message with helpers such as BankMessage, Payment or CmtMessage,
 * passes it with the shared context to a builder, and checks the result by fixed header positions
 * or through XmlPart, ElementText and ElementCount. Parameters set with SetParam, such as counters
 * and work dates, are state the builders both read and advance.
 */
#include "ReceiptFixture.h"

#include "data/uDM.h"
#include "receipts/uBusinessReceipts.h"
#include "receipts/uCmtReceipts.h"
#include "receipts/uConfirmation990.h"
#include "receipts/uMessReturnOperate.h"
#include "receipts/uProcessingConfirmation900.h"
#include "receipts/uReceiptHeader.h"
#include "receipts/uReceivedFields.h"
#include "receipts/uTemplateElementValue.h"

using namespace receipt_test;

namespace {

class ReceiptBuilders : public ::testing::Test
{
protected:
    // Every timestamp in the results comes from this frozen instant. "yyyymmddhhnnss" gives
    // "20130105102030", and the first-generation stamp with milliseconds gives
    // "20130105102030456".
    void SetUp() override
    {
        TestRuntime::freezeClock(QDateTime(QDate(2013, 1, 5), QTime(10, 20, 30, 456)));
        // The receipts' own node. Tests expect it as the sender of 900 and 990 replies.
        Settings::SetLocalCode(kCentralNode);
        // Each test starts from the default process codes alone. A test that needs other settings
        // calls UseSettings again.
        UseSettings({});
    }

    // Writes the file and loads it into context.settings, so the next builder call sees these
    // values. The caller's keys win over the four defaults: UseSettings({{"124PrcCd", "X"}})
    // writes X for 124 but still writes "PR00ABCDXYZ" for 990.
    void UseSettings(QMap<QString, QString> keys)
    {
        // 990PrcCd is longer than eight characters on purpose. The 990 confirmation is expected to
        // carry only "PR00ABCD".
        const QMap<QString, QString> codes = {{QStringLiteral("990PrcCd"), QStringLiteral("PR00ABCDXYZ")},
                                              {QStringLiteral("124PrcCd"), QStringLiteral("RJ01")},
                                              {QStringLiteral("604PrcCd"), QStringLiteral("C604")},
                                              {QStringLiteral("333PrcCd"), QStringLiteral("C333")}};
        for (auto it = codes.begin(); it != codes.end(); ++it)
            if (!keys.contains(it.key()))
                keys.insert(it.key(), it.value());
        WriteBusinessSet(runtime, keys);
        ASSERT_TRUE(context.settings.LoadReceiptSettings());
    }

    static QString Param(const QString &name) { return GetParam(name); }

    TestRuntime runtime;
    // Shared by every builder call in a test. Builders read settings from it and write
    // receiptText, valueTable and followUpFlag into it.
    TReceiptContext context;
};

// One template row as the receipt tables hold it.
TRowSet TemplateRow(const QString &order, const QString &tag, const QString &defaultValue, const QString &mark,
                    const QString &argument, const QString &defaultColumn = QStringLiteral("默认值"))
{
    // Only the value column's name varies (默认值 or Tag值), so one helper can make rows in either
    // template layout.
    TRowSet rows;
    rows.setColumns({QStringLiteral("顺序"), QStringLiteral("TAG"), defaultColumn, QStringLiteral("特殊标记"),
                     QStringLiteral("特殊标记参数")});
    rows.appendRow({order, tag, defaultValue, mark, argument});
    return rows;
}

TEST_F(ReceiptBuilders, TemplateElementValueGivesEachMarkItsElementAndAdvancesCounters)
{
    // Counters for mark 5 (plain) and mark 8 (dated), in numeric, zero-padded, 20-digit and
    // non-numeric forms, so that each case can check how the counter advances.
    SetParam(QStringLiteral("c99"), QStringLiteral("99"));
    SetParam(QStringLiteral("cPadded"), QStringLiteral("0000000099"));
    SetParam(QStringLiteral("cLong"), QStringLiteral("20130101000000000099"));
    SetParam(QStringLiteral("cWord"), QStringLiteral("abc"));
    SetParam(QStringLiteral("cDated"), QStringLiteral("41"));
    SetParam(QStringLiteral("cDatedWord"), QStringLiteral("x"));
    // Looked up by mark 9, whose argument is a key of valueTable. Key 12 exists here and key 13
    // does not.
    context.valueTable.Put(QStringLiteral("12"), QStringLiteral("earlier"));

    struct Case
    {
        const char *mark;
        const char *argument;
        const char *defaultValue;
        const char *element;
        const char *counter;      // parameter to check afterwards
        const char *counterAfter; // its value then
    };
    // Expected per mark: 1 reads the named parameter, and gives empty when no name is given even
    // if a default is set. 5 writes the counter and then advances it ("99" to "100", "0000000099"
    // to "100", and the 20-digit value keeps its width); a non-numeric "abc" becomes "2", and a
    // missing counter gives an empty element. 6 gives the type code. 7 fills the %s of the
    // attribute with the text after "|". 8 writes "20130101" followed by the counter padded to 8
    // characters. 9 reads valueTable. t formats the frozen clock. An unknown mark takes the
    // default.
    const Case cases[] = {
        {"1", "参与者行号", "", "<X>313290000017</X>", "", ""},
        {"5", "c99", "", "<X>99</X>", "c99", "100"},
        {"5", "cPadded", "", "<X>0000000099</X>", "cPadded", "100"},
        {"5", "cLong", "", "<X>20130101000000000099</X>", "cLong", "20130101000000000100"},
        {"5", "cWord", "", "<X>abc</X>", "cWord", "2"},
        {"5", "noSuchCounter", "", "<X></X>", "noSuchCounter", ""},
        {"6", "", "", "<X>124</X>", "", ""},
        {"7", "Ccy=\"%s\"|CNY", "1.00", "<X Ccy=\"CNY\">1.00</X>", "", ""},
        {"8", "cDated", "", "<X>2013010100000041</X>", "cDated", "42"},
        {"8", "cDatedWord", "", "<X>201301010000000x</X>", "cDatedWord", "2"},
        {"9", "12", "", "<X>earlier</X>", "", ""},
        {"9", "13", "", "<X></X>", "", ""},
        {"t", "yyyy-mm-dd\"T\"hh:nn:ss", "", "<X>2013-01-05T10:20:30</X>", "", ""},
        {"1", "", "unused", "<X></X>", "", ""},
        {"x", "", "默认", "<X>默认</X>", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.mark) + " " + c.argument);
        // Every case uses 顺序 "20", so valueTable["20"] is overwritten each time and finally holds
        // the last case's value, "默认".
        const TRowSet rows = TemplateRow(QStringLiteral("20"), QStringLiteral("X"), QString::fromUtf8(c.defaultValue),
                                         QString::fromUtf8(c.mark), QString::fromUtf8(c.argument));
        // Type "124" is the answered type, and it is what mark 6 writes out.
        EXPECT_EQ(TemplateElementValue(context, QStringLiteral("124"), rows, 0), QString::fromUtf8(c.element));
        // Only cases that name a counter check it afterwards. For "noSuchCounter" the expected
        // value is empty, so reading the element does not create the parameter with a value.
        if (*c.counter) {
            EXPECT_EQ(Param(QString::fromUtf8(c.counter)), QString::fromUtf8(c.counterAfter));
        }
    }
    // The value of the last row is kept under its 顺序; a template without
    // 默认值 reads Tag值.
    EXPECT_EQ(context.valueTable.Get(QStringLiteral("20")), QStringLiteral("默认"));
    // This row has a Tag值 column instead of 默认值. Mark 0 takes its value from there, giving
    // "<Y>v</Y>".
    const TRowSet tagValueRow = TemplateRow(QStringLiteral("21"), QStringLiteral("Y"), QStringLiteral("v"),
                                            QStringLiteral("0"), QString(), QStringLiteral("Tag值"));
    EXPECT_EQ(TemplateElementValue(context, QStringLiteral("124"), tagValueRow, 0), QStringLiteral("<Y>v</Y>"));
}

TEST_F(ReceiptBuilders, HeaderFieldValueFollowsTheValueMethods)
{
    // hc feeds mark 5 and hd feeds mark 8. Both should be advanced by one after the loop.
    SetParam(QStringLiteral("hc"), QStringLiteral("7"));
    SetParam(QStringLiteral("hd"), QStringLiteral("3"));
    TRowSet rows;
    rows.setColumns({QStringLiteral("EName"), QStringLiteral("取值方法"), QStringLiteral("取值方法参数"),
                     QStringLiteral("格式"), QStringLiteral("默认值")});
    // Each row pairs a value method with a format. 1 reads a parameter and pads it with %-14s. 5
    // with "0%4s" turns counter 7 into "0007". 6 runs the SQL with {$CMTCODE} replaced by the
    // type, "900". 8 gives the dated value at 20 digits. t formats the clock. 0 takes the default
    // "X" and pads it to 3. A missing counter gives "" even with a %-4s format.
    rows.appendRow({"a", "1", "参与者行号", "%-14s", ""});
    rows.appendRow({"b", "5", "hc", "0%4s", ""});
    rows.appendRow({"c", "6", "select 报文类型号 from ibpsList where ibpstype = '{$CMTCODE}'", "%-20s", ""});
    rows.appendRow({"d", "8", "hd", "", ""});
    rows.appendRow({"e", "t", "yyyymmddhhnnss", "", ""});
    rows.appendRow({"f", "0", "", "%-3s", "X"});
    rows.appendRow({"g", "5", "noSuchCounter", "%-4s", ""});
    // The mark-8 value here is 20 characters ("20130101" plus "000000000003"), while the template
    // builder above gives 16 characters for the same mark.
    const QStringList expected = {"313290000017  ", "0007", "ccms.900.001.02     ", "20130101000000000003",
                                  "20130105102030", "X  ", ""};
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(HeaderFieldValue(QStringLiteral("900"), rows, i), expected[i]) << i;
    EXPECT_EQ(Param(QStringLiteral("hc")), QStringLiteral("8"));
    EXPECT_EQ(Param(QStringLiteral("hd")), QStringLiteral("4"));
}

TEST_F(ReceiptBuilders, ReceiptHeaderSwapsSenderAndReceiverAndNamesTheSenderByReceiptType)
{
    const QString received = BankMessage(QStringLiteral("beps.396.001.01"), QStringLiteral("M1"),
                                         PartyHeader(QStringLiteral("M1")) + QStringLiteral("<AddtlInf>/A00/313290000099/A01/402100000077</AddtlInf>"));
    struct Case
    {
        const char *type;
        QString sender;
        QString messageType; // MesgType of the header
        QString space;       // the document's namespace
    };
    const auto usual = [](const QString &type) {
        return QStringLiteral("urn:cnaps:std:") + type.left(4) + QStringLiteral(":2010:tech:xsd:") + type;
    };
    const Case cases[] = {
        {"900", kCentralNode, "ccms.900.001.02", usual("ccms.900.001.02")}, // the simulator's own node
        // the received OrigReceiver; an ISO carrier takes its ISO namespace
        {"124", kCentralNode, "beps.124.001.01", "urn:iso:std:iso:20022:tech:xsd:pacs.002.001.03"},
        {"404", "402100000018", "beps.404.001.01", usual("beps.404.001.01")}, // the received InstdDrctPty
        {"397", "402100000077", "beps.397.001.01", usual("beps.397.001.01")}, // after "/A01/"
        {"990", kCentralNode, "ccms.990.001.02", usual("ccms.990.001.02")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        // Each builder call replaces context.receiptText, which is where the header is read from.
        BuildReceiptHeader(context, received, QString::fromUtf8(c.type));
        const QString header = HeaderOf(context.receiptText);
        // The header layout, 1-based: "{H:02" in 1–5, sender 6–19, sender system 20–23, receiver
        // 24–37, receiver system 38–41, date 42–49, time 50–55, "XML" 56–58, MesgType 59–78,
        // message id 79–98, reference 99–118, "3D" in 119–120, then 9 spaces and "}\r\n". That
        // adds up to 132.
        ASSERT_EQ(header.size(), 132);
        EXPECT_TRUE(header.startsWith(QStringLiteral("{H:02")));
        EXPECT_TRUE(header.endsWith(QStringLiteral("}\r\n")));
        EXPECT_EQ(ReceivedSlice(header, 6, 14), c.sender.leftJustified(14));
        // The receipt's sender system is the received receiver system, and the receipt's receiver
        // is the received sender, so the reply goes back to where the message came from.
        EXPECT_EQ(ReceivedSlice(header, 20, 4), ReceivedSlice(received, 38, 4));
        EXPECT_EQ(ReceivedSlice(header, 24, 14), ReceivedSlice(received, 6, 14));
        EXPECT_EQ(ReceivedSlice(header, 38, 4), ReceivedSlice(received, 20, 4));
        EXPECT_EQ(ReceivedSlice(header, 56, 3), QStringLiteral("XML"));
        EXPECT_EQ(ReceivedSlice(header, 59, 20), c.messageType.leftJustified(20));
        // Besides the header, the builder writes only up to the opening Document tag, which names
        // the type's namespace.
        EXPECT_TRUE(context.receiptText.endsWith(QStringLiteral("<Document xmlns=\"") + c.space + QStringLiteral("\">\r\n")))
            << context.receiptText.mid(132).toStdString();
    }
}

TEST_F(ReceiptBuilders, BusinessRepliesKeepTheRowsAndStatusOfTheirOutcome)
{
    // Three received kinds: a real-time credit answered by 124, a 127 payment answered by 128 and
    // 134, and a 411 stop request answered by 412. The stop request points to M127 and transaction
    // TX1.
    const QString credit = RealTimeCredit(QStringLiteral("M123"));
    const QString payment = Payment(QStringLiteral("127"), QStringLiteral("M127"));
    const QString stop = BankMessage(QStringLiteral("beps.411.001.01"), QStringLiteral("M411"),
                                     QStringLiteral("<CstmrPmtCxlReq><Assgnmt><Id>M411</Id></Assgnmt><Undrlyg><OrgnlGrpInfAndCxl>"
                                                    "<OrgnlMsgId>M127</OrgnlMsgId><OrgnlMsgNmId>beps.127.001.01</OrgnlMsgNmId>"
                                                    "</OrgnlGrpInfAndCxl><OrgnlPmtInfAndCxl><OrgnlPmtInfId>TX1</OrgnlPmtInfId>"
                                                    "</OrgnlPmtInfAndCxl></Undrlyg></CstmrPmtCxlReq>"));
    struct Case
    {
        const char *type;
        const char *statusText;
        const QString &received;
        const char *statusTag;
        const char *status;
        QStringList present;
        QStringList absent;
    };
    const Case cases[] = {
        {"124", "PR02:已付款", credit, "StsId", "PR02", {"AccptncDtTm", "IntrBkSttlmAmt"}, {"StsRsnInf"}},
        {"124", "PR09:已拒绝", credit, "StsId", "PR09", {"StsRsnInf", "IntrBkSttlmAmt"}, {"AccptncDtTm"}},
        {"128", "PR02:已付款", payment, "StsId", "PR02", {"AccptncDtTm"}, {"StsRsnInf"}},
        {"128", "PR09:已拒绝", payment, "StsId", "PR09", {"AccptncDtTm", "StsRsnInf"}, {}},
        {"134", "PR02:已付款", payment, "StsId", "PR02", {"OrgnlTxId"}, {"StsRsnInf"}},
        {"134", "PR09:已拒绝", payment, "StsId", "PR09", {"OrgnlTxId"}, {"StsRsnInf"}},
        {"412", "SS01:同意部分止付", stop, "StopPmtSts", "SS01", {"OrgnlInf"}, {}},
        {"412", "SS02:拒绝", stop, "StopPmtSts", "SS02", {"OrgnlInf"}, {}},
    };
    for (const Case &c : cases) {
        const QString type = QString::fromUtf8(c.type);
        SCOPED_TRACE(c.type + std::string(" ") + c.statusText);
        // StatusIndex (from the fixture) turns the status text into its index in the type's list,
        // so each case selects its outcome through the settings file the way an operator would.
        UseSettings({{type + QStringLiteral("PrcSts"), StatusIndex(type, QString::fromUtf8(c.statusText))}});
        const QString receipt = BuildBusinessReceipt(context, c.received, type);
        ASSERT_TRUE(Parses(receipt));
        const QString xml = XmlPart(receipt);
        EXPECT_EQ(ElementText(xml, QString::fromUtf8(c.statusTag)), QString::fromUtf8(c.status));
        // present and absent show which rows an outcome keeps. A 124 that was paid carries
        // AccptncDtTm and no StsRsnInf, and a rejected one carries the opposite. A 128 always
        // carries AccptncDtTm. A 134 never carries StsRsnInf.
        for (const QString &tag : c.present)
            EXPECT_EQ(ElementCount(xml, tag), 1) << tag.toStdString();
        for (const QString &tag : c.absent)
            EXPECT_EQ(ElementCount(xml, tag), 0) << tag.toStdString();
    }

    // The fields each member copies from the received message.
    UseSettings({{QStringLiteral("124PrcSts"), QStringLiteral("1")}});
    QString xml = XmlPart(BuildBusinessReceipt(context, credit, QStringLiteral("124")));
    EXPECT_EQ(ElementText(xml, QStringLiteral("OrgnlMsgId")), QStringLiteral("M123"));
    EXPECT_EQ(ElementText(xml, QStringLiteral("OrgnlMsgNmId")), QStringLiteral("beps.123.001.01"));
    EXPECT_EQ(ElementText(xml, QStringLiteral("OrgnlTxId")), QStringLiteral("TXM123"));
    EXPECT_EQ(ElementText(xml, QStringLiteral("IntrBkSttlmAmt")), QStringLiteral("88.00"));
    // Elements are written on indented lines: "\r\n" followed by five spaces before <Prtry>.
    EXPECT_TRUE(xml.contains(QStringLiteral("<Rsn>\r\n     <Prtry>RJ01</Prtry>"))); // 124PrcCd under mark 2
    EXPECT_TRUE(xml.contains(QStringLiteral("<Prtry>A100</Prtry>")));            // received Prtry by tag

    xml = XmlPart(BuildBusinessReceipt(context, payment, QStringLiteral("128")));
    // The 128 reply copies the received amount with its Ccy attribute, and writes the same 1234.56
    // into OrgnlCtrlSum.
    EXPECT_TRUE(xml.contains(QStringLiteral("<IntrBkSttlmAmt Ccy=\"CNY\">1234.56</IntrBkSttlmAmt>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<OrgnlCtrlSum>1234.56</OrgnlCtrlSum>")));
    EXPECT_EQ(ElementText(xml, QStringLiteral("MmbId")), QStringLiteral("402100000018")); // InstgAgt: received InstdDrctPty

    xml = XmlPart(BuildBusinessReceipt(context, stop, QStringLiteral("412")));
    EXPECT_EQ(ElementText(xml, QStringLiteral("OrgnlMsgId")), QStringLiteral("M411")); // received Id
    // The 412 reply takes OrgnlMsgId from the received Id (M411) first, and then again from the
    // original message (M127) that the stop request names.
    EXPECT_TRUE(xml.contains(QStringLiteral("<OrgnlMsgId>M127</OrgnlMsgId>")));      // mark 3
    EXPECT_TRUE(xml.contains(QStringLiteral("<OrgnlMT>beps.127.001.01</OrgnlMT>")));
    EXPECT_EQ(ElementText(xml, QStringLiteral("OrgnlTxId")), QStringLiteral("TX1"));
}

TEST_F(ReceiptBuilders, ClearingReceiptAndNettingNoticeCopyTheReceivedHeader)
{
    // PR12 is the second entry of 604's list {"PR04", "PR12", "PR09"}.
    UseSettings({{QStringLiteral("604PrcSts"), StatusIndex(QStringLiteral("604"), QStringLiteral("PR12:清算排队"))}});
    const QString credit = LargeValueCredit(QStringLiteral("M111"));
    QString xml = XmlPart(BuildBusinessReceipt(context, credit, QStringLiteral("604")));
    // The builder also leaves its result in context.receiptText, and that is what is parsed here.
    ASSERT_TRUE(Parses(context.receiptText));
    EXPECT_EQ(ElementText(xml, QStringLiteral("PrcSts")), QStringLiteral("PR12"));
    EXPECT_EQ(ElementText(xml, QStringLiteral("PrcCd")), QStringLiteral("C604"));
    // SttlmDt follows the HVPS work date parameter, turned into yyyy-mm-dd. Setting that parameter
    // to "2013" below shows the dependency.
    EXPECT_EQ(ElementText(xml, QStringLiteral("SttlmDt")), QStringLiteral("2013-01-01"));
    EXPECT_EQ(ElementText(xml, QStringLiteral("OrgnlInstgPty")), QStringLiteral("313290000025"));
    EXPECT_TRUE(xml.contains(QStringLiteral("<InstdPty>313290000025</InstdPty>")));
    EXPECT_EQ(ElementText(xml, QStringLiteral("OrgnlMsgId")), QStringLiteral("M111"));
    EXPECT_EQ(ElementText(xml, QStringLiteral("OrgnlMT")), QStringLiteral("hvps.111.001.01"));
    EXPECT_EQ(ElementText(xml, QStringLiteral("SysCd")), QStringLiteral("HVPS"));

    // An unreadable work date falls back to the row's 默认值 (empty here).
    SetParam(kHvpsWorkDate, QStringLiteral("2013"));
    xml = XmlPart(BuildBusinessReceipt(context, credit, QStringLiteral("604")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<SttlmDt></SttlmDt>")));

    // A 603 netting notice answering a 121 payment. The received amount is written as <Amt>, never
    // as <NetgAmt>. Its SttlmDt ("2013-01-05") is not the 604's "2013-01-01".
    xml = XmlPart(BuildBusinessReceipt(context, Payment(QStringLiteral("121"), QStringLiteral("M121")), QStringLiteral("603")));
    ASSERT_TRUE(Parses(context.receiptText));
    EXPECT_TRUE(xml.contains(QStringLiteral("<NetgAmt Ccy=\"CNY\">1234.56</NetgAmt>")) == false);
    EXPECT_TRUE(xml.contains(QStringLiteral("<Amt Ccy=\"CNY\">1234.56</Amt>")));
    EXPECT_EQ(ElementText(xml, QStringLiteral("SttlmDt")), QStringLiteral("2013-01-05"));
    EXPECT_EQ(ElementText(xml, QStringLiteral("NetgRnd")), QStringLiteral("01"));
    EXPECT_EQ(ElementText(xml, QStringLiteral("OrgnlInstgPty")), kBankNode);

    // A missing amount gives an indent-only line.
    xml = XmlPart(BuildBusinessReceipt(context, RealTimeCredit(QStringLiteral("M2")), QStringLiteral("603")));
    EXPECT_EQ(ElementCount(xml, QStringLiteral("Amt")), 0);
    EXPECT_TRUE(Parses(context.receiptText));
}

TEST_F(ReceiptBuilders, ProcessingConfirmationCarriesTheStatusOfItsSettingsGroup)
{
    struct Case
    {
        const char *statusKey;
        const char *statusText;
        const char *settingsType;
        TConfirmationForm form;
        const char *status;
        bool rejectionRows;
        bool nettingRows;
        int followUpFlag;
    };
    const auto fwd = TConfirmationForm::Forwarding;
    const auto rej = TConfirmationForm::Rejecting;
    // statusKey is the settings group that PrcSts and PrcCd are written under. settingsType is
    // what the builder is given: 124 takes 123's group, 412 takes 411's group and 397 takes 396's
    // group. The form alone decides whether RjctInf is written, and NetgRnd is written only for
    // 121 with Forwarding. followUpFlag is expected to be 0 in four cases (121 PR09 and PR11, 127
    // PR32, 123 PR09) and 1 in all others.
    const Case cases[] = {
        {"121", "PR03:已轧差", "121", fwd, "PR03", false, true, 1},
        {"121", "PR09:已拒绝", "121", rej, "PR09", true, false, 0},
        {"121", "PR11:轧差排队", "121", rej, "PR11", true, false, 0},
        {"127", "PR00:已转发", "127", fwd, "PR00", false, false, 1},
        {"127", "PR32:逾期退回", "127", rej, "PR32", true, false, 0},
        {"127", "PR05:已成功", "127", rej, "PR05", true, false, 1},
        {"123", "PR09:已拒绝", "124", rej, "PR09", true, false, 0},
        {"123", "PR22:已冲正", "124", rej, "PR22", true, false, 1},
        {"411", "PR09:已拒绝", "412", rej, "PR09", true, false, 1},
        {"131", "PR32:逾期退回", "131", fwd, "PR32", false, false, 1},
        {"396", "PR09:已拒绝", "397", rej, "PR09", true, false, 1},
    };
    // The same 121 payment is answered in every case, so OrgnlMsgId, OrgnlMT and SysCd stay fixed
    // whatever the settings type.
    const QString received = Payment(QStringLiteral("121"), QStringLiteral("M900"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.statusKey + std::string(" ") + c.statusText);
        const QString key = QString::fromUtf8(c.statusKey);
        UseSettings({{key + QStringLiteral("PrcSts"), StatusIndex(key, QString::fromUtf8(c.statusText))},
                     {key + QStringLiteral("PrcCd"), QStringLiteral("P") + key}});
        // Set to a value the builder never gives (7), so every case shows that the builder wrote
        // the flag.
        context.followUpFlag = 7;
        const QString receipt = BuildProcessingConfirmation900(context, received, QString::fromUtf8(c.settingsType), c.form);
        ASSERT_TRUE(Parses(receipt));
        const QString xml = XmlPart(receipt);
        EXPECT_EQ(ElementText(xml, QStringLiteral("PrcSts")), QString::fromUtf8(c.status));
        EXPECT_EQ(ElementText(xml, QStringLiteral("PrcCd")), QStringLiteral("P") + key);
        EXPECT_EQ(ElementCount(xml, QStringLiteral("RjctInf")), c.rejectionRows ? 1 : 0);
        EXPECT_EQ(ElementCount(xml, QStringLiteral("NetgRnd")), c.nettingRows ? 1 : 0);
        EXPECT_EQ(context.followUpFlag, c.followUpFlag);
        EXPECT_EQ(ElementText(xml, QStringLiteral("OrgnlMsgId")), QStringLiteral("M900"));
        EXPECT_EQ(ElementText(xml, QStringLiteral("OrgnlMT")), QStringLiteral("beps.121.001.01"));
        EXPECT_EQ(ElementText(xml, QStringLiteral("SysCd")), QStringLiteral("BEPS"));
    }
}

TEST_F(ReceiptBuilders, NettedConfirmationMarksTheAnsweredMessagesWithItsRound)
{
    using reconciliation_test::StoreMessage;
    using reconciliation_test::TStore;
    // Three rows start with netting round "xx": MN in both the received and sent stores, and OTHER
    // in received only. Only MN is answered.
    StoreMessage(TStore::Received, QStringLiteral("121"), QStringLiteral("MN"), QStringLiteral("99999"), {}, QStringLiteral("xx"));
    StoreMessage(TStore::Sent, QStringLiteral("121"), QStringLiteral("MN"), QStringLiteral("PR04"), {}, QStringLiteral("xx"));
    StoreMessage(TStore::Received, QStringLiteral("121"), QStringLiteral("OTHER"), QStringLiteral("99999"), {}, QStringLiteral("xx"));
    // The netting round the confirmation is expected to write into zhacha.
    SetParam(QStringLiteral("轧差场次"), QStringLiteral("07"));
    // Index 0 of 121's list is "PR03:已轧差", which together with Forwarding marks the answered rows
    // with the round.
    UseSettings({{QStringLiteral("121PrcSts"), QStringLiteral("0")}});
    BuildProcessingConfirmation900(context, Payment(QStringLiteral("121"), QStringLiteral("MN")), QStringLiteral("121"),
                                   TConfirmationForm::Forwarding);
    // Reads the netting round of a row by its message identifier. firstValue takes the first
    // match.
    auto round = [](const QString &table, const QString &id) {
        TRowSet rows;
        OpenQuery(QStringLiteral("select zhacha from %1 where ibpsno=?").arg(table), rows, {id});
        return rows.firstValue();
    };
    EXPECT_EQ(round(QStringLiteral("rcvinfo"), QStringLiteral("MN")), QStringLiteral("07"));
    EXPECT_EQ(round(QStringLiteral("sndinfo"), QStringLiteral("MN")), QStringLiteral("07"));
    // OTHER is not the answered message, so it keeps "xx".
    EXPECT_EQ(round(QStringLiteral("rcvinfo"), QStringLiteral("OTHER")), QStringLiteral("xx"));

    // Rejected: nothing is marked.
    UseSettings({{QStringLiteral("121PrcSts"), QStringLiteral("2")}});
    SetParam(QStringLiteral("轧差场次"), QStringLiteral("08"));
    BuildProcessingConfirmation900(context, Payment(QStringLiteral("121"), QStringLiteral("MN")), QStringLiteral("121"),
                                   TConfirmationForm::Rejecting);
    EXPECT_EQ(round(QStringLiteral("rcvinfo"), QStringLiteral("MN")), QStringLiteral("07"));
}

TEST_F(ReceiptBuilders, QueryConfirmationTakesThe333Settings)
{
    // The received message is a 143, but the query confirmation reads 333's settings: index 1 of
    // {"PR00", "PR09"} gives PR09, and PrcCd is the default "C333".
    UseSettings({{QStringLiteral("333PrcSts"), QStringLiteral("1")}});
    const QString receipt = BuildQueryConfirmation900(
        context, BankMessage(QStringLiteral("hvps.143.001.01"), QStringLiteral("M143"), PartyHeader(QStringLiteral("M143"))),
        TConfirmationForm::Rejecting);
    ASSERT_TRUE(Parses(receipt));
    const QString xml = XmlPart(receipt);
    // MesgType starts at position 59 ("ccms."), so positions 64–66 hold the type number "900".
    EXPECT_EQ(ReceivedSlice(receipt, 64, 3), QStringLiteral("900"));
    EXPECT_EQ(ElementText(xml, QStringLiteral("PrcSts")), QStringLiteral("PR09"));
    EXPECT_EQ(ElementText(xml, QStringLiteral("PrcCd")), QStringLiteral("C333"));
    EXPECT_EQ(ElementText(xml, QStringLiteral("PrcDt")), QStringLiteral("2013-01-01"));
    EXPECT_EQ(ElementText(xml, QStringLiteral("OrgnlInstgPty")), kBankNode);
    EXPECT_EQ(ElementText(xml, QStringLiteral("OrgnlMT")), QStringLiteral("hvps.143.001.01"));
    EXPECT_EQ(ElementText(xml, QStringLiteral("SysCd")), QStringLiteral("HVPS"));
    EXPECT_EQ(ElementCount(xml, QStringLiteral("RjctInf")), 1);
}

TEST_F(ReceiptBuilders, ConfirmationsRepeatTheReceivedHeader)
{
    const QString received = Payment(QStringLiteral("121"), QStringLiteral("M990"));
    QString receipt = BuildConfirmation990(context, received);
    ASSERT_TRUE(Parses(receipt));
    QString xml = XmlPart(receipt);
    // The sender field keeps its 14-character padding, so it equals the raw header slice. MsgId
    // likewise keeps its 20 characters.
    EXPECT_EQ(ElementText(xml, QStringLiteral("OrigSndr")), ReceivedSlice(received, 6, 14));
    EXPECT_EQ(ElementText(xml, QStringLiteral("OrigSndDt")), QStringLiteral("20130105"));
    EXPECT_EQ(ElementText(xml, QStringLiteral("MT")), QStringLiteral("beps.121.001.01"));
    EXPECT_EQ(ElementText(xml, QStringLiteral("MsgId")), ReceivedSlice(received, 79, 20));
    // Only the first eight characters of 990PrcCd "PR00ABCDXYZ" are kept.
    EXPECT_EQ(ElementText(xml, QStringLiteral("MsgPrcCd")), QStringLiteral("PR00ABCD"));
    // The confirmation is sent from the received receiver.
    EXPECT_EQ(ReceivedSlice(receipt, 6, 14), ReceivedSlice(received, 24, 14));

    struct Case
    {
        const char *flag;
        const char *code;
        const char *family;
        const char *typeText;
    };
    // For a first-generation CMT, flag and code choose the system and the MT text. "1" and "H"
    // give HVPS with an HCMT prefix. "2" gives BEPS, with BPKG for the package codes 003 and 012
    // and BCMT for 100. "3" gives CCMS with BCMT.
    const Case cases[] = {
        {"1", "100", "HVPS", "HCMT100"}, {"H", "232", "HVPS", "HCMT232"}, {"2", "003", "BEPS", "BPKG003"},
        {"2", "012", "BEPS", "BPKG012"}, {"2", "100", "BEPS", "BCMT100"}, {"3", "301", "CCMS", "BCMT301"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.flag) + c.code);
        // Only field :30A: is given. The check below shows that OrigSndDt carries its date.
        const QString cmt = CmtMessage(QString::fromUtf8(c.flag), QString::fromUtf8(c.code), QStringLiteral(":30A:20130105"));
        receipt = BuildFirstGenerationConfirmation990(context, cmt);
        ASSERT_TRUE(Parses(receipt));
        xml = XmlPart(receipt);
        const QString header = HeaderOf(receipt);
        ASSERT_EQ(header.size(), 132);
        EXPECT_EQ(ReceivedSlice(header, 6, 14), kCentralNode + QStringLiteral("  "));
        EXPECT_EQ(ReceivedSlice(header, 20, 4), QString::fromUtf8(c.family));
        EXPECT_EQ(ReceivedSlice(header, 24, 14), kBankNode + QStringLiteral("  "));
        EXPECT_EQ(ReceivedSlice(header, 59, 20), QStringLiteral("ccms.990.001.02     "));
        EXPECT_EQ(ElementText(xml, QStringLiteral("MT")), QString::fromUtf8(c.typeText));
        EXPECT_EQ(ElementText(xml, QStringLiteral("OrigSndr")), kBankNode);
        EXPECT_EQ(ElementText(xml, QStringLiteral("OrigSndDt")), QStringLiteral("20130105"));
        EXPECT_EQ(ElementText(xml, QStringLiteral("MsgId")), QStringLiteral("CMTID").leftJustified(20));
    }
}

TEST_F(ReceiptBuilders, HeaderValuesWithMarkupCharactersAreWrittenAsTextAndReceiptsStayValid)
{
    // The header block is plain text: a sender, receiver or identifier with
    // & < > or " must reach the receipt as text, not as markup.
    auto withHeader = [](QString received) {
        // withHeader's offsets are 0-based: 5, 23 and 78 are the same fields that ReceivedSlice
        // reads as the 1-based positions 6, 24 and 79. Each value is padded back to its width, so
        // the header keeps its length.
        received.replace(5, 14, QStringLiteral("B&<\"1>").leftJustified(14));  // OrigSender
        received.replace(23, 14, QStringLiteral("C&D<E").leftJustified(14));   // OrigReceiver
        received.replace(78, 20, QStringLiteral("ID&<2>\"").leftJustified(20)); // message identifier
        return received;
    };
    const QString payment = withHeader(Payment(QStringLiteral("121"), QStringLiteral("M121")));
    const QString stop = withHeader(BankMessage(
        QStringLiteral("beps.411.001.01"), QStringLiteral("M411"),
        QStringLiteral("<CstmrPmtCxlReq><Assgnmt><Id>M411</Id></Assgnmt><Undrlyg><OrgnlGrpInfAndCxl>"
                       "<OrgnlMsgId>M127</OrgnlMsgId><OrgnlMsgNmId>beps.127.001.01</OrgnlMsgNmId>"
                       "</OrgnlGrpInfAndCxl><OrgnlPmtInfAndCxl><OrgnlPmtInfId>TX1</OrgnlPmtInfId>"
                       "</OrgnlPmtInfAndCxl></Undrlyg></CstmrPmtCxlReq>")));
    UseSettings({{QStringLiteral("121PrcSts"), QStringLiteral("0")}, {QStringLiteral("121PrcCd"), QStringLiteral("CI000000")},
                 {QStringLiteral("412PrcSts"), QStringLiteral("0")}});

    const QString confirmation = BuildConfirmation990(context, payment);
    ASSERT_TRUE(Parses(confirmation)) << confirmation.toStdString();
    // The value is padded to 14 in the header, so it is compared after trimming.
    EXPECT_EQ(ElementText(XmlPart(confirmation), QStringLiteral("OrigSndr")).trimmed(), QStringLiteral("B&<\"1>"));
    // The raw text shows the escaping: & < > and " are written as entities in the identifier.
    EXPECT_TRUE(XmlPart(confirmation).contains(QStringLiteral("<MsgId>ID&amp;&lt;2&gt;&quot;")));
    ExpectValidMessage(runtime, confirmation, QStringLiteral("ccms.990.001.02"));

    const QString processing = BuildProcessingConfirmation900(context, payment, QStringLiteral("121"),
                                                              TConfirmationForm::Forwarding);
    ASSERT_TRUE(Parses(processing)) << processing.toStdString();
    EXPECT_EQ(ElementText(XmlPart(processing), QStringLiteral("OrgnlInstgPty")), QStringLiteral("B&<\"1>"));
    ExpectValidMessage(runtime, processing, QStringLiteral("ccms.900.001.02"));

    const QString notice = BuildBusinessReceipt(context, payment, QStringLiteral("603"));
    ASSERT_TRUE(Parses(notice)) << notice.toStdString();
    EXPECT_EQ(ElementText(XmlPart(notice), QStringLiteral("OrgnlInstgPty")), QStringLiteral("B&<\"1>"));

    const QString stopReply = BuildBusinessReceipt(context, stop, QStringLiteral("412"));
    ASSERT_TRUE(Parses(stopReply)) << stopReply.toStdString();
    // The stop reply's InstgDrctPty is taken from the received header's receiver field, here
    // "C&D<E".
    EXPECT_EQ(ElementText(XmlPart(stopReply), QStringLiteral("InstgDrctPty")), QStringLiteral("C&D<E"));
    EXPECT_EQ(ElementText(XmlPart(stopReply), QStringLiteral("OrgnlInstgPty")), QStringLiteral("B&<\"1>"));
}

TEST_F(ReceiptBuilders, ConfirmationDateIsTheWorkDateOfTheAnsweredTypeAndTheNoticeNamesItsPartiesFromParameters)
{
    // Different HVPS and BEPS work dates show which one each confirmation uses. The 121 payment
    // gets the BEPS date and the large-value credit gets the HVPS date.
    SetParam(kHvpsWorkDate, QStringLiteral("20130102"));
    SetParam(kBepsWorkDate, QStringLiteral("20130103"));
    // The 603 notice names ccpc发起行 as both instructing parties and 参与者行号 as both instructed
    // parties.
    SetParam(QStringLiteral("ccpc发起行"), QStringLiteral("777700000001"));
    SetParam(QStringLiteral("参与者行号"), QStringLiteral("888800000002"));
    UseSettings({{QStringLiteral("121PrcSts"), QStringLiteral("0")}});
    const QString bulk = BuildProcessingConfirmation900(context, Payment(QStringLiteral("121"), QStringLiteral("M1")),
                                                        QStringLiteral("121"), TConfirmationForm::Forwarding);
    EXPECT_EQ(ElementText(XmlPart(bulk), QStringLiteral("PrcDt")), QStringLiteral("2013-01-03"));
    const QString large = BuildProcessingConfirmation900(context, LargeValueCredit(QStringLiteral("M2")),
                                                         QStringLiteral("121"), TConfirmationForm::Forwarding);
    EXPECT_EQ(ElementText(XmlPart(large), QStringLiteral("PrcDt")), QStringLiteral("2013-01-02"));

    const QString notice = XmlPart(BuildBusinessReceipt(context, Payment(QStringLiteral("121"), QStringLiteral("M3")),
                                                        QStringLiteral("603")));
    for (const char *party : {"<InstgDrctPty>777700000001</InstgDrctPty>", "<InstgPty>777700000001</InstgPty>",
                              "<InstdDrctPty>888800000002</InstdDrctPty>", "<InstdPty>888800000002</InstdPty>"})
        EXPECT_TRUE(notice.contains(QString::fromUtf8(party))) << party;
    EXPECT_EQ(ElementText(notice, QStringLiteral("NetgRnd")), QStringLiteral("01")); // a "1" row without parameter
}

TEST_F(ReceiptBuilders, EmptyMandatoryElementsOfAReceiptAreFound)
{
    // PrcCd is left empty on purpose, to show that an optional element that is empty is not
    // reported.
    UseSettings({{QStringLiteral("121PrcSts"), QStringLiteral("0")}, {QStringLiteral("121PrcCd"), QString()}});
    // A message without MsgId leaves the mandatory OrgnlMsgId empty; the
    // optional PrcCd left empty is no mandatory element.
    QString withoutId = Payment(QStringLiteral("121"), QStringLiteral("M1"));
    // Removing MsgId leaves OrgnlMsgId empty in the confirmation, and EmptyMandatoryElements
    // should report exactly that one name.
    withoutId.replace(QStringLiteral("<MsgId>M1</MsgId>"), QString());
    const QString incomplete = BuildProcessingConfirmation900(context, withoutId, QStringLiteral("121"),
                                                              TConfirmationForm::Forwarding);
    EXPECT_EQ(EmptyMandatoryElements(incomplete), QStringList{QStringLiteral("OrgnlMsgId")});
    UseSettings({{QStringLiteral("121PrcSts"), QStringLiteral("0")}, {QStringLiteral("121PrcCd"), QStringLiteral("CI000000")}});
    const QString complete = BuildProcessingConfirmation900(context, Payment(QStringLiteral("121"), QStringLiteral("M1")),
                                                            QStringLiteral("121"), TConfirmationForm::Forwarding);
    EXPECT_TRUE(EmptyMandatoryElements(complete).isEmpty());
    ExpectValidMessage(runtime, complete, QStringLiteral("ccms.900.001.02"));
}

TEST_F(ReceiptBuilders, FirstGenerationReceiptsCopyOrMakeTheirFields)
{
    UseSettings({{QStringLiteral("253PrcCd"), QStringLiteral("C253")},
                 {QStringLiteral("910PrcCd"), QStringLiteral("C910")},
                 {QStringLiteral("920PrcCd"), QStringLiteral("C920")},
                 {QStringLiteral("000PrcCd"), QStringLiteral("03")}});
    // The CMT carries fields the 253 copies (30A, 32A, 011, 52A, 0BC) and fields that only the 920
    // uses (30E, 0BD).
    const QString cmt = CmtMessage(QStringLiteral("1"), QStringLiteral("100"),
                                   QStringLiteral(":30A:20130105:32A:CNY000000000012300:011:313290000017"
                                                  ":52A:313290000025:0BC:00000042:30E:20130104:0BD:00000099"));
    // The frozen clock down to milliseconds. Each identifier made within this test is the stamp
    // plus a 3-digit sequence that keeps rising across builders: 001 and 002 for the 253, 003 for
    // the 910, and 005 and 006 for the 920.
    const QString stamp = QStringLiteral("20130105102030456");

    const QString r253 = BuildCmtReceipt253(context, cmt);
    // Block 1 of the 253: 7 spaces, "1253", 4 spaces, the local node, the bank node padded to 14,
    // two stamped identifiers and the work date.
    const QString expectedHead = QStringLiteral("{1:") + QString(7, ' ') + QStringLiteral("1253") + QString(4, ' ')
                                 + kCentralNode + kBankNode + QStringLiteral("  ") + stamp + QStringLiteral("001") + stamp
                                 + QStringLiteral("002") + QStringLiteral("20130105}{3:");
    EXPECT_EQ(r253.left(expectedHead.size()).toStdString(), expectedHead.toStdString());
    // Block 3 copies the fields in a fixed order (30A, 011, 52A, 0BC, 32A) and ends with C42,
    // which takes 253PrcCd.
    EXPECT_TRUE(r253.contains(QStringLiteral("{3::30A:20130105:011:313290000017:52A:313290000025:0BC:00000042"
                                             ":32A:CNY000000000012300:C42:C253}{C:")))
        << r253.toStdString(); // 012 is missing from the message and left out
    EXPECT_TRUE(r253.endsWith(QLatin1Char('}')));
    // The trailer is "{C:", 32 characters and "}", so it is 36 characters long.
    EXPECT_EQ(r253.size() - r253.indexOf(QStringLiteral("{C:")), 3 + 32 + 1);

    const QString r910 = BuildCmtReceipt910(context, cmt);
    EXPECT_EQ(ReceivedSlice(r910, 45, 20), stamp + QStringLiteral("003"));
    // The 910's second identifier repeats the received reference, padded to 20.
    EXPECT_EQ(ReceivedSlice(r910, 65, 20), QStringLiteral("CMTREF").leftJustified(20));
    EXPECT_TRUE(r910.contains(QStringLiteral(":C42:C910:72A:自动回复}")));
    EXPECT_NE(ReceivedSlice(r910, 45, 20), ReceivedSlice(r253, 45, 20));

    const QString r920 = BuildCmtReceipt920(context, CmtMessage(QStringLiteral("2"), QStringLiteral("003"),
                                                                QStringLiteral(":30E:20130104:0BD:00000099")));
    // The 920 turns 30E into 30I and 0BD into 0BE, writes the CMT code 003 into 02D, and writes
    // 000PrcCd "03" into BS3.
    EXPECT_TRUE(r920.contains(QStringLiteral("{3::30A:20130105:C36:290000000000:C37:313290000017:02D:003"
                                             ":CCO:313290000017:30I:20130104:0BE:00000099:BS1:01:BS2:20130105"
                                             ":BS3:03:CIB:0:C42:C920}")))
        << r920.toStdString();
    EXPECT_EQ(ReceivedSlice(r920, 45, 20), stamp + QStringLiteral("005"));
    EXPECT_EQ(ReceivedSlice(r920, 65, 20), stamp + QStringLiteral("006"));
}

TEST_F(ReceiptBuilders, ReceivedFieldReadersFindOnlyWhatIsThere)
{
    struct Case
    {
        const char *text;
        const char *element;
    };
    // CopyAmountElement returns the whole element only when its Ccy attribute uses double quotes.
    // The tag name matches in any letter case ("amt"…"AMT"). It returns empty when the attribute
    // is missing, when an end tag comes before the start tag, or when the tag only ends with the
    // name (TtlAmt).
    const Case amounts[] = {
        {"<a><Amt Ccy=\"CNY\">1.00</Amt></a>", "<Amt Ccy=\"CNY\">1.00</Amt>"},
        {"<a><amt Ccy=\"CNY\">1.00</AMT></a>", "<amt Ccy=\"CNY\">1.00</AMT>"},
        {"<a><Amt Ccy='CNY'>1.00</Amt></a>", ""},
        {"<a><Amt>1.00</Amt></a>", ""},
        {"<a></Amt><Amt Ccy=\"CNY\">1.00</a>", ""},
        {"<a><TtlAmt Ccy=\"CNY\">1.00</TtlAmt></a>", ""},
    };
    for (const Case &c : amounts)
        EXPECT_EQ(CopyAmountElement(QString::fromUtf8(c.text), QStringLiteral("Amt")), QString::fromUtf8(c.element)) << c.text;

    using reconciliation_test::StoreMessage;
    using reconciliation_test::TStore;
    // StoredFieldValue reads a field by message identifier and field order number. ONE has fields
    // 39 and 44 but no 40. TWICE is stored under two types.
    StoreMessage(TStore::Received, QStringLiteral("127"), QStringLiteral("ONE"), QStringLiteral("99999"),
                 {{39, QStringLiteral("debtor")}, {44, QStringLiteral("creditor")}});
    StoreMessage(TStore::Received, QStringLiteral("127"), QStringLiteral("TWICE"), QStringLiteral("99999"), {{39, QStringLiteral("a")}});
    StoreMessage(TStore::Received, QStringLiteral("128"), QStringLiteral("TWICE"), QStringLiteral("99999"), {{39, QStringLiteral("b")}});
    EXPECT_EQ(StoredFieldValue(QStringLiteral("ONE"), 39), QStringLiteral("debtor"));
    EXPECT_EQ(StoredFieldValue(QStringLiteral("ONE"), 44), QStringLiteral("creditor"));
    EXPECT_EQ(StoredFieldValue(QStringLiteral("ONE"), 40), QString());
    // The identifier is stored twice, so no single value is returned.
    EXPECT_EQ(StoredFieldValue(QStringLiteral("TWICE"), 39), QString());
    // The quotes in the identifier are not treated as SQL. It matches no message, so the result is
    // empty.
    EXPECT_EQ(StoredFieldValue(QStringLiteral("x' or '1'='1"), 39), QString());
}

// Every XML receipt the templates give parses, and, answering a message that
// carries what it copies, validates against the published schema where there
// is one.
TEST_F(ReceiptBuilders, EveryReceiptTemplateGivesAWellFormedMessage)
{
    // Builds a BEPS request of the given type with message id "MS" plus the type, the party header
    // and any extra elements that the reply copies.
    auto service = [](const char *type, const QString &extra) {
        return BankMessage(QStringLiteral("beps.%1.001.01").arg(QString::fromUtf8(type)), QStringLiteral("MS") + type,
                           PartyHeader(QStringLiteral("MS") + type) + extra);
    };
    const QString payment = Payment(QStringLiteral("121"), QStringLiteral("MV"));
    const QString stop = BankMessage(QStringLiteral("beps.411.001.01"), QStringLiteral("M411"),
                                     QStringLiteral("<CstmrPmtCxlReq><Assgnmt><Id>M411</Id></Assgnmt><Undrlyg><OrgnlGrpInfAndCxl>"
                                                    "<OrgnlMsgId>M127</OrgnlMsgId><OrgnlMsgNmId>beps.127.001.01</OrgnlMsgNmId>"
                                                    "</OrgnlGrpInfAndCxl><OrgnlPmtInfAndCxl><OrgnlPmtInfId>1234</OrgnlPmtInfId>"
                                                    "<Prtry>D100</Prtry></OrgnlPmtInfAndCxl></Undrlyg></CstmrPmtCxlReq>"));
    struct Case
    {
        const char *type;
        const char *msgType;
        QString received;
    };
    // Each reply type paired with the message it answers and the name the header's MesgType must
    // carry. 603 and 604 are saps types, the rest are beps.
    const Case members[] = {
        {"124", "beps.124.001.01", RealTimeCredit(QStringLiteral("M123"))},
        {"128", "beps.128.001.01", Payment(QStringLiteral("127"), QStringLiteral("M127"))},
        {"132", "beps.132.001.01", Payment(QStringLiteral("131"), QStringLiteral("M131"))},
        {"134", "beps.134.001.01", Payment(QStringLiteral("133"), QStringLiteral("M133"))},
        {"393", "beps.393.001.01", service("392", QStringLiteral("<AgrmtNb>AG0001</AgrmtNb>"))},
        {"395", "beps.395.001.01", service("394", QStringLiteral("<AcctDtls><Id>6222000000000009</Id><Nm>张三</Nm></AcctDtls>"))},
        {"397", "beps.397.001.01", service("396", QStringLiteral("<AddtlInf>/A00/313290000099/A01/402100000077</AddtlInf>"))},
        {"399", "beps.399.001.01", service("398", QStringLiteral("<Issr>313290000017</Issr><Amt Ccy=\"CNY\">3.00</Amt>"))},
        {"404", "beps.404.001.01", service("403", QString())},
        {"412", "beps.412.001.01", stop},
        {"419", "beps.419.001.01", service("418", QString())},
        {"603", "saps.603.001.01", payment},
        {"604", "saps.604.001.01", LargeValueCredit(QStringLiteral("M111"))},
    };
    // Each reply is built under status choice 0 and choice 1. 121 uses 0 or 2, because index 1 of
    // its list is the queued status rather than a rejection.
    for (const QString &choice : {QStringLiteral("0"), QStringLiteral("1")}) {
        QMap<QString, QString> keys;
        for (const Case &c : members) {
            keys.insert(QString::fromUtf8(c.type) + QStringLiteral("PrcSts"), choice);
            keys.insert(QString::fromUtf8(c.type) + QStringLiteral("PrcCd"), QStringLiteral("RJ01"));
        }
        keys.insert(QStringLiteral("121PrcSts"), choice == QStringLiteral("0") ? QStringLiteral("0") : QStringLiteral("2"));
        keys.insert(QStringLiteral("121PrcCd"), QStringLiteral("C121"));
        UseSettings(keys);
        for (const Case &c : members) {
            SCOPED_TRACE(c.type + std::string(" choice ") + choice.toStdString());
            const QString receipt = BuildBusinessReceipt(context, c.received, QString::fromUtf8(c.type));
            // MesgType occupies positions 59–78 and is compared after trimming.
            EXPECT_EQ(ReceivedSlice(receipt, 59, 20).trimmed(), QString::fromUtf8(c.msgType));
            reconciliation_test::ExpectValidMessage(runtime, receipt, QString::fromUtf8(c.msgType));
        }
        // Both 900 confirmations are built in both forms under each choice of settings.
        for (const TConfirmationForm form : {TConfirmationForm::Forwarding, TConfirmationForm::Rejecting}) {
            reconciliation_test::ExpectValidMessage(
                runtime, BuildProcessingConfirmation900(context, payment, QStringLiteral("121"), form), QStringLiteral("ccms.900.001.02"));
            reconciliation_test::ExpectValidMessage(runtime, BuildQueryConfirmation900(context, payment, form),
                                                    QStringLiteral("ccms.900.001.02"));
        }
    }
    reconciliation_test::ExpectValidMessage(runtime, BuildConfirmation990(context, payment), QStringLiteral("ccms.990.001.02"));
    // A CMT with no fields at all must still give a well-formed 990.
    reconciliation_test::ExpectValidMessage(
        runtime, BuildFirstGenerationConfirmation990(context, CmtMessage(QStringLiteral("1"), QStringLiteral("100"), QString())),
        QStringLiteral("ccms.990.001.02"));
}

} // namespace
