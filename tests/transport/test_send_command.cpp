// The program itself: "quellmar --send FILE" and "quellmar --headless" in the
// server role, run as separate processes against this test's database.

#include "TransportFixture.h"

#include "transport/uSocket.h"

#include <QDir>
#include <QProcess>

#include <csignal>

using namespace transport_test;

namespace {

// The program under test is the quellmar file in the directory named by QUELLMAR_BIN_DIR.
QString quellmarBinary()
{
    return QDir(qEnvironmentVariable("QUELLMAR_BIN_DIR")).filePath(QStringLiteral("quellmar"));
}

// A port nothing listens on right now.
int FreePort()
{
    // Binds port 0 so the system picks a port, then returns its number; step and error are not
    // checked.
    QString step;
    QString error;
    TSocket socket = ListenOn(0, 1, &step, &error);
    return LocalPort(socket.fd());
}

class Program : public TransportTest
{
protected:
    // Exit code and standard error text of one run of the program.
    struct Outcome
    {
        int exitCode = -1;
        QString stderrText;
    };

    // Writes content to message.txt in the runtime directory, truncating any earlier file, then
    // runs the program with --send on it and this test's config. Polls for exit for up to 20 s and
    // returns the exit code with stderr decoded as UTF-8.
    Outcome SendFile(const QByteArray &content)
    {
        QFile file(runtime.path(QStringLiteral("message.txt")));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        file.close();
        QProcess process;
        process.start(quellmarBinary(), {QStringLiteral("--send"), file.fileName(), QStringLiteral("--config"),
                                         runtime.path(QStringLiteral("quellmar.ini"))});
        // The relay runs on the agent server's threads meanwhile.
        EXPECT_TRUE(WaitFor([&] { return process.state() == QProcess::NotRunning; }, 20000));
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardError())};
    }
};

} // namespace

TEST_F(Program, SendHandsAFileToTheServerRoleCopyInTheClientRole)
{
    // Client role: the program hands the file to the agent server started here on a system-chosen
    // port, which relays it to the bank and records it.
    ASSERT_TRUE(runtime.transport().StartAgentServer(0));
    SetServerRow(bank.port(), 0, runtime.transport().AgentServer().Port());
    runtime.writeConfig(QStringLiteral("agentmode=0\r\ndatabase=quellmar.db\r\n"));

    const QString xml = XmlMessage(QStringLiteral("121"), QStringLiteral("FILE1"), QStringLiteral("文件附言"));
    Outcome outcome = SendFile(xml.toUtf8());
    EXPECT_EQ(outcome.exitCode, 0) << outcome.stderrText.toStdString();
    EXPECT_TRUE(outcome.stderrText.contains(QStringLiteral("报文发送成功")));
    // A CMT file in GBK travels in GBK.
    const QString cmt = QStringLiteral("{1:F1CMT100}{2:付款人}");
    // The file holds raw GBK bytes, and the bank must receive exactly those bytes.
    outcome = SendFile(Gbk::encode(cmt));
    EXPECT_EQ(outcome.exitCode, 0) << outcome.stderrText.toStdString();

    ASSERT_TRUE(bank.waitForFrames(2));
    // The XML reaches the bank with the breaks after tags removed, while the CMT arrives byte for
    // byte.
    EXPECT_EQ(bank.frames().at(0), QString(xml).replace(QStringLiteral(">\r\n"), QStringLiteral(">")).toUtf8());
    EXPECT_EQ(bank.frames().at(1), Gbk::encode(cmt));
    // The relay in this process writes the row, so it is polled.
    EXPECT_TRUE(WaitFor([&] { return RowCount(QStringLiteral("select * from sndinfo where ibpsno='FILE1'")) == 1; }));
}

TEST_F(Program, SendFailuresExitNonZeroWithAClearMessage)
{
    // The agent port comes from FreePort, so the client-role send finds no listener.
    SetServerRow(bank.port(), 0, FreePort()); // no agent server there
    runtime.writeConfig(QStringLiteral("agentmode=0\r\ndatabase=quellmar.db\r\n"));
    Outcome outcome = SendFile(XmlMessage(QStringLiteral("121"), QStringLiteral("NO")).toUtf8());
    EXPECT_NE(outcome.exitCode, 0);
    EXPECT_TRUE(outcome.stderrText.contains(QStringLiteral("连接主机失败,错误描述:"))) << outcome.stderrText.toStdString();
    EXPECT_FALSE(outcome.stderrText.contains(QStringLiteral("报文发送成功")));

    // A path that names no file must also exit non-zero, with a read-failure text on stderr.
    QProcess process;
    process.start(quellmarBinary(), {QStringLiteral("--send"), runtime.path(QStringLiteral("absent.txt")),
                                     QStringLiteral("--config"), runtime.path(QStringLiteral("quellmar.ini"))});
    ASSERT_TRUE(process.waitForFinished(20000));
    EXPECT_NE(process.exitCode(), 0);
    EXPECT_TRUE(QString::fromUtf8(process.readAllStandardError()).contains(QStringLiteral("无法读取报文文件")));
}

TEST_F(Program, HeadlessServerRoleReceivesStoresRelaysAndStopsOnSigterm)
{
    // Two ports from FreePort: listenPort for the bank-side listener and agentPort for client-role
    // copies.
    const int listenPort = FreePort();
    const int agentPort = FreePort();
    SetServerRow(bank.port(), listenPort, agentPort);
    runtime.writeConfig(QStringLiteral("agentmode=1\r\ndatabase=quellmar.db\r\n"));

    QProcess process;
    process.start(quellmarBinary(),
                  {QStringLiteral("--headless"), QStringLiteral("--config"), runtime.path(QStringLiteral("quellmar.ini"))});
    QString err;
    // stderr is added up across polls because each read drains it. The wait also stops if the
    // process exits, and the next assertion then fails with what it printed.
    ASSERT_TRUE(WaitFor([&] {
        err += QString::fromUtf8(process.readAllStandardError());
        return err.contains(QStringLiteral("已启动")) || process.state() == QProcess::NotRunning;
    }, 20000));
    ASSERT_TRUE(err.contains(QStringLiteral("已启动"))) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("连接后台成功")));

    // The bank side sends to the listener: the message is stored.
    TBankClient bankClient(listenPort);
    // ListenerFrame wraps the text for the listener; the rcvinfo row shows it was received and
    // stored.
    bankClient.write(ListenerFrame(XmlMessage(QStringLiteral("121"), QStringLiteral("HL1")).toUtf8()));
    EXPECT_TRUE(WaitFor([&] { return RowCount(QStringLiteral("select * from rcvinfo where ibpsno='HL1'")) == 1; }, 10000));

    // A client-role copy hands a text to the agent port: the bank gets it.
    TBankClient agentClient(agentPort);
    // A "{R:" text on the agent port must reach the bank as "{H:" and be recorded in sndinfo.
    agentClient.write(AgentFrame(XmlMessage(QStringLiteral("121"), QStringLiteral("HL2"), QStringLiteral("附言"),
                                            QStringLiteral("{R:")).toUtf8()));
    ASSERT_TRUE(bank.waitForFrames(1, 10000));
    EXPECT_TRUE(bank.frames().at(0).startsWith("{H:"));
    EXPECT_TRUE(WaitFor([&] { return RowCount(QStringLiteral("select * from sndinfo where ibpsno='HL2'")) == 1; }, 10000));

    ::kill(pid_t(process.processId()), SIGTERM);
    // SIGTERM must end the program normally with exit code 0.
    ASSERT_TRUE(WaitFor([&] { return process.state() == QProcess::NotRunning; }, 10000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
}
