// The bank side's receiving endpoint accepts the simulator's connection and
// then stops reading: writes time out instead of holding the program, a
// stop signal still ends it at once, and once the endpoint reads again the
// messages that follow are answered without a restart.

#include "FaultFixture.h"

#include <QElapsedTimer>

#include <csignal>

using namespace fault_test;

namespace {

const QString kTimedOut = QStringLiteral("发送报文内容时，写入端口报错，错误描述：写入超时");

} // namespace

TEST_F(FaultTest, StalledEndpointTimesOutWritesAndAStopSignalEndsTheProgramWithinTwoSeconds)
{
    WriteConfig(QStringLiteral("writetimeout=1\r\n"));
    bank.ShrinkReceiveBuffer();
    bank.SetStalled(true);
    QString output;
    ASSERT_TRUE(simulator->Start(&output)) << output.toStdString();

    const QStringList load = Identifiers(QStringLiteral("STALL"), 3000);
    std::thread front([&] {
        TBankSender sender(listenPort);
        sender.Send(ListenerFrames(load)); // blocks once the simulator stops reading; fails when it ends
    });
    ASSERT_TRUE(WaitUntil([&] { return ActivityLog().contains(kTimedOut); }, 60000))
        << "no write timed out";

    QElapsedTimer stopping;
    stopping.start();
    ASSERT_TRUE(simulator->Terminate());
    std::printf("[ stalled  ] SIGTERM with a stalled bank endpoint: ended in %lld ms\n",
                static_cast<long long>(stopping.elapsed()));
    EXPECT_LT(stopping.elapsed(), 2000);
    front.join();

    // What the simulator managed to write before the stall reaches the bank
    // now: every message the bank got a 990 for is stored whole, and so is
    // every message stored at all.
    bank.SetStalled(false);
    ASSERT_TRUE(WaitUntil([&] { return bank.OpenConnections() == 0; }, 10000));
    const QSet<QString> confirmed = TReceiptTally(bank.Frames()).Answered(QStringLiteral("990"));
    EXPECT_EQ(CountNotStoredWhole(QStringList(confirmed.cbegin(), confirmed.cend())), 0);
    const int valueRows = TemplateValueRows(QStringLiteral("121"));
    const QHash<QString, int> stored =
        DetailRowsById(QStringLiteral("rcvinfo"), QStringLiteral("rcvdetail"), QStringLiteral("121"));
    EXPECT_FALSE(stored.isEmpty());
    for (auto it = stored.cbegin(); it != stored.cend(); ++it)
        EXPECT_EQ(it.value(), valueRows) << it.key().toStdString();
}

TEST_F(FaultTest, EndpointThatReadsAgainAfterAStallGetsTheReceiptsOfWhatFollows)
{
    WriteConfig(QStringLiteral("writetimeout=1\r\n"));
    bank.ShrinkReceiveBuffer();
    bank.SetStalled(true);
    QString output;
    ASSERT_TRUE(simulator->Start(&output)) << output.toStdString();

    TBankSender sender(listenPort);
    const QStringList before = Identifiers(QStringLiteral("BEFORE"), 1500);
    std::thread front([&] { sender.Send(ListenerFrames(before)); });
    ASSERT_TRUE(WaitUntil([&] { return ActivityLog().contains(kTimedOut); }, 60000))
        << "no write timed out";

    bank.SetStalled(false);
    front.join();
    const QStringList after = Identifiers(QStringLiteral("AFTER"), 20);
    ASSERT_TRUE(sender.Send(ListenerFrames(after)));
    const QSet<QString> wanted(after.cbegin(), after.cend());
    EXPECT_TRUE(WaitUntil([&] { return TReceiptTally(bank.Frames()).FullyAnswered().contains(wanted); }, 60000))
        << TReceiptTally(bank.Frames()).FullyAnswered().intersect(wanted).size() << " of 20 answered";
    EXPECT_EQ(CountNotStoredWhole(after), 0);
}
