#include "TransportFixture.h"

#include "transport/uBase.h"

#include <QDir>

using namespace transport_test;

namespace {

class AgentServerTest : public TransportTest
{
protected:
    void SetUp() override
    {
        TransportTest::SetUp();
        ASSERT_TRUE(runtime.transport().StartAgentServer(0));
        SetServerRow(bank.port(), 0, runtime.transport().AgentServer().Port());
    }
};

} // namespace

TEST_F(AgentServerTest, AClientRoleHandSendReachesTheBankAndIsRecordedAsSent)
{
    Settings::SetAgentMode(0); // this copy now sends as a client-role copy would
    const QString text = XmlMessage(QStringLiteral("121"), QStringLiteral("CL1"), QStringLiteral("客户端附言"));
    EXPECT_TRUE(TBase().SendXml(text));
    EXPECT_EQ(shown(), QStringList{QStringLiteral("报文发送成功")});

    ASSERT_TRUE(bank.waitForFrames(1));
    EXPECT_EQ(bank.frames().at(0), QString(text).replace(QStringLiteral(">\r\n"), QStringLiteral(">")).toUtf8());
    ASSERT_TRUE(WaitFor([&] { return RowCount(QStringLiteral("select * from sndinfo where ibpsno='CL1'")) == 1; }));
    TRowSet rows;
    OpenQuery(QStringLiteral("select ibpshead,ibpsdetail from sndinfo where ibpsno='CL1'"), rows);
    EXPECT_TRUE(rows.value(0, QStringLiteral("ibpshead")).startsWith(QStringLiteral("{H:")));
    EXPECT_TRUE(rows.value(0, QStringLiteral("ibpsdetail")).contains(QStringLiteral("客户端附言")));
}

TEST_F(AgentServerTest, BadInputCostsOnlyItsOwnConnection)
{
    const int port = runtime.transport().AgentServer().Port();
    {   // "#FIN#" bodies are read and ignored; the next frame still goes.
        TBankClient client(port);
        client.write(AgentFrame("#FIN#") + AgentFrame("first"));
        ASSERT_TRUE(bank.waitForFrames(1));
        EXPECT_EQ(bank.frames().at(0), QByteArray("first"));
    }
    {   // A header that is no number: that connection is dropped.
        TBankClient client(port);
        client.write("0ABCDEFGH" + AgentFrame("lost"));
        EXPECT_TRUE(WaitFor([&] { return client.closedByPeer(); }));
    }
    {   // A peer that goes in the middle of a body.
        TBankClient client(port);
        client.write(QByteArray("000000100") + "short");
        client.close();
    }
    TBankClient client(port);
    client.write(AgentFrame("second"));
    ASSERT_TRUE(bank.waitForFrames(2));
    EXPECT_EQ(bank.frames().at(1), QByteArray("second"));
    EXPECT_EQ(bank.frames().size(), 2);

    const QString log = ActivityLog();
    EXPECT_TRUE(log.contains(QStringLiteral("代理服务：报文长度不是数字，断开该连接：ABCDEFGH")));
    EXPECT_TRUE(WaitFor([&] {
        return ActivityLog().contains(QStringLiteral("代理服务：报文未接收完整，连接已断开，未收到的字节数：95"));
    }));

    // Stopping with a connection still open ends every thread.
    const int threadsBefore = int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size());
    runtime.transport().StopAgentServer();
    EXPECT_FALSE(runtime.transport().AgentServer().IsRunning());
    // A thread that has been joined may linger a moment in /proc: let the
    // count settle before comparing.
    const auto threadsNow = [] {
        return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size());
    };
    WaitFor([&] { return threadsNow() < threadsBefore; });
    EXPECT_LT(threadsNow(), threadsBefore);
    EXPECT_TRUE(WaitFor([&] { return client.closedByPeer(); }));
}
