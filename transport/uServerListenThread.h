#pragma once

#include "transport/uSocket.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QString>
#include <QThread>

#include <memory>

class TReturnOperate;
struct TListenHandOff;

// The listener of one server-table row: accepts the bank side's connection
// on the row's listen port, serves one connection at a time, reads listener
// frames and hands every complete, non-empty text to ProcessMessage on the
// main thread, waiting until it has been processed before reading on.
//
// Log lines read "<row> - <text><last error text>".
//
// Owned by the listener set below (StartListening / StopListening): the set
// raises the stop signal, finishes any hand-off the thread is waiting for on
// the main thread, joins the thread and only then frees it with its receipt
// generator and sockets, so no message is processed with freed objects.
class TServerListenThread : public QThread
{
public:
    TServerListenThread(int rowIndex, int port);
    ~TServerListenThread() override;

    // Socket, bind and listen (backlog 15). False (logged) when the port
    // cannot be listened on; the thread must not be started then.
    bool Prepare();
    // The port actually listened on (the row's port, or the one picked for
    // port 0).
    int Port() const { return m_port; }
    int RowIndex() const { return m_rowIndex; }

    // Wakes the thread out of accept or receive and makes it end; the
    // current bank connection is closed.
    void RequestStop();
    // Main thread: runs the hand-off the thread is waiting for, if any.
    void RunPendingHandOff();

protected:
    void run() override; // the listening loop

private:
    void log(const QString &text) const;
    void serve(TSocket &connection);
    void handOff(const QByteArray &text);

    const int m_rowIndex;
    int m_port;
    std::shared_ptr<TReturnOperate> m_generator;
    TSocket m_listen;
    TStopSignal m_stop;
    QString m_lastError; // used by the thread only once it runs

    QMutex m_handOffLock;
    std::shared_ptr<TListenHandOff> m_pending;
};

// Starts one listener per server-table row (server role) or for row 0
// (client role). Listeners already running are stopped first. Gives true.
bool StartListening();
// Stops every listener: closes its listening socket and bank connection,
// ends its thread and frees its receipt generator. Call on the main thread.
// Gives true.
bool StopListening();
// Ports of the listeners now running, in row order.
QList<int> ListeningPorts();
