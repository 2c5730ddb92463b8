#include <gtest/gtest.h>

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
    {"FrameLongerThanTheAssemblerHolds", cat({{0x10, 0x41}, Bytes(600, 0x22), timeFrame}), 1, 88, 0, 1},
    {"EndWithoutStart", cat({{0x01, 0x02, 0x10, 0x03}, timeFrame}), 1, 4, 1, 0},
    {"StartWithoutEnd", cat({timeFrame, {0x10, 0x41, 0x01}}), 1, 0, 1, 0},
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

} // namespace
