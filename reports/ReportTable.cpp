/*
 * Finds the table row for a report's id and, where it has one, its sub-code, then runs the parse
 * and show functions bound into that row. A constant table is checked and indexed at compile time,
 * so a lookup starts at the first row of an id. decodeReport parses into the output and shows
 * those fields against the caller's ReportState; parseReport takes the same lookup but stops after
 * the parse and touches no state. The table itself never changes, so the two share nothing that
 * can be altered.
 */
#include "reports/ReportTable.h"

#include <array>
#include <iterator>
#include <variant>

#include "reports/ConfigReports.h"
#include "reports/NavigationReports.h"
#include "reports/TrackingReports.h"
#include "reports/TransferReports.h"

namespace {

// The call stands inside decltype and is never run, so the null payload is harmless. Parse must
// return an optional-like type with a value_type.
template <auto Parse>
using FieldsOfParse = typename decltype(Parse(nullptr, 0))::value_type;

template <auto Parse>
bool parseIntoVariant(const uint8_t* payload, int length, ParsedReport& parsed)
{
    const auto fields = Parse(payload, length);
    if (!fields)
        return false;
    parsed.template emplace<FieldsOfParse<Parse>>(*fields);
    return true;
}

// One call a report: the parse, kept, then what it shows.
template <auto Parse, auto Show>
bool parseAndShow(ReportState& state, const uint8_t* payload, int length, ReportOutput& out)
{
    if (!parseIntoVariant<Parse>(payload, length, out.parsed))
        return false;
    // The get_if cannot yield null here: the parse above has just emplaced this very alternative.
    Show(state, *std::get_if<FieldsOfParse<Parse>>(&out.parsed), out);
    return true;
}

// A row: the report's parse, and what its fields show.
template <auto Parse, auto Show>
constexpr ReportKind reportRow(uint8_t id, int16_t subCode, std::string_view name, int layoutLength)
{
    // Both functions are made from the same Parse, so a row's parser and decoder cannot disagree
    // about the layout or the field type.
    return {id, subCode, name, parseIntoVariant<Parse>, parseAndShow<Parse, Show>, layoutLength};
}

// A row of a report known and shown nowhere.
constexpr ReportKind unparsedRow(uint8_t id, int16_t subCode, std::string_view name, int layoutLength)
{
    // decodeReport tests the null decoder and parseReport the null parse, so both must stay null
    // together.
    return {id, subCode, name, nullptr, nullptr, layoutLength};
}

// The one list of reports the program knows.
constexpr ReportKind kinds[] = {
    reportRow<parseGpsTime, showGpsTime>(0x41, -1, "GPS time", 10),
    reportRow<parseEcefPosition, showEcefPosition>(0x42, -1, "Single-precision XYZ position", 16),
    reportRow<parseVelocity, showEcefVelocity>(0x43, -1, "XYZ velocity", 20),
    reportRow<parseSoftwareVersions, showSoftwareVersions>(0x45, -1, "Software version", 10),
    reportRow<parseHealth, showHealth>(0x46, -1, "Health of receiver", 2),
    reportRow<parseLlaPosition, showLlaPosition>(0x4A, -1, "Single-precision LLA position", 20),
    reportRow<parseMachineStatus, showMachineStatus>(0x4B, -1, "Machine and code status", 3),
    unparsedRow(0x4C, -1, "Operating parameters", 17),
    reportRow<parseTimeAcceptedReport, showTimeAccepted>(0x4E, -1, "Initial time accepted", 1),
    reportRow<parseIoOptions, decodeIoOptions>(0x55, -1, "I/O options", 4),
    reportRow<parseVelocity, showEnuVelocity>(0x56, -1, "ENU velocity", 20),
    reportRow<parseAlmanacBlockReply, showAlmanacBlockReply>(0x58, -1, "Almanac block", 4),
    reportRow<parseTrackingStatus, showTrackingStatus>(0x5C, -1, "Satellite tracking status", 24),
    reportRow<parseSatelliteSelection, showSatelliteSelection>(0x6D, -1, "Satellite selection", 17),
    reportRow<parseFilters, decodeFilters>(0x70, -1, "Filter settings", 4),
    reportRow<parseDgpsMode, showDgpsMode>(0x82, -1, "Differential position fix mode", 1),
    reportRow<parseEcefPositionDouble, showEcefPosition>(0x83, -1, "Double-precision XYZ position", 36),
    reportRow<parseLlaPositionDouble, showLlaPosition>(0x84, -1, "Double-precision LLA position", 36),
    reportRow<parseDatum, decodeDatum>(0x8F, 0x15, "Datum", 43),
    unparsedRow(0x8F, 0x20, "Last fix with extra information", 56),
    reportRow<parseReceiverConfig, decodeReceiverConfig>(0xBB, -1, "Receiver configuration", 40),
    reportRow<parsePortConfig, showPortConfig>(0xBC, -1, "Serial port configuration", 10),
};

constexpr int kindCount = int(std::size(kinds));

// Where each id's kinds begin in the list, kindCount for none: a packet's
// kind is found without walking the list.
constexpr auto firstKindOfId = [] {
    std::array<uint8_t, 256> first{};
    first.fill(uint8_t(kindCount));
    // Walking backwards lets the lowest index of an id be written last and win. The two 0x8F rows
    // are 18 and 19, so the entry ends as 18.
    for (int i = kindCount - 1; i >= 0; --i)
        first[std::size_t(kinds[i].id)] = uint8_t(i);
    return first;
}();
// Row indexes and the mark for none, kindCount itself, must fit in a uint8_t.
static_assert(kindCount < 255);
static_assert([] {
    for (const ReportKind& k : kinds)
        if (k.name.size() > longestReportName)
            return false;
    return true;
}(), "a report's name is a short phrase");
// findReportKind stops at the first row with another id, so a row placed apart from its id's
// others would never be found.
static_assert([] {
    for (int i = 1; i < kindCount; ++i)
        if (kinds[i].id < kinds[i - 1].id)
            return false;
    return true;
}(), "the list is kept in order of id, sub-codes of one id together");

} // namespace

std::span<const ReportKind> reportKinds()
{
    return kinds;
}

const ReportKind* findReportKind(int id, const uint8_t* payload, int length)
{
    // The index has 256 entries; any other id must be turned away before it is used as a
    // subscript.
    if (id < 0 || id > 255)
        return nullptr;
    // For 0x8F with first byte 0x20 this starts at row 18, whose sub-code 0x15 differs, and
    // returns row 19. With another first byte, or an empty payload, it reaches 0xBB and gives
    // nullptr.
    for (int i = firstKindOfId[std::size_t(id)]; i < kindCount && kinds[i].id == id; ++i) {
        const ReportKind& k = kinds[i];
        if (k.subCode < 0)
            return &k;
        if (length >= 1 && payload[0] == k.subCode)
            return &k;
    }
    return nullptr;
}

void decodeReport(ReportState& state, int id, const uint8_t* payload, int length, ReportOutput& out)
{
    out.clear();
    out.kind = findReportKind(id, payload, length);
    if (!out.kind) {
        out.status = ReportStatus::Unknown;
        return;
    }
    if (!out.kind->decoder) {
        // No parser judges the length of such a report, so the row's layoutLength does: 0x4C is
        // Short with 16 bytes and Ignored with 17.
        out.status = length < out.kind->layoutLength ? ReportStatus::Short : ReportStatus::Ignored;
        return;
    }
    out.status = out.kind->decoder(state, payload, length, out) ? ReportStatus::Decoded : ReportStatus::Short;
}

ParsedReport parseReport(int id, const uint8_t* payload, int length)
{
    ParsedReport parsed;
    // The parser's result can be dropped because a failed parse leaves `parsed` alone. An unknown,
    // unparsed or short report thus gives the same default value.
    if (const ReportKind* kind = findReportKind(id, payload, length); kind && kind->parse)
        kind->parse(payload, length, parsed);
    return parsed;
}
