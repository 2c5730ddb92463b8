/*
 * Tests the DLE/ETX framing in both directions over an in-memory serial device. For receiving,
 * Link queues raw bytes on the device, runs pollPort and collects the packets delivered; the table
 * of streams is run in one read and again split in two at each position. For sending, sendPacket
 * writes to the same kind of device and the recorded bytes are compared. The last test joins the
 * two by feeding a sent frame to a second Link.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/TestSerialDevice.h"
#include "protocol/Framing.h"
#include "tests/support/DeliveredPacket.h"

namespace {

// A port with an open test device behind it. The port owns the device; the raw pointer is kept so
// that tests can queue and inspect bytes, and is valid only while the port holds that handle.
struct Link {
    std::unique_ptr<SerialPort> port = std::make_unique<SerialPort>();
    TestSerialDevice* device = nullptr;

    Link()
    {
        auto d = std::make_unique<TestSerialDevice>();
        device = d.get();
        std::string error;
        d->open(error);
        port->handle = std::move(d);
    }

    std::vector<Packet> poll()
    {
        std::vector<Packet> got;
        pollPort(*port, [&](const ReportPacket& r) {
            // Copies the payload inside the callback, so the collected packets do not depend on
            // the pointer staying valid afterwards.
            got.push_back({r.id, Bytes(r.payload, r.payload + r.length)});
        });
        return got;
    }

    // Feeds the stream in reads of the given sizes, then whatever is left.
    std::vector<Packet> feed(const Bytes& stream, std::vector<size_t> cuts = {})
    {
        std::vector<Packet> got;
        size_t at = 0;
        cuts.push_back(stream.size());
        // A cut is an offset into the stream, so cuts must ascend and stay within its size. With 8
        // bytes and a cut at 3, the reads are bytes 0 to 2 and 3 to 7; with no cuts the stream
        // arrives in one read.
        for (size_t cut : cuts) {
            device->queueRead(Bytes(stream.begin() + at, stream.begin() + cut));
            at = cut;
            auto part = poll();
            got.insert(got.end(), part.begin(), part.end());
        }
        return got;
    }
};

Bytes repeat(uint8_t b, size_t n) { return Bytes(n, b); }
Bytes cat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const auto& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

struct AssemblerCase {
    const char* name;
    Bytes stream;
    std::vector<Packet> expected;
};

// After a DLE (0x10) the next byte decides: ETX (0x03) ends the packet, a second DLE is one data
// byte, and another value starts a new packet with that id. So 10 3C 10 10 10 03 is id 3C, one
// data byte 10, then the end.
const AssemblerCase assemblerCases[] = {
    {"PlainFrame", {0x10, 0x41, 1, 2, 3, 0x10, 0x03}, {{0x41, {1, 2, 3}}}},
    {"EmptyPayload", {0x10, 0x1F, 0x10, 0x03}, {{0x1F, {}}}},
    {"DoubledDleIsOneDataByte", {0x10, 0x3C, 0x10, 0x10, 0x10, 0x03}, {{0x3C, {0x10}}}},
    {"EscapedDleEtxInsidePayload", {0x10, 0x5C, 0x10, 0x10, 0x03, 0x10, 0x03}, {{0x5C, {0x10, 0x03}}}},
    {"TwoFramesInOrder",
     {0x10, 0x46, 0x00, 0x01, 0x10, 0x03, 0x10, 0x4B, 0x5A, 0x00, 0x00, 0x10, 0x03},
     {{0x46, {0x00, 0x01}}, {0x4B, {0x5A, 0x00, 0x00}}}},
    {"CutOffFrameIsDroppedByNextId",
     cat({{0x10, 0x41, 1, 2, 3}, {0x10, 0x42, 9, 8, 0x10, 0x03}}),
     {{0x42, {9, 8}}}},
    {"BytesBetweenFramesAreDiscardedByNextId",
     {0x10, 0x46, 7, 0x10, 0x03, 0xAA, 0xBB, 0x10, 0x82, 4, 0x10, 0x03},
     {{0x46, {7}}, {0x82, {4}}}},
    // Bytes ended by DLE ETX with no DLE and id of their own are no packet:
    // not one under the previous packet's id, nor under id 0.
    {"DleEtxWithoutIdPairIsNoPacket", {0x10, 0x46, 7, 0x10, 0x03, 0xAA, 0xBB, 0x10, 0x03}, {{0x46, {7}}}},
    {"DleEtxBeforeAnyFrameIsNoPacket", {0x55, 0x10, 0x03}, {}},
    // A time report, then the same bytes with their DLE and id lost on the
    // line: not a second report of week 2000.
    {"FrameWhoseStartWasLostIsNoPacket",
     {0x10, 0x41, 0x42, 0xC8, 0x00, 0x00, 0x07, 0xD0, 0x41, 0x50, 0x00, 0x00, 0x10, 0x03,
      0x42, 0xC8, 0x00, 0x00, 0x07, 0xD0, 0x41, 0x50, 0x00, 0x00, 0x10, 0x03},
     {{0x41, {0x42, 0xC8, 0x00, 0x00, 0x07, 0xD0, 0x41, 0x50, 0x00, 0x00}}}},
    {"FrameAfterALostStartIsWhole",
     {0x10, 0x46, 7, 0x10, 0x03, 0x42, 0x10, 0x10, 0x10, 0x03, 0x10, 0x4B, 0x5A, 0x10, 0x03},
     {{0x46, {7}}, {0x4B, {0x5A}}}},
    // An overrun loses the whole frame, its end included.
    {"OverrunLosesTheWholeFrame", cat({{0x10, 0x41}, repeat(0x22, 600), {0x10, 0x03}}), {}},
    {"FrameAfterOverrunIsWhole",
     cat({{0x10, 0x41}, repeat(0x22, 600), {0x10, 0x42, 5, 0x10, 0x03}}),
     {{0x42, {5}}}},
    {"PayloadOf511IsDelivered",
     cat({{0x10, 0x58}, repeat(0x01, 511), {0x10, 0x03}}),
     {{0x58, repeat(0x01, 511)}}},
    // The guard looks at every byte, the closing DLE included.
    {"PayloadOf512IsLostAtItsEnd", cat({{0x10, 0x58}, repeat(0x01, 512), {0x10, 0x03}}), {}},
};

void PrintTo(const AssemblerCase& c, std::ostream* os) { *os << c.name; }

class Assembler : public testing::TestWithParam<AssemblerCase> {};

TEST_P(Assembler, DeliversPacketsInOneRead)
{
    Link link;
    EXPECT_EQ(link.feed(GetParam().stream), GetParam().expected);
}

TEST_P(Assembler, DeliversTheSamePacketsWhenSplitAtEveryByte)
{
    const auto& c = GetParam();
    // The assembler must carry its state from one read to the next. In the six bytes of
    // DoubledDleIsOneDataByte, cut 3 parts the doubled DLE and cut 5 parts the closing DLE from
    // its ETX. A new Link for each cut keeps one split from affecting the next.
    for (size_t cut = 1; cut < c.stream.size(); ++cut) {
        Link link;
        EXPECT_EQ(link.feed(c.stream, {cut}), c.expected) << "split at " << cut;
    }
}

INSTANTIATE_TEST_SUITE_P(Streams, Assembler, testing::ValuesIn(assemblerCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Assembler, NoReadWhenNothingWaits)
{
    Link link;
    // A marker byte: it must survive, as a poll with nothing waiting may not touch the read
    // buffer.
    link.port->readBuffer[0] = 0x77;
    EXPECT_TRUE(link.poll().empty());
    EXPECT_EQ(link.port->bytesRemaining, 0u);
    EXPECT_EQ(link.port->readBuffer[0], 0x77);
}

TEST(Assembler, ShortPacketLeavesEarlierBytesInPayloadBuffer)
{
    Link link;
    // The first packet leaves 1 2 3 4 in the buffer and the second overwrites only the 1, giving 9
    // 2 3 4. Bytes past packetLength are therefore stale, and a reader has to go by the length.
    link.feed({0x10, 0x41, 1, 2, 3, 4, 0x10, 0x03, 0x10, 0x41, 9, 0x10, 0x03});
    EXPECT_EQ(link.port->assembler.packetLength, 1);
    EXPECT_EQ(link.port->assembler.payload[0], 9);
    EXPECT_EQ(link.port->assembler.payload[1], 2);
}

class Sending : public testing::Test {
protected:
    Link link;
    int lampCalls = 0;
    static Sending* current;

    void SetUp() override
    {
        current = this;
        link.port->flags.txEnabled = 1;
        // The callback captures nothing and reaches the counter through the static current, which
        // SetUp points at the running test before anything is sent.
        link.port->txActivity = [](const uint8_t*, int32_t) { ++current->lampCalls; };
    }
};
Sending* Sending::current = nullptr;

TEST_F(Sending, FramesAndDoublesDle)
{
    const uint8_t reset[] = {0x1E, 0x4B};
    sendPacket(2, reset, *link.port);
    const uint8_t track[] = {0x3C, 0x10};
    sendPacket(2, track, *link.port);
    // The first byte of a packet is its id, and it is doubled like the data when it is 0x10.
    const uint8_t id10[] = {0x10, 0x01};
    sendPacket(2, id10, *link.port);
    EXPECT_EQ(link.device->writes(),
              (std::vector<Bytes>{{0x10, 0x1E, 0x4B, 0x10, 0x03},
                                  {0x10, 0x3C, 0x10, 0x10, 0x10, 0x03},
                                  {0x10, 0x10, 0x10, 0x01, 0x10, 0x03}}));
    EXPECT_EQ(lampCalls, 3);
}

TEST_F(Sending, LargestPacketOfDlesFits)
{
    // The worst case for the frame's size: 254 bytes doubled make 508, and the opening DLE with
    // the closing DLE ETX brings the frame to 511.
    Bytes packet = repeat(0x10, 254);
    sendPacket(254, packet.data(), *link.port);
    ASSERT_EQ(link.device->writes().size(), 1u);
    EXPECT_EQ(link.device->writes()[0].size(), 511u);
}

TEST_F(Sending, DroppedWhileTxDisabled)
{
    // With sending disabled the packet is dropped, not held back, and the lamp callback must stay
    // silent too.
    link.port->flags.txEnabled = 0;
    const uint8_t query[] = {0x21};
    sendPacket(1, query, *link.port);
    EXPECT_TRUE(link.device->written().empty());
    EXPECT_EQ(lampCalls, 0);
}

TEST_F(Sending, NothingWrittenOnClosedPort)
{
    link.device->close();
    const uint8_t query[] = {0x21};
    sendPacket(1, query, *link.port);
    EXPECT_TRUE(link.device->written().empty());
}

TEST_F(Sending, SentFrameIsReceivedAsTheSamePacket)
{
    // On the wire this is 10 8E 15 00 10 10 10 03. The trailing data byte 10 sits right before the
    // closing DLE ETX, so the receiver has to pair the DLEs from the left to get it back.
    const uint8_t packet[] = {0x8E, 0x15, 0x00, 0x10};
    sendPacket(4, packet, *link.port);
    Link other;
    EXPECT_EQ(other.feed(link.device->written()), (std::vector<Packet>{{0x8E, {0x15, 0x00, 0x10}}}));
}

} // namespace
