#pragma once

#include <cstdint>

// The Telnet layer under a serial server's COM port control: the command
// bytes, the escaping of 0xFF in data, and a decoder that splits a received
// stream into data and commands, however the stream was cut into reads.
namespace telnet {

constexpr uint8_t iac = 255;
constexpr uint8_t dont = 254;
constexpr uint8_t doOption = 253; // "do" is a keyword
constexpr uint8_t wont = 252;
constexpr uint8_t will = 251;
constexpr uint8_t sb = 250;
constexpr uint8_t se = 240;

constexpr uint8_t optionBinary = 0;
constexpr uint8_t optionSuppressGoAhead = 3;
constexpr uint8_t optionComPort = 44;

// Copies `length` data bytes to `out` with every 0xFF doubled; `out` holds
// at least 2 × `length`. Returns the bytes written.
int escape(const uint8_t* data, int length, uint8_t* out);

// What ended a decoded run.
struct Event {
    enum Kind : uint8_t {
        None,           // the input ran out
        Will,           // WILL/WONT/DO/DONT `option`
        Wont,
        Do,
        Dont,
        Subnegotiation, // IAC SB `option` bytes IAC SE
    } kind = None;
    uint8_t option = 0;
    // A subnegotiation's bytes after the option, unescaped; they stay valid
    // until the next decode.
    const uint8_t* bytes = nullptr;
    int length = 0;
};

struct Decoded {
    int consumed = 0; // input bytes used
    int produced = 0; // data bytes written
    Event event;
};

// Streaming decoder: keeps its state between calls, so an IAC at the end of
// one read and a subnegotiation split over several are read as sent. It
// allocates nothing. Other commands (NOP, GA, ...) and IAC before a byte no
// command uses are dropped; a subnegotiation broken off by another command is
// dropped and the command read; one longer than the buffer is dropped whole.
class Decoder {
public:
    static constexpr int subnegotiationCapacity = 64;

    // Decodes from `in` until an event or the end of the input, writing data
    // bytes to `out` (room for `length` bytes is always enough).
    Decoded decode(const uint8_t* in, int length, uint8_t* out);
    void reset() { *this = Decoder(); }

private:
    enum State : uint8_t { Data, Command, Option, SubOption, SubData, SubIac };
    State state_ = Data;
    uint8_t verb_ = 0;
    uint8_t option_ = 0;
    bool overlong_ = false;
    int subLength_ = 0;
    uint8_t sub_[subnegotiationCapacity] = {};
};

} // namespace telnet
