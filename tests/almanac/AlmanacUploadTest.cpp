// The upload on a scripted receiver: each block of the file sent and
// answered, every way a file can stop it, the health query afterwards.

#include <QProgressBar>

#include "almanac/AlmanacUpload.h"
#include "tests/almanac/AlmanacFixture.h"

namespace {

bool isLoad(const Bytes& p)
{
    return p.size() >= 5 && p[0] == 0x38 && p[1] == 0x02;
}

// A receiver that answers every load with this status, for the block loaded.
std::function<Bytes(const Bytes&)> answering(uint8_t status)
{
    return [status](const Bytes& p) {
        return isLoad(p) ? frame({0x58, status, p[2], p[3], 0x00}) : Bytes{};
    };
}

struct UploadCase {
    const char* name;
    Bytes file;
    uint8_t status; // the receiver's answer to every load
    QStringList log;
    std::vector<Bytes> sent; // packets, the health query last
    int progress, blocks;    // the bar at the end
};

void PrintTo(const UploadCase& c, std::ostream* os) { *os << c.name; }

Bytes blockOfSize(int n)
{
    Bytes b{0x82, 0x04, static_cast<uint8_t>(n)};
    b.insert(b.end(), static_cast<size_t>(n), 0x5A);
    b.push_back(0x83);
    return b;
}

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

const Bytes health{0x26};
const Bytes loadSv5{0x38, 0x02, 0x02, 0x05, 0x03, 0xAA, 0xBB, 0xCC};

const UploadCase uploadCases[] = {
    {"Acknowledged", {0, 0, 0x82, 0x02, 0x05, 0x03, 0xAA, 0xBB, 0xCC, 0x83}, 1,
     {"Almanac data for SV 05...", "   Data block acknowledged", "System data load complete.", ""},
     {loadSv5, health}, 1, 1},
    {"RejectedAndGoesOn", {0, 0, 0x82, 0x02, 0x05, 0x03, 0xAA, 0xBB, 0xCC, 0x83, 0x82, 0x05, 0x00, 0x83}, 3,
     {"Almanac data for SV 05...", "   Data block rejected", "UTC time correction data... ",
      "   Data block rejected", "System data load complete.", ""},
     {loadSv5, {0x38, 0x02, 0x05, 0x00, 0x00}, health}, 2, 2},
    {"HealthPageWithoutPrn", {0, 0, 0x82, 0x03, 0x02, 0x11, 0x22, 0x83}, 1,
     {"Almanac health page, t_oa, wn_oa... ", "   Data block acknowledged", "System data load complete.", ""},
     {{0x38, 0x02, 0x03, 0x00, 0x02, 0x11, 0x22}, health}, 1, 1},
    {"RawAlmanac", {0, 0, 0x82, 0x01, 0x07, 0x01, 0x99, 0x83}, 1,
     {"Almanac raw for SV 07...", "   Data block acknowledged", "System data load complete.", ""},
     {{0x38, 0x02, 0x01, 0x07, 0x01, 0x99}, health}, 1, 1},
    {"Prn40", {0, 0, 0x82, 0x02, 0x28, 0x01, 0xAA, 0x83}, 1, {"System data load complete.", ""}, {health}, 0, 1},
    {"Type7", {0, 0, 0x82, 0x07, 0x01, 0xAA, 0x83}, 1,
     {"Unknown data block type! ", "System data load complete.", ""}, {health}, 0, 1},
    {"NoEndMarker", {0, 0, 0x82, 0x02, 0x05, 0x03, 0xAA, 0xBB, 0xCC, 0x00}, 1,
     {"Almanac data for SV 05...", "End of block format error! ", "System data load complete.", ""}, {health}, 0, 1},
    {"CutShort", {0, 0, 0x82, 0x03, 0x01, 0x11, 0x83, 0x82, 0x02, 0x05, 0x03, 0xAA}, 1,
     {"Almanac health page, t_oa, wn_oa... ", "   Data block acknowledged", "Almanac data for SV 05...",
      "System data load complete.", ""},
     {{0x38, 0x02, 0x03, 0x00, 0x01, 0x11}, health}, 1, 2},
    {"OnlyTwoZeroBytes", {0, 0}, 1, {"System data load complete.", ""}, {health}, 1, 1},
    // 95 data bytes still fit one load; 96 do not, and that block alone is left out.
    {"BlockTooLongIsRefused", join({{0, 0}, blockOfSize(95), blockOfSize(96), {0x82, 0x05, 0x00, 0x83}}), 1,
     {"Ionosphere data... ", "   Data block acknowledged", "Ionosphere data... ",
      "   Data block not sent: 96 bytes, at most 95 fit!", "UTC time correction data... ",
      "   Data block acknowledged", "System data load complete.", ""},
     {loadOfSize(95), {0x38, 0x02, 0x05, 0x00, 0x00}, health}, 3, 3},
};

class AlmanacUpload : public AlmanacProgramTest, public testing::WithParamInterface<UploadCase> {};

TEST_P(AlmanacUpload, SendsTheBlocksAndLogsEach)
{
    const UploadCase& c = GetParam();
    writeFile(path("alm.dat"), c.file);
    receiver->answer = answering(c.status);
    boxes.queueFileName(path("alm.dat"));

    Form_Main->InitializeUploadClick();

    EXPECT_EQ(log(), c.log);
    EXPECT_EQ(packetsSent(), c.sent);
    EXPECT_EQ(Form_Alm->ProgressBar_Alm->value(), c.progress);
    EXPECT_EQ(Form_Alm->ProgressBar_Alm->maximum(), c.blocks);
    EXPECT_TRUE(Form_Main->Timer_RNBX->isActive());
}

INSTANTIATE_TEST_SUITE_P(Files, AlmanacUpload, testing::ValuesIn(uploadCases),
                         [](const auto& info) { return std::string(info.param.name); });

class AlmanacUploadEnds : public AlmanacProgramTest {};

TEST_F(AlmanacUploadEnds, ReceiverThatNeverAnswersStopsTheUpload)
{
    writeFile(path("alm.dat"), {0, 0, 0x82, 0x03, 0x00, 0x83, 0x82, 0x04, 0x00, 0x83});
    boxes.queueFileName(path("alm.dat"));

    EXPECT_EQ(uploadAlmanac(), 1);

    EXPECT_EQ(log(), QStringList({"Almanac health page, t_oa, wn_oa... ", "No answer from the receiver!",
                                  "System data load complete.", ""}));
    EXPECT_EQ(packetsSent(), (std::vector<Bytes>{{0x38, 0x02, 0x03, 0x00, 0x00}}));
    EXPECT_EQ(Form_Alm->ProgressBar_Alm->value(), 0);
    EXPECT_EQ(Form_Alm->ProgressBar_Alm->maximum(), 2);
}

TEST_F(AlmanacUploadEnds, AnswerMustBeForTheBlockLoaded)
{
    // The health page is answered as if it were satellite 1: not its answer.
    writeFile(path("alm.dat"), {0, 0, 0x82, 0x03, 0x00, 0x83});
    receiver->answer = [](const Bytes& p) { return isLoad(p) ? frame({0x58, 1, 0x03, 0x01, 0x00}) : Bytes{}; };
    boxes.queueFileName(path("alm.dat"));
    uploadAlmanac();
    EXPECT_EQ(log()[1], "No answer from the receiver!");
}

TEST_F(AlmanacUploadEnds, CancelledOrUnopenableFileSendsOnlyTheHealthQuery)
{
    Form_Main->Timer_RNBX->start();
    Form_Main->InitializeUploadClick();
    EXPECT_EQ(packetsSent(), (std::vector<Bytes>{{0x26}}));
    EXPECT_FALSE(Form_Alm->isVisible());
    EXPECT_EQ(boxes.boxes.back().kind, ScriptedDialogs::Box::FileName);
    EXPECT_TRUE(Form_Main->Timer_RNBX->isActive());

    device->clearEvents();
    boxes.queueFileName(path("missing.dat"));
    Form_Main->InitializeUploadClick();
    EXPECT_EQ(log(), QStringList({"Couldn't open almanac data file!", ""}));
    EXPECT_EQ(packetsSent(), (std::vector<Bytes>{{0x26}}));
    EXPECT_TRUE(Form_Main->Timer_RNBX->isActive());
}

} // namespace
