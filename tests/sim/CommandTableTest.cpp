// Each command a program sends, in bytes, and what the receiver answers,
// read back by offset from the report layouts.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "protocol/Codecs.h"
#include "SimLine.h"

namespace {

constexpr double pi = 3.14159265358979323846;

using Check = std::function<void(const std::vector<Packet>&, SimLine&)>;

// A row pairs the bytes to send with a check that gets both the packets that came back and the
// line itself. A check can therefore compare the answer with the receiver's own state, or read
// that state alone where the command gets no answer.
struct CommandCase {
    std::string name;
    // Holds the id and data only. The framing is added on the way to the wire.
    std::vector<uint8_t> command; // id first
    Check check;
};

// Rows print as their names, so test names stay readable.
void PrintTo(const CommandCase& row, std::ostream* os) { *os << row.name; }

// Packs an id and three big-endian singles into 13 bytes, at offsets 1, 5 and 9. For 0x2B that
// puts latitude in bytes 1 to 4, longitude in 5 to 8 and altitude in 9 to 12, angles in radians.
std::vector<uint8_t> singles(uint8_t id, float a, float b, float c)
{
    std::vector<uint8_t> out(13);
    out[0] = id;
    writeBE32(singlePattern(a), &out[1]);
    writeBE32(singlePattern(b), &out[5]);
    writeBE32(singlePattern(c), &out[9]);
    return out;
}

// The length leaves out the id, which Packet keeps apart: the 0xBB answer counts 40 here, while
// the command that sets the same fields is 41 bytes long. The function returns void because the
// ASSERT macros need that.
void expectOne(const std::vector<Packet>& packets, int id, size_t length)
{
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(packets[0].id, id);
    EXPECT_EQ(packets[0].payload.size(), length);
}

// Compares the whole payload, so a change in a field the row did not mean to touch fails as well.
void expectPortReport(const std::vector<Packet>& packets, std::vector<uint8_t> payload)
{
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(packets[0].id, 0xBC);
    EXPECT_EQ(packets[0].payload, payload);
}

// The place the initial-position commands move the receiver to.
const double newLat = 40.0 * pi / 180.0, newLon = -75.0 * pi / 180.0, newAlt = 120.0;

// Turns metres into radians with an Earth radius of about 6.4e6 m. Meridians draw together away
// from the equator, so the longitude tolerance is widened by 1/cos(lat): 10 m at 40 degrees allows
// 1.56e-6 rad in latitude and 2.04e-6 in longitude. Altitude is not looked at.
void expectMovedTo(SimLine& line, double lat, double lon, double toleranceMetres)
{
    const Geodetic at = line.receiver().position();
    EXPECT_NEAR(at.latitude, lat, toleranceMetres / 6.4e6);
    EXPECT_NEAR(at.longitude, lon, toleranceMetres / 6.4e6 / std::cos(lat));
}

// Gives the same place as the latitude and longitude rows, so one check serves both kinds. The
// largest coordinate is about 4.7 million metres, where neighbouring singles lie 0.5 m apart; the
// 10 m tolerance in the rows takes up that rounding.
std::vector<uint8_t> ecefCommand(uint8_t id)
{
    const Ecef e = ecefFromGeodetic({newLat, newLon, newAlt});
    return singles(id, float(e.x), float(e.y), float(e.z));
}

std::vector<CommandCase> cases()
{
    return {
        {"ColdReset_1E4B", {0x1E, 0x4B}, [](auto& p, SimLine& line) {
             EXPECT_TRUE(p.empty());
             EXPECT_TRUE(line.receiver().inReset());
             // Without time from the sky the receiver takes an initial time again: 0x2E is
             // answered 'Y' after a cold reset, but 'N' in the row further down.
             EXPECT_FALSE(line.receiver().hasTimeFromSky());
         }},
        {"SoftwareVersions_1F", {0x1F}, [](auto& p, SimLine&) {
             expectOne(p, 0x45, 10);
             EXPECT_GT(p[0].payload[0], 5); // a current firmware
             EXPECT_GE(p[0].payload[2], 1);
             EXPECT_LE(p[0].payload[2], 12); // month
         }},
        {"GpsTime_21", {0x21}, [](auto& p, SimLine& line) {
             expectOne(p, 0x41, 10);
             const auto* b = p[0].payload.data();
             // The ten bytes are a single at 0, a 16-bit week at 4 and another single at 6. Above
             // 524288 s a single moves in steps of 0.0625 s, so rounding alone can shift the time
             // of week by 0.031 s; the tolerance has to stay above that.
             EXPECT_NEAR(readSingle(b), line.receiver().timeOfWeek(), 0.05);
             // 1 March 2024 lies in GPS week 2303 (counted from 6 January 1980).
             EXPECT_EQ(readBE16(b + 4), 2303);
             EXPECT_EQ(readSingle(b + 6), 18.0f);
         }},
        {"ApproxPositionXyz_23", ecefCommand(0x23), [](auto& p, SimLine& line) {
             EXPECT_TRUE(p.empty());
             expectMovedTo(line, newLat, newLon, 10.0);
         }},
        {"SatelliteSelection_24", {0x24}, [](auto& p, SimLine& line) {
             ASSERT_EQ(p.size(), 1u);
             EXPECT_EQ(p[0].id, 0x6D);
             const auto& b = p[0].payload;
             ASSERT_GE(b.size(), 17u);
             // Byte 0 packs three things: the satellite count in the high four bits, automatic or
             // manual in bit 3 and the kind of fix in bits 0 to 2. With six satellites in a 3-D
             // fix it is 0x64, and the payload is 17 + 6 = 23 bytes.
             const size_t n = b[0] >> 4;
             EXPECT_EQ(b.size(), 17 + n);
             EXPECT_EQ(b[0] & 7, 4); // 3-D
             EXPECT_EQ(b[0] & 8, 0); // automatic
             uint8_t prns[8];
             const int inFix = line.receiver().satellitesInFix(prns);
             // Four bits can count to 15 while prns has room for 8. Ending the check on a mismatch
             // keeps the loop to entries that satellitesInFix filled.
             ASSERT_EQ(size_t(inFix), n);
             for (size_t i = 0; i < n; ++i)
                 EXPECT_EQ(b[17 + i], prns[i]);
             const float pdop = readSingle(&b[1]), hdop = readSingle(&b[5]);
             const float vdop = readSingle(&b[9]), tdop = readSingle(&b[13]);
             // The values depend on the satellites in view, so the row tests how they relate:
             // position dilution squared is horizontal squared plus vertical squared. An HDOP of
             // 1.2 and a VDOP of 1.6 need a PDOP of 2.0.
             EXPECT_NEAR(pdop * pdop, hdop * hdop + vdop * vdop, 1e-3);
             EXPECT_GT(tdop, 0.0f);
             EXPECT_LT(pdop, 12.0f);
         }},
        {"WarmReset_25", {0x25}, [](auto& p, SimLine& line) {
             EXPECT_TRUE(p.empty());
             EXPECT_TRUE(line.receiver().inReset());
             EXPECT_EQ(line.receiver().almanac().complete(), true); // a warm reset keeps it
         }},
        {"Health_26", {0x26}, [](auto& p, SimLine&) {
             // One command brings two packets, always looked for in this order: 0x46 and then
             // 0x4B.
             ASSERT_EQ(p.size(), 2u);
             EXPECT_EQ(p[0].id, 0x46);
             EXPECT_EQ(p[0].payload, (std::vector<uint8_t>{0x00, 0x00})); // doing fixes, no errors
             EXPECT_EQ(p[1].id, 0x4B);
             ASSERT_EQ(p[1].payload.size(), 3u);
             // The mask tests two bits at once, and both must be clear. 0x08 is the almanac bit,
             // which is set after a cold reset; 0x02 is the clock's.
             EXPECT_EQ(p[1].payload[1] & 0x0A, 0); // clock available, almanac complete
         }},
        {"ApproxPositionLla_2B", singles(0x2B, float(newLat), float(newLon), float(newAlt)),
         [](auto& p, SimLine& line) {
             EXPECT_TRUE(p.empty());
             expectMovedTo(line, newLat, newLon, 10.0);
             // Checked here because expectMovedTo leaves altitude out.
             EXPECT_NEAR(line.receiver().position().altitude, newAlt, 5.0);
         }},
        {"InitialTimeWhileHavingTime_2E", {0x2E, 0x47, 0x13, 0x1C, 0x00, 0x08, 0xFF}, [](auto& p, SimLine&) {
             expectOne(p, 0x4E, 1);
             EXPECT_EQ(p[0].payload[0], 'N');
         }},
        {"ExactPositionXyz_31", ecefCommand(0x31), [](auto& p, SimLine& line) {
             EXPECT_TRUE(p.empty());
             expectMovedTo(line, newLat, newLon, 10.0);
         }},
        {"ExactPositionLla_32", singles(0x32, float(newLat), float(newLon), float(newAlt)),
         [](auto& p, SimLine& line) {
             EXPECT_TRUE(p.empty());
             expectMovedTo(line, newLat, newLon, 10.0);
         }},
        {"IoOptionsQuery_35", {0x35}, [](auto& p, SimLine&) {
             expectOne(p, 0x55, 4);
             EXPECT_EQ(p[0].payload, (std::vector<uint8_t>{0x02, 0x02, 0x00, 0x00}));
         }},
        {"IoOptionsSet_35", {0x35, 0x16, 0x02, 0x01, 0x00}, [](auto& p, SimLine& line) {
             expectOne(p, 0x55, 4);
             EXPECT_EQ(p[0].payload, (std::vector<uint8_t>{0x16, 0x02, 0x01, 0x00}));
             // Reading the receiver as well tells a stored option from a mere echo of the command.
             EXPECT_EQ(line.receiver().ioOption(0), 0x16);
         }},
        {"AlmanacHealthPage_3801", {0x38, 0x01, 0x03, 0x00}, [](auto& p, SimLine&) {
             ASSERT_EQ(p.size(), 1u);
             EXPECT_EQ(p[0].id, 0x58);
             const auto& b = p[0].payload;
             ASSERT_GE(b.size(), 4u);
             // The 2 says that data follows, and the next two bytes repeat the type and satellite
             // asked for. A receiver with an empty almanac puts 0 here instead.
             EXPECT_EQ(b[0], 2);
             EXPECT_EQ(b[1], 3);
             EXPECT_EQ(b[2], 0);
             // The length byte counts only the data after the four header bytes: a health page of
             // 34 bytes makes a payload of 38.
             EXPECT_EQ(b.size(), 4u + b[3]);
             EXPECT_GT(b[3], 0);
         }},
        {"AlmanacOfSatellite32_3801", {0x38, 0x01, 0x02, 0x20}, [](auto& p, SimLine&) {
             ASSERT_EQ(p.size(), 1u);
             const auto& b = p[0].payload;
             EXPECT_EQ(p[0].id, 0x58);
             ASSERT_GE(b.size(), 4u);
             EXPECT_EQ((std::vector<uint8_t>{b[0], b[1], b[2]}), (std::vector<uint8_t>{2, 2, 32}));
             EXPECT_EQ(b.size(), 4u + b[3]);
             EXPECT_LE(b[3], 95); // fits an upload again
         }},
        {"AlmanacLoad_3802", {0x38, 0x02, 0x02, 0x05, 0x03, 0xAA, 0xBB, 0xCC}, [](auto& p, SimLine& line) {
             ASSERT_EQ(p.size(), 1u);
             EXPECT_EQ(p[0].id, 0x58);
             ASSERT_GE(p[0].payload.size(), 3u);
             EXPECT_EQ(p[0].payload[0], 1);
             EXPECT_EQ(p[0].payload[1], 2);
             EXPECT_EQ(p[0].payload[2], 5);
             // The command names type 2, satellite 5 and a length of 3, followed by the three
             // bytes. Finding them under the same type and satellite shows that the load reached
             // the almanac, beyond being acknowledged.
             const AlmanacBlock* block = line.receiver().almanac().find(2, 5);
             ASSERT_NE(block, nullptr);
             EXPECT_EQ(block->length, 3);
             EXPECT_EQ(block->data[0], 0xAA);
             EXPECT_EQ(block->data[2], 0xCC);
         }},
        {"TrackingStatus_3C00", {0x3C, 0x00}, [](auto& p, SimLine& line) {
             int tracked = 0;
             // A PRN of 0 marks a channel that tracks nothing. Such channels send no packet, so
             // the expected number of answers is counted from the receiver.
             for (int c = 0; c < VirtualReceiver::channelCount; ++c)
                 tracked += line.receiver().channel(c).prn != 0;
             ASSERT_EQ(int(p.size()), tracked);
             EXPECT_GE(tracked, 4);
             uint8_t seen = 0;
             for (const auto& packet : p) {
                 EXPECT_EQ(packet.id, 0x5C);
                 ASSERT_EQ(packet.payload.size(), 24u);
                 const auto* b = packet.payload.data();
                 // The channel number sits in the upper five bits, so 0x18 means channel 3. It
                 // must be below 8 before it is used as a shift, as seen has one bit for each of
                 // eight channels.
                 const int c = b[1] >> 3;
                 ASSERT_LT(c, 8);
                 EXPECT_FALSE(seen & (1 << c)) << "channel reported twice";
                 // The packets may come in any order; the mask only finds repeats. Channel 3 sets
                 // 0x08, and a second packet for it would meet that bit.
                 seen |= uint8_t(1 << c);
                 EXPECT_EQ(b[0], line.receiver().channel(c).prn);
                 EXPECT_EQ(b[2], 1); // acquired
                 EXPECT_GT(readSingle(b + 4), 5.0f);
                 const float el = readSingle(b + 12), az = readSingle(b + 16);
                 EXPECT_GT(el, 0.0f);
                 EXPECT_LE(el, float(pi / 2));
                 EXPECT_GE(az, 0.0f);
                 // The range is half open: a full turn has to be reported as 0, not as 2 pi.
                 EXPECT_LT(az, float(2 * pi));
             }
         }},
        {"DgpsMode_6204", {0x62, 0x04}, [](auto& p, SimLine&) {
             expectOne(p, 0x82, 1);
             EXPECT_EQ(p[0].payload[0], 2); // auto, currently off
         }},
        {"FiltersQuery_70", {0x70}, [](auto& p, SimLine&) {
             expectOne(p, 0x70, 4);
             EXPECT_EQ(p[0].payload, (std::vector<uint8_t>{1, 1, 0, 0}));
         }},
        {"FiltersSet_70", {0x70, 0x01, 0x00, 0x01, 0x00}, [](auto& p, SimLine&) {
             expectOne(p, 0x70, 4);
             EXPECT_EQ(p[0].payload, (std::vector<uint8_t>{1, 0, 1, 0}));
         }},
        {"ReceiverConfigQuery_BB03", {0xBB, 0x03}, [](auto& p, SimLine&) {
             expectOne(p, 0xBB, 40);
             const auto* b = p[0].payload.data();
             EXPECT_EQ(b[0], 0x03);
             // The mask travels in radians: about 0.08727 times this factor gives 5 degrees.
             EXPECT_NEAR(readSingle(b + 15) * 57.295827908797776, 5.0, 0.01); // elevation mask
             EXPECT_EQ(b[35], 30);
         }},
        {"ReceiverConfigSet_BB03",
         [] {
             // "Full Position (3D)", "DGPS auto", "Land", "Weighted All-in-View", 5 degrees,
             // everything else "Don't Set".
             std::vector<uint8_t> c(41, 0xFF);
             // Indexes here count from the id, while those in the answer's payload do not, so each
             // field comes back one lower: c[2] as b[1], c[7] as b[6], c[16] as b[15].
             c[0] = 0xBB;
             c[1] = 0x03;
             c[2] = 0x04;
             c[3] = 0x03;
             c[4] = 0x01;
             c[7] = 0x02;
             // Five degrees in radians as a big-endian single. The check compares the pattern bit
             // for bit, so it has to be kept unrounded.
             const uint8_t emask[4] = {0x3D, 0xB2, 0xB8, 0xB8};
             std::copy(emask, emask + 4, &c[16]);
             // Four FF bytes would read as a NaN in a single, so these three fields say "Don't
             // Set" with -1.0. The offsets are payload offsets; the 1 steps over the id.
             for (int offset : {19, 23, 27})
                 writeBE32(singlePattern(-1.0), &c[1 + offset]);
             return c;
         }(),
         [](auto& p, SimLine&) {
             expectOne(p, 0xBB, 40);
             const auto* b = p[0].payload.data();
             EXPECT_EQ(b[1], 4);
             EXPECT_EQ(b[2], 3);
             EXPECT_EQ(b[3], 1);
             EXPECT_EQ(b[6], 2);
             EXPECT_EQ(readBE32(b + 15), 0x3DB2B8B8u);
             EXPECT_EQ(readSingle(b + 19), 4.0f); // -1 left the signal mask alone
             EXPECT_EQ(b[35], 30);                // FF left the age limit alone
         }},
        {"PortQuery_BC00", {0xBC, 0x00}, [](auto& p, SimLine&) {
             // After the port come two rate codes, then data bits, parity and stop bits; the
             // protocols are the eighth and ninth bytes. Codes 7, 3, 0, 0 stand for 9600-8-N-1.
             expectPortReport(p, {0x00, 0x07, 0x07, 0x03, 0x00, 0x00, 0x00, 0x02, 0x02, 0x00});
         }},
        {"PortQuery_BC01", {0xBC, 0x01}, [](auto& p, SimLine&) {
             expectPortReport(p, {0x01, 0x07, 0x07, 0x03, 0x00, 0x00, 0x00, 0x08, 0x04, 0x00});
         }},
        {"PortSet_BC01", {0xBC, 0x01, 0x08, 0x08, 0x03, 0x02, 0x01, 0x00, 0x08, 0x04, 0x00},
         [](auto& p, SimLine& line) {
             expectPortReport(p, {0x01, 0x08, 0x08, 0x03, 0x02, 0x01, 0x00, 0x08, 0x04, 0x00});
             // PortSettings keeps a single rate where the packet carries two, so both are sent as
             // 8.
             EXPECT_EQ(line.receiver().port(1), (PortSettings{8, 3, 2, 1, 8, 4}));
             // Ports count from 0 in the packet and in port(), so port(0) is the one called port
             // 1.
             EXPECT_EQ(line.receiver().port(0).baudRate, 7); // port 1 untouched
         }},
        {"PortSet_BC00", {0xBC, 0x00, 0x08, 0x08, 0x03, 0x00, 0x00, 0x00, 0x02, 0x02, 0x00},
         [](auto& p, SimLine& line) {
             // Answered at the old settings, which the program still uses.
             expectPortReport(p, {0x00, 0x08, 0x08, 0x03, 0x00, 0x00, 0x00, 0x02, 0x02, 0x00});
             EXPECT_EQ(line.receiver().port(0), (PortSettings{8, 3, 0, 0, 2, 2}));
         }},
        {"PortSetRefused_BC00", {0xBC, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x02, 0x00},
         [](auto& p, SimLine& line) {
             // Baud code 0 and 5 data bits: refused; the answer shows what it keeps.
             expectPortReport(p, {0x00, 0x07, 0x07, 0x03, 0x00, 0x00, 0x00, 0x02, 0x02, 0x00});
             // The command is refused as a whole: its protocol bytes are the ones already in
             // force, and neither the rate nor the data bits are taken over.
             EXPECT_EQ(line.receiver().port(0).baudRate, 7);
         }},
        {"DatumQuery_8E15", {0x8E, 0x15}, [](auto& p, SimLine&) {
             expectOne(p, 0x8F, 43);
             EXPECT_EQ(p[0].payload[0], 0x15);
             EXPECT_EQ(readBE16(&p[0].payload[1]), 0);
         }},
        {"DatumSet_8E15", {0x8E, 0x15, 0x00, 0x10}, [](auto& p, SimLine& line) {
             expectOne(p, 0x8F, 43);
             EXPECT_EQ(p[0].payload[0], 0x15);
             EXPECT_EQ(p[0].payload[1], 0x00);
             // The row number is big-endian behind the subcode, so 0x00 0x10 is row 16.
             EXPECT_EQ(p[0].payload[2], 0x10);
             EXPECT_EQ(line.receiver().datum(), 16);
         }},
        {"DatumSetNoRow_8E15", {0x8E, 0x15, 0xFF, 0xFF}, [](auto& p, SimLine& line) {
             expectOne(p, 0x8F, 43);
             // FF FF names no row of the table. An answer comes all the same and shows row 0,
             // which the receiver kept.
             EXPECT_EQ(readBE16(&p[0].payload[1]), 0);
             EXPECT_EQ(line.receiver().datum(), 0);
         }},
        {"UnknownId_99", {0x99, 0x01}, [](auto& p, SimLine&) { EXPECT_TRUE(p.empty()); }},
    };
}

class CommandTable : public testing::TestWithParam<CommandCase> {};

TEST_P(CommandTable, AnswersAsTheLayoutsSay)
{
    // A new line for every row: resets, port changes and moved positions cannot reach the next
    // row, and the table may be put in any order.
    SimLine line;
    const CommandCase& row = GetParam();
    const auto packets = line.exchange(row.command);
    row.check(packets, line);
}

// Row names become part of the test names, so googletest needs them unique and made of letters,
// digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Commands, CommandTable, testing::ValuesIn(cases()),
                         [](const testing::TestParamInfo<CommandCase>& info) { return info.param.name; });

} // namespace
