// What the receiver says on its own once a second, and how it follows its
// I/O options, its sky and its clock.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "protocol/Codecs.h"
#include "SimLine.h"

namespace {

constexpr double pi = 3.14159265358979323846;

std::vector<int> ids(const std::vector<Packet>& packets)
{
    std::vector<int> out;
    for (const auto& p : packets)
        out.push_back(p.id);
    return out;
}

// One row pairs the three option bytes sent with the reports expected back. The two lists run in
// parallel, sizes[i] being the length for ids[i], so both need the same count.
struct OutputCase {
    std::string name;
    uint8_t position, velocity, timing;
    std::vector<int> ids;     // once-a-second reports, in order
    std::vector<size_t> sizes; // their payload lengths
};

// Rows print as their names, so test names stay readable.
void PrintTo(const OutputCase& row, std::ostream* os) { *os << row.name; }

class OutputOptions : public testing::TestWithParam<OutputCase> {};

TEST_P(OutputOptions, OnceASecondAsTheOptionsSay)
{
    const OutputCase& row = GetParam();
    SimLine line;
    // The answer to this command is read and dropped while the clock still stands at half a
    // second, so `packets` below holds only what the next whole second brings.
    line.exchange({0x35, row.position, row.velocity, row.timing, 0x00});
    const auto packets = line.runFor(1.0);
    ASSERT_EQ(ids(packets), row.ids);
    // The clock now stands half a second past the whole second the reports were made for, hence
    // the floor. Bit 0 of the timing byte selects UTC, 18 s behind GPS: a clock at 475219.5 gives
    // 475219, or 475201 with the bit set.
    const double gpsTow = std::floor(line.receiver().timeOfWeek());
    const double expectedTof = (row.timing & 1) ? gpsTow - 18.0 : gpsTow;
    const Geodetic at = line.receiver().position();
    const Ecef xyz = ecefFromGeodetic(at);
    for (size_t i = 0; i < packets.size(); ++i) {
        SCOPED_TRACE(packets[i].id);
        const auto* b = packets[i].payload.data();
        ASSERT_EQ(packets[i].payload.size(), row.sizes[i]);
        switch (packets[i].id) {
        case 0x42:
            EXPECT_NEAR(readSingle(b), xyz.x, 10.0);
            EXPECT_NEAR(readSingle(b + 8), xyz.z, 10.0);
            // Whole seconds of a week stay below 604800, and a float holds whole numbers exactly
            // up to 16777216, so the time is compared for equality while coordinates get a
            // tolerance.
            EXPECT_EQ(readSingle(b + 12), float(expectedTof));
            break;
        case 0x4A:
            EXPECT_NEAR(readSingle(b), at.latitude, 1e-5);
            EXPECT_NEAR(readSingle(b + 4), at.longitude, 1e-5);
            EXPECT_EQ(readSingle(b + 16), float(expectedTof));
            break;
        case 0x83:
            EXPECT_NEAR(readDouble(b), xyz.x, 0.5);
            EXPECT_NEAR(readDouble(b + 16), xyz.z, 0.5);
            EXPECT_EQ(readSingle(b + 32), float(expectedTof));
            break;
        case 0x84:
            EXPECT_NEAR(readDouble(b), at.latitude, 1e-6);
            EXPECT_NEAR(readDouble(b + 8), at.longitude, 1e-6);
            EXPECT_EQ(readSingle(b + 32), float(expectedTof));
            break;
        case 0x43:
        case 0x56:
            EXPECT_LT(std::fabs(readSingle(b)), 1.0f); // standing still
            EXPECT_EQ(readSingle(b + 16), float(expectedTof));
            break;
        }
    }
}

// In the position byte 0x01 asks for ECEF and 0x02 for latitude and longitude, 0x10 turns them to
// doubles and 0x04 takes the altitude above sea level: 0x16 is 0x10 + 0x04 + 0x02 and yields 0x84.
// With both frames on, positions come before velocities. The last row expects silence, so the loop
// over packets checks nothing there.
INSTANTIATE_TEST_SUITE_P(
    Options, OutputOptions,
    testing::Values(OutputCase{"EcefSingleEcefVelocity", 0x01, 0x01, 0x00, {0x42, 0x43}, {16, 20}},
                    OutputCase{"LlaSingleEnuVelocity", 0x02, 0x02, 0x00, {0x4A, 0x56}, {20, 20}},
                    OutputCase{"EcefDoubleUtc", 0x11, 0x02, 0x01, {0x83, 0x56}, {36, 20}},
                    OutputCase{"LlaDoubleMsl", 0x16, 0x01, 0x00, {0x84, 0x43}, {36, 20}},
                    OutputCase{"BothFormatsBothFrames", 0x03, 0x03, 0x00, {0x42, 0x4A, 0x43, 0x56},
                               {16, 20, 20, 20}},
                    OutputCase{"NoPositionNoVelocity", 0x00, 0x00, 0x00, {}, {}}),
    [](const testing::TestParamInfo<OutputCase>& info) { return info.param.name; });

TEST(PeriodicReports, MslAltitudeLiesBelowTheEllipsoidHeightByTheGeoid)
{
    SimLine line;
    line.exchange({0x35, 0x02, 0x02, 0x00, 0x00});
    const float hae = readSingle(line.runFor(1.0).at(0).payload.data() + 8);
    // The same report again with 0x04 added to the position byte; the altitude is the float at
    // byte 8. A height of 80 m with a separation of 45 m would read 35 m here.
    line.exchange({0x35, 0x06, 0x02, 0x00, 0x00});
    const auto packets = line.runFor(1.0);
    const float msl = readSingle(packets.at(0).payload.data() + 8);
    EXPECT_NEAR(hae - msl, geoidSeparation(line.receiver().position()), 5.0);
}

TEST(PeriodicReports, EachSecondOnceAndTimeOfFixFollowsTheClock)
{
    SimLine line;
    std::vector<float> tofs;
    // Twenty quarter seconds, begun at half past a second, lead from 0.5 to 5.5 s and pass the
    // whole seconds 1 to 5, so five reports are due. A quarter is exact in binary, so the steps
    // add up without drift.
    for (int i = 0; i < 20; ++i)
        for (const auto& p : line.runFor(0.25))
            if (p.id == 0x4A)
                tofs.push_back(readSingle(p.payload.data() + 16));
    ASSERT_EQ(tofs.size(), 5u);
    for (size_t i = 1; i < tofs.size(); ++i)
        EXPECT_EQ(tofs[i] - tofs[i - 1], 1.0f);
    EXPECT_EQ(tofs.back(), float(std::floor(line.receiver().timeOfWeek())));
}

// DOPs from the geometry the tracking reports show, worked out here apart
// from the receiver: G = HᵀH for rows (−e, −n, −u, 1), then the diagonal of G⁻¹.
struct Dop4 {
    double pdop, hdop, vdop, tdop;
};

// Takes pairs of elevation and azimuth in radians. Inverts G by Gauss-Jordan elimination without
// exchanging rows, which works because G is symmetric and positive definite once four or more
// satellites stand in different enough directions. With fewer than four G has no inverse, so the
// caller checks the count first.
Dop4 dopsFromAngles(const std::vector<std::pair<double, double>>& elAz)
{
    double g[4][8] = {};
    for (const auto& [el, az] : elAz) {
        const double row[4] = {-std::cos(el) * std::sin(az), -std::cos(el) * std::cos(az), -std::sin(el), 1.0};
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                g[i][j] += row[i] * row[j];
    }
    for (int i = 0; i < 4; ++i)
        g[i][4 + i] = 1;
    for (int c = 0; c < 4; ++c) {
        // Copied first because the loop overwrites g[c][c] with 1 at j = c; `f` below is kept for
        // the same reason.
        const double d = g[c][c];
        for (int j = 0; j < 8; ++j)
            g[c][j] /= d;
        for (int r = 0; r < 4; ++r)
            if (r != c) {
                const double f = g[r][c];
                for (int j = 0; j < 8; ++j)
                    g[r][j] -= f * g[c][j];
            }
    }
    return {std::sqrt(g[0][4] + g[1][5] + g[2][6]), std::sqrt(g[0][4] + g[1][5]), std::sqrt(g[2][6]),
            std::sqrt(g[3][7])};
}

TEST(PeriodicReports, DopsMatchTheGeometryOfTheSatellitesInTheFix)
{
    SimLine line;
    for (int hour = 0; hour < 6; ++hour) {
        SCOPED_TRACE(hour);
        line.runFor(3600.0);
        const auto selection = line.exchange({0x24});
        ASSERT_EQ(selection.size(), 1u);
        // Bytes 1 to 16 hold PDOP, HDOP, VDOP and TDOP as floats, and the satellites in the fix
        // follow from byte 17, one byte each: 25 bytes mean eight satellites. A once-a-second
        // report left unread would have made a second packet above.
        const auto& s = selection[0].payload;
        const auto tracking = line.exchange({0x3C, 0x00});
        std::vector<std::pair<double, double>> elAz;
        // Pairs are matched by satellite number, so the tracking reports may come in another order
        // than the fix; G is a sum and does not depend on it.
        for (size_t i = 17; i < s.size(); ++i)
            for (const auto& t : tracking)
                if (t.payload[0] == s[i])
                    elAz.push_back({readSingle(&t.payload[12]), readSingle(&t.payload[16])});
        ASSERT_EQ(elAz.size(), s.size() - 17) << "every satellite in the fix is tracked";
        ASSERT_GE(elAz.size(), 4u);
        const Dop4 expected = dopsFromAngles(elAz);
        EXPECT_NEAR(readSingle(&s[1]), expected.pdop, 1e-3 * expected.pdop);
        EXPECT_NEAR(readSingle(&s[5]), expected.hdop, 1e-3 * expected.hdop);
        EXPECT_NEAR(readSingle(&s[9]), expected.vdop, 1e-3 * expected.vdop);
        EXPECT_NEAR(readSingle(&s[13]), expected.tdop, 1e-3 * expected.tdop);
    }
}

TEST(PeriodicReports, WeekAndTimeComeFromTheClock)
{
    // 6 January 1980 plus 1000 weeks and 100 s is week 1000, time of week 100.
    SimLine line(SimLine::normalOptions(), 1000 * 604800.0 + 100.25);
    auto time = line.exchange({0x21});
    ASSERT_EQ(time.size(), 1u);
    EXPECT_EQ(readBE16(&time[0].payload[4]), 1000);
    EXPECT_EQ(readSingle(&time[0].payload[0]), 100.25f);
    line.runFor(604800.0);
    time = line.exchange({0x21});
    EXPECT_EQ(readBE16(&time[0].payload[4]), 1001);
}

TEST(PeriodicReports, ChannelsLoseAndGainSatellitesAsTheSkyTurns)
{
    SimLine line;
    std::set<int> first;
    for (int c = 0; c < VirtualReceiver::channelCount; ++c)
        first.insert(line.receiver().channel(c).prn);
    std::set<int> seen = first;
    bool changed = false;
    for (int minute = 0; minute < 180; ++minute) {
        line.runFor(60.0);
        for (int c = 0; c < VirtualReceiver::channelCount; ++c) {
            const int prn = line.receiver().channel(c).prn;
            seen.insert(prn);
            changed |= first.count(prn) == 0;
        }
    }
    EXPECT_TRUE(changed);
    // At least four satellites beyond the first set must have turned up within the three hours, so
    // a single exchange is not enough.
    EXPECT_GT(seen.size(), first.size() + 3);
}

TEST(PeriodicReports, MovingReceiverDrivesAtItsSpeed)
{
    ReceiverOptions options = SimLine::normalOptions();
    options.speed = 15.0;
    SimLine line(options);
    const auto packets = line.runFor(1.0);
    ASSERT_EQ(ids(packets), (std::vector<int>{0x4A, 0x56}));
    const auto* v = packets[1].payload.data();
    EXPECT_NEAR(std::hypot(readSingle(v), readSingle(v + 4)), 15.0, 0.01);
    const Geodetic before = line.receiver().position();
    line.runFor(10.0);
    const Geodetic after = line.receiver().position();
    // Radians times the Earth's radius give metres, and a step east shrinks with the cosine of the
    // latitude. Ten seconds at 15 m/s make 150 m of path.
    const double metresNorth = (after.latitude - before.latitude) * 6.37e6;
    const double metresEast = (after.longitude - before.longitude) * 6.37e6 * std::cos(before.latitude);
    EXPECT_NEAR(std::hypot(metresNorth, metresEast), 150.0, 15.0); // a chord of the circle
}

} // namespace
