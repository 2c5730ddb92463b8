#pragma once

#include <cstdint>

#include <optional>

#include "reports/ParsedReport.h"
#include "reports/ReportOutput.h"
#include "reports/ReportState.h"

// What the reports of the set-up dialogs show, from their parsed fields: the
// I/O options (also the main window's altitude reference and time scale), the
// datum, the receiver configuration, the filters and the answer to an
// initial time.
void decodeIoOptions(ReportState& state, const IoOptions& options, ReportOutput& out);
void decodeDatum(ReportState& state, const DatumReport& datum, ReportOutput& out);
void decodeReceiverConfig(ReportState& state, const ReceiverConfig& config, ReportOutput& out);
void decodeFilters(ReportState& state, const Filters& filters, ReportOutput& out);
void showTimeAccepted(ReportState& state, const TimeAcceptedReport& answer, ReportOutput& out);

// Report 0x4E; nothing for an empty payload.
std::optional<TimeAcceptedReport> parseTimeAcceptedReport(const uint8_t* payload, int length);
