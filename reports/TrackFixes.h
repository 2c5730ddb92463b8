#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "navigation/TimeReport.h"

// One fix of a track: where, as the receiver reported it, and when, in UTC.
struct TrackPoint {
    double latitude = 0;  // degrees, north positive
    double longitude = 0; // degrees, east positive, -180 up to 180
    double altitude = 0;  // m, as reported
    // Milliseconds since 6 January 1980 00:00:00 UTC on the UTC scale: the
    // GPS time of the fix less the receiver's GPS-UTC offset.
    int64_t utcMilliseconds = 0;
};

// Turns the position reports of a stream (0x4A and 0x84, and 0x42 and 0x83
// taken to latitude, longitude and height) into dated fixes. A position
// report carries only the time of week; the week and the UTC offset come
// from the GPS time reports (0x41). Fixes read before the first of them wait
// for it, so a file that starts with a position loses nothing; fixes made
// while the receiver had no time yet (week 0 and time 0) are skipped.
class TrackFixes {
public:
    // Appends to `out` the fixes that `packet` dates, in the order they came.
    void take(int id, const uint8_t* payload, int length, std::vector<TrackPoint>& out);
    // The end of the stream: fixes still waiting for a time are skipped.
    void finish();

    uint64_t skippedWithoutTime() const { return skippedWithoutTime_; }
    uint64_t skippedWithoutPosition() const { return skippedWithoutPosition_; }

private:
    struct Fix {
        double latitude, longitude, altitude; // degrees, degrees, m
        double timeOfFix;                     // s of the week
    };
    void takeFix(const Fix& fix, std::vector<TrackPoint>& out);
    void date(const Fix& fix, std::vector<TrackPoint>& out) const;

    bool timeKnown_ = false;
    GpsTime time_;
    std::vector<Fix> waiting_;
    uint64_t skippedWithoutTime_ = 0;
    uint64_t skippedWithoutPosition_ = 0;
};

// "2019-11-01T23:37:58Z", with ".470" before the Z when there is a fraction.
std::string_view utcTimeText(std::array<char, 32>& buffer, int64_t utcMilliseconds);
