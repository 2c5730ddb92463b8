/*
 * Unpacks the time report from fixed offsets: four bytes at 0, two at 4 and four at 6.
 */
#include "navigation/TimeReport.h"

#include "protocol/Codecs.h"

std::optional<GpsTime> parseGpsTime(const uint8_t* payload, int length)
{
    if (length < gpsTimeLength)
        return std::nullopt;
    GpsTime time;
    time.timeOfWeek = readSingle(payload);
    time.week = readBE16(payload + 4);
    time.gpsUtcOffset = readSingle(payload + 6);
    return time;
}

double gpsSeconds(const GpsTime& time)
{
    // Worked in double because a float near 600 million can only step by 64 seconds.
    return double(time.week) * 604800.0 + double(time.timeOfWeek);
}
