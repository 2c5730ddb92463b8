#pragma once

#include <cstdint>

#include "platform/SerialDevice.h"

// Settings of one receiver port, in the codes of packet 0xBC.
struct PortSettings {
    uint8_t baudRate = 7; // 9600
    uint8_t dataBits = 3; // 8
    uint8_t parity = 0;   // none
    uint8_t stopBits = 0; // 1
    uint8_t inputProtocol = 2;
    uint8_t outputProtocol = 2;

    bool operator==(const PortSettings&) const = default;
};

constexpr uint8_t protocolRnbx = 2;

// What a receiver port accepts: 300 to 38400 baud, 7 or 8 data bits, and the
// parity and stop-bit codes of the table. 110 baud and 5 or 6 data bits are
// refused, as is every code outside the tables (FF for "no selection").
bool portCodesAccepted(const PortSettings& settings);

// Baud rate of a code, 0 for a code without one.
uint32_t baudRateOfCode(uint8_t code);

bool carriesRnbx(uint8_t protocol);

// Bytes pass intact only when both ends agree on rate, byte size, parity and
// stop bits.
bool lineMatches(const PortSettings& port, const LineSettings& other);

// The settings the receiver answers a break at, whatever its port 1 holds,
// so that a program at the power-on settings can always read the reply.
PortSettings breakReplySettings();

// What a mismatched line does to bytes: a deterministic scramble that never
// yields DLE, so a garbled stream can never be taken for a frame.
class LineGarbler {
public:
    uint8_t garble(uint8_t byte);

private:
    uint32_t state_ = 0x2545F491u;
};

// The line settings a program would use to match a port.
LineSettings lineSettingsOf(const PortSettings& port);
