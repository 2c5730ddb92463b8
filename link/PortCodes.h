#pragma once

#include <cstdint>
#include <string>

#include "platform/SerialDevice.h"

// The port setting codes shared by packet 0xBC, the break reply and the PC's
// port. A code outside its table has no rate and no text.

struct PortSettingCodes {
    uint8_t baudRate = 7; // 9600
    uint8_t dataBits = 3; // 8
    uint8_t parity = 0;   // none
    uint8_t stopBits = 0; // 1
    bool operator==(const PortSettingCodes&) const = default;
};

bool validCodes(const PortSettingCodes& codes);
// Line settings the codes select (codes 0 and 7 both give 9600 baud).
LineSettings lineSettingsFor(const PortSettingCodes& codes);

const char* baudRateText(uint8_t code); // code 0 reads "0000"
const char* dataBitsText(uint8_t code);
const char* parityText(uint8_t code);
const char* stopBitsText(uint8_t code);

// "COM1 9600, 8-None-1"; `portLabel` is "COM1", or a device name.
std::string serialStatusText(const std::string& portLabel, const PortSettingCodes& codes);
