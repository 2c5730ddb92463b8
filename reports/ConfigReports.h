#pragma once

#include <cstdint>

#include "reports/ReportOutput.h"
#include "reports/ReportState.h"

// What the reports of the set-up dialogs show: the I/O options (also the
// main window's altitude reference and time scale), the datum, the receiver
// configuration, the filters and the answer to an initial time. Each leaves
// `out` untouched and returns false for a payload shorter than its layout.
bool decodeIoOptions(ReportState& state, const uint8_t* payload, int length, ReportOutput& out);
bool decodeDatum(ReportState& state, const uint8_t* payload, int length, ReportOutput& out);
bool decodeReceiverConfig(ReportState& state, const uint8_t* payload, int length, ReportOutput& out);
bool decodeFilters(ReportState& state, const uint8_t* payload, int length, ReportOutput& out);
bool showTimeAccepted(ReportState& state, const uint8_t* payload, int length, ReportOutput& out);
