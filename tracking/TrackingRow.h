#pragma once

#include <array>

#include "tracking/SatelliteMarking.h"
#include "tracking/TrackingStatus.h"

// What one tracking report shows in row `row` (channel + 1): the tracking
// window's fixed-pitch line (Panel_TSn) and the main window's satellite table
// (Panel_SVn, Panel_AMUn, Panel_AZn, Panel_ELn, and Panel_SVn's colour).
struct TrackingRowView {
    int row = 0; // 1..8
    // 68 characters while every value fits its field; a wider value pushes
    // the rest of the line to the right. The texts are left unset until
    // trackingRowView fills them: clearing them cost more than writing them.
    std::array<char, 256> text;
    std::array<char, 48> sv, amu, az, el;
    MarkColor svColor = markUnused;
};

TrackingRowView trackingRowView(const TrackingStatus& status, const UsedSatellites& usedSatellites);
