/*
 * Decodes four position payloads into two structs, one for ECEF and one for LLA. The single and
 * double layouts fill the same double fields, so later code needs no separate types. Each parser
 * checks the length before it reads, and bytes beyond the layout are ignored.
 */
#include "navigation/PositionReport.h"

#include "protocol/Codecs.h"

std::optional<EcefPosition> parseEcefPosition(const uint8_t* payload, int length)
{
    if (length < ecefPositionLength)
        return std::nullopt;
    EcefPosition p;
    p.x = readSingle(payload);
    p.y = readSingle(payload + 4);
    p.z = readSingle(payload + 8);
    p.timeOfFix = readSingle(payload + 12);
    p.precision = Precision::Single;
    return p;
}

std::optional<LlaPosition> parseLlaPosition(const uint8_t* payload, int length)
{
    if (length < llaPositionLength)
        return std::nullopt;
    LlaPosition p;
    p.latitude = readSingle(payload);
    p.longitude = readSingle(payload + 4);
    p.altitude = readSingle(payload + 8);
    // Bytes 12 to 15 are skipped; this read ends at byte 19, the last of the 20 required.
    p.timeOfFix = readSingle(payload + 16);
    p.precision = Precision::Single;
    return p;
}

std::optional<EcefPosition> parseEcefPositionDouble(const uint8_t* payload, int length)
{
    if (length < ecefPositionDoubleLength)
        return std::nullopt;
    EcefPosition p;
    p.x = readDouble(payload);
    p.y = readDouble(payload + 8);
    p.z = readDouble(payload + 16);
    // The time is a single even here: it follows 24 bytes of coordinates and 8 skipped ones, and
    // ends the 36-byte layout.
    p.timeOfFix = readSingle(payload + 32);
    p.precision = Precision::Double;
    return p;
}

std::optional<LlaPosition> parseLlaPositionDouble(const uint8_t* payload, int length)
{
    if (length < llaPositionDoubleLength)
        return std::nullopt;
    LlaPosition p;
    p.latitude = readDouble(payload);
    p.longitude = readDouble(payload + 8);
    p.altitude = readDouble(payload + 16);
    p.timeOfFix = readSingle(payload + 32);
    p.precision = Precision::Double;
    return p;
}
