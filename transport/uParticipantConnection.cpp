#include "transport/uParticipantConnection.h"

#include "app/uLog.h"
#include "transport/uServerInfo.h"
#include "transport/uUserMessage.h"

TParticipantConnection::TParticipantConnection(QString host, int port)
    : m_host(std::move(host))
    , m_port(port)
{
}

bool TParticipantConnection::Connect(QString *error)
{
    QMutexLocker guard(&m_lock);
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

TParticipantConnection::TResult TParticipantConnection::Write(const QString &host, int port, const QByteArray &frame,
                                                              const TRule &rule)
{
    QMutexLocker guard(&m_lock);
    TResult result;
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
    if (WriteFrame(m_client, frame, &result.error))
        return result;
    result.outcome = Outcome::WriteFailed;
    if (!rule.retryOnce)
        return result;

    m_client.Disconnect();
    if (!m_client.Connect(&result.error)) {
        if (!rule.retryConnectFailedLog.isEmpty())
            WriteLog(rule.retryConnectFailedLog + result.error);
        return result;
    }
    if (WriteFrame(m_client, frame, &result.error))
        result = TResult();
    return result;
}

bool ConnectParticipant()
{
    const auto rows = ServerTable::Rows();
    QString error = QStringLiteral("服务器列表为空");
    if (!rows.isEmpty() && rows.first().participant && rows.first().participant->Connect(&error)) {
        ShowUserMessage(QStringLiteral("连接后台成功"));
        return true;
    }
    ShowUserMessage(QStringLiteral("连接后台失败,错误描述:") + error);
    return false;
}

bool DisconnectParticipant()
{
    const auto rows = ServerTable::Rows();
    if (!rows.isEmpty() && rows.first().participant)
        rows.first().participant->Disconnect();
    return true;
}
