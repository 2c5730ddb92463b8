// The upload on a scripted receiver: each block of the file sent and
// answered, every way a file can stop it, the health query afterwards.

#include <QProgressBar>

#include <sys/stat.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include "almanac/AlmanacUpload.h"
#include "tests/almanac/AlmanacFixture.h"
#include "tests/support/Program.h"

namespace {

// The size is tested first, so a one-byte packet such as the health query is never read past its
// end. It also lets answering() take p[2] and p[3], the type and PRN, without a check of its own.
bool isLoad(const Bytes& p)
{
    return p.size() >= 5 && p[0] == 0x38 && p[1] == 0x02;
}

// A receiver that answers every load with this status, for the block loaded.
std::function<Bytes(const Bytes&)> answering(uint8_t status)
{
    // The answer repeats the type and PRN of the load: with status 1, the load 38 02 02 05 03 AA
    // BB CC is answered by 58 01 02 05 00, framed. Packets that are no load, the health query
    // among them, get empty Bytes.
    return [status](const Bytes& p) {
        return isLoad(p) ? frame({0x58, status, p[2], p[3], 0x00}) : Bytes{};
    };
}

// One row of the table: the file's bytes, the status given to its loads, and the three results
// compared afterwards. log and sent are compared whole and in order, so an extra line or packet
// fails the case just as a missing one does.
struct UploadCase {
    const char* name;
    Bytes file;
    uint8_t status; // the receiver's answer to every load
    QStringList log;
    std::vector<Bytes> sent; // packets, the health query last
    const char* bar;         // the progress bar's text at the end
};

// GoogleTest finds this overload by the argument's type and uses it to print the parameter, so a
// failure shows the case's name instead of a dump of the struct.
void PrintTo(const UploadCase& c, std::ostream* os) { *os << c.name; }

// Builds a type 4 block as the file holds it: start marker, type, length, data, end marker, with
// no PRN byte. blockOfSize(2) is 82 04 02 5A 5A 83. n has to stay within 0 to 255, as the length
// is a single byte and would otherwise disagree with the data that follows.
Bytes blockOfSize(int n)
{
    Bytes b{0x82, 0x04, static_cast<uint8_t>(n)};
    b.insert(b.end(), static_cast<size_t>(n), 0x5A);
    b.push_back(0x83);
    return b;
}

// Builds the packet expected for blockOfSize(n): the markers are gone, and a PRN of 0 stands
// before the length although the file has none. loadOfSize(2) is 38 02 04 00 02 5A 5A.
Bytes loadOfSize(int n)
{
    Bytes p{0x38, 0x02, 0x04, 0x00, static_cast<uint8_t>(n)};
    p.insert(p.end(), static_cast<size_t>(n), 0x5A);
    return p;
}

Bytes join(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// strlen leaves out the terminating zero, so the file holds the text alone.
Bytes textBytes(const char* text)
{
    return Bytes(text, text + std::strlen(text));
}

// These three stay above uploadCases: the table copies them while it is being initialised, and
// within one source file that happens in order of definition. sv5 is the file and loadSv5 the
// packet it leads to: the two leading bytes and the markers 82 and 83 fall away, and 38 02 goes in
// front.
const Bytes health{0x26};
const Bytes loadSv5{0x38, 0x02, 0x02, 0x05, 0x03, 0xAA, 0xBB, 0xCC};
const Bytes sv5{0, 0, 0x82, 0x02, 0x05, 0x03, 0xAA, 0xBB, 0xCC, 0x83};

// Only an upload whose every block the receiver took ends "complete".
const UploadCase uploadCases[] = {
    {"Acknowledged", sv5, 1,
     {"Almanac data for SV 05...", "   Data block acknowledged", "System data load complete.", ""},
     {loadSv5, health}, "1 of 1 blocks"},
    {"RejectedAndGoesOn", {0, 0, 0x82, 0x02, 0x05, 0x03, 0xAA, 0xBB, 0xCC, 0x83, 0x82, 0x05, 0x00, 0x83}, 3,
     {"Almanac data for SV 05...", "   Data block rejected", "UTC time correction data... ",
      "   Data block rejected", "System data load failed: nothing loaded.", ""},
     {loadSv5, {0x38, 0x02, 0x05, 0x00, 0x00}, health}, "0 of 2 blocks"},
    {"OnlyBlockRefused", sv5, 3,
     {"Almanac data for SV 05...", "   Data block rejected", "System data load failed: nothing loaded.", ""},
     {loadSv5, health}, "0 of 1 blocks"},
    {"HealthPageWithoutPrn", {0, 0, 0x82, 0x03, 0x02, 0x11, 0x22, 0x83}, 1,
     {"Almanac health page, t_oa, wn_oa... ", "   Data block acknowledged", "System data load complete.", ""},
     {{0x38, 0x02, 0x03, 0x00, 0x02, 0x11, 0x22}, health}, "1 of 1 blocks"},
    {"RawAlmanac", {0, 0, 0x82, 0x01, 0x07, 0x01, 0x99, 0x83}, 1,
     {"Almanac raw for SV 07...", "   Data block acknowledged", "System data load complete.", ""},
     {{0x38, 0x02, 0x01, 0x07, 0x01, 0x99}, health}, "1 of 1 blocks"},
    {"Prn40", {0, 0, 0x82, 0x02, 0x28, 0x01, 0xAA, 0x83}, 1, {"System data load failed: nothing loaded.", ""},
     {health}, "0 of 1 blocks"},
    {"Type7", {0, 0, 0x82, 0x07, 0x01, 0xAA, 0x83}, 1,
     {"Unknown data block type! ", "System data load failed: nothing loaded.", ""}, {health}, "0 of 1 blocks"},
    {"NoEndMarker", {0, 0, 0x82, 0x02, 0x05, 0x03, 0xAA, 0xBB, 0xCC, 0x00}, 1,
     {"Almanac data for SV 05...", "End of block format error! ", "System data load failed: nothing loaded.", ""},
     {health}, "0 of 1 blocks"},
    {"CutInsideTheOnlyBlock", {0, 0, 0x82, 0x02, 0x05, 0x03, 0xAA}, 1,
     {"Almanac data for SV 05...", "System data load failed: nothing loaded.", ""}, {health}, "0 of 1 blocks"},
    {"CutInsideTheSecondBlock", {0, 0, 0x82, 0x03, 0x01, 0x11, 0x83, 0x82, 0x02, 0x05, 0x03, 0xAA}, 1,
     {"Almanac health page, t_oa, wn_oa... ", "   Data block acknowledged", "Almanac data for SV 05...",
      "System data load incomplete: 1 of 2 blocks loaded.", ""},
     {{0x38, 0x02, 0x03, 0x00, 0x01, 0x11}, health}, "1 of 2 blocks"},
    {"OnlyTwoZeroBytes", {0, 0}, 1, {"System data load failed: no almanac block in the file.", ""}, {health},
     "0 of 0 blocks"},
    {"EmptyFile", {}, 1, {"System data load failed: no almanac block in the file.", ""}, {health}, "0 of 0 blocks"},
    {"TextFile", textBytes("SV 5 almanac\r\nweek 2000, t_oa 319488\r\n"), 1,
     {"System data load failed: no almanac block in the file.", ""}, {health}, "0 of 0 blocks"},
    // 95 data bytes still fit one load; 96 do not, and that block alone is left out.
    {"BlockTooLongIsRefused", join({{0, 0}, blockOfSize(95), blockOfSize(96), {0x82, 0x05, 0x00, 0x83}}), 1,
     {"Ionosphere data... ", "   Data block acknowledged", "Ionosphere data... ",
      "   Data block not sent: 96 bytes, at most 95 fit!", "UTC time correction data... ",
      "   Data block acknowledged", "System data load incomplete: 2 of 3 blocks loaded.", ""},
     {loadOfSize(95), {0x38, 0x02, 0x05, 0x00, 0x00}, health}, "2 of 3 blocks"},
};

// WithParamInterface adds GetParam() to the program fixture without taking the place of its base
// class.
class AlmanacUpload : public AlmanacProgramTest, public testing::WithParamInterface<UploadCase> {};

TEST_P(AlmanacUpload, SendsTheBlocksAndLogsEach)
{
    const UploadCase& c = GetParam();
    writeFile(path("alm.dat"), c.file);
    // The receiver's answers and the file name are both set up before the command runs, since it
    // asks for the name and then starts sending.
    receiver->answer = answering(c.status);
    boxes.queueFileName(path("alm.dat"));

    transfer([] { trigger("InitializeUpload"); });

    EXPECT_EQ(log(), c.log);
    EXPECT_EQ(packetsSent(), c.sent);
    // The second number counts every block met in the file, the first only those acknowledged. A
    // block that is rejected, malformed or too long therefore still raises the total, as in "2 of
    // 3 blocks" for the file with the 96-byte block.
    EXPECT_EQ(control<QProgressBar>("ProgressBar_Alm")->text(), c.bar);
    EXPECT_TRUE(pollingTimer()->isActive());
}

// The case's name becomes part of the test's name, so it has to be unique in the table and made of
// letters and digits, without spaces or hyphens.
INSTANTIATE_TEST_SUITE_P(Files, AlmanacUpload, testing::ValuesIn(uploadCases),
                         [](const auto& info) { return std::string(info.param.name); });

class AlmanacUploadEnds : public AlmanacProgramTest {};

TEST_F(AlmanacUploadEnds, ReceiverThatNeverAnswersStopsTheUpload)
{
    // Two blocks without data, a health page and an ionosphere block. Two are needed to show that
    // the upload gives up at the first silence instead of trying the next one.
    writeFile(path("alm.dat"), {0, 0, 0x82, 0x03, 0x00, 0x83, 0x82, 0x04, 0x00, 0x83});
    boxes.queueFileName(path("alm.dat"));

    // The result is 1 even though no block was loaded; the failure shows in the log and on the
    // progress bar.
    EXPECT_EQ(uploadAlmanac(), 1);

    EXPECT_EQ(log(), QStringList({"Almanac health page, t_oa, wn_oa... ", "No answer from the receiver!",
                                  "System data load failed: nothing loaded.", ""}));
    // Neither the second block nor the health query goes out once the receiver has stayed silent.
    // In the table's cases, where every load is answered, that query ends the list.
    EXPECT_EQ(packetsSent(), (std::vector<Bytes>{{0x38, 0x02, 0x03, 0x00, 0x00}}));
    EXPECT_EQ(control<QProgressBar>("ProgressBar_Alm")->text(), "0 of 2 blocks");
}

TEST_F(AlmanacUploadEnds, AnswerMustBeForTheBlockLoaded)
{
    // The health page is answered as if it were satellite 1: not its answer.
    writeFile(path("alm.dat"), {0, 0, 0x82, 0x03, 0x00, 0x83});
    // Status and type fit the load 38 02 03 00 00, and only the PRN differs, 1 instead of 0. The
    // result thus hangs on that one byte.
    receiver->answer = [](const Bytes& p) { return isLoad(p) ? frame({0x58, 1, 0x03, 0x01, 0x00}) : Bytes{}; };
    boxes.queueFileName(path("alm.dat"));
    uploadAlmanac();
    // Entry 0 is the line announcing the block, so entry 1 is what came of it.
    EXPECT_EQ(log()[1], "No answer from the receiver!");
}

TEST_F(AlmanacUploadEnds, CancelledOrUnopenableFileSendsOnlyTheHealthQuery)
{
    pollingTimer()->start();
    // No file name is queued, which stands for a cancelled dialog. The command is triggered
    // directly, without running a transfer, so the query must already be out when it returns.
    trigger("InitializeUpload");
    EXPECT_EQ(packetsSent(), (std::vector<Bytes>{{0x26}}));
    EXPECT_FALSE(almanacWindow().isVisible());
    EXPECT_EQ(boxes.boxes.back().kind, ScriptedDialogs::Box::FileName);
    EXPECT_EQ(boxes.boxes.back().dialog, QStringLiteral("almanac"));
    EXPECT_TRUE(pollingTimer()->isActive());

    // Drops the first round's health query, so the list compared below holds only what the second
    // round sent.
    device->clearEvents();
    boxes.queueFileName(path("missing.dat"));
    transfer([] { trigger("InitializeUpload"); });
    EXPECT_EQ(log(), QStringList({"Couldn't open almanac data file!", ""}));
    EXPECT_EQ(packetsSent(), (std::vector<Bytes>{{0x26}}));
    EXPECT_TRUE(pollingTimer()->isActive());
}

// Ends the whole test program when what it guards has not returned in time:
// a hang is the fault looked for, and a hung test would say nothing.
class HangGuard {
public:
    // The limit is real time, measured on a thread of its own, because the thread under test may
    // be stuck in a read and unable to check anything. what is captured by copy, as the parameter
    // is gone once the constructor returns.
    HangGuard(std::string what, std::chrono::seconds limit)
        : thread_([this, what, limit] {
              std::unique_lock lock(mutex_);
              // wait_for returns the value of done_, so a spurious wakeup does not count as
              // finished, and a destructor that ran before the wait began is still noticed.
              if (!doneChanged_.wait_for(lock, limit, [this] { return done_; })) {
                  std::fprintf(stderr, "%s did not return within %lld s\n", what.c_str(),
                               static_cast<long long>(limit.count()));
                  // _Exit skips destructors and exit handlers, which could themselves wait on the
                  // thread that hangs.
                  std::_Exit(1);
              }
          })
    {
    }
    // done_ is set under the mutex so that the waiting thread cannot miss it between its test and
    // its sleep. The join has to come before the members go: the thread still uses them, and
    // destroying a joinable std::thread ends the program.
    ~HangGuard()
    {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        doneChanged_.notify_one();
        thread_.join();
    }

private:
    std::mutex mutex_;
    std::condition_variable doneChanged_;
    bool done_ = false;
    // Declared last because members are initialised in this order: the thread starts at once and
    // uses the mutex, the condition and the flag, which must exist by then.
    std::thread thread_;
};

// Files that are no almanac are refused before they are read: an endless
// device or a FIFO would hang the program, a huge file is no almanac.
TEST_F(AlmanacUploadEnds, DevicesFifosAndHugeFilesAreRefusedBeforeReading)
{
    // Nobody writes to this FIFO, so an ordinary open for reading would block for good.
    const QString fifo = path("fifo.dat");
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0) << std::strerror(errno);
    const QString huge = path("huge.dat");
    const QString largest = path("largest.dat");
    {
        // The two sizes sit on either side of the limit: 1048577 bytes is one too many, and
        // 1048576 is still taken.
        QFile f(huge);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize((1 << 20) + 1)); // sparse: nothing is written
        QFile g(largest);
        ASSERT_TRUE(g.open(QIODevice::WriteOnly));
        ASSERT_TRUE(g.resize(1 << 20));
    }
    // The link has an ordinary name in an ordinary folder, so the refusal must come from what it
    // points to.
    const QString link = path("link-to-zero.dat");
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), link));

    struct Row {
        QString file;
        const char* line;
    };
    const Row rows[] = {
        {QStringLiteral("/dev/zero"), "Not an almanac data file: a device, FIFO or folder, not a file!"},
        {fifo, "Not an almanac data file: a device, FIFO or folder, not a file!"},
        {link, "Not an almanac data file: a device, FIFO or folder, not a file!"},
        {dir.path(), "Not an almanac data file: a device, FIFO or folder, not a file!"},
        {huge, "Not an almanac data file: larger than 1 MiB!"},
        // The largest file taken is read to its end: zeros, no block.
        {largest, "System data load failed: no almanac block in the file."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file.toStdString());
        // The log and the packets are compared whole for each row, so the window is closed and the
        // recorded events are cleared before the next file.
        almanacWindow().FormClose();
        device->clearEvents();
        boxes.queueFileName(row.file);
        {
            // The inner block ends the guard as soon as the transfer returns, so the 20 seconds
            // cover one upload and not the checks after it.
            HangGuard guard("the upload of " + row.file.toStdString(), std::chrono::seconds(20));
            transfer([] { trigger("InitializeUpload"); });
        }
        EXPECT_EQ(log(), QStringList({row.line, ""}));
        EXPECT_EQ(packetsSent(), (std::vector<Bytes>{health}));
        EXPECT_TRUE(pollingTimer()->isActive());
    }
}

} // namespace
