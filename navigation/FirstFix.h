#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// Time to first fix: from a reset command to the first satellite selection
// report that shows a 2-D or 3-D fix, on the program's own clock.

enum class ResetKind : uint8_t { Cold, Warm };

struct FirstFixTiming {
    bool waiting = false;
    ResetKind kind = ResetKind::Cold;
    double since = 0;     // when the reset went out, seconds
    bool fixLost = false; // a report without a fix has come since
    // When the last cold reset went out, through later warm resets: the
    // almanac is collected anew after it.
    std::optional<double> lastColdReset;
};

// A reset went out at `now`; an earlier one's timing is dropped, but for
// when the last cold reset went out.
void startFirstFixTiming(FirstFixTiming& timing, ResetKind kind, double now);

// Byte 0 of a satellite selection report: dimension codes 3 and 4 are the
// 2-D and 3-D fixes.
bool reportsFix(uint8_t modeByte);

// A satellite selection report came at `now`. Returns the whole seconds
// since the reset for the first fix after it, once. A fix counts only after
// a report without one: the answer to a query sent before the reset may
// still be on its way, and no receiver keeps its fix through a reset.
std::optional<int64_t> noteSatelliteSelection(FirstFixTiming& timing, uint8_t modeByte, double now);

using FirstFixText = std::array<char, 48>;
// "First fix after cold reset: 41 s".
FirstFixText firstFixText(ResetKind kind, int64_t seconds);
// "Cold reset: no fix yet", while the timing waits.
FirstFixText waitingForFixText(ResetKind kind);
