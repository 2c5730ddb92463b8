#include "views/ViewData.h"

#include "config/DatumReport.h"
#include "config/IoOptionsReport.h"
#include "navigation/PositionReport.h"
#include "navigation/ReceiverStatusReport.h"

namespace {

void takeTracking(ViewData& data, const uint8_t* payload, int length, double now)
{
    const auto status = parseTrackingStatus(payload, length);
    if (!status)
        return;
    data.sky.take(*status, now);
    data.history.takeLevel(status->prn, status->signalLevel, data.sky.inFix(status->prn), now);
}

void takeSelection(ViewData& data, const uint8_t* payload, int length, double now)
{
    const auto selection = parseSatelliteSelection(payload, length);
    if (!selection)
        return;
    data.sky.select(*selection);
    data.history.takeSelection(selection->pdop, data.sky.fixCount(), now);
}

constexpr uint8_t llaOutput = 0x02, mslOutput = 0x04; // bits of the I/O options' position byte

void takeLla(ViewData& data, const std::optional<LlaPosition>& p, double now)
{
    if (p)
        data.fixes.take({p->latitude, p->longitude, p->altitude}, now, data.reported);
}

// Latitude and longitude reports are the receiver's own: where it sends
// both, its XYZ positions are left out, so that one set has one reference.
bool takesXyz(const ViewData& data)
{
    if (data.positionOutput >= 0)
        return (data.positionOutput & llaOutput) == 0;
    return data.fixes.size() == 0 || data.fixes.reference().fromXyz;
}

void takeEcef(ViewData& data, const std::optional<EcefPosition>& p, double now)
{
    if (p && takesXyz(data))
        data.fixes.take(geodeticFromEcef({p->x, p->y, p->z}), now,
                        HeightReference{HeightReference::Height::Ellipsoid, -1, true});
}

void takeIoOptions(ViewData& data, const uint8_t* payload, int length)
{
    const auto options = parseIoOptions(payload, length);
    if (!options)
        return;
    data.positionOutput = options->position;
    data.reported.height =
        (options->position & mslOutput) ? HeightReference::Height::SeaLevel : HeightReference::Height::Ellipsoid;
    data.fixes.referTo(data.reported);
}

void takeDatum(ViewData& data, const uint8_t* payload, int length)
{
    constexpr uint8_t datumSubCode = 0x15;
    const auto datum = length >= 1 && payload[0] == datumSubCode ? parseDatum(payload, length) : std::nullopt;
    if (!datum)
        return;
    data.reported.datum = datum->index;
    data.fixes.referTo(data.reported);
}

} // namespace

void feedViews(ViewData& data, int id, const uint8_t* payload, int length, double now)
{
    switch (id) {
    case 0x5C: takeTracking(data, payload, length, now); break;
    case 0x6D: takeSelection(data, payload, length, now); break;
    case 0x46:
        if (const auto health = parseHealth(payload, length))
            data.fixes.setFixing(health->status == 0x00); // "Doing Position Fixes"
        break;
    case 0x4A: takeLla(data, parseLlaPosition(payload, length), now); break;
    case 0x84: takeLla(data, parseLlaPositionDouble(payload, length), now); break;
    case 0x42: takeEcef(data, parseEcefPosition(payload, length), now); break;
    case 0x83: takeEcef(data, parseEcefPositionDouble(payload, length), now); break;
    case 0x55: takeIoOptions(data, payload, length); break;
    case 0x8F: takeDatum(data, payload, length); break;
    default: break;
    }
}

void ageViews(ViewData& data, const ChannelAging& aging)
{
    data.sky.age(aging);
}
