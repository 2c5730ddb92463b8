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
template <int Precision>
bool scaled(float value, uint64_t& out)
{
    static_assert(Precision >= 0 && Precision <= 5); // 2^24 * 10^5 < 2^63
    const uint32_t bits = std::bit_cast<uint32_t>(value);
    const int biased = int((bits >> 23) & 0xFF);
    if (biased >= 127 + 43)
        return false;
    const uint32_t fraction = bits & 0x7FFFFF;
    out = biased == 0 ? scale<Precision>(fraction, -149)
                      : scale<Precision>(fraction | 0x800000, biased - 150);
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

// The last Count digits of n < 10^Count, leading zeros included, ending at
// `end`.
template <int Count>
void writeFraction(char* end, uint32_t n)
{
    if constexpr (Count % 2 == 1) {
        *--end = char('0' + n % 10);
        n /= 10;
    }
    for (int i = 1; i < Count / 2; ++i) {
        end -= 2;
        std::memcpy(end, decimalPairs + 2 * (n % 100), 2);
        n /= 100;
    }
    if constexpr (Count >= 2)
        std::memcpy(end - 2, decimalPairs + 2 * n, 2);
}

// All `digits` digits of n, ending at `end`; unrolled, as a loop costs
// about as much as the digits.
inline void writeWhole(char* end, int digits, uint32_t n)
{
    switch ((digits - 1) / 2) {
    case 4:
        end -= 2;
        std::memcpy(end, decimalPairs + 2 * (n % 100), 2);
        n /= 100;
        [[fallthrough]];
    case 3:
        end -= 2;
        std::memcpy(end, decimalPairs + 2 * (n % 100), 2);
        n /= 100;
        [[fallthrough]];
    case 2:
        end -= 2;
        std::memcpy(end, decimalPairs + 2 * (n % 100), 2);
        n /= 100;
        [[fallthrough]];
    case 1:
        end -= 2;
        std::memcpy(end, decimalPairs + 2 * (n % 100), 2);
        n /= 100;
        [[fallthrough]];
    default:
        break;
    }
    if (n >= 10)
        std::memcpy(end - 2, decimalPairs + 2 * n, 2);
    else
        end[-1] = char('0' + n);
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
    if (whole < 100) {
        at = writeSmall(at, uint32_t(whole));
    } else {
        const int digits = decimalLength(whole);
        at += digits;
        if (whole <= UINT32_MAX)
            writeWhole(at, digits, uint32_t(whole));
        else
            writeDigits(at, digits, whole);
    }
    if constexpr (Precision > 0) {
        *at = '.';
        at += 1 + Precision;
        writeFraction<Precision>(at, uint32_t(scaledValue - whole * unit));
    }
    *at = '\0';
    return at;
}

// What write() does not take, through NumberText.
template <int Precision, std::size_t N>
[[gnu::noinline]] char* fixedTextAtLength(std::array<char, N>& out, double value)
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
    at += value < 0;
    const int digits = decimalLength(magnitude);
    at += digits;
    writeDigits(at, digits, magnitude);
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
    return fixed_text::fixedTextAtLength<Precision>(out, double(value));
}
