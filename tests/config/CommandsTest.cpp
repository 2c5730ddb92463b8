/*
 * Sends each receiver command through a real SerialPort into a test device and compares what
 * arrives with bytes written out by hand. The fixture builds an open port for each test; a table
 * row names a sender and its packet, and framed() turns that packet into the expected wire bytes.
 * The same port has a switch for sending, which the tests clear to see that nothing gets out. A
 * second table hooks the port's transmit callback and passes its bytes to commandLogLine, so the
 * event log's wording is checked against the commands actually sent.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "config/CommandLog.h"
#include "config/Commands.h"
#include "platform/TestSerialDevice.h"
#include "protocol/Framing.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The builders write to the port they are given; each test gets a fresh one
// with a test device in it.
class CommandTest : public ::testing::Test {
protected:
    // Only observes: the port takes ownership of the device in SetUp, so this pointer is good for
    // as long as port holds that handle.
    TestSerialDevice* device = nullptr;

    void SetUp() override
    {
        auto d = std::make_unique<TestSerialDevice>();
        // The raw pointer has to be taken before the move below, which leaves d empty.
        device = d.get();
        std::string error;
        // A fatal failure in SetUp makes the framework skip the test body, so no test runs against
        // a device that did not open.
        ASSERT_TRUE(d->open(error));
        port.handle = std::move(d);
        // Without this flag the senders write nothing, as WritesNothingWhileSendingDisabled shows.
        port.flags.txEnabled = 1;
    }

    SerialPort port;
};

// DLE, id and payload with every 0x10 doubled, DLE ETX.
Bytes framed(const Bytes& packet)
{
    // This opening 0x10 stands outside the loop because a delimiter must stay single.
    Bytes frame{0x10};
    for (uint8_t b : packet) {
        // Doubling keeps data apart from the frame's end: a payload of AA 10 03 becomes AA 10 10
        // 03, so its 10 03 cannot be taken for the closing pair.
        if (b == 0x10)
            frame.push_back(0x10);
        frame.push_back(b);
    }
    frame.push_back(0x10);
    frame.push_back(0x03);
    return frame;
}

// One command and the packet it must produce, before framing. std::function lets a row hold either
// a plain function or a lambda that fixes the arguments.
struct Row {
    const char* name;
    std::function<void(SerialPort&)> send;
    Bytes packet; // id, then payload
};

// Rows print as their names, so test names stay readable.
void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

// Unset is 0xFF in the byte fields and -1.0 in the float fields; the latter travel as BF 80 00 00,
// so the packet is not simply filled with FF.
ReceiverConfig allUnset()
{
    ReceiverConfig c;
    c.receiverMode = c.dgpsMode = c.dynamicsCode = c.trackMode = c.dgpsAgeLimit = 0xFF;
    c.elevationMask = c.signalLevelMask = c.pdopMask = c.pdopSwitch = -1.0f;
    return c;
}

// The values differ from one another so that two swapped fields change the packet. For example
// 12.0 goes out as 41 40 00 00, 8.0 as 41 00 00 00 and the age limit 30 as 1E.
ReceiverConfig distinctFields()
{
    ReceiverConfig c;
    c.receiverMode = 1;
    c.dgpsMode = 2;
    c.dynamicsCode = 3;
    c.trackMode = 4;
    c.elevationMask = 0.5f;
    c.signalLevelMask = 2.0f;
    c.pdopMask = 12.0f;
    c.pdopSwitch = 8.0f;
    c.dgpsAgeLimit = 30;
    return c;
}

// Numbers wider than a byte go out high byte first: week 1023 is 03 FF, datum 179 is 00 B3, and -1
// is FF FF. Offsets noted in the receiver configuration rows count the 03 after BB as offset 0,
// which puts the first float at 15 and the age limit at 35. In the port rows the second value is
// sent twice (7 gives 07 07), with fixed zeros before the last two values and at the end.
const Row rows[] = {
    {"ColdReset", sendColdReset, {0x1E, 0x4B}},
    {"SoftwareVersions", querySoftwareVersions, {0x1F}},
    {"GpsTime", queryGpsTime, {0x21}},
    {"ApproxXyz", [](SerialPort& port) { sendApproxPositionXyz(port, 1.0, 2.0, -1.0); },
     {0x23, 0x3F, 0x80, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0xBF, 0x80, 0x00, 0x00}},
    // 6378137.3 lies nearer 6378137.5 than 6378137.0: rounded, not cut.
    {"ApproxXyzRoundsToNearest", [](SerialPort& port) { sendApproxPositionXyz(port, 6378137.3, 0.0, -0.0); },
     {0x23, 0x4A, 0xC2, 0xA5, 0x33, 0x00, 0x00, 0x00, 0x00, 0x80, 0x00, 0x00, 0x00}},
    {"SatelliteSelection", querySatelliteSelection, {0x24}},
    {"WarmReset", sendWarmReset, {0x25}},
    {"Health", queryHealth, {0x26}},
    {"ApproxLla", [](SerialPort& port) { sendApproxPositionLla(port, 0.5, -2.0, 100.0); },
     {0x2B, 0x3F, 0x00, 0x00, 0x00, 0xC0, 0x00, 0x00, 0x00, 0x42, 0xC8, 0x00, 0x00}},
    // 345600.3 s is stored as the nearest single, 345600.3125 (…0A, not …09).
    {"InitialTime", [](SerialPort& port) { sendInitialTime(port, 345600.3, 1023); },
     {0x2E, 0x48, 0xA8, 0xC0, 0x0A, 0x03, 0xFF}},
    {"ExactXyz", [](SerialPort& port) { sendExactPositionXyz(port, 1.0, 2.0, -1.0); },
     {0x31, 0x3F, 0x80, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0xBF, 0x80, 0x00, 0x00}},
    {"ExactLla", [](SerialPort& port) { sendExactPositionLla(port, 0.5, -2.0, 100.0); },
     {0x32, 0x3F, 0x00, 0x00, 0x00, 0xC0, 0x00, 0x00, 0x00, 0x42, 0xC8, 0x00, 0x00}},
    {"IoOptionsQuery", queryIoOptions, {0x35}},
    {"IoOptions", [](SerialPort& port) { sendIoOptions(port, {0x12, 0x02, 0x01, 0x00}); }, {0x35, 0x12, 0x02, 0x01, 0x00}},
    {"IoOptionsAuxiliaryAlwaysZero", [](SerialPort& port) { sendIoOptions(port, {0x01, 0x01, 0x00, 0x7F}); },
     {0x35, 0x01, 0x01, 0x00, 0x00}},
    {"AlmanacRequest", [](SerialPort& port) { requestAlmanacBlock(port, 2, 17); }, {0x38, 0x01, 0x02, 0x11}},
    {"AlmanacLoadEmpty", [](SerialPort& port) { loadAlmanacBlock(port, 3, 0, 0, nullptr); }, {0x38, 0x02, 0x03, 0x00, 0x00}},
    {"AlmanacLoadData",
     [](SerialPort& port) {
         // The data contains 10 03 on purpose, the same pair that ends a frame, so this row fails
         // if the payload is not escaped.
         const uint8_t data[] = {0xAA, 0x10, 0x03};
         // The three numbers become the bytes 02 05 03 after 38 02; the last is the data length
         // and must match the array.
         loadAlmanacBlock(port, 2, 5, 3, data);
     },
     {0x38, 0x02, 0x02, 0x05, 0x03, 0xAA, 0x10, 0x03}},
    {"TrackingStatus", queryTrackingStatus, {0x3C, 0x00}},
    {"DgpsMode", queryDgpsMode, {0x62, 0x04}},
    {"FiltersQuery", queryFilters, {0x70}},
    {"FiltersAllOn", [](SerialPort& port) { sendFilters(port, true, true, true); }, {0x70, 0x01, 0x01, 0x01, 0x00}},
    {"FiltersMixed", [](SerialPort& port) { sendFilters(port, false, true, false); }, {0x70, 0x00, 0x01, 0x00, 0x00}},
    {"ReceiverConfigQuery", queryReceiverConfig, {0xBB, 0x03}},
    {"ReceiverConfigAllUnset", [](SerialPort& port) { sendReceiverConfig(port, allUnset()); },
     {0xBB, 0x03, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,       // offsets 0-6
      0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,             // 7-14
      0xBF, 0x80, 0x00, 0x00, 0xBF, 0x80, 0x00, 0x00,             // 15, 19
      0xBF, 0x80, 0x00, 0x00, 0xBF, 0x80, 0x00, 0x00,             // 23, 27
      0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},     // 31-39
    {"ReceiverConfigFieldPlaces", [](SerialPort& port) { sendReceiverConfig(port, distinctFields()); },
     {0xBB, 0x03, 0x01, 0x02, 0x03, 0xFF, 0xFF, 0x04,
      0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
      0x3F, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00,
      0x41, 0x40, 0x00, 0x00, 0x41, 0x00, 0x00, 0x00,
      0xFF, 0xFF, 0xFF, 0xFF, 0x1E, 0xFF, 0xFF, 0xFF, 0xFF}},
    {"PortConfigQueryPort1", [](SerialPort& port) { queryPortConfig(port, 0); }, {0xBC, 0x00}},
    {"PortConfigQueryPort2", [](SerialPort& port) { queryPortConfig(port, 1); }, {0xBC, 0x01}},
    {"PortConfigPort1", [](SerialPort& port) { sendPortConfig(port, {0, 7, 3, 0, 0, 2, 2}); },
     {0xBC, 0x00, 0x07, 0x07, 0x03, 0x00, 0x00, 0x00, 0x02, 0x02, 0x00}},
    {"PortConfigPort2", [](SerialPort& port) { sendPortConfig(port, {1, 9, 2, 2, 1, 4, 8}); },
     {0xBC, 0x01, 0x09, 0x09, 0x02, 0x02, 0x01, 0x00, 0x04, 0x08, 0x00}},
    {"DatumQuery", queryDatum, {0x8E, 0x15}},
    {"Datum16", [](SerialPort& port) { sendDatum(port, 16); }, {0x8E, 0x15, 0x00, 0x10}},
    {"DatumNone", [](SerialPort& port) { sendDatum(port, -1); }, {0x8E, 0x15, 0xFF, 0xFF}},
    {"Datum179", [](SerialPort& port) { sendDatum(port, 179); }, {0x8E, 0x15, 0x00, 0xB3}},
};

// Takes its parameter through WithParamInterface because CommandTest already derives from
// testing::Test; TestWithParam would bring in a second copy of that base.
class CommandTable : public CommandTest, public ::testing::WithParamInterface<Row> {};

TEST_P(CommandTable, WritesOneFrameWithTheCatalogueBytes)
{
    GetParam().send(port);
    const auto writes = device->writes();
    // Must be fatal, since the next line indexes the first write. It also demands that a frame go
    // out in a single write, not in pieces.
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0], framed(GetParam().packet));
}

TEST_P(CommandTable, WritesNothingWhileSendingDisabled)
{
    // SetUp has just enabled sending, so the flag is cleared here, before the row runs.
    port.flags.txEnabled = 0;
    GetParam().send(port);
    EXPECT_TRUE(device->written().empty());
}

// The row names become part of the test names, so they must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Catalogue, CommandTable, ::testing::ValuesIn(rows),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

// The wire bytes written out in full, so the table's framing helper is checked too.
TEST_F(CommandTest, LiteralFramesOnTheWire)
{
    sendColdReset(port);
    sendDatum(port, 16);
    const auto writes = device->writes();
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_EQ(writes[0], (Bytes{0x10, 0x1E, 0x4B, 0x10, 0x03}));
    // Datum 16 is 00 10: its low byte appears doubled, then the closing 10 03 follows, which gives
    // three 0x10 in a row.
    EXPECT_EQ(writes[1], (Bytes{0x10, 0x8E, 0x15, 0x00, 0x10, 0x10, 0x10, 0x03}));
}

// The limit is on the packet: five leading bytes plus 95 of data make 100, and one more data byte
// is refused.
TEST_F(CommandTest, AlmanacBlockOf95BytesIsSentAnd96IsRefused)
{
    // Large enough for the longest count tried below, so even the refused calls get a pointer to
    // that many bytes.
    uint8_t data[255];
    for (int i = 0; i < 255; ++i)
        data[i] = uint8_t(0x20 + i % 0x60); // no 0x10, so the frame is 3 bytes longer than the packet

    EXPECT_TRUE(loadAlmanacBlock(port, 2, 32, 95, data));
    auto writes = device->writes();
    ASSERT_EQ(writes.size(), 1u);
    Bytes packet{0x38, 0x02, 0x02, 0x20, 95};
    packet.insert(packet.end(), data, data + 95);
    ASSERT_EQ(packet.size(), 100u);
    EXPECT_EQ(writes[0], framed(packet));

    // Drops the accepted frame from the record; otherwise the check for an empty output would see
    // it.
    device->clearEvents();
    EXPECT_FALSE(loadAlmanacBlock(port, 2, 32, 96, data));
    EXPECT_FALSE(loadAlmanacBlock(port, 2, 32, 255, data));
    EXPECT_TRUE(device->written().empty());
}

// A refused block stays refused whether or not sending is on; an accepted one
// reports true even when the link drops it, as every other command would.
TEST_F(CommandTest, AlmanacLoadResultSaysWhetherTheBlockFitted)
{
    uint8_t data[96] = {};
    // With the link off, the return value can depend only on the size: 95 still reports true and
    // 96 false, while neither writes a byte.
    port.flags.txEnabled = 0;
    EXPECT_TRUE(loadAlmanacBlock(port, 4, 0, 95, data));
    EXPECT_FALSE(loadAlmanacBlock(port, 4, 0, 96, data));
    EXPECT_TRUE(device->written().empty());
}

// ---- the event log's line for each command ----------------------------------

struct LogRow {
    const char* name;
    std::function<void(SerialPort&)> send;
    const char* line; // "" for a query, which leaves none
};

void PrintTo(const LogRow& row, std::ostream* os) { *os << row.name; }

// The logged bytes are the packet without framing, so the almanac row shows AA 10 03 with a single
// 10. The port is counted from 1 in the words but from 0 in the bytes: BC 00 is serial port 1.
const LogRow logRows[] = {
    {"ColdReset", sendColdReset, "Cold reset sent: 1E 4B"},
    {"WarmReset", sendWarmReset, "Warm reset sent: 25"},
    {"ApproxXyz", [](SerialPort& port) { sendApproxPositionXyz(port, 1.0, 2.0, -1.0); },
     "Approximate ECEF position sent: 23 3F 80 00 00 40 00 00 00 BF 80 00 00"},
    {"ApproxLla", [](SerialPort& port) { sendApproxPositionLla(port, 0.5, -2.0, 100.0); },
     "Approximate LLA position sent: 2B 3F 00 00 00 C0 00 00 00 42 C8 00 00"},
    {"ExactXyz", [](SerialPort& port) { sendExactPositionXyz(port, 1.0, 2.0, -1.0); },
     "Exact ECEF position sent: 31 3F 80 00 00 40 00 00 00 BF 80 00 00"},
    {"ExactLla", [](SerialPort& port) { sendExactPositionLla(port, 0.5, -2.0, 100.0); },
     "Exact LLA position sent: 32 3F 00 00 00 C0 00 00 00 42 C8 00 00"},
    {"InitialTime", [](SerialPort& port) { sendInitialTime(port, 345600.3, 1023); }, "Initial time sent: 2E 48 A8 C0 0A 03 FF"},
    {"IoOptions", [](SerialPort& port) { sendIoOptions(port, {0x12, 0x02, 0x01, 0x00}); }, "I/O options sent: 35 12 02 01 00"},
    {"AlmanacLoad",
     [](SerialPort& port) {
         const uint8_t data[] = {0xAA, 0x10, 0x03};
         loadAlmanacBlock(port, 2, 5, 3, data);
     },
     "Almanac block sent: 38 02 02 05 03 AA 10 03"},
    {"AlmanacLoadEmpty", [](SerialPort& port) { loadAlmanacBlock(port, 3, 0, 0, nullptr); }, "Almanac block sent: 38 02 03 00 00"},
    {"Filters", [](SerialPort& port) { sendFilters(port, false, true, false); }, "Filters sent: 70 00 01 00 00"},
    {"ReceiverConfig", [](SerialPort& port) { sendReceiverConfig(port, distinctFields()); },
     "Receiver configuration sent: BB 03 01 02 03 FF FF 04 FF FF FF FF FF FF FF FF 3F 00 00 00 40 00 00 00 41 40 00 "
     "00 41 00 00 00 FF FF FF FF 1E FF FF FF FF"},
    {"PortConfigPort1", [](SerialPort& port) { sendPortConfig(port, {0, 7, 3, 0, 0, 2, 2}); },
     "Serial port 1 configuration sent: BC 00 07 07 03 00 00 00 02 02 00"},
    {"PortConfigPort2", [](SerialPort& port) { sendPortConfig(port, {1, 9, 2, 2, 1, 4, 8}); },
     "Serial port 2 configuration sent: BC 01 09 09 02 02 01 00 04 08 00"},
    {"Datum", [](SerialPort& port) { sendDatum(port, 16); }, "Datum sent: 8E 15 00 10"},
    {"DatumNone", [](SerialPort& port) { sendDatum(port, -1); }, "Datum sent: 8E 15 FF FF"},
    {"SoftwareVersions", querySoftwareVersions, ""},
    {"GpsTime", queryGpsTime, ""},
    {"SatelliteSelection", querySatelliteSelection, ""},
    {"Health", queryHealth, ""},
    {"IoOptionsQuery", queryIoOptions, ""},
    {"AlmanacRequest", [](SerialPort& port) { requestAlmanacBlock(port, 2, 17); }, ""},
    {"TrackingStatus", queryTrackingStatus, ""},
    {"DgpsMode", queryDgpsMode, ""},
    {"FiltersQuery", queryFilters, ""},
    {"ReceiverConfigQuery", queryReceiverConfig, ""},
    {"PortConfigQueryPort1", [](SerialPort& port) { queryPortConfig(port, 0); }, ""},
    {"PortConfigQueryPort2", [](SerialPort& port) { queryPortConfig(port, 1); }, ""},
    {"DatumQuery", queryDatum, ""},
};

class CommandLogTable : public CommandTest, public ::testing::WithParamInterface<LogRow> {
protected:
    // Static because the callback below captures nothing and so cannot reach the fixture object.
    static std::vector<std::string> lines;

    void SetUp() override
    {
        CommandTest::SetUp();
        // The list outlives each test object, so lines from the previous row must be cleared.
        lines.clear();
        port.txActivity = [](const uint8_t* bytes, int32_t size) { lines.push_back(commandLogLine(bytes, size)); };
    }
    void TearDown() override
    {
        port.txActivity = nullptr;
        CommandTest::TearDown();
    }
};
std::vector<std::string> CommandLogTable::lines;

TEST_P(CommandLogTable, NamesWhatChangesTheReceiverWithItsBytes)
{
    GetParam().send(port);
    // A query still calls the callback once and commandLogLine returns an empty string, so the
    // expected list is one empty line, not an empty list.
    EXPECT_EQ(lines, std::vector<std::string>{GetParam().line});
}

INSTANTIATE_TEST_SUITE_P(EventLog, CommandLogTable, ::testing::ValuesIn(logRows),
                         [](const ::testing::TestParamInfo<LogRow>& info) { return std::string(info.param.name); });

TEST(CommandLog, AnIdTheProgramDoesNotKnowIsNamedByItsId)
{
    const uint8_t other[] = {0x4F, 0x00, 0x10};
    EXPECT_EQ(commandLogLine(other, 3), "Packet 4F sent: 4F 00 10");
    const uint8_t otherSubCode[] = {0x8E, 0x20};
    // An unknown id is still logged, but 8E with a second byte it does not recognise gives an
    // empty line, as does a size of zero.
    EXPECT_EQ(commandLogLine(otherSubCode, 2), "");
    EXPECT_EQ(commandLogLine(other, 0), "");
}

} // namespace
