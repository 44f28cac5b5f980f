// Summary checks: the 711 answering a 710 and the 721 answering a 720,
// counted from the messages stored for the requesting bank and check date.

#include "ReconciliationFixture.h"

#include <QElapsedTimer>

#include <cstdio>

using namespace reconciliation_test;

namespace {

// The same msgId becomes the envelope id and the group header id. The 721 tests store a 720 under
// that id, and the reply takes the parties from that stored 720.
QString Request720(const QString &msgId)
{
    return Request(QStringLiteral("beps.720.001.01"), msgId,
                   QStringLiteral("<TtlChckInfReq>") + GroupHeader(msgId, QStringLiteral("BEPS"))
                       + QStringLiteral("<TtlChckInfReqInf><ChckDt>2013-01-05</ChckDt></TtlChckInfReqInf></TtlChckInfReq>"));
}

// Field numbers of the seeded templates (checkparam): 111 Prtry 17 and
// IntrBkSttlmAmt 20, 112 Prtry 17 and IntrBkSttlmAmt 23; 121 CtrlSum 12.
QList<TField> Payment111(const QString &kind, const QString &amount)
{
    // Only the two fields the 711 count reads are stored for these test messages.
    return {{17, kind}, {20, amount}};
}

using SummaryCheck = ReconciliationTest;

// Stored as received means the bank sent it, so the 111 counts as sending. The three 112s count as
// receiving: 50.25 + 0.755 + nothing for "n/a" = 51.005, which prints as 51.01.
TEST_F(SummaryCheck, A711CountsAndSumsTheStoredTrafficOfTheBankAndDay)
{
    // The bank sent one cleared 111 of one hundred (the case of the
    // reconciliation rules) and received three 112s, one with no number.
    StoreMessage(TStore::Received, QStringLiteral("111"), QStringLiteral("M111A"), QStringLiteral("PR04"),
                 Payment111(QStringLiteral("A100"), QStringLiteral("100")));
    StoreMessage(TStore::Sent, QStringLiteral("112"), QStringLiteral("M112A"), QStringLiteral("PR04"),
                 {{17, QStringLiteral("A200")}, {23, QStringLiteral("50.25")}});
    StoreMessage(TStore::Sent, QStringLiteral("112"), QStringLiteral("M112B"), QStringLiteral("PR04"),
                 {{17, QStringLiteral("A201")}, {23, QStringLiteral("0.755")}});
    // "n/a" does not parse. The message still counts toward RcvgNbOfTxs 3, but its amount adds
    // zero to the sum.
    StoreMessage(TStore::Sent, QStringLiteral("112"), QStringLiteral("M112C"), QStringLiteral("PR04"),
                 {{17, QStringLiteral("A202")}, {23, QStringLiteral("n/a")}});
    // Not counted: another bank, another day, a status without statistics row.
    StoreMessage(TStore::Received, QStringLiteral("111"), QStringLiteral("X1"), QStringLiteral("PR04"),
                 Payment111(QStringLiteral("A100"), QStringLiteral("7")), QStringLiteral("02"), kOtherBank);
    // This message differs only by its work date 20130104 against the check date 2013-01-05.
    StoreMessage(TStore::Received, QStringLiteral("111"), QStringLiteral("X2"), QStringLiteral("PR04"),
                 Payment111(QStringLiteral("A100"), QStringLiteral("7")), QStringLiteral("02"), kBank,
                 QStringLiteral("20130104"));
    // Status 99999 has no statistics row, so this 111 is neither listed nor counted.
    StoreMessage(TStore::Received, QStringLiteral("111"), QStringLiteral("X3"), QStringLiteral("99999"),
                 Payment111(QStringLiteral("A100"), QStringLiteral("7")));
    // Information: a 314 the bank sent and a 315 it received.
    StoreMessage(TStore::Received, QStringLiteral("314"), QStringLiteral("Q314"), QStringLiteral("PR00"));
    StoreMessage(TStore::Sent, QStringLiteral("315"), QStringLiteral("R315"), QStringLiteral("PR00"));

    const QString reply = Reply(Request710(QStringLiteral("2013-01-05")), QStringLiteral("711"));
    const QString xml = XmlPart(reply);

    // Had X1, X2 or X3 been counted, SndgNbOfTxs would exceed 1 and the sum would exceed 100.00 by
    // 7 for each one.
    EXPECT_TRUE(xml.contains(QStringLiteral(
        "<ChckPmtInfDtls><MT>hvps.111.001.01</MT><TxTpCd>A100</TxTpCd><SndgNbOfTxs>1</SndgNbOfTxs>"
        "<SndgCtrlSum>CNY+100.00</SndgCtrlSum><RcvgNbOfTxs>0</RcvgNbOfTxs><RcvgCtrlSum>CNY+0.00</RcvgCtrlSum>"
        "<PrcSts>PR04</PrcSts></ChckPmtInfDtls>")))
        << xml.toStdString();
    // The business kind of the last message read; the amount that is no
    // number adds nothing.
    EXPECT_TRUE(xml.contains(QStringLiteral(
        "<ChckPmtInfDtls><MT>hvps.112.001.01</MT><TxTpCd>A202</TxTpCd><SndgNbOfTxs>0</SndgNbOfTxs>"
        "<SndgCtrlSum>CNY+0.00</SndgCtrlSum><RcvgNbOfTxs>3</RcvgNbOfTxs><RcvgCtrlSum>CNY+51.01</RcvgCtrlSum>"
        "<PrcSts>PR04</PrcSts></ChckPmtInfDtls>")))
        << xml.toStdString();
    // Two entries: one for the 111 group and one for the 112 group. The excluded messages add no
    // third entry.
    EXPECT_EQ(ElementCount(xml, QStringLiteral("ChckPmtInfDtls")), 2);
    EXPECT_TRUE(xml.contains(QStringLiteral("<ChckMsg><MT>ccms.314.001.01</MT><TxTpCd>K100</TxTpCd><SndgNbOfTxs>1</SndgNbOfTxs>"
                                            "<RcvgNbOfTxs>0</RcvgNbOfTxs><PrcSts>PR00</PrcSts></ChckMsg>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<ChckMsg><MT>ccms.315.001.01</MT><TxTpCd>K101</TxTpCd><SndgNbOfTxs>0</SndgNbOfTxs>"
                                            "<RcvgNbOfTxs>1</RcvgNbOfTxs><PrcSts>PR00</PrcSts></ChckMsg>")));
    // TtlPmt 4 is one 111 plus three 112s. TtlMsg 2 is the 314 plus the 315.
    EXPECT_EQ(ElementText(xml, QStringLiteral("TtlPmt")), QStringLiteral("4"));
    EXPECT_EQ(ElementText(xml, QStringLiteral("TtlMsg")), QStringLiteral("2"));
    EXPECT_EQ(ElementText(xml, QStringLiteral("ChckDt")), QStringLiteral("2013-01-05"));
    // The original message id and type echo the 710 built by Request710.
    EXPECT_EQ(ElementText(xml, QStringLiteral("OrgnlMsgId")), QStringLiteral("2013010500000710"));
    EXPECT_EQ(ElementText(xml, QStringLiteral("OrgnlMT")), QStringLiteral("hvps.710.001.01"));
    EXPECT_EQ(ElementText(xml, QStringLiteral("OrgnlInstgPty")), QStringLiteral("313290000017"));
    EXPECT_EQ(ElementText(xml, QStringLiteral("InstdDrctPty")), QStringLiteral("313290000017"));

    // Header: sent by the CCPC node to the requesting bank as a 711.
    EXPECT_TRUE(reply.startsWith(QStringLiteral("{H:02")));
    // The header is fixed-width. The sender takes 14 characters from offset 5, the receiver 14
    // from offset 23, and the message type 20 from offset 58, so "hvps.711.001.01" (15 characters)
    // is padded with 5 spaces.
    EXPECT_EQ(reply.mid(5, 14), QStringLiteral("290000000000  "));
    EXPECT_EQ(reply.mid(23, 14), kBank);
    EXPECT_EQ(reply.mid(58, 20), QStringLiteral("hvps.711.001.01     "));
    EXPECT_TRUE(reply.endsWith(QStringLiteral("</Document>")));
    // The reply is also left in the fixture's context as its receipt text.
    EXPECT_EQ(context.receiptText, reply);
    ExpectValidMessage(runtime, reply, QStringLiteral("hvps.711.001.01"));
}

TEST_F(SummaryCheck, A711ForADayWithoutTrafficHasZeroTotalsAndNoLists)
{
    // This 111 is on the default work date 2013-01-05, so it is left out of a check for
    // 2013-01-06.
    StoreMessage(TStore::Received, QStringLiteral("111"), QStringLiteral("M111A"), QStringLiteral("PR04"),
                 Payment111(QStringLiteral("A100"), QStringLiteral("100")));

    const QString reply = Reply(Request710(QStringLiteral("2013-01-06")), QStringLiteral("711"));
    const QString xml = XmlPart(reply);

    EXPECT_EQ(ElementText(xml, QStringLiteral("TtlPmt")), QStringLiteral("0"));
    EXPECT_EQ(ElementText(xml, QStringLiteral("TtlMsg")), QStringLiteral("0"));
    EXPECT_EQ(ElementCount(xml, QStringLiteral("ChckPmtInfDtls")), 0);
    EXPECT_EQ(ElementCount(xml, QStringLiteral("ChckMsg")), 0);
    // The rows describing one list entry are never written.
    EXPECT_EQ(ElementCount(xml, QStringLiteral("SndgNbOfTxs")), 0);
    ExpectValidMessage(runtime, reply, QStringLiteral("hvps.711.001.01"));
}

// Round 03 has B1 received (sending 1, +12.00) and B2 sent (receiving 1, +0.50). Round 04 has B3
// (sending 1, +1.00). The rejected B4 in round 05 is listed with round "0". NbOfChckInf 00000004
// is the four 121s as eight digits, not the three entries.
TEST_F(SummaryCheck, A721ListsEveryNettingRoundAndWritesRoundZeroUnlessCleared)
{
    // Cleared 121s of the bank in two rounds, a rejected one in round 05.
    StoreMessage(TStore::Received, QStringLiteral("121"), QStringLiteral("B1"), QStringLiteral("PR04"),
                 {{12, QStringLiteral("12.00")}}, QStringLiteral("03"));
    StoreMessage(TStore::Sent, QStringLiteral("121"), QStringLiteral("B2"), QStringLiteral("PR04"),
                 {{12, QStringLiteral("0.5")}}, QStringLiteral("03"));
    StoreMessage(TStore::Received, QStringLiteral("121"), QStringLiteral("B3"), QStringLiteral("PR04"),
                 {{12, QStringLiteral("1")}}, QStringLiteral("04"));
    StoreMessage(TStore::Received, QStringLiteral("121"), QStringLiteral("B4"), QStringLiteral("PR09"),
                 {{12, QStringLiteral("3")}}, QStringLiteral("05"));
    // An information message: counted when it carries its QryTp field (17).
    StoreMessage(TStore::Sent, QStringLiteral("314"), QStringLiteral("Q1"), QStringLiteral("PR00"), {{17, QStringLiteral("01")}});
    // Q2 carries no field 17, so only Q1 is counted, and because it is stored as sent it counts as
    // receiving 1.
    StoreMessage(TStore::Sent, QStringLiteral("314"), QStringLiteral("Q2"), QStringLiteral("PR00"));
    // The stored request gives the parties (fields 6, 7, 10, 11 of the 720).
    StoreMessage(TStore::Received, QStringLiteral("720"), QStringLiteral("2013010500000720"), QStringLiteral("99999"),
                 {{6, QStringLiteral("313290000017")}, {7, QStringLiteral("313290000025")},
                  {10, QStringLiteral("290100000000")}, {11, QStringLiteral("290100000099")}});

    const QString reply = Reply(Request720(QStringLiteral("2013010500000720")), QStringLiteral("721"));
    const QString xml = XmlPart(reply);

    // Builds one round entry. Amounts are passed with their sign, since the reply prints them with
    // the "+" rule.
    auto entry = [](const QString &round, const QString &sent, const QString &sentAmount, const QString &received,
                    const QString &receivedAmount, const QString &status) {
        return QStringLiteral("<ChckPmtInfDtls><TxNetgDt>2013-01-05</TxNetgDt><TxNetgRnd>%1</TxNetgRnd>"
                              "<MT>beps.121.001.01</MT><SndTtlCnt>%2</SndTtlCnt><SndTtlAmt>CNY%3</SndTtlAmt>"
                              "<RcvTtlCnt>%4</RcvTtlCnt><RcvTtlAmt>CNY%5</RcvTtlAmt><PrcSts>%6</PrcSts></ChckPmtInfDtls>")
            .arg(round, sent, sentAmount, received, receivedAmount, status);
    };
    EXPECT_TRUE(xml.contains(QStringLiteral("<ChckPmtInf><NbOfChckInf>00000004</NbOfChckInf>")
                             + entry("03", "1", "+12.00", "1", "+0.50", "PR04") + entry("04", "1", "+1.00", "0", "+0.00", "PR04")))
        << xml.toStdString();
    EXPECT_TRUE(xml.contains(entry("0", "1", "+3.00", "0", "+0.00", "PR09"))) << xml.toStdString();
    // Three entries: cleared rounds 03 and 04, and the rejected message in round 0.
    EXPECT_EQ(ElementCount(xml, QStringLiteral("ChckPmtInfDtls")), 3);
    EXPECT_TRUE(xml.contains(QStringLiteral("<ChckMsg><NbOfChckInf>00000001</NbOfChckInf><ChckMsgDtls><MT>ccms.314.001.01</MT>"
                                            "<SndTtlCnt>0</SndTtlCnt><RcvTtlCnt>1</RcvTtlCnt><RcvDt>2013-01-05</RcvDt>"
                                            "</ChckMsgDtls></ChckMsg>")))
        << xml.toStdString();

    // Sent by the node the 720 was addressed to, back to the requester.
    EXPECT_EQ(reply.mid(5, 14), QStringLiteral("290000000000  "));
    EXPECT_EQ(reply.mid(58, 20), QStringLiteral("beps.721.001.01     "));
    EXPECT_EQ(ElementText(xml, QStringLiteral("InstgDrctPty")), QStringLiteral("290100000000"));
    EXPECT_EQ(ElementText(xml, QStringLiteral("InstdDrctPty")), QStringLiteral("313290000017"));
    EXPECT_EQ(ElementText(xml, QStringLiteral("OrgnlInstgPty")), QStringLiteral("313290000025"));
    EXPECT_EQ(ElementText(xml, QStringLiteral("ChckDt")), QStringLiteral("2013-01-05"));
    ExpectValidMessage(runtime, reply, QStringLiteral("beps.721.001.01"));
}

// Nothing is stored, not even a 720, yet both list wrappers are written with a zero count.
TEST_F(SummaryCheck, A721WithoutTrafficKeepsItsMandatoryListWrappers)
{
    const QString xml = XmlPart(Reply(Request720(QStringLiteral("2013010500000720")), QStringLiteral("721")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<ChckPmtInf><NbOfChckInf>00000000</NbOfChckInf></ChckPmtInf>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<ChckMsg><NbOfChckInf>00000000</NbOfChckInf></ChckMsg>")));
}

TEST_F(SummaryCheck, A721SumsTheBulkBatchTypesAtTheirAmountFields)
{
    // The amount of each bulk batch type where its template holds it: the
    // total of the batch, or what its receipt confirms.
    struct Case
    {
        const char *type;
        const char *status;
        int amountField;
    };
    // Each bulk type keeps its amount at a different template field. A mismatch here would put the
    // amount at a field the 721 does not sum.
    const Case cases[] = {{"380", "PR00", 47}, {"381", "PR02", 36}, {"382", "PR00", 51}, {"383", "PR02", 34},
                          {"384", "PR00", 59}, {"385", "PR02", 69}, {"386", "PR00", 60}, {"387", "PR02", 69}};
    // n numbers the messages C1..C8 and gives each the amount "n.25", so each type's sum is
    // distinct.
    int n = 0;
    for (const Case &c : cases) {
        ++n;
        StoreMessage(TStore::Received, QString::fromUtf8(c.type), QStringLiteral("C%1").arg(n), QString::fromUtf8(c.status),
                     {{c.amountField, QStringLiteral("%1.25").arg(n)}}, QStringLiteral("0"));
    }
    StoreMessage(TStore::Received, QStringLiteral("720"), QStringLiteral("2013010500000720"), QStringLiteral("99999"),
                 {{6, QStringLiteral("313290000017")}, {7, QStringLiteral("313290000025")},
                  {10, QStringLiteral("290100000000")}, {11, QStringLiteral("290100000099")}});

    const QString xml = XmlPart(Reply(Request720(QStringLiteral("2013010500000720")), QStringLiteral("721")));
    // Reset so that the ++n in the check replays 1..8 in the same order as the stored amounts.
    n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        // Stored as received: the bank sent it.
        EXPECT_TRUE(xml.contains(QStringLiteral("<MT>beps.%1.001.01</MT><SndTtlCnt>1</SndTtlCnt><SndTtlAmt>CNY+%2.25</SndTtlAmt>"
                                                "<RcvTtlCnt>0</RcvTtlCnt><RcvTtlAmt>CNY+0.00</RcvTtlAmt>")
                                     .arg(QString::fromUtf8(c.type))
                                     .arg(++n)))
            << xml.toStdString();
    }
}

TEST_F(SummaryCheck, OtherTypesGetNoReply)
{
    // An unknown type or an empty type yields an empty reply rather than a message.
    EXPECT_EQ(Reply(Request710(QStringLiteral("2013-01-05")), QStringLiteral("900")), QString());
    EXPECT_EQ(Reply(Request710(QStringLiteral("2013-01-05")), QString()), QString());
}

TEST_F(SummaryCheck, A711Over100000StoredMessagesCountsAndSumsExactly)
{
    // 100,000 messages of the day: half sent by the bank, half received,
    // spread over two types and statuses, each with a 400-character text
    // and its two counted fields, every amount a different one.
    for (const QString &table : {QStringLiteral("rcvinfo"), QStringLiteral("sndinfo")}) {
        // The bank appears as the sender of every received row and the receiver of every sent row,
        // so both halves belong to it.
        const QString party = table == QStringLiteral("rcvinfo") ? QStringLiteral("sender") : QStringLiteral("receiver");
        // i runs over 1..50000 in each table. Even i gives a 111 and odd i a 112; i divisible by 3
        // gives PR09 and the rest PR04. Each row gets 400 'x' characters of text and the netting
        // round '02'.
        ExecSql(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 50000) "
                               "insert into %1 (ibpsno, ibpstype, workdate, rcvtime, returnstatus, portno, ibpshead, "
                               "ibpsdetail, %2, zhacha) select 'M' || i, case when i % 2 = 0 then '111' else '112' end, ?, "
                               "'20130105100000', case when i % 3 = 0 then 'PR09' else 'PR04' end, '0', '', "
                               "printf('%.400c', 'x'), ?, '02' from n")
                    .arg(table, party),
                {kWorkDate, kBank});
    }
    for (const QString &pair : {QStringLiteral("rcvinfo rcvdetail"), QStringLiteral("sndinfo snddetail")}) {
        const QStringList names = pair.split(QLatin1Char(' '));
        ExecSql(QStringLiteral("insert into %2 (id, tag, tagvalue, tagaddvalue, orderno) select id, 'Prtry', 'A100', '', 17 from %1")
                    .arg(names[0], names[1]));
        // Each amount is the row id plus 0.01. It is stored at field 20 for a 111 and field 23 for
        // a 112, the amount fields of those templates.
        ExecSql(QStringLiteral("insert into %2 (id, tag, tagvalue, tagaddvalue, orderno) select id, 'Amt', id || '.01', '', "
                               "case when ibpstype = '111' then 20 else 23 end from %1")
                    .arg(names[0], names[1]));
    }

    // Only the Reply call is timed; the inserts above are not.
    QElapsedTimer timer;
    timer.start();
    const QString xml = XmlPart(Reply(Request710(QStringLiteral("2013-01-05")), QStringLiteral("711")));
    const qint64 elapsed = timer.elapsed();

    // Timing is the benchmark's business (bench/run.sh); here it is only shown.
    std::printf("711 over 100000 messages: %lld ms\n", elapsed);
    // All 100000 messages are counted, PR09 included.
    EXPECT_EQ(ElementText(xml, QStringLiteral("TtlPmt")), QStringLiteral("100000"));
    // 111 PR04: the ids that are even and not divisible by 3, 16,667 per
    // side, each message with its own amount id + 0.01.
    EXPECT_TRUE(xml.contains(QStringLiteral("<MT>hvps.111.001.01</MT><TxTpCd>A100</TxTpCd><SndgNbOfTxs>16667</SndgNbOfTxs>"
                                            "<SndgCtrlSum>CNY+416683500.67</SndgCtrlSum>")))
        << xml.left(3000).toStdString();
}

} // namespace
