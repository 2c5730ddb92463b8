/*
 * Checks the path from position report bytes to the texts on screen, and the change in metres from
 * a start point. Most tests build a payload with PayloadBuilder, parse it and compare the view's
 * strings, so parsing and formatting are tested together. The delta tests share a DeltaOrigin that
 * the first report fills and resetDeltaOrigin clears; the order of reports within such a test
 * therefore decides what is measured.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>

#include "PayloadBuilder.h"
#include "navigation/AngleSplit.h"
#include "navigation/PositionView.h"

namespace {

// Five singles make 20 bytes. The fourth field is a zero that no test here looks at.
PayloadBuilder llaSingle(double lat, double lon, double alt, double timeOfFix)
{
    return PayloadBuilder().single(lat).single(lon).single(alt).single(0).single(timeOfFix);
}

// Four doubles and a single make 36 bytes: the time of fix stays a single in this layout too.
PayloadBuilder llaDouble(double lat, double lon, double alt, double timeOfFix)
{
    return PayloadBuilder().dbl(lat).dbl(lon).dbl(alt).dbl(0).single(timeOfFix);
}

LlaPosition parseLla(const PayloadBuilder& p, Precision precision)
{
    const auto parsed = precision == Precision::Single ? parseLlaPosition(p.data(), p.size())
                                                       : parseLlaPositionDouble(p.data(), p.size());
    // A stopping assertion cannot be used in a function that returns a value, so a failed parse is
    // recorded and the test goes on with a default position.
    EXPECT_TRUE(parsed);
    return parsed.value_or(LlaPosition{});
}

struct AngleCase {
    const char* name;
    double radians;
    Precision precision;
    bool longitude;
    const char* letter;
    const char* degrees;
    const char* minutes;
};

// Failures name the row rather than dumping its bytes.
void PrintTo(const AngleCase& c, std::ostream* os)
{
    *os << c.name;
}

// The minutes match a conversion that takes pi as 3.14159: a quarter turn gives 90 * 3.14159265 /
// 3.14159 = 90.000076 degrees, and 0.000076 * 60 = 0.00456'. Since 0.5 is exact in both formats,
// the differing last digits of southSingle and southDouble come from the arithmetic, not the
// payload: near 28 degrees a float moves in steps of about 0.000002 degrees, or 0.0001 minutes.
// Zero takes the positive letter.
const AngleCase angleCases[] = {
    {"zeroLatitude", 0.0, Precision::Single, false, "N", "0\xB0", "0.00000'"},
    {"southSingle", -0.5, Precision::Single, false, "S", "28\xB0", "38.87489'"},
    {"southDouble", -0.5, Precision::Double, false, "S", "28\xB0", "38.87484'"},
    {"quarterTurnWestDouble", -std::numbers::pi / 2, Precision::Double, true, "W", "90\xB0", "0.00456'"},
    {"eastSingle", 0.5, Precision::Single, true, "E", "28\xB0", "38.87489'"},
};

class AngleSplitText : public testing::TestWithParam<AngleCase> {};

// The angle travels through a real payload so the single case is what the
// receiver's single carries.
TEST_P(AngleSplitText, ShowsLetterDegreesAndMinutes)
{
    const AngleCase& c = GetParam();
    const double lat = c.longitude ? 0.0 : c.radians;
    const double lon = c.longitude ? c.radians : 0.0;
    const PayloadBuilder p = c.precision == Precision::Single ? llaSingle(lat, lon, 0, 0) : llaDouble(lat, lon, 0, 0);
    const LlaPositionView v = llaPositionView(parseLla(p, c.precision));
    if (c.longitude) {
        EXPECT_STREQ(v.eastWest.data(), c.letter);
        EXPECT_STREQ(v.lonDeg.data(), c.degrees);
        EXPECT_STREQ(v.lonMin.data(), c.minutes);
    } else {
        EXPECT_STREQ(v.northSouth.data(), c.letter);
        EXPECT_STREQ(v.latDeg.data(), c.degrees);
        EXPECT_STREQ(v.latMin.data(), c.minutes);
    }
}

INSTANTIATE_TEST_SUITE_P(Angles, AngleSplitText, testing::ValuesIn(angleCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Converting a double that is out of range, or not a number, to an integer is undefined in C++, so
// splitAngle must catch both first: too large stops at 32767, not-a-number becomes 0.
TEST(AngleSplit, CorruptAnglesStayDefined)
{
    const AngleSplit huge = splitAngle(1e300, 'N', 'S', Precision::Double);
    EXPECT_EQ(huge.wholeDegrees, 32767);
    const AngleSplit nan = splitAngle(std::nan(""), 'N', 'S', Precision::Single);
    EXPECT_EQ(nan.wholeDegrees, 0);
}

TEST(EcefPositionView, ShowsSignedCoordinatesAndTheTimeOfFix)
{
    // Except for -1234.567, these values are exact as singles, so the expected digits show no
    // narrowing error. The time 309909.25 is 3 * 86400 + 50709.25, the fourth day counted from
    // Sunday at 14:05:09.25.
    const PayloadBuilder p = PayloadBuilder().single(-2700000.25).single(4300000.5).single(-1234.567).single(309909.25);
    const auto position = parseEcefPosition(p.data(), p.size());
    ASSERT_TRUE(position);
    const EcefPositionView v = ecefPositionView(*position);
    EXPECT_EQ(v.groupCaption, "ECEF Position");
    EXPECT_EQ(v.groupHint, "Position: Packet 42");
    EXPECT_STREQ(v.x.data(), "-2700000.25");
    EXPECT_STREQ(v.y.data(), "4300000.50");
    EXPECT_STREQ(v.z.data(), "-1234.57");
    EXPECT_EQ(v.labelLatX, "X");
    EXPECT_EQ(v.labelLonY, "Y");
    EXPECT_EQ(v.labelAltZ, "Z");
    EXPECT_EQ(v.labelPmode1, "m");
    EXPECT_EQ(v.labelPmode2, "m");
    EXPECT_STREQ(v.timeOfFix.time.data(), " Wed 14:05:09.25");
    EXPECT_STREQ(v.timeOfFix.tow.data(), "309909.25");
}

TEST(EcefPositionView, DoublePrecisionKeepsEveryDigitAndNamesPacket83)
{
    // The .125 is an exact tie at two decimals and goes to the even digit, giving .12. The 1e300
    // checks that the text buffer holds the longest numbers, and the negative time of fix stands
    // for no time yet.
    const PayloadBuilder p = PayloadBuilder().dbl(-2700000.125).dbl(1e300).dbl(-1234.567).dbl(0).single(-1);
    const auto position = parseEcefPositionDouble(p.data(), p.size());
    ASSERT_TRUE(position);
    const EcefPositionView v = ecefPositionView(*position);
    EXPECT_EQ(v.groupHint, "Double Precision Position: Packet 83");
    EXPECT_STREQ(v.x.data(), "-2700000.12");
    EXPECT_EQ(std::string(v.y.data()).size(), 301u + 3u); // all 301 digits of 1e300 and ".00"
    EXPECT_STREQ(v.z.data(), "-1234.57");
    EXPECT_STREQ(v.timeOfFix.time.data(), "<No time yet>");
    EXPECT_STREQ(v.timeOfFix.tow.data(), "-1.00");
}

TEST(LlaPositionView, ShowsLatitudeLongitudeAltitudeWithTheirLabels)
{
    const LlaPositionView v = llaPositionView(parseLla(llaSingle(0, 0, 12.34, 0), Precision::Single));
    EXPECT_EQ(v.groupCaption, "LLA Position");
    EXPECT_EQ(v.groupHint, "Position: Packet 4A");
    EXPECT_STREQ(v.altitude.data(), "12.3");
    EXPECT_EQ(v.labelLatX, "Latitude");
    EXPECT_EQ(v.labelLonY, "Longitude");
    EXPECT_EQ(v.labelAltZ, "Altitude");
    EXPECT_EQ(v.labelPmode1, "");
    EXPECT_EQ(v.labelPmode2, "");
    // Zero is a real time, the start of Sunday; it must not be shown as missing the way -1 is.
    EXPECT_STREQ(v.timeOfFix.time.data(), " Sun 00:00:00.00");

    const LlaPositionView d = llaPositionView(parseLla(llaDouble(0, 0, 12.34, 0), Precision::Double));
    EXPECT_EQ(d.groupHint, "Double Precision Position: Packet 84");
}

TEST(PositionReports, ShortReportsAreIgnored)
{
    // The buffer is as long as the longest report, so the shorter sizes passed below never lead to
    // a read past its end. The limits are 4 singles = 16, 5 singles = 20, and 4 doubles plus a
    // single = 36 bytes.
    const PayloadBuilder p = llaDouble(0.5, 0.5, 100, 1000); // 36 bytes
    EXPECT_FALSE(parseEcefPosition(p.data(), 15));
    EXPECT_TRUE(parseEcefPosition(p.data(), 16));
    EXPECT_FALSE(parseLlaPosition(p.data(), 19));
    EXPECT_TRUE(parseLlaPosition(p.data(), 20));
    EXPECT_FALSE(parseEcefPositionDouble(p.data(), 35));
    EXPECT_TRUE(parseEcefPositionDouble(p.data(), 36));
    EXPECT_FALSE(parseLlaPositionDouble(p.data(), 35));
    EXPECT_TRUE(parseLlaPositionDouble(p.data(), 36));
    EXPECT_FALSE(parseLlaPositionDouble(p.data(), 0));
}

// Meridian radius of curvature and parallel radius from the axes themselves,
// written independently of the stored products.
double meridianRadius(double lat)
{
    // WGS 84 semi-axes in metres. At the equator the result reduces to b * b / a, about 6335439 m
    // per radian.
    const double a = 6378137.0, b = 6356752.3142;
    const double e2 = 1 - (b * b) / (a * a);
    const double s = std::sin(lat);
    return a * (1 - e2) / std::pow(1 - e2 * s * s, 1.5);
}

// Metres per radian of longitude: a at the equator, shrinking to 0 at the poles through the
// cosine.
double parallelRadius(double lat)
{
    const double a = 6378137.0, b = 6356752.3142;
    const double e2 = 1 - (b * b) / (a * a);
    const double s = std::sin(lat);
    return a * std::cos(lat) / std::sqrt(1 - e2 * s * s);
}

// GoogleTest builds a new fixture for each test, so the origin starts unset and the first show()
// fixes it. Doubles carry the angles bit for bit, which allows exact comparison later.
class DeltaPositionTest : public testing::Test {
protected:
    DeltaView show(double lat, double lon)
    {
        const LlaPosition p = parseLla(llaDouble(lat, lon, 0, 0), Precision::Double);
        return deltaView(origin, p.latitude, p.longitude);
    }
    DeltaOrigin origin;
};

TEST_F(DeltaPositionTest, FirstReportIsTheStartPoint)
{
    const DeltaView v = show(0.7, 0.2);
    EXPECT_STREQ(v.deltaLat.data(), "0.00");
    EXPECT_STREQ(v.deltaLon.data(), "0.00");
    EXPECT_TRUE(origin.deltaOriginSet);
    EXPECT_NEAR(origin.metresPerRadianNorth, meridianRadius(0.7), 1e-3);
    EXPECT_NEAR(origin.metresPerRadianEast, parallelRadius(0.7), 1e-3);
}

TEST_F(DeltaPositionTest, ChangeIsMeasuredFromTheStartPoint)
{
    show(0, 0);
    const DeltaView v = show(1e-5, -2e-5);
    // At the equator: north by b^2/a per radian, east by a per radian.
    EXPECT_STREQ(v.deltaLat.data(), "63.35");
    EXPECT_STREQ(v.deltaLon.data(), "-127.56");
}

TEST_F(DeltaPositionTest, ScaleStaysThatOfTheStartLatitude)
{
    // The first call sets the scale at the equator, where 1e-5 rad east is 63.78 m. If the report
    // at latitude 1.0 replaced the scale, the same angle would give about 34.54 m.
    show(0, 0);
    show(1.0, 0);
    const DeltaChange change = deltaPosition(origin, 1.0, 1e-5);
    EXPECT_NEAR(change.dEast, 1e-5 * 6378137.0, 1e-9);
}

TEST_F(DeltaPositionTest, ResetTakesTheNextReportAsStartPoint)
{
    show(0.7, 0.2);
    // Proves the old start point still applies before the reset; otherwise the zeros below would
    // show nothing.
    ASSERT_STRNE(show(0.7001, 0.2001).deltaLat.data(), "0.00");
    resetDeltaOrigin(origin);
    const DeltaView v = show(0.7001, 0.2001);
    EXPECT_STREQ(v.deltaLat.data(), "0.00");
    EXPECT_STREQ(v.deltaLon.data(), "0.00");
    EXPECT_EQ(origin.deltaOriginLat, 0.7001);
}

TEST_F(DeltaPositionTest, SingleAndDoubleReportsShareTheStartPoint)
{
    show(0, 0);
    const LlaPosition p = parseLla(llaSingle(1e-5, 0, 0, 0), Precision::Single);
    const DeltaView v = deltaView(origin, p.latitude, p.longitude);
    EXPECT_STREQ(v.deltaLat.data(), "63.35");
}

// A start point just west of the 180 degree meridian and a position just
// east of it lie 0.0002 rad apart, not a whole turn.
TEST_F(DeltaPositionTest, LongitudeDifferenceIsFoldedAcrossTheDateLine)
{
    const double pi = std::numbers::pi;
    show(0, pi - 1e-4);
    // The angle is 2e-4 rad, and 2e-4 * 6378137 = 1275.63 m. East is positive, so the way back has
    // the opposite sign.
    EXPECT_STREQ(show(0, -pi + 1e-4).deltaLon.data(), "1275.63");

    resetDeltaOrigin(origin);
    show(0, -pi + 1e-4);
    EXPECT_STREQ(show(0, pi - 1e-4).deltaLon.data(), "-1275.63");
}

// Half a turn either way is as far as the fold goes: exactly pi east or west
// stays as it is (the even quotient is 0), a little more goes the other way.
TEST_F(DeltaPositionTest, HalfATurnIsNotFolded)
{
    const double pi = std::numbers::pi;
    show(0, 0);
    EXPECT_STREQ(show(0, pi).deltaLon.data(), "20037508.34");
    EXPECT_STREQ(show(0, -pi).deltaLon.data(), "-20037508.34");
    EXPECT_STREQ(show(0, std::nextafter(pi, 4.0)).deltaLon.data(), "-20037508.34");
    // Two decimals would hide a slightly wrong fold, so the unrounded value is compared with
    // std::remainder itself.
    EXPECT_EQ(deltaPosition(origin, 0, std::nextafter(pi, 4.0)).dEast,
              std::remainder(std::nextafter(pi, 4.0), 2 * pi) * 6378137.0);

    resetDeltaOrigin(origin);
    // From pi / 2 to -pi / 2 is exactly -pi, so the limit applies to the difference and not to the
    // longitude reported.
    show(0, pi / 2);
    EXPECT_STREQ(show(0, -pi / 2).deltaLon.data(), "-20037508.34");
}

} // namespace
