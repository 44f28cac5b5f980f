/*
 * Accepts agent connections on one thread and serves each connection on a thread of its own, which
 * reads frames and hands every body to the relay. acceptLoop calls makeRoom before taking a
 * connection. makeRoom frees finished entries and, when the limit is still reached, evicts the
 * connection that has been idle longest or waits until the deadline. m_connections and m_port are
 * shared under m_lock. The per-connection flags are atomics, so makeRoom can read them while the
 * serving threads write them. Stop raises the stop signal, joins the accept thread, then joins
 * every connection thread, and only then frees the listening socket and the stop signal.
 */
#include "transport/uAgentServer.h"

#include "base/uLog.h"
#include "base/uSettings.h"
#include "transport/uFrame.h"

#include <poll.h>

#include <atomic>
#include <cerrno>
#include <exception>

// One client-role connection and the thread serving it.
struct TAgentServer::TConnection
{
    TSocket socket;
    std::thread thread;
    // Set as the thread's last act, so reapFinished can join the thread without waiting long.
    std::atomic<bool> finished{false};
    // Mirrors the reader before each receive, so makeRoom never evicts a connection holding half a
    // frame.
    std::atomic<bool> midFrame{false};
    std::atomic<qint64> lastActivityMs{0};
};

namespace {

// Milliseconds since the last receive returned. For example, with now at 1000 and last activity at
// 990, 10 < 20, so the connection is not evicted.
constexpr qint64 kIdleBeforeEviction = 20;
// How long makeRoom waits for a free place before the new connection is refused.
constexpr int kWaitForRoomMs = 2000;

void serveConnection(TAgentServer::TConnection &connection, const TStopSignal &stop,
                     const TAgentServer::TRelay &relay)
{
    const int fd = connection.socket.fd();
    TFrameReader reader(TFrameReader::Kind::Agent, Settings::MaxMessageBytes());
    char buffer[2002];
    for (;;) {
        QString error;
        // Stored before blocking in the receive, because that wait is when makeRoom looks at the
        // flag.
        connection.midFrame = reader.midFrame();
        const qint64 got = ReceiveSome(fd, buffer, sizeof buffer, &stop, &error);
        connection.lastActivityMs = monotonicMs();
        // A closed connection, an error or stop all end here. A partial frame is logged unless the
        // program is stopping. missing() > 0 means the body was cut short; otherwise the length
        // header itself was incomplete.
        if (got <= 0) {
            if (reader.midFrame() && !stop.raised())
                WriteLog(reader.missing() > 0 ? QStringLiteral("代理服务：报文未接收完整，连接已断开，未收到的字节数：")
                                                    + QString::number(reader.missing())
                                              : QStringLiteral("代理服务：报文长度未接收完整，连接已断开"));
            return;
        }
        reader.Feed(buffer, got);
        // One receive may carry several frames or part of one, so events are drained until the
        // reader needs more bytes.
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
            if (event == TFrameReader::Event::TooLong) {
                WriteLog(QStringLiteral("代理服务：报文长度") + QString::number(reader.length())
                         + QStringLiteral("超过上限") + QString::number(reader.maxBody())
                         + QStringLiteral("，断开该连接"));
                return;
            }
            QByteArray body = reader.takeBody();
            // Empty bodies and bodies holding the end marker are dropped and never reach the
            // relay.
            if (body.isEmpty() || body.contains("#FIN#"))
                continue;
            if (!relay(std::move(body), &stop))
                return; // the program is ending
        }
    }
}

// Sleeps up to `milliseconds`, waking early when `stop` is raised.
void pause(const TStopSignal &stop, int milliseconds)
{
    // The poll result is ignored: it ends either when the stop descriptor becomes readable or when
    // the time runs out.
    pollfd watch = {stop.fd(), POLLIN, 0};
    ::poll(&watch, 1, milliseconds);
}

} // namespace

// A limit below 1 is raised to 1, so 0 still allows one connection.
TAgentServer::TAgentServer(TRelay relay, int maxConnections)
    : m_relay(std::move(relay))
    , m_maxConnections(qMax(1, maxConnections))
{
}

TAgentServer::~TAgentServer()
{
    Stop();
}

bool TAgentServer::Start(int port, QString *error)
{
    // Stopping first makes sure that no earlier accept thread is left running when a new one is
    // started.
    Stop();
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
    // Gives the port actually bound, which matters when port 0 was asked for.
    m_port = LocalPort(m_listen.fd());
    // Made before the thread starts, because acceptLoop dereferences m_stop at once.
    m_stop = std::make_unique<TStopSignal>();
    m_acceptThread = std::make_unique<std::thread>([this] { acceptLoop(); });
    return true;
}

void TAgentServer::Stop()
{
    // The thread is moved out under the lock but joined outside it, because acceptLoop and
    // makeRoom also take m_lock.
    std::unique_ptr<std::thread> acceptThread;
    {
        QMutexLocker guard(&m_lock);
        if (!m_acceptThread)
            return;
        m_stop->raise();
        acceptThread = std::move(m_acceptThread);
    }
    acceptThread->join(); // no new connections after this
    std::list<std::shared_ptr<TConnection>> connections;
    {
        QMutexLocker guard(&m_lock);
        // The list is swapped out so the joins run without holding the lock. The threads end
        // because their receives were given the stop signal, which is now raised.
        connections.swap(m_connections);
    }
    for (auto &connection : connections)
        if (connection->thread.joinable())
            connection->thread.join();
    connections.clear();
    QMutexLocker guard(&m_lock);
    // The listening socket is closed only after the accept thread has been joined, so acceptLoop
    // never uses a closed descriptor.
    m_listen.close();
    // Freed last, because the connection threads hold a plain pointer to it until they are joined.
    m_stop.reset();
    m_port = 0;
}

bool TAgentServer::IsRunning()
{
    QMutexLocker guard(&m_lock);
    return bool(m_acceptThread);
}

int TAgentServer::Port()
{
    QMutexLocker guard(&m_lock);
    return m_port;
}

int TAgentServer::ConnectionCount()
{
    QMutexLocker guard(&m_lock);
    // Clears ended connections first, so the count covers only connections still being served.
    reapFinished();
    return int(m_connections.size());
}

void TAgentServer::acceptLoop()
{
    // Logs a descriptor shortage only once, at its first failure, until an accept succeeds again.
    bool outOfDescriptors = false;
    for (;;) {
        QString error;
        int errorNumber = 0;
        TSocket socket = AcceptConnection(m_listen.fd(), *m_stop, &error, &errorNumber);
        // Checked before the socket, so a stop always ends the loop, whatever the accept gave.
        if (m_stop->raised())
            return;
        if (!socket.valid()) {
            if (errorNumber == EMFILE || errorNumber == ENFILE || errorNumber == ENOBUFS || errorNumber == ENOMEM) {
                // The waiting connection stays in the backlog; try again
                // once some descriptors are free.
                if (!outOfDescriptors)
                    WriteLog(QStringLiteral("代理服务接受连接失败，稍后重试：") + error);
                outOfDescriptors = true;
                pause(*m_stop, 100);
                continue;
            }
            WriteLog(QStringLiteral("代理服务接受连接失败：") + error);
            pause(*m_stop, 100);
            continue;
        }
        outOfDescriptors = false;

        if (!makeRoom()) {
            WriteLog(QStringLiteral("代理服务连接数已达上限") + QString::number(m_maxConnections)
                     + QStringLiteral("，拒绝新连接"));
            socket.shutdownBoth();
            continue; // closed as `socket` goes
        }
        // Held while the thread is started and the entry added, so makeRoom and reapFinished never
        // see a thread without its entry.
        QMutexLocker guard(&m_lock);
        auto connection = std::make_shared<TConnection>();
        connection->socket = std::move(socket);
        connection->lastActivityMs = monotonicMs();
        const TStopSignal *stop = m_stop.get();
        TConnection *served = connection.get();
        try {
            // The plain pointer stays valid because the shared_ptr in m_connections is kept until
            // reapFinished joins this thread.
            connection->thread = std::thread([this, served, stop] {
                serveConnection(*served, *stop, m_relay);
                served->socket.shutdownBoth();
                served->finished = true;
            });
        } catch (const std::exception &e) {
            WriteLog(QStringLiteral("代理服务无法为新连接创建线程：") + QString::fromLocal8Bit(e.what()));
            // The entry is not added, and its socket is closed when `connection` goes out of
            // scope.
            continue;
        }
        m_connections.push_back(std::move(connection));
    }
}

bool TAgentServer::makeRoom()
{
    const qint64 giveUp = monotonicMs() + kWaitForRoomMs;
    for (;;) {
        {
            QMutexLocker guard(&m_lock);
            reapFinished();
            // Reaping first lets ended connections free places without evicting anyone.
            if (int(m_connections.size()) < m_maxConnections)
                return true;
            // Close the connection idle longest, if one has been idle long
            // enough and holds no half-read frame.
            const qint64 now = monotonicMs();
            std::shared_ptr<TConnection> idlest;
            for (const auto &connection : m_connections) {
                // Skips finished connections, those holding half a frame, and those active within
                // the last 20 ms.
                if (connection->finished || connection->midFrame
                    || now - connection->lastActivityMs < kIdleBeforeEviction)
                    continue;
                if (!idlest || connection->lastActivityMs < idlest->lastActivityMs)
                    idlest = connection;
            }
            if (idlest) {
                WriteLog(QStringLiteral("代理服务连接数已达上限") + QString::number(m_maxConnections)
                         + QStringLiteral("，关闭空闲最久的连接"));
                // The shutdown makes the thread's receive return, the thread sets finished, and
                // the join waits for that. reapFinished then removes the entry.
                idlest->socket.shutdownBoth(); // its thread sees the end and finishes
                idlest->thread.join();
                reapFinished();
                return true;
            }
        }
        // Checked outside the lock. The wait gives up at the 2000 ms deadline or as soon as stop
        // is raised.
        if (monotonicMs() >= giveUp || m_stop->raised())
            return false;
        pause(*m_stop, 20);
    }
}

void TAgentServer::reapFinished()
{
    // Caller holds m_lock. The join returns quickly, because finished is the thread's last act.
    for (auto it = m_connections.begin(); it != m_connections.end();) {
        if ((*it)->finished) {
            if ((*it)->thread.joinable())
                (*it)->thread.join();
            it = m_connections.erase(it);
        } else {
            ++it;
        }
    }
}
