#include "tracking/SatelliteSelection.h"

#include <cstdio>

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
    std::snprintf(view.recMode.data(), view.recMode.size(), "%s (%d-D)  %d SV", (m & 0x08) ? "Manual" : "Auto",
                  (m & 7) - 1, m >> 4);
    std::snprintf(view.pdop.data(), view.pdop.size(), "%.1f", double(selection.pdop));
    std::snprintf(view.hdop.data(), view.hdop.size(), "%.1f", double(selection.hdop));
    std::snprintf(view.vdop.data(), view.vdop.size(), "%.1f", double(selection.vdop));
    std::snprintf(view.tdop.data(), view.tdop.size(), "%.1f", double(selection.tdop));
    std::size_t used = 0;
    for (uint8_t prn : selection.prns) {
        if (used + 5 > view.svSel.size())
            break;
        used += std::size_t(std::snprintf(view.svSel.data() + used, view.svSel.size() - used, "%4d", int(prn)));
    }
    return view;
}
