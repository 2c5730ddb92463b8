/*
 * Decodes the satellite selection report, reduces its list to the fixed-size set used for marking,
 * and formats its display texts. Parsing comes first; the other two functions read the parsed
 * list, which still points into the payload, so the payload must outlive them.
 */
#include "tracking/SatelliteSelection.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "platform/NumberText.h"

#include "protocol/Codecs.h"

std::optional<SatelliteSelection> parseSatelliteSelection(const uint8_t* payload, int length)
{
    if (length < satelliteSelectionMinLength)
        return std::nullopt;
    SatelliteSelection s;
    s.mode = payload[0];
    s.selectedSvCount = uint8_t(payload[0] >> 4);
    s.pdop = readSingle(payload + 1);
    s.hdop = readSingle(payload + 5);
    s.vdop = readSingle(payload + 9);
    s.tdop = readSingle(payload + 13);
    // The list begins after one mode byte and four 4-byte singles. A payload of exactly 17 bytes
    // gives an empty list.
    s.prns = std::span<const uint8_t>(payload + satelliteSelectionMinLength,
                                      std::size_t(length - satelliteSelectionMinLength));
    return s;
}

UsedSatellites usedSatellitesOf(const SatelliteSelection& selection)
{
    UsedSatellites used{};
    for (std::size_t i = 0; i < used.size() && i < selection.prns.size(); ++i)
        used[i] = selection.prns[i];
    return used;
}

SatelliteSelectionView satelliteSelectionView(const SatelliteSelection& selection)
{
    SatelliteSelectionView view;
    const uint8_t m = selection.mode;
    // Mode 0x64, for example, reads "Auto (3-D)  6 SV": bit 3 clear, dimension code 4 less 1, and
    // 6 in the high bits.
    NumberText(view.recMode).text((m & 0x08) ? "Manual" : "Auto").text(" (").integer((m & 7) - 1)
        .text("-D)  ").integer(m >> 4).text(" SV"); // "%s (%d-D)  %d SV"
    NumberText(view.pdop).fixed(double(selection.pdop), 1);
    NumberText(view.hdop).fixed(double(selection.hdop), 1);
    NumberText(view.vdop).fixed(double(selection.vdop), 1);
    NumberText(view.tdop).fixed(double(selection.tdop), 1);
    NumberText list(view.svSel);
    for (uint8_t prn : selection.prns)
        list.integer(prn, 4);
    return view;
}
