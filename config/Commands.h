#pragma once

#include <cstdint>

#include "config/CommandRecords.h"

struct SerialPort;

// Every command the program sends. Each builds its packet in a local buffer
// and hands it to sendPacket on the global serialPort; none waits for the
// answer, which arrives later as an ordinary report. Singles are taken in
// double and rounded to nearest when stored.

constexpr int maxAlmanacData = 95; // the largest block a 0x38 load carries

void sendColdReset();                // 0x1E
void querySoftwareVersions();        // 0x1F
void queryGpsTime();                 // 0x21
void sendApproxPositionXyz(double x, double y, double z);              // 0x23, metres
void querySatelliteSelection();      // 0x24
void sendWarmReset();                // 0x25
void queryHealth();                  // 0x26
void sendApproxPositionLla(double latitude, double longitude, double altitude); // 0x2B, radians, metres
void sendInitialTime(double timeOfWeek, uint16_t week);               // 0x2E
void sendExactPositionXyz(double x, double y, double z);               // 0x31
void sendExactPositionLla(double latitude, double longitude, double altitude);  // 0x32
void queryIoOptions();               // 0x35
void sendIoOptions(const IoOptions& options);                          // 0x35
void requestAlmanacBlock(uint8_t dataType, uint8_t satellite);         // 0x38 01

// 0x38 02. A block of more than maxAlmanacData bytes does not fit the command:
// nothing is sent and the result is false, so the caller can say so instead
// of the receiver getting a truncated block.
bool loadAlmanacBlock(uint8_t dataType, uint8_t satellite, uint8_t length, const uint8_t* data);
// The same two on a port of the caller's: the almanac transfer's own.
void requestAlmanacBlock(SerialPort& port, uint8_t dataType, uint8_t satellite);
bool loadAlmanacBlock(SerialPort& port, uint8_t dataType, uint8_t satellite, uint8_t length, const uint8_t* data);

void queryTrackingStatus();          // 0x3C
void queryDgpsMode();                // 0x62
void queryFilters();                 // 0x70
void sendFilters(bool positionVelocity, bool staticFilter, bool altitude); // 0x70
void queryReceiverConfig();          // 0xBB
void sendReceiverConfig(const ReceiverConfig& config);                 // 0xBB
void queryPortConfig(uint8_t port);  // 0xBC
void sendPortConfig(const PortConfig& config);                         // 0xBC
void queryDatum();                   // 0x8E-15
void sendDatum(int16_t index);       // 0x8E-15, -1 for none
