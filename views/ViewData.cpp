#include "views/ViewData.h"

namespace {

// What each parsed report gives the views; a report the views do not draw
// from takes the template. A new report that feeds them needs one more
// overload here.
template <typename Fields>
void takeIntoViews(ViewData&, const Fields&, double)
{
}

void takeIntoViews(ViewData& data, const TrackingStatus& status, double now)
{
    data.sky.take(status, now);
    data.history.takeLevel(status.prn, status.signalLevel, data.sky.inFix(status.prn), now);
}

void takeIntoViews(ViewData& data, const SatelliteSelection& selection, double now)
{
    data.sky.select(selection);
    data.history.takeSelection(selection.pdop, data.sky.fixCount(), now);
}

void takeIntoViews(ViewData& data, const Health& health, double)
{
    data.fixes.setFixing(health.status == 0x00); // "Doing Position Fixes"
}

void takeIntoViews(ViewData& data, const LlaPosition& p, double now)
{
    data.fixes.take({p.latitude, p.longitude, p.altitude}, now, data.reported);
}

constexpr uint8_t llaOutput = 0x02, mslOutput = 0x04; // bits of the I/O options' position byte

// Latitude and longitude reports are the receiver's own: where it sends
// both, its XYZ positions are left out, so that one set has one reference.
bool takesXyz(const ViewData& data)
{
    if (data.positionOutput >= 0)
        return (data.positionOutput & llaOutput) == 0;
    return data.fixes.size() == 0 || data.fixes.reference().fromXyz;
}

void takeIntoViews(ViewData& data, const EcefPosition& p, double now)
{
    if (takesXyz(data))
        data.fixes.take(geodeticFromEcef({p.x, p.y, p.z}), now,
                        HeightReference{HeightReference::Height::Ellipsoid, -1, true});
}

void takeIntoViews(ViewData& data, const IoOptions& options, double)
{
    data.positionOutput = options.position;
    data.reported.height =
        (options.position & mslOutput) ? HeightReference::Height::SeaLevel : HeightReference::Height::Ellipsoid;
    data.fixes.referTo(data.reported);
}

void takeIntoViews(ViewData& data, const DatumReport& datum, double)
{
    data.reported.datum = datum.index;
    data.fixes.referTo(data.reported);
}

} // namespace

void feedViews(ViewData& data, const ParsedReport& report, double now)
{
    std::visit([&](const auto& fields) { takeIntoViews(data, fields, now); }, report);
}

void ageViews(ViewData& data, const ChannelAging& aging)
{
    data.sky.age(aging);
}
