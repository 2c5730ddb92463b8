/*
 * Pins down the byte order and bit patterns of the codecs by comparing them with hand-written
 * bytes. Values are read from fixed arrays, written into small buffers, and sent through both
 * directions. Where == would hide a difference, as with NaN or a signed zero, the bits are
 * compared.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "protocol/Codecs.h"

namespace {

TEST(Codecs, ReadsBigEndianValues)
{
    const uint8_t thousand[] = {0x03, 0xE8};
    // Two bytes read as unsigned: FF FF is 65535, not -1.
    const uint8_t ones[] = {0xFF, 0xFF};
    const uint8_t one[] = {0x3F, 0x80, 0x00, 0x00};
    const uint8_t minusHundred[] = {0xC2, 0xC8, 0x00, 0x00};
    const uint8_t oneDouble[] = {0x3F, 0xF0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(readBE16(thousand), 1000);
    EXPECT_EQ(readBE16(ones), 65535);
    EXPECT_EQ(readSingle(one), 1.0f);
    EXPECT_EQ(readSingle(minusHundred), -100.0f);
    EXPECT_EQ(readDouble(oneDouble), 1.0);
}

TEST(Codecs, WritesBigEndianValues)
{
    uint8_t b[4] = {};
    writeBE16(1023, b);
    EXPECT_EQ(b[0], 0x03);
    EXPECT_EQ(b[1], 0xFF);
    writeBE16(-1, b);
    EXPECT_EQ(b[0], 0xFF);
    EXPECT_EQ(b[1], 0xFF);
    // Only the low 16 bits are written: 0x12345 loses its leading 1 and leaves 23 45.
    writeBE16(0x12345, b);
    EXPECT_EQ(b[0], 0x23);
    EXPECT_EQ(b[1], 0x45);
    writeBE32(singlePattern(-1.0), b);
    const uint8_t minusOne[] = {0xBF, 0x80, 0x00, 0x00};
    EXPECT_EQ(std::memcmp(b, minusOne, 4), 0);
}

TEST(Codecs, SingleRoundTripsExactlyAfterRounding)
{
    // 1e-40 is below the smallest normal float and becomes a subnormal; -0.0 equals 0.0 under ==,
    // so only the bit comparison sees a lost sign.
    for (double v : {0.1, -123456.789, 6378137.0, 1e-40, -0.0}) {
        uint8_t b[4];
        writeBE32(singlePattern(v), b);
        EXPECT_EQ(std::bit_cast<uint32_t>(readSingle(b)), std::bit_cast<uint32_t>(static_cast<float>(v)));
    }
}

TEST(Codecs, NanAndInfinityPassThrough)
{
    const uint8_t nan[] = {0x7F, 0xC0, 0x00, 0x01};
    EXPECT_TRUE(std::isnan(readSingle(nan)));
    const uint8_t nanDouble[] = {0xFF, 0xF8, 0, 0, 0, 0, 0, 0};
    EXPECT_TRUE(std::isnan(readDouble(nanDouble)));
    uint8_t b[4];
    writeBE32(singlePattern(std::numeric_limits<double>::infinity()), b);
    EXPECT_EQ(b[0], 0x7F);
    EXPECT_EQ(b[1], 0x80);
    // Goes through the integer pattern, not a float, and must keep the NaN's low byte 01.
    writeBE32(readBE32(nan), b);
    EXPECT_EQ(std::memcmp(b, nan, 4), 0);
}

} // namespace
