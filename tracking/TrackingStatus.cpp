/*
 * Decodes a fixed-layout binary payload, refusing it before any field is filled.
 */
#include "tracking/TrackingStatus.h"

#include "protocol/Codecs.h"

std::optional<TrackingStatus> parseTrackingStatus(const uint8_t* payload, int length)
{
    // Must come before any byte is read. A longer payload is accepted and its extra bytes are
    // ignored.
    if (length < trackingStatusLength)
        return std::nullopt;
    // For example 0x2B gives slot 3 and channel 5, while 0x40 gives channel 8 and is refused.
    const uint8_t b = payload[1];
    if ((b >> 3) >= channelCount)
        return std::nullopt;
    TrackingStatus t;
    t.prn = payload[0];
    t.slot = b & 7;
    t.channel = uint8_t(b >> 3);
    t.acquisition = payload[2];
    t.ephemeris = payload[3];
    t.signalLevel = readSingle(payload + 4);
    t.measurementTime = readSingle(payload + 8);
    t.elevation = readSingle(payload + 12);
    t.azimuth = readSingle(payload + 16);
    t.oldData = payload[20];
    t.integerMs = payload[21];
    t.badData = payload[22];
    t.dataCollection = payload[23];
    return t;
}
