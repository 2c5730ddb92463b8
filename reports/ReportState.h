#pragma once

#include <cstdint>

#include "navigation/DeltaPosition.h"
#include "navigation/PositionReport.h"
#include "tracking/ChannelAging.h"
#include "tracking/SatelliteSelection.h"

// What the displays remember from one report to the next.
struct ReportState {
    double lastGpsSeconds = 0.0;       // from the last GPS time report
    DeltaOrigin deltaOrigin;           // start point of the delta display
    UsedSatellites usedSatellites{};   // PRNs of the current fix
    uint8_t selectedSvCount = 0;       // count of the last satellite selection
    ChannelAging channelAging;         // countdowns of the tracking rows
    int32_t detectResult = 0;          // 1: an early receiver model, configuration items greyed
    int16_t healthStatus = -1;         // status code of the last health report; -1 before one
    int16_t machineStatusBits = -1;    // status bits of the last machine status report; -1 before one
    PositionFix lastPosition;          // of the last position report, for "Use Current Position"
};

// The last machine status report said the almanac is not complete and current.
inline bool almanacIncomplete(const ReportState& state)
{
    return state.machineStatusBits >= 0 && (state.machineStatusBits & 0x08) != 0;
}

// The last health report said "Doing Position Fixes".
inline bool doingPositionFixes(const ReportState& state)
{
    return state.healthStatus == 0x00;
}
