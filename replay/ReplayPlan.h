#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// When each piece of a recorded byte stream is due in a replay. A record file
// has no time stamps, so the receiver's own time in the stream sets the pace:
// the time of week of 0x41 and the time of fix of the position reports 0x42,
// 0x4A, 0x83 and 0x84.
//
// - Each kind of time (0x41's, the positions') keeps its own offset to the
//   replay's clock, taken when it is first seen. Positions may be in UTC and
//   0x41 in GPS time, seconds apart; each only moves the clock by how far it
//   has come since.
// - A time that moves the clock forward by at most `maxStep` makes its frame
//   an anchor; frames between two anchors are spread over the time between
//   them in proportion to their bytes.
// - A time that lags the clock (a kind a little behind the other, a receiver
//   restarted) moves nothing; its kind follows the clock from there.
// - A jump of more than `maxStep` (recording switched off and on again) is a
//   break: the bytes up to it go at line time.
// - Bytes before the first time, after the last, and a stream with no time
//   in it at all go at their line time at 9600 baud, 8-N-1.
// - The week wraps: a time of week that falls by more than half a week has
//   crossed into the next one.
struct ReplayMark {
    uint64_t end = 0; // bytes [previous end, end) ...
    double due = 0;   // ... are due this many seconds into the replay
};

struct ReplayPlan {
    std::vector<ReplayMark> marks; // one per frame, and one for bytes after the last
    uint64_t size = 0;
    bool timed = false; // paced by the receiver's time, not only line time

    // Seconds the whole stream takes at speed 1.
    double duration() const { return marks.empty() ? 0.0 : marks.back().due; }
    // Bytes due `seconds` into the replay.
    uint64_t bytesDueAt(double seconds) const;
    // When the byte after the first `delivered` falls due; the end of the
    // plan's time when none is left.
    double nextDue(uint64_t delivered) const;
};

constexpr double replayMaxStep = 60.0;
// One byte at 9600 baud with a start bit, 8 data bits and a stop bit.
constexpr double replayLineSecondsPerByte = 10.0 / 9600.0;

ReplayPlan planReplay(const uint8_t* data, std::size_t size);
