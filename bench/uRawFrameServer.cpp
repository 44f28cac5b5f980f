// The practical ceiling of the transport on this machine: reads listener
// frames (8 ASCII digits of the byte count, then the body) and answers each
// one with the same fixed 990-sized frame, one thread per connection.

#include "uBenchFrames.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

void serve(int fd, const std::string &reply)
{
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    std::string body;
    while (bench::ReadFrame(fd, body)) {
        if (::send(fd, reply.data(), reply.size(), MSG_NOSIGNAL) != ssize_t(reply.size()))
            break;
    }
    ::close(fd);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: quellmar-bench-raw PORT\n");
        return 2;
    }
    // About the size of a 990 confirmation.
    const std::string body = "{H:02" + std::string(127, ' ') + "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Document>"
                             + std::string(400, 'x') + "</Document>";
    char header[16];
    std::snprintf(header, sizeof header, "%08zu", body.size());
    const std::string reply = header + body;

    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    const int one = 1;
    ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(std::atoi(argv[1])));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 || ::listen(listener, 30) != 0) {
        std::perror("listen");
        return 1;
    }
    while (true) {
        const int fd = ::accept(listener, nullptr, nullptr);
        if (fd < 0)
            return 1;
        std::thread(serve, fd, reply).detach();
    }
}
