#pragma once

#include <cstdint>

#include "reports/ParsedReport.h"
#include "views/PositionFixes.h"
#include "views/SatelliteSky.h"
#include "views/SignalHistory.h"

// What the sky plot, signal levels and position scatter draw, kept from the
// reports as they come. Times are view seconds: a clock that only goes
// forward, the receiver's own time reached in a replay.
struct ViewData {
    SatelliteSky sky;
    SignalHistory history;
    PositionFixes fixes;
    // What the receiver's latitude, longitude and height reports are now
    // measured from, from its I/O options (0x55) and datum (0x8F-15).
    HeightReference reported;
    // The position output of the last I/O options; -1 none yet.
    int positionOutput = -1;
};

// One report as the report layer parsed it: tracking status (0x5C),
// satellite selection (0x6D), health (0x46), the positions (0x4A and 0x84;
// 0x42 and 0x83 turned into latitude, longitude and height, and left out
// while the receiver also reports latitude and longitude), and the I/O
// options (0x55) and datum (0x8F-15) the heights are measured in. Others,
// and reports that did not parse, change nothing.
void feedViews(ViewData& data, const ParsedReport& report, double now);

// After the channel-aging pass: satellites of emptied rows go.
void ageViews(ViewData& data, const ChannelAging& aging);
