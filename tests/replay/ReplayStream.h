/*
 * Builds byte streams of framed reports and works out the replay plan of such a stream. Chained
 * calls on ReplayStream append frames or stray bytes, and the byte count after each frame goes
 * into `ends`. The finished `bytes` can go to planOf, which feeds a ReplayPlanner piece by piece
 * and gathers its marks in one WholePlan.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "protocol/Framing.h"
#include "replay/ReplayPlan.h"
#include "tests/navigation/PayloadBuilder.h"

// A recorded stream built frame by frame, with the end of each frame kept.
struct ReplayStream {
    std::vector<uint8_t> bytes;
    std::vector<uint64_t> ends;

    ReplayStream& packet(uint8_t id, const std::vector<uint8_t>& payload)
    {
        std::vector<uint8_t> p{id};
        p.insert(p.end(), payload.begin(), payload.end());
        // Worst case for the encoder: every packet byte doubled, plus the opening DLE and the
        // closing DLE ETX. The size it returns then trims the buffer.
        std::vector<uint8_t> frame(2 * p.size() + 3);
        frame.resize(size_t(encodeFrame(int32_t(p.size()), p.data(), frame.data())));
        bytes.insert(bytes.end(), frame.begin(), frame.end());
        ends.push_back(bytes.size());
        return *this;
    }
    ReplayStream& gpsTime(double timeOfWeek)
    {
        return packet(0x41, PayloadBuilder().single(timeOfWeek).u16(1403).single(14).bytes);
    }
    ReplayStream& llaFix(double timeOfFix)
    {
        return packet(0x4A, PayloadBuilder().single(0.9).single(-0.01).single(40).single(0).single(timeOfFix).bytes);
    }
    ReplayStream& ecefFix(double timeOfFix)
    {
        return packet(0x42, PayloadBuilder().single(3.9e6).single(-1e3).single(5e6).single(timeOfFix).bytes);
    }
    ReplayStream& ecefDoubleFix(double timeOfFix)
    {
        return packet(0x83, PayloadBuilder().dbl(3.9e6).dbl(-1e3).dbl(5e6).dbl(0).single(timeOfFix).bytes);
    }
    ReplayStream& llaDoubleFix(double timeOfFix)
    {
        return packet(0x84, PayloadBuilder().dbl(0.9).dbl(-0.01).dbl(40).dbl(0).single(timeOfFix).bytes);
    }
    // A report that carries no time: a tracking status of `length` bytes.
    ReplayStream& other(int length = 24) { return packet(0x5C, std::vector<uint8_t>(size_t(length), 0x21)); }
    // Adds nothing to `ends`, so these bytes lie between one frame's end and the next frame's
    // start. 0x55 is not DLE (0x10), so none of them can open a frame.
    ReplayStream& garbage(int length)
    {
        bytes.insert(bytes.end(), size_t(length), 0x55);
        return *this;
    }
};

// The plan of a whole stream, fed to the planner `piece` bytes at a time.
struct WholePlan {
    std::vector<ReplayMark> marks;
    bool timed = false;
    uint64_t frames = 0;

    double duration() const { return marks.empty() ? 0.0 : marks.back().due; }
};

// `piece` must not be zero, or `at` would never advance. Ten bytes with a piece of 4 go in as 4, 4
// and 2.
inline WholePlan planOf(const std::vector<uint8_t>& bytes, std::size_t piece = std::numeric_limits<std::size_t>::max())
{
    ReplayPlanner planner;
    WholePlan plan;
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
        planner.feed(bytes.data() + at, std::min(piece, bytes.size() - at));
        plan.marks.insert(plan.marks.end(), planner.ready().begin(), planner.ready().end());
        planner.ready().clear();
        if (bytes.size() - at <= piece)
            break;
    }
    planner.finish();
    // Takes what is in ready() after finish(); the clear() in the loop keeps earlier marks from
    // being added twice.
    plan.marks.insert(plan.marks.end(), planner.ready().begin(), planner.ready().end());
    plan.timed = planner.timed();
    plan.frames = planner.frames();
    return plan;
}
