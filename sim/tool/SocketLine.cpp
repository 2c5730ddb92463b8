/*
 * Carries bytes between the program and one TCP client at a time. After open() has succeeded,
 * waitPeer() drives the connection: without a client it polls the listener and accepts, with one
 * it polls that client. read() and write() drop the client when its stream ends or fails, which
 * sets client_ to -1 and sends the next waitPeer() back to the listener.
 */
#include "sim/tool/SocketLine.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

SocketLine::~SocketLine()
{
    dropClient();
    if (listener_ >= 0)
        ::close(listener_);
}

bool SocketLine::open(uint16_t port, std::string& error)
{
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listener_ < 0) {
        error = std::strerror(errno);
        return false;
    }
    const int on = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener_, 1) != 0
        || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        error = std::strerror(errno);
        return false;
    }
    // getsockname() has put the bound port into address, so a request for port 0 gives the real
    // number here.
    port_ = ntohs(address.sin_port);
    ::fcntl(listener_, F_SETFL, ::fcntl(listener_, F_GETFL) | O_NONBLOCK);
    return true;
}

bool SocketLine::waitPeer(int milliseconds, bool& readable)
{
    readable = false;
    // The listener is not polled while a client is connected; a second one waits in the listen
    // queue.
    pollfd p{client_ >= 0 ? client_ : listener_, POLLIN, 0};
    if (::poll(&p, 1, milliseconds) <= 0)
        return client_ >= 0;
    if (client_ >= 0) {
        // A hang-up or an error is read as the end of the stream.
        readable = true;
        return true;
    }
    client_ = ::accept(listener_, nullptr, nullptr);
    if (client_ < 0)
        return false;
    ++clients_;
    ::fcntl(client_, F_SETFL, ::fcntl(client_, F_GETFL) | O_NONBLOCK);
    const int on = 1;
    ::setsockopt(client_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    return true;
}

int SocketLine::read(unsigned char* buffer, int maxBytes)
{
    if (client_ < 0)
        return 0;
    const ssize_t n = ::read(client_, buffer, static_cast<size_t>(maxBytes));
    if (n > 0)
        return static_cast<int>(n);
    // 0 is the end of the stream. EAGAIN and EINTR only mean nothing could be read now, so the
    // client stays.
    if (n == 0 || (errno != EAGAIN && errno != EINTR))
        dropClient();
    return 0;
}

void SocketLine::write(const unsigned char* data, int length)
{
    int stalls = 0;
    while (length > 0 && client_ >= 0) {
        const ssize_t n = ::send(client_, data, static_cast<size_t>(length), MSG_NOSIGNAL);
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            pollfd p{client_, POLLOUT, 0};
            // Stalls add up over the whole call, even if some bytes get through between them. The
            // 21st wait of 50 ms gives up, after about 1.05 s, and leaves the client connected.
            if (::poll(&p, 1, 50) == 0 && ++stalls > 20)
                return;
            continue;
        }
        if (n <= 0) {
            dropClient();
            return;
        }
        data += n;
        length -= static_cast<int>(n);
    }
}

void SocketLine::dropClient()
{
    if (client_ >= 0)
        ::close(client_);
    client_ = -1;
}
