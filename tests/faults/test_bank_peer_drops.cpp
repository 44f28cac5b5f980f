// The bank side drops its connection to the listener in the middle of a
// frame while messages are still queued, then connects again.

#include "FaultFixture.h"

#include "transport/uFrame.h"

using namespace fault_test;

TEST_F(FaultTest, BankPeerDroppingMidFrameLosesNoWholeMessageAndIsServedAgain)
{
    QString output;
    ASSERT_TRUE(simulator->Start(&output)) << output.toStdString();

    // Each connection writes its whole frames in one burst, then the first
    // bytes of one more frame, and drops (cut 0: closes cleanly).
    struct Connection
    {
        QString prefix;
        int whole;
        int cut; // bytes of the next frame written before the drop
    };
    const Connection connections[] = {
        {QStringLiteral("DROPBODY"), 60, 700}, // inside the body
        {QStringLiteral("DROPHEAD"), 30, 5},   // inside the 8-digit header
        {QStringLiteral("AFTER"), 30, 0},
    };

    QStringList whole;
    QStringList cutOff;
    for (const Connection &connection : connections) {
        const QStringList identifiers = Identifiers(connection.prefix, connection.whole);
        whole += identifiers;
        QByteArray bytes = ListenerFrames(identifiers);
        if (connection.cut > 0) {
            const QString identifier = TMessageMaker::Identifier(connection.prefix + QStringLiteral("CUT"), 0);
            cutOff.append(identifier);
            bytes += ListenerFrame(maker->Body(identifier)).left(connection.cut);
        }
        TBankSender sender(listenPort);
        ASSERT_TRUE(sender.Send(bytes));
        sender.Close(); // while the simulator is still busy with the burst
    }

    const qsizetype expected = 3 * whole.size(); // 990, 900 and 603 each
    ASSERT_TRUE(WaitUntil([&] { return bank.FrameCount() >= expected; }, 50000))
        << bank.FrameCount() << " of " << expected << " receipts";

    const TReceiptTally receipts(bank.Frames());
    for (const QString &identifier : whole)
        for (const char *type : {"990", "900", "603"})
            EXPECT_EQ(receipts.Count(QLatin1String(type), identifier), 1) << type << " " << identifier.toStdString();
    EXPECT_EQ(bank.FrameCount(), expected);
    EXPECT_EQ(bank.BrokenFrames(), 0);
    EXPECT_EQ(CountNotStoredWhole(whole), 0);

    // The cut-off frames are neither stored nor answered.
    for (const QString &identifier : cutOff) {
        EXPECT_EQ(RowCount(QStringLiteral("select * from rcvinfo where ibpsno=?"), {identifier}), 0);
        EXPECT_EQ(receipts.Count(QStringLiteral("990"), identifier), 0);
    }
    EXPECT_EQ(RowCount(QStringLiteral("select * from rcvinfo")), whole.size());

    const QString log = ActivityLog();
    const qsizetype missing = maker->Body(cutOff.first()).size() - (700 - 8);
    EXPECT_TRUE(log.contains(QStringLiteral("0 - 报文未接收完整，连接已断开，未收到的字节数：") + QString::number(missing)));
    EXPECT_TRUE(log.contains(QStringLiteral("0 - 报文长度未接收完整，连接已断开")));
    EXPECT_EQ(log.count(QStringLiteral("0 - 重新连接成功等待接收报文...")), 2);
}
