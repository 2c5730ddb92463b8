#pragma once

#include <array>
#include <cstdint>
#include <optional>

// Report 0x58, the receiver's answer to a 0x38 almanac request or load.
constexpr uint8_t almanacBlockFollows = 2; // status: the requested block follows
constexpr uint8_t almanacBlockAccepted = 1; // status: the loaded block was taken
constexpr int almanacReplyHeaderLength = 4; // status, type, satellite, length

struct AlmanacBlockReply {
    uint8_t status = 0; // other than 1 and 2: not available, or rejected
    uint8_t type = 0;
    uint8_t prn = 0;    // 0 for types 3 to 5
    uint8_t length = 0; // data bytes the reply says it carries
    int carried = 0;    // data bytes it does carry, at most `length`
    std::array<uint8_t, 255> data{};

    // A block the download may store: it follows and is all there.
    bool usableBlock() const { return status == almanacBlockFollows && carried == length; }
};

// Nothing for a payload shorter than the four header bytes. A reply whose
// length byte claims more than the payload holds keeps what it holds, and
// `carried` says how much.
std::optional<AlmanacBlockReply> parseAlmanacBlockReply(const uint8_t* payload, int length);
