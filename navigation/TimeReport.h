#pragma once

#include <cstdint>
#include <optional>

// Report 0x41, GPS time.
struct GpsTime {
    float timeOfWeek = 0;   // s
    uint16_t week = 0;      // as received, no rollover correction
    float gpsUtcOffset = 0; // s, leap seconds
};

constexpr int gpsTimeLength = 10;

// Nothing for a payload shorter than its 10 bytes.
std::optional<GpsTime> parseGpsTime(const uint8_t* payload, int length);

// Seconds since the GPS epoch, the value `lastGpsSeconds` takes from a report.
double gpsSeconds(const GpsTime& time);
