/*
 * Checks the almanac file reader and writer on byte vectors held in memory, with no file on disk.
 * A table pairs file contents with the blocks they should give and the way reading should end.
 * Each row goes through readAll, which reads block after block until the result is not Ok, and
 * then through the block count on a second stream over the same bytes. The writing tests compare
 * encoded blocks byte for byte and read the largest one back.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "almanac/AlmanacFile.h"

namespace {

using Bytes = std::vector<uint8_t>;

std::istringstream fileOf(const Bytes& bytes)
{
    // Built from an iterator range, so zero bytes such as the two at the start of a file stay in
    // the string.
    return std::istringstream(std::string(bytes.begin(), bytes.end()), std::ios::binary);
}

// Either one block that was read or the way the reading ended, so a whole reading compares as one
// list.
struct ReadOutcome {
    AlmanacRead read;
    uint8_t type = 0, prn = 0;
    Bytes data;
};

ReadOutcome block(uint8_t type, uint8_t prn, const Bytes& data)
{
    return {AlmanacRead::Ok, type, prn, data};
}

// Type, PRN and data stay zero or empty, so whatever a failed read had already put in its block
// plays no part in the comparison.
ReadOutcome stop(AlmanacRead read)
{
    return {read, 0, 0, {}};
}

// Every block of a file, then how the reading ended.
std::vector<ReadOutcome> readAll(const Bytes& bytes)
{
    auto in = fileOf(bytes);
    std::vector<ReadOutcome> out;
    for (;;) {
        AlmanacFileBlock block;
        const AlmanacRead read = readAlmanacBlock(in, block);
        if (read != AlmanacRead::Ok) {
            out.push_back(stop(read));
            return out;
        }
        out.push_back({read, block.type, block.prn, Bytes(block.data, block.data + block.length)});
    }
}

bool operator==(const ReadOutcome& a, const ReadOutcome& b)
{
    return a.read == b.read && a.type == b.type && a.prn == b.prn && a.data == b.data;
}

void PrintTo(const ReadOutcome& o, std::ostream* os)
{
    *os << "{read " << int(o.read) << ", type " << int(o.type) << ", prn " << int(o.prn) << ", " << o.data.size()
        << " bytes}";
}

struct ReadCase {
    const char* name;
    Bytes file;
    std::vector<ReadOutcome> expected;
};

// Must stand before readCases: both are set up at run time in the order written, and the rows copy
// this value.
const ReadOutcome end = stop(AlmanacRead::End);

// Each expected list closes with exactly one stop, which the count check relies on. Types 1 and 2
// carry a PRN byte before the length, types 3 to 5 do not: 82 02 05 03 AA BB CC 83 is type 2, PRN
// 5, three data bytes, while 82 03 02 11 22 83 goes from the type straight to length 2.
const ReadCase readCases[] = {
    {"OnlyTheTwoZeroBytes", {0x00, 0x00}, {end}},
    {"EmptyFile", {}, {end}},
    {"AlmanacOfSatellite5", {0, 0, 0x82, 0x02, 0x05, 0x03, 0xAA, 0xBB, 0xCC, 0x83},
     {block(2, 5, {0xAA, 0xBB, 0xCC}), end}},
    {"HealthPageHasNoPrn", {0, 0, 0x82, 0x03, 0x02, 0x11, 0x22, 0x83}, {block(3, 0, {0x11, 0x22}), end}},
    {"RawAlmanacIsAccepted", {0, 0, 0x82, 0x01, 0x20, 0x01, 0x7F, 0x83}, {block(1, 32, {0x7F}), end}},
    {"LengthGovernsNotMarkers", {0, 0, 0x82, 0x04, 0x04, 0x83, 0x82, 0x83, 0x00, 0x83},
     {block(4, 0, {0x83, 0x82, 0x83, 0x00}), end}},
    {"ZeroLengthBlock", {0, 0, 0x82, 0x05, 0x00, 0x83, 0x82, 0x02, 0x01, 0x00, 0x83},
     {block(5, 0, {}), block(2, 1, {}), end}},
    {"BytesBetweenBlocksAreSkipped", {0, 0, 0x82, 0x03, 0x00, 0x83, 0x55, 0x83, 0x00, 0x82, 0x04, 0x00, 0x83},
     {block(3, 0, {}), block(4, 0, {}), end}},
    {"Prn0", {0, 0, 0x82, 0x02, 0x00, 0x01, 0xAA, 0x83}, {stop(AlmanacRead::BadPrn)}},
    {"Prn33", {0, 0, 0x82, 0x02, 0x21, 0x01, 0xAA, 0x83}, {stop(AlmanacRead::BadPrn)}},
    {"Type7", {0, 0, 0x82, 0x07, 0x00, 0x83}, {stop(AlmanacRead::BadType)}},
    {"Type0", {0, 0, 0x82, 0x00, 0x00, 0x83}, {stop(AlmanacRead::BadType)}},
    {"MissingEndMarker", {0, 0, 0x82, 0x03, 0x01, 0x11, 0x00}, {stop(AlmanacRead::BadEndMarker)}},
    {"CutAfterStartMarker", {0, 0, 0x82}, {stop(AlmanacRead::CutShort)}},
    {"CutBeforePrn", {0, 0, 0x82, 0x02}, {stop(AlmanacRead::CutShort)}},
    {"CutBeforeLength", {0, 0, 0x82, 0x02, 0x05}, {stop(AlmanacRead::CutShort)}},
    {"CutInsideData", {0, 0, 0x82, 0x02, 0x05, 0x03, 0xAA, 0xBB}, {stop(AlmanacRead::CutShort)}},
    {"CutBeforeEndMarker", {0, 0, 0x82, 0x02, 0x05, 0x03, 0xAA, 0xBB, 0xCC}, {stop(AlmanacRead::CutShort)}},
    {"GoodBlockThenBadOne", {0, 0, 0x82, 0x03, 0x00, 0x83, 0x82, 0x09},
     {block(3, 0, {}), stop(AlmanacRead::BadType)}},
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class AlmanacFileReading : public testing::TestWithParam<ReadCase> {};

TEST_P(AlmanacFileReading, GivesTheBlocksThenHowItEnded)
{
    const ReadCase& c = GetParam();
    EXPECT_EQ(readAll(c.file), c.expected);

    // The count the progress bar starts from agrees with the reading.
    auto in = fileOf(c.file);
    const AlmanacFileCount count = countAlmanacBlocks(in);
    // The closing stop is not a block: ZeroLengthBlock expects three entries and so two blocks,
    // EmptyFile one entry and so none.
    EXPECT_EQ(count.blocks, static_cast<int>(c.expected.size()) - 1);
    EXPECT_EQ(count.stoppedEarly, c.expected.back().read != AlmanacRead::End);
}

INSTANTIATE_TEST_SUITE_P(Table, AlmanacFileReading, testing::ValuesIn(readCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AlmanacFileReading, HeaderIsReadBeforeTheBody)
{
    // The upload announces a block once its header is read, even when the
    // body then turns out to be cut short.
    auto in = fileOf({0, 0, 0x82, 0x02, 0x05, 0x03, 0xAA});
    AlmanacFileBlock block;
    ASSERT_EQ(readAlmanacBlockHeader(in, block), AlmanacRead::Ok);
    EXPECT_EQ(block.type, 2);
    EXPECT_EQ(block.prn, 5);
    // The header promised three data bytes and only AA is left.
    EXPECT_EQ(readAlmanacBlockBody(in, block), AlmanacRead::CutShort);
}

TEST(AlmanacFileWriting, BlocksAsTheFileHoldsThem)
{
    struct Row {
        const char* name;
        uint8_t type, prn;
        Bytes data;
        Bytes block;
    };
    const Row rows[] = {
        {"satellite 5", 2, 5, {0xAA, 0xBB, 0xCC}, {0x82, 0x02, 0x05, 0x03, 0xAA, 0xBB, 0xCC, 0x83}},
        {"health page without PRN", 3, 0, {0x11, 0x22}, {0x82, 0x03, 0x02, 0x11, 0x22, 0x83}},
        {"ionosphere, empty", 4, 0, {}, {0x82, 0x04, 0x00, 0x83}},
        {"raw almanac with PRN", 1, 32, {0x83}, {0x82, 0x01, 0x20, 0x01, 0x83, 0x83}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        uint8_t out[maxAlmanacBlockSize];
        const int size = encodeAlmanacBlock(row.type, row.prn, static_cast<uint8_t>(row.data.size()), row.data.data(), out);
        EXPECT_EQ(Bytes(out, out + size), row.block);
    }
}

TEST(AlmanacFileWriting, LargestBlockRoundTrips)
{
    Bytes data(255);
    // Gives 255 different values, among them 0x82 at index 0, 0x83 at index 1 and zero at index
    // 130, so marker bytes inside the data are covered too.
    for (int i = 0; i < 255; ++i)
        data[static_cast<size_t>(i)] = static_cast<uint8_t>(i ^ 0x82);
    Bytes file(std::begin(almanacFileStart), std::end(almanacFileStart));
    uint8_t out[maxAlmanacBlockSize];
    const int size = encodeAlmanacBlock(2, 17, 255, data.data(), out);
    file.insert(file.end(), out, out + size);
    // The two start bytes, the data, and five bytes around it: start marker, type, PRN, length and
    // end marker.
    EXPECT_EQ(file.size(), 2u + 255 + 5);
    EXPECT_EQ(readAll(file),
              (std::vector<ReadOutcome>{block(2, 17, data), end}));
}

} // namespace
