#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>

#include "replay/ReplayPlan.h"
#include "tests/replay/ReplayStream.h"

namespace {

constexpr double bt = replayLineSecondsPerByte;

ReplayPlan plan(const ReplayStream& s)
{
    return planReplay(s.bytes.data(), s.bytes.size());
}

std::vector<double> dues(const ReplayPlan& p)
{
    std::vector<double> out;
    for (const ReplayMark& m : p.marks)
        out.push_back(m.due);
    return out;
}

// Each row: a stream, and when each of its frames is due, from the frames'
// ends (`e[i]`, bytes) and the line time per byte.
struct Row {
    const char* name;
    std::function<void(ReplayStream&)> build;
    std::function<std::vector<double>(const std::vector<uint64_t>& e)> expected;
    bool timed;
};

TEST(ReplayPlan, PacesByTheReceiversTimeAndLineTimeElsewhere)
{
    const Row rows[] = {
        {"no time in the stream: line time at 9600 baud",
         [](ReplayStream& s) { s.other(10).other(40).other(3); },
         [](const auto& e) { return std::vector<double>{e[0] * bt, e[1] * bt, e[2] * bt}; }, false},
        {"0x41 each second; the reports between are spread by their bytes",
         [](ReplayStream& s) { s.gpsTime(100).other(10).other(30).gpsTime(101).other(5); },
         [](const auto& e) {
             const double t0 = e[0] * bt;
             const auto between = [&](uint64_t end) { return t0 + double(end - e[0]) / double(e[3] - e[0]); };
             return std::vector<double>{t0, between(e[1]), between(e[2]), t0 + 1, t0 + 1 + (e[4] - e[3]) * bt};
         }, true},
        {"every kind of position sets the pace",
         [](ReplayStream& s) { s.ecefFix(7).llaFix(8).ecefDoubleFix(9).llaDoubleFix(10); },
         [](const auto& e) { const double t0 = e[0] * bt; return std::vector<double>{t0, t0 + 1, t0 + 2, t0 + 3}; }, true},
        {"positions in UTC 14 s behind 0x41 in GPS time: one second per second",
         [](ReplayStream& s) { s.llaFix(86).gpsTime(100.4).llaFix(87).llaFix(88).gpsTime(102.4).llaFix(89); },
         [](const auto& e) {
             const double t0 = e[0] * bt;
             // 0x41 joins the clock where it stands; at 102.4 it has come two
             // seconds, as the positions have.
             const double second = t0 + double(e[1] - e[0]) / double(e[2] - e[0]);
             return std::vector<double>{t0, second, t0 + 1, t0 + 2, t0 + 2, t0 + 3};
         }, true},
        {"a jump of more than a minute is crossed at line time",
         [](ReplayStream& s) { s.gpsTime(100).gpsTime(101).gpsTime(500).gpsTime(501); },
         [](const auto& e) {
             const double t0 = e[0] * bt;
             const double resumed = t0 + 1 + (e[2] - e[1]) * bt;
             return std::vector<double>{t0, t0 + 1, resumed, resumed + 1};
         }, true},
        {"a time that goes back moves nothing, and its kind follows on from there",
         [](ReplayStream& s) { s.gpsTime(100).gpsTime(101).gpsTime(50).gpsTime(51); },
         [](const auto& e) {
             const double t0 = e[0] * bt;
             const double back = t0 + 1 + double(e[2] - e[1]) / double(e[3] - e[1]);
             return std::vector<double>{t0, t0 + 1, back, t0 + 2};
         }, true},
        {"the week wraps",
         [](ReplayStream& s) { s.gpsTime(604799).gpsTime(0).gpsTime(1); },
         [](const auto& e) { const double t0 = e[0] * bt; return std::vector<double>{t0, t0 + 1, t0 + 2}; }, true},
        {"times that are none (-1, not a number, beyond the week) set nothing",
         [](ReplayStream& s) {
             s.gpsTime(100).gpsTime(-1).gpsTime(std::numeric_limits<double>::quiet_NaN()).gpsTime(700000).gpsTime(101);
         },
         [](const auto& e) {
             const double t0 = e[0] * bt;
             std::vector<double> d{t0};
             for (int i = 1; i < 4; ++i)
                 d.push_back(t0 + double(e[i] - e[0]) / double(e[4] - e[0]));
             d.push_back(t0 + 1);
             return d;
         }, true},
        {"a report too short to hold its time is no time",
         [](ReplayStream& s) { s.gpsTime(100).packet(0x41, {0x40, 0x00}).gpsTime(102); },
         [](const auto& e) {
             const double t0 = e[0] * bt;
             return std::vector<double>{t0, t0 + 2.0 * double(e[1] - e[0]) / double(e[2] - e[0]), t0 + 2};
         }, true},
        {"garbage before a frame counts with it; bytes after the last frame at line time",
         [](ReplayStream& s) { s.garbage(50).gpsTime(100).gpsTime(101).garbage(9); },
         [](const auto& e) {
             const double t0 = e[0] * bt;
             return std::vector<double>{t0, t0 + 1, t0 + 1 + 9 * bt};
         }, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ReplayStream s;
        row.build(s);
        const ReplayPlan p = plan(s);
        std::vector<uint64_t> ends = s.ends;
        if (ends.back() < s.bytes.size())
            ends.push_back(s.bytes.size());
        ASSERT_EQ(p.marks.size(), ends.size());
        for (size_t i = 0; i < ends.size(); ++i)
            EXPECT_EQ(p.marks[i].end, ends[i]) << "mark " << i;
        const std::vector<double> want = row.expected(s.ends);
        const std::vector<double> got = dues(p);
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i)
            EXPECT_NEAR(got[i], want[i], 1e-4) << "frame " << i;
        EXPECT_EQ(p.timed, row.timed);
        EXPECT_EQ(p.size, s.bytes.size());
    }
}

TEST(ReplayPlan, BytesFallDueFrameByFrame)
{
    ReplayStream s;
    s.gpsTime(100).other().gpsTime(101).other().gpsTime(102);
    const ReplayPlan p = plan(s);
    const double t0 = p.marks[0].due;
    EXPECT_EQ(p.bytesDueAt(0), 0u);
    EXPECT_EQ(p.bytesDueAt(t0 - 1e-6), 0u);
    EXPECT_EQ(p.bytesDueAt(t0), s.ends[0]);
    EXPECT_EQ(p.bytesDueAt(t0 + 1 + 1e-9), s.ends[2]);
    EXPECT_EQ(p.bytesDueAt(t0 + 1.99), s.ends[3]);
    EXPECT_EQ(p.bytesDueAt(1e9), s.bytes.size());
    EXPECT_DOUBLE_EQ(p.nextDue(0), t0);
    EXPECT_DOUBLE_EQ(p.nextDue(s.ends[0]), p.marks[1].due);
    EXPECT_DOUBLE_EQ(p.nextDue(s.bytes.size()), p.duration());
    EXPECT_NEAR(p.duration(), t0 + 2, 1e-6);
}

TEST(ReplayPlan, EmptyAndFramelessStreamsGoAtLineTime)
{
    const ReplayPlan none = planReplay(nullptr, 0);
    EXPECT_TRUE(none.marks.empty());
    EXPECT_EQ(none.duration(), 0.0);
    EXPECT_EQ(none.bytesDueAt(0), 0u);

    // No frame at all: a second of line time at a time.
    const std::vector<uint8_t> noise(2000, 0x10);
    const ReplayPlan p = planReplay(noise.data(), noise.size());
    ASSERT_EQ(p.marks.size(), 3u);
    EXPECT_EQ(p.marks[0].end, 960u);
    EXPECT_NEAR(p.marks[0].due, 1.0, 1e-9);
    EXPECT_EQ(p.marks[1].end, 1920u);
    EXPECT_NEAR(p.marks[1].due, 2.0, 1e-9);
    EXPECT_EQ(p.marks[2].end, 2000u);
    EXPECT_NEAR(p.duration(), 2000 * bt, 1e-9);
    EXPECT_FALSE(p.timed);
}

#ifdef SKYVANE_CAPTURES
// The real captures take as long as the receiver's own time in them says:
// from its first time to its last, and the line time of what lies outside.
TEST(ReplayPlan, CapturesTakeTheTimeTheyCover)
{
    struct Span {
        const char* file;
        double first, last; // receiver seconds of week, from their decoding
    };
    const Span spans[] = {
        {"receiver-a-static.rnb", 5073.63, 5119.52},
        {"receiver-a-3dfix.rnb", 25063.477, 25143.43},
        {"receiver-a-moving.rnb", 446988, 447027},
        {"receiver-a-2d.rnb", 517077, 517106},
    };
    for (const Span& span : spans) {
        SCOPED_TRACE(span.file);
        std::ifstream in(std::filesystem::path(SKYVANE_CAPTURES) / span.file, std::ios::binary);
        ASSERT_TRUE(in) << "capture missing";
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const ReplayPlan p = planReplay(bytes.data(), bytes.size());
        EXPECT_TRUE(p.timed);
        const double covered = span.last - span.first;
        EXPECT_GE(p.duration(), covered - 0.05);
        EXPECT_LE(p.duration(), covered + double(bytes.size()) * bt);
        for (size_t i = 1; i < p.marks.size(); ++i)
            ASSERT_LE(p.marks[i - 1].due, p.marks[i].due) << "mark " << i;
    }
}
#endif

} // namespace
