#pragma once

#include "transport/uTcpClient.h"

#include <QMutex>
#include <QString>

// The persistent connection to the bank side's receiving endpoint (row 0 of
// the server table). It is shared by the processing thread (receipts and
// relays) and whoever sends by hand, so every use holds its lock from the
// connected test through the last byte of the frame: frames never
// interleave.
//
// Connecting and writing wait at most the configured write time-out; a write
// that times out is a failed write, and a connection whose frame went out
// only in part is closed so the next frame starts on a fresh one. Abort()
// makes every wait give up at once (the program is ending).
class TParticipantConnection
{
public:
    // What one connect-and-write gave.
    enum class Outcome { Written, ConnectFailed, WriteFailed };
    struct TResult
    {
        Outcome outcome = Outcome::Written;
        QString error;
    };

    // How a sender reacts to failures: the log lines it writes and whether
    // it tries once more after a failed write. Empty texts write no line.
    struct TRule
    {
        QString connectFailedLog;      // first connect failed
        bool retryOnce = false;        // reconnect and write again after a failed write
        QString retryConnectFailedLog; // the reconnect of the retry failed
    };

    TParticipantConnection(QString host, int port);

    const QString &Host() const { return m_host; }
    int Port() const { return m_port; }

    // Closes an open connection and connects to the row's endpoint.
    bool Connect(QString *error);
    void Disconnect();
    bool IsOpen();
    // Ends every wait of this connection now and fails every later write.
    void Abort();

    // Writes one frame to host:port: over the open connection when it leads
    // there and is still alive, else over a new one. With `holdBack` the
    // kernel may keep the frame (with the frames written after it) until
    // ReleaseHeld, a write without it, or at most 200 ms: the bytes are the
    // same, in fewer segments. With `more` another frame is written right
    // after this one and the two may leave in one segment.
    TResult Write(const QString &host, int port, const QByteArray &frame, const TRule &rule, bool holdBack = false,
                  bool more = false);
    // Sends what writes with `holdBack` left in the kernel.
    void ReleaseHeld();

private:
    const QString m_host;
    const int m_port;
    TStopSignal m_abort; // raised without the lock, by another thread
    QMutex m_lock;
    TTcpClient m_client;
};
