/*
 * Reads singles at offsets 0, 4 and 8; the remaining eight bytes only count towards the length.
 */
#include "navigation/VelocityReport.h"

#include "protocol/Codecs.h"

std::optional<Velocity> parseVelocity(const uint8_t* payload, int length)
{
    if (length < velocityLength)
        return std::nullopt;
    Velocity velocity;
    for (int i = 0; i < 3; ++i)
        velocity.v[i] = readSingle(payload + 4 * i);
    return velocity;
}
