#pragma once

#include <cstdint>

#include "config/CommandRecords.h"

struct SerialPort;

// Every command the program sends. Each builds its packet in a local buffer
// and hands it to sendPacket on the session's port it is given; none waits for the
// answer, which arrives later as an ordinary report. Singles are taken in
// double and rounded to nearest when stored.

constexpr int maxAlmanacData = 95; // the largest block a 0x38 load carries

void sendColdReset(SerialPort& port);                // 0x1E
void querySoftwareVersions(SerialPort& port);        // 0x1F
void queryGpsTime(SerialPort& port);                 // 0x21
void sendApproxPositionXyz(SerialPort& port, double x, double y, double z);              // 0x23, metres
void querySatelliteSelection(SerialPort& port);      // 0x24
void sendWarmReset(SerialPort& port);                // 0x25
void queryHealth(SerialPort& port);                  // 0x26
void sendApproxPositionLla(SerialPort& port, double latitude, double longitude, double altitude); // 0x2B, radians, metres
void sendInitialTime(SerialPort& port, double timeOfWeek, uint16_t week);               // 0x2E
void sendExactPositionXyz(SerialPort& port, double x, double y, double z);               // 0x31
void sendExactPositionLla(SerialPort& port, double latitude, double longitude, double altitude);  // 0x32
void queryIoOptions(SerialPort& port);               // 0x35
void sendIoOptions(SerialPort& port, const IoOptions& options);                          // 0x35
void requestAlmanacBlock(SerialPort& port, uint8_t dataType, uint8_t satellite);         // 0x38 01

// 0x38 02. A block of more than maxAlmanacData bytes does not fit the command:
// nothing is sent and the result is false, so the caller can say so instead
// of the receiver getting a truncated block.
bool loadAlmanacBlock(SerialPort& port, uint8_t dataType, uint8_t satellite, uint8_t length, const uint8_t* data);

void queryTrackingStatus(SerialPort& port);          // 0x3C
void queryDgpsMode(SerialPort& port);                // 0x62
void queryFilters(SerialPort& port);                 // 0x70
void sendFilters(SerialPort& port, bool positionVelocity, bool staticFilter, bool altitude); // 0x70
void queryReceiverConfig(SerialPort& port);          // 0xBB
void sendReceiverConfig(SerialPort& port, const ReceiverConfig& config);                 // 0xBB
void queryPortConfig(SerialPort& port, uint8_t receiverPort);  // 0xBC
void sendPortConfig(SerialPort& port, const PortConfig& config);                         // 0xBC
void queryDatum(SerialPort& port);                   // 0x8E-15
void sendDatum(SerialPort& port, int16_t index);       // 0x8E-15, -1 for none
