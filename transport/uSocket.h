#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>

// Thin layer over the operating system's blocking TCP sockets (IPv4), shared
// by the listeners, the agent server and the outgoing connections. Every
// blocking wait also watches a TStopSignal, so a thread blocked in accept or
// receive can be woken and ended from another thread.

// Text of the last socket error (errno) or of the given error number.
QString SocketErrorText(int error);

// A file descriptor closed when its holder goes.
class TSocket
{
public:
    TSocket() = default;
    explicit TSocket(int fd) : m_fd(fd) {}
    ~TSocket() { close(); }
    TSocket(TSocket &&other) noexcept : m_fd(other.release()) {}
    TSocket &operator=(TSocket &&other) noexcept;
    TSocket(const TSocket &) = delete;
    TSocket &operator=(const TSocket &) = delete;

    int fd() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    int release();
    void close();
    // Ends both directions of the connection (wakes a blocked reader) but
    // keeps the descriptor.
    void shutdownBoth();

private:
    int m_fd = -1;
};

// A flag another thread raises to wake every wait that watches it. Once
// raised it stays raised.
class TStopSignal
{
public:
    TStopSignal();
    ~TStopSignal();
    TStopSignal(const TStopSignal &) = delete;
    TStopSignal &operator=(const TStopSignal &) = delete;

    void raise();
    bool raised() const;
    int fd() const { return m_fd; }

private:
    int m_fd = -1;
    std::atomic<bool> m_raised{false};
};

// A listening socket on all local IPv4 addresses. Port 0 picks a free port.
// Invalid socket with the failing step ("socket", "bind", "listen") and the
// error text on failure.
TSocket ListenOn(int port, int backlog, QString *step, QString *error);
// The local port a socket is bound to; 0 when unknown.
int LocalPort(int fd);

// Waits for a connection and accepts it. Invalid socket when the stop signal
// was raised or accept failed (error text in *error, the error number in
// *errorNumber, 0 when stopped).
TSocket AcceptConnection(int listenFd, const TStopSignal &stop, QString *error, int *errorNumber = nullptr);

// Receives up to `size` bytes: the count, 0 when the peer closed, -1 on an
// error or when the stop signal was raised (no wait without the signal's
// watch). `stop` may be null.
qint64 ReceiveSome(int fd, char *buffer, qint64 size, const TStopSignal *stop, QString *error);

// Receives exactly `size` bytes into `out`. False when the peer closed, an
// error occurred or the stop signal was raised before they arrived.
bool ReceiveExactly(int fd, qint64 size, QByteArray &out, const TStopSignal *stop, QString *error);

// Connects to host:port (a name or a dotted address), waiting at most
// `timeoutMs` (-1: the system's own time-out) and giving up when `stop` is
// raised.
TSocket ConnectTo(const QString &host, int port, QString *error, int timeoutMs = -1,
                  const TStopSignal *stop = nullptr);

// Sends every byte (never raises SIGPIPE). With a time-out, gives up (error
// "写入超时") when the peer has not taken every byte within `timeoutMs`; a
// raised `stop` ends it at once. False with the error text.
// `more`: more bytes follow at once, so the last segment may wait for them
// (at most 200 ms) instead of leaving part-full.
bool SendAll(int fd, const char *data, qint64 size, QString *error, int timeoutMs = -1,
             const TStopSignal *stop = nullptr, bool more = false);

// Milliseconds of a monotonic clock.
qint64 monotonicMs();

// True while the peer has not closed the connection and no error is pending;
// never blocks.
bool PeerStillConnected(int fd);

// TCP_CORK on or off: while on, the kernel holds written bytes back (at most
// 200 ms) to send them in full segments; turning it off sends what is held.
bool SetCorked(int fd, bool on);
