#include "tracking/TrackingRow.h"

#include <algorithm>
#include <cstdio>

namespace {

// 180 / 3.14159, the program's radians-to-degrees factor.
constexpr double degreesPerRadian = 57.295827908797776;

} // namespace

TrackingRowView trackingRowView(const TrackingStatus& s, const UsedSatellites& usedSatellites)
{
    TrackingRowView view;
    view.row = s.channel + 1;
    const double elevation = double(s.elevation) * degreesPerRadian;
    const double azimuth = double(s.azimuth) * degreesPerRadian;

    char* out = view.text.data();
    std::size_t room = view.text.size();
    auto append = [&](int written) {
        const std::size_t n = written < 0 ? 0 : std::min(std::size_t(written), room - 1);
        out += n;
        room -= n;
    };
    append(std::snprintf(out, room, "%3d%3d%4d%5d%4d", s.prn, s.slot, s.channel + 1, s.acquisition, s.ephemeris));
    append(std::snprintf(out, room, "%8.1f%10.1f%6.1f%7.1f", double(s.signalLevel), double(s.measurementTime),
                         elevation, azimuth));
    append(std::snprintf(out, room, "%5d%5d%4d%4d", s.oldData, s.integerMs, s.badData, s.dataCollection));

    std::snprintf(view.sv.data(), view.sv.size(), "%02d", s.prn);
    std::snprintf(view.amu.data(), view.amu.size(), "%5.1f", double(s.signalLevel));
    std::snprintf(view.az.data(), view.az.size(), "%5.1f", azimuth);
    std::snprintf(view.el.data(), view.el.size(), "%5.1f", elevation);
    view.svColor = satelliteMarkColor(s.prn, usedSatellites);
    return view;
}
