#pragma once

// Shared parts of the transport tests: a runtime with a fresh database whose
// server table points at a fake bank side on 127.0.0.1, message texts, and
// waits that pump the main thread's events.

#include "TestRuntime.h"

#include "base/uGbk.h"
#include "base/uSettings.h"
#include "data/uDM.h"
#include "transport/uAgentServer.h"
#include "transport/uFrame.h"
#include "transport/uMessageStore.h"
#include "transport/uTransport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace transport_test {

// Pumps events until the condition holds or the time is up.
inline bool WaitFor(const std::function<bool()> &condition, int milliseconds = 5000)
{
    const QDeadlineTimer deadline(milliseconds);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

// The bank side's receiving endpoint: accepts connections on a free port and
// collects the listener frames written to it, per connection.
class TFakeBank
{
public:
    TFakeBank()
    {
        EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost, 0));
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                m_connections.push_back(
                    {std::unique_ptr<QTcpSocket>(socket),
                     std::make_unique<TFrameReader>(TFrameReader::Kind::Listener)});
        });
    }

    int port() const { return m_server.serverPort(); }

    // Frame bodies received so far, in arrival order per connection.
    QList<QByteArray> frames()
    {
        for (auto &connection : m_connections) {
            if (!connection.socket->isOpen())
                continue;
            connection.reader->Feed(connection.socket->readAll());
            for (;;) {
                const auto event = connection.reader->Next();
                if (event == TFrameReader::Event::Body)
                    m_frames.append(connection.reader->takeBody());
                else if (event != TFrameReader::Event::Header)
                    break;
            }
        }
        return m_frames;
    }

    bool waitForFrames(int count, int milliseconds = 5000)
    {
        return WaitFor([&] { return frames().size() >= count; }, milliseconds);
    }

    int connectionCount() const { return int(m_connections.size()); }

    // Stops accepting connections and drops those it has: the bank side is
    // down.
    void goDown()
    {
        m_server.close();
        dropConnections();
    }

    // Closes every accepted connection from the bank's side.
    void dropConnections()
    {
        frames();
        for (auto &connection : m_connections)
            connection.socket->close();
    }

private:
    struct Connection
    {
        std::unique_ptr<QTcpSocket> socket;
        std::unique_ptr<TFrameReader> reader;
    };
    QTcpServer m_server;
    std::vector<Connection> m_connections;
    QList<QByteArray> m_frames;
};

// A second-generation text: the 132-character header block ("{H:" or the
// given marker) and an XML document with a group header, a repeated Ustrd,
// and an amount with a currency attribute.
inline QString XmlMessage(const QString &type, const QString &msgId, const QString &remark = QStringLiteral("货款"),
                          const QString &marker = QStringLiteral("{H:"))
{
    auto pad = [](const QString &text, int width) { return text.leftJustified(width, QLatin1Char(' '), true); };
    QString head = marker + QStringLiteral("02") + pad(QStringLiteral("A1000000000000"), 14) + QStringLiteral("BEPS")
                   + pad(QStringLiteral("B2000000000000"), 14) + QStringLiteral("BEPS") + QStringLiteral("20130101")
                   + QStringLiteral("093000") + QStringLiteral("XML")
                   + pad(QStringLiteral("beps.") + type + QStringLiteral(".001.01"), 20) + pad(msgId, 20) + pad(msgId, 20);
    head = pad(head, 131) + QStringLiteral("}");
    QString body = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Document>\r\n<CstmrCdtTrf>\r\n<GrpHdr>\r\n");
    if (!msgId.isNull())
        body += QStringLiteral("<MsgId>") + msgId + QStringLiteral("</MsgId>\r\n");
    body += QStringLiteral("<CreDtTm>2013-01-01T09:30:00</CreDtTm>\r\n</GrpHdr>\r\n<Ustrd>") + remark
            + QStringLiteral("</Ustrd>\r\n<Ustrd>第二行</Ustrd>\r\n<TtlAmt Ccy=\"CNY\">12.00</TtlAmt>\r\n")
            + QStringLiteral("</CstmrCdtTrf>\r\n</Document>");
    return head + body;
}

// Runtime, database and server table for one test: row 0 sends to the fake
// bank and listens on a free port; the ibpsDetail rows of 121 and 900 are
// replaced by a few that read the fields of XmlMessage.
class TransportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Settings::SetAgentMode(1);
        MessageStore::ClearTemplateCache();
        for (const QString &type : {QStringLiteral("121"), QStringLiteral("900")}) {
            ExecSql(QStringLiteral("delete from ibpsDetail where ibpstype=?"), {type});
            const QStringList rows[] = {
                {QStringLiteral("1"), QStringLiteral("<GrpHdr>"), QStringLiteral("1"), QString()},
                {QStringLiteral("2"), QStringLiteral("MsgId"), QStringLiteral("0"), QString()},
                {QStringLiteral("3"), QStringLiteral("CreDtTm"), QStringLiteral("0"), QString()},
                {QStringLiteral("4"), QStringLiteral("Ustrd"), QStringLiteral("0"), QString()},
                {QStringLiteral("5"), QStringLiteral("Ustrd"), QStringLiteral("0"), QString()},
                {QStringLiteral("6"), QStringLiteral("TtlAmt"), QStringLiteral("0"), QStringLiteral("7")},
            };
            for (const QStringList &row : rows)
                ExecSql(QStringLiteral("insert into ibpsDetail(IbpsType,顺序,Tag,Kind,特殊标记)values(?,?,?,?,?)"),
                        {type, row[0].toInt(), row[1], row[2].toInt(), row[3]});
        }
        SetServerRow(bank.port(), 0, 0);
    }

    void TearDown() override
    {
        runtime.runtime().Stop();
        MessageStore::ClearTemplateCache();
    }

    // What the user was shown (hand sends, connection reports).
    QStringList shown() { return runtime.interaction().shown(); }
    void clearShown() { runtime.interaction().clear(); }

    // Rewrites row 0 of serverinfo and reloads the server table.
    void SetServerRow(int serverPort, int listenPort, int agentPort)
    {
        ExecSql(QStringLiteral("update serverinfo set serverip='127.0.0.1', serverport=?, serverlistenport=?, "
                               "agentip='127.0.0.1', agentport=?"),
                {serverPort, listenPort, agentPort});
        ASSERT_TRUE(LoadServers());
    }

    int RowCount(const QString &sql, const QVariantList &binds = {})
    {
        TRowSet rows;
        OpenQuery(sql, rows, binds);
        return rows.rowCount();
    }

    QString ActivityLog() const
    {
        QString all;
        for (const QString &name : QDir(runtime.path(QStringLiteral("Log"))).entryList({QStringLiteral("quellmar*.log")}))
            all += runtime.readText(QStringLiteral("Log/") + name);
        return all;
    }

    TestRuntime runtime;
    TFakeBank bank;
};

// A blocking client on the main thread: the bank side writing to a listener.
class TBankClient
{
public:
    explicit TBankClient(int port)
    {
        m_socket.connectToHost(QHostAddress::LocalHost, quint16(port));
        EXPECT_TRUE(m_socket.waitForConnected(5000));
    }
    void write(const QByteArray &bytes)
    {
        m_socket.write(bytes);
        EXPECT_TRUE(m_socket.waitForBytesWritten(5000));
    }
    void close()
    {
        m_socket.disconnectFromHost();
        if (m_socket.state() != QAbstractSocket::UnconnectedState)
            m_socket.waitForDisconnected(5000);
    }
    // True once the other side closed the connection.
    bool closedByPeer()
    {
        m_socket.waitForReadyRead(20);
        return m_socket.state() == QAbstractSocket::UnconnectedState;
    }

private:
    QTcpSocket m_socket;
};

} // namespace transport_test
