// Client-role copies relaying through the server-role copy's agent port all
// at once, while the listener's receipts go out too: the shared participant
// connection must carry every frame whole.

#include "FaultFixture.h"

#include "base/uSettings.h"
#include "transport/uBase.h"
#include "transport/uTransport.h"

#include <QElapsedTimer>

#include <atomic>

using namespace fault_test;

namespace {

// Messages per sender; QUELLMAR_FAULT_RELAY_PER_SENDER=500 gives the full
// 10,000 of the load case (too long for the suite on two cores).
int MessagesPerSender()
{
    bool ok = false;
    const int configured = qEnvironmentVariableIntValue("QUELLMAR_FAULT_RELAY_PER_SENDER", &ok);
    return ok && configured > 0 ? configured : 40;
}

} // namespace

TEST_F(FaultTest, TwentyClientRoleSendersRelayThroughTheAgentPortWithoutInterleaving)
{
    QString output;
    ASSERT_TRUE(simulator->Start(&output)) << output.toStdString();

    // This process plays the client-role copies: SendOnce to row 0's agent
    // address and AgentPort, one fresh connection per message.
    Settings::SetAgentMode(0);
    ASSERT_TRUE(LoadServers());
    ASSERT_EQ(Settings::AgentPort(), agentPort);

    const int senders = 20;
    const int perSender = MessagesPerSender();
    const int total = senders * perSender;
    QHash<QString, QByteArray> expected; // identifier -> body as the bank must see it
    std::vector<QList<QByteArray>> outgoing(senders);
    for (int s = 0; s < senders; ++s) {
        for (const QString &identifier : Identifiers(QStringLiteral("RELAY%1N").arg(s, 2, 10, QLatin1Char('0')), perSender)) {
            outgoing[s].append(maker->Body(identifier, QStringLiteral("{R:")));
            expected.insert(identifier, maker->Body(identifier, QStringLiteral("{H:")));
        }
    }

    // Meanwhile the bank's front-end sends to the listener, so receipts from
    // the processing thread share the participant connection with the relays.
    const QStringList direct = Identifiers(QStringLiteral("DIRECT"), 40);
    const qsizetype receiptCount = 3 * direct.size();

    QElapsedTimer timer;
    timer.start();
    std::vector<std::thread> threads;
    for (int s = 0; s < senders; ++s) {
        threads.emplace_back([&, s] {
            TBase client;
            for (const QByteArray &body : outgoing[s])
                client.SendOnce(body, 0, true);
        });
    }
    TBankSender front(listenPort);
    EXPECT_TRUE(front.Send(ListenerFrames(direct)));
    for (std::thread &thread : threads)
        thread.join();
    EXPECT_EQ(runtime.interaction().shown().count(QStringLiteral("报文发送成功")), total);

    const bool allArrived =
        WaitUntil([&] { return bank.FrameCount() >= total + receiptCount; }, qMax(55000, total * 60));
    std::printf("[ relay    ] %d messages from %d senders relayed in %lld ms\n", total, senders,
                static_cast<long long>(timer.elapsed()));
    ASSERT_TRUE(allArrived) << bank.FrameCount() << " of " << total + receiptCount << " frames";

    // Every relayed frame whole and as sent ("{R:" made "{H:"), every
    // identifier once; every receipt whole.
    QHash<QString, int> seen;
    QList<QByteArray> receipts;
    int wrong = 0;
    for (const QByteArray &frame : bank.Frames()) {
        if (frame.mid(63, 3) != "121") {
            receipts.append(frame);
            continue;
        }
        const QString identifier = QString::fromLatin1(frame.mid(78, 20)).trimmed();
        ++seen[identifier];
        if (expected.value(identifier) != frame && ++wrong <= 3)
            ADD_FAILURE() << "frame not as sent: " << frame.left(200).toStdString();
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(bank.FrameCount(), total + receiptCount);
    EXPECT_EQ(bank.BrokenFrames(), 0);
    EXPECT_EQ(seen.size(), total);
    for (auto it = seen.cbegin(); it != seen.cend(); ++it)
        EXPECT_EQ(it.value(), 1) << it.key().toStdString();
    const TReceiptTally tally(receipts);
    EXPECT_EQ(receipts.size(), receiptCount);
    EXPECT_EQ(tally.FullyAnswered(), QSet<QString>(direct.cbegin(), direct.cend()));

    // All stored as sent, with "{H:" in the stored header.
    EXPECT_EQ(CountNotStoredWhole(expected.keys(), QStringLiteral("sndinfo"), QStringLiteral("snddetail")), 0);
    EXPECT_EQ(RowCount(QStringLiteral("select * from sndinfo where ibpstype='121' and ibpshead like '{H:%'")), total);
}
