/*
 * Tests how TBase sends frames to the fixture's fake bank. The cases cover encodings and
 * line-break stripping per message kind, how connection failures are reported, reopening a
 * connection the bank closed, receipt marker swaps by role, whole frames under concurrent and
 * held-back sends, send latency, and how LoadServers picks rows by role. Each test drives TBase
 * calls, waits on bank.waitForFrames, then compares the bank's recorded frames, the texts captured
 * by shown(), the activity log or sndinfo row counts. Settings::SetAgentMode switches role: 1 is
 * the server role, which talks to the bank directly, and 0 is the client role, which hands texts
 * to an agent server.
 */
#include "TransportFixture.h"

#include "transport/uBase.h"
#include "transport/uParticipantConnection.h"
#include "transport/uSocket.h"

#include <QElapsedTimer>

#include <algorithm>
#include <iterator>
#include <limits>

using namespace transport_test;

namespace {

class Send : public TransportTest
{
protected:
    // A port on 127.0.0.1 that refuses connections: bound, never listening.
    int RefusingPort()
    {
        // Binds port 0 so the system picks a port and reads the number back, then closes the
        // socket so nothing is left on that port to accept. The step and error outputs are not
        // checked.
        QString step;
        QString error;
        m_refuser = ListenOn(0, 1, &step, &error);
        const int port = LocalPort(m_refuser.fd());
        m_refuser.close();
        return port;
    }

private:
    TSocket m_refuser;
};

// Builds the expected wire form of a text: each ">" followed by CR LF loses the line break, then
// the result is encoded as UTF-8, so "<a>\r\n<b>" becomes "<a><b>".
QByteArray withoutBreaksAfterTags(const QString &text)
{
    return QString(text).replace(QStringLiteral(">\r\n"), QStringLiteral(">")).toUtf8();
}

} // namespace

TEST_F(Send, HandSendsInTheServerRoleGoToTheBankInTheirEncoding)
{
    const QString xml = XmlMessage(QStringLiteral("121"), QStringLiteral("H1"), QStringLiteral("附言"));
    const QString cmt = QStringLiteral("{1:F1CMT100}{2:付款人>\r\n名称}");
    TBase base;
    EXPECT_TRUE(base.SendXml(xml));
    EXPECT_TRUE(base.SendCmt(cmt));
    EXPECT_TRUE(base.SendPkg(QStringLiteral("包")));
    // XML leaves in UTF-8, while the CMT and package texts leave in GBK. The CMT also loses its
    // break after ">", and each send shows the same success text.
    ASSERT_TRUE(bank.waitForFrames(3));
    EXPECT_EQ(bank.frames().at(0), withoutBreaksAfterTags(xml));
    EXPECT_EQ(bank.frames().at(1), Gbk::encode(QStringLiteral("{1:F1CMT100}{2:付款人>名称}")));
    EXPECT_EQ(bank.frames().at(2), Gbk::encode(QStringLiteral("包")));
    EXPECT_EQ(shown(), QStringList(3, QStringLiteral("报文发送成功")));
    // Hand sends of the server role are not recorded.
    EXPECT_EQ(RowCount(QStringLiteral("select * from sndinfo")), 0);
    // All three frames travel over a single connection to the bank.
    EXPECT_EQ(bank.connectionCount(), 1);
}

TEST_F(Send, RefusedEndpointsAreReportedAndNeverAsSuccess)
{
    const int refusing = RefusingPort();
    struct Case
    {
        int agentMode;
        int serverPort;
        int agentPort;
    };
    // Case one is the server role with a refusing bank port. Case two is the client role with a
    // reachable bank but a refusing agent port, so the failure comes from the hop to the agent
    // server. Both sends must return false and show exactly one connection-failure text.
    for (const Case &c : {Case{1, refusing, 0}, Case{0, bank.port(), refusing}}) {
        Settings::SetAgentMode(c.agentMode);
        SetServerRow(c.serverPort, 0, c.agentPort);
        clearShown();
        TBase base;
        EXPECT_FALSE(base.SendXml(XmlMessage(QStringLiteral("121"), QStringLiteral("F1"))));
        ASSERT_EQ(shown().size(), 1) << "role " << c.agentMode;
        EXPECT_TRUE(shown().first().startsWith(QStringLiteral("连接主机失败,错误描述:"))) << shown().first().toStdString();
    }
    // Receipts and relays only log.
    Settings::SetAgentMode(1);
    SetServerRow(refusing, 0, 0);
    clearShown();
    TBase().SendReceipt(XmlMessage(QStringLiteral("990"), QStringLiteral("F2")));
    TBase().ForwardToParticipant(XmlMessage(QStringLiteral("990"), QStringLiteral("F3")).toUtf8(), false);
    // Receipt and relay failures show nothing. The log must hold the failure text in both its
    // full-width and its ASCII punctuation forms.
    EXPECT_TRUE(shown().isEmpty());
    const QString log = ActivityLog();
    EXPECT_TRUE(log.contains(QStringLiteral("连接主机失败，错误描述：")));
    EXPECT_TRUE(log.contains(QStringLiteral("连接主机失败,错误描述:")));
}

TEST_F(Send, AConnectionTheBankClosedIsReopenedForTheNextFrame)
{
    TBase().ForwardReceipt(XmlMessage(QStringLiteral("990"), QStringLiteral("A1")));
    ASSERT_TRUE(bank.waitForFrames(1));
    bank.dropConnections();
    const auto participant = ServerRows().first().participant;
    // Waits until the participant has noticed the close, so the next send reopens instead of
    // racing the drop.
    ASSERT_TRUE(WaitFor([&] { return !participant->IsOpen(); }));

    TBase().ForwardReceipt(XmlMessage(QStringLiteral("990"), QStringLiteral("A2")));
    EXPECT_TRUE(TBase().SendCmt(QStringLiteral("{1:A3}")));
    ASSERT_TRUE(bank.waitForFrames(3));
    EXPECT_TRUE(bank.frames().at(1).contains("A2"));
    // One reopen: A1 used the first connection, and A2 and A3 used a second one.
    EXPECT_EQ(bank.connectionCount(), 2);
}

TEST_F(Send, ReceiptsSwapTheirMarkerByRoleAndTheServerRoleRecordsThem)
{
    // Server role: "{R:" leaves as "{H:", in UTF-8, and the receipt is stored.
    const QString receipt = XmlMessage(QStringLiteral("121"), QStringLiteral("RC1"), QStringLiteral("回执"),
                                       QStringLiteral("{R:"));
    TBase().SendReceipt(receipt);
    ASSERT_TRUE(bank.waitForFrames(1));
    // The expected frame is the original text with the marker swapped and the breaks after tags
    // removed.
    EXPECT_EQ(bank.frames().at(0), withoutBreaksAfterTags(QString(receipt).replace(QStringLiteral("{R:"), QStringLiteral("{H:"))));
    EXPECT_EQ(RowCount(QStringLiteral("select * from sndinfo where ibpsno='RC1'")), 1);

    // Client role: "{H:" leaves as "{R:" towards the server-role copy, whose
    // agent server relays it to the bank as "{H:" again and records it.
    ASSERT_TRUE(runtime.transport().StartAgentServer(0));
    Settings::SetAgentMode(0);
    SetServerRow(bank.port(), 0, runtime.transport().AgentServer().Port());
    const QString clientReceipt = XmlMessage(QStringLiteral("121"), QStringLiteral("RC2"), QStringLiteral("回执"));
    TBase().SendReceipt(clientReceipt);
    ASSERT_TRUE(bank.waitForFrames(2));
    EXPECT_EQ(bank.frames().at(1), withoutBreaksAfterTags(clientReceipt));
    // The row is written on the agent server side after the relay, so it is polled.
    EXPECT_TRUE(WaitFor([&] { return RowCount(QStringLiteral("select * from sndinfo where ibpsno='RC2'")) == 1; }));
}

TEST_F(Send, FramesFromManyThreadsArriveWhole)
{
    constexpr int kThreads = 6;
    constexpr int kPerThread = 10;
    std::vector<std::unique_ptr<QThread>> threads;
    for (int t = 0; t < kThreads; ++t) {
        // Thread t sends frames of 30000 + 100t + i bytes, each byte 'a' + t; for t = 2 and i = 3
        // that is 30203 bytes of 'c'. Each thread's sizes stay inside its own 10-byte band.
        threads.emplace_back(QThread::create([t] {
            for (int i = 0; i < kPerThread; ++i)
                TBase().ForwardFirstGeneration(QByteArray(30000 + t * 100 + i, char('a' + t)));
        }));
        threads.back()->start();
    }
    ASSERT_TRUE(bank.waitForFrames(kThreads * kPerThread, 20000));
    for (auto &thread : threads)
        thread->wait();
    for (const QByteArray &frame : bank.frames()) {
        const int t = frame.at(0) - 'a';
        ASSERT_GE(t, 0);
        ASSERT_LT(t, kThreads);
        // Mixed letters or a size outside the band would mean two sends interleaved, or a frame
        // was split or merged.
        EXPECT_EQ(frame, QByteArray(frame.size(), char('a' + t)));
        EXPECT_GE(frame.size(), 30000 + t * 100);
        EXPECT_LT(frame.size(), 30000 + t * 100 + kPerThread);
    }
}

// Frames a batch holds back arrive whole and in order: at a release, with a
// send of another thread that is not held, or at the end of the hold.
TEST_F(Send, FramesHeldBackArriveWholeAndInOrder)
{
    // Frame n is 2500 + n bytes of 'a' + n mod 26, so frame 27 is 2527 bytes of 'b'; any swap or
    // merge shows in the size or the content.
    const auto frame = [](int n) { return QByteArray(2500 + n, char('a' + n % 26)); };
    {
        TSendsHeldBack held;
        for (int n = 0; n < 10; ++n)
            EXPECT_TRUE(TBase().ForwardFirstGeneration(frame(n)));
        TSendsHeldBack::Release();
        ASSERT_TRUE(bank.waitForFrames(10));
        for (int n = 10; n < 20; ++n)
            EXPECT_TRUE(TBase().ForwardFirstGeneration(frame(n)));
        // A hand send of another thread goes out at once, with what is held.
        std::unique_ptr<QThread> other(QThread::create([] { TBase().SendCmt(QStringLiteral("{1:F1CMT100}")); }));
        other->start();
        other->wait();
        // The ten held frames plus the other thread's CMT, which lands at index 20.
        ASSERT_TRUE(bank.waitForFrames(21));
        for (int n = 21; n < 30; ++n)
            EXPECT_TRUE(TBase().ForwardFirstGeneration(frame(n)));
    }
    // Frames 21 to 29 go out when held leaves scope; frame(20) itself is never sent.
    ASSERT_TRUE(bank.waitForFrames(30));
    const QList<QByteArray> frames = bank.frames();
    for (int n = 0; n < 30; ++n)
        EXPECT_EQ(frames.at(n), n == 20 ? QByteArray("{1:F1CMT100}") : frame(n)) << n;
    EXPECT_EQ(bank.connectionCount(), 1);
}

TEST_F(Send, AFrameLeavesWholeAtOnceWhateverItsPieces)
{
    // A frame's pieces but the last may ask the kernel to wait for more; a
    // frame that left its end waiting would arrive some 200 ms late every
    // time (the quickest of three tries tells it from a busy machine).
    const int sizes[] = {5, 992, 993, 2500, 20000};
    // Counts every frame across all sizes and attempts, 15 in all, and indexes the bank's list.
    int sent = 0;
    for (int i = 0; i < int(std::size(sizes)); ++i) {
        const QByteArray body(sizes[i], char('a' + i));
        qint64 quickest = std::numeric_limits<qint64>::max();
        for (int attempt = 0; attempt < 3; ++attempt) {
            QElapsedTimer clock;
            clock.start();
            ASSERT_TRUE(TBase().ForwardFirstGeneration(body));
            ASSERT_TRUE(bank.waitForFrames(++sent));
            quickest = std::min(quickest, clock.elapsed());
            EXPECT_EQ(bank.frames().at(sent - 1), body) << sizes[i];
        }
        EXPECT_LT(quickest, 150) << sizes[i];
    }
}

TEST_F(Send, LoadServersFollowsTheRole)
{
    // Rows go in out of orderno order (2, 1, 3) so the two roles can be told apart. The columns
    // are orderno, server IP, server port, listen port, agent IP and agent port.
    ExecSql(QStringLiteral("delete from serverinfo"));
    ExecSql(QStringLiteral("insert into serverinfo values(2,'10.0.0.2',7002,7012,'10.0.0.12',7102)"));
    ExecSql(QStringLiteral("insert into serverinfo values(1,'10.0.0.1',7001,7011,'10.0.0.11',7101)"));
    ExecSql(QStringLiteral("insert into serverinfo values(3,'10.0.0.3',7003,7013,'10.0.0.13',7103)"));

    Settings::SetAgentMode(1); // every row by orderno; the last row's agent port wins
    ASSERT_TRUE(LoadServers());
    QList<TServerInfo> rows = ServerRows();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows.at(0).serverIp, QStringLiteral("10.0.0.1"));
    EXPECT_EQ(rows.at(0).participant->Port(), 7001);
    EXPECT_EQ(rows.at(2).listenPort, 7013);
    EXPECT_EQ(Settings::AgentPort(), 7103);

    Settings::SetAgentMode(0); // the first row as stored
    ASSERT_TRUE(LoadServers());
    rows = ServerRows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.at(0).agentIp, QStringLiteral("10.0.0.12"));
    EXPECT_EQ(Settings::AgentPort(), 7102);

    ExecSql(QStringLiteral("delete from serverinfo"));
    // With the table empty, loading fails in either role and shows one role-specific text.
    for (const int mode : {1, 0}) {
        Settings::SetAgentMode(mode);
        clearShown();
        EXPECT_FALSE(LoadServers());
        EXPECT_EQ(shown(), QStringList{mode == 1 ? QStringLiteral("无任何息") : QStringLiteral("无任何信息")});
    }
}
