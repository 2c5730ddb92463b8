#pragma once

#include <cstdint>

#include "reports/ReportOutput.h"
#include "reports/ReportState.h"

// What the satellite, tracking and firmware reports show in the main window,
// the tracking window and the product window. Each leaves `out` untouched and
// returns false for a payload shorter than its layout.
bool showSatelliteSelection(ReportState& state, const uint8_t* payload, int length, ReportOutput& out);
bool showTrackingStatus(ReportState& state, const uint8_t* payload, int length, ReportOutput& out);
bool showSoftwareVersions(ReportState& state, const uint8_t* payload, int length, ReportOutput& out);

// The channel-aging pass of the polling tick: rows whose reports stopped are
// emptied and their satellite panel set back to clWindow.
void ageChannels(ReportState& state, ReportOutput& out);

// The three configuration items an early receiver model does not understand.
void disableConfigurationCommands(ReportOutput& out);
