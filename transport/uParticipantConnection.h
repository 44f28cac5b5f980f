#pragma once

#include "transport/uTcpClient.h"

#include <QMutex>
#include <QString>

// The persistent connection to the bank side's receiving endpoint (row 0 of
// the server table). It is shared by the main thread (hand sends, relays and
// receipts of the listeners) and the agent server's connection threads, so
// every use holds its lock from the connected test through the last byte of
// the frame: frames never interleave and never go out half.
//
// The connection is a plain blocking socket; no time-outs are set, the
// system's defaults apply.
class TParticipantConnection
{
public:
    // What one connect-and-write gave.
    enum class Outcome { Written, ConnectFailed, WriteFailed };
    struct TResult
    {
        Outcome outcome = Outcome::Written;
        QString error;
    };

    // How a sender reacts to failures: the log lines it writes and whether
    // it tries once more after a failed write. Empty texts write no line.
    struct TRule
    {
        QString connectFailedLog;      // first connect failed
        bool retryOnce = false;        // reconnect and write again after a failed write
        QString retryConnectFailedLog; // the reconnect of the retry failed
    };

    TParticipantConnection(QString host, int port);

    const QString &Host() const { return m_host; }
    int Port() const { return m_port; }

    // Closes an open connection and connects to the row's endpoint.
    bool Connect(QString *error);
    void Disconnect();
    bool IsOpen();

    // Writes one frame to host:port: over the open connection when it leads
    // there and is still alive, else over a new one.
    TResult Write(const QString &host, int port, const QByteArray &frame, const TRule &rule);

private:
    const QString m_host;
    const int m_port;
    QMutex m_lock;
    TTcpClient m_client;
};

// ConnectParticipant / DisconnectParticipant of the listening console: act on
// row 0's connection. Connect reports "连接后台成功" or
// "连接后台失败,错误描述:" + error and gives whether it connected.
bool ConnectParticipant();
bool DisconnectParticipant();
