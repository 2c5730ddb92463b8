/*
 * Formats one parsed report into the view's fixed character buffers, with the angles turned from
 * radians into degrees. The level and angle texts are made first and then placed again, in wider
 * fields, in the long line.
 */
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
    NumberText amu(view.amu), az(view.az), el(view.el);
    // These three must be written before the long line is built, since it reads their digits
    // through view(). The line's field widths add up to 19 + 31 + 18 = 68 characters.
    amu.fixed(double(s.signalLevel), 1, 5);
    az.fixed(azimuth, 1, 5);
    el.fixed(elevation, 1, 5);
    NumberText(view.text)
        .integer(s.prn, 3).integer(s.slot, 3).integer(s.channel + 1, 4).integer(s.acquisition, 5)
        .integer(s.ephemeris, 4)
        .field(amu.view(), 8).fixed(double(s.measurementTime), 1, 10).field(el.view(), 6).field(az.view(), 7)
        .integer(s.oldData, 5).integer(s.integerMs, 5).integer(s.badData, 4).integer(s.dataCollection, 4);
    NumberText(view.sv).integer(s.prn, 2, true);
    view.svColor = satelliteMarkColor(s.prn, usedSatellites);
    return view;
}
