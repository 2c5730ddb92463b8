/*
 * Table-driven checks of the geometry and wording helpers the views draw with. The first test maps
 * azimuth and elevation to plot points, the second turns signal levels into a fraction and a
 * colour, and the third decides when data is old and words its age. The tables include values past
 * both ends of a range as well as NaN, since the helpers have to answer those too.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "views/DataAge.h"
#include "views/SkyGeometry.h"

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// The expected points lie in a unit circle at radius (90 - elevation) / 90, with x following the
// sine and y the cosine of the azimuth. Elevation 30 gives 60 / 90 = 2/3, so azimuth 180 lands at
// (0, -2/3).
TEST(SkyGeometry, AzimuthAndElevationLandOnThePlot)
{
    const double third = 1.0 / 3.0, diagonal = std::sqrt(0.5);
    const struct {
        double azimuth, elevation;
        std::optional<PlotPoint> expected;
    } cases[] = {
        {0, 90, PlotPoint{0, 0}},                   // zenith in the centre
        {123, 90, PlotPoint{0, 0}},
        {0, 0, PlotPoint{0, 1}},                    // north up, on the rim
        {90, 0, PlotPoint{1, 0}},                   // east to the right
        {180, 30, PlotPoint{0, -2 * third}},        // on the 30° ring
        {270, 60, PlotPoint{-third, 0}},            // on the 60° ring
        {360, 45, PlotPoint{0, 0.5}},
        {45, -10, PlotPoint{diagonal, diagonal}},   // below the horizon: on the rim
        {225, 120, PlotPoint{0, 0}},                // past the zenith: in the centre
        {nan, 45, std::nullopt},
        {45, nan, std::nullopt},
        {std::numeric_limits<double>::infinity(), 10, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "azimuth " << c.azimuth << ", elevation " << c.elevation);
        const auto at = skyPoint(c.azimuth, c.elevation);
        // Has to be an ASSERT: going on after a mismatch could dereference an empty optional
        // below.
        ASSERT_EQ(at.has_value(), c.expected.has_value());
        if (!at)
            continue;
        // A tolerance is needed because sines and cosines of multiples of 90° do not come out
        // exactly 0 in doubles.
        EXPECT_NEAR(at->x, c.expected->x, 1e-12);
        EXPECT_NEAR(at->y, c.expected->y, 1e-12);
    }
}

TEST(SkyGeometry, LevelsRunFromRedThroughYellowToGreen)
{
    // The quarter row shows the blend: halfway from red to yellow is (227.5, 120, 30), expected as
    // 228, 120, 30.
    const struct {
        double level;
        double fraction;
        Rgb colour;
    } cases[] = {
        {0, 0, {220, 40, 30}},
        {-5, 0, {220, 40, 30}},
        {nan, 0, {220, 40, 30}},
        {levelScaleTop / 2, 0.5, {235, 200, 30}},
        {levelScaleTop, 1, {40, 170, 60}},
        {levelScaleTop * 3, 1, {40, 170, 60}},
        {levelScaleTop / 4, 0.25, {228, 120, 30}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_DOUBLE_EQ(levelFraction(c.level), c.fraction);
        EXPECT_EQ(levelColor(levelFraction(c.level)), c.colour);
    }
}

TEST(DataAge, OldAfterThreeSecondsAndSaidInWholeSeconds)
{
    // The limit itself counts as old: 2.9 s is still fresh, 3.0 s is not.
    EXPECT_FALSE(isStale(100.0, 102.9));
    EXPECT_TRUE(isStale(100.0, 103.0));
    // Seconds are cut, not rounded (12.7 gives 12); negative and NaN ages read 0, and huge ones
    // stop at 1000000000.
    const struct {
        double seconds;
        const char* text;
    } cases[] = {
        {3.0, "No data for 3 s"},
        {12.7, "No data for 12 s"},
        {0, "No data for 0 s"},
        {-4, "No data for 0 s"},
        {nan, "No data for 0 s"},
        {1e300, "No data for 1000000000 s"},
    };
    for (const auto& c : cases) {
        std::array<char, 32> room;
        EXPECT_EQ(noDataText(c.seconds, room), c.text);
    }
}

} // namespace
