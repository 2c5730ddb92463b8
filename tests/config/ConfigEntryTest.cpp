// Typed entries of the receiver configuration and initial position dialogs
// turned into what their commands carry, or refused before anything is sent.

#include <gtest/gtest.h>

#include <bit>
#include <ostream>
#include <string>

#include "config/InitialPosition.h"
#include "config/ReceiverConfigEntry.h"

namespace {

// Comparing bit patterns demands the exact single that goes on the wire, and tells -0.0 from 0.0,
// which a float comparison would not.
uint32_t bits(float value)
{
    return std::bit_cast<uint32_t>(value);
}

// The row fields keep their defaults, which the next test shows to mean 0xFF. The texts are views
// of a string literal, so they stay valid after the return.
ReceiverConfigEntries untouched()
{
    ReceiverConfigEntries e;
    e.elevationMask = e.signalLevelMask = e.pdopMask = e.pdopSwitch = e.dgpsAgeLimit = "-1";
    return e;
}

// The elevation mask is scaled to radians even at -1, so it alone does not come out as BF800000
// like the other three floats.
TEST(ReceiverConfigEntry, UntouchedDialogSendsLeaveAsItIs)
{
    const auto result = receiverConfigFromEntries(untouched(), ".");
    // Checked fatally first, because std::get throws when the variant holds the refusal instead.
    ASSERT_TRUE(std::holds_alternative<ReceiverConfig>(result));
    const auto& c = std::get<ReceiverConfig>(result);
    EXPECT_EQ(c.receiverMode, 0xFF);
    EXPECT_EQ(c.dgpsMode, 0xFF);
    EXPECT_EQ(c.dynamicsCode, 0xFF);
    EXPECT_EQ(c.trackMode, 0xFF);
    EXPECT_EQ(bits(c.elevationMask), 0xBC8EFA2Du); // -1 degree in radians, by 3.14159 / 180
    EXPECT_EQ(bits(c.signalLevelMask), 0xBF800000u);
    EXPECT_EQ(bits(c.pdopMask), 0xBF800000u);
    EXPECT_EQ(bits(c.pdopSwitch), 0xBF800000u);
    EXPECT_EQ(c.dgpsAgeLimit, 0xFF);
}

// The row number itself is the code sent: row 4 gives 4. The texts also cover surrounding spaces
// and an exponent, 1.2E1 being 12, and the switch of 8 stays below that mask, as the range rule
// requires.
TEST(ReceiverConfigEntry, RowsAndTextsBecomeTheRecord)
{
    ReceiverConfigEntries e = untouched();
    e.receiverModeRow = 4; // "Full Position (3D)"
    e.dgpsModeRow = 3;     // "DGPS auto"
    e.dynamicsCodeRow = 1; // "Land"
    e.trackModeRow = 2;    // "Weighted All-in-View"
    e.elevationMask = "5";
    e.signalLevelMask = " 6.5 ";
    e.pdopMask = "1.2E1";
    e.pdopSwitch = "8";
    e.dgpsAgeLimit = "30";
    const auto c = std::get<ReceiverConfig>(receiverConfigFromEntries(e, "."));
    EXPECT_EQ(c.receiverMode, 4);
    EXPECT_EQ(c.dgpsMode, 3);
    EXPECT_EQ(c.dynamicsCode, 1);
    EXPECT_EQ(c.trackMode, 2);
    // 5 degrees times 3.14159 / 180 is about 0.0872664; a more exact pi would give different low
    // bits.
    EXPECT_EQ(bits(c.elevationMask), 0x3DB2B8B8u);
    EXPECT_EQ(c.signalLevelMask, 6.5f);
    EXPECT_EQ(c.pdopMask, 12.0f);
    EXPECT_EQ(c.pdopSwitch, 8.0f);
    EXPECT_EQ(c.dgpsAgeLimit, 30);
}

// The expected byte is an int so that -1 can stand for a refusal without clashing with any byte
// from 0 to 255.
struct AgeCase {
    const char* name;
    const char* text;
    int byte; // -1: refused
};

// The framework finds this by the argument's type and prints the case's name in place of the
// struct's raw bytes.
void PrintTo(const AgeCase& c, std::ostream* os)
{
    *os << c.name;
}

// The fraction is cut towards zero before the range is judged: 30.9 gives 30, -1.5 gives -1 and
// passes, -0.5 gives 0. Both -1 and 255 end up as 0xFF. 300 must be refused because one byte would
// keep only 300 - 256 = 44, and 1e20 does not fit even a 64-bit integer.
const AgeCase ageCases[] = {
    {"typical", "30", 0x1E},
    {"fractionTruncated", "30.9", 0x1E},
    {"leaveAsItIs", "-1", 0xFF},
    {"minusOneAndAHalfTruncatesToMinusOne", "-1.5", 0xFF},
    {"minusAHalfTruncatesToZero", "-0.5", 0x00},
    {"zero", "0", 0x00},
    {"largest", "255", 0xFF},
    {"largestWithFraction", "255.9", 0xFF},
    {"oneTooMany", "256", -1},
    {"wouldWrapTo44", "300", -1},
    {"negative", "-5", -1},
    {"minusTwo", "-2", -1},
    {"huge", "1e20", -1},
};

class DgpsAgeLimit : public ::testing::TestWithParam<AgeCase> {};

TEST_P(DgpsAgeLimit, OnlyMinusOneOrZeroTo255GoesOut)
{
    const AgeCase& c = GetParam();
    ReceiverConfigEntries e = untouched();
    e.dgpsAgeLimit = c.text;
    const auto result = receiverConfigFromEntries(e, ".");
    if (c.byte < 0) {
        ASSERT_TRUE(std::holds_alternative<EntryRefusal>(result));
        const auto& refusal = std::get<EntryRefusal>(result);
        // The message quotes the text as typed, not the number read from it, so 1e20 appears as
        // '1e20'.
        EXPECT_EQ(refusal.text, "'" + std::string(c.text)
                                    + "' is not a valid DGPS age limit: it must be -1 (Don't Set) or 0 to 255 seconds.");
        EXPECT_EQ(refusal.caption, "Skyvane32");
    } else {
        ASSERT_TRUE(std::holds_alternative<ReceiverConfig>(result));
        EXPECT_EQ(std::get<ReceiverConfig>(result).dgpsAgeLimit, c.byte);
    }
}

INSTANTIATE_TEST_SUITE_P(ReceiverConfigEntry, DgpsAgeLimit, ::testing::ValuesIn(ageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReceiverConfigEntry, FirstBadTextInOrderNamesTheBox)
{
    // Bad texts everywhere from a given edit on: the box names the one that
    // comes first in the order of conversion.
    const char* const bad[5] = {"e1", "s2", "p3", "w4", "a5"};
    // With first = 2 the elevation and signal level keep "-1" and the last three are bad, so the
    // message must name 'p3'. Entries are made anew on each pass, so no bad text carries over.
    for (int first = 0; first < 5; ++first) {
        ReceiverConfigEntries e = untouched();
        // Pointers to the fields in their order of conversion; this order must match that of the
        // bad array for the index to mean the same box.
        std::string_view* texts[5] = {&e.elevationMask, &e.signalLevelMask, &e.pdopMask, &e.pdopSwitch,
                                      &e.dgpsAgeLimit};
        for (int i = first; i < 5; ++i)
            *texts[i] = bad[i];
        const auto result = receiverConfigFromEntries(e, ".");
        ASSERT_TRUE(std::holds_alternative<EntryRefusal>(result)) << first;
        EXPECT_EQ(std::get<EntryRefusal>(result).text,
                  "'" + std::string(bad[first]) + "' is not a valid floating point value.");
    }

    // A bad number goes before an age out of range.
    ReceiverConfigEntries e = untouched();
    // The bad number comes before the age in order, and 300 converts well but is out of range;
    // only the conversion failure may be reported.
    e.pdopSwitch = "x";
    e.dgpsAgeLimit = "300";
    EXPECT_EQ(std::get<EntryRefusal>(receiverConfigFromEntries(e, ".")).text,
              "'x' is not a valid floating point value.");
}

// The edit number is an index into the array of field pointers in the test below, so the two must
// keep the same order.
struct MaskCase {
    const char* name;
    int edit; // 0 elevation mask .. 3 PDOP switch
    const char* text;
    const char* refusal; // nullptr: goes out
};

void PrintTo(const MaskCase& c, std::ostream* os)
{
    *os << c.name;
}

// Masks are not truncated as the age is, so -1.5 is refused here. The elevation limits 0 and 90
// are included. 1e39 is above the largest single, about 3.4e38. The PDOP mask must be more than 0,
// and -0 equals 0 in a comparison, so it is refused too, while the PDOP switch may be 0.
const MaskCase maskCases[] = {
    {"elevationLeaveAsItIs", 0, "-1", nullptr},
    {"elevationZero", 0, "0", nullptr},
    {"elevationZenith", 0, "90", nullptr},
    {"elevationPastZenith", 0, "120",
     "'120' is not a valid elevation mask: it must be -1 (Don't Set) or 0 to 90 degrees."},
    {"elevationJustPast", 0, "90.01",
     "'90.01' is not a valid elevation mask: it must be -1 (Don't Set) or 0 to 90 degrees."},
    {"elevationBelowHorizon", 0, "-5",
     "'-5' is not a valid elevation mask: it must be -1 (Don't Set) or 0 to 90 degrees."},
    {"elevationNearlyMinusOne", 0, "-1.5",
     "'-1.5' is not a valid elevation mask: it must be -1 (Don't Set) or 0 to 90 degrees."},
    {"signalLevelHigh", 1, "40", nullptr},
    {"signalLevelNegative", 1, "-2",
     "'-2' is not a valid signal level mask: it must be -1 (Don't Set) or 0 AMU or more."},
    {"signalLevelBeyondASingle", 1, "1e39",
     "'1e39' is not a valid signal level mask: it must be -1 (Don't Set) or 0 AMU or more."},
    {"pdopMaskLarge", 2, "100", nullptr},
    {"pdopMaskNegative", 2, "-0.5", "'-0.5' is not a valid PDOP mask: it must be -1 (Don't Set) or more than 0."},
    {"pdopMaskZero", 2, "0", "'0' is not a valid PDOP mask: it must be -1 (Don't Set) or more than 0."},
    {"pdopMaskMinusZero", 2, "-0", "'-0' is not a valid PDOP mask: it must be -1 (Don't Set) or more than 0."},
    {"pdopMaskSmall", 2, "0.5", nullptr},
    {"pdopSwitchZero", 3, "0", nullptr},
    {"pdopSwitchNegative", 3, "-3", "'-3' is not a valid PDOP switch: it must be -1 (Don't Set) or 0 or more."},
};

class MaskRange : public ::testing::TestWithParam<MaskCase> {};

TEST_P(MaskRange, OnlyMinusOneOrAPhysicalValueGoesOut)
{
    const MaskCase& c = GetParam();
    ReceiverConfigEntries e = untouched();
    // Only one of these is changed per case; the rest stay at -1, so a refusal can come only from
    // the edit under test.
    std::string_view* texts[4] = {&e.elevationMask, &e.signalLevelMask, &e.pdopMask, &e.pdopSwitch};
    *texts[c.edit] = c.text;
    const auto result = receiverConfigFromEntries(e, ".");
    if (c.refusal) {
        ASSERT_TRUE(std::holds_alternative<EntryRefusal>(result));
        EXPECT_EQ(std::get<EntryRefusal>(result).text, c.refusal);
        EXPECT_EQ(std::get<EntryRefusal>(result).caption, "Skyvane32");
    } else {
        // Acceptance is all that is checked here; the values carried are compared in
        // RowsAndTextsBecomeTheRecord.
        EXPECT_TRUE(std::holds_alternative<ReceiverConfig>(result));
    }
}

INSTANTIATE_TEST_SUITE_P(ReceiverConfigEntry, MaskRange, ::testing::ValuesIn(maskCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A mask and a switch tried together, since the limit on the switch depends on the mask.
struct PdopCase {
    const char* name;
    const char* mask;
    const char* switchText;
    const char* refusal; // nullptr: goes out
};

void PrintTo(const PdopCase& c, std::ostream* os)
{
    *os << c.name;
}

// Equality passes: 12 with 12 goes out and 12.01 does not. The message gives the mask as its upper
// limit. A mask of 0 is refused before the switch is compared with it. When either text is -1
// there is nothing to compare, so a switch of 50 passes beside an unset mask.
const PdopCase pdopCases[] = {
    {"switchBelowMask", "12", "8", nullptr},
    {"switchAtMask", "12", "12", nullptr},
    {"switchAboveMask", "0.5", "50",
     "'50' is not a valid PDOP switch: it must be -1 (Don't Set) or 0 to the PDOP mask (0.5)."},
    {"switchJustAboveMask", "12", "12.01",
     "'12.01' is not a valid PDOP switch: it must be -1 (Don't Set) or 0 to the PDOP mask (12)."},
    {"maskZeroBeforeTheSwitch", "0", "50", "'0' is not a valid PDOP mask: it must be -1 (Don't Set) or more than 0."},
    {"maskLeftAsItIs", "-1", "50", nullptr},
    {"switchLeftAsItIs", "6", "-1", nullptr},
};

class PdopSwitch : public ::testing::TestWithParam<PdopCase> {};

// Sets both texts, unlike MaskRange, where the mask stays at -1 whenever the switch is tried and
// this rule cannot come into play.
TEST_P(PdopSwitch, NeverAboveTheMask)
{
    const PdopCase& c = GetParam();
    ReceiverConfigEntries e = untouched();
    e.pdopMask = c.mask;
    e.pdopSwitch = c.switchText;
    const auto result = receiverConfigFromEntries(e, ".");
    if (c.refusal) {
        ASSERT_TRUE(std::holds_alternative<EntryRefusal>(result));
        EXPECT_EQ(std::get<EntryRefusal>(result).text, c.refusal);
        EXPECT_EQ(std::get<EntryRefusal>(result).caption, "Skyvane32");
    } else {
        EXPECT_TRUE(std::holds_alternative<ReceiverConfig>(result));
    }
}

INSTANTIATE_TEST_SUITE_P(ReceiverConfigEntry, PdopSwitch, ::testing::ValuesIn(pdopCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReceiverConfigEntry, ConversionBoxNamesTheFieldInItsDetail)
{
    // In the same order as the pointers in the loop, so that label i belongs to text i.
    const char* const labels[5] = {"Elevation Mask (degrees)", "Signal Level Mask (AMU)", "PDOP Mask", "PDOP Switch",
                                   "DGPS Age Limit (seconds)"};
    for (int i = 0; i < 5; ++i) {
        ReceiverConfigEntries e = untouched();
        std::string_view* texts[5] = {&e.elevationMask, &e.signalLevelMask, &e.pdopMask, &e.pdopSwitch,
                                      &e.dgpsAgeLimit};
        *texts[i] = "abc";
        // The text is the same for all five fields, so the detail is what tells the user which box
        // to correct.
        const auto refusal = std::get<EntryRefusal>(receiverConfigFromEntries(e, "."));
        EXPECT_EQ(refusal.text, "'abc' is not a valid floating point value.");
        EXPECT_EQ(refusal.detail, labels[i]);
    }
    // A number out of range is named in the text itself.
    ReceiverConfigEntries e = untouched();
    // 120 converts, so this refusal comes from the range check, whose text already says "elevation
    // mask"; its detail stays empty.
    e.elevationMask = "120";
    EXPECT_EQ(std::get<EntryRefusal>(receiverConfigFromEntries(e, ".")).detail, "");
}

TEST(ReceiverConfigEntry, UsesTheGivenDecimalSeparator)
{
    ReceiverConfigEntries e = untouched();
    // With a comma as separator "6,5" is read as 6.5, and the point is then no longer accepted:
    // "6.5" is refused as not a number.
    e.signalLevelMask = "6,5";
    EXPECT_EQ(std::get<ReceiverConfig>(receiverConfigFromEntries(e, ",")).signalLevelMask, 6.5f);
    e.signalLevelMask = "6.5";
    EXPECT_EQ(std::get<EntryRefusal>(receiverConfigFromEntries(e, ",")).text,
              "'6.5' is not a valid floating point value.");
}

// ---- initial position -------------------------------------------------------

struct PositionCase {
    // The three texts are latitude, longitude and altitude, or X, Y and Z, depending on the mode.
    // The singles are the expected bit patterns, in the same order.
    const char* name;
    PositionMode mode;
    const char* texts[3];
    uint32_t singles[3];
    uint8_t id;
};

void PrintTo(const PositionCase& c, std::ostream* os)
{
    *os << c.name;
}

// Only latitude and longitude are scaled: 45 degrees gives 45 * 3.14159 / 180, about 0.785398,
// while altitude 100 stays 42C80000. In the ECEF modes an X of 180 stays 43340000. Each point also
// has to pass the range checks, which is why the ECEF ones lie near the earth's surface.
const PositionCase positionCases[] = {
    {"approximateLla", PositionMode::ApproxLla, {"45", "-90", "100"}, {0x3F490FD0, 0xBFC90FD0, 0x42C80000}, 0x2B},
    // 3.14159, not the single nearest pi (40490FDB).
    {"poleAndHalfCircle", PositionMode::ExactLla, {"90", "-180", "0"}, {0x3FC90FD0, 0xC0490FD0, 0x00000000}, 0x32},
    {"otherPoleAndHalfCircle", PositionMode::ApproxLla, {"-90", "180", "0"}, {0xBFC90FD0, 0x40490FD0, 0x00000000},
     0x2B},
    {"approximateEcef", PositionMode::ApproxEcef, {"3980574", "-104", "4966824"}, {0x4A72F478, 0xC2D00000, 0x4A979350},
     0x23},
    {"exactEcefUnscaled", PositionMode::ExactEcef, {"180", "6378137", "-1e3"}, {0x43340000, 0x4AC2A532, 0xC47A0000},
     0x31},
};

class PositionEntry : public ::testing::TestWithParam<PositionCase> {};

TEST_P(PositionEntry, DegreesBecomeRadiansByTheProgramsPi)
{
    const PositionCase& c = GetParam();
    // The cases hold C strings, so views are made of them here in the same order.
    const std::string_view texts[3] = {c.texts[0], c.texts[1], c.texts[2]};
    const auto result = positionFromEntries(c.mode, texts, ".");
    ASSERT_TRUE(std::holds_alternative<PositionValues>(result));
    const auto& v = std::get<PositionValues>(result);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(bits(v.values[i]), c.singles[i]) << i;
    // The ids agree with the first bytes of the position commands themselves: 2B and 32 for
    // latitude and longitude, 23 and 31 for ECEF, approximate and exact in turn.
    EXPECT_EQ(positionCommandId(c.mode), c.id);
}

INSTANTIATE_TEST_SUITE_P(InitialPosition, PositionEntry, ::testing::ValuesIn(positionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(InitialPosition, FirstBadTextInOrderNamesTheBox)
{
    // An empty text counts as a bad number, and being second it is reported before the 'x' in
    // third place.
    const std::string_view emptyLongitude[3] = {"45", "", "x"};
    EXPECT_EQ(std::get<EntryRefusal>(positionFromEntries(PositionMode::ApproxLla, emptyLongitude, ".")).text,
              "'' is not a valid floating point value.");
    // A number followed by a letter is refused whole, not read as 3. The point (1, 2) would also
    // be far from the surface, but conversion comes before that check.
    const std::string_view badZ[3] = {"1", "2", "3m"};
    const auto refusal = std::get<EntryRefusal>(positionFromEntries(PositionMode::ExactEcef, badZ, "."));
    EXPECT_EQ(refusal.text, "'3m' is not a valid floating point value.");
    EXPECT_EQ(refusal.caption, "Skyvane32");
    // The labels follow the mode: the third box is Z in an ECEF mode, and the second is Longitude
    // in the other.
    EXPECT_EQ(refusal.detail, "Z");
    EXPECT_EQ(std::get<EntryRefusal>(positionFromEntries(PositionMode::ApproxLla, emptyLongitude, ".")).detail,
              "Longitude");
}

struct AngleCase {
    const char* name;
    PositionMode mode;
    const char* texts[3];
    const char* refusal; // nullptr: goes out
};

void PrintTo(const AngleCase& c, std::ostream* os)
{
    *os << c.name;
}

// All three texts are converted before any range is checked, so with "95" and "x" the box names
// 'x', although the latitude is wrong too. After that, latitude is judged before longitude. The
// ECEF case has 95 in the first place to show that no angle limit applies there; its Y of 6378137
// puts it near the surface.
const AngleCase angleCases[] = {
    {"latitudePastThePole", PositionMode::ApproxLla, {"95", "0", "0"},
     "'95' is not a valid latitude: it must be -90 to 90 degrees."},
    {"latitudePastTheSouthPole", PositionMode::ExactLla, {"-90.5", "0", "0"},
     "'-90.5' is not a valid latitude: it must be -90 to 90 degrees."},
    {"longitudePastTheDateLine", PositionMode::ExactLla, {"0", "180.5", "0"},
     "'180.5' is not a valid longitude: it must be -180 to 180 degrees."},
    {"longitudeWest", PositionMode::ApproxLla, {"0", "-200", "0"},
     "'-200' is not a valid longitude: it must be -180 to 180 degrees."},
    {"latitudeBeforeLongitude", PositionMode::ApproxLla, {"91", "181", "0"},
     "'91' is not a valid latitude: it must be -90 to 90 degrees."},
    {"notANumberFirst", PositionMode::ApproxLla, {"95", "x", "0"}, "'x' is not a valid floating point value."},
    {"ecefIsMetres", PositionMode::ExactEcef, {"95", "6378137", "200"}, nullptr},
    {"altitudeIsFree", PositionMode::ApproxLla, {"90", "-180", "-500"}, nullptr},
};

class AngleRange : public ::testing::TestWithParam<AngleCase> {};

// The limits themselves pass, as the last case shows with 90 and -180.
TEST_P(AngleRange, OnlyAnglesOnTheEarthGoOut)
{
    const AngleCase& c = GetParam();
    const std::string_view texts[3] = {c.texts[0], c.texts[1], c.texts[2]};
    const auto result = positionFromEntries(c.mode, texts, ".");
    if (c.refusal) {
        ASSERT_TRUE(std::holds_alternative<EntryRefusal>(result));
        EXPECT_EQ(std::get<EntryRefusal>(result).text, c.refusal);
        EXPECT_EQ(std::get<EntryRefusal>(result).caption, "Skyvane32");
    } else {
        EXPECT_TRUE(std::holds_alternative<PositionValues>(result));
    }
}

INSTANTIATE_TEST_SUITE_P(InitialPosition, AngleRange, ::testing::ValuesIn(angleCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Heights: -1000 to 18000 m above the ellipsoid (or the geoid), and ECEF
// points within 100 km of the ellipsoid.
const AngleCase heightCases[] = {
    {"altitudeOfAMillionKilometres", PositionMode::ApproxLla, {"45", "10", "1e9"},
     "'1e9' is not a valid altitude: it must be -1000 to 18000 meters."},
    {"altitudeJustAboveTheHighest", PositionMode::ExactLla, {"45", "10", "18000.5"},
     "'18000.5' is not a valid altitude: it must be -1000 to 18000 meters."},
    {"altitudeJustBelowTheLowest", PositionMode::ApproxLla, {"45", "10", "-1000.5"},
     "'-1000.5' is not a valid altitude: it must be -1000 to 18000 meters."},
    {"altitudeHighest", PositionMode::ExactLla, {"45", "10", "18000"}, nullptr},
    {"altitudeLowest", PositionMode::ApproxLla, {"45", "10", "-1000"}, nullptr},
    {"anglesBeforeTheAltitude", PositionMode::ApproxLla, {"95", "10", "1e9"},
     "'95' is not a valid latitude: it must be -90 to 90 degrees."},
    {"ecefAtTheEarthsCentre", PositionMode::ExactEcef, {"0", "0", "0"},
     "'0', '0', '0' is not a valid ECEF position: it must lie within 100 km of the earth's surface."},
    {"ecefSmallNumbers", PositionMode::ApproxEcef, {"1", "2", "-1"},
     "'1', '2', '-1' is not a valid ECEF position: it must lie within 100 km of the earth's surface."},
    {"ecefFarOut", PositionMode::ApproxEcef, {"1e9", "0", "0"},
     "'1e9', '0', '0' is not a valid ECEF position: it must lie within 100 km of the earth's surface."},
    {"ecefAtThePole101kmUp", PositionMode::ExactEcef, {"0", "0", "6457752.3142"},
     "'0', '0', '6457752.3142' is not a valid ECEF position: it must lie within 100 km of the earth's surface."},
    {"ecefAtThePole99kmUp", PositionMode::ExactEcef, {"0", "0", "6455752.3142"}, nullptr},
    {"ecefOnTheEquator99kmDown", PositionMode::ApproxEcef, {"0", "-6279137", "0"}, nullptr},
    {"ecefOnTheEquator101kmDown", PositionMode::ApproxEcef, {"0", "-6277137", "0"},
     "'0', '-6277137', '0' is not a valid ECEF position: it must lie within 100 km of the earth's surface."},
    {"ecefGreenwich", PositionMode::ExactEcef, {"3980574", "-104", "4966824"}, nullptr},
};

// The cases near the ECEF limit are built from the ellipsoid's radii. At the pole 6356752.3142 +
// 101000 = 6457752.3142 is refused, and with 99000 it passes. On the equator 6378137 - 99000 =
// 6279137 passes and 6378137 - 101000 = 6277137 does not. So the distance is taken from the
// ellipsoid, not from a sphere.
class PositionRange : public ::testing::TestWithParam<AngleCase> {};

TEST_P(PositionRange, OnlyHeightsAReceiverCanTakeGoOut)
{
    const AngleCase& c = GetParam();
    const std::string_view texts[3] = {c.texts[0], c.texts[1], c.texts[2]};
    const auto result = positionFromEntries(c.mode, texts, ".");
    if (c.refusal) {
        ASSERT_TRUE(std::holds_alternative<EntryRefusal>(result));
        // An ECEF refusal quotes all three texts, because the point fails as a whole and no single
        // coordinate is at fault; an altitude refusal quotes just its own.
        EXPECT_EQ(std::get<EntryRefusal>(result).text, c.refusal);
        EXPECT_EQ(std::get<EntryRefusal>(result).caption, "Skyvane32");
        // Range refusals leave the detail empty, unlike failed conversions, since the text already
        // says what is out of range.
        EXPECT_EQ(std::get<EntryRefusal>(result).detail, "");
    } else {
        EXPECT_TRUE(std::holds_alternative<PositionValues>(result));
    }
}

// Shares its prefix with the two earlier position suites; the class name after it keeps the full
// test names distinct.
INSTANTIATE_TEST_SUITE_P(InitialPosition, PositionRange, ::testing::ValuesIn(heightCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
