#pragma once

#include <cstdint>
#include <string>

// A TCP socket on the loopback interface as the virtual receiver's end of
// the line: one client at a time; when it leaves, the next may connect.
class SocketLine {
public:
    SocketLine() = default;
    ~SocketLine();
    SocketLine(const SocketLine&) = delete;
    SocketLine& operator=(const SocketLine&) = delete;

    // Listens on 127.0.0.1:`port`; 0 takes any free port.
    bool open(uint16_t port, std::string& error);
    uint16_t port() const { return port_; }

    // Waits up to `milliseconds` for a client or its bytes; tells whether a
    // client is connected.
    bool waitPeer(int milliseconds, bool& readable);
    // Clients accepted so far: a new number is a new client.
    int clients() const { return clients_; }
    // 0 when nothing came; a client that left is let go.
    int read(unsigned char* buffer, int maxBytes);
    // Blocks while the client's window is full, up to a second; then the
    // rest is lost, as on a line nobody reads.
    void write(const unsigned char* data, int length);

private:
    void dropClient();

    int listener_ = -1;
    int client_ = -1;
    int clients_ = 0;
    uint16_t port_ = 0;
};
