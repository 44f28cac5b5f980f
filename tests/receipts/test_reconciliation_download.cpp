// Downloads: the 715 answering a 714 and the 725 answering a 724, one
// complete message per requested entry carrying the stored text in Base64.

#include "ReconciliationFixture.h"

#include "compose/uBase64.h"

using namespace reconciliation_test;

namespace {

// Builds a 714 or 724 download request. Each group is "side|msgId|type name", and sideElement
// names the side's element, either SndRcvTp or SndRcvIp. NbOfTxs is the number of groups.
QString DownloadRequest(const QString &mesgType, const QString &root, const QString &sideElement, const QStringList &groups)
{
    QString details;
    for (const QString &group : groups) {
        const QStringList parts = group.split(QLatin1Char('|'));
        details += QStringLiteral("<TxsDtls><%1>%2</%1><OrgnlGrpHdr><OrgnlMsgId>%3</OrgnlMsgId>"
                                  "<OrgnlInstgPty>313290000017</OrgnlInstgPty><OrgnlMT>%4</OrgnlMT></OrgnlGrpHdr></TxsDtls>")
                       .arg(sideElement, parts[0], parts[1], parts[2]);
    }
    // The MsgId ends in characters 6 and 7 of the type name. For example, "hvps.714.001.01" gives
    // "14", so the MsgId is 2013010500000714. left(4).toUpper() gives "HVPS" as the system of the
    // group header.
    const QString msgId = QStringLiteral("20130105000007") + mesgType.mid(6, 2);
    return Request(mesgType, msgId,
                   QStringLiteral("<%1>").arg(root) + GroupHeader(msgId, mesgType.left(4).toUpper())
                       + QStringLiteral("<Inf><NbOfTxs>%1</NbOfTxs>").arg(groups.size()) + details
                       + QStringLiteral("</Inf></%1>").arg(root));
}

// Returns the Cntt content of one message, Base64-decoded and read as UTF-8, so it can be compared
// with the stored text.
QString Decoded(const QString &message)
{
    return QString::fromUtf8(Base64Decode(ElementText(XmlPart(message), QStringLiteral("Cntt"))));
}

using Download = ReconciliationTest;

TEST_F(Download, A714AskingForTwoMessagesGetsTwoComplete715s)
{
    // The stored text includes a full header and non-ASCII characters. The decoded Cntt must match
    // it character for character.
    const QString sentByBank = HeaderBlock(kBank, QStringLiteral("290000000000"), QStringLiteral("hvps.111.001.01"),
                                           QStringLiteral("D1"))
                               + QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Document><Ustrd>汇款</Ustrd></Document>");
    const QString receivedByBank = QStringLiteral("{H:02 the second stored text, 付款}");
    // D1 is stored as Received and found by the SR00 entry. D2 is stored as Sent and found by the
    // SR01 entry.
    StoreMessage(TStore::Received, QStringLiteral("111"), QStringLiteral("D1"), QStringLiteral("PR04"), {}, QStringLiteral("02"),
                 kBank, kWorkDate, sentByBank);
    StoreMessage(TStore::Sent, QStringLiteral("112"), QStringLiteral("D2"), QStringLiteral("PR04"), {}, QStringLiteral("02"),
                 kBank, kWorkDate, receivedByBank);
    // The stored 714 gives the parties (fields 6 and 7).
    StoreMessage(TStore::Received, QStringLiteral("714"), QStringLiteral("2013010500000714"), QStringLiteral("99999"),
                 {{6, QStringLiteral("313290000017")}, {7, QStringLiteral("313290000025")}});

    const QString reply = Reply(DownloadRequest(QStringLiteral("hvps.714.001.01"), QStringLiteral("TxDwnldgReq"),
                                                QStringLiteral("SndRcvTp"),
                                                {QStringLiteral("SR00|D1|hvps.111.001.01"), QStringLiteral("SR01|D2|hvps.112.001.01")}),
                                QStringLiteral("715"));
    // One 715 is produced per requested entry, in request order. All of them arrive in one reply,
    // and the context keeps that same reply text.
    const QStringList messages = SplitMessages(reply);
    ASSERT_EQ(messages.size(), 2) << reply.toStdString();
    EXPECT_EQ(context.receiptText, reply);

    EXPECT_EQ(Decoded(messages[0]), sentByBank);
    EXPECT_EQ(Decoded(messages[1]), receivedByBank);
    for (const QString &message : messages) {
        const QString xml = XmlPart(message);
        EXPECT_TRUE(message.endsWith(QStringLiteral("</Document>")));
        // The sender at offset 5 is the node number padded to 14 characters. The receiver at
        // offset 23 is the requesting bank.
        EXPECT_EQ(message.mid(5, 14), QStringLiteral("290000000000  "));
        EXPECT_EQ(message.mid(23, 14), kBank);
        EXPECT_EQ(message.mid(58, 20), QStringLiteral("hvps.715.001.01     "));
        EXPECT_EQ(ElementText(xml, QStringLiteral("OrgnlMsgId")), QStringLiteral("2013010500000714"));
        EXPECT_EQ(ElementText(xml, QStringLiteral("PrcSts")), QStringLiteral("PR04"));
        // The instructed party comes from field 6 of the stored 714, and the original instructing
        // party from field 7.
        EXPECT_EQ(ElementText(xml, QStringLiteral("InstdDrctPty")), QStringLiteral("313290000017"));
        EXPECT_EQ(ElementText(xml, QStringLiteral("OrgnlInstgPty")), QStringLiteral("313290000025"));
        ExpectValidMessage(runtime, message, QStringLiteral("hvps.715.001.01"));
    }
    // Each message has its own identifier.
    EXPECT_NE(ElementText(XmlPart(messages[0]), QStringLiteral("MsgId")), ElementText(XmlPart(messages[1]), QStringLiteral("MsgId")));
}

TEST_F(Download, AMessageNotFoundIsAnsweredWithAnEmptyContent)
{
    // Stored for the bank, but as received by it: an SR00 request misses it.
    StoreMessage(TStore::Sent, QStringLiteral("111"), QStringLiteral("D1"), QStringLiteral("PR04"));
    // The entry is not found, but it still gets a whole 715, with empty Cntt.
    const QStringList messages = SplitMessages(Reply(DownloadRequest(QStringLiteral("hvps.714.001.01"), QStringLiteral("TxDwnldgReq"),
                                                                     QStringLiteral("SndRcvTp"), {QStringLiteral("SR00|D1|hvps.111.001.01")}),
                                                     QStringLiteral("715")));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(XmlPart(messages[0]).contains(QStringLiteral("<Cntt></Cntt>")));
}

TEST_F(Download, A724FindsItsEntriesOnlyUnderSndRcvIp)
{
    StoreMessage(TStore::Received, QStringLiteral("121"), QStringLiteral("B1"), QStringLiteral("PR04"), {}, QStringLiteral("03"),
                 kBank, kWorkDate, QStringLiteral("stored 121 text"));
    StoreMessage(TStore::Received, QStringLiteral("724"), QStringLiteral("2013010500000724"), QStringLiteral("99999"),
                 {{6, QStringLiteral("313290000017")}, {7, QStringLiteral("313290000025")}});
    const QStringList groups = {QStringLiteral("SR00|B1|beps.121.001.01")};

    // Under SndRcvTp the 724 finds nothing, and the whole reply is empty.
    EXPECT_EQ(Reply(DownloadRequest(QStringLiteral("beps.724.001.01"), QStringLiteral("TxDwnldReq"), QStringLiteral("SndRcvTp"), groups),
                    QStringLiteral("725")),
              QString());

    // The same entry asked under SndRcvIp finds B1 and yields exactly one 725.
    const QString reply = Reply(DownloadRequest(QStringLiteral("beps.724.001.01"), QStringLiteral("TxDwnldReq"),
                                                QStringLiteral("SndRcvIp"), groups),
                                QStringLiteral("725"));
    const QStringList messages = SplitMessages(reply);
    ASSERT_EQ(messages.size(), 1) << reply.toStdString();
    EXPECT_EQ(Decoded(messages[0]), QStringLiteral("stored 121 text"));
    // Sent by the bulk node of the simulated bank.
    EXPECT_EQ(messages[0].mid(5, 14), QStringLiteral("290100000000  "));
    EXPECT_EQ(messages[0].mid(58, 20), QStringLiteral("beps.725.001.01     "));
    ExpectValidMessage(runtime, messages[0], QStringLiteral("beps.725.001.01"));
}

} // namespace
