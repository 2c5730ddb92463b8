/*
 * Splits a raw 0x58 payload into its header fields and a copy of its data.
 */
#include "almanac/AlmanacReply.h"

#include <algorithm>
#include <cstring>

std::optional<AlmanacBlockReply> parseAlmanacBlockReply(const uint8_t* payload, int length)
{
    if (length < almanacReplyHeaderLength)
        return std::nullopt;
    AlmanacBlockReply reply;
    reply.status = payload[0];
    reply.type = payload[1];
    reply.prn = payload[2];
    reply.length = payload[3];
    // A length byte of 40 in a 24-byte payload gives 20, so the copy never reads past the payload.
    reply.carried = std::min<int>(reply.length, length - almanacReplyHeaderLength);
    std::memcpy(reply.data.data(), payload + almanacReplyHeaderLength, static_cast<size_t>(reply.carried));
    return reply;
}
