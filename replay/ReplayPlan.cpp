/*
 * Cuts a byte stream into marks that say when each stretch of bytes is due. feed() runs bytes
 * through the assembler, and a completed frame goes to frameEnded(), which either settles it with
 * the frames waiting before it or adds it to them. last_ is the point that line times, steps and
 * spreads are measured from, so marks must go through put(), which moves it along. finish() comes
 * after the last feed() and settles the rest.
 */
#include "replay/ReplayPlan.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "navigation/PositionReport.h"
#include "navigation/TimeReport.h"

namespace {

constexpr double week = 604800.0;
constexpr uint64_t bytesPerLineSecond = 960;

// The values index kinds_, so they must stay 0 and 1.
enum TimeKind { WeekTime, FixTime };

struct ReceiverTime {
    TimeKind kind;
    double seconds; // of the week
};

std::optional<ReceiverTime> receiverTimeOf(int id, const uint8_t* payload, int length)
{
    std::optional<double> t;
    TimeKind kind = FixTime;
    switch (id) {
    case 0x41:
        if (const auto r = parseGpsTime(payload, length))
            t = r->timeOfWeek;
        kind = WeekTime;
        break;
    case 0x42:
        if (const auto r = parseEcefPosition(payload, length))
            t = r->timeOfFix;
        break;
    case 0x83:
        if (const auto r = parseEcefPositionDouble(payload, length))
            t = r->timeOfFix;
        break;
    case 0x4A:
        if (const auto r = parseLlaPosition(payload, length))
            t = r->timeOfFix;
        break;
    case 0x84:
        if (const auto r = parseLlaPositionDouble(payload, length))
            t = r->timeOfFix;
        break;
    default:
        break;
    }
    // A receiver without a fix may send -1 or garbage; such a time sets nothing.
    if (!t || !std::isfinite(*t) || *t < 0.0 || *t >= week)
        return std::nullopt;
    return ReceiverTime{kind, *t};
}

} // namespace

void ReplayPlanner::feed(const uint8_t* data, std::size_t size)
{
    for (std::size_t i = 0; i < size; ++i) {
        ++fed_;
        if (assembleByte(assembler_, data[i]))
            frameEnded(fed_);
        // Tested after frameEnded(), so a frame that completes on this byte can still become an
        // anchor first.
        if (unsettled() > replayLookAhead)
            settleAtLineTime();
    }
}

void ReplayPlanner::finish()
{
    settleAtLineTime();
}

void ReplayPlanner::frameEnded(uint64_t end)
{
    ++frames_;
    const auto time = receiverTimeOf(assembler_.packetId, assembler_.payload, assembler_.packetLength);
    if (!time) {
        waiting_.push_back(end);
        return;
    }
    const double t = time->seconds;
    Kind& kind = kinds_[time->kind];
    // With last_ at byte 0 and 0 s, a frame ending at byte 960 has a line time of 1.0 s.
    const double lineDue = last_.due + double(end - last_.end) * replayLineSecondsPerByte;
    if (!kind.seen) {
        kind.seen = true;
        if (!timed_) {
            // The first time of all: what came before it went at line time.
            timed_ = true;
            kind.offset = lineDue - t;
            settle(end, lineDue, false);
        } else {
            // A second kind joins the clock where it stands.
            kind.offset = last_.due - t;
            waiting_.push_back(end);
        }
        return;
    }
    double clock = t + kind.offset;
    double step = clock - last_.due;
    // From 604799 to 1 the step is -604798, below -302400; adding a week makes it 2 s. The offset
    // keeps the week for later times.
    if (step < -week / 2) {
        kind.offset += week;
        clock += week;
        step += week;
    }
    if (step >= 0 && step <= replayMaxStep) {
        settle(end, clock, true);
    } else if (step > replayMaxStep) {
        kind.offset = lineDue - t;
        settle(end, lineDue, false);
    } else {
        // Rebased so that this time equals last_.due: if the kind's next time is 1 s later, its
        // step is 1 s, provided no other mark comes between.
        kind.offset = last_.due - t;
        waiting_.push_back(end);
    }
}

void ReplayPlanner::settle(uint64_t end, double due, bool spread)
{
    // A copy, since put() changes last_ inside the loop. Spread from 0 s at byte 0 to 4 s at byte
    // 400, a frame ending at byte 300 is due at 3 s.
    const ReplayMark from = last_;
    for (const uint64_t e : waiting_) {
        const double share = double(e - from.end);
        put({e, spread ? from.due + (due - from.due) * share / double(end - from.end)
                       : from.due + share * replayLineSecondsPerByte});
    }
    waiting_.clear();
    put({end, due});
}

void ReplayPlanner::settleAtLineTime()
{
    const ReplayMark from = last_;
    for (const uint64_t e : waiting_)
        put({e, from.due + double(e - from.end) * replayLineSecondsPerByte});
    waiting_.clear();
    // A frame cut off, or bytes that never made one: a second's worth at a
    // time, so a file of noise still comes in as it goes.
    const ReplayMark lastFrame = last_;
    // 2000 loose bytes give marks ending 960, 1920 and 2000 bytes after the last frame.
    for (uint64_t end = lastFrame.end; end < fed_;) {
        end = std::min(end + bytesPerLineSecond, fed_);
        put({end, lastFrame.due + double(end - lastFrame.end) * replayLineSecondsPerByte});
    }
}

void ReplayPlanner::put(ReplayMark mark)
{
    ready_.push_back(mark);
    last_ = mark;
}
