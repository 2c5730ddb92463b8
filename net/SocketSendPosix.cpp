/*
 * Wraps the POSIX socket calls so that none of them waits and each outcome comes back as a plain
 * number: a count, 0 for "not now", or a negative value for an end. prepareToSend() belongs before
 * the first send, since on systems without MSG_NOSIGNAL it is what keeps a broken connection from
 * raising SIGPIPE.
 */
#include "net/SocketSend.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

int sendWithoutWaiting(std::intptr_t socket, const uint8_t* bytes, int count)
{
#ifdef MSG_NOSIGNAL
    constexpr int flags = MSG_DONTWAIT | MSG_NOSIGNAL;
#else
    constexpr int flags = MSG_DONTWAIT; // SO_NOSIGPIPE, set in prepareToSend
#endif
    for (;;) {
        const ssize_t n = ::send(int(socket), bytes, size_t(count), flags);
        // May be less than count when the send buffer fills up; the caller has to keep the rest.
        if (n >= 0)
            return int(n);
        // A signal interrupted the call before anything was sent, so it is simply repeated.
        if (errno == EINTR)
            continue;
        return errno == EAGAIN || errno == EWOULDBLOCK ? 0 : -1;
    }
}

int receiveWithoutWaiting(std::intptr_t socket, uint8_t* buffer, int size)
{
    for (;;) {
        const ssize_t n = ::recv(int(socket), buffer, size_t(size), MSG_DONTWAIT);
        if (n > 0)
            return int(n);
        // For a stream socket 0 means the peer's end of sending, provided size is above 0;
        // "nothing there" arrives as EAGAIN instead.
        if (n == 0)
            return peerEndedSending;
        if (errno == EINTR)
            continue;
        return errno == EAGAIN || errno == EWOULDBLOCK ? 0 : -1;
    }
}

void prepareToSend(std::intptr_t socket, int sendBuffer)
{
    const int s = int(socket);
    ::fcntl(s, F_SETFL, ::fcntl(s, F_GETFL) | O_NONBLOCK);
    ::setsockopt(s, SOL_SOCKET, SO_SNDBUF, &sendBuffer, sizeof sendBuffer);
#ifdef SO_NOSIGPIPE
    const int on = 1;
    ::setsockopt(s, SOL_SOCKET, SO_NOSIGPIPE, &on, sizeof on);
#endif
}

int unsentBytes(std::intptr_t socket)
{
    // Stays 0 if neither query exists or the one made fails.
    int n = 0;
#if defined(SO_NWRITE)
    socklen_t size = sizeof n;
    if (::getsockopt(int(socket), SOL_SOCKET, SO_NWRITE, &n, &size) == 0)
        return n;
#elif defined(TIOCOUTQ)
    if (::ioctl(int(socket), TIOCOUTQ, &n) == 0)
        return n;
#endif
    return 0;
}

bool peerAddress(std::intptr_t socket, PeerAddress& peer)
{
    // Large enough for either family; ss_family then tells which structure it holds.
    sockaddr_storage address{};
    socklen_t size = sizeof address;
    if (::getpeername(int(socket), reinterpret_cast<sockaddr*>(&address), &size) != 0)
        return false;
    if (address.ss_family == AF_INET) {
        const auto& a = reinterpret_cast<const sockaddr_in&>(address);
        std::memcpy(peer.bytes, &a.sin_addr, 4);
        peer.ipv6 = false;
        // The port is turned to host order, while the address bytes stay in network order.
        peer.port = ntohs(a.sin_port);
        return true;
    }
    if (address.ss_family == AF_INET6) {
        const auto& a = reinterpret_cast<const sockaddr_in6&>(address);
        std::memcpy(peer.bytes, &a.sin6_addr, 16);
        peer.ipv6 = true;
        peer.port = ntohs(a.sin6_port);
        return true;
    }
    return false;
}

void closeSocket(std::intptr_t socket, bool reset)
{
    if (reset) {
        // Lingering switched on with a time of 0 makes close() discard unsent data and reset the
        // connection.
        const linger now{1, 0};
        ::setsockopt(int(socket), SOL_SOCKET, SO_LINGER, &now, sizeof now);
    }
    ::close(int(socket));
}
