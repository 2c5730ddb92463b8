#pragma once

#include <cstdint>

#include "reports/ReportOutput.h"
#include "reports/ReportState.h"

// The serial port dialog's report, and the almanac transfer's reply, which
// only the transfer's own loop shows (in its log); elsewhere it is named
// with its fields. Each returns false for a payload shorter than its layout.
bool showPortConfig(ReportState& state, const uint8_t* payload, int length, ReportOutput& out);
bool showAlmanacBlockReply(ReportState& state, const uint8_t* payload, int length, ReportOutput& out);
