/*
 * Serializes every use of one TTcpClient behind a mutex so that frames from different threads
 * never interleave on the wire. Write is the main path: it reuses the open connection when it
 * already points at the requested endpoint, otherwise reconnects, then writes the frame and, if
 * the rule allows it, reconnects and retries once. Connect always goes back to the endpoint fixed
 * at construction. The abort signal is handed to the client, so Abort can cut waits short from
 * another thread without taking the lock.
 */
#include "transport/uParticipantConnection.h"

#include "base/uLog.h"

#include <QScopeGuard>

TParticipantConnection::TParticipantConnection(QString host, int port)
    : m_host(std::move(host))
    , m_port(port)
{
    m_client.SetAbortSignal(&m_abort);
}

void TParticipantConnection::Abort()
{
    m_abort.raise();
}

bool TParticipantConnection::Connect(QString *error)
{
    QMutexLocker guard(&m_lock);
    // Disconnecting first gives a fresh connection to the row's own endpoint, even when Write last
    // pointed the client elsewhere.
    m_client.Disconnect();
    m_client.SetEndpoint(m_host, m_port);
    return m_client.Connect(error);
}

void TParticipantConnection::Disconnect()
{
    QMutexLocker guard(&m_lock);
    m_client.Disconnect();
}

bool TParticipantConnection::IsOpen()
{
    QMutexLocker guard(&m_lock);
    return m_client.Connected();
}

void TParticipantConnection::ReleaseHeld()
{
    QMutexLocker guard(&m_lock);
    m_client.SetCorked(false);
}

TParticipantConnection::TResult TParticipantConnection::Write(const QString &host, int port, const QByteArray &frame,
                                                              const TRule &rule, bool holdBack, bool more)
{
    QMutexLocker guard(&m_lock);
    // A frame that is not held back goes out now, with whatever was held.
    const auto release = qScopeGuard([&] {
        if (!holdBack)
            m_client.SetCorked(false);
    });
    TResult result;
    // For example, if the last frame went to the same host on another port, the open connection is
    // dropped and a new one is made to the new port.
    const bool sameEndpoint = m_client.Host() == host && m_client.Port() == port;
    if (!sameEndpoint || !m_client.Connected()) {
        m_client.Disconnect();
        m_client.SetEndpoint(host, port);
        if (!m_client.Connect(&result.error)) {
            if (!rule.connectFailedLog.isEmpty())
                WriteLog(rule.connectFailedLog + result.error);
            result.outcome = Outcome::ConnectFailed;
            return result;
        }
    }
    if (holdBack)
        m_client.SetCorked(true);
    if (WriteFrame(m_client, frame, &result.error, more))
        return result;
    result.outcome = Outcome::WriteFailed;
    // Part of the frame may have gone out: the peer would read the next
    // frame from the middle of this one.
    m_client.Disconnect();
    // The retry only happens when the rule asks for it and the program is not ending. Otherwise
    // the result is WriteFailed with the first error.
    if (!rule.retryOnce || m_abort.raised())
        return result;

    if (!m_client.Connect(&result.error)) {
        if (!rule.retryConnectFailedLog.isEmpty())
            WriteLog(rule.retryConnectFailedLog + result.error);
        return result;
    }
    // A successful second write resets the result to Written with no error. A second failure keeps
    // WriteFailed, with this attempt's error, and closes the connection again.
    if (WriteFrame(m_client, frame, &result.error, more))
        result = TResult();
    else
        m_client.Disconnect();
    return result;
}
