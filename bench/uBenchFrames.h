#pragma once

// Reading listener frames on a plain socket, shared by the bench tools.

#include <sys/socket.h>

#include <cstdlib>
#include <string>

namespace bench {

inline bool ReadExact(int fd, char *data, size_t size)
{
    while (size > 0) {
        const ssize_t n = ::recv(fd, data, size, 0);
        if (n <= 0)
            return false;
        data += n;
        size -= size_t(n);
    }
    return true;
}

// Reads one frame (8 ASCII digits of the byte count, then the body) into
// `body`; false at the end of the stream or on a header out of range.
inline bool ReadFrame(int fd, std::string &body)
{
    char header[9] = {};
    if (!ReadExact(fd, header, 8))
        return false;
    const long length = std::strtol(header, nullptr, 10);
    if (length < 0 || length > 64 * 1024 * 1024)
        return false;
    body.resize(size_t(length));
    return length == 0 || ReadExact(fd, body.data(), body.size());
}

} // namespace bench
