// The bank side's receiving endpoint goes away while its front-end keeps
// sending, then comes back on the same port.

#include "FaultFixture.h"

using namespace fault_test;

TEST_F(FaultTest, ReceivingEndpointDownMessagesAreStillStoredFailedReceiptsLoggedLaterOnesDelivered)
{
    QString output;
    ASSERT_TRUE(simulator->Start(&output)) << output.toStdString();
    TBankSender sender(listenPort);
    const QString kReceiptConnectFailed = QStringLiteral("连接主机失败，错误描述：");

    // Up: answered as usual.
    const QStringList before = Identifiers(QStringLiteral("UP"), 10);
    ASSERT_TRUE(sender.Send(ListenerFrames(before)));
    ASSERT_TRUE(WaitUntil([&] { return bank.FrameCount() >= 3 * before.size(); }, 30000));
    EXPECT_EQ(ActivityLog().count(kReceiptConnectFailed), 0);

    // Down: every message is stored, every receipt's failure is logged.
    bank.GoDown();
    const QStringList during = Identifiers(QStringLiteral("DOWN"), 20);
    ASSERT_TRUE(sender.Send(ListenerFrames(during)));
    const int answersSoFar = before.size() + during.size();
    ASSERT_TRUE(WaitUntil([&] { return ActivityLog().count(QStringLiteral("报文回执处理完成")) >= answersSoFar; },
                          40000));
    EXPECT_EQ(CountNotStoredWhole(before + during), 0);
    // 990, 900 and 603 of each message could not be delivered.
    EXPECT_GE(ActivityLog().count(kReceiptConnectFailed), 3 * during.size());

    // Back up on the same port: the next receipts go out.
    bank.ComeUp();
    const QStringList after = Identifiers(QStringLiteral("BACK"), 10);
    ASSERT_TRUE(sender.Send(ListenerFrames(after)));
    ASSERT_TRUE(WaitUntil([&] { return TReceiptTally(bank.Frames()).FullyAnswered().size() >= before.size() + after.size(); },
                          30000));

    const TReceiptTally receipts(bank.Frames());
    for (const QString &identifier : before + after)
        EXPECT_TRUE(receipts.FullyAnswered().contains(identifier)) << identifier.toStdString();
    // Receipts that failed are not sent again later.
    for (const QString &identifier : during)
        EXPECT_EQ(receipts.Count(QStringLiteral("990"), identifier), 0) << identifier.toStdString();
    EXPECT_EQ(bank.FrameCount(), 3 * (before.size() + after.size()));
    EXPECT_EQ(bank.BrokenFrames(), 0);
    EXPECT_EQ(CountNotStoredWhole(before + during + after), 0);
}
