#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

// Decimal digits written straight into place, two at a time, for callers
// that pad a number in one pass.

inline constexpr uint64_t decimalPowers[20] = {1ull, 10ull, 100ull, 1000ull, 10000ull, 100000ull, 1000000ull,
                                               10000000ull, 100000000ull, 1000000000ull, 10000000000ull,
                                               100000000000ull, 1000000000000ull, 10000000000000ull,
                                               100000000000000ull, 1000000000000000ull, 10000000000000000ull,
                                               100000000000000000ull, 1000000000000000000ull,
                                               10000000000000000000ull};

inline constexpr char decimalPairs[] = "0001020304050607080910111213141516171819"
                                       "2021222324252627282930313233343536373839"
                                       "4041424344454647484950515253545556575859"
                                       "6061626364656667686970717273747576777879"
                                       "8081828384858687888990919293949596979899";

inline int decimalLength(uint64_t u)
{
    u |= 1; // zero has one digit too
    // 1233 / 4096 is just above log10(2): a guess at most one too high.
    const int guess = (std::bit_width(u) * 1233) >> 12;
    return guess - int(u < decimalPowers[guess]) + 1;
}

// The last `count` decimal digits of `u`, ending just before `end`; leading
// zeros when `u` has fewer. 32-bit steps where they do: they are cheaper.
template <class Unsigned>
void writeDigits(char* end, int count, Unsigned u)
{
    for (; count >= 2; count -= 2) {
        end -= 2;
        std::memcpy(end, decimalPairs + 2 * (u % 100), 2);
        u /= 100;
    }
    if (count)
        end[-1] = char('0' + u % 10);
}

inline void writeDigits(char* end, int count, uint64_t u)
{
    if (u >> 32)
        writeDigits<uint64_t>(end, count, u);
    else
        writeDigits<uint32_t>(end, count, uint32_t(u));
}

// All the digits of `u`, ending just before `end`; returns where they start.
inline char* writeDigitsBefore(char* end, uint32_t u)
{
    while (u >= 100) {
        end -= 2;
        std::memcpy(end, decimalPairs + 2 * (u % 100), 2);
        u /= 100;
    }
    if (u >= 10) {
        end -= 2;
        std::memcpy(end, decimalPairs + 2 * u, 2);
    } else {
        *--end = char('0' + u);
    }
    return end;
}
