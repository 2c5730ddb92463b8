#include "replay/ReplayPlan.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "navigation/PositionReport.h"
#include "navigation/TimeReport.h"
#include "protocol/Assembler.h"

namespace {

constexpr double week = 604800.0;
constexpr uint64_t bytesPerLineSecond = 960;

enum TimeKind { WeekTime, FixTime, kindCount };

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

struct Frame {
    uint64_t end;
    std::optional<ReceiverTime> time;
};

struct Anchor {
    std::size_t frame; // index into the frames
    uint64_t end;
    double due;
    bool lineBefore; // the bytes before it go at line time
};

} // namespace

uint64_t ReplayPlan::bytesDueAt(double seconds) const
{
    // The last mark due by then.
    const auto after = std::upper_bound(marks.begin(), marks.end(), seconds,
                                        [](double t, const ReplayMark& m) { return t < m.due; });
    return after == marks.begin() ? 0 : std::prev(after)->end;
}

double ReplayPlan::nextDue(uint64_t delivered) const
{
    const auto next = std::upper_bound(marks.begin(), marks.end(), delivered,
                                       [](uint64_t n, const ReplayMark& m) { return n < m.end; });
    return next == marks.end() ? duration() : next->due;
}

ReplayPlan planReplay(const uint8_t* data, std::size_t size)
{
    ReplayPlan plan;
    plan.size = size;

    // The frames as the link would assemble them, with the time each carries.
    std::vector<Frame> frames;
    PacketAssembler assembler;
    for (std::size_t i = 0; i < size; ++i) {
        if (assembleByte(assembler, data[i]))
            frames.push_back({uint64_t(i + 1),
                              receiverTimeOf(assembler.packetId, assembler.payload, assembler.packetLength)});
    }

    // The anchors: frames whose time sets the clock.
    struct Kind {
        bool seen = false;
        double offset = 0; // replay seconds minus receiver seconds
    } kinds[kindCount];
    Anchor last{0, 0, 0.0, true};
    std::vector<Anchor> anchors;
    for (std::size_t f = 0; f < frames.size(); ++f) {
        if (!frames[f].time)
            continue;
        const auto [kindIndex, t] = *frames[f].time;
        Kind& kind = kinds[kindIndex];
        const uint64_t end = frames[f].end;
        const double lineDue = last.due + double(end - last.end) * replayLineSecondsPerByte;
        if (!kind.seen) {
            kind.seen = true;
            if (anchors.empty()) {
                // The first time of all: what came before it went at line time.
                kind.offset = lineDue - t;
                last = {f, end, lineDue, true};
                anchors.push_back(last);
            } else {
                // A second kind joins the clock where it stands.
                kind.offset = last.due - t;
            }
            continue;
        }
        double clock = t + kind.offset;
        double step = clock - last.due;
        if (step < -week / 2) {
            kind.offset += week;
            clock += week;
            step += week;
        }
        if (step >= 0 && step <= replayMaxStep) {
            last = {f, end, clock, false};
            anchors.push_back(last);
        } else if (step > replayMaxStep) {
            kind.offset = lineDue - t;
            last = {f, end, lineDue, true};
            anchors.push_back(last);
        } else {
            kind.offset = last.due - t;
        }
    }
    plan.timed = !anchors.empty();

    // Each frame's time: spread between anchors, line time elsewhere.
    plan.marks.reserve(frames.size() + 1);
    Anchor from{0, 0, 0.0, true};
    std::size_t next = 0;
    for (std::size_t f = 0; f < frames.size(); ++f) {
        const uint64_t end = frames[f].end;
        double due;
        if (next < anchors.size() && anchors[next].frame == f) {
            due = anchors[next].due;
            from = anchors[next++];
        } else if (next < anchors.size() && !anchors[next].lineBefore) {
            const Anchor& to = anchors[next];
            due = from.due + (to.due - from.due) * double(end - from.end) / double(to.end - from.end);
        } else {
            due = from.due + double(end - from.end) * replayLineSecondsPerByte;
        }
        plan.marks.push_back({end, due});
    }
    // A frame cut off at the end, or bytes that never made one: a second's
    // worth at a time, so a file of noise still comes in as it goes.
    const ReplayMark lastFrame = plan.marks.empty() ? ReplayMark{} : plan.marks.back();
    for (uint64_t end = lastFrame.end; end < size;) {
        end = std::min<uint64_t>(end + bytesPerLineSecond, size);
        plan.marks.push_back({end, lastFrame.due + double(end - lastFrame.end) * replayLineSecondsPerByte});
    }
    return plan;
}
