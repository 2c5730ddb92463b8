/*
 * Appends numbers to one byte vector, most significant byte first, and returns the builder each
 * time, so calls chain in the payload's field order before data() and size() go to a parser.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "protocol/Codecs.h"

// Builds report payloads field by field, big-endian, for the parse tests.
struct PayloadBuilder {
    std::vector<uint8_t> bytes;

    PayloadBuilder& u8(uint8_t value)
    {
        bytes.push_back(value);
        return *this;
    }
    PayloadBuilder& u16(uint16_t value)
    {
        bytes.push_back(uint8_t(value >> 8));
        bytes.push_back(uint8_t(value));
        return *this;
    }
    PayloadBuilder& single(double value)
    {
        uint8_t b[4];
        writeBE32(singlePattern(value), b);
        bytes.insert(bytes.end(), b, b + 4);
        return *this;
    }
    PayloadBuilder& dbl(double value)
    {
        uint8_t b[8];
        writeBE64(std::bit_cast<uint64_t>(value), b);
        bytes.insert(bytes.end(), b, b + 8);
        return *this;
    }
    // The pointer holds only until the next append, which may reallocate the vector.
    const uint8_t* data() const { return bytes.data(); }
    int size() const { return int(bytes.size()); }
};
