#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

// A packet as a handler saw it, kept beyond the handler's call so that tests
// can compare what two paths delivered.
using Bytes = std::vector<uint8_t>;

struct Packet {
    int id;
    Bytes payload;
    bool operator==(const Packet&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Packet& p)
{
    os << "{id " << std::hex << p.id << ":";
    for (const uint8_t b : p.payload)
        os << " " << int(b);
    return os << std::dec << "}";
}
