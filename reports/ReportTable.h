#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "reports/ParsedReport.h"
#include "reports/ReportOutput.h"
#include "reports/ReportState.h"

// Parses one report's payload into `parsed`; false when the payload is
// shorter than the report's layout (then `parsed` is left as it was).
using ReportParser = bool (*)(const uint8_t* payload, int length, ParsedReport& parsed);
// The same parse into `out.parsed`, and what those fields show in `out`.
using ReportDecoder = bool (*)(ReportState& state, const uint8_t* payload, int length, ReportOutput& out);

// Report names are short phrases; the JSON lines keep room for this many
// characters of one.
constexpr std::size_t longestReportName = 48;

// One report the program knows. For 0x8F the sub-code is payload byte 0.
struct ReportKind {
    uint8_t id = 0;
    int16_t subCode = -1; // -1: the id alone selects it
    std::string_view name;
    ReportParser parse = nullptr;     // nullptr: known, not parsed, shown nowhere
    ReportDecoder decoder = nullptr;  // set with parse
    int layoutLength = 0;             // payload bytes of its layout
};

// Every report id (and 0x8F sub-code) of the program, in id order.
std::span<const ReportKind> reportKinds();

// The kind of a report, or nullptr for an id or sub-code no one knows.
const ReportKind* findReportKind(int id, const uint8_t* payload, int length);

// Decodes one report into `out` (cleared first), keeping `state` as the
// windows keep theirs: parses it once into `out.parsed`, then shows that.
void decodeReport(ReportState& state, int id, const uint8_t* payload, int length, ReportOutput& out);

// The parse alone, for readers of the fields that show nothing.
ParsedReport parseReport(int id, const uint8_t* payload, int length);
