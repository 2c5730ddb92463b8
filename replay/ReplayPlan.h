#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "protocol/Assembler.h"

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
//
// The stream is planned as it is read, so a file of any size is replayed in
// little memory: a frame's time is known once the next anchor is, and more
// than `replayLookAhead` bytes without one go at line time as far as they
// have come.
struct ReplayMark {
    uint64_t end = 0; // bytes [previous end, end) ...
    double due = 0;   // ... are due this many seconds into the replay
    bool operator==(const ReplayMark&) const = default;
};

constexpr double replayMaxStep = 60.0;
// One byte at 9600 baud with a start bit, 8 data bits and a stop bit.
constexpr double replayLineSecondsPerByte = 10.0 / 9600.0;
// More than a receiver at 115200 baud sends in `replayMaxStep`.
constexpr uint64_t replayLookAhead = uint64_t(1) << 20;

class ReplayPlanner {
public:
    // The next bytes of the stream. Marks whose time is settled by them are
    // put in `ready()`, in order.
    void feed(const uint8_t* data, std::size_t size);
    // The stream has ended: whatever waits goes at line time.
    void finish();

    // Settled marks not yet taken; the reader pops them from the front.
    std::deque<ReplayMark>& ready() { return ready_; }
    uint64_t fed() const { return fed_; }
    // Bytes fed whose time is not settled yet; at most `replayLookAhead`.
    uint64_t unsettled() const { return fed_ - last_.end; }
    // Complete frames in the stream so far.
    uint64_t frames() const { return frames_; }
    // Paced by the receiver's time somewhere, not only by line time.
    bool timed() const { return timed_; }

private:
    struct Kind {
        bool seen = false;
        double offset = 0; // replay seconds minus receiver seconds
    };

    void frameEnded(uint64_t end);
    // The frame ending at `end` is due at `due`; the frames waiting before
    // it are spread up to it, or go at line time.
    void settle(uint64_t end, double due, bool spread);
    // Everything fed so far at line time: the waiting frames, then the bytes
    // after the last of them a second's worth at a time.
    void settleAtLineTime();
    void put(ReplayMark mark);

    PacketAssembler assembler_;
    uint64_t fed_ = 0;
    uint64_t frames_ = 0;
    bool timed_ = false;
    Kind kinds_[2];
    // The last mark put: the last anchor, or where line time caught up.
    ReplayMark last_;
    std::vector<uint64_t> waiting_; // ends of the frames since, their time not yet known
    std::deque<ReplayMark> ready_;
};
