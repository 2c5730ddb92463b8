#pragma once

#include <cstdint>

#include "almanac/AlmanacReply.h"
#include "config/CommandRecords.h"
#include "reports/ReportOutput.h"
#include "reports/ReportState.h"

// The serial port dialog's report, and the almanac transfer's reply, which
// only the transfer's own loop shows (in its log); elsewhere it is named
// with its fields.
void showPortConfig(ReportState& state, const PortConfig& config, ReportOutput& out);
void showAlmanacBlockReply(ReportState& state, const AlmanacBlockReply& reply, ReportOutput& out);
