#include "transport/uAgentServer.h"

#include "app/uLog.h"
#include "transport/uBase.h"
#include "transport/uFrame.h"
#include "transport/uSocket.h"

#include <QThread>

#include <exception>
#include <list>
#include <memory>

namespace {

// The thread serving one client-role connection; it closes the connection
// when it ends.
struct TAgentConnection
{
    std::unique_ptr<QThread> thread;
};

void relay(const QByteArray &body)
{
    QMutexLocker guard(&ForwardingLock());
    try {
        TBase base;
        base.ForwardToParticipant(body, false);
    } catch (...) {
        // The relay logs its own failures; nothing else to do here.
    }
}

void serveConnection(int fd, const TStopSignal &stop)
{
    TFrameReader reader(TFrameReader::Kind::Agent);
    char buffer[2002];
    for (;;) {
        QString error;
        const qint64 got = ReceiveSome(fd, buffer, sizeof buffer, &stop, &error);
        if (got <= 0) {
            if (reader.midFrame() && !stop.raised())
                WriteLog(reader.missing() > 0 ? QStringLiteral("代理服务：报文未接收完整，连接已断开，未收到的字节数：")
                                                    + QString::number(reader.missing())
                                              : QStringLiteral("代理服务：报文长度未接收完整，连接已断开"));
            return;
        }
        reader.Feed(buffer, got);
        for (;;) {
            const TFrameReader::Event event = reader.Next();
            if (event == TFrameReader::Event::NeedMore)
                break;
            if (event == TFrameReader::Event::Header)
                continue;
            if (event == TFrameReader::Event::BadHeader) {
                WriteLog(QStringLiteral("代理服务：报文长度不是数字，断开该连接：")
                         + QString::fromLatin1(reader.header()));
                return;
            }
            const QByteArray body = reader.takeBody();
            if (!body.contains("#FIN#"))
                relay(body);
        }
    }
}

class TAgentServerState
{
public:
    ~TAgentServerState() { stop(); }

    bool start(int port, QString *error)
    {
        stop();
        QString step;
        QString failure;
        TSocket listen = ListenOn(port, 30, &step, &failure);
        if (!listen.valid()) {
            if (error)
                *error = step + QStringLiteral(": ") + failure;
            return false;
        }
        QMutexLocker guard(&m_lock);
        m_listen = std::move(listen);
        m_port = LocalPort(m_listen.fd());
        m_stop = std::make_unique<TStopSignal>();
        m_acceptThread.reset(QThread::create([this] { acceptLoop(); }));
        m_acceptThread->start();
        return true;
    }

    void stop()
    {
        std::unique_ptr<QThread> acceptThread;
        {
            QMutexLocker guard(&m_lock);
            if (!m_acceptThread)
                return;
            m_stop->raise();
            acceptThread = std::move(m_acceptThread);
        }
        acceptThread->wait(); // no new connections after this
        std::list<TAgentConnection> connections;
        {
            QMutexLocker guard(&m_lock);
            connections.swap(m_connections);
        }
        for (TAgentConnection &connection : connections)
            connection.thread->wait();
        connections.clear();
        QMutexLocker guard(&m_lock);
        m_listen.close();
        m_stop.reset();
        m_port = 0;
    }

    bool running()
    {
        QMutexLocker guard(&m_lock);
        return bool(m_acceptThread);
    }

    int port()
    {
        QMutexLocker guard(&m_lock);
        return m_port;
    }

private:
    void acceptLoop()
    {
        for (;;) {
            QString error;
            TSocket socket = AcceptConnection(m_listen.fd(), *m_stop, &error);
            if (!socket.valid()) {
                if (!m_stop->raised())
                    WriteLog(QStringLiteral("代理服务接受连接失败：") + error);
                return;
            }
            QMutexLocker guard(&m_lock);
            reapFinished();
            m_connections.emplace_back();
            TAgentConnection &connection = m_connections.back();
            auto held = std::make_shared<TSocket>(std::move(socket));
            const TStopSignal *stop = m_stop.get();
            connection.thread.reset(QThread::create([held, stop] {
                serveConnection(held->fd(), *stop);
                held->close();
            }));
            connection.thread->start();
        }
    }

    // Frees the connections whose threads have ended (lock held).
    void reapFinished()
    {
        for (auto it = m_connections.begin(); it != m_connections.end();) {
            if (it->thread->isFinished()) {
                it->thread->wait();
                it = m_connections.erase(it);
            } else {
                ++it;
            }
        }
    }

    QMutex m_lock;
    TSocket m_listen;
    int m_port = 0;
    std::unique_ptr<TStopSignal> m_stop;
    std::unique_ptr<QThread> m_acceptThread;
    std::list<TAgentConnection> m_connections;
};

TAgentServerState &state()
{
    static TAgentServerState instance;
    return instance;
}

} // namespace

namespace AgentServer {

bool Start(int port, QString *error)
{
    return state().start(port, error);
}

void Stop()
{
    state().stop();
}

bool IsRunning()
{
    return state().running();
}

int Port()
{
    return state().port();
}

} // namespace AgentServer

QMutex &ForwardingLock()
{
    static QMutex lock;
    return lock;
}
