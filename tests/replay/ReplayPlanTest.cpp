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

std::vector<double> dues(const WholePlan& p)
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
        const WholePlan p = planOf(s.bytes);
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
        EXPECT_EQ(p.frames, s.ends.size());
        // Read a piece at a time, split anywhere, the plan is the same.
        for (std::size_t piece = 1; piece < s.bytes.size(); ++piece)
            ASSERT_EQ(planOf(s.bytes, piece).marks, p.marks) << "in pieces of " << piece;
    }
}

TEST(ReplayPlan, EmptyAndFramelessStreamsGoAtLineTime)
{
    const WholePlan none = planOf({});
    EXPECT_TRUE(none.marks.empty());
    EXPECT_EQ(none.duration(), 0.0);
    EXPECT_EQ(none.frames, 0u);

    // No frame at all: a second of line time at a time.
    const std::vector<uint8_t> noise(2000, 0x10);
    const WholePlan p = planOf(noise);
    ASSERT_EQ(p.marks.size(), 3u);
    EXPECT_EQ(p.marks[0].end, 960u);
    EXPECT_NEAR(p.marks[0].due, 1.0, 1e-9);
    EXPECT_EQ(p.marks[1].end, 1920u);
    EXPECT_NEAR(p.marks[1].due, 2.0, 1e-9);
    EXPECT_EQ(p.marks[2].end, 2000u);
    EXPECT_NEAR(p.duration(), 2000 * bt, 1e-9);
    EXPECT_FALSE(p.timed);
    EXPECT_EQ(p.frames, 0u);
}

// A file is planned as it is read: a long stretch with no time in it (the
// zeros of a sparse file, a receiver sending no time) is settled at line
// time as it comes, and the bytes waiting for their time stay few.
TEST(ReplayPlan, ALongStretchWithoutTimeGoesAtLineTimeAsItComes)
{
    ReplayStream s;
    s.gpsTime(100).gpsTime(101);
    const uint64_t timedEnd = s.bytes.size();
    std::vector<uint8_t> bytes = s.bytes;
    bytes.resize(bytes.size() + 3 * replayLookAhead, 0x00);
    ReplayStream after;
    after.gpsTime(102).gpsTime(103);
    bytes.insert(bytes.end(), after.bytes.begin(), after.bytes.end());

    ReplayPlanner planner;
    std::vector<ReplayMark> marks;
    const std::size_t piece = 64 * 1024;
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
        planner.feed(bytes.data() + at, std::min(piece, bytes.size() - at));
        ASSERT_LE(planner.unsettled(), replayLookAhead);
        marks.insert(marks.end(), planner.ready().begin(), planner.ready().end());
        planner.ready().clear();
    }
    // Settled before the end, with nothing more to come.
    ASSERT_FALSE(marks.empty());
    EXPECT_GT(marks.back().end, 3 * replayLookAhead);
    planner.finish();
    marks.insert(marks.end(), planner.ready().begin(), planner.ready().end());

    // The two times, then the zeros at line time, a second's worth a mark.
    ASSERT_GE(marks.size(), 3u);
    const double t0 = marks[0].due;
    EXPECT_NEAR(marks[1].due, t0 + 1, 1e-9);
    EXPECT_EQ(marks[1].end, timedEnd);
    for (std::size_t i = 2; i < marks.size(); ++i) {
        ASSERT_LT(marks[i - 1].end, marks[i].end) << "mark " << i;
        ASSERT_LE(marks[i - 1].due, marks[i].due) << "mark " << i;
    }
    EXPECT_EQ(marks[2].end, timedEnd + 960);
    EXPECT_NEAR(marks[2].due, t0 + 1 + 1.0, 1e-9);
    // The times after them set the pace again: the first lags the clock the
    // line time brought on, the second moves it a second from there.
    EXPECT_EQ(marks.back().end, bytes.size());
    const ReplayMark caughtUp = marks[marks.size() - 3];
    EXPECT_NEAR(caughtUp.due, t0 + 1 + double(caughtUp.end - timedEnd) * bt, 1e-6);
    EXPECT_NEAR(marks.back().due, caughtUp.due + 1, 1e-6);
    EXPECT_EQ(planner.frames(), 4u);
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
        const WholePlan p = planOf(bytes);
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
