#include "reports/ReportTable.h"

#include <array>
#include <iterator>

#include "reports/ConfigReports.h"
#include "reports/NavigationReports.h"
#include "reports/TrackingReports.h"
#include "reports/TransferReports.h"

namespace {

// The one list of reports the program knows.
constexpr ReportKind kinds[] = {
    {0x41, -1, "GPS time", showGpsTime, 10},
    {0x42, -1, "Single-precision XYZ position", showEcefPosition, 16},
    {0x43, -1, "XYZ velocity", showEcefVelocity, 20},
    {0x45, -1, "Software version", showSoftwareVersions, 10},
    {0x46, -1, "Health of receiver", showHealth, 2},
    {0x4A, -1, "Single-precision LLA position", showLlaPosition, 20},
    {0x4B, -1, "Machine and code status", showMachineStatus, 3},
    {0x4C, -1, "Operating parameters", nullptr, 17},
    {0x4E, -1, "Initial time accepted", showTimeAccepted, 1},
    {0x55, -1, "I/O options", decodeIoOptions, 4},
    {0x56, -1, "ENU velocity", showEnuVelocity, 20},
    {0x58, -1, "Almanac block", showAlmanacBlockReply, 4},
    {0x5C, -1, "Satellite tracking status", showTrackingStatus, 24},
    {0x6D, -1, "Satellite selection", showSatelliteSelection, 17},
    {0x70, -1, "Filter settings", decodeFilters, 4},
    {0x82, -1, "Differential position fix mode", showDgpsMode, 1},
    {0x83, -1, "Double-precision XYZ position", showEcefPositionDouble, 36},
    {0x84, -1, "Double-precision LLA position", showLlaPositionDouble, 36},
    {0x8F, 0x15, "Datum", decodeDatum, 43},
    {0x8F, 0x20, "Last fix with extra information", nullptr, 56},
    {0xBB, -1, "Receiver configuration", decodeReceiverConfig, 40},
    {0xBC, -1, "Serial port configuration", showPortConfig, 10},
};

constexpr int kindCount = int(std::size(kinds));

// Where each id's kinds begin in the list, kindCount for none: a packet's
// kind is found without walking the list.
constexpr auto firstKindOfId = [] {
    std::array<uint8_t, 256> first{};
    first.fill(uint8_t(kindCount));
    for (int i = kindCount - 1; i >= 0; --i)
        first[std::size_t(kinds[i].id)] = uint8_t(i);
    return first;
}();
static_assert(kindCount < 255);
static_assert([] {
    for (const ReportKind& k : kinds)
        if (k.name.size() > longestReportName)
            return false;
    return true;
}(), "a report's name is a short phrase");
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
    if (id < 0 || id > 255)
        return nullptr;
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
        out.status = length < out.kind->layoutLength ? ReportStatus::Short : ReportStatus::Ignored;
        return;
    }
    out.status = out.kind->decoder(state, payload, length, out) ? ReportStatus::Decoded : ReportStatus::Short;
}
