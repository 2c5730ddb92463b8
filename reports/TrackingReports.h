#pragma once

#include <cstdint>

#include "reports/ReportOutput.h"
#include "reports/ReportState.h"
#include "tracking/SatelliteSelection.h"
#include "tracking/SoftwareVersions.h"
#include "tracking/TrackingStatus.h"

// What the satellite, tracking and firmware reports show in the main window,
// the tracking window and the product window, from their parsed fields.
void showSatelliteSelection(ReportState& state, const SatelliteSelection& selection, ReportOutput& out);
void showTrackingStatus(ReportState& state, const TrackingStatus& status, ReportOutput& out);
void showSoftwareVersions(ReportState& state, const SoftwareVersions& versions, ReportOutput& out);

// The channel-aging pass of the polling tick: rows whose reports stopped are
// emptied and their satellite panel set back to clWindow.
void ageChannels(ReportState& state, ReportOutput& out);

// The three configuration items an early receiver model does not understand.
void disableConfigurationCommands(ReportOutput& out);
