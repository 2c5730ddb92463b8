// The line between program and receiver, the break reply, the receiver
// models and the faults a test can switch on.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "protocol/Codecs.h"
#include "SimLine.h"

namespace {

// Takes plain values, not the codes of packet 0xBC: 38400 baud with 7 data bits is written that
// way here, but as codes 9 and 2 in a command.
LineSettings line(uint32_t baud, uint8_t bits, Parity parity, StopBits stop)
{
    LineSettings s;
    s.baudRate = baud;
    s.byteSize = bits;
    s.parity = parity;
    s.stopBits = stop;
    return s;
}

// Takes what is waiting past the packet assembler, for tests that care about the bytes themselves.
// A read may return fewer bytes than are waiting, so the vector is cut to what came. Bytes taken
// here no longer reach a later exchange.
std::vector<uint8_t> rawBytes(SimLine& sim)
{
    std::vector<uint8_t> bytes(sim.device->bytesWaiting());
    bytes.resize(sim.device->read(bytes.data(), int(bytes.size())));
    return bytes;
}

// The first option is 0x02 at power-on, so finding 0x01 in the receiver proves that this command
// got through.
const std::vector<uint8_t> setIoOptionsEcef = {0x35, 0x01, 0x01, 0x00, 0x00};

TEST(LineModel, MismatchedSettingsGarbleBothDirections)
{
    SimLine sim;
    // Only the program's end changes; the receiver's port stays at 9600.
    sim.device->setLine(line(19200, 8, Parity::None, StopBits::One));

    // Program to receiver: the command never arrives as a command.
    sim.send(setIoOptionsEcef);
    // Still the power-on value, so the garbled command left no trace.
    EXPECT_EQ(sim.receiver().ioOption(0), 0x02);

    // Receiver to program: bytes arrive, but no frame among them.
    sim.clock->advance(1.0);
    const auto bytes = rawBytes(sim);
    // Makes sure that the once-a-second reports did arrive. Without it the next check would also
    // pass on a silent line.
    EXPECT_GT(bytes.size(), 20u);
    // Every frame opens and closes with DLE, so with none among the bytes the assembler has
    // nowhere to start.
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), DLE), 0);
}

// Each row differs from the receiver's 9600-8-N-1 in one setting, to show that any one of them is
// enough to spoil the line.
struct Mismatch {
    std::string name;
    LineSettings program;
};

void PrintTo(const Mismatch& row, std::ostream* os) { *os << row.name; }

class EachMismatch : public testing::TestWithParam<Mismatch> {};

TEST_P(EachMismatch, NothingPassesIntact)
{
    SimLine sim;
    sim.device->setLine(GetParam().program);
    EXPECT_TRUE(sim.exchange({0x35}).empty());
    // An unanswered query could mean only that the command was lost. Here the receiver speaks
    // unasked, which tests the other direction by itself.
    EXPECT_TRUE(sim.runFor(2.0).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Settings, EachMismatch,
    testing::Values(Mismatch{"Baud4800", line(4800, 8, Parity::None, StopBits::One)},
                    Mismatch{"SevenBits", line(9600, 7, Parity::None, StopBits::One)},
                    Mismatch{"OddParity", line(9600, 8, Parity::Odd, StopBits::One)},
                    Mismatch{"TwoStopBits", line(9600, 8, Parity::None, StopBits::Two)}),
    [](const testing::TestParamInfo<Mismatch>& info) { return info.param.name; });

TEST(LineModel, AfterASwitchBy0xBCMatchingSettingsWorkAgain)
{
    SimLine sim;
    // 38400 baud, 7 data bits, even parity, 2 stop bits, RNBX both ways.
    const auto answer = sim.exchange({0xBC, 0x00, 0x09, 0x09, 0x02, 0x02, 0x01, 0x00, 0x02, 0x02, 0x00});
    // The receiver answers first and switches afterwards, so the program can still read this
    // packet. From then on the two ends differ until the program calls setLine with the new
    // values.
    ASSERT_EQ(answer.size(), 1u) << "answered at the old settings";
    EXPECT_EQ(answer[0].id, 0xBC);

    EXPECT_TRUE(sim.exchange({0x35}).empty()) << "the program still runs at 9600-8-N-1";

    sim.device->setLine(line(38400, 7, Parity::Even, StopBits::Two));
    const auto options = sim.exchange({0x35});
    ASSERT_EQ(options.size(), 1u);
    EXPECT_EQ(options[0].id, 0x55);
    sim.exchange(setIoOptionsEcef);
    EXPECT_EQ(sim.receiver().ioOption(0), 0x01);
}

TEST(LineModel, OutputProtocolWithoutRnbxSendsNoReports)
{
    SimLine sim;
    // Rate, data bits, parity and stop bits keep their power-on values, and only the output
    // protocol goes from 2 to 4. The silence that follows cannot come from mismatched settings.
    sim.exchange({0xBC, 0x00, 0x07, 0x07, 0x03, 0x00, 0x00, 0x00, 0x02, 0x04, 0x00});
    EXPECT_TRUE(sim.runFor(2.0).empty());
    EXPECT_TRUE(sim.exchange({0x35}).empty());
}

// The grammar a program reads the reply with: "PR", anything, ";", field A,
// then fields B (starting with 0 or 1), C, baud rate, data bits, stop bits and
// parity, each closed by a comma. Codes as packet 0xBC carries them.
struct ReplyCodes {
    // -1 marks a field that was not read. No expected row holds it, so a reply that breaks off
    // early fails the comparison.
    int baudRate = -1, dataBits = -1, parity = -1, stopBits = -1;
    bool operator==(const ReplyCodes&) const = default;
};

// Steps from separator to separator and returns what it has, all -1, as soon as one is missing.
// "PR;1,0,2,9600,8,1,N," passes A = 1, B = 0 and C = 2 and gives baud rate 7, data bits 3, stop
// bits 0 and parity 0.
ReplyCodes parseReply(const std::string& text)
{
    ReplyCodes codes;
    const size_t pr = text.find("PR");
    if (pr == std::string::npos)
        return codes;
    size_t at = text.find(';', pr);
    if (at == std::string::npos)
        return codes;
    at = text.find(',', at); // end of A
    // If the comma is the last character, text[at + 1] is the string's closing null, which is
    // neither digit, so the parse ends here.
    if (at == std::string::npos || (text[at + 1] != '0' && text[at + 1] != '1'))
        return codes;
    at = text.find(',', at + 1); // end of B
    if (at == std::string::npos)
        return codes;
    at = text.find(',', at + 1); // end of C
    if (at == std::string::npos)
        return codes;
    std::vector<std::string> fields; // D, E, F, G
    for (int i = 0; i < 4; ++i) {
        // On each turn at is the comma before the field and end the one behind it. With commas at
        // 10 and 15 the field is the four characters from 11.
        const size_t end = text.find(',', at + 1);
        if (end == std::string::npos)
            return codes;
        fields.push_back(text.substr(at + 1, end - at - 1));
        at = end;
    }
    const int rates[] = {0, 110, 300, 600, 1200, 2400, 4800, 9600, 19200, 38400};
    // The index is the code, so 9600 gives 7. The search starts at 1 because entry 0 is only a
    // filler; a rate outside the table leaves -1.
    for (int code = 1; code < 10; ++code)
        if (std::stoi(fields[0]) == rates[code])
            codes.baudRate = code;
    codes.dataBits = fields[1] == "7" ? 2 : fields[1] == "8" ? 3 : -1;
    // The text gives stop bits before parity, the reverse of packet 0xBC, so the fields are
    // assigned by name and not in packet order.
    codes.stopBits = fields[2] == "1" ? 0 : fields[2] == "2" ? 1 : -1;
    // Only the first letter counts. An empty field yields the null character here and so -1.
    codes.parity = fields[3][0] == 'N' ? 0 : fields[3][0] == 'O' ? 1 : fields[3][0] == 'E' ? 2 : -1;
    return codes;
}

// The reply to a break, parsed as the program's detection parses it, gives
// the settings the receiver's port 1 really has.
struct BreakCase {
    std::string name;
    std::vector<uint8_t> setPort1; // empty: power-on settings
    // In the order rate, data bits, parity, stop bits, all as codes.
    ReplyCodes expected;
};

// Rows print as their names, so test names stay readable.
void PrintTo(const BreakCase& row, std::ostream* os) { *os << row.name; }

class BreakReply : public testing::TestWithParam<BreakCase> {};

TEST_P(BreakReply, ParsesToThePortSettings)
{
    SimLine sim;
    const BreakCase& row = GetParam();
    // The command goes out while both ends are still at 9600-8-N-1, and exchange takes its answer
    // off the line, so only the break reply is left to read.
    if (!row.setPort1.empty())
        sim.exchange(row.setPort1);
    sim.device->setBreak(true);
    // Nothing comes while the break is held; its release starts the reply.
    EXPECT_EQ(sim.device->bytesWaiting(), 0);
    sim.device->setBreak(false);

    std::vector<uint8_t> bytes = rawBytes(sim);
    const std::string text(bytes.begin(), bytes.end());
    const auto at = text.find("PR");
    ASSERT_NE(at, std::string::npos) << text;
    EXPECT_EQ(parseReply(text.substr(at)), row.expected) << text;
    const PortSettings& port1 = sim.receiver().port(0);
    // Compares the receiver's port with the same codes. Otherwise a refused command and a reply
    // that did not follow the port could go unnoticed.
    EXPECT_EQ((ReplyCodes{port1.baudRate, port1.dataBits, port1.parity, port1.stopBits}), row.expected);
}

// The expected codes repeat bytes of the command: 0x06, 0x03, 0x01, 0x00 after the port and first
// rate of the 4800 row become {6, 3, 1, 0}.
INSTANTIATE_TEST_SUITE_P(
    Ports, BreakReply,
    testing::Values(BreakCase{"PowerOn", {}, {7, 3, 0, 0}},
                    BreakCase{"Baud19200SevenEvenTwo",
                              {0xBC, 0x00, 0x08, 0x08, 0x02, 0x02, 0x01, 0x00, 0x02, 0x02, 0x00},
                              {8, 2, 2, 1}},
                    BreakCase{"Baud4800EightOddOne",
                              {0xBC, 0x00, 0x06, 0x06, 0x03, 0x01, 0x00, 0x00, 0x02, 0x02, 0x00},
                              {6, 3, 1, 0}}),
    [](const testing::TestParamInfo<BreakCase>& info) { return info.param.name; });

TEST(BreakReply, ComesAtTheSettingsAProgramOpensWithWhateverPort1Holds)
{
    SimLine sim;
    sim.exchange({0xBC, 0x00, 0x09, 0x09, 0x03, 0x00, 0x00, 0x00, 0x02, 0x02, 0x00});
    // These are the settings the port holds now, at which ordinary packets would pass. The break
    // reply still cannot be read, because it does not follow the port.
    sim.device->setLine(line(38400, 8, Parity::None, StopBits::One));
    sim.device->setBreak(true);
    sim.device->setBreak(false);
    auto bytes = rawBytes(sim);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()).find("PR"), std::string::npos);

    // Now the program differs from the port, which is still at 38400, and yet the reply is
    // readable.
    sim.device->setLine(line(9600, 8, Parity::None, StopBits::One));
    sim.device->setBreak(true);
    sim.device->setBreak(false);
    bytes = rawBytes(sim);
    EXPECT_NE(std::string(bytes.begin(), bytes.end()).find("PR"), std::string::npos);
}

TEST(Models, EarlyModelHasFirmware5NoBreakReplyAndOnlyTheOlderReports)
{
    ReceiverOptions options = SimLine::normalOptions();
    options.model = ReceiverModel::Early;
    SimLine sim(options);

    // It leaves the factory at 9600-8-O-1.
    EXPECT_TRUE(sim.exchange({0x1F}).empty());
    // Odd parity is the one difference from the settings SimLine starts with, and it was enough to
    // lose the first query.
    sim.device->setLine(line(9600, 8, Parity::Odd, StopBits::One));
    const auto versions = sim.exchange({0x1F});
    ASSERT_EQ(versions.size(), 1u);
    EXPECT_EQ(versions[0].payload[0], 5);

    for (const auto& query : std::vector<std::vector<uint8_t>>{{0x70}, {0xBB, 0x03}, {0xBC, 0x00}, {0x8E, 0x15}})
        EXPECT_TRUE(sim.exchange(query).empty()) << std::hex << int(query[0]);

    sim.exchange({0x35, 0x12, 0x02, 0x00, 0x00}); // double precision asked for
    const auto reports = sim.runFor(1.0);
    ASSERT_FALSE(reports.empty());
    // The option is sent to a model without the newer report, which keeps to 0x4A.
    EXPECT_EQ(reports[0].id, 0x4A);

    sim.device->setBreak(true);
    sim.device->setBreak(false);
    // runFor has already taken the reports off the line, so any byte waiting here would be a break
    // reply.
    EXPECT_EQ(sim.device->bytesWaiting(), 0);
}

TEST(Models, SilentModelSaysNothing)
{
    ReceiverOptions options = SimLine::normalOptions();
    options.model = ReceiverModel::Silent;
    SimLine sim(options);
    // A query, a break and three seconds of running are the three things that make the normal
    // model send. Counting raw bytes also catches output that would not form a packet.
    sim.send({0x1F});
    sim.device->setBreak(true);
    sim.device->setBreak(false);
    sim.clock->advance(3.0);
    EXPECT_EQ(sim.device->bytesWaiting(), 0);
}

TEST(Resets, ColdResetIsSilentThenWithoutTimeAlmanacOrSettings)
{
    SimLine sim;
    // Moves the option away from its factory value, so that 0x02 after the reset proves that it
    // was put back.
    sim.exchange(setIoOptionsEcef);
    sim.exchange({0x1E, 0x4B});
    EXPECT_TRUE(sim.runFor(1.0).empty());
    EXPECT_TRUE(sim.exchange({0x35}).empty()) << "deaf while it restarts";

    // With the second above this makes three since the reset, enough for the receiver to listen
    // again.
    sim.runFor(2.0);
    const auto options = sim.exchange({0x35});
    ASSERT_EQ(options.size(), 1u);
    EXPECT_EQ(options[0].payload[0], 0x02) << "settings back to the factory's";

    auto accepted = sim.exchange({0x2E, 0x47, 0x13, 0x1C, 0x00, 0x08, 0xFF});
    ASSERT_EQ(accepted.size(), 1u);
    EXPECT_EQ(accepted[0].payload[0], 'Y');

    const auto health = sim.exchange({0x26});
    ASSERT_EQ(health.size(), 2u);
    EXPECT_EQ(health[0].payload[0], 0x01); // no GPS time yet
    EXPECT_EQ(health[1].payload[1] & 0x08, 0x08); // almanac incomplete
    const auto block = sim.exchange({0x38, 0x01, 0x03, 0x00});
    ASSERT_EQ(block.size(), 1u);
    EXPECT_EQ(block[0].payload[0], 0) << "nothing to give";

    sim.runFor(30.0);
    accepted = sim.exchange({0x2E, 0x47, 0x13, 0x1C, 0x00, 0x08, 0xFF});
    ASSERT_EQ(accepted.size(), 1u);
    EXPECT_EQ(accepted[0].payload[0], 'N') << "has time from the sky by now";
    uint8_t prns[8];
    EXPECT_EQ(sim.receiver().satellitesInFix(prns), 0) << "33 s: still collecting the satellites' data";
    // 1 + 2 + 30 seconds have gone by, so only the rest is run: a draw of 45 would leave 12. This
    // needs a draw above 33, as does the check for no fix just before.
    sim.runFor(sim.receiver().acquisitionSeconds() - 33.0);
    EXPECT_GE(sim.receiver().satellitesInFix(prns), 4);
}

// How long a reset takes to its first fix is drawn from the seed, cold
// longer than warm, and the fix comes at that very second: health and
// selection say there is none before it.
TEST(Resets, FirstFixComesWhenTheModelSays)
{
    struct Row {
        const char* name;
        std::vector<uint8_t> command;
        AcquisitionRange range;
    };
    const Row rows[] = {{"cold", {0x1E, 0x4B}, coldAcquisition}, {"warm", {0x25}, warmAcquisition}};
    for (const Row& r : rows) {
        SimLine sim;
        sim.exchange(r.command);
        // Read after the command, because the reset itself makes the draw.
        const int acquisition = sim.receiver().acquisitionSeconds();
        EXPECT_GE(acquisition, r.range.least) << r.name;
        EXPECT_LE(acquisition, r.range.most) << r.name;
        uint8_t prns[8];
        // Stops one second short of the fix: a draw of 40 gives 39 turns, with no satellites in
        // the fix after each. The queries that follow look at that last second.
        for (int s = 1; s < acquisition; ++s) {
            sim.runFor(1.0);
            ASSERT_EQ(sim.receiver().satellitesInFix(prns), 0) << r.name << " after " << s << " s";
        }
        const auto before = sim.exchange({0x24});
        ASSERT_EQ(before.size(), 1u) << r.name;
        EXPECT_EQ(before[0].payload[0] & 7, 1) << r.name << ": no fix a second before";
        const auto health = sim.exchange({0x26});
        ASSERT_EQ(health.size(), 2u) << r.name;
        EXPECT_NE(health[0].payload[0], 0x00) << r.name << ": not doing fixes yet";

        sim.runFor(1.0);
        EXPECT_GE(sim.receiver().satellitesInFix(prns), 4) << r.name;
        const auto after = sim.exchange({0x24});
        ASSERT_EQ(after.size(), 1u) << r.name;
        EXPECT_TRUE((after[0].payload[0] & 7) == 3 || (after[0].payload[0] & 7) == 4) << r.name;
    }
    // The ranges must not touch, so that every warm start is quicker than every cold one. This is
    // settled at compile time, whatever the seeds draw.
    static_assert(warmAcquisition.most < coldAcquisition.least);
}

TEST(Resets, TheSeedDecidesTheTimesToFirstFix)
{
    // Collects eight draws from one receiver, cold resets at even i and warm ones at odd i. The
    // pause after each lets the receiver hear the next command.
    auto draws = [](uint32_t seed) {
        ReceiverOptions options = SimLine::normalOptions();
        options.seed = seed;
        SimLine sim(options);
        std::vector<int> seconds;
        for (int i = 0; i < 8; ++i) {
            sim.exchange(i % 2 == 0 ? std::vector<uint8_t>{0x1E, 0x4B} : std::vector<uint8_t>{0x25});
            seconds.push_back(sim.receiver().acquisitionSeconds());
            sim.runFor(3.0); // deaf while it restarts
        }
        return seconds;
    };
    const std::vector<int> seven = draws(7);
    EXPECT_EQ(draws(7), seven);
    EXPECT_NE(draws(8), seven);
    EXPECT_NE(std::set<int>(seven.begin(), seven.end()).size(), 1u) << "drawn anew at every reset";
}

// A whole download as the almanac transfer asks for it.
TEST(Almanac, EveryBlockOfADownloadIsThere)
{
    SimLine sim;
    // 35 requests in all: the pages of types 3, 4 and 5, which belong to no single satellite and
    // carry 0, and type 2 once for each of 32 satellites.
    std::vector<std::pair<uint8_t, uint8_t>> requests = {{3, 0}};
    for (uint8_t prn = 1; prn <= 32; ++prn)
        requests.push_back({2, prn});
    requests.push_back({4, 0});
    requests.push_back({5, 0});
    for (const auto& [type, prn] : requests) {
        const auto reply = sim.exchange({0x38, 0x01, type, prn});
        ASSERT_EQ(reply.size(), 1u);
        const auto& b = reply[0].payload;
        EXPECT_EQ((std::vector<uint8_t>{b[0], b[1], b[2]}), (std::vector<uint8_t>{2, type, prn}));
        EXPECT_EQ(b.size(), 4u + b[3]);
        EXPECT_LE(b[3], 95);
    }
}

TEST(Faults, DropEveryNthReply)
{
    ReceiverOptions options = SimLine::normalOptions();
    options.faults.dropEveryNthReply = 2;
    SimLine sim(options);
    int answered = 0;
    // Each exchange adds one packet or none, so dropping every second of six replies leaves three.
    for (int i = 0; i < 6; ++i)
        answered += int(sim.exchange({0x35}).size());
    EXPECT_EQ(answered, 3);
}

TEST(Faults, SplitFramesStillAssembleAcrossReads)
{
    ReceiverOptions options = SimLine::normalOptions();
    options.faults.splitFrames = true;
    SimLine sim(options);
    sim.send({0x26});
    const int waiting = sim.device->bytesWaiting();
    uint8_t buffer[512];
    // One read hands over less than is waiting, which shows that the fault is at work before the
    // assembler is put to the test.
    EXPECT_LT(sim.device->read(buffer, sizeof buffer), waiting);
    // Throws away the rest of the health answer, so that neither a half frame nor its second
    // packet mixes with the tracking reports.
    sim.device->purge();
    const auto packets = sim.exchange({0x3C, 0x00});
    EXPECT_GE(packets.size(), 4u);
    for (const auto& p : packets)
        EXPECT_EQ(p.payload.size(), 24u);
}

TEST(Faults, GarbageBetweenFramesIsDroppedByTheAssembler)
{
    ReceiverOptions options = SimLine::normalOptions();
    options.faults.garbageBetweenFrames = true;
    SimLine sim(options);
    sim.send({0x35});
    const auto bytes = rawBytes(sim);
    ASSERT_GT(bytes.size(), 2u);
    // The garbage comes even before the first frame, where a frame would start with DLE.
    EXPECT_NE(bytes[0], DLE);
    const auto packets = sim.exchange({0x35});
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(packets[0].payload, (std::vector<uint8_t>{0x02, 0x02, 0x00, 0x00}));
}

TEST(Faults, ShortPayloadsRejectedTimeAndNoAlmanac)
{
    ReceiverOptions options = SimLine::normalOptions();
    options.faults.shortPayloads = true;
    options.faults.rejectInitialTime = true;
    options.faults.ignoreAlmanac = true;
    SimLine sim(options);
    const auto time = sim.exchange({0x21});
    ASSERT_EQ(time.size(), 1u);
    // The same answer has ten bytes without the fault.
    EXPECT_EQ(time[0].payload.size(), 5u);
    EXPECT_TRUE(sim.exchange({0x38, 0x01, 0x03, 0x00}).empty());

    // Faults can be changed while the receiver runs. This one goes off so that the one-byte 0x4E
    // answer below can arrive whole.
    sim.receiver().faults().shortPayloads = false;
    sim.exchange({0x25});
    sim.runFor(2.5);
    const auto accepted = sim.exchange({0x2E, 0x47, 0x13, 0x1C, 0x00, 0x08, 0xFF});
    ASSERT_EQ(accepted.size(), 1u);
    EXPECT_EQ(accepted[0].payload[0], 'N');
}

} // namespace

// With line timing each byte takes its time at the program's rate: a command
// reaches the receiver when its last byte is in, and the answer comes in byte
// by byte after that.
TEST(LineTiming, CommandAndAnswerTakeTheirBytesTime)
{
    ReceiverOptions options = SimLine::normalOptions();
    options.lineTiming = true;
    SimLine sim(options);
    LineSettings line; // 9600-8-N-1: ten bits a byte
    sim.device->setLine(line);
    // A start bit, eight data bits and a stop bit make ten, so a byte takes about 1.04 ms.
    const double byteTime = 10.0 / 9600.0;
    const double sent = sim.clock->now();

    sim.send({0x38, 0x01, 0x03, 0x00}); // seven bytes on the wire
    // Waiting returns as the answer's first byte comes in, not on a fixed step.
    EXPECT_TRUE(sim.device->waitForData(1000));
    // Seven byte times for the command, with DLE before it and DLE ETX behind, and one for the
    // first byte of the answer: about 8.3 ms.
    EXPECT_NEAR(sim.clock->now() - sent, 8 * byteTime, 1e-5);
    EXPECT_EQ(sim.device->bytesWaiting(), 1);
    sim.clock->advance(2.0 * byteTime);
    EXPECT_EQ(sim.device->bytesWaiting(), 3);

    // The whole health page answer: 4 header bytes and 34 data bytes, framed.
    sim.clock->advance(60 * byteTime);
    const auto packets = sim.poll();
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(packets[0].id, 0x58);
    EXPECT_EQ(packets[0].payload.size(), 4u + 34u);
}

// The reply to a released break is on the wire from the release on: the
// program reads it 400 ms later, as its break sequence does.
TEST(LineTiming, BreakReplyComesRightAfterTheRelease)
{
    ReceiverOptions options = SimLine::normalOptions();
    options.lineTiming = true;
    SimLine sim(options);
    sim.device->setLine(LineSettings{});
    sim.device->setBreak(true);
    sim.clock->advance(0.4);
    sim.device->setBreak(false);
    sim.clock->advance(0.4);
    uint8_t buffer[512];
    // In 0.4 s a line at 9600 baud brings at most 384 bytes, which fit the buffer.
    const int n = sim.device->read(buffer, sizeof buffer);
    const std::string text(reinterpret_cast<const char*>(buffer), size_t(n));
    // Searching from position 0 only matches at the very start, so nothing may come before "PR".
    EXPECT_EQ(text.rfind("PR", 0), 0u) << text;
    EXPECT_NE(text.find(";\r\n"), std::string::npos) << text;
}
