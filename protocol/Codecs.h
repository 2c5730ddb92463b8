#pragma once

#include <bit>
#include <cstdint>

// Big-endian field codecs. Callers guarantee the bytes are there; every bit
// pattern passes through unchanged (NaN and infinities included).

inline uint16_t readBE16(const uint8_t* p)
{
    return static_cast<uint16_t>((p[0] << 8) | p[1]);
}

inline uint32_t readBE32(const uint8_t* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

inline float readSingle(const uint8_t* p)
{
    return std::bit_cast<float>(readBE32(p));
}

inline double readDouble(const uint8_t* p)
{
    const uint64_t bits = (uint64_t(readBE32(p)) << 32) | readBE32(p + 4);
    return std::bit_cast<double>(bits);
}

// Only the low 16 bits of a wider value are written.
inline void writeBE16(int32_t value, uint8_t* p)
{
    const auto bits = static_cast<uint32_t>(value);
    p[0] = static_cast<uint8_t>(bits >> 8);
    p[1] = static_cast<uint8_t>(bits);
}

inline void writeBE32(uint32_t value, uint8_t* p)
{
    p[0] = static_cast<uint8_t>(value >> 24);
    p[1] = static_cast<uint8_t>(value >> 16);
    p[2] = static_cast<uint8_t>(value >> 8);
    p[3] = static_cast<uint8_t>(value);
}

// The IEEE-754 pattern of a value rounded to single precision: what a single
// field carries on the wire (1.0 is 3F800000, never 00000001).
inline uint32_t singlePattern(double value)
{
    return std::bit_cast<uint32_t>(static_cast<float>(value));
}

// A single field from a value given in any precision.
inline void writeSingle(double value, uint8_t* p)
{
    writeBE32(singlePattern(value), p);
}

inline void writeBE64(uint64_t value, uint8_t* p)
{
    writeBE32(static_cast<uint32_t>(value >> 32), p);
    writeBE32(static_cast<uint32_t>(value), p + 4);
}
