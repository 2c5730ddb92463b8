/*
 * Checks how receiver status bytes become status texts and lamps with a colour and a text. Health
 * and machine status bytes are parsed first and the result is given to a view function; unknown
 * codes skip the parser and go in as ready-made structs. Texts are compared character by
 * character, so a change of wording in the views must be made here too.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "navigation/ReceiverStatusView.h"

namespace {

struct HealthCase {
    const char* name;
    uint8_t bytes[2];
    const char* health;
    LampColor bbramColor;
    const char* bbramText;
    LampColor antennaColor;
    const char* antennaText;
};

// Failures name the row rather than dumping its bytes.
void PrintTo(const HealthCase& c, std::ostream* os)
{
    *os << c.name;
}

// In the second byte, 0x01 drives the battery lamp and 0x10 the antenna lamp. 0x11 sets both, and
// 0xEE sets every bit except those two, so it must look the same as no fault.
const HealthCase healthCases[] = {
    {"bothFaults", {0x00, 0x11}, "Doing Position Fixes", lampYellow, "not available at start", lampRed,
     "feed line fault"},
    {"otherBitsIgnored", {0x00, 0xEE}, "Doing Position Fixes", lampLime, "available at start", lampLime,
     "feed line OK"},
    {"noBatteryOnly", {0x01, 0x01}, "Don't have GPS time", lampYellow, "not available at start", lampLime,
     "feed line OK"},
    {"antennaOnly", {0x0C, 0x10}, "Choosen SV is unusable", lampLime, "available at start", lampRed,
     "feed line fault"},
};

class HealthViewTest : public testing::TestWithParam<HealthCase> {};

TEST_P(HealthViewTest, ShowsStatusTextAndLamps)
{
    const HealthCase& c = GetParam();
    const auto health = parseHealth(c.bytes, 2);
    // Stops the test before the empty result would be dereferenced.
    ASSERT_TRUE(health);
    const HealthView v = healthView(*health);
    EXPECT_STREQ(v.health.data(), c.health);
    EXPECT_EQ(v.bbram.color, c.bbramColor);
    EXPECT_STREQ(v.bbram.text, c.bbramText);
    EXPECT_EQ(v.antenna.color, c.antennaColor);
    EXPECT_STREQ(v.antenna.text, c.antennaText);
}

INSTANTIATE_TEST_SUITE_P(Bits, HealthViewTest, testing::ValuesIn(healthCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HealthView, EveryStatusCodeHasAText)
{
    const std::pair<uint8_t, const char*> known[] = {
        {0x00, "Doing Position Fixes"}, {0x01, "Don't have GPS time"}, {0x02, "Need initialization"},
        {0x03, "PDOP too high"},        {0x08, "No usuable satellites"}, {0x09, "Only 1 usable SV"},
        {0x0A, "Only 2 usable SVs"},    {0x0B, "Only 3 usable SVs"},   {0x0C, "Choosen SV is unusable"},
    };
    for (const auto& [code, text] : known) {
        SCOPED_TRACE(int(code));
        EXPECT_STREQ(healthView(Health{code, 0}).health.data(), text);
    }
    // Codes in the gap between 0x03 and 0x08 and those above 0x0C show their value as two capital
    // hex digits.
    EXPECT_STREQ(healthView(Health{0x04, 0}).health.data(), "Unknown code 0x04");
    EXPECT_STREQ(healthView(Health{0x07, 0}).health.data(), "Unknown code 0x07");
    EXPECT_STREQ(healthView(Health{0x0D, 0}).health.data(), "Unknown code 0x0D");
    EXPECT_STREQ(healthView(Health{0xFF, 0}).health.data(), "Unknown code 0xFF");
}

TEST(MachineStatusView, LampsFollowTheirBitsOnly)
{
    // 0x0A is the bits 0x02 and 0x08 in the middle byte. Below, 0xF5 is its complement and the
    // outer bytes are full, so a lamp that looked at another bit or byte would light.
    const uint8_t both[3] = {0x00, 0x0A, 0x00};
    const MachineStatusView lit = machineStatusView(*parseMachineStatus(both, 3));
    EXPECT_EQ(lit.rtc.color, lampYellow);
    EXPECT_STREQ(lit.rtc.text, "not available at start");
    EXPECT_EQ(lit.almanac.color, lampYellow);
    EXPECT_STREQ(lit.almanac.text, "not complete & current");

    const uint8_t neither[3] = {0xFF, 0xF5, 0xFF};
    const MachineStatusView out = machineStatusView(*parseMachineStatus(neither, 3));
    EXPECT_EQ(out.rtc.color, lampLime);
    EXPECT_STREQ(out.rtc.text, "available at start");
    EXPECT_EQ(out.almanac.color, lampLime);
    EXPECT_STREQ(out.almanac.text, "complete & current");
}

TEST(DgpsModeText, ShowsTheModeText)
{
    const char* const texts[] = {"Manual (Diff. off)", "Manual (Diff. on)", "Auto (Diff. currently off)",
                                 "Auto (Diff. currently on)"};
    // The loop variable itself serves as the one-byte payload, and its value is also the index of
    // the expected text.
    for (uint8_t mode = 0; mode < 4; ++mode) {
        SCOPED_TRACE(int(mode));
        const auto parsed = parseDgpsMode(&mode, 1);
        ASSERT_TRUE(parsed);
        EXPECT_STREQ(dgpsModeText(*parsed).data(), texts[mode]);
    }
    // Unknown modes are shown in decimal, unlike the health codes; 255 also shows that the byte is
    // not taken as signed.
    EXPECT_STREQ(dgpsModeText(DgpsMode{4}).data(), "Unknown mode 4");
    EXPECT_STREQ(dgpsModeText(DgpsMode{255}).data(), "Unknown mode 255");
}

// The least lengths are 2 bytes for health, 3 for machine status and 1 for the DGPS mode; each is
// tried together with one byte less.
TEST(ReceiverStatusReports, ShortReportsAreIgnored)
{
    const uint8_t bytes[3] = {0x00, 0x11, 0x00};
    EXPECT_FALSE(parseHealth(bytes, 1));
    EXPECT_TRUE(parseHealth(bytes, 2));
    EXPECT_FALSE(parseMachineStatus(bytes, 2));
    EXPECT_TRUE(parseMachineStatus(bytes, 3));
    EXPECT_FALSE(parseDgpsMode(bytes, 0));
    EXPECT_TRUE(parseDgpsMode(bytes, 1));
}

} // namespace
