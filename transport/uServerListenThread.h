#pragma once

#include "transport/uSocket.h"

#include <QByteArray>
#include <QString>
#include <QThread>

class TProcessingThread;

// The listener of one server-table row: accepts the bank side's connection
// on the row's listen port, serves one connection at a time, reads listener
// frames and hands every complete, non-empty text to the processing thread.
// It reads on while earlier texts are processed and waits only while the
// processing thread's queue is full.
//
// Log lines read "<row> - <text><last error text>".
//
// Owned by the transport (uTransport.h), which stops and joins it before it
// frees it.
class TServerListenThread : public QThread
{
public:
    TServerListenThread(int rowIndex, int port, TProcessingThread &processing);
    ~TServerListenThread() override;

    // Socket, bind and listen (backlog 15). False (logged) when the port
    // cannot be listened on; the thread must not be started then.
    bool Prepare();
    // The port actually listened on (the row's port, or the one picked for
    // port 0).
    int Port() const { return m_port; }
    int RowIndex() const { return m_rowIndex; }
    // Wakes the thread out of accept, receive or a wait for queue space and
    // makes it end; the current bank connection is closed.
    void RequestStop();

protected:
    void run() override; // the listening loop

private:
    void log(const QString &text) const;
    void serve(TSocket &connection);

    const int m_rowIndex;
    int m_port;
    TProcessingThread &m_processing;
    TSocket m_listen;
    TStopSignal m_stop;
    QString m_lastError; // used by the thread only once it runs
};
