// Detail checks: the 713 answering a 712 and the 723 answering a 722, one
// entry per requested group with its own count and its messages.

#include "ReconciliationFixture.h"

using namespace reconciliation_test;

namespace {

// Builds a 712 request from group strings of the form "type name|TxTpCd|SndRcvTp|PrcSts". Each
// group becomes one Dtls element, in the order given, and TtlCnt is the number of groups. For
// example, three groups give TtlCnt 3 and three Dtls.
QString Request712(const QStringList &groups)
{
    QString details;
    for (const QString &group : groups) {
        // Each group must have at least four '|'-separated fields, because parts[0] to parts[3]
        // are read without a check.
        const QStringList parts = group.split(QLatin1Char('|'));
        details += QStringLiteral("<Dtls><MT>%1</MT><TxTpCd>%2</TxTpCd><SndRcvTp>%3</SndRcvTp><PrcSts>%4</PrcSts></Dtls>")
                       .arg(parts[0], parts[1], parts[2], parts[3]);
    }
    // The fixed MsgId 2013010500000712 is what the 713 reply must echo as its first OrgnlMsgId, as
    // checked further down.
    return Request(QStringLiteral("hvps.712.001.01"), QStringLiteral("2013010500000712"),
                   QStringLiteral("<DtlReq>") + GroupHeader(QStringLiteral("2013010500000712"), QStringLiteral("HVPS"))
                       + QStringLiteral("<DtlReqInf><ChckngDt>2013-01-05</ChckngDt><TtlCnt>%1</TtlCnt>").arg(groups.size())
                       + details + QStringLiteral("</DtlReqInf></DtlReq>"));
}

// Builds a 722 request. Both counts are passed as text and written verbatim, so a test can send
// "00000001" or "10" as it stands. The payment and message fragments are raw XML placed inside
// their parts unchanged.
QString Request722(const QString &paymentCount, const QString &payments, const QString &messageCount, const QString &messages)
{
    return Request(QStringLiteral("beps.722.001.01"), QStringLiteral("2013010500000722"),
                   QStringLiteral("<DtlChckReq>") + GroupHeader(QStringLiteral("2013010500000722"), QStringLiteral("BEPS"))
                       + QStringLiteral("<DtlChckReqInf><ChckDt>2013-01-05</ChckDt><DtlChckPmtInf><NbOfTxs>%1</NbOfTxs>%2"
                                        "</DtlChckPmtInf><DtlChckMsg><NbOfTxs>%3</NbOfTxs>%4</DtlChckMsg></DtlChckReqInf>"
                                        "</DtlChckReq>")
                             .arg(paymentCount, payments, messageCount, messages));
}

using DetailCheck = ReconciliationTest;

// 111 fields of the seeded template: MsgId 3, Prtry 17, IntrBkSttlmAmt 20,
// Id 30 (the instructing party of the 713); 112: IntrBkSttlmAmt 23, Id 32.
// Both are credit transfers: their entries say CRDT whatever business type
// (Prtry) they carry.
TEST_F(DetailCheck, A713ListsEachRequestedEntryAndCountsItsMessages)
{
    // S1 and S2 are stored as Received. The first, SR00 group finds both of them: same type, A100
    // and PR04, and the same instructing party at field 30.
    StoreMessage(TStore::Received, QStringLiteral("111"), QStringLiteral("S1"), QStringLiteral("PR04"),
                 {{3, QStringLiteral("S1")}, {17, QStringLiteral("A100")}, {20, QStringLiteral("100")},
                  {30, QStringLiteral("313290000017")}});
    // The amount 0.125 must come out rounded to two decimals, as 0.13.
    StoreMessage(TStore::Received, QStringLiteral("111"), QStringLiteral("S2"), QStringLiteral("PR04"),
                 {{3, QStringLiteral("S2")}, {17, QStringLiteral("A100")}, {20, QStringLiteral("0.125")},
                  {30, QStringLiteral("313290000017")}});
    // R1 is stored as Sent under 112, so only the SR01 group for hvps.112 finds it. Its amount is
    // read from field 23 rather than field 20.
    StoreMessage(TStore::Sent, QStringLiteral("112"), QStringLiteral("R1"), QStringLiteral("PR04"),
                 {{3, QStringLiteral("R1")}, {17, QStringLiteral("A100")}, {23, QStringLiteral("7.5")},
                  {32, QStringLiteral("402100000018")}});

    // The three groups find 2, 1 and 0 stored messages. The third group asks for PR09, which no
    // message has.
    const QString reply = Reply(Request712({QStringLiteral("hvps.111.001.01|A100|SR00|PR04"),
                                            QStringLiteral("hvps.112.001.01|A100|SR01|PR04"),
                                            QStringLiteral("hvps.111.001.01|A100|SR01|PR09")}),
                                QStringLiteral("713"));
    const QString xml = XmlPart(reply);

    // TtlNb and EndNb are both 3 here. The next test shows TtlNb becomes 1, not 0, when nothing is
    // found.
    EXPECT_EQ(ElementText(xml, QStringLiteral("TtlNb")), QStringLiteral("3"));
    EXPECT_EQ(ElementText(xml, QStringLiteral("EndNb")), QStringLiteral("3"));
    // TtlCnt sums the entries of all groups: 2 + 1 + 0 = 3. One Dtls is written per group and one
    // ChckngDtl per entry found.
    EXPECT_EQ(ElementText(xml, QStringLiteral("TtlCnt")), QStringLiteral("3"));
    EXPECT_EQ(ElementCount(xml, QStringLiteral("Dtls")), 3);
    EXPECT_EQ(ElementCount(xml, QStringLiteral("ChckngDtl")), 3);
    // The reply uses CRLF line ends and one space of indent per level. The block below fixes the
    // order: the group's count, then the entry's original header, CRDT, and the amount with two
    // decimals.
    const QString le = QStringLiteral("\r\n");
    EXPECT_TRUE(xml.contains(QStringLiteral("    <NbOfTxs>2</NbOfTxs>") + le + QStringLiteral("    <ChckngDtl>") + le
                             + QStringLiteral("     <OrgnlGrpHdr>") + le + QStringLiteral("      <OrgnlMsgId>S1</OrgnlMsgId>") + le
                             + QStringLiteral("      <OrgnlInstgPty>313290000017</OrgnlInstgPty>") + le
                             + QStringLiteral("      <OrgnlMT>hvps.111.001.01</OrgnlMT>") + le + QStringLiteral("     </OrgnlGrpHdr>")
                             + le + QStringLiteral("     <DbtCdtId>CRDT</DbtCdtId>") + le
                             + QStringLiteral("     <Amt Ccy=\"CNY\">100.00</Amt>") + le))
        << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<Amt Ccy=\"CNY\">0.13</Amt>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<OrgnlMsgId>R1</OrgnlMsgId>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<Amt Ccy=\"CNY\">7.50</Amt>")));
    // The PR09 group ends with NbOfTxs 0 straight after its PrcSts, with no ChckngDtl inside it.
    EXPECT_TRUE(xml.contains(QStringLiteral("<PrcSts>PR09</PrcSts>") + le + QStringLiteral("    <NbOfTxs>0</NbOfTxs>") + le
                             + QStringLiteral("   </Dtls>")));
    // The first OrgnlMsgId in the reply is the 712's own id, which comes before the entries' ids
    // such as S1.
    EXPECT_EQ(ElementText(xml, QStringLiteral("OrgnlMsgId")), QStringLiteral("2013010500000712"));
    // Offset 58 of the header holds the message type, padded with blanks to 20 characters.
    EXPECT_EQ(reply.mid(58, 20), QStringLiteral("hvps.713.001.01     "));
    ExpectValidMessage(runtime, reply, QStringLiteral("hvps.713.001.01"));
}

TEST_F(DetailCheck, A713WithoutMessagesWritesTtlNbOne)
{
    // Nothing is stored, so the single group finds no entries.
    const QString xml = XmlPart(Reply(Request712({QStringLiteral("hvps.111.001.01|A100|SR00|PR04")}), QStringLiteral("713")));
    EXPECT_EQ(ElementText(xml, QStringLiteral("TtlNb")), QStringLiteral("1"));
    EXPECT_EQ(ElementText(xml, QStringLiteral("TtlCnt")), QStringLiteral("0"));
    // TtlNb must not read 0 anywhere in the reply, not just in its first occurrence.
    EXPECT_FALSE(xml.contains(QStringLiteral("<TtlNb>0</TtlNb>")));
}

// 121: CtrlSum 12, NbOfTxs 11 (fallback), InstgDrctPty 6 (fallback).
TEST_F(DetailCheck, A723ReadsBothCountsWholeAndAnswersBothParts)
{
    // P1 belongs to round 03, with NbOfTxs 3 at field 11 and CtrlSum 30.5 at field 12. P2 belongs
    // to round 04, so the round-03 payment group must skip it.
    StoreMessage(TStore::Received, QStringLiteral("121"), QStringLiteral("P1"), QStringLiteral("PR04"),
                 {{3, QStringLiteral("P1")}, {6, QStringLiteral("313290000017")}, {11, QStringLiteral("3")},
                  {12, QStringLiteral("30.5")}},
                 QStringLiteral("03"));
    StoreMessage(TStore::Received, QStringLiteral("121"), QStringLiteral("P2"), QStringLiteral("PR04"),
                 {{3, QStringLiteral("P2")}, {12, QStringLiteral("1")}}, QStringLiteral("04"));
    // Q1 is the only stored 314. Each of the ten SR01 message groups for ccms.314 answers with it.
    // It has no field 6, so its OrgnlInstgPty comes out empty.
    StoreMessage(TStore::Sent, QStringLiteral("314"), QStringLiteral("Q1"), QStringLiteral("PR00"), {{3, QStringLiteral("Q1")}});

    QString messageGroups;
    // Ten identical groups make the message count two digits long.
    for (int i = 0; i < 10; ++i)
        messageGroups += QStringLiteral("<DtlChckMsgDtls><SndRcvTp>SR01</SndRcvTp><MT>ccms.314.001.01</MT>"
                                        "<RcvDt>2013-01-05</RcvDt></DtlChckMsgDtls>");
    const QString payments = QStringLiteral("<DtlChckPmtDtls><SndRcvTp>SR00</SndRcvTp><TxNetgDt>2013-01-05</TxNetgDt>"
                                            "<TxNetgRnd>03</TxNetgRnd><MT>beps.121.001.01</MT><PrcSts>PR04</PrcSts>"
                                            "</DtlChckPmtDtls>");
    // A payment count that is not "0" and a message count of two digits.
    const QString reply = Reply(Request722(QStringLiteral("1"), payments, QStringLiteral("10"), messageGroups),
                                QStringLiteral("723"));
    const QString xml = XmlPart(reply);

    EXPECT_TRUE(xml.contains(QStringLiteral("<DtlChckPmtRspnInf><NbOfTxs>1</NbOfTxs>"))) << xml.toStdString();
    // NbOfDtls is 1 because only P1 matches round 03.
    EXPECT_TRUE(xml.contains(QStringLiteral("<SndRcvTp>SR00</SndRcvTp><TxNetgDt>2013-01-05</TxNetgDt><TxNetgRnd>03</TxNetgRnd>"
                                            "<MT>beps.121.001.01</MT><PrcSts>PR04</PrcSts><NbOfDtls>1</NbOfDtls>")));
    // Only the message of round 03.
    EXPECT_TRUE(xml.contains(QStringLiteral("<OrgnlPmtDtls><OrgnlGrpHdr><OrgnlMsgId>P1</OrgnlMsgId>"
                                            "<OrgnlInstgPty>313290000017</OrgnlInstgPty><OrgnlMT>beps.121.001.01</OrgnlMT>"
                                            "</OrgnlGrpHdr><TtlCnt>3</TtlCnt><CtrlSum Ccy=\"CNY\">30.50</CtrlSum></OrgnlPmtDtls>")))
        << xml.toStdString();
    EXPECT_FALSE(xml.contains(QStringLiteral("<OrgnlMsgId>P2</OrgnlMsgId>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<DtlChckMsgRspn><NbOfTxs>10</NbOfTxs>")));
    // Each of the ten message groups gets its own response entry carrying Q1.
    EXPECT_EQ(ElementCount(xml, QStringLiteral("DtlChckMsgRspnDtls")), 10);
    EXPECT_EQ(ElementCount(xml, QStringLiteral("OrgnlMsgDtls")), 10);
    EXPECT_TRUE(xml.contains(QStringLiteral("<OrgnlMsgDtls><OrgnlGrpHdr><OrgnlMsgId>Q1</OrgnlMsgId><OrgnlInstgPty></OrgnlInstgPty>"
                                            "<OrgnlMT>ccms.314.001.01</OrgnlMT></OrgnlGrpHdr><PrcSts>PR00</PrcSts></OrgnlMsgDtls>")))
        << xml.toStdString();
    // 1 payment + 10 listed message entries.
    EXPECT_EQ(ElementText(xml, QStringLiteral("TtlNb")), QStringLiteral("11"));
    EXPECT_EQ(ElementText(xml, QStringLiteral("EndNb")), QStringLiteral("11"));
    EXPECT_EQ(reply.mid(58, 20), QStringLiteral("beps.723.001.01     "));
}

TEST_F(DetailCheck, A723AsksOnlyForWhatTheRequestCounts)
{
    // A 722 is stored under the request's own MsgId, with party fields 6, 7, 10 and 11.
    StoreMessage(TStore::Received, QStringLiteral("722"), QStringLiteral("2013010500000722"), QStringLiteral("99999"),
                 {{6, QStringLiteral("313290000017")}, {7, QStringLiteral("313290000025")},
                  {10, QStringLiteral("290100000000")}, {11, QStringLiteral("290100000099")}});
    // P1 has no field 11. The reply therefore falls back to TtlCnt 1, and CtrlSum 2 is written as
    // 2.00.
    StoreMessage(TStore::Received, QStringLiteral("121"), QStringLiteral("P1"), QStringLiteral("PR04"),
                 {{3, QStringLiteral("P1")}, {6, QStringLiteral("313290000017")}, {12, QStringLiteral("2")}},
                 QStringLiteral("03"));
    const QString payments = QStringLiteral("<DtlChckPmtDtls><SndRcvTp>SR00</SndRcvTp><TxNetgDt>2013-01-05</TxNetgDt>"
                                            "<TxNetgRnd>03</TxNetgRnd><MT>beps.121.001.01</MT><PrcSts>PR04</PrcSts>"
                                            "</DtlChckPmtDtls>");

    // "00000001" with leading zeros still counts as a non-zero payment count. A message count of
    // "0" with no groups leaves out the message part completely.
    const QString paymentsOnly = Reply(Request722(QStringLiteral("00000001"), payments, QStringLiteral("0"), {}),
                                       QStringLiteral("723"));
    EXPECT_TRUE(paymentsOnly.contains(QStringLiteral("<DtlChckPmtRspnInf>")));
    EXPECT_FALSE(paymentsOnly.contains(QStringLiteral("<DtlChckMsgRspn>")));
    // A field that is not stored: TtlCnt 1.
    EXPECT_TRUE(paymentsOnly.contains(QStringLiteral("<TtlCnt>1</TtlCnt><CtrlSum Ccy=\"CNY\">2.00</CtrlSum>")));
    ExpectValidMessage(runtime, paymentsOnly, QStringLiteral("beps.723.001.01"));

    // When both counts are zero, neither part is written. TtlNb is still 1, and the reply must
    // still pass the 723 schema.
    const QString nothing = Reply(Request722(QStringLiteral("0"), {}, QStringLiteral("0"), {}), QStringLiteral("723"));
    EXPECT_FALSE(nothing.contains(QStringLiteral("<DtlChckPmtRspnInf>")));
    EXPECT_FALSE(nothing.contains(QStringLiteral("<DtlChckMsgRspn>")));
    EXPECT_EQ(ElementText(XmlPart(nothing), QStringLiteral("TtlNb")), QStringLiteral("1"));
    ExpectValidMessage(runtime, nothing, QStringLiteral("beps.723.001.01"));
}

} // namespace
