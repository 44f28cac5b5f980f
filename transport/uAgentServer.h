#pragma once

#include "transport/uSocket.h"

#include <QMutex>
#include <QString>

#include <functional>
#include <list>
#include <memory>
#include <thread>

// The TCP server of the server role on AgentPort, through which client-role
// copies hand over their messages. One plain thread (no event loop) per
// connection reads agent frames (an ignored byte, 8 length digits, the body)
// for as long as the connection stays open and hands each body to the relay;
// bodies holding "#FIN#" are read and ignored. A header that is no number,
// or announces more than the largest message accepted, is logged and drops
// that connection only.
//
// At most `maxConnections` connections are served at once. When a further
// one arrives, the connection that has been idle longest (and holds no half
// read frame) is closed to make room; when none is idle,
// the new one waits briefly for a free place and is otherwise closed at once.
// Both are logged. When the process runs out of file descriptors, accepting
// pauses briefly and goes on.
class TAgentServer
{
public:
    // Hands one body on; may wait (the relay queue is full) until `stop` is
    // raised. False when the body could not be handed on.
    using TRelay = std::function<bool(QByteArray body, const TStopSignal *stop)>;

    explicit TAgentServer(TRelay relay, int maxConnections = 64);
    ~TAgentServer();
    TAgentServer(const TAgentServer &) = delete;
    TAgentServer &operator=(const TAgentServer &) = delete;

    // Listens on all local addresses (backlog 30). Port 0 picks a free port.
    // False with the error text when the port cannot be listened on. A
    // running server is stopped first.
    bool Start(int port, QString *error = nullptr);
    // Closes the listening socket and every connection and ends their threads.
    void Stop();
    bool IsRunning();
    // The port listened on; 0 when not running.
    int Port();
    // Connections being served now.
    int ConnectionCount();

    struct TConnection; // one connection and its thread

private:
    void acceptLoop();
    void reapFinished(); // m_lock held
    // Makes room for one more connection; false when there is none.
    bool makeRoom();

    TRelay m_relay;
    const int m_maxConnections;
    QMutex m_lock;
    TSocket m_listen;
    int m_port = 0;
    std::unique_ptr<TStopSignal> m_stop;
    std::unique_ptr<std::thread> m_acceptThread;
    std::list<std::shared_ptr<TConnection>> m_connections;
};
