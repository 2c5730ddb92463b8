/*
 * The same calls on Winsock, with the same results as on POSIX. Send and receive carry no flag
 * against waiting here, so they depend on the socket having been made non-blocking, by
 * prepareToSend() or already by the listener.
 */
#include "net/SocketSend.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <cstring>

int sendWithoutWaiting(std::intptr_t socket, const uint8_t* bytes, int count)
{
    // Non-blocking since prepareToSend, so this returns at once.
    const int n = ::send(SOCKET(socket), reinterpret_cast<const char*>(bytes), count, 0);
    if (n != SOCKET_ERROR)
        return n;
    // Read straight after the failed call, before another Winsock call can replace it. Only a full
    // send buffer gives 0; every other error counts as a lost connection.
    return WSAGetLastError() == WSAEWOULDBLOCK ? 0 : -1;
}

int receiveWithoutWaiting(std::intptr_t socket, uint8_t* buffer, int size)
{
    const int n = ::recv(SOCKET(socket), reinterpret_cast<char*>(buffer), size, 0);
    if (n > 0)
        return n;
    // An orderly end of the peer's sending, kept apart from -1 because the peer may still be
    // reading.
    if (n == 0)
        return peerEndedSending;
    return WSAGetLastError() == WSAEWOULDBLOCK ? 0 : -1;
}

void prepareToSend(std::intptr_t socket, int sendBuffer)
{
    // No signal for a broken connection here. A socket that already has
    // event selection from the listener is non-blocking, and refuses this.
    u_long on = 1;
    ::ioctlsocket(SOCKET(socket), FIONBIO, &on);
    ::setsockopt(SOCKET(socket), SOL_SOCKET, SO_SNDBUF, reinterpret_cast<const char*>(&sendBuffer), sizeof sendBuffer);
}

// With 0 here, the figure StreamShare reports for a client that fell behind covers only the ring's
// part.
int unsentBytes(std::intptr_t)
{
    // Not told on every version of the system.
    return 0;
}

bool peerAddress(std::intptr_t socket, PeerAddress& peer)
{
    sockaddr_storage address{};
    int size = sizeof address;
    if (::getpeername(SOCKET(socket), reinterpret_cast<sockaddr*>(&address), &size) != 0)
        return false;
    if (address.ss_family == AF_INET) {
        const auto& a = reinterpret_cast<const sockaddr_in&>(address);
        std::memcpy(peer.bytes, &a.sin_addr, 4);
        peer.ipv6 = false;
        // Host order for the port, network order for the address bytes, as PeerAddress has it.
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
        // On with a time of 0: closesocket() then resets the connection instead of sending out
        // what is left.
        const linger now{1, 0};
        ::setsockopt(SOCKET(socket), SOL_SOCKET, SO_LINGER, reinterpret_cast<const char*>(&now), sizeof now);
    }
    ::closesocket(SOCKET(socket));
}
