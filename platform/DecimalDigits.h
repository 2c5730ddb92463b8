#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

// Decimal digits written straight into place, two at a time, for callers
// that pad a number in one pass and so must know its length first.

inline int decimalLength(uint64_t u)
{
    static constexpr uint64_t powers[20] = {1ull, 10ull, 100ull, 1000ull, 10000ull, 100000ull, 1000000ull,
                                            10000000ull, 100000000ull, 1000000000ull, 10000000000ull,
                                            100000000000ull, 1000000000000ull, 10000000000000ull,
                                            100000000000000ull, 1000000000000000ull, 10000000000000000ull,
                                            100000000000000000ull, 1000000000000000000ull,
                                            10000000000000000000ull};
    // 1233 / 4096 is just above log10(2): a guess at most one too high.
    u |= 1; // zero has one digit too
    const int guess = (std::bit_width(u) * 1233) >> 12;
    return guess - int(u < powers[guess]) + 1;
}

// The last `count` decimal digits of `u`, ending just before `end`; leading
// zeros when `u` has fewer.
inline void writeDigits(char* end, int count, uint64_t u)
{
    static constexpr char pairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                                    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                                    "8081828384858687888990919293949596979899";
    for (; count >= 2; count -= 2) {
        end -= 2;
        std::memcpy(end, pairs + 2 * (u % 100), 2);
        u /= 100;
    }
    if (count)
        end[-1] = char('0' + u % 10);
}
