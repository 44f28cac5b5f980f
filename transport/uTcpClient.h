#pragma once

#include "transport/uSocket.h"

#include <QByteArray>
#include <QString>

// A blocking TCP client: host, port, connect, connected test, disconnect,
// write. Connecting and each write wait at most the configured write
// time-out (Settings::WriteTimeoutMs); a raised abort signal ends them at
// once. Not shared between threads by itself; the participant connection
// puts a lock around it.
class TTcpClient
{
public:
    void SetEndpoint(const QString &host, int port);
    // A signal that, once raised, makes every wait of this client give up.
    void SetAbortSignal(const TStopSignal *abort) { m_abort = abort; }
    const QString &Host() const { return m_host; }
    int Port() const { return m_port; }

    // Connects to the endpoint (closing an earlier connection first).
    bool Connect(QString *error);
    // True while connected and the peer has not closed the connection.
    bool Connected() const;
    void Disconnect();
    // Writes one piece. False with the error text. `more`: more pieces
    // follow at once (they may leave in one segment with this one).
    bool Write(const char *data, qint64 size, QString *error, bool more = false);
    // Lets the kernel hold written bytes back until SetCorked(false) (see
    // SetCorked in the socket functions). A new connection starts uncorked.
    void SetCorked(bool on);
    bool Corked() const { return m_corked; }

private:
    QString m_host;
    int m_port = 0;
    TSocket m_socket;
    bool m_corked = false;
    const TStopSignal *m_abort = nullptr;
};

// Writes a framed text: its first 8 bytes as one piece, then pieces of 1000
// bytes, then the rest. A failure is logged as
// "发送报文内容时，写入端口报错，错误描述：" + error; the result tells the
// caller whether every byte went out. The pieces leave together where the
// segments allow; `more`: another frame follows at once (and may share the
// last segment).
bool WriteFrame(TTcpClient &client, const QByteArray &frame, QString *error = nullptr, bool more = false);
