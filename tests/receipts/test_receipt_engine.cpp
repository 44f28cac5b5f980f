// The receipt engine end to end: the bank side writes framed messages to a
// listener of the simulator over 127.0.0.1, and a fake bank endpoint collects
// the receipts the simulator sends back over the participant connection.

#include "ReceiptSocketFixture.h"

#include "compose/uIbpsDetail.h"
#include "receipts/uReceiptLookup.h"

using namespace receipt_test;
using transport_test::WaitFor;

namespace {

// Fixture for the receipt tests: the base fixture is built with a fixed QDate, and the helpers
// below read the simulator's rcvinfo table, compare fixed-width header fields and search its
// activity logs.
class ReceiptEngine : public TReceiptSocketTest
{
protected:
    ReceiptEngine()
        : TReceiptSocketTest(QDate(2013, 1, 1))
    {
    }

    // Returns the first value of one column of the rcvinfo row whose ibpsno is id. Only the id
    // goes through the placeholder; the column name is spliced into the SQL text, so callers pass
    // a plain column name.
    QString ReceivedColumn(const QString &id, const QString &column)
    {
        TRowSet rows;
        OpenQuery(QStringLiteral("select %1 from rcvinfo where ibpsno=?").arg(column), rows, {id});
        return rows.firstValue();
    }

    // Sender and receiver of the receipt's header swapped against the
    // received message's; `sender` is the receipt's OrigSender.
    static void ExpectSwappedHeader(const QString &receipt, const QString &received, const QString &sender)
    {
        // The 14-character field at offset 6 must equal sender padded with spaces to 14. A
        // 12-digit node number such as kLocalNode gains two trailing spaces. On failure the first
        // 132 characters of the receipt are printed.
        EXPECT_EQ(ReceivedSlice(receipt, 6, 14), sender.leftJustified(14)) << receipt.left(132).toStdString();
        // The 4-character fields at offsets 20 and 38 trade places between the two messages. The
        // receipt's 14-character field at 24 takes the received message's field at 6. Together
        // these make the receipt's receiver the received message's sender.
        EXPECT_EQ(ReceivedSlice(receipt, 20, 4), ReceivedSlice(received, 38, 4));
        EXPECT_EQ(ReceivedSlice(receipt, 24, 14), ReceivedSlice(received, 6, 14));
        EXPECT_EQ(ReceivedSlice(receipt, 38, 4), ReceivedSlice(received, 20, 4));
        EXPECT_TRUE(Parses(receipt));
    }

    // Joins every quellmar*.log file in the runtime Log folder, in entryList order. Callers only
    // test for substrings or count them, so the order of the files does not matter.
    QString ActivityLog() const
    {
        QString all;
        for (const QString &name : QDir(runtime.path(QStringLiteral("Log"))).entryList({QStringLiteral("quellmar*.log")}))
            all += runtime.readText(QStringLiteral("Log/") + name);
        return all;
    }
};

TEST_F(ReceiptEngine, NettedCreditGetsConfirmationProcessingConfirmationAndNettingNotice)
{
    // The 121PrcSts value 0 picks the first status entry. The rejection test uses StatusIndex to
    // pick a named entry instead.
    UseSettings({{QStringLiteral("121return"), QStringLiteral("1")}, {QStringLiteral("121PrcSts"), QStringLiteral("0")},
              {QStringLiteral("121PrcCd"), QStringLiteral("C121")}, {QStringLiteral("001PrcCd"), QStringLiteral("05")}});
    const QString received = Payment(QStringLiteral("121"), QStringLiteral("M121N"));
    const QStringList receipts = Exchange(received);
    // ASSERT rather than EXPECT, because the checks below index receipts[0] to receipts[2].
    ASSERT_EQ(Types(receipts), (QStringList{"990", "900", "603"}));

    // The 990 goes out under the name of the node the 121 was addressed to (received offset 24).
    // The 900 and 603 use kLocalNode.
    ExpectSwappedHeader(receipts[0], received, ReceivedSlice(received, 24, 14));
    EXPECT_EQ(ElementText(XmlPart(receipts[0]), QStringLiteral("MT")), QStringLiteral("beps.121.001.01"));

    const QString confirmation = XmlPart(receipts[1]);
    ExpectSwappedHeader(receipts[1], received, kLocalNode);
    EXPECT_EQ(ElementText(confirmation, QStringLiteral("PrcSts")), QStringLiteral("PR03"));
    EXPECT_EQ(ElementText(confirmation, QStringLiteral("NetgRnd")), QStringLiteral("01"));
    EXPECT_EQ(ElementText(confirmation, QStringLiteral("OrgnlMsgId")), QStringLiteral("M121N"));

    ExpectSwappedHeader(receipts[2], received, kLocalNode);
    EXPECT_TRUE(receipts[2].contains(QStringLiteral("<Amt Ccy=\"CNY\">1234.56</Amt>")));

    // The stored returnstatus is PR04 even though the 900 carried PrcSts PR03. zhacha keeps the
    // netting round 01 that the 900 reported.
    EXPECT_EQ(ReceivedColumn(QStringLiteral("M121N"), QStringLiteral("returnstatus")), QStringLiteral("PR04"));
    EXPECT_EQ(ReceivedColumn(QStringLiteral("M121N"), QStringLiteral("zhacha")), QStringLiteral("01"));

    const QString log = ActivityLog();
    EXPECT_TRUE(log.contains(QStringLiteral("回990内容：")));
    EXPECT_TRUE(log.contains(QStringLiteral("回执报文内容,RetMess：")));
    EXPECT_TRUE(log.contains(QStringLiteral("回执报文内容,bepsRetOther：")));
    EXPECT_TRUE(log.contains(QStringLiteral("报文回执处理完成")));
}

TEST_F(ReceiptEngine, RejectedCreditGetsOnlyTheRejectingConfirmation)
{
    // StatusIndex turns the label into the index the settings store, so the case does not depend
    // on where PR09 sits in the list.
    UseSettings({{QStringLiteral("121return"), QStringLiteral("1")},
              {QStringLiteral("121PrcSts"), StatusIndex(QStringLiteral("121"), QStringLiteral("PR09:已拒绝"))}});
    const QString received = Payment(QStringLiteral("121"), QStringLiteral("M121R"));
    const QStringList receipts = Exchange(received);
    ASSERT_EQ(Types(receipts), (QStringList{"990", "900"}));
    const QString confirmation = XmlPart(receipts[1]);
    EXPECT_EQ(ElementText(confirmation, QStringLiteral("PrcSts")), QStringLiteral("PR09"));
    // A rejecting 900 carries exactly one RjctInf and no netting round. No 603 follows, as the
    // ASSERT above shows.
    EXPECT_EQ(ElementCount(confirmation, QStringLiteral("RjctInf")), 1);
    EXPECT_EQ(ElementCount(confirmation, QStringLiteral("NetgRnd")), 0);
    EXPECT_EQ(ReceivedColumn(QStringLiteral("M121R"), QStringLiteral("returnstatus")), QStringLiteral("PR09"));

    // A 125 of the same family is confirmed but never followed by a 603.
    UseSettings({{QStringLiteral("121return"), QStringLiteral("1")}, {QStringLiteral("121PrcSts"), QStringLiteral("0")}});
    EXPECT_EQ(Types(Exchange(Payment(QStringLiteral("125"), QStringLiteral("M125")))), (QStringList{"990", "900"}));
}

TEST_F(ReceiptEngine, RealTimeCreditGetsItsReplyOrARejectingConfirmationBySettings)
{
    // Each case names a status label, the 124return switch, the receipt types expected, the
    // element to read in the second receipt and its expected value. The tag is empty when only the
    // 990 comes back.
    struct Case
    {
        const char *status;
        const char *replySwitch;
        QStringList types;
        const char *statusTag;
        const char *status4;
    };
    const Case cases[] = {
        {"PR05:已成功", "1", {"990", "124"}, "StsId", "PR02"},
        {"PR05:已成功", "0", {"990"}, "", ""},
        {"PR09:已拒绝", "1", {"990", "900"}, "PrcSts", "PR09"},
        {"PR32:逾期退回", "1", {"990", "900"}, "PrcSts", "PR32"},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.status + std::string(" 124return=") + c.replySwitch);
        UseSettings({{QStringLiteral("123return"), QStringLiteral("1")},
                  {QStringLiteral("123PrcSts"), StatusIndex(QStringLiteral("123"), QString::fromUtf8(c.status))},
                  {QStringLiteral("124return"), QString::fromUtf8(c.replySwitch)}});
        // ++n gives each case its own message id, M123_1 to M123_4, so the rcvinfo rows stay
        // apart.
        const QString received = RealTimeCredit(QStringLiteral("M123_%1").arg(++n));
        const QStringList receipts = Exchange(received);
        ASSERT_EQ(Types(receipts), c.types);
        // With 124return at 0 only the 990 arrives, so there is no second receipt to check.
        if (receipts.size() < 2)
            continue;
        // The 124 comes from the node the 123 was addressed to.
        ExpectSwappedHeader(receipts[1], received,
                            Types(receipts)[1] == QStringLiteral("124") ? ReceivedSlice(received, 24, 14) : kLocalNode);
        // A successful 123 is answered by a 124 whose StsId is PR02. A rejected or overdue one
        // gets a 900 whose PrcSts repeats the chosen status.
        EXPECT_EQ(ElementText(XmlPart(receipts[1]), QString::fromUtf8(c.statusTag)), QString::fromUtf8(c.status4));
    }
}

TEST_F(ReceiptEngine, DebitGetsConfirmationThenItsReceiptAndLargeValueCreditItsClearingReceipt)
{
    UseSettings({{QStringLiteral("127return"), QStringLiteral("1")}, {QStringLiteral("127PrcSts"), QStringLiteral("0")},
              {QStringLiteral("128return"), QStringLiteral("1")}, {QStringLiteral("604return"), QStringLiteral("1")}});
    const QString debit = Payment(QStringLiteral("127"), QStringLiteral("M127"));
    QStringList receipts = Exchange(debit);
    ASSERT_EQ(Types(receipts), (QStringList{"990", "900", "128"}));
    // 127PrcSts 0 yields PR00 here, whereas the same index gave PR03 for a 121.
    EXPECT_EQ(ElementText(XmlPart(receipts[1]), QStringLiteral("PrcSts")), QStringLiteral("PR00"));
    ExpectSwappedHeader(receipts[2], debit, QStringLiteral("402100000018")); // the 127's InstdDrctPty
    EXPECT_EQ(ElementText(XmlPart(receipts[2]), QStringLiteral("StsId")), QStringLiteral("PR02"));

    const QString credit = LargeValueCredit(QStringLiteral("M111"));
    receipts = Exchange(credit);
    // The 111 has no 900; its 604 sets the stored returnstatus to PR04.
    ASSERT_EQ(Types(receipts), (QStringList{"990", "604"}));
    ExpectSwappedHeader(receipts[1], credit, kLocalNode);
    EXPECT_EQ(ElementText(XmlPart(receipts[1]), QStringLiteral("PrcSts")), QStringLiteral("PR04"));
    EXPECT_EQ(ReceivedColumn(QStringLiteral("M111"), QStringLiteral("returnstatus")), QStringLiteral("PR04"));
}

TEST_F(ReceiptEngine, FirstGenerationMessagesGetTheirReceipts)
{
    UseSettings({{QStringLiteral("910return"), QStringLiteral("1")}, {QStringLiteral("253return"), QStringLiteral("1")},
              {QStringLiteral("920return"), QStringLiteral("1")}, {QStringLiteral("253PrcCd"), QStringLiteral("C253")}});
    // First-generation messages use a different header layout. The sender checked below sits at
    // offset 19 and is 12 wide, rather than 6 and 14.
    QStringList receipts = Exchange(CmtMessage(QStringLiteral("1"), QStringLiteral("100"),
                                               QStringLiteral(":30A:20130101:52A:313290000025:0BC:00000001")));
    ASSERT_EQ(Types(receipts), (QStringList{"990", "910", "253"}));
    EXPECT_TRUE(Parses(receipts[0]));
    EXPECT_EQ(ElementText(XmlPart(receipts[0]), QStringLiteral("MT")), QStringLiteral("HCMT100"));
    // The 910 carries the fixed reply text in field 72A, and the 253 echoes the sending bank from
    // field 52A.
    EXPECT_TRUE(receipts[1].contains(QStringLiteral(":72A:自动回复")));
    EXPECT_TRUE(receipts[2].contains(QStringLiteral(":52A:313290000025")));
    EXPECT_EQ(ReceivedSlice(receipts[2], 19, 12), kCentralNode); // sent by the receiving bank of the message

    receipts = Exchange(CmtMessage(QStringLiteral("2"), QStringLiteral("003"), QStringLiteral(":30E:20130101")));
    ASSERT_EQ(Types(receipts), (QStringList{"990", "920"}));
    EXPECT_EQ(ElementText(XmlPart(receipts[0]), QStringLiteral("MT")), QStringLiteral("BPKG003"));
}

// The source folder as the build folder's CMakeCache.txt names it.
QString SourceFolder()
{
    // Reads CMakeCache.txt in the parent of QUELLMAR_BIN_DIR. If the file is missing or the key is
    // absent, an empty string comes back; the caller then builds a relative path that fails to
    // open and skips the test.
    QFile cache(QDir(qEnvironmentVariable("QUELLMAR_BIN_DIR")).filePath(QStringLiteral("../CMakeCache.txt")));
    if (!cache.open(QIODevice::ReadOnly))
        return {};
    const QByteArray key = "Quellmar_SOURCE_DIR:STATIC=";
    while (!cache.atEnd()) {
        const QByteArray line = cache.readLine().trimmed();
        if (line.startsWith(key))
            return QString::fromUtf8(line.mid(key.size()));
    }
    return {};
}

// A message of the type as its template builds it from the defaults (the
// banks of a large-value payment typed in, as a tester does), sent by the
// bank under its own header.
QString FromTemplate(const QString &type)
{
    // Loads the type's template with an empty sequence number, so only list defaults fill it.
    // Large-value (IsHvps) types then get four fixed bank numbers typed in.
    TIbpsDetail engine;
    engine.LoadType(type, false);
    engine.LoadBySeqNo(QString(), false);
    engine.ApplyListDefaults();
    if (engine.IsHvps()) {
        engine.SetValue(QStringLiteral("付款清算行行号"), QStringLiteral("313290000017"));
        engine.SetValue(QStringLiteral("付款行行号"), QStringLiteral("313290000025"));
        engine.SetValue(QStringLiteral("收款清算行行号"), QStringLiteral("402100000018"));
        engine.SetValue(QStringLiteral("收款行行号"), QStringLiteral("402100000026"));
    }
    // Templates with child groups need the nested builder; the others use the flat one.
    const QString text = engine.HasChildGroups() ? engine.BuildMessageNested(true) : engine.BuildMessage(true);
    const QString xml = XmlPart(text);
    QString id = ElementText(xml, QStringLiteral("MsgId"));
    // Some types carry their identifier in Id rather than MsgId; the header's message id uses
    // whichever is found first.
    if (id.isEmpty())
        id = ElementText(xml, QStringLiteral("Id"));
    return reconciliation_test::HeaderBlock(kBankNode, kCentralNode, MessageTypeName(type), id) + xml;
}

TEST_F(ReceiptEngine, TheDefaultSettingsAnswerEveryTypeWithReceiptsValidAgainstTheirSchemas)
{
    // Runs against the project's default settings file, copied over the runtime businessset.ini.
    // The test is skipped when the source folder cannot be found.
    QFile defaults(SourceFolder() + QStringLiteral("/scripts/businessset.default.ini"));
    if (!defaults.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "scripts/businessset.default.ini not found";
    QFile settings(runtime.path(QStringLiteral("businessset.ini")));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly | QIODevice::Truncate));
    settings.write(defaults.readAll());
    settings.close();
    // The parties the templates take from the bank's parameters, and running
    // message identifiers (the clock is frozen).
    Settings::SetSequenceRule(QStringLiteral("0"));
    LoadParams();

    // 22 types in all.
    const QStringList types = {"111", "112", "121", "122", "123", "125", "127", "128", "130", "131", "133", "134",
                               "392", "394", "396", "398", "403", "411", "418", "143", "151", "153"};
    int validated = 0;
    for (const QString &type : types) {
        SCOPED_TRACE(type.toStdString());
        const QString received = FromTemplate(type);
        const QStringList receipts = Exchange(received);
        ASSERT_FALSE(receipts.isEmpty());
        EXPECT_EQ(Types(receipts).first(), QStringLiteral("990"));
        for (const QString &receipt : receipts) {
            // The three characters at offset 64 label the failure with the receipt's type. The
            // trimmed 20 characters at 59 name the schema it is validated against.
            SCOPED_TRACE(ReceivedSlice(receipt, 64, 3).toStdString());
            ExpectValidMessage(runtime, receipt, ReceivedSlice(receipt, 59, 20).trimmed());
            ++validated;
        }
    }
    // More validated receipts than types proves that at least one type was answered with more than
    // the 990.
    EXPECT_GT(validated, int(types.size()));
    // On failure the whole log is printed so the missing element can be found.
    EXPECT_FALSE(ActivityLog().contains(QStringLiteral("的必填要素"))) << ActivityLog().toStdString();
}

TEST_F(ReceiptEngine, SwitchesOffOrNoSettingsFileMeanNoReceipt)
{
    // 990return is 0 and no 121return key is set, so the 121 is processed but nothing is sent
    // back. The test therefore waits on the completion line instead of calling Exchange.
    UseSettings({{QStringLiteral("990return"), QStringLiteral("0")}, {QStringLiteral("121PrcSts"), QStringLiteral("0")}});
    // Counts completion lines across all log files, so each processed message adds one.
    auto completed = [&] { return int(ActivityLog().count(QStringLiteral("报文回执处理完成"))); };
    Send(Payment(QStringLiteral("121"), QStringLiteral("MOFF")));
    ASSERT_TRUE(WaitFor([&] { return completed() == 1; }));

    QFile::remove(runtime.path(QStringLiteral("businessset.ini")));
    Send(Payment(QStringLiteral("121"), QStringLiteral("MNOFILE")));
    // Without the settings file the simulator logs that it is missing, yet the message is still
    // stored as a 121, as the next check polls for.
    ASSERT_TRUE(WaitFor([&] { return ActivityLog().contains(QStringLiteral("未找到配置文件")); }));
    EXPECT_TRUE(WaitFor([&] { return ReceivedColumn(QStringLiteral("MNOFILE"), QStringLiteral("ibpstype")) == "121"; }));

    // Nothing was sent for either: the first frame is the probe's 990.
    UseSettings({});
    // Restores an empty settings file. Exchange of empty text returns no receipts because the
    // first frame collected is the probe's 990.
    EXPECT_EQ(Exchange(QString()).size(), 0);
    // Two completions: MOFF and the probe. The MNOFILE message never completes, and the empty text
    // is not answered.
    EXPECT_EQ(completed(), 2); // the empty text is not answered; the probe is
    // With no receipt sent, the MOFF row keeps returnstatus 99999.
    EXPECT_EQ(ReceivedColumn(QStringLiteral("MOFF"), QStringLiteral("returnstatus")), QStringLiteral("99999"));
}

} // namespace
