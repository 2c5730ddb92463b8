#pragma once

#include <QTcpSocket>

#include <memory>
#include <string>

#include "net/ComPortControl.h"
#include "net/NetworkAddress.h"
#include "net/ServerWords.h"
#include "platform/SerialDevice.h"

// A receiver behind a serial server on the network, as a serial line:
// "tcp://HOST:PORT" carries the bytes raw, so line settings and break cannot
// reach the far port (setLine and setBreak return false, rawLine() is true);
// "rfc2217://HOST:PORT" sends them with Telnet COM port control, and reads
// the server's answers as data arrives.
//
// The socket is filled from the event loop; a loop that runs none calls
// waitForData(). A connection that drops is a lost device: standard error
// says so once, with what the server said when it sent only a short text,
// reads deliver what had arrived, writes fail.
class NetworkDevice : public SerialDevice {
public:
    // How long open() waits for the connection, and for the server to agree
    // to COM port control.
    static constexpr int connectTimeoutMs = 3000;

    explicit NetworkDevice(std::string name);
    ~NetworkDevice() override;
    NetworkDevice(const NetworkDevice&) = delete;
    NetworkDevice& operator=(const NetworkDevice&) = delete;

    bool open(std::string& error) override;
    bool isOpen() const override;
    bool setQueueSizes(int inputBytes, int outputBytes) override;
    void purge() override;
    bool setLine(const LineSettings& settings) override;
    int bytesWaiting() override;
    int read(uint8_t* buffer, int maxBytes) override;
    bool write(const uint8_t* data, int length) override;
    bool flush() override;
    bool setBreak(bool on) override;
    bool waitForData(int milliseconds) override;
    void close() override;
    bool lost() const override { return lost_; }
    bool rawLine() const override { return !address_.comPortControl; }
    std::string closingWords() const override;

    // The server's answers to the line settings and break sent so far.
    const comport::Client& control() const { return control_; }

private:
    // Moves what the socket holds into the inbox, decoding Telnet on the way
    // and sending the negotiation's replies.
    void pump();
    void sendControl(const uint8_t* bytes, int length);
    void noteLost();

    std::string name_;
    NetworkAddress address_;
    QTcpSocket socket_;
    bool open_ = false;
    bool lost_ = false;
    bool opening_ = false; // connected, COM port control not yet agreed
    comport::Client control_;
    // Fixed buffers: nothing on the receive path allocates.
    static constexpr int chunkBytes = 4096;
    static constexpr int inboxBytes = 4 * chunkBytes;
    uint8_t chunk_[chunkBytes] = {};
    uint8_t inbox_[inboxBytes] = {};
    int inboxHead_ = 0;
    int inboxCount_ = 0;
    // The connection's first data bytes and how many came in all: a server
    // that takes a connection only to refuse it says why in them.
    uint8_t heard_[serverWordsKept] = {};
    std::size_t heardKept_ = 0;
    uint64_t heardTotal_ = 0;
};

// A device for a network port name ("tcp://..." or "rfc2217://..." in any
// case); nullptr for any other name. A malformed address fails at open(),
// saying why.
std::unique_ptr<SerialDevice> makeNetworkDevice(const std::string& name);
