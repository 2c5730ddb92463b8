#include "net/SocketSend.h"

#include <sys/socket.h>

#include <cerrno>

int sendWithoutWaiting(std::intptr_t socket, const uint8_t* bytes, int count)
{
#ifdef MSG_NOSIGNAL
    constexpr int flags = MSG_DONTWAIT | MSG_NOSIGNAL;
#else
    constexpr int flags = MSG_DONTWAIT; // SO_NOSIGPIPE, set in prepareToSend
#endif
    for (;;) {
        const ssize_t n = ::send(int(socket), bytes, size_t(count), flags);
        if (n >= 0)
            return int(n);
        if (errno == EINTR)
            continue;
        return errno == EAGAIN || errno == EWOULDBLOCK ? 0 : -1;
    }
}

void prepareToSend(std::intptr_t socket)
{
#ifdef SO_NOSIGPIPE
    const int on = 1;
    ::setsockopt(int(socket), SOL_SOCKET, SO_NOSIGPIPE, &on, sizeof on);
#else
    (void)socket;
#endif
}
