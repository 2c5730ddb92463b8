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
    // "%s (%d-D)  %d SV" of one byte: "-1" to "6" and "0" to "15", written
    // straight; at most 20 characters.
    char* r = view.recMode.data();
    const std::string_view how = (m & 0x08) ? "Manual" : "Auto";
    r = std::copy(how.begin(), how.end(), r);
    r = std::copy_n(" (", 2, r);
    const int dimensions = (m & 7) - 1;
    if (dimensions < 0)
        *r++ = '-';
    *r++ = char('0' + std::abs(dimensions));
    r = std::copy_n("-D)  ", 5, r);
    const int count = m >> 4;
    if (count >= 10)
        *r++ = '1';
    *r++ = char('0' + count % 10);
    r = std::copy_n(" SV", 3, r);
    *r = '\0';
    NumberText(view.pdop).fixed(double(selection.pdop), 1);
    NumberText(view.hdop).fixed(double(selection.hdop), 1);
    NumberText(view.vdop).fixed(double(selection.vdop), 1);
    NumberText(view.tdop).fixed(double(selection.tdop), 1);
    NumberText list(view.svSel);
    for (uint8_t prn : selection.prns)
        list.integer(prn, 4);
    return view;
}
