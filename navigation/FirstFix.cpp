/*
 * Times how long the receiver takes to get a fix after a reset, and words the result.
 * startFirstFixTiming arms the timing; noteSatelliteSelection must then see a report without a fix
 * before one with a fix ends it.
 */
#include "navigation/FirstFix.h"

#include <cmath>

#include "platform/NumberText.h"

void startFirstFixTiming(FirstFixTiming& timing, ResetKind kind, double now)
{
    // The new value is built in full before it is assigned, so a warm reset still reads the old
    // lastColdReset.
    timing = FirstFixTiming{true, kind, now, false, kind == ResetKind::Cold ? now : timing.lastColdReset};
}

bool reportsFix(uint8_t modeByte)
{
    const int dimension = modeByte & 7;
    return dimension == 3 || dimension == 4;
}

std::optional<int64_t> noteSatelliteSelection(FirstFixTiming& timing, uint8_t modeByte, double now)
{
    if (!timing.waiting)
        return std::nullopt;
    if (!reportsFix(modeByte)) {
        timing.fixLost = true;
        return std::nullopt;
    }
    if (!timing.fixLost)
        return std::nullopt;
    // Later fixes now return nothing until another reset. A fix 41.9 s after the reset gives 41.
    timing.waiting = false;
    // Whole seconds passed; a clock that went back says 0.
    return int64_t(std::floor(std::max(0.0, now - timing.since)));
}

FirstFixText firstFixText(ResetKind kind, int64_t seconds)
{
    FirstFixText buffer;
    NumberText(buffer)
        .text(kind == ResetKind::Cold ? "First fix after cold reset: " : "First fix after warm reset: ")
        .integer(seconds)
        .text(" s");
    return buffer;
}

FirstFixText waitingForFixText(ResetKind kind)
{
    FirstFixText buffer;
    NumberText(buffer).text(kind == ResetKind::Cold ? "Cold reset: no fix yet" : "Warm reset: no fix yet");
    return buffer;
}
