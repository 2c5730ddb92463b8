/*
 * Checks the parsing of 24-byte tracking reports and the row texts and marking colour made from
 * them. Most tests start from one sample report, or a changed copy of it, parse it, and format it
 * together with a list of used satellites. The formatter gets that list as an argument, so the
 * colour depends on what is passed with each report.
 */
#include <gtest/gtest.h>

#include <string>

#include "tracking/TrackingRow.h"

namespace {

// PRN 7, slot 1 on channel index 2, flags 1 1, signal 12.5, time 1234.5,
// elevation 0.5 rad, azimuth 3.0 rad, flags 0 1 0 0.
const uint8_t channel3Report[24] = {
    0x07, 0x11, 0x01, 0x01,  //
    0x41, 0x48, 0x00, 0x00,  // 12.5
    0x44, 0x9A, 0x50, 0x00,  // 1234.5
    0x3F, 0x00, 0x00, 0x00,  // 0.5
    0x40, 0x40, 0x00, 0x00,  // 3.0
    0x00, 0x01, 0x00, 0x00,  //
};

TrackingStatus parse(const uint8_t* payload)
{
    // Reads 24 bytes whatever it is given, so callers must pass a full-sized array.
    const auto status = parseTrackingStatus(payload, 24);
    EXPECT_TRUE(status);
    return status.value_or(TrackingStatus{});
}

TEST(TrackingRow, FormatsTheFixedPitchLineAndTheTableCells)
{
    const TrackingRowView v = trackingRowView(parse(channel3Report), UsedSatellites{});
    // Rows count from 1 and channel indexes from 0.
    EXPECT_EQ(v.row, 3);
    const std::string row = v.text.data();
    EXPECT_EQ(row, "  7  1   3    1   1    12.5    1234.5  28.6  171.9    0    1   0   0");
    EXPECT_EQ(row.size(), 68u);
    EXPECT_STREQ(v.sv.data(), "07");
    EXPECT_STREQ(v.amu.data(), " 12.5");
    EXPECT_STREQ(v.az.data(), "171.9");
    EXPECT_STREQ(v.el.data(), " 28.6");
}

TEST(TrackingRow, WideValuePushesTheRestOfTheLineRight)
{
    uint8_t payload[24];
    std::copy(std::begin(channel3Report), std::end(channel3Report), payload);
    const uint8_t million[4] = {0x49, 0x74, 0x24, 0x00}; // 1000000.0
    // Overwrites the signal level, the single at offset 4.
    std::copy(million, million + 4, payload + 4);
    const std::string row = trackingRowView(parse(payload), UsedSatellites{}).text.data();
    // 1000000.0 has nine characters for a field of eight, so it touches the 1 before it and the
    // line grows to 69.
    EXPECT_EQ(row, "  7  1   3    1   11000000.0    1234.5  28.6  171.9    0    1   0   0");
}

// The marking follows the used list in force when the report arrives.
TEST(TrackingRow, SatellitePanelIsGreenWhileInTheFix)
{
    const TrackingStatus status = parse(channel3Report);
    EXPECT_EQ(trackingRowView(status, UsedSatellites{3, 7, 22}).svColor, markUsed);
    EXPECT_EQ(trackingRowView(status, UsedSatellites{3, 17, 22}).svColor, markUnused);
}

TEST(TrackingRow, PrnZeroIsNeverMarked)
{
    uint8_t payload[24];
    std::copy(std::begin(channel3Report), std::end(channel3Report), payload);
    payload[0] = 0;
    const TrackingRowView v = trackingRowView(parse(payload), UsedSatellites{3});
    EXPECT_STREQ(v.sv.data(), "00");
    EXPECT_EQ(v.svColor, markUnused);
    // An empty list is all zeros, yet PRN 0 must not match it.
    EXPECT_FALSE(isSatelliteUsed(0, UsedSatellites{}));
}

TEST(TrackingStatusReport, ReadsEveryField)
{
    const TrackingStatus s = parse(channel3Report);
    EXPECT_EQ(s.prn, 7);
    EXPECT_EQ(s.slot, 1);
    EXPECT_EQ(s.channel, 2);
    // Exact comparison works here because these values have exact single-precision forms.
    EXPECT_EQ(s.signalLevel, 12.5f);
    EXPECT_EQ(s.measurementTime, 1234.5f);
    EXPECT_EQ(s.elevation, 0.5f);
    EXPECT_EQ(s.azimuth, 3.0f);
    EXPECT_EQ(s.integerMs, 1);
}

TEST(TrackingStatusReport, ReportsWithoutARowAreIgnored)
{
    uint8_t payload[24];
    std::copy(std::begin(channel3Report), std::end(channel3Report), payload);
    EXPECT_FALSE(parseTrackingStatus(payload, 23)) << "short report";
    payload[1] = 0x40; // channel index 8
    EXPECT_FALSE(parseTrackingStatus(payload, 24));
    // 0x3F is 7 << 3 | 7, the highest channel and slot that still have a row.
    payload[1] = 0x3F; // channel index 7, slot 7: the last row
    const auto last = parseTrackingStatus(payload, 24);
    ASSERT_TRUE(last);
    EXPECT_EQ(trackingRowView(*last, UsedSatellites{}).row, 8);
    EXPECT_EQ(last->slot, 7);
}

} // namespace
