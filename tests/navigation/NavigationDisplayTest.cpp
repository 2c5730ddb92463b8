// Time, position, velocity and receiver status reports through the
// dispatcher into the main window.

#include <QAccessible>
#include <QPushButton>

#include "tests/navigation/DisplayFixture.h"
#include "tests/navigation/PayloadBuilder.h"
#include "tests/support/Program.h"

namespace {

using Bytes = std::vector<uint8_t>;

class NavigationDisplay : public DisplayTest {};

// What a screen reader says for a control: the text as a person reads it.
QString spoken(QWidget* widget)
{
    // A widget without an accessibility interface gives an empty string, which then fails the
    // comparison in the calling test.
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(widget);
    return a ? a->text(QAccessible::Name) : QString();
}

// ---- time ---------------------------------------------------------------------

struct GpsTimeCase {
    const char* name;
    Bytes payload;
    const char* week;
    const char* date;
    double seconds;
};

// The payload is big-endian: a single for the time of week, a 16-bit week, then another single.
// 0x03E8 is week 1000, and 1000 * 604800 gives the expected seconds. 0x41900000 in the last four
// bytes is 18.0, and the expected seconds are the same as without it. Week 0x8001 must be read
// unsigned, as 32769; read as signed it would be -32767.
const GpsTimeCase gpsTimeCases[] = {
    {"epoch", {0, 0, 0, 0, 0x00, 0x00, 0, 0, 0, 0}, "0", " Jan 6, 1980", 0.0},
    {"week1000", {0, 0, 0, 0, 0x03, 0xE8, 0x41, 0x90, 0, 0}, "1000", " Mar 7, 1999", 604800000.0},
    {"weekAbove32767", {0, 0, 0, 0, 0x80, 0x01, 0, 0, 0, 0}, "32769", " Jan 17, 2608", 32769 * 604800.0},
    // After 2011: week 2400 begins on Sunday 4 January 2026.
    {"week2400", {0, 0, 0, 0, 0x09, 0x60, 0x41, 0x90, 0, 0}, "2400", " Jan 4, 2026", 2400 * 604800.0},
    // Time of week 309909.25 of week 2400: Wednesday 7 January 2026.
    {"midweek2026", {0x48, 0x97, 0x52, 0xA8, 0x09, 0x60, 0x41, 0x90, 0, 0}, "2400", " Jan 7, 2026",
     2400 * 604800.0 + 309909.25},
};

// Without this overload gtest would print a failing row as raw bytes.
void PrintTo(const GpsTimeCase& c, std::ostream* os)
{
    *os << c.name;
}

// DisplayTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class GpsTimeDisplay : public DisplayTest, public testing::WithParamInterface<GpsTimeCase> {};

// Each row runs against a newly started application, so the question marks checked at the end are
// the captions from program start, untouched by this report.
TEST_P(GpsTimeDisplay, ShowsWeekAndDateAndKeepsTheSeconds)
{
    const GpsTimeCase& c = GetParam();
    dispatch(0x41, c.payload);
    EXPECT_EQ(child<Panel>(form, "Panel_Week")->caption(), c.week);
    EXPECT_EQ(child<Panel>(form, "Panel_Date")->caption(), c.date);
    // Seconds since the epoch are week * 604800 plus the time of week. The midweek2026 row adds
    // 309909.25, a fraction that must survive the sum.
    EXPECT_DOUBLE_EQ(programSession().reportState().lastGpsSeconds, c.seconds);
    // The time of day comes from position reports only.
    EXPECT_EQ(child<Panel>(form, "Panel_Time")->caption(), "?");
    EXPECT_EQ(child<Panel>(form, "Panel_TOW")->caption(), "?");
}

INSTANTIATE_TEST_SUITE_P(Reports, GpsTimeDisplay, testing::ValuesIn(gpsTimeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- position -----------------------------------------------------------------

// The LLA panels and the delta values show; the ECEF panels and the delta
// covers do not.
void expectLlaMode(const QWidget& f)
{
    // Panel_Alt_Z is in neither list of this function because both modes use it, for altitude here
    // and for Z in ECEF mode.
    for (Panel* p : {child<Panel>(&f, "Panel_NorthSouth"), child<Panel>(&f, "Panel_LatDeg"), child<Panel>(&f, "Panel_LatMin"), child<Panel>(&f, "Panel_EastWest"), child<Panel>(&f, "Panel_LonDeg"),
                     child<Panel>(&f, "Panel_LonMin"), child<Panel>(&f, "Panel_DeltaLat"), child<Panel>(&f, "Panel_DeltaLon")})
        EXPECT_FALSE(p->isHidden()) << p->objectName().toStdString();
    for (Panel* p : {child<Panel>(&f, "Panel_X"), child<Panel>(&f, "Panel_Y"), child<Panel>(&f, "Panel_DeltaXYZ"), child<Panel>(&f, "Panel_DeltaXYZ2")})
        EXPECT_TRUE(p->isHidden()) << p->objectName().toStdString();
    // The captions are checked along with the panels, since both modes share the same labels and
    // group box and a switch has to rewrite them. The two unit labels are emptied here because
    // only ECEF mode shows a unit in them.
    EXPECT_EQ(child<QGroupBox>(&f, "GroupBox_Position")->title(), "LLA Position");
    EXPECT_EQ(child<QLabel>(&f, "Label_Lat_X")->text(), "Latitude");
    EXPECT_EQ(child<QLabel>(&f, "Label_Lon_Y")->text(), "Longitude");
    EXPECT_EQ(child<QLabel>(&f, "Label_Alt_Z")->text(), "Altitude");
    EXPECT_EQ(child<QLabel>(&f, "Label_Pmode1")->text(), "");
    EXPECT_EQ(child<QLabel>(&f, "Label_Pmode2")->text(), "");
}

void expectEcefMode(const QWidget& f)
{
    // The mirror image of expectLlaMode: what shows there is hidden here and the other way round,
    // except for the shared Panel_Alt_Z. Tests call the two in turn to prove that a mode change
    // works in both directions.
    for (Panel* p : {child<Panel>(&f, "Panel_X"), child<Panel>(&f, "Panel_Y"), child<Panel>(&f, "Panel_Alt_Z"), child<Panel>(&f, "Panel_DeltaXYZ"), child<Panel>(&f, "Panel_DeltaXYZ2")})
        EXPECT_FALSE(p->isHidden()) << p->objectName().toStdString();
    for (Panel* p : {child<Panel>(&f, "Panel_NorthSouth"), child<Panel>(&f, "Panel_LatDeg"), child<Panel>(&f, "Panel_LatMin"), child<Panel>(&f, "Panel_EastWest"), child<Panel>(&f, "Panel_LonDeg"),
                     child<Panel>(&f, "Panel_LonMin"), child<Panel>(&f, "Panel_DeltaLat"), child<Panel>(&f, "Panel_DeltaLon")})
        EXPECT_TRUE(p->isHidden()) << p->objectName().toStdString();
    EXPECT_EQ(child<QGroupBox>(&f, "GroupBox_Position")->title(), "ECEF Position");
    EXPECT_EQ(child<QLabel>(&f, "Label_Lat_X")->text(), "X");
    EXPECT_EQ(child<QLabel>(&f, "Label_Lon_Y")->text(), "Y");
    EXPECT_EQ(child<QLabel>(&f, "Label_Alt_Z")->text(), "Z");
    EXPECT_EQ(child<QLabel>(&f, "Label_Pmode1")->text(), "m");
    EXPECT_EQ(child<QLabel>(&f, "Label_Pmode2")->text(), "m");
}

PayloadBuilder llaSingle(double lat, double lon, double alt, double timeOfFix)
{
    // Five singles make 20 bytes, with an unused zero between altitude and time of fix. The angles
    // are in radians.
    return PayloadBuilder().single(lat).single(lon).single(alt).single(0).single(timeOfFix);
}

PayloadBuilder llaDouble(double lat, double lon, double alt, double timeOfFix)
{
    // Four doubles and a single make 36 bytes; only the time of fix stays in single precision.
    return PayloadBuilder().dbl(lat).dbl(lon).dbl(alt).dbl(0).single(timeOfFix);
}

PayloadBuilder ecefSingle(double x, double y, double z, double timeOfFix)
{
    // Unlike the other three layouts this one has no zero before the time of fix, so it is 16
    // bytes long.
    return PayloadBuilder().single(x).single(y).single(z).single(timeOfFix);
}

PayloadBuilder ecefDouble(double x, double y, double z, double timeOfFix)
{
    // Same 36 bytes as llaDouble, with metres in place of radians and altitude.
    return PayloadBuilder().dbl(x).dbl(y).dbl(z).dbl(0).single(timeOfFix);
}

// The minutes show which degree factor is in use: 0.5 * 180 / 3.14159 is about 28.64791 degrees,
// and the fraction times 60, in single precision, is 38.87489. A full-length pi would give about
// 38.873. The sign goes into the S, so the degrees are shown without it.
TEST_F(NavigationDisplay, SingleLlaReportShowsDegreesMinutesAndTheFirstDelta)
{
    // Latitude -0.5 rad, longitude 0, altitude 12.34 m, time of fix 309909.25 s.
    dispatch(0x4A, {0xBF, 0x00, 0x00, 0x00, 0, 0, 0, 0, 0x41, 0x45, 0x70, 0xA4, 0, 0, 0, 0, 0x48, 0x97, 0x52, 0xA8});
    expectLlaMode(*form);
    EXPECT_EQ(child<QGroupBox>(form, "GroupBox_Position")->toolTip(), "Position: Packet 4A");
    EXPECT_EQ(child<Panel>(form, "Panel_NorthSouth")->caption(), "S");
    EXPECT_EQ(child<Panel>(form, "Panel_LatDeg")->caption(), QStringLiteral("28\u00B0"));
    EXPECT_EQ(child<Panel>(form, "Panel_LatMin")->caption(), "38.87489'");
    EXPECT_EQ(child<Panel>(form, "Panel_EastWest")->caption(), "E");
    EXPECT_EQ(child<Panel>(form, "Panel_LonDeg")->caption(), QStringLiteral("0\u00B0"));
    EXPECT_EQ(child<Panel>(form, "Panel_LonMin")->caption(), "0.00000'");
    EXPECT_EQ(child<Panel>(form, "Panel_Alt_Z")->caption(), "12.3");
    // 309909.25 s is three whole days (259200 s) and 50709.25 s, which is 14:05:09.25. Weeks start
    // on Sunday, so day three is Wednesday.
    EXPECT_EQ(child<Panel>(form, "Panel_Time")->caption(), " Wed 14:05:09.25");
    EXPECT_EQ(child<Panel>(form, "Panel_TOW")->caption(), "309909.25");
    // The first LLA report becomes the start point itself, so its own change is zero.
    EXPECT_EQ(child<Panel>(form, "Panel_DeltaLat")->caption(), "0.00");
    EXPECT_EQ(child<Panel>(form, "Panel_DeltaLon")->caption(), "0.00");
    EXPECT_TRUE(programSession().reportState().deltaOrigin.deltaOriginSet);
}

TEST_F(NavigationDisplay, DoubleLlaReportUsesTheProgramsDegreeFactor)
{
    // -pi/2 is 90.000076 degrees with pi taken as 3.14159.
    dispatch(0x84, {0, 0, 0, 0, 0, 0, 0, 0, 0xBF, 0xF9, 0x21, 0xFB, 0x54, 0x44, 0x2D, 0x18,
                    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xBF, 0x80, 0x00, 0x00});
    // The excess of 0.000076 degrees over 90 times 60 gives the 0.00456 minutes expected below.
    expectLlaMode(*form);
    EXPECT_EQ(child<QGroupBox>(form, "GroupBox_Position")->toolTip(), "Double Precision Position: Packet 84");
    EXPECT_EQ(child<Panel>(form, "Panel_NorthSouth")->caption(), "N");
    EXPECT_EQ(child<Panel>(form, "Panel_LatDeg")->caption(), QStringLiteral("0\u00B0"));
    EXPECT_EQ(child<Panel>(form, "Panel_EastWest")->caption(), "W");
    EXPECT_EQ(child<Panel>(form, "Panel_LonDeg")->caption(), QStringLiteral("90\u00B0"));
    EXPECT_EQ(child<Panel>(form, "Panel_LonMin")->caption(), "0.00456'");
    // A time of fix of -1 (0xBF800000) means there is none: the clock panel shows a text for it,
    // but the time of week panel shows the plain number.
    EXPECT_EQ(child<Panel>(form, "Panel_Time")->caption(), "<No time yet>");
    EXPECT_EQ(child<Panel>(form, "Panel_TOW")->caption(), "-1.00");
}

// Goes LLA, ECEF, ECEF, LLA in one session, because the point is what survives the mode changes:
// the captions of hidden panels and the start point of the delta.
TEST_F(NavigationDisplay, EcefReportsCoverTheDeltaAndKeepTheStartPoint)
{
    // 0.5 and 0.25 rad are exact in single precision.
    dispatch(0x4A, llaSingle(0.5, 0.25, 100, 1000).bytes);
    // X 1, Y -2, Z -1234.567, no time yet.
    dispatch(0x42, {0x3F, 0x80, 0x00, 0x00, 0xC0, 0x00, 0x00, 0x00, 0xC4, 0x9A, 0x52, 0x25, 0xBF, 0x80, 0x00, 0x00});
    expectEcefMode(*form);
    EXPECT_EQ(child<QGroupBox>(form, "GroupBox_Position")->toolTip(), "Position: Packet 42");
    EXPECT_EQ(child<Panel>(form, "Panel_X")->caption(), "1.00");
    EXPECT_EQ(child<Panel>(form, "Panel_Y")->caption(), "-2.00");
    // Z is written with two decimals in the panel that shows altitude with one.
    EXPECT_EQ(child<Panel>(form, "Panel_Alt_Z")->caption(), "-1234.57");
    EXPECT_EQ(child<Panel>(form, "Panel_Time")->caption(), "<No time yet>");
    EXPECT_EQ(child<Panel>(form, "Panel_TOW")->caption(), "-1.00");
    // The hidden LLA panels keep what they showed.
    EXPECT_EQ(child<Panel>(form, "Panel_LatDeg")->caption(), QStringLiteral("28\u00B0"));

    dispatch(0x83, ecefDouble(3875000.25, 335000.5, 5000000.125, 86400).bytes);
    expectEcefMode(*form);
    EXPECT_EQ(child<QGroupBox>(form, "GroupBox_Position")->toolTip(), "Double Precision Position: Packet 83");
    EXPECT_EQ(child<Panel>(form, "Panel_X")->caption(), "3875000.25");
    // 86400 s is exactly one day after the start of the week on Sunday, hence Monday at midnight.
    EXPECT_EQ(child<Panel>(form, "Panel_Time")->caption(), " Mon 00:00:00.00");

    // Back in LLA mode the change is measured from the start point taken
    // before the ECEF reports: 1e-5 rad north at 0.5 rad is 63.5 m.
    dispatch(0x84, llaDouble(0.50001, 0.25, 100, 1001).bytes);
    expectLlaMode(*form);
    // The metres for an angle depend on latitude: 1e-5 rad is 63.50 m at 0.5 rad here but 63.62 m
    // at 0.7 rad in the reset test, so one fixed earth radius cannot satisfy both.
    EXPECT_EQ(child<Panel>(form, "Panel_DeltaLat")->caption(), "63.50");
    EXPECT_EQ(child<Panel>(form, "Panel_DeltaLon")->caption(), "0.00");
}

TEST_F(NavigationDisplay, ResetTakesTheNextLlaReportAsStartPoint)
{
    dispatch(0x84, llaDouble(0.7, 0.2, 100, 1000).bytes);
    dispatch(0x84, llaDouble(0.70001, 0.2, 100, 1001).bytes);
    // A change other than zero has to be on screen first, or the 0.00 expected after the reset
    // would prove nothing. ASSERT ends the test here if it is missing.
    ASSERT_EQ(child<Panel>(form, "Panel_DeltaLat")->caption(), "63.62");

    const auto before = screen();
    // click() runs the connected slots before it returns, so the snapshot on the next line already
    // includes any effect.
    child<QPushButton>(form, "Button_ResetLLA")->click();
    EXPECT_EQ(screen(), before) << "no caption changes before the next LLA report";
    EXPECT_FALSE(programSession().reportState().deltaOrigin.deltaOriginSet);

    dispatch(0x42, ecefSingle(1, 2, 3, 1002).bytes);
    EXPECT_FALSE(programSession().reportState().deltaOrigin.deltaOriginSet) << "an ECEF report takes no start point";

    // This position differs from the old start point in latitude and longitude, so 0.00 in both
    // panels is possible only if it was taken as the new start point.
    dispatch(0x4A, llaSingle(0.70002, 0.2001, 100, 1003).bytes);
    EXPECT_EQ(child<Panel>(form, "Panel_DeltaLat")->caption(), "0.00");
    EXPECT_EQ(child<Panel>(form, "Panel_DeltaLon")->caption(), "0.00");
}

// A start point just west of the 180 degree meridian and a position just east
// of it are 0.0002 rad of longitude apart, not a whole turn.
TEST_F(NavigationDisplay, DeltaAcrossTheDateLineTakesTheShortWay)
{
    // The plain difference is -2 pi + 0.0002; adding a full turn leaves 0.0002 rad to the east. On
    // the equator that is 0.0002 * 6378137 = 1275.63 m.
    const double pi = 3.14159265358979323846;
    dispatch(0x84, llaDouble(0, pi - 1e-4, 0, 0).bytes);
    dispatch(0x84, llaDouble(0, -pi + 1e-4, 0, 1).bytes);
    EXPECT_EQ(child<Panel>(form, "Panel_DeltaLon")->caption(), "1275.63");
}

// ---- velocity -----------------------------------------------------------------

TEST_F(NavigationDisplay, VelocityGroupFollowsTheLastReportKind)
{
    // East -3.456, north 0, up 0.5.
    dispatch(0x56, {0xC0, 0x5D, 0x2F, 0x1B, 0, 0, 0, 0, 0x3F, 0x00, 0x00, 0x00, 0, 0, 0, 0, 0, 0, 0, 0});
    // ENU values are shown as a size with the direction in the label, so -3.456 east reads West
    // 3.46. A zero counts as positive: north 0 is labelled North.
    EXPECT_EQ(child<QGroupBox>(form, "GroupBox_Velocity")->title(), "ENU Velocity");
    EXPECT_EQ(child<QGroupBox>(form, "GroupBox_Velocity")->toolTip(), "Velocity: Packet 56");
    EXPECT_EQ(child<QLabel>(form, "Label_Vel1")->text(), "West");
    EXPECT_EQ(child<Panel>(form, "Panel_Vel1")->caption(), "3.46");
    EXPECT_EQ(child<QLabel>(form, "Label_Vel2")->text(), "North");
    EXPECT_EQ(child<Panel>(form, "Panel_Vel2")->caption(), "0.00");
    EXPECT_EQ(child<QLabel>(form, "Label_Vel3")->text(), "Up");
    EXPECT_EQ(child<Panel>(form, "Panel_Vel3")->caption(), "0.50");

    // X -3.456, Y -0.004, Z 0.5: signs kept.
    dispatch(0x43, {0xC0, 0x5D, 0x2F, 0x1B, 0xBB, 0x83, 0x12, 0x6F, 0x3F, 0x00, 0x00, 0x00, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(child<QGroupBox>(form, "GroupBox_Velocity")->title(), "ECEF Velocity");
    EXPECT_EQ(child<QGroupBox>(form, "GroupBox_Velocity")->toolTip(), "Velocity: Packet 43");
    EXPECT_EQ(child<QLabel>(form, "Label_Vel1")->text(), "X");
    EXPECT_EQ(child<Panel>(form, "Panel_Vel1")->caption(), "-3.46");
    EXPECT_EQ(child<QLabel>(form, "Label_Vel2")->text(), "Y");
    // The sign stays even when the digits round to zero, as printf would write it; the ENU report
    // below shows the same -0.004 without a sign.
    EXPECT_EQ(child<Panel>(form, "Panel_Vel2")->caption(), "-0.00");
    EXPECT_EQ(child<QLabel>(form, "Label_Vel3")->text(), "Z");

    // North -0.004 rounds to 0.00 yet still goes south; down is negative up.
    dispatch(0x56, {0, 0, 0, 0, 0xBB, 0x83, 0x12, 0x6F, 0xC0, 0x5D, 0x2F, 0x1B, 0, 0, 0, 0, 0, 0, 0, 0});
    // The second ENU report also proves that the labels come back from X, Y and Z, and that a zero
    // turns West back into East.
    EXPECT_EQ(child<QLabel>(form, "Label_Vel1")->text(), "East");
    EXPECT_EQ(child<QLabel>(form, "Label_Vel2")->text(), "South");
    EXPECT_EQ(child<Panel>(form, "Panel_Vel2")->caption(), "0.00");
    EXPECT_EQ(child<QLabel>(form, "Label_Vel3")->text(), "Down");
    EXPECT_EQ(child<Panel>(form, "Panel_Vel3")->caption(), "3.46");
}

// ---- receiver status ----------------------------------------------------------

struct StatusCase {
    const char* name;
    int id;
    // The raw report body, without framing, as dispatch expects it.
    Bytes payload;
    // Expected captions and lamp colours by control name.
    std::vector<std::pair<const char*, const char*>> texts;
    // Controls not named in a row are not checked, so an empty list leaves the lamps or texts out
    // of that case.
    std::vector<std::pair<const char*, TColor>> lamps;
};

// The rows come in pairs where bits matter. 0x11 sets both health fault bits and 0xEE sets all the
// others, so the second row must show no fault; 0x0A and 0xF5 do the same for the machine status.
// Report 0x46 drives lamps 1 and 2 and report 0x4B drives 3 and 4, so the other pair is expected
// to stay gray. The expected texts, odd spelling and double ampersand included, are compared
// exactly. Unknown health codes appear in hex, unknown modes in decimal.
const StatusCase statusCases[] = {
    {"healthBothFaults", 0x46, {0x00, 0x11},
     {{"Panel_Health", "Doing Position Fixes"}, {"Label_BBRAMLed", "not available at start"},
      {"Label_AntennaLed", "feed line fault"}},
     {{"Shape_Err1", clYellow}, {"Shape_Err2", clRed}, {"Shape_Err3", clGray}, {"Shape_Err4", clGray}}},
    {"healthOtherBitsIgnored", 0x46, {0x0C, 0xEE},
     {{"Panel_Health", "Choosen SV is unusable"}, {"Label_BBRAMLed", "available at start"},
      {"Label_AntennaLed", "feed line OK"}},
     {{"Shape_Err1", clLime}, {"Shape_Err2", clLime}, {"Shape_Err3", clGray}}},
    {"healthMisspelledText", 0x46, {0x08, 0x00}, {{"Panel_Health", "No usuable satellites"}}, {}},
    {"healthCodeWithoutText", 0x46, {0x05, 0x00}, {{"Panel_Health", "Unknown code 0x05"}}, {}},
    {"machineBothWarnings", 0x4B, {0x5A, 0x0A, 0x01},
     {{"Label_RTCLed", "not available at start"}, {"Label_AlmanacLed", "not complete && current"}},
     {{"Shape_Err3", clYellow}, {"Shape_Err4", clYellow}, {"Shape_Err1", clGray}, {"Shape_Err2", clGray}}},
    {"machineOtherBitsIgnored", 0x4B, {0xFF, 0xF5, 0xFF},
     {{"Label_RTCLed", "available at start"}, {"Label_AlmanacLed", "complete && current"}},
     {{"Shape_Err3", clLime}, {"Shape_Err4", clLime}}},
    {"dgpsAutoOff", 0x82, {0x02}, {{"Panel_DGPS", "Auto (Diff. currently off)"}}, {}},
    {"dgpsManualOff", 0x82, {0x00}, {{"Panel_DGPS", "Manual (Diff. off)"}}, {}},
    {"dgpsModeWithoutText", 0x82, {0x07}, {{"Panel_DGPS", "Unknown mode 7"}}, {}},
};

// Prints the row's name, which is enough to find it in the table.
void PrintTo(const StatusCase& c, std::ostream* os)
{
    *os << c.name;
}

class StatusDisplay : public DisplayTest, public testing::WithParamInterface<StatusCase> {};

// One body serves reports of different kinds, since each row names its own controls.
TEST_P(StatusDisplay, ShowsTextsAndLamps)
{
    const StatusCase& c = GetParam();
    dispatch(c.id, c.payload);
    for (const auto& [name, text] : c.texts) {
        // Panels are found here as well, because a Panel is a QLabel. A name that matches no
        // control stops the test with that name instead of dereferencing null.
        auto* label = form->findChild<QLabel*>(QLatin1String(name));
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(label->text(), text) << name;
    }
    for (const auto& [name, color] : c.lamps) {
        auto* lamp = form->findChild<Lamp*>(QLatin1String(name));
        ASSERT_NE(lamp, nullptr) << name;
        EXPECT_EQ(lamp->brushColor(), color) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Reports, StatusDisplay, testing::ValuesIn(statusCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavigationDisplay, AlmanacTextShowsOneAmpersand)
{
    // 0x08 alone sets the almanac bit, so of the pair 0x0A in the table above, 0x02 is the clock
    // bit. The label's text holds two ampersands, as a single one would mark a shortcut key; the
    // accessible name shows what is left for the reader.
    dispatch(0x4B, {0x00, 0x08, 0x00});
    EXPECT_EQ(spoken(child<QLabel>(form, "Label_AlmanacLed")), "not complete & current");
    dispatch(0x4B, {0x00, 0x00, 0x00});
    EXPECT_EQ(spoken(child<QLabel>(form, "Label_AlmanacLed")), "complete & current");
}

TEST_F(NavigationDisplay, LampsGoBackToLimeWhenTheBitClears)
{
    dispatch(0x46, {0x00, 0x11});
    dispatch(0x4B, {0x00, 0x0A, 0x00});
    // The faults come first because lamps start gray and a clean report alone would turn them lime
    // as well; only this order shows that a lit fault is taken back.
    dispatch(0x46, {0x00, 0x00});
    dispatch(0x4B, {0x00, 0x00, 0x00});
    for (Lamp* lamp : {child<Lamp>(form, "Shape_Err1"), child<Lamp>(form, "Shape_Err2"), child<Lamp>(form, "Shape_Err3"), child<Lamp>(form, "Shape_Err4")})
        EXPECT_EQ(lamp->brushColor(), clLime) << lamp->objectName().toStdString();
    EXPECT_EQ(child<QLabel>(form, "Label_AntennaLed")->text(), "feed line OK");
}

// ---- reports too short for their layout ----------------------------------------

struct ShortCase {
    const char* name;
    int id;
    // Length of the payload in bytes, one less than the report's full layout.
    int length;
};

// The lengths follow from the layouts: 10 bytes for time, 16 and 20 for single positions, 20 for
// velocities, 36 for double positions. A one-byte mode report leaves length 0, the empty payload.
const ShortCase shortCases[] = {
    {"gpsTime", 0x41, 9},          {"ecefPosition", 0x42, 15}, {"ecefVelocity", 0x43, 19},
    {"health", 0x46, 1},           {"llaPosition", 0x4A, 19},  {"machineStatus", 0x4B, 2},
    {"enuVelocity", 0x56, 19},     {"dgpsMode", 0x82, 0},      {"ecefPositionDouble", 0x83, 35},
    {"llaPositionDouble", 0x84, 35},
};

void PrintTo(const ShortCase& c, std::ostream* os)
{
    *os << c.name;
}

// Takes its rows from shortCases; the fixture is new for each, so no row sees the reports of
// another.
class ShortReport : public DisplayTest, public testing::WithParamInterface<ShortCase> {};

// The bytes beyond a short report are those of an earlier packet: nothing
// may be shown from them.
TEST_P(ShortReport, ChangesNothingOnScreen)
{
    const ShortCase& c = GetParam();
    // These six reports fill the position, velocity, status and time displays with known values
    // first, so that a change caused by the short report stands out against them.
    dispatch(0x84, llaDouble(0.7, 0.2, 100, 1000).bytes);
    dispatch(0x56, PayloadBuilder().single(1).single(2).single(3).single(0).single(0).bytes);
    dispatch(0x46, {0x00, 0x00});
    dispatch(0x4B, {0x00, 0x00, 0x00});
    dispatch(0x82, {0x01});
    dispatch(0x41, {0, 0, 0, 0, 0x03, 0xE8, 0, 0, 0, 0});
    const auto before = screen();
    const double secondsBefore = programSession().reportState().lastGpsSeconds;
    // The origin is copied, not referenced, or the later comparison would compare the state with
    // itself.
    const DeltaOrigin originBefore = programSession().reportState().deltaOrigin;

    // Shrinking a vector does not move its block, so the bytes of 0x11 behind the new end stay
    // where they were. A handler that ignored the length would read them and show numbers made
    // from them. 64 bytes cover the longest layout of 36.
    Bytes stale(64, 0x11);
    stale.resize(std::size_t(c.length));
    dispatch(c.id, stale);

    auto after = screen();
    // The seconds and the start point are not visible on screen, so they are compared apart from
    // the snapshot.
    EXPECT_EQ(programSession().reportState().lastGpsSeconds, secondsBefore);
    EXPECT_EQ(programSession().reportState().deltaOrigin.deltaOriginLat, originBefore.deltaOriginLat);
    EXPECT_EQ(after, before);
}

// Runs the check once for each row, with the row's name in the test name.
INSTANTIATE_TEST_SUITE_P(Reports, ShortReport, testing::ValuesIn(shortCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
