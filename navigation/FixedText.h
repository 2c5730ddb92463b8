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
// NumberText::fixed gives, written in one pass. Every report shows several,
// and nearly all are below 2^43, where the value times 10^N is exact in 64
// bits; the rest (and NaN, infinities) go to NumberText.
namespace fixed_text {

// mantissa * 2^exponent * 10^Precision, rounded half to even as printf
// rounds. The caller keeps mantissa * 10^Precision below 2^63 and, for a
// non-negative exponent, the whole value below 2^43.
template <int Precision>
uint64_t scale(uint64_t mantissa, int exponent)
{
    const uint64_t n = mantissa * decimalPowers[Precision];
    if (exponent >= 0)
        return n << exponent;
    const int shift = -exponent;
    if (shift >= 64)
        return 0; // n < 2^63: below half a unit
    // Adding just under a half, and the last bit of the quotient, carries
    // into the quotient exactly when the rest is above a half or is a half
    // with an odd quotient.
    const uint64_t odd = (n >> shift) & 1;
    return (n + (uint64_t(1) << (shift - 1)) - 1 + odd) >> shift;
}

// |value| * 10^Precision rounded; false for |value| >= 2^43, NaN or infinity.
// A single's 24 bits times 10^5 are exact in a double, and so are the whole
// part and the rest, so the rounding needs no integer shifting.
template <int Precision>
bool scaled(float value, uint64_t& out)
{
    static_assert(Precision >= 0 && Precision <= 5); // 2^24 * 10^5 < 2^53
    const double magnitude = std::fabs(double(value));
    if (!(magnitude < 8796093022208.0))
        return false;
    const double product = magnitude * double(decimalPowers[Precision]);
    const auto whole = int64_t(product); // below 2^60
    const double rest = product - double(whole);
    out = uint64_t(whole) + uint64_t(rest > 0.5 || (rest == 0.5 && (whole & 1)));
    return true;
}

template <int Precision>
bool scaled(double value, uint64_t& out)
{
    static_assert(Precision >= 0 && Precision <= 2); // 2^53 * 100 < 2^63
    const uint64_t bits = std::bit_cast<uint64_t>(value);
    const int biased = int((bits >> 52) & 0x7FF);
    if (biased >= 1023 + 43)
        return false;
    const uint64_t fraction = bits & ((uint64_t(1) << 52) - 1);
    out = biased == 0 ? scale<Precision>(fraction, -1074)
                      : scale<Precision>(fraction | (uint64_t(1) << 52), biased - 1075);
    return true;
}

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
    if (fixed_text::scaled<Precision>(value, s)) [[likely]]
        return fixed_text::write<Precision>(out.data(), std::signbit(value), s);
    return fixed_text::byNumberText<Precision>(out, double(value));
}
