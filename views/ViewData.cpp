#include "views/ViewData.h"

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

void takeLla(ViewData& data, const std::optional<LlaPosition>& p, double now)
{
    if (p)
        data.fixes.take({p->latitude, p->longitude, p->altitude}, now);
}

void takeEcef(ViewData& data, const std::optional<EcefPosition>& p, double now)
{
    if (p)
        data.fixes.take(geodeticFromEcef({p->x, p->y, p->z}), now);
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
    default: break;
    }
}

void ageViews(ViewData& data, const ChannelAging& aging)
{
    data.sky.age(aging);
}
