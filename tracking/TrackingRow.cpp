#include "tracking/TrackingRow.h"

#include "platform/NumberText.h"
#include "protocol/Angles.h"

TrackingRowView trackingRowView(const TrackingStatus& s, const UsedSatellites& usedSatellites)
{
    TrackingRowView view;
    view.row = s.channel + 1;
    const double elevation = double(s.elevation) * degreesPerRadian;
    const double azimuth = double(s.azimuth) * degreesPerRadian;

    // "%3d%3d%4d%5d%4d" "%8.1f%10.1f%6.1f%7.1f" "%5d%5d%4d%4d"; the table's
    // "%5.1f" texts are the same digits, so each number is formatted once.
    NumberText(view.amu).fixed(double(s.signalLevel), 1, 5);
    NumberText(view.az).fixed(azimuth, 1, 5);
    NumberText(view.el).fixed(elevation, 1, 5);
    std::array<char, 48> time;
    NumberText(time).fixed(double(s.measurementTime), 1);
    NumberText(view.text)
        .integer(s.prn, 3).integer(s.slot, 3).integer(s.channel + 1, 4).integer(s.acquisition, 5)
        .integer(s.ephemeris, 4)
        .field(view.amu.data(), 8).field(time.data(), 10).field(view.el.data(), 6).field(view.az.data(), 7)
        .integer(s.oldData, 5).integer(s.integerMs, 5).integer(s.badData, 4).integer(s.dataCollection, 4);
    NumberText(view.sv).integer(s.prn, 2, true);
    view.svColor = satelliteMarkColor(s.prn, usedSatellites);
    return view;
}
