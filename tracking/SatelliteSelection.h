#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

// Report 0x6D, satellite selection: fix mode, the four dilutions of
// precision and the satellites in the fix.
struct SatelliteSelection {
    uint8_t mode = 0;            // bits 0-2 dimension code, bit 3 manual, bits 4-7 count
    uint8_t selectedSvCount = 0; // the count of bits 4-7, not the length of the list
    float pdop = 0, hdop = 0, vdop = 0, tdop = 0;
    std::span<const uint8_t> prns; // one byte per satellite to the end of the payload; a view into it
};

constexpr int satelliteSelectionMinLength = 17;
constexpr int usedSatelliteCount = 8;

// PRNs of the current fix, 0 for an empty entry.
using UsedSatellites = std::array<int32_t, usedSatelliteCount>;

// Nothing for a payload shorter than 17 bytes: the DOPs would be stale.
std::optional<SatelliteSelection> parseSatelliteSelection(const uint8_t* payload, int length);

// The first eight PRNs of the list in payload order, the rest 0. A longer
// list is still shown whole by the view.
UsedSatellites usedSatellitesOf(const SatelliteSelection& selection);

// Texts of Panel_RecMode, the DOP panels (main and tracking window alike) and
// Panel_SVSel. Left unset until satelliteSelectionView fills them: clearing
// the list's room cost more than the report.
struct SatelliteSelectionView {
    std::array<char, 48> recMode;
    std::array<char, 48> pdop, hdop, vdop, tdop;
    std::array<char, 2048> svSel; // "%4d" per PRN, every PRN a full payload can carry
};

SatelliteSelectionView satelliteSelectionView(const SatelliteSelection& selection);
