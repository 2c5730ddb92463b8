// The reports of the configuration dialogs, parsed and turned into what the
// dialogs and the main window show.

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "config/DatumReport.h"
#include "config/FiltersReport.h"
#include "config/IoOptionsReport.h"
#include "config/ReceiverConfigReport.h"
#include "protocol/Codecs.h"

namespace {

// Checks the configuration reports without any window: hand-made payload bytes go through a
// parser, which yields nothing for a short report, and the decoded values go through a view
// function that picks list rows, check marks and label texts. Each table of cases feeds one
// parameterised suite, and caseName() takes the test's name from the case, so names must be unique
// within a table and hold only letters, digits and underscores. Further tests cover the way back
// from choices to command bytes, the fixed lists and the shortest accepted lengths. The tests
// share only constant tables, so their order does not matter.
template <typename Case>
std::string caseName(const ::testing::TestParamInfo<Case>& info)
{
    return info.param.name;
}

// ---- 0x55 -------------------------------------------------------------------

struct IoCase {
    const char* name;
    // In payload order: b0 is the position byte, b1 velocity and b2 timing. No expected value
    // depends on b3.
    uint8_t b0, b1, b2, b3;
    // Expected item indices of the six radio groups, counted from 0.
    int format, altOut, altIn, precision, velocity, timing;
    const char* labelDatum;
    const char* labelDatumHint;
    const char* timeMode;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name on failure, where
// it would otherwise dump the struct's raw bytes.
void PrintTo(const IoCase& c, std::ostream* os)
{
    *os << c.name;
}

// Position bits: 0x02 LLA, 0x04 geoid output, 0x08 geoid input, 0x10 double precision. So 0x1A =
// 0x10 + 0x08 + 0x02 is LLA, geoid input and double. The 0x02 bit alone decides the format: 0x03
// is LLA, while 0x01 and 0x00 both choose item 0. Timing looks only at bit 0, so 0x02 there is
// still GPS.
const IoCase ioCases[] = {
    {"llaHae", 0x02, 0x02, 0x00, 0x00, 1, 0, 0, 0, 1, 0, "HAE", "Height Above Ellipsoid (datum)", "GPS"},
    {"llaMsl", 0x06, 0x02, 0x00, 0x00, 1, 1, 0, 0, 1, 0, "MSL", "Mean Sea Level (geoid)", "GPS"},
    // ECEF output: no altitude reference in the main window, whatever bit 2 says.
    {"ecefWithMslBit", 0x05, 0x01, 0x00, 0x00, 0, 1, 0, 0, 0, 0, "", "", "GPS"},
    {"ecef", 0x01, 0x01, 0x00, 0x00, 0, 0, 0, 0, 0, 0, "", "", "GPS"},
    {"bothFormatBits", 0x03, 0x03, 0x00, 0x00, 1, 0, 0, 0, 1, 0, "HAE", "Height Above Ellipsoid (datum)", "GPS"},
    {"noFormatBit", 0x00, 0x00, 0x00, 0x00, 0, 0, 0, 0, 0, 0, "", "", "GPS"},
    {"mslInputDouble", 0x1A, 0x01, 0x00, 0x00, 1, 0, 1, 1, 0, 0, "HAE", "Height Above Ellipsoid (datum)", "GPS"},
    {"utc", 0x02, 0x02, 0x01, 0x00, 1, 0, 0, 0, 1, 1, "HAE", "Height Above Ellipsoid (datum)", "UTC"},
    {"timingOtherBit", 0x02, 0x02, 0x02, 0x00, 1, 0, 0, 0, 1, 0, "HAE", "Height Above Ellipsoid (datum)", "GPS"},
    {"everyBit", 0xFF, 0xFF, 0xFF, 0xFF, 1, 1, 1, 1, 1, 1, "MSL", "Mean Sea Level (geoid)", "UTC"},
};

class IoOptionsDecoding : public ::testing::TestWithParam<IoCase> {};

TEST_P(IoOptionsDecoding, BitsChooseItemsAndLabels)
{
    const IoCase& c = GetParam();
    const uint8_t payload[4] = {c.b0, c.b1, c.b2, c.b3};
    const std::optional<IoOptions> options = parseIoOptions(payload, 4);
    // Stops here on an empty result, as the next line dereferences it.
    ASSERT_TRUE(options);
    const IoOptionsView v = ioOptionsView(*options);
    EXPECT_EQ(v.format, c.format);
    EXPECT_EQ(v.altOut, c.altOut);
    EXPECT_EQ(v.altIn, c.altIn);
    EXPECT_EQ(v.precision, c.precision);
    EXPECT_EQ(v.velocity, c.velocity);
    EXPECT_EQ(v.timing, c.timing);
    EXPECT_STREQ(v.labelDatum, c.labelDatum);
    EXPECT_STREQ(v.labelDatumHint, c.labelDatumHint);
    EXPECT_STREQ(v.labelTimeMode, c.timeMode);
}

INSTANTIATE_TEST_SUITE_P(ConfigReports, IoOptionsDecoding, ::testing::ValuesIn(ioCases), caseName<IoCase>);

TEST(ConfigReports, IoOptionsChoicesBuildTheCommandBytes)
{
    // "LLA", "MSL geoid" out, "HAE (datum)" in, "double", "ENU output", "UTC time".
    const auto mixed = ioOptionsFromChoices({1, 1, 0, 1, 1, 1});
    ASSERT_TRUE(mixed);
    // 0x02 for LLA, 0x04 for geoid output and 0x10 for double add up to 0x16; the ellipsoid input
    // adds nothing.
    EXPECT_EQ(mixed->position, 0x16);
    EXPECT_EQ(mixed->velocity, 0x02);
    EXPECT_EQ(mixed->timing, 0x01);
    const auto firsts = ioOptionsFromChoices({0, 0, 0, 0, 0, 0});
    ASSERT_TRUE(firsts);
    // The first items are not all zero bits: XYZ ECEF and the first velocity item each have a bit
    // of their own, 0x01, while GPS time is 0x00.
    EXPECT_EQ(firsts->position, 0x01);
    EXPECT_EQ(firsts->velocity, 0x01);
    EXPECT_EQ(firsts->timing, 0x00);

    // A group without a choice would put a -1 into the sums.
    for (int group = 0; group < 6; ++group) {
        // Only one group at a time is left without a choice, so each of the six is shown to be
        // enough for a refusal.
        int indices[6] = {0, 0, 0, 0, 0, 0};
        indices[group] = -1;
        EXPECT_FALSE(ioOptionsFromChoices({indices[0], indices[1], indices[2], indices[3], indices[4], indices[5]}))
            << group;
    }
    // Default-made choices are refused too, so a caller that fills in nothing cannot send a
    // command.
    EXPECT_FALSE(ioOptionsFromChoices({}));

    // Each report's view, chosen again, gives back its meaning.
    for (const IoCase& c : ioCases) {
        // Meaning is compared, not bytes, because several reports share one view: 0x03 shows as
        // LLA, is built again as 0x02 and still reads "HAE".
        const auto again = ioOptionsFromChoices({c.format, c.altOut, c.altIn, c.precision, c.velocity, c.timing});
        ASSERT_TRUE(again) << c.name;
        // The std::string makes this a comparison of text; two char pointers would be compared by
        // address.
        EXPECT_EQ(ioOptionsView(*again).labelDatum, std::string(c.labelDatum)) << c.name;
    }
}

// ---- 0x8F-15 ------------------------------------------------------------------

struct DatumCase {
    const char* name;
    uint8_t high, low;
    // The list row expected, or -1 when the index has no row; the name shown is then empty.
    int row;
    const char* shown;
};

void PrintTo(const DatumCase& c, std::ostream* os)
{
    *os << c.name;
}

// The edge of the list is tested on both sides: 0xB3 is 179, the last row, and 0xB4 is 180, the
// first index without a name. "highByte" would name row 0 if the high byte were dropped, and row 1
// if the bytes were swapped.
const DatumCase datumCases[] = {
    {"first", 0x00, 0x00, 0, "WGS-84"},
    {"secondEuropean", 0x00, 0x0D, 13, "European"},
    {"last", 0x00, 0xB3, 179, "Tokyo GSI coords"},
    {"justBeyond", 0x00, 0xB4, -1, ""},
    {"farBeyond", 0x00, 0xC8, -1, ""},
    {"highByte", 0x01, 0x00, -1, ""}, // 256, read unsigned and big-endian
    {"allOnes", 0xFF, 0xFF, -1, ""},
};

class DatumDecoding : public ::testing::TestWithParam<DatumCase> {};

TEST_P(DatumDecoding, IndexNamesItsRowOrNone)
{
    const DatumCase& c = GetParam();
    uint8_t payload[datumReportLength] = {0x15, c.high, c.low};
    // The rest of the report is filled with a non-zero byte, so an index read from the wrong place
    // would not pass for a small valid one.
    std::memset(payload + 3, 0xAB, sizeof payload - 3);
    const std::optional<DatumReport> datum = parseDatum(payload, datumReportLength);
    ASSERT_TRUE(datum);
    EXPECT_EQ(datumRow(datum->index), c.row);
    EXPECT_STREQ(datumNameText(datum->index), c.shown);
}

INSTANTIATE_TEST_SUITE_P(ConfigReports, DatumDecoding, ::testing::ValuesIn(datumCases), caseName<DatumCase>);

TEST(ConfigReports, DatumListKeepsItsRowsInOrder)
{
    // Spot checks through the list, the repeated names included: the row is
    // the receiver's index, so one row out of place shifts every later datum.
    const std::pair<int, const char*> rows[] = {
        {1, "Tokyo from old J6 values"}, {4, "European"}, {14, "Australian 1984"},
        {54, "Euro 1950-Mean"}, {83, "Luzon-Phillippines"}, {96, "NAD 27-Western US"},
        {119, "Old Hawaiian-mean"}, {121, "Old Hawaiian"}, {122, "Old Hawaiian"}, {123, "Old Hawaiian"},
        {124, "Oman"}, {127, "OSB-Ilse of Man"}, {143, "Quatar National"}, {160, "S. American 1969-Venezuela"},
        {171, "Zanderij"}, {177, "Tananarive Obser. 1925"}, {178, "Yacare"},
    };
    // Rows 121 to 123 share one name, so taking out a seeming duplicate would move "Oman" away
    // from 124 and show here.
    for (const auto& [row, name] : rows)
        EXPECT_STREQ(datumNames[row], name) << row;
    // Covers the rows between the spot checks: each must at least have a name.
    for (int row = 0; row < datumCount; ++row)
        EXPECT_GT(std::strlen(datumNames[row]), 0u) << row;
}

// ---- 0xBB ---------------------------------------------------------------------

// A 0xBB payload as the receiver sends it.
struct ConfigPayload {
    uint8_t bytes[receiverConfigLength];

    // Takes the fields in the order mode, DGPS, dynamics, track, which is also the column order of
    // the expected rows in ConfigCase.
    ConfigPayload(uint8_t mode, uint8_t dgps, uint8_t dynamics, uint8_t track, float elevation, float signal,
                  float pdopMask, float pdopSwitch, uint8_t age)
    {
        // Bytes that no argument sets stay 0xFF, so a field read from a wrong offset gives a value
        // that stands out instead of a plausible zero.
        std::memset(bytes, 0xFF, sizeof bytes);
        bytes[0] = 0x03;
        bytes[1] = mode;
        bytes[2] = dgps;
        bytes[3] = dynamics;
        bytes[6] = track;
        // The four masks are single-precision bit patterns, high byte first, packed every four
        // bytes from offset 15. That start is not a multiple of four, so they are written bytewise
        // rather than through a float pointer.
        writeBE32(singlePattern(elevation), bytes + 15);
        writeBE32(singlePattern(signal), bytes + 19);
        writeBE32(singlePattern(pdopMask), bytes + 23);
        writeBE32(singlePattern(pdopSwitch), bytes + 27);
        bytes[35] = age;
    }
};

struct ConfigCase {
    const char* name;
    ConfigPayload payload;
    // The row equals the code while the list has such a row, and is -1 beyond its end.
    int modeRow, dgpsRow, dynamicsRow, trackRow;
    // Masks are expected with one decimal, the age as a whole number.
    const char *elevation, *signal, *pdopMask, *pdopSwitch, *age;
};

void PrintTo(const ConfigCase& c, std::ostream* os)
{
    *os << c.name;
}

// Only the elevation mask is converted: -1.0 shows as -57.3 there but as -1.0 in the other masks.
// One decimal is kept, rounded: 6.24 gives "6.2", 5.96 gives "6.0" and 0.04 gives "0.0".
// "lastRows" and "codesJustBeyond" stand on either side of each list's end, so a list that grows
// or shrinks needs both changed.
const ConfigCase configCases[] = {
    {"typical", {4, 3, 1, 2, 0.0872665f, 6.0f, 12.0f, 8.0f, 30}, 4, 3, 1, 2, "5.0", "6.0", "12.0", "8.0", "30"},
    {"firstRows", {0, 0, 0, 0, 0.0f, 0.0f, 0.0f, 0.0f, 0}, 0, 0, 0, 0, "0.0", "0.0", "0.0", "0.0", "0"},
    {"notUsedRowsAreRows", {1, 2, 0, 0, 0.0f, 0.0f, 0.0f, 0.0f, 0}, 1, 2, 0, 0, "0.0", "0.0", "0.0", "0.0", "0"},
    {"lastRows", {4, 3, 4, 2, 0.0f, 0.0f, 0.0f, 0.0f, 255}, 4, 3, 4, 2, "0.0", "0.0", "0.0", "0.0", "255"},
    {"codesJustBeyond", {5, 4, 5, 3, 0.0f, 0.0f, 0.0f, 0.0f, 0}, -1, -1, -1, -1, "0.0", "0.0", "0.0", "0.0", "0"},
    {"codesFF", {0xFF, 0xFF, 0xFF, 0xFF, -1.0f, -1.0f, -1.0f, -1.0f, 0xFF}, -1, -1, -1, -1, "-57.3", "-1.0", "-1.0",
     "-1.0", "255"},
    // Radians to degrees by 180 / 3.14159: the receiver's 15 degrees (true pi)
    // shows as 15.0, and the program's own 10 degrees comes back as 10.0.
    {"trueFifteenDegrees", {0, 0, 0, 0, 0.2617994f, 4.5f, 6.24f, 5.96f, 10}, 0, 0, 0, 0, "15.0", "4.5", "6.2", "6.0",
     "10"},
    {"programsTenDegrees", {0, 0, 0, 0, 0.17453277f, 0.04f, 100.0f, 1e6f, 1}, 0, 0, 0, 0, "10.0", "0.0", "100.0",
     "1000000.0", "1"},
};

class ReceiverConfigDecoding : public ::testing::TestWithParam<ConfigCase> {};

TEST_P(ReceiverConfigDecoding, CodesChooseRowsAndMasksShowInDegrees)
{
    const ConfigCase& c = GetParam();
    const std::optional<ReceiverConfig> config = parseReceiverConfig(c.payload.bytes, receiverConfigLength);
    ASSERT_TRUE(config);
    const ReceiverConfigView v = receiverConfigView(*config);
    EXPECT_EQ(v.receiverModeRow, c.modeRow);
    EXPECT_EQ(v.dgpsModeRow, c.dgpsRow);
    EXPECT_EQ(v.dynamicsCodeRow, c.dynamicsRow);
    EXPECT_EQ(v.trackModeRow, c.trackRow);
    // The view holds its texts in buffers of its own, so they are compared by content and stay
    // valid as long as `v` does.
    EXPECT_STREQ(v.elevationMask.data(), c.elevation);
    EXPECT_STREQ(v.signalLevelMask.data(), c.signal);
    EXPECT_STREQ(v.pdopMask.data(), c.pdopMask);
    EXPECT_STREQ(v.pdopSwitch.data(), c.pdopSwitch);
    EXPECT_STREQ(v.dgpsAgeLimit.data(), c.age);
}

INSTANTIATE_TEST_SUITE_P(ConfigReports, ReceiverConfigDecoding, ::testing::ValuesIn(configCases),
                         caseName<ConfigCase>);

TEST(ConfigReports, LargestMasksAreShownWhole)
{
    const float largest = std::numeric_limits<float>::max();
    // The elevation needs the most room: about 3.4e38 times 57.3 is 1.9e40, which is 41 digits
    // before the decimal point. The negative values test the room for a sign.
    const ConfigPayload payload(0, 0, 0, 0, largest, -largest, largest, -largest, 0);
    const ReceiverConfigView v = receiverConfigView(*parseReceiverConfig(payload.bytes, receiverConfigLength));
    // Every digit and the decimal, not a text cut off at its buffer's end.
    EXPECT_DOUBLE_EQ(std::stod(v.elevationMask.data()), double(largest) * degreesPerRadian);
    EXPECT_DOUBLE_EQ(std::stod(v.signalLevelMask.data()), -double(largest));
    EXPECT_DOUBLE_EQ(std::stod(v.pdopSwitch.data()), -double(largest));
    // The number alone would not show a lost ending, since a text without its ".0" converts to the
    // same value.
    EXPECT_TRUE(std::string(v.elevationMask.data()).ends_with(".0"));
    EXPECT_TRUE(std::string(v.pdopSwitch.data()).ends_with(".0"));
}

TEST(ConfigReports, ReceiverConfigListsKeepUnusedCodesAsRows)
{
    // The same order as `expected` below: mode, dynamics, DGPS, track. The two arrays are matched
    // by position only.
    const char* const* lists[4] = {receiverModeItems, dynamicsCodeItems, dgpsModeItems, trackModeItems};
    const std::vector<std::string> expected[4] = {
        {"Automatic (2D/3D)", "--Not Used--", "--Not Used--", "Horizontal (2D)", "Full Position (3D)"},
        {"--Not Used--", "Land", "Sea", "Air", "Stationary"},
        {"DGPS off", "DGPS only", "--Not Used--", "DGPS auto"},
        {"--Not Used--", "Standard All-in-View", "Weighted All-in-View"},
    };
    // A code is used directly as a row, so dropping the unused rows would turn "Horizontal (2D)"
    // from code 3 into 1. The loop ends with the expected rows and says nothing of rows after
    // them.
    for (int l = 0; l < 4; ++l)
        for (size_t row = 0; row < expected[l].size(); ++row)
            EXPECT_EQ(lists[l][row], expected[l][row]) << l << " " << row;
}

// ---- 0x70 ---------------------------------------------------------------------

struct FiltersCase {
    const char* name;
    // One byte per filter in payload order: PV, static, altitude, then the reserved one.
    uint8_t pv, st, alt, reserved;
    FiltersView shown;
};

void PrintTo(const FiltersCase& c, std::ostream* os)
{
    *os << c.name;
}

// The expected view lists dynamic checked, static checked, static enabled and altitude checked.
// Any non-zero byte counts as on, not just bit 0, which 2 and 0x80 would miss.
const FiltersCase filtersCases[] = {
    {"allOff", 0, 0, 0, 0, {false, false, false, false}},
    {"pvAndStatic", 1, 1, 0, 0, {true, true, true, false}},
    // The static filter reported on without PV: checked, but greyed.
    {"staticWithoutPv", 0, 1, 1, 0, {false, true, false, true}},
    {"anyNonZeroIsOn", 2, 0x80, 0xFF, 0, {true, true, true, true}},
    {"reservedNotRead", 0, 0, 0, 0xFF, {false, false, false, false}},
};

class FiltersDecoding : public ::testing::TestWithParam<FiltersCase> {};

TEST_P(FiltersDecoding, BoxesFollowTheReport)
{
    const FiltersCase& c = GetParam();
    const uint8_t payload[4] = {c.pv, c.st, c.alt, c.reserved};
    const std::optional<Filters> filters = parseFilters(payload, 4);
    ASSERT_TRUE(filters);
    const FiltersView v = filtersView(*filters);
    EXPECT_EQ(v.dynamicChecked, c.shown.dynamicChecked);
    EXPECT_EQ(v.staticChecked, c.shown.staticChecked);
    // Follows the PV byte alone: a static filter that is on keeps its check mark but cannot be
    // changed while PV is off.
    EXPECT_EQ(v.staticEnabled, c.shown.staticEnabled);
    EXPECT_EQ(v.altitudeChecked, c.shown.altitudeChecked);
}

INSTANTIATE_TEST_SUITE_P(ConfigReports, FiltersDecoding, ::testing::ValuesIn(filtersCases), caseName<FiltersCase>);

// ---- lengths ------------------------------------------------------------------

TEST(ConfigReports, ReportsShorterThanTheirLayoutAreIgnored)
{
    // One buffer serves all four parsers. It is longer than each layout, so only the length passed
    // in makes a report short; it begins with 0x15 as the datum payload above does, and the rest
    // is zero.
    const uint8_t payload[64] = {0x15};
    // Each pair tests the longest length refused and the shortest one accepted, here 3 and 4, so a
    // limit moved by one byte in either direction fails.
    EXPECT_FALSE(parseIoOptions(payload, 3));
    EXPECT_TRUE(parseIoOptions(payload, 4));
    EXPECT_FALSE(parseDatum(payload, 42));
    EXPECT_TRUE(parseDatum(payload, 43));
    EXPECT_FALSE(parseReceiverConfig(payload, 39));
    EXPECT_TRUE(parseReceiverConfig(payload, 40));
    EXPECT_FALSE(parseFilters(payload, 3));
    EXPECT_TRUE(parseFilters(payload, 4));
    // An empty report must be refused as well, before any byte of it is read.
    EXPECT_FALSE(parseFilters(payload, 0));
}

} // namespace
