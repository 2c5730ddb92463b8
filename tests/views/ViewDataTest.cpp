#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <limits>
#include <cstring>
#include <initializer_list>
#include <numbers>
#include <vector>

#include "protocol/Codecs.h"
#include "reports/ReportTable.h"
#include "views/SatelliteText.h"
#include "views/ScatterStatistics.h"
#include "views/ViewData.h"

namespace {

constexpr double degree = std::numbers::pi / 180.0;

// Report 0x5C for `prn` on channel `channel` (0-based).
std::vector<uint8_t> tracking(uint8_t prn, int channel, double level, double elevationRad, double azimuthRad)
{
    std::vector<uint8_t> p(24, 0);
    p[0] = prn;
    p[1] = uint8_t(channel << 3);
    writeSingle(level, &p[4]);
    writeSingle(elevationRad, &p[12]);
    writeSingle(azimuthRad, &p[16]);
    return p;
}

// Report 0x6D with a 3-D automatic fix of `prns`.
std::vector<uint8_t> selection(std::initializer_list<uint8_t> prns, double pdop = 2.5)
{
    std::vector<uint8_t> p(17 + prns.size(), 0);
    p[0] = uint8_t((prns.size() << 4) | 4);
    writeSingle(pdop, &p[1]);
    std::copy(prns.begin(), prns.end(), p.begin() + 17);
    return p;
}

std::vector<uint8_t> health(uint8_t status)
{
    return {status, 0};
}

std::vector<uint8_t> llaDouble(double lat, double lon, double alt)
{
    std::vector<uint8_t> p(36, 0);
    writeBE64(std::bit_cast<uint64_t>(lat), &p[0]);
    writeBE64(std::bit_cast<uint64_t>(lon), &p[8]);
    writeBE64(std::bit_cast<uint64_t>(alt), &p[16]);
    return p;
}

std::vector<uint8_t> llaSingle(double lat, double lon, double alt)
{
    std::vector<uint8_t> p(20, 0);
    writeSingle(lat, &p[0]);
    writeSingle(lon, &p[4]);
    writeSingle(alt, &p[8]);
    return p;
}

std::vector<uint8_t> ecefDouble(const Ecef& e)
{
    std::vector<uint8_t> p(36, 0);
    writeBE64(std::bit_cast<uint64_t>(e.x), &p[0]);
    writeBE64(std::bit_cast<uint64_t>(e.y), &p[8]);
    writeBE64(std::bit_cast<uint64_t>(e.z), &p[16]);
    return p;
}

std::vector<uint8_t> ecefSingle(const Ecef& e)
{
    std::vector<uint8_t> p(16, 0);
    writeSingle(e.x, &p[0]);
    writeSingle(e.y, &p[4]);
    writeSingle(e.z, &p[8]);
    return p;
}

void feed(ViewData& d, int id, const std::vector<uint8_t>& payload, double now)
{
    feedViews(d, parseReport(id, payload.data(), int(payload.size())), now);
}

int satellitesShown(const ViewData& d)
{
    int n = 0;
    for (const auto& s : d.sky.channels())
        n += s.has_value();
    return n;
}

TEST(ViewData, SatellitesFollowTheTrackingRowsAndTheFix)
{
    ViewData d;
    feed(d, 0x5C, tracking(7, 2, 12.5, 0.5, 3.0), 10);
    feed(d, 0x5C, tracking(12, 4, 30, 1.0, 1.0), 10);
    ASSERT_TRUE(d.sky.channels()[2]);
    const SkySatellite& s = *d.sky.channels()[2];
    EXPECT_EQ(s.prn, 7);
    EXPECT_FLOAT_EQ(s.level, 12.5f);
    // The tracking window's degrees: 180 / 3.14159 per radian.
    EXPECT_NEAR(s.elevationDegrees, 28.6479, 1e-3);
    EXPECT_NEAR(s.azimuthDegrees, 171.8875, 1e-3);
    EXPECT_FALSE(d.sky.inFix(7));

    feed(d, 0x6D, selection({7, 0, 22}), 11);
    EXPECT_TRUE(d.sky.inFix(7));
    EXPECT_FALSE(d.sky.inFix(12));
    EXPECT_FALSE(d.sky.inFix(0)) << "an empty entry is no satellite";
    EXPECT_EQ(d.sky.fixCount(), 3);

    // The same satellite on another channel leaves its old one.
    feed(d, 0x5C, tracking(7, 5, 13, 0.5, 3.0), 12);
    EXPECT_FALSE(d.sky.channels()[2]);
    EXPECT_TRUE(d.sky.channels()[5]);
    EXPECT_EQ(satellitesShown(d), 2);
    EXPECT_EQ(d.sky.channelHeardAt(2), 10) << "the tracking row of channel 3 still shows its last report";

    // A channel whose countdown has run out loses its satellite.
    ChannelAging aging;
    aging.reload(5);
    ageViews(d, aging);
    EXPECT_TRUE(d.sky.channels()[5]);
    EXPECT_FALSE(d.sky.channels()[4]);
    EXPECT_EQ(satellitesShown(d), 1);
}

TEST(ViewData, ReportsThatDoNotParseChangeNothing)
{
    ViewData d;
    auto shortTracking = tracking(7, 2, 12.5, 0.5, 3.0);
    shortTracking.pop_back();
    feed(d, 0x5C, shortTracking, 1);
    feed(d, 0x5C, tracking(9, 8, 12.5, 0.5, 3.0), 1); // channel 9: no row
    feed(d, 0x6D, std::vector<uint8_t>(16, 0), 1);
    feed(d, 0x84, std::vector<uint8_t>(35, 0), 1);
    feed(d, 0x42, std::vector<uint8_t>(15, 0), 1);
    feed(d, 0x46, std::vector<uint8_t>(1, 0x01), 1);
    EXPECT_EQ(satellitesShown(d), 0);
    EXPECT_FALSE(d.sky.selectionKnown());
    EXPECT_EQ(d.fixes.size(), 0u);
    EXPECT_TRUE(d.fixes.fixing());
    EXPECT_TRUE(d.history.levels().empty());
}

TEST(ViewData, FixesOfEveryPositionReportWhileTheReceiverIsFixing)
{
    const Geodetic place{47.6 * degree, -122.3 * degree, 56.0};
    const Ecef e = ecefFromGeodetic(place);
    const struct {
        int id;
        std::vector<uint8_t> payload;
        double tolerance; // rad
    } reports[] = {
        {0x84, llaDouble(place.latitude, place.longitude, place.altitude), 1e-12},
        {0x4A, llaSingle(place.latitude, place.longitude, place.altitude), 1e-7},
        {0x83, ecefDouble(e), 1e-12},
        {0x42, ecefSingle(e), 1e-6},
    };
    for (const auto& r : reports) {
        SCOPED_TRACE(testing::Message() << "report 0x" << std::hex << r.id);
        ViewData d;
        feed(d, r.id, r.payload, 5);
        const auto fixes = d.fixes.recent(5);
        ASSERT_EQ(fixes.size(), 1u);
        EXPECT_NEAR(fixes[0].latitude, place.latitude, r.tolerance);
        EXPECT_NEAR(fixes[0].longitude, place.longitude, r.tolerance);

        // Not doing position fixes: left out until it is again.
        feed(d, 0x46, health(0x08), 6);
        feed(d, r.id, r.payload, 6);
        EXPECT_EQ(d.fixes.recent(6).size(), 1u);
        feed(d, 0x46, health(0x00), 7);
        feed(d, r.id, r.payload, 7);
        EXPECT_EQ(d.fixes.recent(7).size(), 2u);
    }
}

// Heights above the ellipsoid and above mean sea level differ by the geoid's
// height, tens of metres: a set of both would have a spread of metres that
// no receiver made. A change of reference, or of datum, starts a new set, and
// the set knows which it is in.
TEST(ViewData, AChangeOfHeightReferenceStartsANewSet)
{
    using Height = HeightReference::Height;
    const auto options = [](uint8_t position) { return std::vector<uint8_t>{position, 0x02, 0x00, 0x00}; };
    const auto datum = [](uint16_t index) {
        std::vector<uint8_t> p(43, 0);
        p[0] = 0x15;
        p[1] = uint8_t(index >> 8);
        p[2] = uint8_t(index);
        return p;
    };
    const auto upSpread = [](const ViewData& d, double now) { return scatterStatistics(d.fixes.recent(now)).sdUp; };
    ViewData d;
    double t = 0;
    feed(d, 0x55, options(0x02), t); // LLA, above the ellipsoid
    feed(d, 0x8F, datum(0), t);
    for (int i = 0; i < 30; ++i)
        feed(d, 0x84, llaDouble(0.9, -0.01, 90 + i % 2), ++t);
    EXPECT_EQ(d.fixes.recent(t).size(), 30u);
    EXPECT_EQ(d.fixes.reference(), (HeightReference{Height::Ellipsoid, 0, false}));

    // Above mean sea level from here on: 45 m lower.
    feed(d, 0x55, options(0x06), t);
    EXPECT_TRUE(d.fixes.recent(t).empty());
    EXPECT_EQ(d.fixes.reference(), (HeightReference{Height::SeaLevel, 0, false}));
    for (int i = 0; i < 10; ++i)
        feed(d, 0x84, llaDouble(0.9, -0.01, 45 + i % 2), ++t);
    EXPECT_EQ(d.fixes.recent(t).size(), 10u);
    EXPECT_LT(upSpread(d, t), 0.6);
    // The same options told again change nothing.
    feed(d, 0x55, options(0x06), t);
    EXPECT_EQ(d.fixes.recent(t).size(), 10u);
    // Another datum: another set.
    feed(d, 0x8F, datum(2), t);
    EXPECT_TRUE(d.fixes.recent(t).empty());
    EXPECT_EQ(d.fixes.reference(), (HeightReference{Height::SeaLevel, 2, false}));

    // Fixes before the receiver has told its options are in the reference it
    // then tells: learning it starts nothing anew.
    ViewData learning;
    feed(learning, 0x84, llaDouble(0.9, -0.01, 90), 1);
    feed(learning, 0x55, options(0x02), 1);
    feed(learning, 0x8F, datum(0), 1);
    feed(learning, 0x84, llaDouble(0.9, -0.01, 91), 2);
    EXPECT_EQ(learning.fixes.recent(2).size(), 2u);
    EXPECT_EQ(learning.fixes.reference(), (HeightReference{Height::Ellipsoid, 0, false}));

    // XYZ positions are heights above the WGS-84 ellipsoid: left out while
    // the receiver reports latitude and longitude too, a set of their own
    // when it reports only them.
    const Ecef xyz = ecefFromGeodetic({0.9, -0.01, 90});
    ViewData both;
    feed(both, 0x55, options(0x07), 1); // XYZ and LLA, mean sea level
    feed(both, 0x84, llaDouble(0.9, -0.01, 45), 1);
    feed(both, 0x83, ecefDouble(xyz), 1);
    feed(both, 0x84, llaDouble(0.9, -0.01, 46), 2);
    feed(both, 0x83, ecefDouble(xyz), 2);
    EXPECT_EQ(both.fixes.recent(2).size(), 2u);
    EXPECT_LT(upSpread(both, 2), 0.6);
    feed(both, 0x55, options(0x05), 3); // XYZ only
    feed(both, 0x83, ecefDouble(xyz), 3);
    EXPECT_EQ(both.fixes.recent(3).size(), 1u);
    EXPECT_TRUE(both.fixes.reference().fromXyz);
    ViewData told; // no options told: the first kind to come is kept
    feed(told, 0x84, llaDouble(0.9, -0.01, 45), 1);
    feed(told, 0x83, ecefDouble(xyz), 1);
    EXPECT_EQ(told.fixes.recent(1).size(), 1u);
    EXPECT_FALSE(told.fixes.reference().fromXyz);
}

TEST(ViewData, TheScatterKeepsTheLastHour)
{
    ViewData d;
    const auto at = llaDouble(0.5, 0.5, 10);
    feed(d, 0x84, at, 0);
    feed(d, 0x84, at, 1800);
    feed(d, 0x84, at, 3600);
    EXPECT_EQ(d.fixes.recent(3600).size(), 3u);
    EXPECT_EQ(d.fixes.recent(3600.5).size(), 2u);
    // A position that is not a number would spoil every figure.
    feed(d, 0x84, llaDouble(std::numeric_limits<double>::quiet_NaN(), 0.5, 10), 3601);
    EXPECT_EQ(d.fixes.recent(3601).size(), 2u);
    d.fixes.clear();
    EXPECT_TRUE(d.fixes.recent(3601).empty());
}

TEST(ViewData, HistoryTakesTwoSamplesASecondAtMostAndForgetsTheOldest)
{
    ViewData d;
    for (double t : {0.0, 0.2, 0.4, 0.6})
        feed(d, 0x5C, tracking(3, 0, 20, 0.5, 0.5), t);
    for (double t : {0.3, 0.5, 0.9})
        feed(d, 0x6D, selection({3}), t);
    for (double t : {1.0, 1.1})
        feed(d, 0x5C, tracking(3, 0, 20, 0.5, 0.5), t);
    const auto& levels = d.history.levels();
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_EQ(levels[0].t, 0.0);
    EXPECT_EQ(levels[1].t, 0.6);
    EXPECT_EQ(levels[2].t, 1.1);
    EXPECT_TRUE(levels[2].inFix);
    EXPECT_FALSE(levels[0].inFix);
    ASSERT_EQ(d.history.selections().size(), 2u);
    EXPECT_EQ(d.history.selections().back().fixCount, 1);

    // Far more than ten minutes of many satellites: the room stays what it was.
    const std::size_t room = levels.capacity();
    for (int t = 0; t < 2000; ++t)
        for (uint8_t prn = 1; prn <= 32; ++prn)
            feed(d, 0x5C, tracking(prn, prn % 8, 20, 0.5, 0.5), 10 + t);
    EXPECT_EQ(levels.capacity(), room);
    EXPECT_EQ(levels.size(), room);
    EXPECT_EQ(levels.back().t, 2009);
}

TEST(ViewData, SatellitesAreToldWithTheirFiguresAndAge)
{
    SkySatellite s;
    s.prn = 7;
    s.level = 12.5f;
    s.azimuthDegrees = 171.8875;
    s.elevationDegrees = 28.6479;
    s.heardAt = 100;
    EXPECT_EQ(satelliteName(s), "PRN 7");
    EXPECT_EQ(satelliteDescription(s, true, 101),
              "azimuth 171.9°, elevation 28.6°, level 12.5 AMU, in the fix");
    EXPECT_EQ(satelliteDescription(s, false, 104.5),
              "azimuth 171.9°, elevation 28.6°, level 12.5 AMU, tracked, not in the fix, no report for 4 s");
}

} // namespace
