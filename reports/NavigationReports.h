#pragma once

#include <cstdint>

#include "reports/ReportOutput.h"
#include "reports/ReportState.h"

// What the reports of the main window's Time, Position, delta, Velocity and
// Receiver Status groups show. Each leaves `out` untouched and returns false
// for a payload shorter than its layout.
bool showGpsTime(ReportState& state, const uint8_t* payload, int length, ReportOutput& out);
bool showEcefPosition(ReportState& state, const uint8_t* payload, int length, ReportOutput& out);
bool showEcefPositionDouble(ReportState& state, const uint8_t* payload, int length, ReportOutput& out);
bool showLlaPosition(ReportState& state, const uint8_t* payload, int length, ReportOutput& out);
bool showLlaPositionDouble(ReportState& state, const uint8_t* payload, int length, ReportOutput& out);
bool showEcefVelocity(ReportState& state, const uint8_t* payload, int length, ReportOutput& out);
bool showEnuVelocity(ReportState& state, const uint8_t* payload, int length, ReportOutput& out);
bool showHealth(ReportState& state, const uint8_t* payload, int length, ReportOutput& out);
bool showMachineStatus(ReportState& state, const uint8_t* payload, int length, ReportOutput& out);
bool showDgpsMode(ReportState& state, const uint8_t* payload, int length, ReportOutput& out);

// The delta group for a position, taking the start point when none is set.
void showDeltaPosition(ReportState& state, double lat, double lon, ReportOutput& out);
