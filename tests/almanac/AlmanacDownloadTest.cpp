// The download on a scripted receiver: the exchange block by block, the
// file, the log, the progress bar, and the polling tick held meanwhile.

#include <QDir>
#include <QFileInfo>
#include <QProgressBar>
#include <QRegularExpression>

#include <sys/resource.h>

#include <csignal>

#include "almanac/AlmanacDownload.h"
#include "app/Dispatcher.h"
#include "platform/Lamp.h"
#include "platform/Panel.h"
#include "tests/almanac/AlmanacFixture.h"
#include "tests/support/Program.h"

namespace {

// Writes of this process beyond `bytes` fail (with EFBIG, the signal ignored)
// while it lives: a full disk without filling one.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &before_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = before_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit before_{};
    void (*previousHandler_)(int) = nullptr;
};

// A 0x58 frame with this status, type, satellite and data.
Bytes reply58(uint8_t status, uint8_t type, uint8_t prn, const Bytes& data)
{
    Bytes packet{0x58, status, type, prn, static_cast<uint8_t>(data.size())};
    packet.insert(packet.end(), data.begin(), data.end());
    Bytes out(2 * packet.size() + 3);
    out.resize(static_cast<size_t>(encodeFrame(static_cast<int32_t>(packet.size()), packet.data(), out.data())));
    return out;
}

Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

bool isRequest(const Bytes& p)
{
    return p.size() == 4 && p[0] == 0x38 && p[1] == 0x01;
}

// Every block there: a byte of the satellite's number, a few for the others;
// satellite 5 carries AA BB CC.
Bytes dataOf(uint8_t type, uint8_t prn)
{
    if (type == 2)
        return prn == 5 ? Bytes{0xAA, 0xBB, 0xCC} : Bytes{prn};
    return Bytes(type, static_cast<uint8_t>(0x10 * type));
}

Bytes completeReceiver(const Bytes& p)
{
    return isRequest(p) ? reply58(2, p[2], p[3], dataOf(p[2], p[3])) : Bytes{};
}

Bytes expectedCompleteFile()
{
    Bytes file{0x00, 0x00};
    auto add = [&file](uint8_t type, uint8_t prn) {
        const Bytes data = dataOf(type, prn);
        file.push_back(0x82);
        file.push_back(type);
        if (type == 2)
            file.push_back(prn);
        file.push_back(static_cast<uint8_t>(data.size()));
        file = file + data;
        file.push_back(0x83);
    };
    add(3, 0);
    for (uint8_t prn = 1; prn <= 32; ++prn)
        add(2, prn);
    add(4, 0);
    add(5, 0);
    return file;
}

class AlmanacDownload : public AlmanacProgramTest {};

TEST_F(AlmanacDownload, CompleteDownloadInOrderIntoTheFile)
{
    pollingTimer()->start();
    bool tickHeld = true;
    receiver->answer = [&tickHeld](const Bytes& p) {
        tickHeld = tickHeld && !pollingTimer()->isActive() && !breakTimer()->isActive();
        return completeReceiver(p);
    };
    boxes.queueFileName(path("alm.dat"));

    EXPECT_EQ(downloadAlmanac(), 1);

    EXPECT_EQ(readFile(path("alm.dat")), expectedCompleteFile());
    // Health page, satellites 1 to 32, ionosphere, UTC: one request each.
    std::vector<Bytes> requests;
    requests.push_back({0x38, 0x01, 0x03, 0x00});
    for (uint8_t prn = 1; prn <= 32; ++prn)
        requests.push_back({0x38, 0x01, 0x02, prn});
    requests.push_back({0x38, 0x01, 0x04, 0x00});
    requests.push_back({0x38, 0x01, 0x05, 0x00});
    EXPECT_EQ(packetsSent(), requests);

    const QStringList lines = log();
    ASSERT_EQ(lines.size(), 2 * 35 + 2);
    EXPECT_EQ(lines[0], "Almanac health page, t_oa, wn_oa requested...");
    EXPECT_EQ(lines[1], "   received, length = 3");
    EXPECT_EQ(lines[10], "SV 5 almanac requested...");
    EXPECT_EQ(lines[11], "   received, length = 3");
    EXPECT_EQ(lines[66], "Ionospheric data requested...");
    EXPECT_EQ(lines[68], "UTC time data requested...");
    EXPECT_EQ(lines[70], "Almanac download complete.");
    EXPECT_EQ(lines[71], "");

    EXPECT_EQ(control<QProgressBar>("ProgressBar_Alm")->maximum(), 35);
    EXPECT_EQ(control<QProgressBar>("ProgressBar_Alm")->value(), 35);
    EXPECT_TRUE(almanacWindow().isVisible());
    EXPECT_TRUE(tickHeld);
    EXPECT_TRUE(pollingTimer()->isActive());
    // The break sequence the start began is held, then goes on.
    EXPECT_TRUE(breakTimer()->isActive());
    EXPECT_FALSE(job().running());
}

// A download that gets no block saves nothing: no file where there was
// none, the old file untouched where there was one, nothing left beside it.
TEST_F(AlmanacDownload, NoBlockLeavesNoFileOrTheOldOneAsItWas)
{
    struct Row {
        const char* name;
        std::function<Bytes(const Bytes&)> answer;
        const char* reason;
    };
    const Row rows[] = {
        {"not available", [](const Bytes& p) { return isRequest(p) ? reply58(0, p[2], p[3], {}) : Bytes{}; },
         "Data not available!"},
        {"no answer", [](const Bytes&) { return Bytes{}; }, "No answer from the receiver!"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        for (const bool oldFile : {false, true}) {
            SCOPED_TRACE(oldFile ? "an old file" : "no file");
            QDir(dir.path()).removeRecursively();
            ASSERT_TRUE(QDir().mkpath(dir.path()));
            if (oldFile) {
                writeFile(path("alm.dat"), {1, 2, 3});
                boxes.queueYesNo(true);
            }
            almanacWindow().FormClose();
            device->clearEvents();
            receiver->answer = row.answer;
            boxes.queueFileName(path("alm.dat"));

            EXPECT_EQ(downloadAlmanac(), 0);

            EXPECT_EQ(log(), QStringList({"Almanac health page, t_oa, wn_oa requested...", row.reason,
                                          "Almanac download failed: nothing saved.", ""}));
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
                      oldFile ? QStringList{"alm.dat"} : QStringList{});
            if (oldFile) {
                EXPECT_EQ(readFile(path("alm.dat")), (Bytes{1, 2, 3}));
            }
            EXPECT_EQ(packetsSent(), (std::vector<Bytes>{{0x38, 0x01, 0x03, 0x00}}));
            EXPECT_EQ(control<QProgressBar>("ProgressBar_Alm")->text(), "0 of 35 blocks");
            EXPECT_TRUE(pollingTimer()->isActive());
        }
    }
}

// Where the download stops, what the log says last, and how far the bar got.
struct StopCase {
    const char* name;
    std::function<Bytes(const Bytes&)> satellite5; // the answer to the request for satellite 5
    const char* lastLine;
};

void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

const StopCase stopCases[] = {
    {"NotAvailable", [](const Bytes&) { return reply58(0, 2, 5, {}); }, "Data not available!"},
    {"NeverAnswered", [](const Bytes&) { return Bytes{}; }, "No answer from the receiver!"},
    {"AnswerForAnotherSatelliteOnly", [](const Bytes&) { return reply58(2, 2, 4, {0x44}); },
     "No answer from the receiver!"},
    {"ClaimsMoreThanItCarries",
     [](const Bytes&) {
         Bytes packet{0x58, 2, 2, 5, 43, 0xAA};
         Bytes out(2 * packet.size() + 3);
         out.resize(static_cast<size_t>(encodeFrame(6, packet.data(), out.data())));
         return out;
     },
     "   cut short: length = 43, 1 bytes received!"},
};

class AlmanacDownloadStops : public AlmanacProgramTest, public testing::WithParamInterface<StopCase> {};

TEST_P(AlmanacDownloadStops, AtSatellite5WithTheBlocksBeforeKept)
{
    const StopCase& c = GetParam();
    receiver->answer = [&c](const Bytes& p) {
        if (isRequest(p) && p[2] == 2 && p[3] == 5)
            return c.satellite5(p);
        return completeReceiver(p);
    };
    boxes.queueFileName(path("alm.dat"));

    EXPECT_EQ(downloadAlmanac(), 0);

    const QStringList lines = log();
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[lines.size() - 4], "SV 5 almanac requested...");
    EXPECT_EQ(lines[lines.size() - 3], c.lastLine);
    EXPECT_EQ(lines[lines.size() - 2], "Almanac download incomplete: 5 of 35 blocks saved.");
    // Health page and satellites 1 to 4 were written; no later satellite was asked for.
    Bytes expected = expectedCompleteFile();
    expected.resize(2 + (3 + 4) + 4 * 6);
    EXPECT_EQ(readFile(path("alm.dat")), expected);
    EXPECT_EQ(packetsSent().back(), (Bytes{0x38, 0x01, 0x02, 0x05}));
    EXPECT_EQ(control<QProgressBar>("ProgressBar_Alm")->text(), "5 of 35 blocks");
    EXPECT_TRUE(pollingTimer()->isActive());
}

INSTANTIATE_TEST_SUITE_P(Failures, AlmanacDownloadStops, testing::ValuesIn(stopCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Right after a cold reset a receiver has no almanac to give: the log says
// why a block was missing, after the lines it always has.
class AlmanacAfterColdReset : public AlmanacProgramTest {
protected:
    double viewNow = 5000.0;

    void SetUp() override
    {
        AlmanacProgramTest::SetUp();
        programSession().setViewClock([this] { return viewNow; });
    }

    void coldReset()
    {
        boxes.queueYesNo(true);
        action("InitializeCold")->trigger();
    }

    // The menu's download into a new file; the log's lines from its last one.
    QStringList download(const std::function<Bytes(const Bytes&)>& answer)
    {
        receiver->answer = answer;
        almanacWindow().FormClose();
        QFile::remove(path("alm.dat"));
        boxes.queueFileName(path("alm.dat"));
        transfer([] { action("InitializeDownload")->trigger(); });
        QStringList lines = log();
        const qsizetype end = lines.indexOf(QRegularExpression(QStringLiteral("^Almanac download .*")));
        return end < 0 ? lines : lines.mid(end);
    }
};

Bytes notAvailable(const Bytes& p)
{
    return isRequest(p) ? reply58(0, p[2], p[3], {}) : Bytes{};
}

const QString noAlmanacYet = QStringLiteral("The receiver has no complete almanac yet.");

TEST_F(AlmanacAfterColdReset, ABlockMissingOrUnansweredSaysTheReceiverHasNoCompleteAlmanacYet)
{
    coldReset();
    viewNow += 3 * 60 + 20;
    EXPECT_EQ(download(notAvailable),
              QStringList({"Almanac download failed: nothing saved.", noAlmanacYet,
                           "A cold reset was sent 3 minutes ago; after one it needs about 12.5 minutes of open sky to "
                           "collect the almanac. Download again after that.",
                           ""}));
    EXPECT_EQ(log()[1], "Data not available!") << "the lines it always had stay";

    // Stopping at satellite 9 without an answer, a few seconds later.
    viewNow += 10;
    const QStringList stopped = download([](const Bytes& p) {
        return isRequest(p) && p[2] == 2 && p[3] == 9 ? Bytes{} : completeReceiver(p);
    });
    ASSERT_EQ(stopped.size(), 4);
    EXPECT_EQ(stopped[0], "Almanac download incomplete: 9 of 35 blocks saved.");
    EXPECT_EQ(stopped[1], noAlmanacYet);
    EXPECT_TRUE(stopped[2].startsWith("A cold reset was sent 3 minutes ago;"));

    // A warm reset keeps the count from the cold one; another cold reset
    // starts it again.
    boxes.queueYesNo(true);
    action("InitializeWarm")->trigger();
    viewNow += 60;
    EXPECT_TRUE(download(notAvailable)[2].startsWith("A cold reset was sent 4 minutes ago;"));
    coldReset();
    viewNow += 59;
    EXPECT_TRUE(download(notAvailable)[2].startsWith("A cold reset was sent less than a minute ago;"));
    viewNow += 60;
    EXPECT_TRUE(download(notAvailable)[2].startsWith("A cold reset was sent 1 minute ago;"));
    viewNow += 13 * 60;
    EXPECT_TRUE(download(notAvailable)[2].startsWith("A cold reset was sent 14 minutes ago;"));
}

TEST_F(AlmanacAfterColdReset, NoReasonWhereNothingPointsToAMissingAlmanac)
{
    const QStringList nothingSaved{"Almanac download failed: nothing saved.", ""};
    // No cold reset sent.
    EXPECT_EQ(download(notAvailable), nothingSaved);
    // Long enough after one.
    coldReset();
    viewNow += 15 * 60;
    EXPECT_EQ(download(notAvailable), nothingSaved);
    // Soon after one, but the download went through, or stopped for another reason.
    coldReset();
    EXPECT_EQ(download(completeReceiver), QStringList({"Almanac download complete.", ""}));
    EXPECT_EQ(download([](const Bytes& p) {
                  if (isRequest(p) && p[2] == 3) {
                      Bytes packet{0x58, 2, 3, 0, 43, 0xAA};
                      Bytes out(2 * packet.size() + 3);
                      out.resize(static_cast<size_t>(encodeFrame(6, packet.data(), out.data())));
                      return out;
                  }
                  return Bytes{};
              }),
              nothingSaved);
}

TEST_F(AlmanacAfterColdReset, TheReceiversOwnWordThatItsAlmanacIsIncomplete)
{
    // Machine status 0x4B with bit 3: almanac not complete and current.
    const Bytes incomplete{0x5A, 0x08, 0x00};
    dispatchReport(*programMainWindow(), ReportPacket{0x4B, incomplete.data(), int(incomplete.size())});
    EXPECT_EQ(download(notAvailable),
              QStringList({"Almanac download failed: nothing saved.",
                           "The receiver reports its almanac is not yet complete.",
                           "After a cold start it needs about 12.5 minutes of open sky to collect the almanac. "
                           "Download again after that.",
                           ""}));
    // Once it says complete, a missing block is not put down to that.
    const Bytes complete{0x5A, 0x00, 0x00};
    dispatchReport(*programMainWindow(), ReportPacket{0x4B, complete.data(), int(complete.size())});
    EXPECT_EQ(download(notAvailable), QStringList({"Almanac download failed: nothing saved.", ""}));
}

TEST_F(AlmanacDownload, OwnReplyIsFoundAmongOtherReportsOfTheSameRead)
{
    const Bytes position = frame({0x4A, 0x3F, 0x00, 0x00, 0x00, 0x3F, 0x00, 0x00, 0x00, 0x42, 0x00, 0x00, 0x00,
                                  0x40, 0x00, 0x00, 0x00, 0x48, 0x00, 0x00, 0x00});
    receiver->answer = [&position](const Bytes& p) {
        if (isRequest(p) && p[2] == 2 && p[3] == 5)
            return reply58(2, 2, 4, {0x44}) + position + reply58(2, 2, 5, {0xAA, 0xBB, 0xCC});
        if (isRequest(p) && p[2] == 2 && p[3] == 6)
            return reply58(2, 2, 6, {0x06}) + reply58(2, 2, 7, {0x77});
        return completeReceiver(p);
    };
    // Recording on: nothing the transfer polls reaches the record file.
    boxes.queueFileName(path("rec.rnb"));
    trigger("RecordDataOn");
    boxes.queueFileName(path("alm.dat"));

    EXPECT_EQ(downloadAlmanac(), 1);

    EXPECT_EQ(readFile(path("alm.dat")), expectedCompleteFile());
    EXPECT_EQ(control<Panel>("Panel_LatDeg")->caption(), "?");
    EXPECT_EQ(control<Panel>("Panel_Time")->caption(), "?");
    EXPECT_EQ(control<Lamp>("Shape_RxLED")->brushColor(), clLime);
    EXPECT_TRUE(readFile(path("rec.rnb")).empty());
}

TEST_F(AlmanacDownload, CancelledDialogDoesNothing)
{
    pollingTimer()->start();
    EXPECT_EQ(downloadAlmanac(), 0);
    EXPECT_TRUE(packetsSent().empty());
    EXPECT_FALSE(almanacWindow().isVisible());
    EXPECT_TRUE(pollingTimer()->isActive());
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0], (ScriptedDialogs::Box{ScriptedDialogs::Box::SaveFileName,
                                                    "Data Files (*.dat)|*.dat|All Files (*.*)|*.*", "", "", "almanac"}));
}

TEST_F(AlmanacDownload, ExistingFileIsKeptWhenReplacingIsRefused)
{
    writeFile(path("alm.dat"), {1, 2, 3});
    boxes.queueFileName(path("alm.dat"));
    boxes.queueYesNo(false);

    EXPECT_EQ(downloadAlmanac(), 0);

    EXPECT_EQ(readFile(path("alm.dat")), (Bytes{1, 2, 3}));
    EXPECT_TRUE(packetsSent().empty());
    EXPECT_FALSE(almanacWindow().isVisible());
}

TEST_F(AlmanacDownload, FileThatCannotBeOpenedOrWritten)
{
    receiver->answer = completeReceiver;
    pollingTimer()->start();
    boxes.queueFileName(path("no such folder/alm.dat"));
    EXPECT_EQ(downloadAlmanac(), 0);
    EXPECT_EQ(log(), QStringList({"Couldn't open almanac data file!", ""}));
    EXPECT_TRUE(packetsSent().empty());
    EXPECT_TRUE(pollingTimer()->isActive());

    // A device is not a file: nothing is renamed over it.
    almanacWindow().FormClose();
    boxes.queueFileName(QStringLiteral("/dev/null"));
    boxes.queueYesNo(true);
    EXPECT_EQ(downloadAlmanac(), 0);
    EXPECT_EQ(log(), QStringList({"Not an almanac data file: a device, FIFO or folder, not a file!", ""}));
    EXPECT_TRUE(packetsSent().empty());
    EXPECT_FALSE(QFileInfo(QStringLiteral("/dev/null")).isFile());

    // A write that fails (the disk full, here the file size limit) stops the
    // download and saves nothing: the old file stays as it was.
    writeFile(path("alm.dat"), {1, 2, 3});
    almanacWindow().FormClose();
    boxes.queueFileName(path("alm.dat"));
    boxes.queueYesNo(true);
    {
        FileSizeLimit limit(2 + 7 + 6 + 3); // the start, the health page, satellite 1, and half of satellite 2
        EXPECT_EQ(downloadAlmanac(), 0);
    }
    EXPECT_EQ(log(), QStringList({"Almanac health page, t_oa, wn_oa requested...", "   received, length = 3",
                                  "SV 1 almanac requested...", "   received, length = 1",
                                  "SV 2 almanac requested...", "   received, length = 1",
                                  "Couldn't write almanac data file!", "Almanac download failed: nothing saved.", ""}));
    EXPECT_EQ(readFile(path("alm.dat")), (Bytes{1, 2, 3}));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"alm.dat"});
    EXPECT_EQ(control<QProgressBar>("ProgressBar_Alm")->text(), "0 of 35 blocks");
}

TEST_F(AlmanacDownload, LogGrowsAcrossTransfersUntilTheWindowCloses)
{
    receiver->answer = [](const Bytes& p) { return isRequest(p) ? reply58(0, p[2], p[3], {}) : Bytes{}; };
    boxes.queueFileName(path("a.dat"));
    boxes.queueFileName(path("b.dat"));
    downloadAlmanac();
    downloadAlmanac();
    EXPECT_EQ(log().size(), 7);
    EXPECT_EQ(log()[3], "Almanac health page, t_oa, wn_oa requested...");

    almanacWindow().close();
    EXPECT_EQ(log(), QStringList({""}));
}

// The polling tick run while a transfer waits (a port change starts the
// break sequence, and it the tick) leaves the port to the transfer: no reply
// is taken from it, nothing is sent between its requests.
TEST_F(AlmanacDownload, PollingTickDuringATransferLeavesThePortToIt)
{
    receiver->answer = completeReceiver;
    boxes.queueFileName(path("alm.dat"));

    EXPECT_EQ(transfer([] {
                  ::downloadAlmanac(programMainWindow()->almanacTransfer());
                  // The health page's reply waits in the port.
                  tick();
              }),
              1);

    EXPECT_EQ(readFile(path("alm.dat")), expectedCompleteFile());
    EXPECT_EQ(packetsSent().size(), 35u);
}

TEST_F(AlmanacDownload, SecondTransferCannotStartWhileOneRuns)
{
    int nested = -1;
    receiver->answer = [&nested](const Bytes& p) {
        if (isRequest(p) && p[2] == 3 && nested < 0) {
            trigger("InitializeDownload");
            trigger("InitializeUpload");
            nested = static_cast<int>(almanacWindow().logLines().size());
        }
        return completeReceiver(p);
    };
    boxes.queueFileName(path("alm.dat"));
    boxes.queueFileName(path("other.dat"));

    EXPECT_EQ(downloadAlmanac(), 1);

    // Neither asked for a file nor logged anything; the upload's health query
    // is the one packet the refused command sends.
    EXPECT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(log().size(), 72);
    EXPECT_FALSE(QFile::exists(path("other.dat")));
    EXPECT_EQ(readFile(path("alm.dat")), expectedCompleteFile());
}

} // namespace
