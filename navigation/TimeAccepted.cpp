/*
 * Reads a one-byte answer and gives its lamp colour; only a capital 'Y' counts as accepted.
 */
#include "navigation/TimeAccepted.h"

std::optional<bool> parseTimeAccepted(const uint8_t* payload, int length)
{
    if (length < 1)
        return std::nullopt;
    return payload[0] == 'Y';
}

TColor timeAcceptedColor(bool accepted)
{
    return accepted ? clLime : clRed;
}
