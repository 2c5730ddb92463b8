#pragma once

#include <cstdint>
#include <string>

#include "config/CommandRecords.h"
#include "platform/SerialDevice.h"

// The port setting codes shared by packet 0xBC, the break reply and the PC's
// port. A code outside its table has no rate and no text.

// Only the four setting fields of a PortConfig are read here.

bool validCodes(const PortConfig& codes);
// Line settings the codes select (codes 0 and 7 both give 9600 baud).
LineSettings lineSettingsFor(const PortConfig& codes);

const char* baudRateText(uint8_t code); // code 0 reads "0000"
const char* dataBitsText(uint8_t code);
const char* parityText(uint8_t code);
const char* stopBitsText(uint8_t code);

// "COM1 9600, 8-None-1"; `portLabel` is "COM1", or a device name.
// "9600, 8-None-1": the settings as the status text and the boxes name them.
std::string lineSettingsText(const PortConfig& codes);
std::string serialStatusText(const std::string& portLabel, const PortConfig& codes);
