/*
 * Turns a client's Telnet stream into writes, settings and breaks on a SerialDevice, and escapes
 * the device's output for the way back. receive() takes plain data and one event from each decoder
 * pass; handle() passes option verbs to negotiate() and COM port commands to command(), and
 * replies leave through send_. settings_ and breakOn_ hold what the line was last given, weDo_ and
 * theyDo_ what was agreed with the client. start() resets this state, so it belongs before a new
 * client's first bytes.
 */
#include "sim/tool/ComPortServer.h"

#include <algorithm>

#include "net/ComPortControl.h"

using namespace telnet;

ComPortServer::ComPortServer(SerialDevice& line, Send send)
    : line_(line), send_(std::move(send))
{
}

void ComPortServer::start()
{
    decoder_.reset();
    // Left over from the last client, a true entry would make negotiate() take the new client's
    // WILL or DO as already agreed and stay silent.
    std::fill(std::begin(weDo_), std::end(weDo_), false);
    std::fill(std::begin(theyDo_), std::end(theyDo_), false);
    settings_ = LineSettings{};
    // Set without comparing: command() calls setLine() only on a difference, so settings_ and the
    // line must agree from here on.
    line_.setLine(settings_);
    if (breakOn_)
        line_.setBreak(false);
    breakOn_ = false;
}

void ComPortServer::receive(const uint8_t* in, int length)
{
    while (length > 0) {
        uint8_t data[4096];
        const int piece = std::min<int>(length, sizeof data);
        const Decoded d = decoder_.decode(in, piece, data);
        // Data first: a setting takes effect after the bytes sent before it.
        if (d.produced > 0)
            line_.write(data, d.produced);
        in += d.consumed;
        // The decoder may stop short of the piece's end at an event. The rest is decoded in the
        // next pass, after handle() has acted, which keeps settings in order with later data.
        length -= d.consumed;
        handle(d.event);
    }
}

void ComPortServer::transmit(const uint8_t* data, int length)
{
    while (length > 0) {
        // Escaping doubles 0xFF, so 1024 bytes of nothing else fill all 2048.
        uint8_t escaped[2 * 1024];
        const int piece = std::min(length, 1024);
        send_(escaped, escape(data, piece, escaped));
        data += piece;
        length -= piece;
    }
}

// Confirms an agreement once, so that two ends cannot go on confirming each other: the first WILL
// for optionBinary gets a DO, a second gets nothing. An unsupported option is refused each time.
void ComPortServer::negotiate(uint8_t verb, uint8_t option)
{
    const bool known = option == optionComPort || option == optionBinary || option == optionSuppressGoAhead;
    uint8_t reply = 0;
    switch (verb) {
    case will: // the client will: COM port control, binary, no go-ahead are welcome
        if (!known)
            reply = dont;
        else if (!theyDo_[option])
            reply = doOption;
        theyDo_[option] = known;
        break;
    case doOption: // COM port control is the client's to do, not ours
        if (!known || option == optionComPort)
            reply = wont;
        else if (!weDo_[option])
            reply = will;
        weDo_[option] = known && option != optionComPort;
        break;
    case wont:
        // Only an option that was on gets an acknowledgement. After a WONT for COM port control,
        // handle() ignores commands until the client offers it again.
        if (theyDo_[option])
            reply = dont;
        theyDo_[option] = false;
        break;
    case dont:
        if (weDo_[option])
            reply = wont;
        weDo_[option] = false;
        break;
    }
    if (reply != 0) {
        const uint8_t bytes[] = {iac, reply, option};
        send_(bytes, 3);
    }
}

void ComPortServer::handle(const Event& event)
{
    switch (event.kind) {
    case Event::None:
        return;
    case Event::Will: negotiate(will, event.option); return;
    case Event::Wont: negotiate(wont, event.option); return;
    case Event::Do: negotiate(doOption, event.option); return;
    case Event::Dont: negotiate(dont, event.option); return;
    case Event::Subnegotiation:
        break;
    }
    // Commands before an accepted WILL are dropped unanswered. The length check also guards the
    // read of bytes[0].
    if (event.option != optionComPort || event.length < 1 || !theyDo_[optionComPort])
        return;
    const uint8_t code = event.bytes[0];
    if (code == comport::Signature) {
        static const char name[] = "skyvane32-sim";
        uint8_t bytes[4 + sizeof name + 2] = {iac, sb, optionComPort, comport::answerOffset};
        std::copy(name, name + sizeof name - 1, bytes + 4);
        bytes[4 + sizeof name - 1] = iac;
        bytes[4 + sizeof name] = se;
        send_(bytes, int(sizeof bytes));
        return;
    }
    uint32_t value = 0;
    if (comport::decodeValue(code, event.bytes + 1, event.length - 1, value))
        command(code, value);
}

// A request that is not accepted leaves next as it was, so the answer carries the old value: data
// size 9 on an 8-bit line is answered with 8. Baud rate 0 works the same way as a question.
void ComPortServer::command(uint8_t code, uint32_t value)
{
    using namespace comport;
    LineSettings next = settings_;
    switch (code) {
    case SetBaudRate:
        if (value != 0)
            next.baudRate = value;
        answer(code, next.baudRate);
        break;
    case SetDataSize:
        if (value >= 5 && value <= 8)
            next.byteSize = uint8_t(value);
        answer(code, next.byteSize);
        break;
    case SetParity:
        if (value == parityNone || value == parityOdd || value == parityEven)
            next.parity = value == parityOdd ? Parity::Odd : value == parityEven ? Parity::Even : Parity::None;
        answer(code, parityValue(next.parity));
        break;
    case SetStopSize:
        if (value == stopOne || value == stopTwo)
            next.stopBits = value == stopTwo ? StopBits::Two : StopBits::One;
        answer(code, stopSizeValue(next.stopBits));
        break;
    case SetControl:
        if (value == controlBreakOn || value == controlBreakOff) {
            breakOn_ = value == controlBreakOn;
            line_.setBreak(breakOn_);
            answer(code, value);
        } else if (value == 4) { // what is the break?
            answer(code, breakOn_ ? controlBreakOn : controlBreakOff);
        } else if (value == 0 || value == 7 || value == 10) { // flow control, DTR, RTS asked: as held
            // Each of these questions is followed by its "on" or "none" answer: 0 gives 1, 7 gives
            // 8, 10 gives 11.
            answer(code, value + 1);
        } else {
            // No flow control, DTR and RTS on are how this line always is;
            // anything else is not offered.
            answer(code, value == 2 || value == 3 ? controlNoFlowControl
                         : value == 9                ? controlDtrOn
                         : value == 12               ? controlRtsOn
                                                     : value);
        }
        break;
    case PurgeData:
        // What the receiver sent and nobody read is dropped; the client's
        // bytes are delivered at once, so there is nothing else to drop.
        if (value == 1 || value == 3)
            line_.purge();
        answer(code, value);
        break;
    case SetLineStateMask:
    case SetModemStateMask:
        answer(code, value);
        break;
    default:
        break;
    }
    // Questions and repeated values end here without touching the line.
    if (!(next == settings_)) {
        settings_ = next;
        line_.setLine(settings_);
    }
}

void ComPortServer::answer(uint8_t code, uint32_t value)
{
    uint8_t bytes[comport::maxMessageBytes];
    send_(bytes, comport::encode(uint8_t(code + comport::answerOffset), value, bytes));
}
