/*
 * Translates the option bytes both ways: from a report to item indices and labels, and from the
 * dialog's choices to a command.
 */
#include "config/IoOptionsReport.h"

std::optional<IoOptions> parseIoOptions(const uint8_t* payload, int length)
{
    if (length < ioOptionsLength)
        return std::nullopt;
    return IoOptions{payload[0], payload[1], payload[2], payload[3]};
}

IoOptionsView ioOptionsView(const IoOptions& o)
{
    IoOptionsView v;
    const bool lla = o.position & 0x02;
    const bool mslOut = o.position & 0x04;
    // Position byte 0x16 has bits 1, 2 and 4 set: LLA, MSL output, double precision.
    v.format = lla ? 1 : 0;
    if (lla) {
        v.labelDatum = mslOut ? "MSL" : "HAE";
        v.labelDatumHint = mslOut ? "Mean Sea Level (geoid)" : "Height Above Ellipsoid (datum)";
    }
    v.altOut = mslOut ? 1 : 0;
    v.altIn = (o.position & 0x08) ? 1 : 0;
    v.precision = (o.position & 0x10) ? 1 : 0;
    v.velocity = (o.velocity & 0x02) ? 1 : 0;
    const bool utc = o.timing & 0x01;
    v.timing = utc ? 1 : 0;
    v.labelTimeMode = utc ? "UTC" : "GPS";
    return v;
}

std::optional<IoOptions> ioOptionsFromChoices(const IoOptionsChoices& c)
{
    for (int index : {c.format, c.altOut, c.altIn, c.precision, c.velocity, c.timing})
        if (index != 0 && index != 1)
            return std::nullopt;
    IoOptions o;
    // Exactly one of bits 0 and 1 is set, by the format. LLA, MSL output, HAE input and double
    // give 0 + 2 + 4 + 0 + 16 = 0x16.
    o.position = uint8_t((c.format == 0 ? 1 : 0) + 2 * c.format + 4 * c.altOut + 8 * c.altIn + 16 * c.precision);
    o.velocity = uint8_t((c.velocity == 0 ? 1 : 0) + 2 * c.velocity);
    o.timing = uint8_t(c.timing);
    o.auxiliary = 0;
    return o;
}
