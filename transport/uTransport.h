#pragma once

#include "transport/uServerInfo.h"

#include <QList>
#include <QMutex>
#include <QString>

#include <memory>
#include <vector>

class TAgentServer;
class TMessageAnswerer;
class TProcessingThread;
class TServerListenThread;

// Everything that moves messages in and out: the server table with row 0's
// participant connection, the listeners, the agent server of the server
// role and the processing thread that routes, stores and answers what the
// listeners read. The runtime owns the one instance; while it lives it is
// the process's transport (Current()), through which the send operations
// (uBase.h) and the functions below reach the server table.
class TTransport
{
public:
    // `answerer` answers the received messages; it must outlive the
    // transport.
    explicit TTransport(TMessageAnswerer &answerer);
    ~TTransport();
    TTransport(const TTransport &) = delete;
    TTransport &operator=(const TTransport &) = delete;

    // The transport of the running program; null when there is none.
    static TTransport *Current();

    // The server table. Readers get a copy of the rows, so a reload never
    // pulls a row from under a sender; the connections of replaced rows close
    // once no sender uses them any more.
    QList<TServerInfo> Servers();
    void ReplaceServers(QList<TServerInfo> rows);
    // Fills the server table from serverinfo. Server role: every row ordered
    // by orderno, AgentPort taken from each in turn (the last one wins).
    // Client role: the first row only. No row: shows "无任何息" (server role)
    // or "无任何信息" (client role) and gives false; the caller ends the
    // program.
    bool LoadServers();

    // Row 0's participant connection, as the listening console's "连接接受
    // 参与者" box drives it. Connect reports "连接后台成功" or
    // "连接后台失败,错误描述:" + error and gives whether it connected.
    bool ConnectParticipant();
    bool DisconnectParticipant();

    // One listener per server-table row (server role) or for row 0 (client
    // role); listeners already running are stopped first. Gives true.
    bool StartListening();
    // Stops every listener: closes its listening socket and bank connection
    // and ends its thread. Texts it has handed over are still processed.
    bool StopListening();
    // Ports of the listeners now running, in row order.
    QList<int> ListeningPorts();

    // The TCP server for client-role copies (server role).
    bool StartAgentServer(int port, QString *error = nullptr);
    void StopAgentServer();
    TAgentServer &AgentServer();

    TProcessingThread &Processing();

    // Ends everything, in reverse order of starting: listeners, the
    // processing thread finishes what it holds, agent server, participant
    // connections. When the processing thread takes longer than `drainMs`,
    // writes to the bank side give up at once; after another `drainMs` what
    // is still queued is dropped unanswered, so a stalled peer cannot hold
    // the program. Safe to call more than once.
    void Stop(int drainMs = 600);

private:
    std::unique_ptr<TProcessingThread> m_processing;
    std::unique_ptr<TAgentServer> m_agentServer;
    QMutex m_serversLock;
    QList<TServerInfo> m_servers;
    QMutex m_listenersLock;
    std::vector<std::unique_ptr<TServerListenThread>> m_listeners;
};

// The operations of the process's transport, for callers that do not hold
// it; each does nothing (false, empty) when no transport runs.
bool LoadServers();
bool ConnectParticipant();
bool DisconnectParticipant();
bool StartListening();
bool StopListening();
QList<int> ListeningPorts();
QList<TServerInfo> ServerRows();
