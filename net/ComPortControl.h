#pragma once

#include <cstdint>

#include "net/TelnetStream.h"
#include "platform/SerialDevice.h"

// The Telnet COM port control option: a serial server's far port set from
// the network. The client asks for each setting with a subnegotiation; the
// server answers each with the command's code plus 100 and the value it now
// holds.
namespace comport {

enum Code : uint8_t {
    Signature = 0,
    SetBaudRate = 1,
    SetDataSize = 2,
    SetParity = 3,
    SetStopSize = 4,
    SetControl = 5,
    NotifyLineState = 6,
    NotifyModemState = 7,
    FlowControlSuspend = 8,
    FlowControlResume = 9,
    SetLineStateMask = 10,
    SetModemStateMask = 11,
    PurgeData = 12,
};
constexpr int codeCount = 13;
constexpr uint8_t answerOffset = 100;

// Values of SET-PARITY, SET-STOPSIZE, SET-CONTROL and PURGE-DATA.
constexpr uint8_t parityNone = 1, parityOdd = 2, parityEven = 3;
constexpr uint8_t stopOne = 1, stopTwo = 2;
constexpr uint8_t controlNoFlowControl = 1, controlBreakOn = 5, controlBreakOff = 6, controlDtrOn = 8,
                  controlRtsOn = 11;
constexpr uint8_t purgeBoth = 3;

// The longest command or answer on the wire: IAC SB 44, the code, a
// four-byte value with every byte escaped, IAC SE.
constexpr int maxMessageBytes = 3 + 1 + 8 + 2;

// SET-BAUDRATE (and its answer) carries four bytes, most significant first;
// every other command one.
int valueBytes(uint8_t code);
// Writes IAC SB 44 `code` `value` IAC SE to `out` (maxMessageBytes of room).
// A server answers with `code` + answerOffset.
int encode(uint8_t code, uint32_t value, uint8_t* out);
// The value carried by a subnegotiation's bytes after its code; false when
// there are too few.
bool decodeValue(uint8_t code, const uint8_t* bytes, int length, uint32_t& value);

uint8_t parityValue(Parity parity);
uint8_t stopSizeValue(StopBits stopBits);

// The client's end: what it offers on connection, how it answers the
// server's negotiation, the commands it sends and the answers it reads.
class Client {
public:
    // Room for the line settings' seven commands.
    static constexpr int maxLineBytes = 7 * maxMessageBytes;
    static constexpr int replyCapacity = 96;

    // What the client sends first: WILL COM-PORT-OPTION, and BINARY and
    // SUPPRESS-GO-AHEAD both ways. Returns the bytes written (at most 15).
    int greeting(uint8_t* out);

    // Decodes received bytes: data goes to `out` (room for `length` bytes is
    // enough), negotiation and answers are handled. Returns the data bytes.
    int receive(const uint8_t* in, int length, uint8_t* out);
    // Negotiation replies waiting to be sent; refused options included.
    const uint8_t* replies() const { return replies_; }
    int replyLength() const { return replyLength_; }
    void clearReplies() { replyLength_ = 0; }

    // A command, counted as waiting for its answer.
    int command(uint8_t code, uint32_t value, uint8_t* out);
    // Rate, byte size, parity, stop bits, no flow control, DTR and RTS on.
    int line(const LineSettings& settings, uint8_t* out);

    // The server agreed to (or refused) COM port control, as it last said.
    bool agreed() const { return us_[comPortSlot] == Yes; }
    bool refused() const { return refused_; }
    // Commands of `code` sent and not yet answered.
    int waiting(uint8_t code) const { return code < codeCount ? waiting_[code] : 0; }
    bool allAnswered() const;
    // The value of the last answer to `code`; false when none came.
    bool answer(uint8_t code, uint32_t& value) const;
    // Answers and subnegotiations that could not be read.
    int unreadable() const { return unreadable_; }

private:
    enum Q : uint8_t { No, Yes, WantYes };
    static constexpr int binarySlot = 0, suppressGoAheadSlot = 1, comPortSlot = 2;

    void handle(const telnet::Event& event);
    void reply(uint8_t verb, uint8_t option);
    void readAnswer(const uint8_t* bytes, int length);

    Q us_[3] = {No, No, No};  // options we do
    Q him_[3] = {No, No, No}; // options the server does
    bool refused_ = false;
    telnet::Decoder decoder_;
    uint8_t replies_[replyCapacity] = {};
    int replyLength_ = 0;
    int waiting_[codeCount] = {};
    bool answered_[codeCount] = {};
    uint32_t answers_[codeCount] = {};
    int unreadable_ = 0;
};

} // namespace comport
