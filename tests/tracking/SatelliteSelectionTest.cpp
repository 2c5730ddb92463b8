/*
 * Checks how a satellite selection payload becomes display texts and a fixed list of used
 * satellites. Each test builds its bytes with report(), usually runs them through parse(), and
 * hands the result to satelliteSelectionView() or usedSatellitesOf(). The parsed selection refers
 * to the payload instead of owning its PRNs, so the byte vector has to live as long as the
 * selection is read. The length of the payload, not the count in the mode byte, decides how many
 * PRNs are listed.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "tracking/SatelliteSelection.h"

namespace {

// Mode byte, PDOP 2.0, HDOP 1.0, VDOP 1.5, TDOP 0.75, then the PRNs.
std::vector<uint8_t> report(uint8_t mode, std::initializer_list<uint8_t> prns)
{
    // The DOPs are big-endian IEEE singles, so 3F C0 00 00 reads as 1.5. One mode byte and four
    // singles put the first PRN at offset 17.
    std::vector<uint8_t> bytes = {mode,
                                  0x40, 0x00, 0x00, 0x00,
                                  0x3F, 0x80, 0x00, 0x00,
                                  0x3F, 0xC0, 0x00, 0x00,
                                  0x3F, 0x40, 0x00, 0x00};
    for (uint8_t prn : prns)
        bytes.push_back(prn);
    return bytes;
}

SatelliteSelection parse(const std::vector<uint8_t>& bytes)
{
    const auto s = parseSatelliteSelection(bytes.data(), int(bytes.size()));
    EXPECT_TRUE(s);
    // After a failed parse the test goes on with a default selection, since reading an empty
    // optional would be undefined.
    return s.value_or(SatelliteSelection{});
}

TEST(SatelliteSelection, FourSatellitesIn3D)
{
    // 0x44 splits into count 4 in the high nibble, a clear bit 3 for Auto, and dimension code 4,
    // shown as 4 - 1 = 3.
    const std::vector<uint8_t> bytes = report(0x44, {3, 17, 22, 6});
    ASSERT_EQ(bytes.size(), 21u);
    const SatelliteSelection s = parse(bytes);
    const SatelliteSelectionView v = satelliteSelectionView(s);
    EXPECT_STREQ(v.recMode.data(), "Auto (3-D)  4 SV");
    EXPECT_STREQ(v.pdop.data(), "2.0");
    EXPECT_STREQ(v.hdop.data(), "1.0");
    EXPECT_STREQ(v.vdop.data(), "1.5");
    // 0.75 has one digit too many for the text and is rounded up to 0.8.
    EXPECT_STREQ(v.tdop.data(), "0.8");
    EXPECT_STREQ(v.svSel.data(), "   3  17  22   6");
    EXPECT_EQ(usedSatellitesOf(s), (UsedSatellites{3, 17, 22, 6, 0, 0, 0, 0}));
    EXPECT_EQ(s.selectedSvCount, 4);
}

struct ModeCase {
    const char* name;
    uint8_t mode;
    const char* text;
};

// Failures name the row rather than dumping its bytes.
void PrintTo(const ModeCase& c, std::ostream* os)
{
    *os << c.name;
}

// 0x3B is count 3, bit 3 set for Manual, and code 3 for 2-D. Code 0 gives -1, which is shown as it
// comes.
const ModeCase modeCases[] = {
    {"auto3D", 0x44, "Auto (3-D)  4 SV"},
    {"manual2D", 0x3B, "Manual (2-D)  3 SV"},
    {"dimensionCodeZero", 0x00, "Auto (-1-D)  0 SV"},
    {"fifteenSatellites", 0xFC, "Manual (3-D)  15 SV"},
};

class ModeText : public testing::TestWithParam<ModeCase> {};

TEST_P(ModeText, ShowsSelectionDimensionAndCount)
{
    // The temporary payload lives until the end of this full expression, so the selection may
    // still view it here.
    EXPECT_STREQ(satelliteSelectionView(parse(report(GetParam().mode, {}))).recMode.data(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Modes, ModeText, testing::ValuesIn(modeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The mode text is written without printf; every mode byte must read as
// printf's "%s (%d-D)  %d SV" would.
TEST(SatelliteSelection, EveryModeByteReadsAsItsFormat)
{
    // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would not end.
    for (int m = 0; m < 256; ++m) {
        char printed[48];
        std::snprintf(printed, sizeof printed, "%s (%d-D)  %d SV", (m & 0x08) ? "Manual" : "Auto", (m & 7) - 1,
                      m >> 4);
        EXPECT_STREQ(satelliteSelectionView(parse(report(uint8_t(m), {}))).recMode.data(), printed) << m;
    }
}

TEST(SatelliteSelection, ReportWithoutSatellitesEmptiesTheList)
{
    const std::vector<uint8_t> bytes = report(0x03, {}); // the selection views these bytes
    const SatelliteSelection s = parse(bytes);
    EXPECT_STREQ(satelliteSelectionView(s).svSel.data(), "");
    EXPECT_EQ(usedSatellitesOf(s), UsedSatellites{});
}

TEST(SatelliteSelection, CountFieldDoesNotBoundTheList)
{
    // The mode byte claims 5 satellites but three PRNs follow: the count is kept as sent, and the
    // list stops with the payload.
    const std::vector<uint8_t> bytes = report(0x54, {5, 9, 12}); // the selection views these bytes
    const SatelliteSelection s = parse(bytes);
    EXPECT_EQ(s.selectedSvCount, 5);
    EXPECT_STREQ(satelliteSelectionView(s).svSel.data(), "   5   9  12");
    EXPECT_EQ(usedSatellitesOf(s), (UsedSatellites{5, 9, 12, 0, 0, 0, 0, 0}));
}

TEST(SatelliteSelection, MoreThanEightKeepsTheFirstEightAndShowsAll)
{
    const std::vector<uint8_t> bytes = report(0xA4, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}); // the selection views these bytes
    const SatelliteSelection s = parse(bytes);
    EXPECT_EQ(usedSatellitesOf(s), (UsedSatellites{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_STREQ(satelliteSelectionView(s).svSel.data(), "   1   2   3   4   5   6   7   8   9  10");
}

TEST(SatelliteSelection, PrnZeroIsListedAndShown)
{
    const std::vector<uint8_t> bytes = report(0x24, {0, 14}); // the selection views these bytes
    const SatelliteSelection s = parse(bytes);
    EXPECT_STREQ(satelliteSelectionView(s).svSel.data(), "   0  14");
    // The first 0 is a listed PRN and keeps its place before 14; the remaining slots are zero
    // filler.
    EXPECT_EQ(usedSatellitesOf(s), (UsedSatellites{0, 14}));
}

TEST(SatelliteSelection, ReportShorterThanItsDopsIsIgnored)
{
    const std::vector<uint8_t> bytes = report(0x44, {});
    // The vector holds 17 bytes, so these calls differ just in the length they pass; 17 is the
    // shortest accepted.
    EXPECT_FALSE(parseSatelliteSelection(bytes.data(), 16));
    EXPECT_FALSE(parseSatelliteSelection(bytes.data(), 1));
    EXPECT_TRUE(parseSatelliteSelection(bytes.data(), 17));
}

// Every PRN of the largest payload fits the list text.
TEST(SatelliteSelection, LongestPayloadIsShownWhole)
{
    std::vector<uint8_t> bytes = report(0xF4, {});
    // 512 - 17 leaves 495 PRNs, and 200 takes three digits plus a space, which makes 1980
    // characters.
    bytes.resize(512, 200);
    const SatelliteSelectionView v = satelliteSelectionView(parse(bytes));
    EXPECT_EQ(std::string(v.svSel.data()).size(), 4u * (512 - 17));
}

} // namespace
