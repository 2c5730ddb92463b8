#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "reports/StreamDecoder.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes cat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const auto& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

const Bytes timeFrame{0x10, 0x46, 0x00, 0x12, 0x10, 0x03};
const Bytes lostStartTime{0x10, 0x41, 0x42, 0xC8, 0x00, 0x00, 0x07, 0xD0, 0x41, 0x50, 0x00, 0x00, 0x10, 0x03};

struct StatsCase {
    const char* name;
    Bytes stream;
    uint64_t packets;
    uint64_t outside;
    uint64_t cutShort;
    uint64_t overrun;
};

const StatsCase statsCases[] = {
    {"FramesOnly", cat({timeFrame, timeFrame}), 2, 0, 0, 0},
    // The first byte is no DLE: the second byte of the stream is one byte.
    {"BytesBeforeTheFirstFrame", cat({{0xFF, 0xFF, 0xFF, 0x0A}, timeFrame}), 1, 4, 0, 0},
    {"DoubledDleBetweenFrames", cat({timeFrame, {0x10, 0x10, 0x41}, timeFrame}), 2, 3, 0, 0},
    // Garbage longer than the assembler holds is no frame.
    {"LongGarbageBetweenFrames", cat({timeFrame, Bytes(600, 0x22), timeFrame}), 2, 600, 0, 0},
    // What follows the 512th byte is still that frame's, not outside one.
    {"FrameLongerThanTheAssemblerHolds", cat({{0x10, 0x41}, Bytes(600, 0x22), timeFrame}), 1, 0, 0, 1},
    // Counted once, as an overrun: its end is not a second frame cut short.
    {"FrameOf5000BytesIsOneOverrun", cat({{0x10, 0x41}, Bytes(5000, 0x22), {0x10, 0x03}, timeFrame}), 1, 0, 0, 1},
    {"EndWithoutStart", cat({{0x01, 0x02, 0x10, 0x03}, timeFrame}), 1, 4, 1, 0},
    // A time report's frame, then the same bytes again with its DLE and id lost.
    {"StartLostAfterAFrame", cat({lostStartTime, {0x42, 0xC8, 0x00, 0x00, 0x07, 0xD0, 0x41, 0x50, 0x00, 0x00, 0x10, 0x03}}),
     1, 12, 1, 0},
    {"StartWithoutEnd", cat({timeFrame, {0x10, 0x41, 0x01}}), 1, 0, 1, 0},
    {"LoneDleAtTheEnd", cat({timeFrame, {0x10}}), 1, 1, 0, 0},
    {"LoneDleAtTheEndOfAFrame", cat({timeFrame, {0x10, 0x46, 0x00, 0x10}}), 1, 0, 1, 0},
};

void PrintTo(const StatsCase& c, std::ostream* os) { *os << c.name; }

class StreamStatsCount : public testing::TestWithParam<StatsCase> {};

TEST_P(StreamStatsCount, InOnePieceAndByteByByte)
{
    const StatsCase& c = GetParam();
    for (const std::size_t piece : {c.stream.size(), std::size_t(1)}) {
        StreamDecoder decoder;
        uint64_t handed = 0;
        for (std::size_t at = 0; at < c.stream.size(); at += piece)
            decoder.feed(c.stream.data() + at, std::min(piece, c.stream.size() - at),
                         [&](uint64_t, int, const uint8_t*, int) { ++handed; });
        decoder.finish();
        const StreamStats& s = decoder.stats();
        SCOPED_TRACE(piece == 1 ? "byte by byte" : "in one piece");
        EXPECT_EQ(handed, c.packets);
        EXPECT_EQ(s.packets, c.packets);
        EXPECT_EQ(s.bytes, c.stream.size());
        EXPECT_EQ(s.bytesOutsideFrames, c.outside);
        EXPECT_EQ(s.framesCutShort, c.cutShort);
        EXPECT_EQ(s.framesOverrun, c.overrun);
    }
}

INSTANTIATE_TEST_SUITE_P(Streams, StreamStatsCount, testing::ValuesIn(statsCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The reader works a run or a DLE pair at a time. What it hands on and
// counts must be what one byte at a time through assembleByte gives, on any
// input cut into any pieces.

// A packet as handed on, with the whole buffer behind it: reports read past
// a short packet into what earlier ones left there.
struct Handed {
    uint64_t offset;
    int id;
    int length;
    std::array<uint8_t, payloadSize> buffer;
    bool operator==(const Handed&) const = default;
};

struct Reading {
    std::vector<Handed> packets;
    StreamStats stats;
    PacketAssembler assembler;
};

// The reader's counting, one byte at a time.
Reading readByteByByte(const Bytes& stream)
{
    Reading r;
    PacketAssembler& a = r.assembler;
    StreamStats& s = r.stats;
    bool inFrame = false;
    bool overrunTail = false; // an overrun frame's bytes up to its end
    bool afterEscape = false;
    uint64_t dleAt = 0;
    uint64_t frameStart = 0;
    for (uint64_t at = 0; at < stream.size(); ++at) {
        bool overran;
        const AssembleStep step = assembleByte(a, stream[at], overran);
        if (overran) {
            ++s.framesOverrun;
            inFrame = false;
            overrunTail = true;
        }
        switch (step) {
        case AssembleStep::Stored:
            if (!inFrame && !overrunTail)
                s.bytesOutsideFrames += afterEscape ? 2 : 1;
            break;
        case AssembleStep::Escape:
            dleAt = at;
            break;
        case AssembleStep::Start:
            if (inFrame)
                ++s.framesCutShort;
            inFrame = true;
            overrunTail = false;
            frameStart = dleAt;
            break;
        case AssembleStep::Unopened:
            if (!overrunTail) {
                ++s.framesCutShort;
                s.bytesOutsideFrames += 2;
            }
            overrunTail = false;
            break;
        case AssembleStep::Complete:
            inFrame = false;
            ++s.packets;
            ++s.packetsPerId[std::size_t(a.packetId & 0xFF)];
            Handed h{frameStart, a.packetId, a.packetLength, {}};
            std::copy(a.payload, a.payload + payloadSize, h.buffer.begin());
            r.packets.push_back(h);
            break;
        }
        afterEscape = step == AssembleStep::Escape;
    }
    if (inFrame)
        ++s.framesCutShort;
    else if (a.dlePending != 0 && !overrunTail)
        ++s.bytesOutsideFrames;
    s.bytes = stream.size();
    return r;
}

// The stream in pieces of the given sizes, the last size repeated. Each
// piece is a block of its own, so a read past its end is caught by the
// address sanitizer.
Reading readInPieces(const Bytes& stream, const std::vector<std::size_t>& sizes)
{
    Reading r;
    StreamDecoder decoder;
    std::size_t next = 0;
    for (std::size_t at = 0; at < stream.size();) {
        const std::size_t n = std::min(sizes[std::min(next++, sizes.size() - 1)], stream.size() - at);
        const auto piece = std::make_unique<uint8_t[]>(n);
        std::copy_n(stream.begin() + std::ptrdiff_t(at), n, piece.get());
        decoder.feed(piece.get(), n, [&](uint64_t offset, int id, const uint8_t* payload, int length) {
            Handed h{offset, id, length, {}};
            std::copy(payload, payload + payloadSize, h.buffer.begin());
            r.packets.push_back(h);
        });
        at += n;
    }
    decoder.finish();
    r.stats = decoder.stats();
    r.assembler = decoder.assembler();
    return r;
}

// The first way `got` differs from `want`, or nothing.
std::string difference(const Reading& want, const Reading& got)
{
    std::ostringstream d;
    const std::size_t common = std::min(want.packets.size(), got.packets.size());
    for (std::size_t i = 0; i < common; ++i) {
        const Handed& w = want.packets[i];
        const Handed& g = got.packets[i];
        if (w == g)
            continue;
        d << "packet " << i << ": offset " << g.offset << " id " << g.id << " length " << g.length << ", not offset "
          << w.offset << " id " << w.id << " length " << w.length;
        for (std::size_t b = 0; b < w.buffer.size(); ++b)
            if (w.buffer[b] != g.buffer[b])
                return d.str() + ", buffer differs first at " + std::to_string(b);
        return d.str();
    }
    if (want.packets.size() != got.packets.size()) {
        d << got.packets.size() << " packets, not " << want.packets.size();
        return d.str();
    }
    const StreamStats& w = want.stats;
    const StreamStats& g = got.stats;
    const std::pair<const char*, std::pair<uint64_t, uint64_t>> counts[] = {
        {"bytes", {w.bytes, g.bytes}},
        {"packets", {w.packets, g.packets}},
        {"bytes outside frames", {w.bytesOutsideFrames, g.bytesOutsideFrames}},
        {"frames cut short", {w.framesCutShort, g.framesCutShort}},
        {"frames overrun", {w.framesOverrun, g.framesOverrun}},
    };
    for (const auto& [name, values] : counts)
        if (values.first != values.second)
            return std::string(name) + " " + std::to_string(values.second) + ", not " + std::to_string(values.first);
    if (w.packetsPerId != g.packetsPerId)
        return "packets per id differ";
    const PacketAssembler& wa = want.assembler;
    const PacketAssembler& ga = got.assembler;
    if (wa.assembleLength != ga.assembleLength || wa.packetLength != ga.packetLength || wa.dlePending != ga.dlePending
        || wa.packetId != ga.packetId || wa.inFrame != ga.inFrame || !std::equal(wa.payload, wa.payload + payloadSize, ga.payload))
        return "the assembler is left in another state";
    return {};
}

// In one piece, in pieces of every size up to `largest`, and in pieces of
// random sizes.
void expectSameAsByteByByte(const Bytes& stream, std::size_t largest, uint32_t seed)
{
    const Reading want = readByteByByte(stream);
    ASSERT_EQ(difference(want, readInPieces(stream, {stream.size() + 1})), "") << "in one piece";
    for (std::size_t size = 1; size <= std::min(largest, stream.size()); ++size)
        ASSERT_EQ(difference(want, readInPieces(stream, {size})), "") << "in pieces of " << size;
    std::mt19937 random(seed);
    for (int round = 0; round < 20; ++round) {
        std::vector<std::size_t> sizes;
        for (std::size_t total = 0; total < stream.size();)
            total += sizes.emplace_back(std::uniform_int_distribution<std::size_t>(1, 40)(random));
        ASSERT_EQ(difference(want, readInPieces(stream, sizes)), "") << "in random pieces, round " << round;
    }
}

Bytes frame(uint8_t id, const Bytes& payload)
{
    Bytes f{DLE, id};
    for (const uint8_t b : payload) {
        f.push_back(b);
        if (b == DLE)
            f.push_back(DLE);
    }
    f.push_back(DLE);
    f.push_back(ETX);
    return f;
}

Bytes plain(std::size_t n, uint8_t first = 0x20)
{
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i)
        b[i] = uint8_t(first + i % 0x60);
    return b;
}

struct DamageCase {
    const char* name;
    Bytes stream;
};

// Where the pairs and the runs meet a full buffer, the end of a piece or a
// sixteen-byte block.
const DamageCase damageCases[] = {
    {"LoneDleAtTheEnd", cat({frame(0x46, {1, 2}), {DLE}})},
    {"LoneDlesBetweenFrames", cat({frame(0x46, {1}), {DLE, 0x41, DLE}, frame(0x47, {DLE}), {DLE}})},
    {"OddAndEvenRunsOfDle", cat({Bytes(6, DLE), frame(0x41, Bytes(5, DLE)), Bytes(7, DLE), {0x41}, Bytes(9, DLE), {ETX}, Bytes(3, DLE), frame(0x42, {})})},
    {"DoubledDlesOutsideFrames", cat({{DLE, DLE, 0x55, DLE, DLE}, frame(0x41, {}), {DLE, DLE}})},
    {"EndsWithoutStarts", cat({{DLE, ETX, 0x01, DLE, ETX}, frame(0x41, {3}), {DLE, ETX, DLE, ETX}})},
    {"StartsWithoutEnds", cat({{DLE, 0x41, 1, DLE, 0x42, DLE, DLE, DLE, 0x43}, frame(0x44, {4}), {DLE, 0x45, 5}})},
    {"PayloadOf511Then512", cat({frame(0x58, plain(511)), frame(0x59, plain(512)), frame(0x5A, {7})})},
    // The doubled DLE is the 512th byte: the next byte, whatever it is, overruns.
    {"DoubledDleFillsTheBuffer",
     cat({{DLE, 0x41}, plain(511), {DLE, DLE, 0x33}, frame(0x42, {1}), {DLE, 0x41}, plain(511), {DLE, DLE, DLE, ETX},
          {DLE, 0x41}, plain(511), {DLE, DLE, DLE, DLE}, frame(0x43, {2})})},
    {"FullBufferThenAPair",
     cat({{DLE, 0x41}, plain(512), {DLE, ETX}, {DLE, 0x41}, plain(512), {DLE, 0x42, 9, DLE, ETX}, {DLE, 0x41}, plain(512),
          {DLE, DLE, DLE, ETX}})},
    {"OverrunsOneAfterAnother", cat({{DLE, 0x41}, plain(1700), {DLE, ETX}, frame(0x42, plain(40))})},
    {"LongGarbageWithoutFrames", cat({plain(1200), {DLE, DLE}, plain(600), {DLE, ETX}})},
    {"RunsAroundSixteen",
     cat({frame(0x41, plain(14)), frame(0x41, plain(15)), frame(0x41, plain(16)), frame(0x41, plain(17)),
          frame(0x41, cat({plain(15), {DLE}, plain(16), {DLE}, plain(17)})), frame(0x41, plain(31)), frame(0x41, plain(32)),
          frame(0x41, plain(33)), frame(0x41, cat({plain(16), {DLE}})), frame(0x41, cat({{DLE}, plain(16)}))})},
    // Short packets leave the end of longer ones in the buffer.
    {"ShortAfterLong", cat({frame(0x41, plain(100, 0x40)), frame(0x41, plain(3)), frame(0x41, plain(40, 0x30)), frame(0x41, {})})},
    {"FullBufferNearTheEnd", cat({{DLE, 0x41}, plain(500), frame(0x42, plain(20)), {DLE, 0x41}, plain(505), {DLE, ETX}})},
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class ReaderAgainstByteByByte : public testing::TestWithParam<DamageCase> {};

TEST_P(ReaderAgainstByteByByte, InEveryPieceSize)
{
    expectSameAsByteByByte(GetParam().stream, GetParam().stream.size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Streams, ReaderAgainstByteByByte, testing::ValuesIn(damageCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Bytes where DLE, ETX and an id are common, so pairs of every kind meet
// runs of every length, outside frames and in them.
TEST(ReaderAgainstByteByByte, RandomBytes)
{
    std::mt19937 random(20240611);
    for (int stream = 0; stream < 40; ++stream) {
        Bytes bytes(std::uniform_int_distribution<std::size_t>(1, 3000)(random));
        const int dleShare = std::uniform_int_distribution<int>(1, 40)(random);
        for (uint8_t& b : bytes) {
            const int roll = std::uniform_int_distribution<int>(0, 99)(random);
            b = roll < dleShare ? DLE : roll < dleShare + 5 ? ETX : uint8_t(random());
        }
        SCOPED_TRACE("stream " + std::to_string(stream));
        expectSameAsByteByByte(bytes, 600, random());
    }
}

// Frames as a receiver sends them, with payloads full of DLEs, among
// garbage, cut off, run together and longer than the buffer.
TEST(ReaderAgainstByteByByte, DamagedFrames)
{
    std::mt19937 random(7);
    const auto upTo = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n)(random); };
    for (int stream = 0; stream < 40; ++stream) {
        Bytes bytes;
        while (bytes.size() < 4000) {
            Bytes payload(upTo(9) == 0 ? 490 + upTo(40) : upTo(60));
            for (uint8_t& b : payload)
                b = upTo(5) == 0 ? DLE : uint8_t(random());
            uint8_t id = uint8_t(random());
            if (id == DLE || id == ETX)
                id = 0x8F;
            Bytes f = frame(id, payload);
            switch (upTo(9)) {
            case 0: // its end lost
                f.resize(upTo(f.size()));
                break;
            case 1: // its start lost
                f.erase(f.begin(), f.begin() + std::ptrdiff_t(upTo(f.size())));
                break;
            case 2: // garbage before it
                for (std::size_t n = upTo(30); n > 0; --n)
                    bytes.push_back(upTo(3) == 0 ? DLE : uint8_t(random()));
                break;
            default:
                break;
            }
            bytes.insert(bytes.end(), f.begin(), f.end());
        }
        SCOPED_TRACE("stream " + std::to_string(stream));
        expectSameAsByteByByte(bytes, 300, random());
    }
}

} // namespace
