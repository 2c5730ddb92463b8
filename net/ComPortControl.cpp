/*
 * Builds and reads Telnet COM port control messages and keeps the client's side of the option
 * negotiation. In receive the decoder separates data from events; handle then updates us_ and
 * him_, queues replies or passes an answer to readAnswer. command counts what it encodes in
 * waiting_ until readAnswer takes it off. Nothing here transmits: the caller sends the bytes
 * written to its buffers and the queued replies, then clears those. greeting comes first, as it
 * sets the states by which the server's responses are recognised.
 */
#include "net/ComPortControl.h"

namespace comport {

using namespace telnet;

int valueBytes(uint8_t code)
{
    // The remainder removes the answer offset, so a command and its answer have the same width: 1
    // and 101 both give four bytes, 5 and 105 one.
    return code % answerOffset == SetBaudRate ? 4 : 1;
}

int encode(uint8_t code, uint32_t value, uint8_t* out)
{
    uint8_t raw[5] = {code};
    const int width = valueBytes(code);
    // Most significant byte first: 9600 is 0x2580 and goes out as 00 00 25 80. A one-byte value
    // keeps only its low eight bits.
    for (int i = 0; i < width; ++i)
        raw[1 + i] = uint8_t(value >> (8 * (width - 1 - i)));
    int n = 0;
    out[n++] = iac;
    out[n++] = sb;
    out[n++] = optionComPort;
    // Only the code and value are escaped; the frame's own IAC bytes must stay single to be read
    // as commands.
    n += escape(raw, 1 + width, out + n);
    out[n++] = iac;
    out[n++] = se;
    return n;
}

bool decodeValue(uint8_t code, const uint8_t* bytes, int length, uint32_t& value)
{
    const int width = valueBytes(code);
    // A short answer leaves `value` untouched; bytes beyond the width are ignored.
    if (length < width)
        return false;
    value = 0;
    for (int i = 0; i < width; ++i)
        value = (value << 8) | bytes[i];
    return true;
}

uint8_t parityValue(Parity parity)
{
    switch (parity) {
    case Parity::Odd: return parityOdd;
    case Parity::Even: return parityEven;
    default: return parityNone;
    }
}

uint8_t stopSizeValue(StopBits stopBits)
{
    // Anything other than Two is sent as one stop bit.
    return stopBits == StopBits::Two ? stopTwo : stopOne;
}

namespace {

// The slot of an option we know, -1 for any other.
int slotOf(uint8_t option)
{
    switch (option) {
    case optionBinary: return 0;
    case optionSuppressGoAhead: return 1;
    case optionComPort: return 2;
    default: return -1;
    }
}

} // namespace

int Client::greeting(uint8_t* out)
{
    const uint8_t bytes[] = {iac, will, optionComPort,        iac, will,     optionBinary, iac,
                             doOption, optionBinary,          iac, will,     optionSuppressGoAhead,
                             iac, doOption, optionSuppressGoAhead};
    for (const uint8_t b : bytes)
        *out++ = b;
    // Marks the offers as made, so that a DO or WILL coming back is taken as agreement and not
    // answered again. him_ for the COM port stays No, since only the client offers that option.
    us_[comPortSlot] = us_[binarySlot] = us_[suppressGoAheadSlot] = WantYes;
    him_[binarySlot] = him_[suppressGoAheadSlot] = WantYes;
    return int(sizeof bytes);
}

int Client::receive(const uint8_t* in, int length, uint8_t* out)
{
    int produced = 0;
    while (length > 0) {
        // Data is appended behind that of earlier passes, and each event is handled before
        // decoding goes on.
        const Decoded d = decoder_.decode(in, length, out + produced);
        in += d.consumed;
        length -= d.consumed;
        produced += d.produced;
        handle(d.event);
    }
    return produced;
}

void Client::reply(uint8_t verb, uint8_t option)
{
    // A server that floods us with negotiation is not answered beyond this.
    if (replyLength_ + 3 > replyCapacity)
        return;
    replies_[replyLength_++] = iac;
    replies_[replyLength_++] = verb;
    replies_[replyLength_++] = option;
}

void Client::handle(const Event& event)
{
    const int slot = slotOf(event.option);
    switch (event.kind) {
    case Event::None:
        break;
    case Event::Will:
        // The server will do an option: only binary and no go-ahead are of use.
        if (slot < 0 || slot == comPortSlot)
            reply(dont, event.option);
        else if (him_[slot] == No) {
            // An unasked offer is accepted with a DO. In the other states the WILL needs no reply,
            // which keeps the two ends from answering each other without end.
            him_[slot] = Yes;
            reply(doOption, event.option);
        } else
            him_[slot] = Yes;
        break;
    case Event::Wont:
        if (slot >= 0 && slot != comPortSlot && him_[slot] != No) {
            // After WantYes the WONT is itself the answer to our DO; only the end of an option
            // that was on is confirmed.
            if (him_[slot] == Yes)
                reply(dont, event.option);
            him_[slot] = No;
        }
        break;
    case Event::Do:
        if (slot < 0) {
            reply(wont, event.option);
            break;
        }
        if (us_[slot] == No)
            reply(will, event.option);
        us_[slot] = Yes;
        if (slot == comPortSlot)
            refused_ = false; // asked for again after a refusal
        break;
    case Event::Dont:
        if (slot >= 0 && us_[slot] != No) {
            if (us_[slot] == Yes)
                reply(wont, event.option);
            us_[slot] = No;
            if (slot == comPortSlot)
                refused_ = true;
        }
        break;
    case Event::Subnegotiation:
        if (event.option == optionComPort)
            readAnswer(event.bytes, event.length);
        else
            ++unreadable_;
        break;
    }
}

void Client::readAnswer(const uint8_t* bytes, int length)
{
    uint32_t value = 0;
    // The length test must come first, as it guards bytes[0]; the range test keeps the code inside
    // the arrays. The bytes 101, 00 00 25 80 give code 1 and value 9600.
    if (length < 1 || bytes[0] < answerOffset || bytes[0] >= answerOffset + codeCount
        || !decodeValue(bytes[0], bytes + 1, length - 1, value)) {
        ++unreadable_;
        return;
    }
    const uint8_t code = bytes[0] - answerOffset;
    // An answer to no command is still stored, but does not take the count below zero.
    if (waiting_[code] > 0)
        --waiting_[code];
    answered_[code] = true;
    answers_[code] = value;
}

int Client::command(uint8_t code, uint32_t value, uint8_t* out)
{
    // A code outside the table is encoded all the same, but has no counter.
    if (code < codeCount)
        ++waiting_[code];
    return encode(code, value, out);
}

int Client::line(const LineSettings& settings, uint8_t* out)
{
    int n = command(SetBaudRate, settings.baudRate, out);
    n += command(SetDataSize, settings.byteSize, out + n);
    n += command(SetParity, parityValue(settings.parity), out + n);
    n += command(SetStopSize, stopSizeValue(settings.stopBits), out + n);
    // The three SetControl commands share one counter, which rises by 3, and answers_ keeps only
    // the last of their answers.
    n += command(SetControl, controlNoFlowControl, out + n);
    n += command(SetControl, controlDtrOn, out + n);
    n += command(SetControl, controlRtsOn, out + n);
    return n;
}

bool Client::allAnswered() const
{
    // With no command sent the counts are all zero, so the result is true then too.
    for (const int n : waiting_)
        if (n > 0)
            return false;
    return true;
}

bool Client::answer(uint8_t code, uint32_t& value) const
{
    if (code >= codeCount || !answered_[code])
        return false;
    value = answers_[code];
    return true;
}

} // namespace comport
