/*
 * Keeps one outgoing TCP connection to a configured endpoint and writes frames to it. Connect and
 * Write both apply the configured write time-out and the client's abort signal. WriteFrame splits
 * a frame into an 8-byte head followed by pieces of at most 1000 bytes, marking every piece except
 * possibly the last as followed by more.
 */
#include "transport/uTcpClient.h"

#include "base/uLog.h"
#include "base/uSettings.h"

void TTcpClient::SetEndpoint(const QString &host, int port)
{
    m_host = host;
    m_port = port;
}

bool TTcpClient::Connect(QString *error)
{
    // Any earlier connection is closed first, so a reconnect never keeps the old descriptor open.
    Disconnect();
    m_socket = ConnectTo(m_host, m_port, error, Settings::WriteTimeoutMs(), m_abort);
    return m_socket.valid();
}

bool TTcpClient::Connected() const
{
    return m_socket.valid() && PeerStillConnected(m_socket.fd());
}

void TTcpClient::Disconnect()
{
    m_socket.close();
    // The cork state belongs to the socket, so it is reset along with it.
    m_corked = false;
}

void TTcpClient::SetCorked(bool on)
{
    if (m_corked == on || !m_socket.valid())
        return;
    // The recorded state changes only when setsockopt succeeded.
    if (::SetCorked(m_socket.fd(), on))
        m_corked = on;
}

bool TTcpClient::Write(const char *data, qint64 size, QString *error, bool more)
{
    if (!m_socket.valid()) {
        if (error)
            *error = QStringLiteral("not connected");
        return false;
    }
    return SendAll(m_socket.fd(), data, size, error, Settings::WriteTimeoutMs(), m_abort, more);
}

bool WriteFrame(TTcpClient &client, const QByteArray &frame, QString *error, bool more)
{
    QString failure;
    const qsizetype total = frame.size();
    // For example, a 2508-byte frame goes out as 8, 1000, 1000 and 500 bytes. Only the last piece
    // carries the caller's more flag; every earlier one is sent with more set.
    qsizetype at = qMin<qsizetype>(8, total);
    bool ok = client.Write(frame.constData(), at, &failure, more || at < total);
    while (ok && total - at > 1000) {
        ok = client.Write(frame.constData() + at, 1000, &failure, true); // the rest follows
        at += 1000;
    }
    if (ok && at < total)
        ok = client.Write(frame.constData() + at, total - at, &failure, more);
    if (!ok) {
        WriteLog(QStringLiteral("发送报文内容时，写入端口报错，错误描述：") + failure);
        if (error)
            *error = failure;
    }
    return ok;
}
