#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/DecimalDigits.h"
#include "platform/NumberText.h"

// "%.Nf" texts of the navigation displays, byte for byte what
// NumberText::fixed gives, from the same scaling, written in one pass: every
// report shows several. Values scaledExactly does not take (and NaN,
// infinities) go to NumberText.
namespace fixed_text {

// One or two digits of n < 100 at `at`; returns the end. The second byte
// is written either way, and belongs to whatever comes next.
inline char* writeSmall(char* at, uint32_t n)
{
    std::memcpy(at, decimalPairs + 2 * n + (n < 10), 2);
    return at + 1 + (n >= 10);
}

// n / 10^(2 Pairs) in the upper half, the rest as a 32-bit fraction below,
// for n < 10^(2 Pairs + 2): digits then come from the left, a multiply per
// pair. The fraction is over the exact one by more than 0 and at most
// n / 2^16 + 1 (2^-32 units), under the 2^32 / 10^(2 Pairs) that would
// change a digit; the multiplier keeps the product below 2^64.
template <int Pairs>
uint64_t fixedPoint(uint32_t n)
{
    static_assert(Pairs >= 1 && Pairs <= 3);
    constexpr uint64_t divisor = decimalPowers[2 * Pairs];
    constexpr uint64_t multiplier = ((uint64_t(1) << 48) + divisor - 1) / divisor;
    return ((n * multiplier) >> 16) + 1;
}

// The next Pairs decimal pairs of the fraction in t's lower half, at `at`.
template <int Pairs>
char* writePairs(char* at, uint64_t t)
{
    if constexpr (Pairs == 0) {
        return at;
    } else {
        t = uint64_t(uint32_t(t)) * 100;
        std::memcpy(at, decimalPairs + 2 * (t >> 32), 2);
        return writePairs<Pairs - 1>(at + 2, t);
    }
}

// All digits of n at `at`; returns the end.
inline char* writeWhole(char* at, uint32_t n)
{
    if (n < 100)
        return writeSmall(at, n);
    if (n < 10000) {
        const uint64_t t = fixedPoint<1>(n);
        return writePairs<1>(writeSmall(at, uint32_t(t >> 32)), t);
    }
    if (n < 1000000) {
        const uint64_t t = fixedPoint<2>(n);
        return writePairs<2>(writeSmall(at, uint32_t(t >> 32)), t);
    }
    if (n < 100000000) {
        const uint64_t t = fixedPoint<3>(n);
        return writePairs<3>(writeSmall(at, uint32_t(t >> 32)), t);
    }
    const uint32_t high = n / 100000000;
    const uint64_t t = fixedPoint<3>(n - high * 100000000);
    at = writeSmall(at, high);
    std::memcpy(at, decimalPairs + 2 * (t >> 32), 2);
    return writePairs<3>(at + 2, t);
}

// Count digits of n < 10^Count, leading zeros included, at `at`; returns
// the end.
template <int Count>
char* writeFraction(char* at, uint32_t n)
{
    if constexpr (Count == 1) {
        *at = char('0' + n);
        return at + 1;
    } else if constexpr (Count == 2) {
        std::memcpy(at, decimalPairs + 2 * n, 2);
        return at + 2;
    } else if constexpr (Count % 2 == 1) {
        const uint64_t t = fixedPoint<Count / 2>(n);
        *at = char('0' + (t >> 32));
        return writePairs<Count / 2>(at + 1, t);
    } else {
        const uint64_t t = fixedPoint<Count / 2 - 1>(n);
        std::memcpy(at, decimalPairs + 2 * (t >> 32), 2);
        return writePairs<Count / 2 - 1>(at + 2, t);
    }
}

// The text of a scaled magnitude at `at`, NUL-terminated; returns where the
// NUL is. At most 21 bytes with the NUL for a value below 2^43.
template <int Precision>
char* write(char* at, bool negative, uint64_t scaledValue)
{
    constexpr uint64_t unit = decimalPowers[Precision];
    *at = '-';
    at += negative;
    const uint64_t whole = scaledValue / unit;
    if (whole <= UINT32_MAX) {
        at = writeWhole(at, uint32_t(whole));
    } else {
        const int digits = decimalLength(whole);
        at += digits;
        writeDigits(at, digits, whole);
    }
    if constexpr (Precision > 0) {
        *at = '.';
        at = writeFraction<Precision>(at + 1, uint32_t(scaledValue - whole * unit));
    }
    *at = '\0';
    return at;
}

// What write() does not take, through NumberText.
template <int Precision, std::size_t N>
[[gnu::noinline]] char* byNumberText(std::array<char, N>& out, double value)
{
    NumberText<N> text(out);
    text.fixed(value, Precision);
    return out.data() + text.view().size();
}

// "%d" at `at`, NUL-terminated; returns where the NUL is. At most 12 bytes.
inline char* writeInteger(char* at, int32_t value)
{
    const uint32_t magnitude = value < 0 ? 0u - uint32_t(value) : uint32_t(value);
    *at = '-';
    at = writeWhole(at + (value < 0), magnitude);
    *at = '\0';
    return at;
}

} // namespace fixed_text

// "%.<Precision>f" of `value` into `out`; returns where its NUL is.
template <int Precision, typename Real, std::size_t N>
char* fixedText(std::array<char, N>& out, Real value)
{
    static_assert(N >= 22, "room for any value below 2^43 and one letter more");
    uint64_t s;
    if (scaledExactly(double(value), Precision, s)) [[likely]]
        return fixed_text::write<Precision>(out.data(), std::signbit(value), s);
    return fixed_text::byNumberText<Precision>(out, double(value));
}
