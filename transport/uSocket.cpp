/*
 * Implements the socket layer on POSIX calls. TSocket owns one descriptor, and TStopSignal pairs
 * an atomic flag with an eventfd that poll can wait on; the free functions listen, accept,
 * receive, connect and send on top of them. Each wait goes through poll on the socket and, when
 * one is given, on the stop signal's descriptor, restarting after EINTR. Descriptors are created
 * close-on-exec, sends use MSG_NOSIGNAL, and connected sockets get TCP_NODELAY. Deadlines use a
 * monotonic clock, so a change of wall time does not shorten or stretch a time-out.
 */
#include "transport/uSocket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <ctime>
#include <unistd.h>

QString SocketErrorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

TSocket &TSocket::operator=(TSocket &&other) noexcept
{
    // Without the self-assignment guard, close() would shut the very descriptor that release then
    // hands back.
    if (this != &other) {
        close();
        m_fd = other.release();
    }
    return *this;
}

int TSocket::release()
{
    // Gives up ownership without closing; the caller becomes responsible for the returned
    // descriptor.
    const int fd = m_fd;
    m_fd = -1;
    return fd;
}

void TSocket::close()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        // Reset so that the destructor and later calls never close a number that may by then
        // belong to another file.
        m_fd = -1;
    }
}

void TSocket::shutdownBoth()
{
    if (m_fd >= 0)
        ::shutdown(m_fd, SHUT_RDWR);
}

// Nothing here ever reads the eventfd, so once written its counter stays non-zero and it stays
// readable. A raised stop therefore wakes every later poll as well as the current one.
TStopSignal::TStopSignal()
    : m_fd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
}

TStopSignal::~TStopSignal()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void TStopSignal::raise()
{
    // The flag is stored before the write, so a thread woken by the eventfd that then checks
    // raised() sees true.
    m_raised.store(true, std::memory_order_release);
    const quint64 one = 1;
    // The write's result is ignored: the counter only has to be non-zero, and a second raise just
    // adds to it.
    [[maybe_unused]] const ssize_t written = ::write(m_fd, &one, sizeof one);
}

bool TStopSignal::raised() const
{
    return m_raised.load(std::memory_order_acquire);
}

namespace {

// Waits until fd is readable. False when the stop signal came first or poll
// failed.
bool waitReadable(int fd, const TStopSignal *stop, QString *error)
{
    // Without a stop signal only the first entry is polled, so the -1 placeholder is never looked
    // at.
    pollfd watch[2] = {{fd, POLLIN, 0}, {stop ? stop->fd() : -1, POLLIN, 0}};
    for (;;) {
        const int ready = ::poll(watch, stop ? 2 : 1, -1);
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            if (error)
                *error = SocketErrorText(errno);
            return false;
        }
        // The stop is checked before fd's readiness, so a raised stop wins even when data is
        // waiting.
        if (stop && (watch[1].revents & POLLIN)) {
            if (error)
                *error = QStringLiteral("stopped");
            return false;
        }
        // POLLHUP or POLLERR also end the wait; the following recv or accept reports the
        // condition.
        return true; // readable, closed or in error: the next call tells
    }
}

// Waits until fd is writable, at most until the deadline (-1: no limit).
// False with the error text when the time ran out, the stop signal came or
// poll failed.
bool waitWritable(int fd, const TStopSignal *stop, qint64 deadlineMs, QString *error)
{
    pollfd watch[2] = {{fd, POLLOUT, 0}, {stop ? stop->fd() : -1, POLLIN, 0}};
    for (;;) {
        int timeout = -1;
        if (deadlineMs >= 0) {
            // The remaining time is recomputed on each pass, so EINTR retries do not extend the
            // deadline. For example, a deadline of 5000 at a clock of 4200 gives an 800 ms poll.
            const qint64 left = deadlineMs - monotonicMs();
            if (left <= 0) {
                if (error)
                    *error = QStringLiteral("写入超时");
                return false;
            }
            // Capped at 2^30 ms so that it fits poll's int timeout.
            timeout = int(qMin<qint64>(left, 1 << 30));
        }
        const int ready = ::poll(watch, stop ? 2 : 1, timeout);
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            if (error)
                *error = SocketErrorText(errno);
            return false;
        }
        if (stop && (watch[1].revents & POLLIN)) {
            if (error)
                *error = QStringLiteral("连接已中止");
            return false;
        }
        // ready is 0 when poll timed out. The loop then recomputes left, finds it at or below 0
        // and reports the time-out.
        if (ready > 0)
            return true; // writable, closed or in error: the next call tells
    }
}

} // namespace

qint64 monotonicMs()
{
    timespec now = {};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    // For example, 3 s and 250000000 ns give 3250 ms.
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

TSocket ListenOn(int port, int backlog, QString *step, QString *error)
{
    TSocket socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!socket.valid()) {
        *step = QStringLiteral("socket");
        *error = SocketErrorText(errno);
        return {};
    }
    // SO_REUSEADDR lets the port be bound again right after an earlier listener closed, while its
    // old connections linger in TIME_WAIT.
    const int on = 1;
    ::setsockopt(socket.fd(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    address.sin_port = htons(quint16(port));
    if (::bind(socket.fd(), reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        *step = QStringLiteral("bind");
        *error = SocketErrorText(errno);
        return {};
    }
    if (::listen(socket.fd(), backlog) != 0) {
        *step = QStringLiteral("listen");
        *error = SocketErrorText(errno);
        return {};
    }
    return socket;
}

int LocalPort(int fd)
{
    sockaddr_in address = {};
    socklen_t size = sizeof address;
    if (::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &size) != 0)
        return 0;
    // ntohs converts back from network byte order; for a socket bound to port 0 this is the port
    // the kernel chose.
    return ntohs(address.sin_port);
}

TSocket AcceptConnection(int listenFd, const TStopSignal &stop, QString *error, int *errorNumber)
{
    if (errorNumber)
        *errorNumber = 0;
    for (;;) {
        if (!waitReadable(listenFd, &stop, error))
            return {};
        // The null address arguments mean the peer's address is not collected.
        const int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd >= 0) {
            const int on = 1;
            ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
            return TSocket(fd);
        }
        // A connection that went away before it was accepted is no failure
        // of the listening socket.
        if (errno == EINTR || errno == ECONNABORTED || errno == EAGAIN || errno == EPROTO)
            continue;
        if (error)
            *error = SocketErrorText(errno);
        if (errorNumber)
            *errorNumber = errno;
        return {};
    }
}

qint64 ReceiveSome(int fd, char *buffer, qint64 size, const TStopSignal *stop, QString *error)
{
    for (;;) {
        // Checked before each recv, so a raise between two reads ends the loop even while data
        // keeps arriving.
        if (stop && stop->raised()) {
            if (error)
                *error = QStringLiteral("stopped");
            return -1;
        }
        // What has arrived is taken at once; the wait is only for more.
        const ssize_t got = ::recv(fd, buffer, size_t(size), stop ? MSG_DONTWAIT : 0);
        if (got >= 0)
            return got;
        if (errno == EINTR)
            continue;
        // EAGAIN can only come with MSG_DONTWAIT, that is with a stop signal. The wait then covers
        // both the socket and the signal before recv is tried again. Without a signal, recv blocks
        // by itself and only EINTR is retried.
        if (stop && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!waitReadable(fd, stop, error))
                return -1;
            continue;
        }
        if (error)
            *error = SocketErrorText(errno);
        return -1;
    }
}

bool ReceiveExactly(int fd, qint64 size, QByteArray &out, const TStopSignal *stop, QString *error)
{
    // out is cleared first, so after a failure it holds only the bytes received in this call.
    out.clear();
    char buffer[4096];
    while (out.size() < size) {
        // Each read asks for at most 4096 bytes and never more than is still needed, so bytes of a
        // following message stay in the socket. For example, size 10000 gives reads of 4096, 4096
        // and 1808.
        const qint64 want = qMin<qint64>(qint64(sizeof buffer), size - out.size());
        const qint64 got = ReceiveSome(fd, buffer, want, stop, error);
        if (got <= 0) {
            // A peer close gets its own text; errors and stops keep the text ReceiveSome set.
            if (got == 0 && error)
                *error = QStringLiteral("connection closed by peer");
            return false;
        }
        out.append(buffer, got);
    }
    return true;
}

namespace {

// Connects a socket made non-blocking, waiting at most until the deadline.
bool connectWithin(int fd, const sockaddr *address, socklen_t size, qint64 deadlineMs, const TStopSignal *stop,
                   QString *error)
{
    // The original flags are kept so that blocking mode can be restored after a successful
    // connect.
    const int flags = ::fcntl(fd, F_GETFL, 0);
    ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    int result;
    do
        result = ::connect(fd, address, size);
    while (result != 0 && errno == EINTR);
    // EINPROGRESS is the normal answer of a non-blocking connect; any other error fails at once.
    if (result != 0 && errno != EINPROGRESS) {
        *error = SocketErrorText(errno);
        return false;
    }
    if (result != 0) {
        if (!waitWritable(fd, stop, deadlineMs, error)) {
            // The time-out text from waitWritable is replaced, so the log says the connect timed
            // out rather than a write.
            if (error && *error == QStringLiteral("写入超时"))
                *error = QStringLiteral("连接超时");
            return false;
        }
        int failure = 0;
        socklen_t length = sizeof failure;
        ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &failure, &length);
        if (failure != 0) {
            *error = SocketErrorText(failure);
            return false;
        }
    }
    ::fcntl(fd, F_SETFL, flags);
    return true;
}

} // namespace

TSocket ConnectTo(const QString &host, int port, QString *error, int timeoutMs, const TStopSignal *stop)
{
    addrinfo hints = {};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *found = nullptr;
    const QByteArray name = host.trimmed().toUtf8();
    const QByteArray service = QByteArray::number(port);
    // The hints restrict the lookup to IPv4, so only IPv4 addresses of the name are tried.
    const int status = ::getaddrinfo(name.constData(), service.constData(), &hints, &found);
    if (status != 0 || !found) {
        if (error)
            *error = QStringLiteral("cannot resolve host %1: %2").arg(host, QString::fromLocal8Bit(gai_strerror(status)));
        return {};
    }
    // There is one deadline for all addresses, so time spent on a failing first address shortens
    // the wait for the next.
    const qint64 deadline = timeoutMs >= 0 ? monotonicMs() + timeoutMs : -1;
    QString lastError;
    for (addrinfo *entry = found; entry; entry = entry->ai_next) {
        TSocket socket(::socket(entry->ai_family, entry->ai_socktype | SOCK_CLOEXEC, entry->ai_protocol));
        // Addresses are tried in order. lastError keeps the failure of the last one tried, and
        // that is what the caller receives.
        if (!socket.valid()) {
            lastError = SocketErrorText(errno);
            continue;
        }
        if (connectWithin(socket.fd(), entry->ai_addr, entry->ai_addrlen, deadline, stop, &lastError)) {
            ::freeaddrinfo(found);
            const int on = 1;
            ::setsockopt(socket.fd(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
            return socket;
        }
    }
    ::freeaddrinfo(found);
    if (error)
        *error = lastError;
    return {};
}

bool SendAll(int fd, const char *data, qint64 size, QString *error, int timeoutMs, const TStopSignal *stop,
             bool more)
{
    // MSG_DONTWAIT makes every send non-blocking, so any waiting goes through poll, where the
    // deadline and the stop apply. MSG_MORE lets the kernel hold a part-full segment.
    const int flags = MSG_NOSIGNAL | MSG_DONTWAIT | (more ? MSG_MORE : 0);
    const qint64 deadline = timeoutMs >= 0 ? monotonicMs() + timeoutMs : -1;
    qint64 sent = 0;
    while (sent < size) {
        if (stop && stop->raised()) {
            if (error)
                *error = QStringLiteral("连接已中止");
            return false;
        }
        // Sent at once while the socket takes it; waited for only when full.
        const ssize_t count = ::send(fd, data + sent, size_t(size - sent), flags);
        if (count < 0) {
            if (errno == EINTR)
                continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                if (!waitWritable(fd, stop, deadline, error))
                    return false;
                continue;
            }
            if (error)
                *error = SocketErrorText(errno);
            return false;
        }
        // send may take fewer bytes than offered; the loop resumes from the first byte not yet
        // taken.
        sent += count;
    }
    return true;
}

bool PeerStillConnected(int fd)
{
    if (fd < 0)
        return false;
    // A zero timeout makes poll only report the current state.
    pollfd watch = {fd, POLLIN, 0};
    if (::poll(&watch, 1, 0) < 0)
        return false;
    if (watch.revents & (POLLERR | POLLHUP | POLLNVAL))
        return false;
    if (watch.revents & POLLIN) {
        // Readable on a connection we only write to: either the peer closed
        // it (0 bytes) or it sent something, which nobody reads.
        char byte;
        // MSG_PEEK leaves any received byte in the socket, so this check never consumes data.
        const ssize_t got = ::recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
        if (got == 0)
            return false;
        // A would-block or interrupted result reads nothing conclusive, so the connection still
        // counts as open.
        if (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            return false;
    }
    return true;
}

bool SetCorked(int fd, bool on)
{
    const int value = on ? 1 : 0;
    // A negative descriptor is rejected before setsockopt is reached.
    return fd >= 0 && ::setsockopt(fd, IPPROTO_TCP, TCP_CORK, &value, sizeof value) == 0;
}
