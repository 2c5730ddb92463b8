#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// Copies and fills of a few bytes, inline: the texts and names the reports
// pass around are mostly shorter than a call to memcpy costs. They touch
// exactly the `n` bytes given.
inline void copyShort(char* to, const char* from, std::size_t n)
{
    if (n >= 8) {
        uint64_t w;
        for (std::size_t i = 0; i + 8 < n; i += 8) {
            std::memcpy(&w, from + i, 8);
            std::memcpy(to + i, &w, 8);
        }
        std::memcpy(&w, from + n - 8, 8);
        std::memcpy(to + n - 8, &w, 8);
    } else if (n >= 4) {
        uint32_t a, b;
        std::memcpy(&a, from, 4);
        std::memcpy(&b, from + n - 4, 4);
        std::memcpy(to, &a, 4);
        std::memcpy(to + n - 4, &b, 4);
    } else if (n > 0) {
        // One to three bytes: first, middle and last cover them all, where a
        // loop would become a call to memcpy.
        to[0] = from[0];
        to[n / 2] = from[n / 2];
        to[n - 1] = from[n - 1];
    }
}

inline void fillShort(char* to, char c, std::size_t n)
{
    const uint64_t w = 0x0101010101010101ull * static_cast<unsigned char>(c);
    if (n >= 8) {
        for (std::size_t i = 0; i + 8 < n; i += 8)
            std::memcpy(to + i, &w, 8);
        std::memcpy(to + n - 8, &w, 8);
    } else if (n >= 4) {
        std::memcpy(to, &w, 4);
        std::memcpy(to + n - 4, &w, 4);
    } else if (n > 0) {
        to[0] = c;
        to[n / 2] = c;
        to[n - 1] = c;
    }
}
