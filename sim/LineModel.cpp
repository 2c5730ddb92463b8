/*
 * Translates port setting codes into real line settings, compares the two ends of a line, and
 * scrambles bytes for ends that disagree. The code tables are plain lookups; the garbler is the
 * one piece with state, which advances with each byte.
 */
#include "sim/LineModel.h"

namespace {

constexpr uint32_t baudRates[10] = {0, 110, 300, 600, 1200, 2400, 4800, 9600, 19200, 38400};

} // namespace

bool portCodesAccepted(const PortSettings& s)
{
    return s.baudRate >= 2 && s.baudRate <= 9 && (s.dataBits == 2 || s.dataBits == 3)
           && s.parity <= 2 && s.stopBits <= 1;
}

uint32_t baudRateOfCode(uint8_t code)
{
    return code < 10 ? baudRates[code] : 0;
}

bool carriesRnbx(uint8_t protocol)
{
    // 0xFF also has the RNBX bit set, so it has to be ruled out before the mask test.
    return protocol != 0xFF && (protocol & protocolRnbx) != 0;
}

bool lineMatches(const PortSettings& port, const LineSettings& other)
{
    const Parity parities[3] = {Parity::None, Parity::Odd, Parity::Even};
    // The parity check comes first because it guards the index into the three-entry table.
    return port.parity <= 2 && baudRateOfCode(port.baudRate) == other.baudRate
           && uint32_t(port.dataBits) + 5 == other.byteSize && parities[port.parity] == other.parity
           && (port.stopBits == 0 ? StopBits::One : StopBits::Two) == other.stopBits;
}

PortSettings breakReplySettings()
{
    // Code 7 is 9600 baud and code 3 is 8 data bits, with no parity and one stop bit.
    return PortSettings{7, 3, 0, 0, protocolRnbx, protocolRnbx};
}

uint8_t LineGarbler::garble(uint8_t byte)
{
    // xorshift keeps the scramble deterministic from the start of the line.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    uint8_t out = static_cast<uint8_t>((byte ^ state_) * 0x9D + 0x3B);
    if (out == 0x10)
        out = 0x90;
    return out;
}

LineSettings lineSettingsOf(const PortSettings& port)
{
    LineSettings s;
    s.baudRate = baudRateOfCode(port.baudRate);
    s.byteSize = static_cast<uint8_t>(port.dataBits + 5);
    s.parity = port.parity == 1 ? Parity::Odd : port.parity == 2 ? Parity::Even : Parity::None;
    s.stopBits = port.stopBits == 1 ? StopBits::Two : StopBits::One;
    return s;
}
