// A file that reaches the size the system allows, partway through a frame:
// the frame is refused and the file still ends on the frame before it.

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <sys/resource.h>

#include "record/RecordFile.h"
#include "record/RecordFrame.h"
#include "tests/record/RecordFrameReader.h"
#include "tests/support/TemporaryFolder.h"

namespace {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        // Past the limit a write fails with EFBIG instead of ending the process.
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        ok_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }
    bool ok() const { return ok_; }

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
    bool ok_ = false;
};

TEST(RecordFile, FrameCutByTheSizeLimitIsTakenOffAgain)
{
    TemporaryFolder dir;
    const std::filesystem::path name = dir / "r.rnb";
    std::vector<uint8_t> frame(maxRecordFrameSize);
    const uint8_t payload[20] = {1, 2, 3, 0x10, 5};
    frame.resize(static_cast<size_t>(encodeRecordFrame(0x4A, payload, 20, frame.data())));
    ASSERT_EQ(frame.size(), 25u);

    int written = 0;
    std::string error;
    {
        FileSizeLimit limit(110); // four frames, then ten bytes of the fifth
        ASSERT_TRUE(limit.ok());
        RecordFile file;
        ASSERT_TRUE(file.open(name));
        while (file.write(frame.data(), static_cast<int>(frame.size())))
            ++written;
        error = file.error();
    }
    EXPECT_EQ(written, 4);
    EXPECT_EQ(error, "File too large");

    std::ifstream result(name, std::ios::binary);
    const auto packets =
        readRecordFile(std::vector<uint8_t>(std::istreambuf_iterator<char>(result), std::istreambuf_iterator<char>()));
    ASSERT_TRUE(packets);
    EXPECT_EQ(packets->size(), 4u);
}

} // namespace
