// Position reports to dated fixes, and the UTC time text of a track point.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "navigation/Geodesy.h"
#include "reports/ReportTable.h"
#include "reports/TrackFixes.h"
#include "sim/ReportEncoders.h"

namespace {

// Multiplying by this turns degrees into radians: the position reports carry radians, while the
// tests and the track points use degrees.
constexpr double degree = std::numbers::pi / 180.0;
// 7 × 86400 s × 1000. It is 64 bits wide because a product such as 2077 weeks, about 1.26e12 ms,
// does not fit in 32.
constexpr int64_t msPerWeek = 604800000;

// One report as the encoders write it; track() takes the first byte as the id and passes the rest
// as the payload.
struct Packet {
    std::vector<uint8_t> bytes; // id first
};

// The week comes first here, but the report's initializer starts with the time of week, so the
// order changes inside. Floats below 604800 still resolve a sixteenth of a second, so the halves
// used in these tests are exact.
Packet gpsTime(uint16_t week, float timeOfWeek, float offset)
{
    Packet p{std::vector<uint8_t>(maxReportSize)};
    // The buffer starts at the largest size an encoder may need and is then cut to the length the
    // encoder returns, so bytes.size() - 1 is the true payload length.
    p.bytes.resize(std::size_t(encodeGpsTime({timeOfWeek, week, offset}, p.bytes.data())));
    return p;
}

// Takes degrees and metres. With doubles false the same values go through the single precision
// report, which has an id and layout of its own to be parsed.
Packet lla(double latitudeDeg, double longitudeDeg, double altitude, float timeOfFix, bool doubles = true)
{
    Packet p{std::vector<uint8_t>(maxReportSize)};
    const LlaPositionReport r{latitudeDeg * degree, longitudeDeg * degree, altitude, 0, timeOfFix};
    p.bytes.resize(std::size_t(doubles ? encodeLlaPositionDouble(r, p.bytes.data()) : encodeLlaPosition(r, p.bytes.data())));
    return p;
}

Packet ecef(double x, double y, double z, float timeOfFix)
{
    Packet p{std::vector<uint8_t>(maxReportSize)};
    p.bytes.resize(std::size_t(encodeEcefPositionDouble({x, y, z, 0, timeOfFix}, p.bytes.data())));
    return p;
}

// What one run over a list of packets leaves: the points in the order they were handed out, and
// the two separate counts of skipped fixes.
struct Tracked {
    std::vector<TrackPoint> points;
    uint64_t withoutTime = 0;
    uint64_t withoutPosition = 0;
};

// Runs the packets in order through a fresh TrackFixes, so no case inherits a week, an offset or a
// waiting fix from another.
Tracked track(const std::vector<Packet>& packets)
{
    TrackFixes fixes;
    Tracked run;
    for (const Packet& p : packets)
        fixes.take(parseReport(p.bytes[0], p.bytes.data() + 1, int(p.bytes.size()) - 1), run.points);
    // A fix that came before its time report may still be dated by a later one, so only the end of
    // the input settles that it has no time. The counts are therefore read after this call.
    fixes.finish();
    run.withoutTime = fixes.skippedWithoutTime();
    run.withoutPosition = fixes.skippedWithoutPosition();
    return run;
}

// Week 2077, Friday 1 November 2019 is day 5 of it.
constexpr int64_t week2077 = 2077 * msPerWeek;

// The expected time is week + (time of fix - offset) in milliseconds: a fix at 517079 with offset
// 18 gives 517061000 into the week. The report's own time of week only helps choose the week.
TEST(TrackFixes, DatesEachFixWithTheWeekAndOffsetOfTheTimeReports)
{
    // Near the week's end the nearer week wins: with a report at second 1 of week 2078, a fix at
    // 604799 belongs to 2077. A small time less the offset may fall before the week starts: 8 - 18
    // gives -10000 ms. The week 0 report dates nothing, and the fixes on both sides of it are
    // skipped, not kept for the good report that follows.
    const struct {
        const char* name;
        std::vector<Packet> packets;
        std::vector<int64_t> utcMilliseconds;
        uint64_t withoutTime;
    } cases[] = {
        {"a fix after the time", {gpsTime(2077, 517078.5f, 18), lla(44, -121, 1104, 517079)},
         {week2077 + 517061000}, 0},
        {"fixes before the first time wait for it", {lla(44, -121, 1104, 517077), lla(44, -121, 1104, 517078), gpsTime(2077, 517078.5f, 18)},
         {week2077 + 517059000, week2077 + 517060000}, 0},
        {"a fraction of a second is kept", {gpsTime(2077, 10, 18), lla(44, -121, 1104, 30.25f)},
         {week2077 + 12250}, 0},
        {"a fix just before the week's end dated by a time just after it", {gpsTime(2078, 1, 18), lla(44, -121, 1104, 604799)},
         {week2077 + 604781000}, 0},
        {"a fix just after the week's end dated by a time just before it", {gpsTime(2077, 604799, 18), lla(44, -121, 1104, 2)},
         {2078 * msPerWeek - 16000}, 0},
        {"the receiver has no time yet: week 0, time 0", {lla(44, -121, 1104, 5), gpsTime(0, 0, 0), lla(44, -121, 1104, 6), gpsTime(2077, 7, 18), lla(44, -121, 1104, 8)},
         {week2077 - 10000}, 2},
        {"no time report at all", {lla(44, -121, 1104, 5), lla(44, -121, 1104, 6)}, {}, 2},
        {"a time of fix outside the week", {gpsTime(2077, 7, 18), lla(44, -121, 1104, -1), lla(44, -121, 1104, 604800)}, {}, 2},
    };
    for (const auto& c : cases) {
        const Tracked run = track(c.packets);
        std::vector<int64_t> times;
        for (const TrackPoint& p : run.points)
            times.push_back(p.utcMilliseconds);
        // Comparing whole vectors also checks the number of points and their order.
        EXPECT_EQ(times, c.utcMilliseconds) << c.name;
        EXPECT_EQ(run.withoutTime, c.withoutTime) << c.name;
        // A fix without a time must not be counted as one without a position as well.
        EXPECT_EQ(run.withoutPosition, 0u) << c.name;
    }
}

// Each kind of position report is sent once with known values, followed by two longitudes at the
// edge of the range. The times of fix rise by one second so that no fix looks like the start of
// another stream.
TEST(TrackFixes, PositionsComeInDegreesFromEveryPositionReport)
{
    // The ECEF input is computed from a geodetic position, so the test checks that the conversion
    // back returns the same latitude, longitude and height.
    const Ecef there = ecefFromGeodetic({44.0688 * degree, -121.314 * degree, 1104.2});
    const Tracked run = track({gpsTime(2077, 100, 18), lla(20.5, -87.25, 12.5, 101), lla(-33.75, 151.5, -20, 102, false),
                           ecef(there.x, there.y, there.z, 103), lla(10, 190, 0, 104), lla(10, -180, 0, 105)});
    // This has to stop the test on failure, since the lines below index points 0 to 4.
    ASSERT_EQ(run.points.size(), 5u);
    EXPECT_DOUBLE_EQ(run.points[0].latitude, 20.5);
    EXPECT_DOUBLE_EQ(run.points[0].longitude, -87.25);
    EXPECT_DOUBLE_EQ(run.points[0].altitude, 12.5);
    EXPECT_NEAR(run.points[1].latitude, -33.75, 1e-5); // a single's precision
    // 151.5 degrees is about 2.64 radians, where a float is rounded by up to 1.2e-7, or about 7e-6
    // degrees. That is just inside the tolerance.
    EXPECT_NEAR(run.points[1].longitude, 151.5, 1e-5);
    EXPECT_NEAR(run.points[2].latitude, 44.0688, 1e-9);
    EXPECT_NEAR(run.points[2].longitude, -121.314, 1e-9);
    EXPECT_NEAR(run.points[2].altitude, 1104.2, 1e-3);
    // Longitudes the schemas take: -180 up to but not 180.
    EXPECT_NEAR(run.points[3].longitude, -170, 1e-9);
    EXPECT_DOUBLE_EQ(run.points[4].longitude, -180);
}

// Four bad positions, the Earth's centre, a latitude of 95 degrees, a NaN latitude and a NaN
// height, all have a usable time, so only the position count may rise. The good fix at the end
// shows that they do not stop the track.
TEST(TrackFixes, ANonsensePositionIsSkippedAndCountedApart)
{
    const Tracked run = track({gpsTime(2077, 100, 18), ecef(0, 0, 0, 101), lla(95, 0, 0, 102),
                           lla(std::nan(""), 0, 0, 103), lla(1, 2, std::nan(""), 104), lla(1, 2, 3, 105)});
    EXPECT_EQ(run.points.size(), 1u);
    EXPECT_EQ(run.withoutPosition, 4u);
    EXPECT_EQ(run.withoutTime, 0u);
}

// Streams joined: where the time of week runs backwards, or leaps ahead by
// more than an hour, the fixes after wait for a time report of their own and
// start a new segment; without one they are skipped. Each segment runs
// forwards in time.
TEST(TrackFixes, AStreamThatStartsAgainWaitsForItsOwnTimeAndStartsASegment)
{
    constexpr int64_t week1406 = 1406 * msPerWeek;
    // The first point of a run is expected with startsSegment false; only the first point after a
    // break has it true.
    struct Point {
        int64_t utcMilliseconds;
        bool startsSegment;
        bool operator==(const Point&) const = default;
    };
    // The limits are exact: from 101 to 3701 is 3600 s and still the same stream, while a fix one
    // second back starts another. Going from 604799 to 0.5 counts as 1.5 s forwards across the
    // week's end. A time report half a second behind the last fix is tolerated, but one at 50
    // after a fix at 101 is a new stream, and so is a changed week even when the time of week runs
    // on.
    const struct {
        const char* name;
        std::vector<Packet> packets;
        std::vector<Point> points;
        uint64_t withoutTime;
    } cases[] = {
        {"a later stream whose time of week is earlier: not dated with the week before",
         {gpsTime(2077, 517078, 18), lla(1, 2, 3, 517079), lla(1, 2, 3, 446988), lla(1, 2, 3, 446989),
          gpsTime(1406, 446989.5f, 14), lla(1, 2, 3, 446990)},
         {{week2077 + 517061000, false}, {week1406 + 446974000, true}, {week1406 + 446975000, false},
          {week1406 + 446976000, false}},
         0},
        {"an earlier stream whose time of week is more than an hour later",
         {gpsTime(1406, 446989, 14), lla(1, 2, 3, 446990), lla(1, 2, 3, 517077), gpsTime(2077, 517078, 18),
          lla(1, 2, 3, 517079)},
         {{week1406 + 446976000, false}, {week2077 + 517059000, true}, {week2077 + 517061000, false}},
         0},
        {"the same stream twice", {lla(1, 2, 3, 10), gpsTime(2077, 11, 18), lla(1, 2, 3, 12), lla(1, 2, 3, 10),
                                   gpsTime(2077, 11, 18), lla(1, 2, 3, 12)},
         {{week2077 - 8000, false}, {week2077 - 6000, false}, {week2077 - 8000, true}, {week2077 - 6000, false}},
         0},
        {"a time report that starts another stream", {gpsTime(2077, 100, 18), lla(1, 2, 3, 101), gpsTime(1406, 50, 14),
                                                      lla(1, 2, 3, 51)},
         {{week2077 + 83000, false}, {week1406 + 37000, true}}, 0},
        {"a stream without a time report of its own: its fixes are skipped",
         {gpsTime(2077, 517078, 18), lla(1, 2, 3, 517079), lla(1, 2, 3, 446988), lla(1, 2, 3, 446989)},
         {{week2077 + 517061000, false}}, 2},
        {"a fix a second back waits too", {gpsTime(2077, 100, 18), lla(1, 2, 3, 101), lla(1, 2, 3, 100),
                                           gpsTime(2077, 101, 18), lla(1, 2, 3, 102)},
         {{week2077 + 83000, false}, {week2077 + 82000, true}, {week2077 + 84000, false}}, 0},
        {"up to an hour on is the same stream", {gpsTime(2077, 100, 18), lla(1, 2, 3, 101), lla(1, 2, 3, 3701)},
         {{week2077 + 83000, false}, {week2077 + 3683000, false}}, 0},
        {"across the week's end is the same stream", {gpsTime(2077, 604790, 18), lla(1, 2, 3, 604799), lla(1, 2, 3, 0.5f),
                                                       lla(1, 2, 3, 2)},
         {{week2077 + 604781000, false}, {week2077 + 604782500, false}, {week2077 + 604784000, false}}, 0},
        {"a time report a little behind the fix before it", {lla(1, 2, 3, 100), gpsTime(2077, 99.5f, 18), lla(1, 2, 3, 101)},
         {{week2077 + 82000, false}, {week2077 + 83000, false}}, 0},
        {"a week that jumps with the time going on", {gpsTime(2077, 100, 18), lla(1, 2, 3, 101), gpsTime(1053, 101.5f, 18),
                                                       lla(1, 2, 3, 102)},
         {{week2077 + 83000, false}, {1053 * msPerWeek + 84000, true}}, 0},
    };
    for (const auto& c : cases) {
        const Tracked run = track(c.packets);
        std::vector<Point> points;
        for (const TrackPoint& p : run.points)
            points.push_back({p.utcMilliseconds, p.startsSegment});
        EXPECT_EQ(points.size(), c.points.size()) << c.name;
        // The size check above does not stop the test, so the loop ends at the shorter list; a
        // wrong count still shows which points differ without reading past either one.
        for (std::size_t i = 0; i < std::min(points.size(), c.points.size()); ++i) {
            EXPECT_EQ(points[i].utcMilliseconds, c.points[i].utcMilliseconds) << c.name << ", point " << i;
            EXPECT_EQ(points[i].startsSegment, c.points[i].startsSegment) << c.name << ", point " << i;
        }
        EXPECT_EQ(run.withoutTime, c.withoutTime) << c.name;
    }
}

// Values no receiver can report are skipped and counted as a NaN is: an
// offset outside 0 to 60 s or a week past 8191 as no time, a height outside
// -1000 to 100000 m as no position. None of them is turned into a date.
TEST(TrackFixes, ImpossibleValuesAreSkippedAndCounted)
{
    // In milliseconds this is 1e33, far beyond int64_t, and converting such a value to an integer
    // is undefined in C++. It has to be refused before any conversion.
    const float huge = 1e30f;
    const float nan = std::nanf("");
    // The limits themselves are accepted: offsets 0 and 60, week 8191, heights -1000 and 100000.
    // The nearest values tried beyond them are refused. An impossible time report also ends the
    // wait of the fixes before it, which are then counted as without time.
    const struct {
        const char* name;
        std::vector<Packet> packets;
        uint64_t points, withoutTime, withoutPosition;
    } cases[] = {
        {"an offset of 1e30 s", {gpsTime(2077, 100, huge), lla(1, 2, 3, 101)}, 0, 1, 0},
        {"an offset of -1e30 s", {gpsTime(2077, 100, -huge), lla(1, 2, 3, 101)}, 0, 1, 0},
        {"an offset of infinity", {gpsTime(2077, 100, std::numeric_limits<float>::infinity()), lla(1, 2, 3, 101)}, 0, 1, 0},
        {"an offset that is NaN", {gpsTime(2077, 100, nan), lla(1, 2, 3, 101)}, 0, 1, 0},
        {"an offset of -1 s", {gpsTime(2077, 100, -1), lla(1, 2, 3, 101)}, 0, 1, 0},
        {"an offset of 61 s", {gpsTime(2077, 100, 61), lla(1, 2, 3, 101)}, 0, 1, 0},
        {"offsets of 0 and 60 s", {gpsTime(2077, 100, 0), lla(1, 2, 3, 101), gpsTime(2077, 102, 60), lla(1, 2, 3, 103)},
         2, 0, 0},
        {"week 65535", {gpsTime(65535, 100, 18), lla(1, 2, 3, 101)}, 0, 1, 0},
        {"week 8192", {gpsTime(8192, 100, 18), lla(1, 2, 3, 101)}, 0, 1, 0},
        {"week 8191", {gpsTime(8191, 100, 18), lla(1, 2, 3, 101)}, 1, 0, 0},
        {"fixes waiting for an impossible time", {lla(1, 2, 3, 99), lla(1, 2, 3, 100), gpsTime(2077, 100, huge)}, 0, 2, 0},
        {"a height of 3e38 m", {gpsTime(2077, 100, 18), lla(1, 2, 3e38, 101)}, 0, 0, 1},
        {"a height of -1.18e110 m", {gpsTime(2077, 100, 18), lla(1, 2, -1.18e110, 101)}, 0, 0, 1},
        {"a height of -1001 m", {gpsTime(2077, 100, 18), lla(1, 2, -1001, 101)}, 0, 0, 1},
        {"a height of 100001 m", {gpsTime(2077, 100, 18), lla(1, 2, 100001, 101)}, 0, 0, 1},
        {"a height of infinity", {gpsTime(2077, 100, 18), lla(1, 2, std::numeric_limits<double>::infinity(), 101)}, 0, 0, 1},
        {"heights of -1000 and 100000 m", {gpsTime(2077, 100, 18), lla(1, 2, -1000, 101), lla(1, 2, 100000, 102)}, 2, 0, 0},
        {"an ECEF fix far out in space", {gpsTime(2077, 100, 18), ecef(1e12, 1e12, 1e12, 101)}, 0, 0, 1},
    };
    for (const auto& c : cases) {
        const Tracked run = track(c.packets);
        EXPECT_EQ(run.points.size(), c.points) << c.name;
        EXPECT_EQ(run.withoutTime, c.withoutTime) << c.name;
        EXPECT_EQ(run.withoutPosition, c.withoutPosition) << c.name;
        // Checks the points that did come out, so a bad height cannot pass just because the counts
        // happen to match.
        for (const TrackPoint& p : run.points) {
            EXPECT_GE(p.altitude, -1000.0) << c.name;
            EXPECT_LE(p.altitude, 100000.0) << c.name;
        }
    }
}

// Milliseconds count from 6 January 1980. In week 2077, 517060 s is 5 days and 85060 s, so Friday
// at 23:37:40.
TEST(TrackFixes, TheUtcTextIsIsoWithMillisecondsOnlyWhenThereAreAny)
{
    // A negative time must round down to the day before: -1000 ms is 23:59:59 on 5 January, not a
    // negative clock time. The fraction keeps its leading zeros, so 5 ms reads .005. The last row
    // is the final millisecond of day 8031, where rounding up would change the year's first date.
    const struct {
        int64_t ms;
        const char* text;
    } cases[] = {
        {0, "1980-01-06T00:00:00Z"},
        {week2077 + 517060000, "2019-11-01T23:37:40Z"},
        {week2077 + 517060470, "2019-11-01T23:37:40.470Z"},
        {week2077 + 517060005, "2019-11-01T23:37:40.005Z"},
        {-1000, "1980-01-05T23:59:59Z"},
        {int64_t(8031) * 86400000 + 86399999, "2002-01-01T23:59:59.999Z"},
    };
    for (const auto& c : cases) {
        std::array<char, 32> buffer;
        // Making a std::string compares the characters, and does so while the buffer passed in is
        // still alive.
        EXPECT_EQ(std::string(utcTimeText(buffer, c.ms)), c.text) << c.ms;
    }
}

} // namespace
