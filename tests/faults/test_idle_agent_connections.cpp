// Idle connections to the agent port, opened in their thousands, must not
// take the program down nor keep client-role copies or the bank side out.

#include "FaultFixture.h"

#include "transport/uFrame.h"

#include <QDir>
#include <QThread>

#include <sys/resource.h>

using namespace fault_test;

namespace {

// Lets this process hold as many sockets as the test opens.
bool RaiseDescriptorLimit(rlim_t wanted)
{
    rlimit limit = {};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return false;
    if (limit.rlim_cur >= wanted)
        return true;
    limit.rlim_cur = qMin(wanted, limit.rlim_max);
    return ::setrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur >= wanted;
}

int OpenDescriptors(qint64 pid)
{
    return int(QDir(QStringLiteral("/proc/%1/fd").arg(pid)).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size());
}

} // namespace

TEST_F(FaultTest, TwoThousandIdleAgentConnectionsLeaveTheListenerAndTheAgentPortServing)
{
    QString output;
    ASSERT_TRUE(simulator->Start(&output)) << output.toStdString();
    if (!RaiseDescriptorLimit(2200))
        GTEST_SKIP() << "this process may not open 2,000 sockets";

    std::vector<TSocket> idle;
    idle.reserve(2000);
    QString error;
    for (int i = 0; i < 2000; ++i) {
        // In small bursts, as fast as the listen queue of 30 takes them
        // (a full queue drops the next SYN for a second).
        if (i % 25 == 0)
            QThread::msleep(30);
        TSocket socket = ConnectTo(QStringLiteral("127.0.0.1"), agentPort, &error, 5000);
        ASSERT_TRUE(socket.valid()) << "connection " << i << ": " << error.toStdString();
        idle.push_back(std::move(socket));
    }
    // The simulator holds a bounded number of them, not one thread each.
    EXPECT_LT(OpenDescriptors(simulator->ProcessId()), 400);

    // The bank's front-end is still served on the listener…
    const QStringList direct = Identifiers(QStringLiteral("IDLEDIRECT"), 5);
    TBankSender front(listenPort);
    ASSERT_TRUE(front.Send(ListenerFrames(direct)));
    EXPECT_TRUE(WaitUntil(
        [&] { return TReceiptTally(bank.Frames()).FullyAnswered().contains(QSet<QString>(direct.cbegin(), direct.cend())); },
        30000));

    // …and a client-role copy still gets its message through the agent port.
    const QString relayed = TMessageMaker::Identifier(QStringLiteral("IDLERELAY"), 1);
    TSocket copy = ConnectTo(QStringLiteral("127.0.0.1"), agentPort, &error, 5000);
    ASSERT_TRUE(copy.valid()) << error.toStdString();
    const QByteArray frame = AgentFrame(maker->Body(relayed, QStringLiteral("{R:")));
    ASSERT_TRUE(SendAll(copy.fd(), frame.constData(), frame.size(), &error, 5000)) << error.toStdString();
    copy.close();
    const QByteArray expected = maker->Body(relayed, QStringLiteral("{H:"));
    EXPECT_TRUE(WaitUntil([&] { return bank.Frames().contains(expected); }, 30000));
    EXPECT_TRUE(ActivityLog().contains(QStringLiteral("代理服务连接数已达上限")));
}
