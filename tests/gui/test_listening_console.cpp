/*
 * Drives the listening console (TwLogin) against a temporary runtime in both roles. In the server
 * role, ticking the listen box opens the configured listen port and unticking closes it. In the
 * client role, the connect button probes the agent endpoint and reports through the runtime's
 * recorded messages. With the full runtime started and signed on, a thousand framed messages from
 * a bank-side thread are stored, answered and counted while the GUI thread keeps running. Each
 * test writes the serverinfo row, the config and the agent mode before building the console,
 * because title, visible controls and port are checked right after it is shown.
 */
#include "FaultFixture.h"
#include "GuiTestHelpers.h"
#include "TestRuntime.h"

#include "base/uSettings.h"
#include "data/uDM.h"
#include "gui/uEntry.h"
#include "gui/uLogin.h"
#include "gui/uMain.h"
#include "transport/uFrame.h"
#include "transport/uSocket.h"
#include "transport/uTransport.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using gui_test::WaitFor;

namespace {

// A free loopback port (the socket is closed again before it is used).
int FreePort()
{
    QString step;
    QString error;
    // Port 0 lets the system pick the port, backlog 1; step and error are not checked here.
    TSocket socket = ListenOn(0, 1, &step, &error);
    return LocalPort(socket.fd());
}

// Builds CRLF-separated config lines with the role filled in, e.g. ConfigLines(1) contains
// "agentmode=1", the server role these tests pair with Settings::SetAgentMode(1).
QString ConfigLines(int agentMode)
{
    return QStringLiteral("configini=1\r\nagentmode=%1\r\nlocalcode=QUELLMARCENTRE\r\nProfile=SHA\r\n"
                          "database=quellmar.db\r\n")
        .arg(agentMode);
}

} // namespace

TEST(ListeningConsole, ServerRoleListensAndStopsAnyNumberOfTimes)
{
    TestRuntime runtime;
    const int listenPort = FreePort();
    // The placeholders bind in order: the chosen listen port, then a second free port as the agent
    // port; serverport=1 is never connected to in this test.
    ExecSql(QStringLiteral("update serverinfo set serverip='127.0.0.1', serverport=1, serverlistenport=?, "
                           "agentip='127.0.0.1', agentport=?"),
            {listenPort, FreePort()});
    runtime.writeConfig(ConfigLines(1));
    // Mode 1 selects the server role, so the console shows the listen box and hides btnCon, as the
    // checks below expect.
    Settings::SetAgentMode(1);
    TwLogin console(nullptr, true);
    console.show();
    EXPECT_EQ(console.windowTitle(), QStringLiteral("服务端监听连接"));
    EXPECT_EQ(console.height(), 268);
    EXPECT_FALSE(console.btnCon->isVisible());
    EXPECT_TRUE(console.cbListen->isVisible());
    EXPECT_TRUE(console.cbConnect->isVisible());

    // Three rounds show a stopped listener can be opened again; each round must see exactly the
    // listen port, then no listening port at all.
    for (int round = 0; round < 3; ++round) {
        console.cbListen->click();
        EXPECT_TRUE(WaitFor([&] { return ListeningPorts() == QList<int>{listenPort}; })) << round;
        console.cbListen->click();
        EXPECT_TRUE(WaitFor([&] { return ListeningPorts().isEmpty(); })) << round;
    }
    // Closing only hides it.
    console.close();
    EXPECT_FALSE(console.isVisible());
    WaitForConsoleWork();
}

TEST(ListeningConsole, ClientRoleTestsTheAgentEndpoint)
{
    TestRuntime runtime;
    QString step;
    QString error;
    // The test's own listener plays the agent endpoint, backlog 4; its system-chosen port is
    // written to serverinfo before the console reads it.
    TSocket agent = ListenOn(0, 4, &step, &error);
    const int agentPort = LocalPort(agent.fd());
    ExecSql(QStringLiteral("update serverinfo set agentip='127.0.0.1', agentport=?"), {agentPort});
    Settings::SetAgentMode(0);
    TwLogin console(nullptr, true);
    console.show();
    EXPECT_EQ(console.windowTitle(), QStringLiteral("客户端连接"));
    // The port field must show the agent port taken from serverinfo, not a listen port.
    EXPECT_EQ(console.findChild<QLineEdit *>("edtServerPort")->text(), QString::number(agentPort));
    EXPECT_FALSE(console.cbListen->isVisible());

    console.btnCon->click();
    // ASSERT ends the test if no message is recorded before WaitFor gives up, so the exact
    // comparison below never runs on an empty list.
    ASSERT_TRUE(WaitFor([&] { return !runtime.interaction().shown().isEmpty(); }));
    EXPECT_EQ(runtime.interaction().shown(), QStringList{"连接主机成功"});
    EXPECT_FALSE(console.isVisible()); // success closes it

    // Closing the agent listener makes the second attempt fail; on failure the console stays open,
    // unlike the success case.
    agent.close();
    runtime.interaction().clear();
    console.show();
    console.btnCon->click();
    ASSERT_TRUE(WaitFor([&] { return !runtime.interaction().shown().isEmpty(); }));
    EXPECT_TRUE(runtime.interaction().shown().first().startsWith(QStringLiteral("连接主机失败,错误描述:")))
        << runtime.interaction().shown().first().toStdString();
    EXPECT_TRUE(console.isVisible());
    WaitForConsoleWork();
}

// The desktop's start in the server role, signed on, with the console's two
// boxes ticked: a thousand messages from the bank side are all stored and
// answered while the GUI thread keeps turning, and the console counts them.
TEST(ListeningConsole, AThousandMessagesAreStoredAnsweredAndCounted)
{
    TestRuntime runtime;
    // The bank endpoint's port becomes serverport, so the receipts the runtime sends out are
    // counted by the bank object.
    fault_test::TBankEndpoint bank;
    const int listenPort = FreePort();
    const int agentPort = FreePort();
    ExecSql(QStringLiteral("update serverinfo set serverip='127.0.0.1', serverport=?, serverlistenport=?, "
                           "agentip='127.0.0.1', agentport=?"),
            {bank.Port(), listenPort, agentPort});
    runtime.writeConfig(ConfigLines(1));
    QString saveError;
    // Receipt settings are saved before Start so the runtime answers incoming messages; the error
    // text is printed if saving fails.
    ASSERT_TRUE(fault_test::SaveLoadTestReceiptSettings(&saveError)) << saveError.toStdString();
    fault_test::TMessageMaker maker(runtime.path(QStringLiteral("quellmar.ini")));
    ASSERT_TRUE(maker.Valid());

    TfrmMain window;
    window.show();
    TwLogin *console = nullptr;
    TRuntime::TStartOptions options;
    // Start calls this hook once the server table is loaded, which creates the console inside
    // Start; ASSERT_NE below checks the hook actually ran.
    options.serverTableLoaded = [&] {
        console = new TwLogin(&window, false);
        console->show();
    };
    options.refreshStatusBar = [&] { window.RefreshStatusBar(); };
    ASSERT_TRUE(runtime.runtime().Start(options)) << runtime.runtime().Failure().toStdString();
    ASSERT_NE(console, nullptr);

    TfrmEntry entry(&window);
    entry.show();
    entry.edtUserName->setText(QStringLiteral("admin"));
    entry.edtPassword->setText(QStringLiteral("admin"));
    entry.Button1->click();
    ASSERT_TRUE(Settings::SignedOn());

    // The connect box is ticked before the listen box, and the test waits until only the listen
    // port is listening before any frame is sent.
    console->cbConnect->click();
    console->cbListen->click();
    ASSERT_TRUE(WaitFor([&] { return ListeningPorts() == QList<int>{listenPort}; }));

    // Each message gets an identifier built from "GUILOAD" and its index, which the database query
    // below matches by prefix; 3 * count, i.e. 3000, receipts are expected for 1000 messages.
    const int count = 1000;
    QByteArray frames;
    for (int i = 0; i < count; ++i)
        frames += ListenerFrame(maker.Body(fault_test::TMessageMaker::Identifier(QStringLiteral("GUILOAD"), i)));
    std::atomic<bool> sent{false};
    std::thread bankSide([&] {
        fault_test::TBankSender sender(listenPort);
        // The sender thread writes sent itself; it then holds the connection until the bank has
        // 3000 frames or 120000 ms pass.
        sent = sender.Send(frames);
        // The bank keeps its connection until everything is answered.
        fault_test::WaitUntil([&] { return bank.FrameCount() >= 3 * count; }, 120000);
    });

    // The GUI thread keeps turning while the transport works: the longest
    // gap between two ticks of a 20 ms timer stays short.
    QElapsedTimer sinceTick;
    sinceTick.start();
    qint64 longestGap = 0;
    QTimer ticker;
    // Each tick records the longest time since the previous one; with a 20 ms interval, a gap near
    // 2000 ms would mean the GUI thread was blocked.
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longestGap = qMax(longestGap, sinceTick.restart());
    });
    ticker.start(20);
    const bool counted = WaitFor(
        [&] { return console->ReceivedCount() == count && console->ReceiptsSentCount() == 3 * count; }, 120000);
    ticker.stop();
    // The thread is joined before sent is read, so its final value is the one checked.
    bankSide.join();
    EXPECT_TRUE(sent);
    EXPECT_TRUE(counted) << console->ReceivedCount() << " received, " << console->ReceiptsSentCount() << " sent";
    EXPECT_LT(longestGap, 2000);

    TRowSet stored;
    // Counting distinct ibpsno of type 121 with the GUILOAD prefix must give 1000, so a message
    // stored twice would not raise the count.
    OpenQuery(QStringLiteral("select count(distinct ibpsno) from rcvinfo where ibpstype='121' and ibpsno like 'GUILOAD%'"),
              stored);
    EXPECT_EQ(stored.firstValue().toInt(), count);
    const fault_test::TReceiptTally tally(bank.Frames());
    EXPECT_EQ(tally.FullyAnswered().size(), count);
    EXPECT_EQ(console->findChild<QLabel *>("lblReceived")->text(), QStringLiteral("已接收报文：1000"));
    EXPECT_EQ(console->findChild<QLabel *>("lblReceiptsSent")->text(), QStringLiteral("已发送回执：3000"));

    // Boxes are unticked in the reverse order of ticking before the runtime is stopped.
    console->cbListen->click();
    console->cbConnect->click();
    WaitForConsoleWork();
    runtime.runtime().Stop();
}
