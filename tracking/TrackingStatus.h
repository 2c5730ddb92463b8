#pragma once

#include <cstdint>
#include <optional>

constexpr int channelCount = 8;

// Report 0x5C, tracking status of one channel.
struct TrackingStatus {
    uint8_t prn = 0;
    uint8_t slot = 0;    // bits 0-2 of byte 1
    uint8_t channel = 0; // bits 3-7 of byte 1, 0-based; shown as channel + 1
    uint8_t acquisition = 0;
    uint8_t ephemeris = 0;
    float signalLevel = 0;     // AMU
    float measurementTime = 0; // s
    float elevation = 0;       // rad
    float azimuth = 0;         // rad
    uint8_t oldData = 0;
    uint8_t integerMs = 0;
    uint8_t badData = 0;
    uint8_t dataCollection = 0;
};

constexpr int trackingStatusLength = 24;

// Nothing for a payload shorter than 24 bytes or for a channel this display
// has no row for (8 or more): such a report changes nothing at all.
std::optional<TrackingStatus> parseTrackingStatus(const uint8_t* payload, int length);
