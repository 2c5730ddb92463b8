#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "navigation/TimeReport.h"
#include "reports/ParsedReport.h"

// One fix of a track: where, as the receiver reported it, and when, in UTC.
struct TrackPoint {
    double latitude = 0;  // degrees, north positive
    double longitude = 0; // degrees, east positive, -180 up to 180
    double altitude = 0;  // m, as reported
    // Milliseconds since 6 January 1980 00:00:00 UTC on the UTC scale: the
    // GPS time of the fix less the receiver's GPS-UTC offset.
    int64_t utcMilliseconds = 0;
    // The track breaks before this point: its time does not follow on from
    // the point before.
    bool startsSegment = false;
};

// Turns the position reports of a stream (0x4A and 0x84, and 0x42 and 0x83
// taken to latitude, longitude and height) into dated fixes. A position
// report carries only the time of week; the week and the UTC offset come
// from the GPS time reports (0x41). Fixes read before the first of them wait
// for it, so a file that starts with a position loses nothing; fixes made
// while the receiver had no time yet (week 0 and time 0), or with a time or
// a height no receiver can have, are skipped.
//
// Streams put one after another (record files joined) look like one: the
// first fixes of the next stream would take the week and offset of the one
// before. So the stream is taken in runs: where the time of week runs
// backwards, or leaps ahead by more than maximumGap, from one fix or time
// report to the next, a new run begins, whose fixes wait for a time report
// of their own (or are skipped without one). Each run starts a new segment,
// and so does a point that would go back in time all the same (a week that
// jumps): each segment runs forwards.
class TrackFixes {
public:
    static constexpr double maximumGap = 3600.0; // s

    // Appends to `out` the fixes that `report` dates, in the order they came.
    void take(const ParsedReport& report, std::vector<TrackPoint>& out);
    // The end of the stream: fixes still waiting for a time are skipped.
    void finish();

    uint64_t skippedWithoutTime() const { return skippedWithoutTime_; }
    uint64_t skippedWithoutPosition() const { return skippedWithoutPosition_; }

private:
    struct Fix {
        double latitude, longitude, altitude; // degrees, degrees, m
        double timeOfFix;                     // s of the week
    };
    void takeTime(const GpsTime& time, std::vector<TrackPoint>& out);
    void takeFix(const Fix& fix, std::vector<TrackPoint>& out);
    // Whether `timeOfWeek` goes on from the time before; a new run if not.
    void follow(double timeOfWeek, bool isFix);
    void date(const Fix& fix, std::vector<TrackPoint>& out);

    bool timeKnown_ = false;
    GpsTime time_;
    std::vector<Fix> waiting_;
    bool anyTime_ = false;  // a fix or valid time report came
    double lastTimeOfWeek_ = 0; // s, of that
    bool lastWasFix_ = false;
    bool anyPoint_ = false;
    int64_t lastUtc_ = 0; // ms, of the last point
    bool newSegment_ = false;
    uint64_t skippedWithoutTime_ = 0;
    uint64_t skippedWithoutPosition_ = 0;
};

// "2019-11-01T23:37:58Z", with ".470" before the Z when there is a fraction.
std::string_view utcTimeText(std::array<char, 32>& buffer, int64_t utcMilliseconds);
