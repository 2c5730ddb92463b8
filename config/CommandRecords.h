#pragma once

#include <cstdint>

// Arguments of the structured commands. Fields are in payload order; a byte
// field holding 0xFF means "leave as it is" (the dialog's "Don't Set").

// Command and report 0xBB.
struct ReceiverConfig {
    uint8_t receiverMode = 0xFF;
    uint8_t dgpsMode = 0xFF;
    uint8_t dynamicsCode = 0xFF;
    uint8_t trackMode = 0xFF;
    float elevationMask = 0;   // radians
    float signalLevelMask = 0; // AMU
    float pdopMask = 0;
    float pdopSwitch = 0;
    uint8_t dgpsAgeLimit = 0xFF; // seconds
};

// Command and report 0xBC; every field is a port setting or protocol code.
struct PortConfig {
    uint8_t port = 0; // 0 port 1, 1 port 2
    uint8_t baudRate = 0;
    uint8_t dataBits = 0;
    uint8_t parity = 0;
    uint8_t stopBits = 0;
    uint8_t inputProtocol = 0;
    uint8_t outputProtocol = 0;
};

// Command 0x35 and report 0x55: flag bytes.
struct IoOptions {
    uint8_t position = 0; // bit 0 XYZ, 1 LLA, 2 MSL out, 3 MSL in, 4 double
    uint8_t velocity = 0; // bit 0 XYZ, 1 ENU
    uint8_t timing = 0;   // bit 0 UTC
    uint8_t auxiliary = 0;
};
