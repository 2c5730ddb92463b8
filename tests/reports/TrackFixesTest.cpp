// Position reports to dated fixes, and the UTC time text of a track point.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "navigation/Geodesy.h"
#include "reports/TrackFixes.h"
#include "sim/ReportEncoders.h"

namespace {

constexpr double degree = std::numbers::pi / 180.0;
constexpr int64_t msPerWeek = 604800000;

struct Packet {
    std::vector<uint8_t> bytes; // id first
};

Packet gpsTime(uint16_t week, float timeOfWeek, float offset)
{
    Packet p{std::vector<uint8_t>(maxReportSize)};
    p.bytes.resize(std::size_t(encodeGpsTime({timeOfWeek, week, offset}, p.bytes.data())));
    return p;
}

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

struct Tracked {
    std::vector<TrackPoint> points;
    uint64_t withoutTime = 0;
    uint64_t withoutPosition = 0;
};

Tracked track(const std::vector<Packet>& packets)
{
    TrackFixes fixes;
    Tracked run;
    for (const Packet& p : packets)
        fixes.take(p.bytes[0], p.bytes.data() + 1, int(p.bytes.size()) - 1, run.points);
    fixes.finish();
    run.withoutTime = fixes.skippedWithoutTime();
    run.withoutPosition = fixes.skippedWithoutPosition();
    return run;
}

// Week 2077, Friday 1 November 2019 is day 5 of it.
constexpr int64_t week2077 = 2077 * msPerWeek;

TEST(TrackFixes, DatesEachFixWithTheWeekAndOffsetOfTheTimeReports)
{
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
        EXPECT_EQ(times, c.utcMilliseconds) << c.name;
        EXPECT_EQ(run.withoutTime, c.withoutTime) << c.name;
        EXPECT_EQ(run.withoutPosition, 0u) << c.name;
    }
}

TEST(TrackFixes, PositionsComeInDegreesFromEveryPositionReport)
{
    const Ecef there = ecefFromGeodetic({44.0688 * degree, -121.314 * degree, 1104.2});
    const Tracked run = track({gpsTime(2077, 100, 18), lla(20.5, -87.25, 12.5, 101), lla(-33.75, 151.5, -20, 102, false),
                           ecef(there.x, there.y, there.z, 103), lla(10, 190, 0, 104), lla(10, -180, 0, 105)});
    ASSERT_EQ(run.points.size(), 5u);
    EXPECT_DOUBLE_EQ(run.points[0].latitude, 20.5);
    EXPECT_DOUBLE_EQ(run.points[0].longitude, -87.25);
    EXPECT_DOUBLE_EQ(run.points[0].altitude, 12.5);
    EXPECT_NEAR(run.points[1].latitude, -33.75, 1e-5); // a single's precision
    EXPECT_NEAR(run.points[1].longitude, 151.5, 1e-5);
    EXPECT_NEAR(run.points[2].latitude, 44.0688, 1e-9);
    EXPECT_NEAR(run.points[2].longitude, -121.314, 1e-9);
    EXPECT_NEAR(run.points[2].altitude, 1104.2, 1e-3);
    // Longitudes the schemas take: -180 up to but not 180.
    EXPECT_NEAR(run.points[3].longitude, -170, 1e-9);
    EXPECT_DOUBLE_EQ(run.points[4].longitude, -180);
}

TEST(TrackFixes, ANonsensePositionIsSkippedAndCountedApart)
{
    const Tracked run = track({gpsTime(2077, 100, 18), ecef(0, 0, 0, 101), lla(95, 0, 0, 102),
                           lla(std::nan(""), 0, 0, 103), lla(1, 2, std::nan(""), 104), lla(1, 2, 3, 105)});
    EXPECT_EQ(run.points.size(), 1u);
    EXPECT_EQ(run.withoutPosition, 4u);
    EXPECT_EQ(run.withoutTime, 0u);
}

TEST(TrackFixes, TheUtcTextIsIsoWithMillisecondsOnlyWhenThereAreAny)
{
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
        EXPECT_EQ(std::string(utcTimeText(buffer, c.ms)), c.text) << c.ms;
    }
}

} // namespace
