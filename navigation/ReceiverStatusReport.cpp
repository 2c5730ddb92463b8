/*
 * Checks each status payload's length before picking out the bytes that are shown. A longer
 * payload is accepted and its extra bytes are ignored.
 */
#include "navigation/ReceiverStatusReport.h"

std::optional<Health> parseHealth(const uint8_t* payload, int length)
{
    if (length < healthLength)
        return std::nullopt;
    return Health{payload[0], payload[1]};
}

std::optional<MachineStatus> parseMachineStatus(const uint8_t* payload, int length)
{
    if (length < machineStatusLength)
        return std::nullopt;
    // Byte 0 is skipped; the flags are in the second byte.
    return MachineStatus{payload[1]};
}

std::optional<DgpsMode> parseDgpsMode(const uint8_t* payload, int length)
{
    if (length < dgpsModeLength)
        return std::nullopt;
    return DgpsMode{payload[0]};
}
