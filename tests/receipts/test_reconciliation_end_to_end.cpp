// Reconciliation replies end to end: the bank side writes a 710 or a 714 to
// a listener of the simulator over 127.0.0.1, and a fake bank endpoint
// collects what the simulator sends back over the participant connection
// (the 990 first, then the reply, every message of a reply in one frame).

#include "ReceiptSocketFixture.h"

#include "compose/uBase64.h"
#include "compose/uIbpsDetail.h"
#include "data/uDM.h"
#include "data/uParams.h"
#include "receipts/uReceiptHeader.h"

#include <QDeadlineTimer>
#include <QThread>

using namespace receipt_test;
using reconciliation_test::GroupHeader;
using reconciliation_test::kBank;
using reconciliation_test::kOtherBank;
using reconciliation_test::kWorkDate;
using reconciliation_test::kRequest710Id;
using reconciliation_test::Request;
using reconciliation_test::Request710;
using reconciliation_test::ExpectValidMessage;
using reconciliation_test::SplitMessages;
using reconciliation_test::StoreMessage;
using reconciliation_test::TStore;
using transport_test::WaitFor;

namespace {

// The MsgId of every 714 sent here. Each 715 echoes it as OrgnlMsgId.
const QString kRequest714Id = QStringLiteral("2013010500000714");

// A 714 asking for the entries "side|msgId|type name".
QString Request714(const QStringList &entries)
{
    // Each entry must have three '|'-separated fields, since parts[0] to parts[2] are read without
    // a check.
    QString details;
    for (const QString &entry : entries) {
        const QStringList parts = entry.split(QLatin1Char('|'));
        details += QStringLiteral("<TxsDtls><SndRcvTp>%1</SndRcvTp><OrgnlGrpHdr><OrgnlMsgId>%2</OrgnlMsgId>"
                                  "<OrgnlInstgPty>313290000017</OrgnlInstgPty><OrgnlMT>%3</OrgnlMT></OrgnlGrpHdr></TxsDtls>")
                       .arg(parts[0], parts[1], parts[2]);
    }
    return Request(QStringLiteral("hvps.714.001.01"), kRequest714Id,
                   QStringLiteral("<TxDwnldgReq>") + GroupHeader(kRequest714Id, QStringLiteral("HVPS"))
                       + QStringLiteral("<Inf><NbOfTxs>%1</NbOfTxs>").arg(entries.size()) + details
                       + QStringLiteral("</Inf></TxDwnldgReq>"));
}

// The fixture runs with 2013-01-05 as its date, which is the day the requests ask about.
class ReconciliationEndToEnd : public TReceiptSocketTest
{
protected:
    ReconciliationEndToEnd()
        : TReceiptSocketTest(QDate(2013, 1, 5))
    {
    }

    // The 990 confirms the request it answers.
    static void ExpectConfirms(const QString &confirmation, const QString &mesgType)
    {
        // Three characters at offset 64 of the received header name the message type. The MT
        // element in the body names the request being confirmed.
        EXPECT_EQ(ReceivedSlice(confirmation, 64, 3), QStringLiteral("990"));
        EXPECT_EQ(ElementText(XmlPart(confirmation), QStringLiteral("MT")), mesgType);
        EXPECT_EQ(SplitMessages(confirmation).size(), 1);
    }

    // Runs a query with positional binds and returns the first value of its result as an int.
    int Count(const QString &sql, const QVariantList &binds = {})
    {
        TRowSet rows;
        OpenQuery(sql, rows, binds);
        return rows.firstValue().toInt();
    }

    // Receipts' rows are committed with their batch, just after the receipt
    // leaves: the count the store reaches within a few seconds.
    int SettledCount(const QString &sql, int expected)
    {
        // Polls every 10 ms for up to five seconds. It returns the last count even if that count
        // never reaches the expected value, so a failing expectation shows the real number.
        QDeadlineTimer deadline(5000);
        int count = Count(sql);
        while (count != expected && !deadline.hasExpired()) {
            QThread::msleep(10);
            count = Count(sql);
        }
        return count;
    }
};

TEST_F(ReconciliationEndToEnd, A710GetsItsConfirmationThenA711CountingTheStoredTraffic)
{
    // The bank sent one cleared 111 of one hundred and received two 112s on
    // the day asked for; a 111 of another bank and one of another day are
    // not counted.
    StoreMessage(TStore::Received, QStringLiteral("111"), QStringLiteral("M111A"), QStringLiteral("PR04"),
                 {{17, QStringLiteral("A100")}, {20, QStringLiteral("100")}});
    StoreMessage(TStore::Sent, QStringLiteral("112"), QStringLiteral("M112A"), QStringLiteral("PR04"),
                 {{17, QStringLiteral("A200")}, {23, QStringLiteral("50.25")}});
    StoreMessage(TStore::Sent, QStringLiteral("112"), QStringLiteral("M112B"), QStringLiteral("PR04"),
                 {{17, QStringLiteral("A201")}, {23, QStringLiteral("0.75")}});
    StoreMessage(TStore::Received, QStringLiteral("111"), QStringLiteral("X1"), QStringLiteral("PR04"),
                 {{17, QStringLiteral("A100")}, {20, QStringLiteral("7")}}, QStringLiteral("02"), kOtherBank);
    StoreMessage(TStore::Received, QStringLiteral("111"), QStringLiteral("X2"), QStringLiteral("PR04"),
                 {{17, QStringLiteral("A100")}, {20, QStringLiteral("7")}}, QStringLiteral("02"), kBank,
                 QStringLiteral("20130104"));
    // The 711 reply is sent only while the 711return setting is "1". The last test shows the "0"
    // case.
    UseSettings({{QStringLiteral("711return"), QStringLiteral("1")}});

    const QStringList frames = Exchange(Request710(QStringLiteral("2013-01-05")));
    // The 990 confirmation arrives first, then the 711, each in its own frame.
    ASSERT_EQ(Types(frames), (QStringList{"990", "711"}));
    ExpectConfirms(frames[0], QStringLiteral("hvps.710.001.01"));

    const QString reply = frames[1];
    ASSERT_EQ(SplitMessages(reply).size(), 1) << reply.toStdString();
    EXPECT_TRUE(Parses(reply));
    EXPECT_TRUE(reply.endsWith(QStringLiteral("</Document>")));
    // From the CCPC node to the requesting bank.
    EXPECT_EQ(reply.mid(5, 14), QStringLiteral("290000000000  "));
    EXPECT_EQ(reply.mid(23, 14), kBank);
    EXPECT_EQ(reply.mid(58, 20), QStringLiteral("hvps.711.001.01     "));

    const QString xml = XmlPart(reply);
    // The one Received 111 counts as sending: 1 message of 100.00, with zero on the receiving
    // side.
    EXPECT_TRUE(xml.contains(QStringLiteral(
        "<ChckPmtInfDtls><MT>hvps.111.001.01</MT><TxTpCd>A100</TxTpCd><SndgNbOfTxs>1</SndgNbOfTxs>"
        "<SndgCtrlSum>CNY+100.00</SndgCtrlSum><RcvgNbOfTxs>0</RcvgNbOfTxs><RcvgCtrlSum>CNY+0.00</RcvgCtrlSum>"
        "<PrcSts>PR04</PrcSts></ChckPmtInfDtls>")))
        << xml.toStdString();
    // Both Sent 112s are counted on one line, 2 messages of 50.25 + 0.75 = 51.00, shown under
    // TxTpCd A201. Only two ChckPmtInfDtls exist in all.
    EXPECT_TRUE(xml.contains(QStringLiteral(
        "<ChckPmtInfDtls><MT>hvps.112.001.01</MT><TxTpCd>A201</TxTpCd><SndgNbOfTxs>0</SndgNbOfTxs>"
        "<SndgCtrlSum>CNY+0.00</SndgCtrlSum><RcvgNbOfTxs>2</RcvgNbOfTxs><RcvgCtrlSum>CNY+51.00</RcvgCtrlSum>"
        "<PrcSts>PR04</PrcSts></ChckPmtInfDtls>")))
        << xml.toStdString();
    EXPECT_EQ(ElementCount(xml, QStringLiteral("ChckPmtInfDtls")), 2);
    EXPECT_EQ(ElementCount(xml, QStringLiteral("ChckMsg")), 0);
    // TtlPmt is 1 + 2 = 3 messages. No ChckMsg is written, so TtlMsg is 0.
    EXPECT_EQ(ElementText(xml, QStringLiteral("TtlPmt")), QStringLiteral("3"));
    EXPECT_EQ(ElementText(xml, QStringLiteral("TtlMsg")), QStringLiteral("0"));
    EXPECT_EQ(ElementText(xml, QStringLiteral("ChckDt")), QStringLiteral("2013-01-05"));
    EXPECT_EQ(ElementText(xml, QStringLiteral("OrgnlMsgId")), kRequest710Id);
    EXPECT_EQ(ElementText(xml, QStringLiteral("OrgnlMT")), QStringLiteral("hvps.710.001.01"));
    EXPECT_EQ(ElementText(xml, QStringLiteral("InstdDrctPty")), QStringLiteral("313290000017"));

    // The request was stored as received; the reply as sent.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from rcvinfo where ibpstype='710' and ibpsno=?"), {kRequest710Id}), 1);
    // The 711 row is committed only after the reply has left, so its count is polled rather than
    // read once.
    EXPECT_EQ(SettledCount(QStringLiteral("select count(*) from sndinfo where ibpstype='711'"), 1), 1);
}

TEST_F(ReconciliationEndToEnd, A714ForTwoStoredMessagesGetsOneFrameWithTwo715sCarryingTheirTexts)
{
    // Both texts contain CRLF and non-ASCII characters, and the second also contains markup.
    // Base64 must carry them unchanged through one frame.
    const QString sentByBank = reconciliation_test::HeaderBlock(kBank, QStringLiteral("290000000000"),
                                                                QStringLiteral("hvps.111.001.01"), QStringLiteral("D1"))
                               + QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Document>\r\n"
                                                "<Ustrd>汇款</Ustrd>\r\n</Document>");
    const QString receivedByBank = QStringLiteral("{H:02 the second stored text, 付款 <Amt>1.00</Amt>\r\n}");
    StoreMessage(TStore::Received, QStringLiteral("111"), QStringLiteral("D1"), QStringLiteral("PR04"), {},
                 QStringLiteral("02"), kBank, kWorkDate, sentByBank);
    StoreMessage(TStore::Sent, QStringLiteral("112"), QStringLiteral("D2"), QStringLiteral("PR04"), {},
                 QStringLiteral("02"), kBank, kWorkDate, receivedByBank);
    // Nothing is stored for the 714 beforehand. The parties checked below must come from the copy
    // the simulator stores when the 714 arrives.
    UseSettings({{QStringLiteral("715return"), QStringLiteral("1")}});

    // The parties of the replies come from the 714 as the simulator stored
    // it on arrival; nothing is stored for it beforehand.
    const QStringList frames =
        Exchange(Request714({QStringLiteral("SR00|D1|hvps.111.001.01"), QStringLiteral("SR01|D2|hvps.112.001.01")}));
    ASSERT_EQ(Types(frames), (QStringList{"990", "715"}));
    ExpectConfirms(frames[0], QStringLiteral("hvps.714.001.01"));

    const QStringList messages = SplitMessages(frames[1]);
    ASSERT_EQ(messages.size(), 2) << frames[1].toStdString();
    const QString expectedTexts[] = {sentByBank, receivedByBank};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const QString &message = messages[i];
        const QString xml = XmlPart(message);
        EXPECT_TRUE(Parses(message));
        EXPECT_TRUE(message.endsWith(QStringLiteral("</Document>")));
        EXPECT_EQ(message.mid(5, 14), QStringLiteral("290000000000  "));
        EXPECT_EQ(message.mid(23, 14), kBank);
        EXPECT_EQ(message.mid(58, 20), QStringLiteral("hvps.715.001.01     "));
        EXPECT_EQ(ElementText(xml, QStringLiteral("OrgnlMsgId")), kRequest714Id);
        EXPECT_EQ(ElementText(xml, QStringLiteral("PrcSts")), QStringLiteral("PR04"));
        EXPECT_EQ(ElementText(xml, QStringLiteral("InstdDrctPty")), QStringLiteral("313290000017"));
        EXPECT_EQ(ElementText(xml, QStringLiteral("OrgnlInstgPty")), QStringLiteral("313290000025"));

        // The Cntt must be non-empty and valid Base64, and it must decode to the text stored for
        // entry i.
        const QString content = ElementText(xml, QStringLiteral("Cntt"));
        EXPECT_FALSE(content.isEmpty());
        QString decoded;
        EXPECT_NO_THROW(decoded = QString::fromUtf8(Base64Decode(content)));
        EXPECT_EQ(decoded, expectedTexts[i]);
    }
    EXPECT_NE(ElementText(XmlPart(messages[0]), QStringLiteral("MsgId")),
              ElementText(XmlPart(messages[1]), QStringLiteral("MsgId")));
}

// A 111 as the template builds it, with the banks filled in as a tester
// types them, sent by the bank under its own header.
QString ComposedCredit(QString *msgId)
{
    // Builds a 111 with the detail engine: the type is loaded, an empty sequence number is loaded,
    // and list defaults are applied before the four bank numbers are set. The engine's MsgId is
    // returned through msgId, which must not be null. The result is the engine's XML behind a
    // fresh header from kBank to 290000000000.
    TIbpsDetail engine;
    engine.LoadType(QStringLiteral("111"), false);
    engine.LoadBySeqNo(QString(), false);
    engine.ApplyListDefaults();
    engine.SetValue(QStringLiteral("付款清算行行号"), QStringLiteral("313290000017"));
    engine.SetValue(QStringLiteral("付款行行号"), QStringLiteral("313290000025"));
    engine.SetValue(QStringLiteral("收款清算行行号"), QStringLiteral("402100000018"));
    engine.SetValue(QStringLiteral("收款行行号"), QStringLiteral("402100000026"));
    const QString text = engine.BuildMessage(true);
    const QString xml = XmlPart(text);
    *msgId = ElementText(xml, QStringLiteral("MsgId"));
    return reconciliation_test::HeaderBlock(kBank, QStringLiteral("290000000000"), QStringLiteral("hvps.111.001.01"), *msgId)
           + xml;
}

TEST_F(ReconciliationEndToEnd, RepliesOverRealLargeValueTrafficAreValidAgainstTheirSchemas)
{
    // The large-value work date is set to kWorkDate. The settings turn on the 604 reply, with
    // status 0 and code CI000000, as well as the 711, 713 and 715 replies.
    SetParam(kHvpsWorkDate, kWorkDate);
    UseSettings({{QStringLiteral("604return"), QStringLiteral("1")}, {QStringLiteral("604PrcSts"), QStringLiteral("0")},
                 {QStringLiteral("604PrcCd"), QStringLiteral("CI000000")}, {QStringLiteral("711return"), QStringLiteral("1")},
                 {QStringLiteral("713return"), QStringLiteral("1")}, {QStringLiteral("715return"), QStringLiteral("1")}});
    QString msgId;
    const QString credit = ComposedCredit(&msgId);
    ASSERT_FALSE(msgId.isEmpty());
    const QStringList answers = Exchange(credit);
    ASSERT_EQ(Types(answers), (QStringList{"990", "604"}));
    ExpectValidMessage(runtime, answers[1], QStringLiteral("saps.604.001.01"));

    TRowSet stored;
    // Reads the stored credit's work date and return status, so the later requests match what was
    // actually stored.
    ASSERT_TRUE(OpenQuery(QStringLiteral("select workdate, returnstatus from rcvinfo where ibpsno=?"), stored, {msgId}));
    ASSERT_EQ(stored.rowCount(), 1);
    const QString status = stored.value(0, 1);
    const QString day = stored.value(0, 0);
    ASSERT_EQ(day.size(), 8);
    // The work date is stored as eight digits and turned into the dashed form the requests use.
    // For example, 20130105 becomes 2013-01-05.
    const QString dashed = day.left(4) + QLatin1Char('-') + day.mid(4, 2) + QLatin1Char('-') + day.right(2);

    QStringList frames = Exchange(Request710(dashed));
    ASSERT_EQ(Types(frames), (QStringList{"990", "711"}));
    EXPECT_TRUE(XmlPart(frames[1]).contains(QStringLiteral("<MT>hvps.111.001.01</MT><TxTpCd>A100</TxTpCd>")))
        << frames[1].toStdString();
    ExpectValidMessage(runtime, frames[1], QStringLiteral("hvps.711.001.01"));

    // The 712 asks for SR00 hvps.111 A100 on that day, with the stored return status as PrcSts, so
    // its one group must find the composed credit.
    const QString request712 = Request(
        QStringLiteral("hvps.712.001.01"), QStringLiteral("2013010500000712"),
        QStringLiteral("<DtlReq>") + GroupHeader(QStringLiteral("2013010500000712"), QStringLiteral("HVPS"))
            + QStringLiteral("<DtlReqInf><ChckngDt>%1</ChckngDt><TtlCnt>1</TtlCnt><Dtls><MT>hvps.111.001.01</MT>"
                             "<TxTpCd>A100</TxTpCd><SndRcvTp>SR00</SndRcvTp><PrcSts>%2</PrcSts></Dtls></DtlReqInf></DtlReq>")
                  .arg(dashed, status));
    frames = Exchange(request712);
    ASSERT_EQ(Types(frames), (QStringList{"990", "713"}));
    const QString detail = XmlPart(frames[1]);
    EXPECT_EQ(ElementText(detail, QStringLiteral("NbOfTxs")), QStringLiteral("1")) << detail.toStdString();
    EXPECT_EQ(ElementText(detail, QStringLiteral("DbtCdtId")), QStringLiteral("CRDT"));
    // 313290000025 is the value the second SetValue in ComposedCredit gives.
    EXPECT_TRUE(detail.contains(QStringLiteral("<OrgnlInstgPty>313290000025</OrgnlInstgPty>")));
    ExpectValidMessage(runtime, frames[1], QStringLiteral("hvps.713.001.01"));

    // The 714 asks for the composed credit by its MsgId. The decoded Cntt must equal the exact
    // text that was exchanged.
    frames = Exchange(Request714({QStringLiteral("SR00|") + msgId + QStringLiteral("|hvps.111.001.01")}));
    ASSERT_EQ(Types(frames), (QStringList{"990", "715"}));
    ExpectValidMessage(runtime, frames[1], QStringLiteral("hvps.715.001.01"));
    EXPECT_EQ(QString::fromUtf8(Base64Decode(ElementText(XmlPart(frames[1]), QStringLiteral("Cntt")))), credit);
}

TEST_F(ReconciliationEndToEnd, A710With711SwitchedOffGetsOnlyItsConfirmation)
{
    StoreMessage(TStore::Received, QStringLiteral("111"), QStringLiteral("M111A"), QStringLiteral("PR04"),
                 {{17, QStringLiteral("A100")}, {20, QStringLiteral("100")}});
    UseSettings({{QStringLiteral("711return"), QStringLiteral("0")}});

    const QStringList frames = Exchange(Request710(QStringLiteral("2013-01-05")));
    // With 711return set to "0", only the 990 comes back. The 710 is still stored, and no 711 row
    // is written.
    ASSERT_EQ(Types(frames), QStringList{"990"});
    ExpectConfirms(frames[0], QStringLiteral("hvps.710.001.01"));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from rcvinfo where ibpstype='710' and ibpsno=?"), {kRequest710Id}), 1);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from sndinfo where ibpstype='711'")), 0);

    // Switched back on, the same request gets its reply.
    UseSettings({{QStringLiteral("711return"), QStringLiteral("1")}});
    // The setting is read again for each request, so the identical 710 now gets its 711.
    EXPECT_EQ(Types(Exchange(Request710(QStringLiteral("2013-01-05")))), (QStringList{"990", "711"}));
}

} // namespace
