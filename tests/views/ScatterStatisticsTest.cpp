/*
 * Checks the figures drawn from a set of position fixes: mean, standard deviations, CEP radii,
 * plot scale and the texts that show them. Sets with known results are built by moving a base
 * position by offsets in metres and are then given to scatterStatistics(), which should recover
 * both the base and the offsets. The scale and text tests mostly fill in a ScatterStatistics by
 * hand, so they do not depend on that calculation.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "views/ScatterStatistics.h"
#include "views/ScatterText.h"

namespace {

// Positions are in radians; this factor lets the tables be written in degrees.
constexpr double degree = std::numbers::pi / 180.0;

struct Offset {
    double east, north, up;
};

// Turns metre offsets from the base into fixes, in the same order, so that results can be compared
// index by index.
std::vector<Geodetic> around(const Geodetic& base, const std::vector<Offset>& offsets)
{
    std::vector<Geodetic> fixes;
    for (const Offset& o : offsets)
        fixes.push_back(offsetGeodetic(base, o.east, o.north, o.up));
    return fixes;
}

// Sets whose figures are known by hand, at places where a naive average of
// angles would go wrong (the antimeridian) as well as ordinary ones.
TEST(ScatterStatistics, KnownSetsGiveTheirFigures)
{
    // The deviations divide by the number of fixes: the first set has squares summing to 110 over
    // 10 fixes, hence the root of 11. Its sorted distances are 1 1 2 2 3 3 4 4 5 5, so the fifth
    // gives a CEP50 of 3 and the tenth a CEP95 of 5.
    const struct {
        const char* name;
        Geodetic base;
        std::vector<Offset> offsets;
        double sdEast, sdNorth, sdUp, cep50, cep95;
    } cases[] = {
        {"pairs east and west",
         {47.6 * degree, -122.3 * degree, 50},
         {{1, 0, 0}, {-1, 0, 0}, {2, 0, 0}, {-2, 0, 0}, {3, 0, 0}, {-3, 0, 0}, {4, 0, 0}, {-4, 0, 0}, {5, 0, 0}, {-5, 0, 0}},
         std::sqrt(11.0), 0, 0, 3, 5},
        {"a square with heights",
         {-33.9 * degree, 151.2 * degree, 20},
         {{3, 4, 2}, {-3, -4, -2}, {-3, 4, 2}, {3, -4, -2}},
         3, 4, 2, 5, 5},
        {"across the antimeridian",
         {10 * degree, 180 * degree - 1e-7, 0},
         {{30, 0, 0}, {-30, 0, 0}, {0, 10, 0}, {0, -10, 0}},
         std::sqrt(450.0), std::sqrt(50.0), 0, 10, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<ScatterPoint> points;
        const ScatterStatistics s = scatterStatistics(around(c.base, c.offsets), &points);
        EXPECT_EQ(s.count, int(c.offsets.size()));
        EXPECT_NEAR(s.mean.latitude, c.base.latitude, 1e-9);
        // The remainder brings the difference into -pi to pi, so a mean just across the
        // antimeridian is not taken to be a full turn away.
        EXPECT_NEAR(std::remainder(s.mean.longitude - c.base.longitude, 2 * std::numbers::pi), 0, 1e-9);
        EXPECT_NEAR(s.mean.altitude, c.base.altitude, 1e-3);
        EXPECT_NEAR(s.sdEast, c.sdEast, 1e-3);
        EXPECT_NEAR(s.sdNorth, c.sdNorth, 1e-3);
        EXPECT_NEAR(s.sdUp, c.sdUp, 1e-3);
        EXPECT_NEAR(s.cep50, c.cep50, 1e-3);
        EXPECT_NEAR(s.cep95, c.cep95, 1e-3);
        // Must stop the test on a mismatch, because the loop uses one index for both vectors.
        ASSERT_EQ(points.size(), c.offsets.size());
        for (std::size_t i = 0; i < points.size(); ++i) {
            EXPECT_NEAR(points[i].east, c.offsets[i].east, 1e-3);
            EXPECT_NEAR(points[i].north, c.offsets[i].north, 1e-3);
            EXPECT_NEAR(points[i].up, c.offsets[i].up, 1e-3);
        }
    }
}

TEST(ScatterStatistics, NoFixesGiveNothing)
{
    // Starts with a stale point to show that the output is cleared even when there are no fixes.
    std::vector<ScatterPoint> points{{1, 2, 3}};
    const ScatterStatistics s = scatterStatistics({}, &points);
    EXPECT_EQ(s.count, 0);
    EXPECT_EQ(s.cep95, 0);
    EXPECT_TRUE(points.empty());
    EXPECT_EQ(scatterTexts(s).mean, "Mean: none yet");
    EXPECT_EQ(scatterTexts(s).cep50, "CEP 50 %: -");
}

TEST(ScatterStatistics, RadiusHoldingIsTheNearestRank)
{
    // The rank is the fraction times the count, rounded up: half of three distances is 1.5, so the
    // second smallest, 2, is taken. No distances give 0, and the input need not be sorted.
    const struct {
        std::vector<double> distances;
        double fraction, radius;
    } cases[] = {
        {{}, 0.5, 0},
        {{7}, 0.95, 7},
        {{3, 1, 2}, 0.5, 2},
        {{4, 3, 2, 1}, 0.5, 2},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}, 0.95, 19},
        {{20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}, 0.5, 10},
    };
    for (auto c : cases) {
        SCOPED_TRACE(testing::Message() << c.distances.size() << " distances, " << c.fraction);
        EXPECT_EQ(radiusHolding(c.distances, c.fraction), c.radius);
    }
    std::vector<double> hundred;
    for (int i = 100; i >= 1; --i)
        hundred.push_back(i);
    EXPECT_EQ(radiusHolding(hundred, 0.95), 95);
}

TEST(ScatterStatistics, ScaleFollowsTheSpread)
{
    // The half extent is 1.1 times the largest single coordinate or the CEP95, whichever is
    // greater, and at least 1. For the last row 900 beats both 120 and 800, giving 990.
    const struct {
        std::vector<ScatterPoint> points;
        double cep95, halfExtent, grid;
    } cases[] = {
        {{}, 0, 1, 0.2},                                  // never less than a metre
        {{{0.1, -0.2, 0}}, 0.2, 1, 0.2},
        {{{7, 0, 0}, {0, -3, 0}}, 6, 7.7, 2},
        {{{0, 0, 0}}, 10, 11, 5},                        // the 95 % circle inside
        {{{-900, 120, 0}}, 800, 990, 200},
    };
    for (const auto& c : cases) {
        ScatterStatistics s;
        s.cep95 = c.cep95;
        const double half = scatterHalfExtent(c.points, s);
        EXPECT_NEAR(half, c.halfExtent, 1e-9);
        EXPECT_DOUBLE_EQ(gridStep(half), c.grid);
        // The step keeps two to five divisions on each side of the centre: 11 / 5 is 2.2 and 990 /
        // 200 is 4.95. The small allowance covers rounding in cases such as 1 / 0.2.
        EXPECT_GE(half / gridStep(half), 2.0);
        EXPECT_LE(half / gridStep(half), 5.0 + 1e-9);
    }
}

TEST(ScatterStatistics, FiguresAreWrittenWithHemispheresAndUnits)
{
    ScatterStatistics s;
    s.count = 3600;
    // Negative latitude and longitude must come out as S and W with the sign dropped, while a
    // negative altitude keeps its sign.
    s.mean = {-33.8688 * degree, -151.2093 * degree, 58.25};
    s.sdEast = 1.234;
    s.sdNorth = 0.5;
    s.sdUp = 2.005;
    s.cep50 = 1.1;
    s.cep95 = 2.9;
    const ScatterTexts t = scatterTexts(s);
    EXPECT_EQ(t.count, "3600 fixes");
    // 58.25 is exact in binary and lies midway between two texts; the tie goes to the even digit,
    // 58.2.
    EXPECT_EQ(t.mean, "Mean: 33.868800° S  151.209300° W  58.2 m");
    EXPECT_EQ(t.sdEast, "Std. dev. east: 1.23 m");
    EXPECT_EQ(t.sdNorth, "Std. dev. north: 0.50 m");
    EXPECT_EQ(t.cep50, "CEP 50 %: 1.10 m");
    EXPECT_EQ(t.cep95, "CEP 95 %: 2.90 m");
    s.count = 1;
    s.mean = {10 * degree, 20 * degree, -5};
    EXPECT_EQ(scatterTexts(s).count, "1 fix");
    EXPECT_EQ(scatterTexts(s).mean, "Mean: 10.000000° N  20.000000° E  -5.0 m");
}

// The scatter says what its heights are measured from.
TEST(ScatterStatistics, TheHeightReferenceIsSaid)
{
    using Height = HeightReference::Height;
    // A datum of -1 leaves the datum out, and 181 is shown by its number. With the last field
    // true, the text names the WGS-84 ellipsoid although the datum is -1.
    const struct {
        HeightReference reference;
        const char* text;
    } rows[] = {
        {{Height::Ellipsoid, 0, false}, "Heights above the ellipsoid (HAE), datum WGS-84"},
        {{Height::SeaLevel, 2, false}, "Heights above mean sea level (MSL), datum NAD-27"},
        {{Height::SeaLevel, -1, false}, "Heights above mean sea level (MSL)"},
        {{Height::Ellipsoid, 181, false}, "Heights above the ellipsoid (HAE), datum number 181"},
        {{Height::Unknown, -1, false}, "Heights in a reference not reported yet"},
        {{Height::Ellipsoid, -1, true}, "Heights above the WGS-84 ellipsoid, from XYZ positions"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(heightReferenceText(row.reference), row.text);
}

} // namespace
