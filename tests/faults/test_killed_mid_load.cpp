// The simulator is killed outright while messages pour in, then started
// again on the same database: a message is committed before it is answered.

#include "FaultFixture.h"

#include <atomic>
#include <csignal>

using namespace fault_test;

TEST_F(FaultTest, KilledMidLoadEveryConfirmedMessageIsStoredWholeAfterRestart)
{
    QString output;
    ASSERT_TRUE(simulator->Start(&output)) << output.toStdString();

    // The bank side kills the simulator the moment the 40th 990 is whole:
    // a message answered before it was committed would be caught open.
    const QStringList load = Identifiers(QStringLiteral("LOAD"), 1000);
    const pid_t pid = pid_t(simulator->ProcessId());
    std::atomic<int> confirmations{0};
    const TScopedFrameHook hook(bank, [&](const QByteArray &frame) {
        if (frame.mid(63, 3) == "990" && ++confirmations == 40)
            ::kill(pid, SIGKILL);
    });
    std::thread front([&] {
        TBankSender sender(listenPort);
        sender.Send(ListenerFrames(load)); // fails once the simulator is gone
    });
    const bool killed = WaitUntil([&] { return confirmations.load() >= 40; }, 40000);
    simulator->Kill(); // reaps it (and ends it, had the load never got that far)
    front.join();
    bank.SetFrameHook({});
    ASSERT_TRUE(killed) << "the load did not reach the bank side";
    // What was on its way to the bank side before the kill has been read.
    ASSERT_TRUE(WaitUntil([&] { return bank.OpenConnections() == 0; }, 10000));
    QSet<QString> confirmedIds = TReceiptTally(bank.Frames()).Answered(QStringLiteral("990"));
    confirmedIds &= QSet<QString>(load.cbegin(), load.cend());
    ASSERT_GE(confirmedIds.size(), 40);
    ASSERT_LT(confirmedIds.size(), load.size()) << "the kill came after the whole load";

    // Same database, new process: it starts and serves again.
    ASSERT_TRUE(simulator->Start(&output)) << output.toStdString();
    const QStringList after = Identifiers(QStringLiteral("RESTART"), 5);
    TBankSender sender(listenPort);
    ASSERT_TRUE(sender.Send(ListenerFrames(after)));
    ASSERT_TRUE(WaitUntil(
        [&] {
            const QSet<QString> answered = TReceiptTally(bank.Frames()).FullyAnswered();
            return answered.contains(QSet<QString>(after.cbegin(), after.cend()));
        },
        30000));

    // Every message the bank got a 990 for is stored with all its value rows,
    // and no stored message is missing any (a message is stored whole or not at all).
    EXPECT_EQ(CountNotStoredWhole(QStringList(confirmedIds.cbegin(), confirmedIds.cend()) + after), 0);
    const int valueRows = TemplateValueRows(QStringLiteral("121"));
    const QHash<QString, int> stored = DetailRowsById(QStringLiteral("rcvinfo"), QStringLiteral("rcvdetail"),
                                                      QStringLiteral("121"));
    for (auto it = stored.cbegin(); it != stored.cend(); ++it)
        EXPECT_EQ(it.value(), valueRows) << it.key().toStdString();
    EXPECT_GE(stored.size(), confirmedIds.size() + after.size());
    std::printf("[ killed   ] %lld of %lld messages confirmed before the kill, %lld stored\n",
                static_cast<long long>(confirmedIds.size()), static_cast<long long>(load.size()),
                static_cast<long long>(stored.size() - after.size()));
}
