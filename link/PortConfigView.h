#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "config/CommandRecords.h"

// Report 0xBC and the lists of the serial port dialog. A list position of −1
// is "no selection"; the lists show "not set" then.

constexpr int portConfigLength = 10; // report 0xBC, the same layout as the command

// The port, the four settings and the two protocols. The output rate (byte
// 2), flow control (6) and byte 9 are not read.
std::optional<PortConfig> parsePortConfig(const uint8_t* payload, int length);

// Items of the lists, in list order.
extern const std::array<const char*, 10> baudRateItems;
extern const std::array<const char*, 1> dataBitsItems;
extern const std::array<const char*, 3> parityItems;
extern const std::array<const char*, 2> stopBitsItems;
extern const std::array<const char*, 4> inputProtocolItems;
extern const std::array<const char*, 4> outputProtocolItems;

constexpr const char* notSetText = "not set";

// Code received → position shown; −1 where the code has no row.
int baudRatePosition(uint8_t code);
int dataBitsPosition(uint8_t code); // code − 3
int parityPosition(uint8_t code);
int stopBitsPosition(uint8_t code);
int inputProtocolPosition(uint8_t code);  // 8 RTCM → 3, else the code
int outputProtocolPosition(uint8_t code); // 4 NMEA → 3, else the code

// Position chosen → code sent. No selection gives FF, except the data bits,
// where −1 + 3 gives 2.
uint8_t baudRateCode(int position);
uint8_t dataBitsCode(int position);
uint8_t parityCode(int position);
uint8_t stopBitsCode(int position);
uint8_t inputProtocolCode(int position);
uint8_t outputProtocolCode(int position);

// What one list shows: its control's name, the position and its text.
struct ChoiceShown {
    const char* control = nullptr;
    int position = -1;
    const char* text = notSetText;
};

// What a 0xBC report puts in the dialog: the four lists of port 1, or the six
// of port 2.
struct PortConfigView {
    std::array<ChoiceShown, 6> lists{};
    int count = 0;
};

PortConfigView portConfigView(const PortConfig& config);

// The positions of the four setting lists of a port.
struct PortListPositions {
    int baudRate = -1, dataBits = -1, parity = -1, stopBits = -1;
};

// "&Set Port 1": RNBX both ways, the settings from the lists.
PortConfig port1Config(const PortListPositions& lists);
// "Set &Port 2": the settings and the protocols from the lists.
PortConfig port2Config(const PortListPositions& lists, int inputPosition, int outputPosition);

// Port 1 carries the PC's own link, whose line needs a real rate, byte size,
// parity and stop bits: the label of the first port-1 list left without a
// selection ("Baud Rate"), or nullptr when all four are chosen.
const char* missingPort1Choice(const PortListPositions& lists);
