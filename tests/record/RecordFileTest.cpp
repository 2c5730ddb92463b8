/*
 * Checks frame encoding against bytes written out by hand, then checks file writing by reading the
 * disk back through a separate stream. The file tests build their input with the same encode
 * helper, so they rest on the framing the first tests pin down. A failing call is judged by its
 * result, the open state and the error text together.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "record/RecordFile.h"
#include "record/RecordFrame.h"
#include "tests/support/TemporaryFolder.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes encode(uint8_t id, const Bytes& payload)
{
    // The encoder gets room for the largest frame and returns the length it used, to which the
    // buffer is then cut.
    Bytes frame(maxRecordFrameSize);
    frame.resize(static_cast<size_t>(encodeRecordFrame(id, payload.data(), static_cast<int>(payload.size()), frame.data())));
    return frame;
}

TEST(RecordFrame, PacketsAsTheyArrived)
{
    struct Row {
        const char* name;
        uint8_t id;
        Bytes payload;
        Bytes frame;
    };
    const Row rows[] = {
        {"health with a DLE", 0x46, {0x00, 0x10}, {0x10, 0x46, 0x00, 0x10, 0x10, 0x10, 0x03}},
        {"short 0x8F-16 as received", 0x8F, {0x16}, {0x10, 0x8F, 0x16, 0x10, 0x03}},
        {"no payload", 0x99, {}, {0x10, 0x99, 0x10, 0x03}},
        {"DLE ETX inside the payload", 0x4A, {0x10, 0x03}, {0x10, 0x4A, 0x10, 0x10, 0x03, 0x10, 0x03}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(encode(row.id, row.payload), row.frame);
    }
}

TEST(RecordFrame, FullPayloadOfDlesFits)
{
    // The worst case: each of the 512 bytes is doubled, so the frame takes 2 + 1024 + 2 = 1028
    // bytes, exactly the maximum.
    const Bytes payload(512, 0x10);
    const Bytes frame = encode(0x5C, payload);
    EXPECT_EQ(frame.size(), static_cast<size_t>(maxRecordFrameSize));
    EXPECT_EQ(frame[frame.size() - 2], 0x10);
    EXPECT_EQ(frame.back(), 0x03);
}

Bytes contents(const std::filesystem::path& name)
{
    std::ifstream file(name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

TEST(RecordFile, EmptiesAnExistingFileAndAppendsWholeFrames)
{
    TemporaryFolder dir;
    const std::filesystem::path name = dir / "r.rnb";
    std::ofstream(name, std::ios::binary) << "old contents";
    // The twelve old bytes must be there first, or finding frame a alone later would not show that
    // open emptied the file.
    ASSERT_EQ(contents(name).size(), 12u);
    RecordFile file;
    ASSERT_TRUE(file.open(name));
    const Bytes a = encode(0x46, {0x00, 0x10});
    const Bytes b = encode(0x4B, {0x5A, 0x00, 0x01});
    ASSERT_TRUE(file.write(a.data(), static_cast<int>(a.size())));
    // On the disk at once, not when the file is closed.
    EXPECT_EQ(contents(name), a);
    ASSERT_TRUE(file.write(b.data(), static_cast<int>(b.size())));
    file.close();
    Bytes both = a;
    both.insert(both.end(), b.begin(), b.end());
    EXPECT_EQ(contents(name), both);
}

TEST(RecordFile, FailuresSayWhy)
{
    TemporaryFolder dir;
    RecordFile file;
    EXPECT_FALSE(file.open(dir / "missing/r.rnb"));
    EXPECT_FALSE(file.isOpen());
    EXPECT_EQ(file.error(), "No such file or directory");

    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full here";
    ASSERT_TRUE(file.open("/dev/full"));
    // /dev/full opens normally and refuses the write, so this reaches the write failure, after
    // which the file must be closed as well.
    const Bytes a = encode(0x46, {0x00, 0x00});
    EXPECT_FALSE(file.write(a.data(), static_cast<int>(a.size())));
    EXPECT_FALSE(file.isOpen());
    EXPECT_EQ(file.error(), "No space left on device");
}

} // namespace
