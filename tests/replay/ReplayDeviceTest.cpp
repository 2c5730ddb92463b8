#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "replay/ReplayDevice.h"
#include "tests/replay/ReplayStream.h"

namespace {

class ReplayDeviceTest : public testing::Test {
protected:
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("skyvane-replay-" + std::to_string(::getpid()));
    std::shared_ptr<VirtualReplayClock> clock = std::make_shared<VirtualReplayClock>();
    ReplayStream stream;

    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::filesystem::path write(const std::vector<uint8_t>& bytes, const char* name = "r.rnb")
    {
        const auto path = dir / name;
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path;
    }
    std::unique_ptr<ReplayDevice> opened(double speed)
    {
        auto device = std::make_unique<ReplayDevice>(write(stream.bytes), speed, clock);
        std::string error;
        EXPECT_TRUE(device->open(error)) << error;
        return device;
    }
    // What a poll would take now.
    std::vector<uint8_t> poll(ReplayDevice& d)
    {
        std::vector<uint8_t> got(8192);
        const int waiting = d.bytesWaiting();
        got.resize(size_t(waiting > 0 ? d.read(got.data(), int(got.size())) : 0));
        return got;
    }
    // When the stream's first frame is due.
    double firstDue() const { return planOf(stream.bytes).marks.at(0).due; }
    // One frame's bytes: [from, to) of the stream.
    std::vector<uint8_t> bytes(uint64_t from, uint64_t to) const
    {
        return {stream.bytes.begin() + long(from), stream.bytes.begin() + long(to)};
    }
};

TEST_F(ReplayDeviceTest, NothingComesInBeforeTheFirstPollSoTheBreakReadLosesNothing)
{
    stream.gpsTime(100).other().gpsTime(101);
    auto d = opened(0);
    // Start-up as the link does it: settings, purge, break, and the reply read
    // straight from the device without asking what waits.
    EXPECT_TRUE(d->setQueueSizes(4096, 4096));
    d->purge();
    EXPECT_TRUE(d->setLine(LineSettings{38400, 7, Parity::Odd, StopBits::Two}));
    EXPECT_TRUE(d->setBreak(true));
    EXPECT_TRUE(d->setBreak(false));
    clock->advance(5);
    uint8_t buffer[8192];
    EXPECT_EQ(d->read(buffer, sizeof buffer), 0);
    EXPECT_FALSE(d->started());
    // Commands go nowhere and take nothing from the file.
    const uint8_t query[] = {0x10, 0x21, 0x10, 0x03};
    EXPECT_TRUE(d->write(query, 4));
    EXPECT_TRUE(d->flush());

    EXPECT_EQ(poll(*d), stream.bytes);
    EXPECT_TRUE(d->started());
    EXPECT_TRUE(d->finished());
    EXPECT_EQ(d->percentDone(), 100);
}

TEST_F(ReplayDeviceTest, BytesComeAtTheReceiversPaceTimesTheSpeed)
{
    stream.gpsTime(100).gpsTime(101).gpsTime(102).gpsTime(103);
    for (double speed : {1.0, 2.0, 0.5}) {
        SCOPED_TRACE(speed);
        auto d = opened(speed);
        const double t0 = firstDue(); // the first frame's line time
        EXPECT_TRUE(poll(*d).empty()); // the replay starts with this poll
        clock->advance(t0 / speed);
        EXPECT_EQ(poll(*d), bytes(0, stream.ends[0]));
        clock->advance(0.99 / speed);
        EXPECT_TRUE(poll(*d).empty());
        EXPECT_EQ(d->percentDone(), int(stream.ends[0] * 100 / stream.bytes.size()));
        clock->advance(0.02 / speed);
        EXPECT_EQ(poll(*d), bytes(stream.ends[0], stream.ends[1]));
        // A poll that comes late takes everything that fell due meanwhile.
        clock->advance(2.0 / speed);
        EXPECT_EQ(poll(*d), bytes(stream.ends[1], stream.ends[3]));
        EXPECT_TRUE(d->finished());
        clock->advance(60);
        EXPECT_TRUE(poll(*d).empty());
    }
}

TEST_F(ReplayDeviceTest, SpeedZeroGivesWhatEachReadHolds)
{
    for (int i = 0; i < 400; ++i)
        stream.gpsTime(100 + i).other(30);
    ASSERT_GT(stream.bytes.size(), 8192u * 2);
    auto d = opened(0);
    std::vector<uint8_t> all;
    int polls = 0;
    while (!d->finished()) {
        const auto got = poll(*d);
        ASSERT_LE(got.size(), 8192u);
        all.insert(all.end(), got.begin(), got.end());
        ++polls;
    }
    EXPECT_EQ(all, stream.bytes);
    EXPECT_EQ(polls, int((stream.bytes.size() + 8191) / 8192));
}

TEST_F(ReplayDeviceTest, PauseHoldsTheReplayWhereItStands)
{
    stream.gpsTime(100).gpsTime(101).gpsTime(102);
    auto d = opened(1);
    poll(*d);
    clock->advance(firstDue() + 0.5);
    EXPECT_EQ(poll(*d).size(), stream.ends[0]);
    d->setPaused(true);
    EXPECT_TRUE(d->paused());
    clock->advance(30);
    EXPECT_TRUE(poll(*d).empty());
    // The wait of a transfer while paused lasts its whole time.
    EXPECT_FALSE(d->waitForData(700));
    d->setPaused(false);
    EXPECT_TRUE(poll(*d).empty());
    // Half a second was left to the next frame when it paused.
    clock->advance(0.49);
    EXPECT_TRUE(poll(*d).empty());
    clock->advance(0.02);
    EXPECT_EQ(poll(*d), bytes(stream.ends[0], stream.ends[1]));
}

TEST_F(ReplayDeviceTest, WaitForDataSleepsUntilTheNextBytesFallDue)
{
    stream.gpsTime(100).gpsTime(101);
    auto d = opened(2);
    poll(*d);
    const double start = clock->now();
    EXPECT_TRUE(d->waitForData(5000));
    EXPECT_NEAR(clock->now() - start, firstDue() / 2, 1e-9);
    EXPECT_EQ(poll(*d).size(), stream.ends[0]);
    EXPECT_FALSE(d->waitForData(100));
    EXPECT_NEAR(clock->now() - start, firstDue() / 2 + 0.1, 1e-9);
    EXPECT_TRUE(d->waitForData(5000));
    EXPECT_EQ(poll(*d), bytes(stream.ends[0], stream.ends[1]));
    // At the end a wait lasts its whole time and finds nothing.
    EXPECT_FALSE(d->waitForData(300));
}

// Refused when opened, with the system's reason. A FIFO or a device is no
// file to replay: opening a FIFO would block until a writer came, and a
// device may never end. They are refused before they are opened; should one
// be opened after all, the alarm ends the test rather than let it hang.
TEST_F(ReplayDeviceTest, FilesThatCannotBeReadSayWhy)
{
    struct Row {
        const char* name;
        std::filesystem::path path;
        std::string reason;
    };
    const auto unreadable = write({0x10, 0x41, 0x10, 0x03}, "unreadable.rnb");
    std::filesystem::permissions(unreadable, std::filesystem::perms::none);
    const bool root = ::geteuid() == 0; // root reads it all the same
    const auto fifo = dir / "fifo.rnb";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0) << std::strerror(errno);
    const Row rows[] = {
        {"missing", dir / "missing.rnb", std::strerror(ENOENT)},
        {"a folder", dir, std::strerror(EISDIR)},
        {"unreadable", unreadable, root ? std::string() : std::strerror(EACCES)},
        {"a FIFO", fifo, "Is a FIFO, not a regular file"},
        {"an endless device", "/dev/zero", "Is a character device, not a regular file"},
    };
    ::alarm(10);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ReplayDevice d(row.path, 1, clock);
        std::string error;
        if (row.reason.empty()) {
            EXPECT_TRUE(d.open(error));
            continue;
        }
        EXPECT_FALSE(d.open(error));
        EXPECT_EQ(error, row.reason);
        EXPECT_FALSE(d.isOpen());
        uint8_t b[4];
        EXPECT_EQ(d.bytesWaiting(), 0);
        EXPECT_EQ(d.read(b, 4), 0);
    }
    ::alarm(0);
}

// A record file of any size is read as the replay goes: a 1 GiB sparse file
// (a few frames, then zeros: bytes outside any frame) holds little in
// memory however far it has come.
TEST_F(ReplayDeviceTest, AHugeFileIsReadAsTheReplayGoes)
{
    stream.gpsTime(100).other().gpsTime(101);
    const auto path = write(stream.bytes, "sparse.rnb");
    std::filesystem::resize_file(path, uint64_t(1) << 30);
    ReplayDevice d(path, 0, clock);
    std::string error;
    ASSERT_TRUE(d.open(error)) << error;
    EXPECT_EQ(d.size(), uint64_t(1) << 30);
    std::vector<uint8_t> got;
    uint64_t mostHeld = 0;
    for (int poll = 0; poll < 1000; ++poll) {
        std::vector<uint8_t> buffer(8192);
        ASSERT_GT(d.bytesWaiting(), 0);
        const int n = d.read(buffer.data(), int(buffer.size()));
        ASSERT_EQ(n, 8192); // as much as a poll takes, every time
        got.insert(got.end(), buffer.begin(), buffer.end());
        mostHeld = std::max(mostHeld, d.held());
    }
    EXPECT_EQ(d.delivered(), got.size());
    EXPECT_EQ(std::vector<uint8_t>(got.begin(), got.begin() + long(stream.bytes.size())), stream.bytes);
    EXPECT_EQ(std::count(got.begin() + long(stream.bytes.size()), got.end(), 0), long(got.size() - stream.bytes.size()));
    EXPECT_EQ(d.frames(), 3u);
    EXPECT_EQ(d.percentDone(), 0);
    EXPECT_FALSE(d.finished());
    EXPECT_LE(mostHeld, replayLookAhead + 256 * 1024);
}

TEST_F(ReplayDeviceTest, AnEmptyFileEndsAtOnceWithNoFrame)
{
    auto d = std::make_unique<ReplayDevice>(write({}), 1, clock);
    std::string error;
    ASSERT_TRUE(d->open(error));
    EXPECT_TRUE(poll(*d).empty());
    EXPECT_TRUE(d->finished());
    EXPECT_EQ(d->percentDone(), 100);
    EXPECT_EQ(d->frames(), 0u);
}

} // namespace

// A seek hands over the file up to a piece's end at once, and the link reads
// on from the next byte: together they are the file, nothing lost or twice,
// wherever the seek lands (before the first byte, inside a frame, in
// garbage, at and past the end). Then the pace goes on from that piece's
// time, and a pause taken before stays.
TEST_F(ReplayDeviceTest, SeekHandsOverThePrefixAndReadsOnFromTheSeam)
{
    stream.garbage(7);
    for (int i = 0; i < 30; ++i)
        stream.llaFix(2000 + i).other(40);
    stream.garbage(3000);
    for (int i = 30; i < 40; ++i)
        stream.llaFix(2000 + i).other(40);
    const uint64_t size = stream.bytes.size();
    const uint64_t midFrame = stream.ends[20] - 9;
    const WholePlan plan = planOf(stream.bytes);
    struct Row {
        const char* name;
        uint64_t target;
        bool paused;
    };
    const Row rows[] = {
        {"start", 0, false},      {"inside a frame", midFrame, false}, {"at a frame's end", stream.ends[41], true},
        {"in garbage", stream.ends[59] + 1500, false}, {"end", size, false}, {"past the end", size + 100, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto d = opened(1);
        poll(*d); // started: the first pieces are in
        clock->advance(3);
        std::vector<uint8_t> all = poll(*d);
        if (row.paused)
            d->setPaused(true);
        all.clear();
        double lastDue = -1;
        const uint64_t at = d->seek(row.target, [&](const uint8_t* b, std::size_t n, double due) {
            all.insert(all.end(), b, b + n);
            EXPECT_GE(due, lastDue);
            lastDue = due;
        });
        EXPECT_EQ(at, all.size());
        EXPECT_LE(at, std::min(row.target, size));
        // The seam is the end of a piece of the plan: nothing later fits before the target.
        const auto next = std::find_if(plan.marks.begin(), plan.marks.end(), [&](const ReplayMark& m) { return m.end > at; });
        if (at > 0) {
            EXPECT_TRUE(std::any_of(plan.marks.begin(), plan.marks.end(), [&](const ReplayMark& m) { return m.end == at; }));
            EXPECT_EQ(d->secondsAt(at), lastDue);
        }
        if (next != plan.marks.end()) {
            EXPECT_GT(next->end, std::min(row.target, size));
        }
        EXPECT_EQ(d->delivered(), at);
        EXPECT_EQ(d->paused(), row.paused);
        EXPECT_EQ(d->finished(), at == size);
        // Paused, nothing more comes however long it stands.
        if (row.paused) {
            clock->advance(100);
            EXPECT_TRUE(poll(*d).empty());
            d->setPaused(false);
        }
        // The next frame comes when its time has come, counted from the seam's.
        if (next != plan.marks.end() && at > 0 && next->due - lastDue > 0.5) {
            clock->advance((next->due - lastDue) / 2);
            EXPECT_TRUE(poll(*d).empty()) << at << " " << lastDue << " " << next->end << " " << next->due;
        }
        for (int i = 0; i < 200 && !d->finished(); ++i) {
            clock->advance(1);
            const std::vector<uint8_t> got = poll(*d);
            all.insert(all.end(), got.begin(), got.end());
        }
        EXPECT_EQ(all.size(), stream.bytes.size());
        EXPECT_EQ(all, stream.bytes);
    }
    // Before the first poll the line stays silent for the break sequence;
    // the replay goes on from the seam when the link first asks.
    auto d = opened(1);
    std::vector<uint8_t> all;
    const uint64_t at = d->seek(stream.ends[41], [&](const uint8_t* b, std::size_t n, double) { all.insert(all.end(), b, b + n); });
    clock->advance(30);
    uint8_t buffer[8192];
    EXPECT_EQ(d->read(buffer, sizeof buffer), 0);
    EXPECT_FALSE(d->started());
    EXPECT_EQ(d->bytesWaiting(), 0); // the next frame is a second of the file on
    clock->advance(1.1);
    const std::vector<uint8_t> next = poll(*d);
    EXPECT_EQ(next, bytes(at, stream.ends[43]));
}

// A new speed takes over where the replay stands: what is due at the old
// speed and not yet read goes at the new, with no burst and no stall.
TEST_F(ReplayDeviceTest, ANewSpeedGoesOnFromWhereTheReplayStands)
{
    for (int i = 0; i < 600; ++i)
        stream.llaFix(1000 + i).other(60);
    struct Row {
        const char* name;
        double from, to;
    };
    const Row rows[] = {{"faster", 1, 10}, {"slower", 2, 0.5}, {"from the fastest", 0, 1}, {"to the fastest", 1, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto d = opened(row.from);
        poll(*d);
        clock->advance(row.from > 0 ? 20 / row.from : 0.2);
        poll(*d);
        const double at = d->secondsAt(d->delivered());
        d->setSpeed(row.to);
        EXPECT_EQ(d->speed(), row.to);
        clock->advance(4);
        poll(*d);
        const double later = d->secondsAt(d->delivered());
        if (row.to > 0)
            EXPECT_NEAR(later - at, 4 * row.to, 1.01);
        else
            EXPECT_GT(later - at, 40); // 64 kB held ready at a time: a minute of the file
    }
}

// As fast as it goes, a pause holds too: nothing comes after the frame in
// hand until resumed, and then the rest of the file, nothing lost.
TEST_F(ReplayDeviceTest, PausedAtFullSpeedNothingMoreComes)
{
    for (int i = 0; i < 3000; ++i)
        stream.llaFix(1000 + i).other(60);
    auto d = opened(0);
    std::vector<uint8_t> all = poll(*d);
    ASSERT_FALSE(all.empty());
    d->setPaused(true);
    // The rest of the frame in hand, and then nothing.
    const std::vector<uint8_t> rest = poll(*d);
    all.insert(all.end(), rest.begin(), rest.end());
    EXPECT_TRUE(std::find(stream.ends.begin(), stream.ends.end(), all.size()) != stream.ends.end());
    for (int i = 0; i < 10; ++i) {
        clock->advance(1);
        EXPECT_TRUE(poll(*d).empty());
    }
    d->setPaused(false);
    while (!d->finished()) {
        const std::vector<uint8_t> got = poll(*d);
        ASSERT_FALSE(got.empty());
        all.insert(all.end(), got.begin(), got.end());
    }
    EXPECT_EQ(all, stream.bytes);
}
