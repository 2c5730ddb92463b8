#include "net/SocketSend.h"

#include <winsock2.h>

int sendWithoutWaiting(std::intptr_t socket, const uint8_t* bytes, int count)
{
    // Qt keeps its sockets non-blocking, so this returns at once.
    const int n = ::send(SOCKET(socket), reinterpret_cast<const char*>(bytes), count, 0);
    if (n != SOCKET_ERROR)
        return n;
    return WSAGetLastError() == WSAEWOULDBLOCK ? 0 : -1;
}

void prepareToSend(std::intptr_t)
{
    // No signal for a broken connection here.
}
