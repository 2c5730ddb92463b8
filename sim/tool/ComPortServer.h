#pragma once

#include <cstdint>
#include <functional>

#include "net/TelnetStream.h"
#include "platform/SerialDevice.h"

// The serial server's end of Telnet COM port control, in front of the
// virtual receiver's line: it agrees to the option (and to binary and no
// go-ahead), sets the line and the break as the client asks, in order with
// the data, and answers every command with the value now in force.
class ComPortServer {
public:
    using Send = std::function<void(const uint8_t* bytes, int length)>;

    // `line` is the receiver's end of the line; `send` reaches the client.
    ComPortServer(SerialDevice& line, Send send);

    // A new client: the line back at 9600 baud, 8-None-1, no break.
    void start();
    // Bytes from the client.
    void receive(const uint8_t* in, int length);
    // Data towards the client, 0xFF escaped.
    void transmit(const uint8_t* data, int length);

    const LineSettings& settings() const { return settings_; }

private:
    void handle(const telnet::Event& event);
    void command(uint8_t code, uint32_t value);
    void answer(uint8_t code, uint32_t value);
    void negotiate(uint8_t verb, uint8_t option);

    SerialDevice& line_;
    Send send_;
    telnet::Decoder decoder_;
    LineSettings settings_;
    bool breakOn_ = false;
    bool weDo_[256] = {};  // options this end does
    bool theyDo_[256] = {}; // options the client does
};
