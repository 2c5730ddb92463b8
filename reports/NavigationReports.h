#pragma once

#include <cstdint>

#include "navigation/PositionReport.h"
#include "navigation/ReceiverStatusReport.h"
#include "navigation/TimeReport.h"
#include "navigation/VelocityReport.h"
#include "reports/ReportOutput.h"
#include "reports/ReportState.h"

// What the reports of the main window's Time, Position, delta, Velocity and
// Receiver Status groups show, from their parsed fields. A position shows
// alike in single and double precision.
void showGpsTime(ReportState& state, const GpsTime& time, ReportOutput& out);
void showEcefPosition(ReportState& state, const EcefPosition& position, ReportOutput& out);
void showLlaPosition(ReportState& state, const LlaPosition& position, ReportOutput& out);
void showEcefVelocity(ReportState& state, const Velocity& velocity, ReportOutput& out);
void showEnuVelocity(ReportState& state, const Velocity& velocity, ReportOutput& out);
void showHealth(ReportState& state, const Health& health, ReportOutput& out);
void showMachineStatus(ReportState& state, const MachineStatus& status, ReportOutput& out);
void showDgpsMode(ReportState& state, const DgpsMode& mode, ReportOutput& out);

// The delta group for a position, taking the start point when none is set.
void showDeltaPosition(ReportState& state, double lat, double lon, ReportOutput& out);
