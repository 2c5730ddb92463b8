#pragma once

#include <bit>
#include <concepts>
#include <type_traits>
#include <cstdint>
#include <cstring>

#include "platform/DecimalDigits.h"
#include "platform/DecimalScales.h"
#include "platform/ShortCopy.h"

// The shortest text that reads back as the same float or double, byte for
// byte what std::to_chars(first, last, value) writes, at a fraction of its
// cost: the decoder writes a few for nearly every report. The digits come
// from scaling the ends of the value's rounding interval by a power of ten
// rounded to odd, exact enough to decide every case; the check programs in
// scripts/ hold them to std::to_chars.
namespace shortest_text {

// floor(e * log2(10)), floor(q * log10(2)), floor(log10(3/4 * 2^q)).
constexpr int floorLog2Pow10(int e) { return int((int64_t(e) * 913124641741) >> 38); }
constexpr int floorLog10Pow2(int q) { return int((int64_t(q) * 661971961083) >> 41); }
constexpr int floorLog10ThreeQuartersPow2(int q) { return int((int64_t(q) * 661971961083 - 274743187321) >> 41); }

inline uint64_t multiplyHigh(uint64_t a, uint64_t b) { return uint64_t((unsigned __int128)a * b >> 64); }

inline const decimal_scales::Scale& scaleFor(int k) { return decimal_scales::table[k - decimal_scales::minK]; }

struct Decimal {
    uint64_t digits;
    int exponent; // value = digits * 10^exponent
};

// Of the decimals in the rounding interval [vbl, vbr] (scaled by 4 * 10^-k,
// rounded to odd; `out` says whether its ends are outside it), the shortest,
// then the one nearest vb, then the even one.
inline Decimal choose(uint64_t vb, uint64_t vbl, uint64_t vbr, uint64_t out, int k)
{
    const uint64_t s = vb >> 2;
    const uint64_t sp10 = s / 10 * 10; // one digit fewer, where only one is in the interval
    const uint64_t tp10 = sp10 + 10;
    const bool upin = vbl + out <= sp10 << 2;
    const bool wpin = (tp10 << 2) + out <= vbr;
    if (upin != wpin)
        return {upin ? sp10 : tp10, k};
    const uint64_t t = s + 1;
    const bool uin = vbl + out <= s << 2;
    const bool win = (t << 2) + out <= vbr;
    if (uin != win)
        return {uin ? s : t, k};
    const int64_t cmp = int64_t(vb) - int64_t((s + t) << 1);
    return {(cmp < 0 || (cmp == 0 && (s & 1) == 0)) ? s : t, k};
}

// c * 2^q for a float: 63 bits of the scale suffice.
inline Decimal floatDecimal(int q, uint64_t c)
{
    const auto roundToOdd = [](uint64_t g, uint64_t cp) {
        const uint64_t x1 = multiplyHigh(g, cp);
        return (x1 >> 31) | (((x1 & 0xFFFFFFFFu) + 0xFFFFFFFFu) >> 32);
    };
    const bool even = c != (uint64_t(1) << 23) || q == -149;
    const uint64_t cb = c << 2;
    const int k = even ? floorLog10Pow2(q) : floorLog10ThreeQuartersPow2(q); // half as wide below a power of two
    const int h = q + floorLog2Pow10(-k) + 33;
    const uint64_t g = scaleFor(k).upper + 1;
    return choose(roundToOdd(g, cb << h), roundToOdd(g, (cb - (even ? 2 : 1)) << h), roundToOdd(g, (cb + 2) << h),
                  c & 1, k);
}

// c * 2^q for a double: all 126 bits of the scale.
inline Decimal doubleDecimal(int q, uint64_t c)
{
    const auto roundToOdd = [](const decimal_scales::Scale& g, uint64_t cp) {
        const uint64_t x1 = multiplyHigh(g.lower, cp);
        const uint64_t y0 = g.upper * cp;
        const uint64_t y1 = multiplyHigh(g.upper, cp);
        const uint64_t z = (y0 >> 1) + x1;
        const uint64_t vbp = y1 + (z >> 63);
        constexpr uint64_t low63 = (uint64_t(1) << 63) - 1;
        return vbp | (((z & low63) + low63) >> 63);
    };
    const bool even = c != (uint64_t(1) << 52) || q == -1074;
    const uint64_t cb = c << 2;
    const int k = even ? floorLog10Pow2(q) : floorLog10ThreeQuartersPow2(q);
    const int h = q + floorLog2Pow10(-k) + 2;
    const decimal_scales::Scale& g = scaleFor(k);
    return choose(roundToOdd(g, cb << h), roundToOdd(g, (cb - (even ? 2 : 1)) << h), roundToOdd(g, (cb + 2) << h),
                  c & 1, k);
}

// The eight decimal digits of v < 10^8 as ASCII in one word, the first
// digit in the lowest byte: halves, quarters and eighths split in every lane
// at once.
inline uint64_t eightDigits(uint32_t v)
{
    uint64_t x = uint64_t(v / 10000) | (uint64_t(v % 10000) << 32);
    const uint64_t hundreds = ((x * 10486) >> 20) & 0x0000007F0000007Full; // lane / 100 below 10^4
    x = hundreds | ((x - hundreds * 100) << 16);
    const uint64_t tens = ((x * 103) >> 10) & 0x000F000F000F000Full; // lane / 10 below 100
    x = tens | ((x - tens * 10) << 8);
    return x + 0x3030303030303030ull;
}

// The n digits of v at out; writes up to eight bytes more, which the
// callers leave room for.
inline void putDigits(char* out, uint64_t v, int n)
{
    if (n > 8) {
        putDigits(out, v / 100000000, n - 8);
        out += n - 8;
        v %= 100000000;
        n = 8;
    }
    const uint64_t word = eightDigits(uint32_t(v)) >> (8 * (8 - n));
    std::memcpy(out, &word, 8);
}

// A whole number of up to 39 digits.
inline char* putWhole(char* out, unsigned __int128 v)
{
    constexpr uint64_t chunk = 10000000000000000000u; // 10^19
    if (v < chunk) {
        const int n = decimalLength(uint64_t(v));
        putDigits(out, uint64_t(v), n);
        return out + n;
    }
    out = putWhole(out, v / chunk);
    const uint64_t rest = uint64_t(v % chunk);
    putDigits(out, rest / 10, 18); // 19 digits with leading zeros
    out[18] = char('0' + rest % 10);
    return out + 19;
}

// Plain or scientific, whichever is shorter; plain on a tie. Plain, a
// value of c * 2^q with q > 0 is whole and is written exactly: as many
// characters as the shortest digits with zeros, and nearer.
inline char* layOut(char* out, Decimal d, uint64_t c, int q)
{
    if (d.digits == 0) {
        *out++ = '0';
        return out;
    }
    if (d.digits >> 32 == 0) { // narrower division, for floats
        uint32_t v = uint32_t(d.digits);
        while (v % 10 == 0) {
            v /= 10;
            ++d.exponent;
        }
        d.digits = v;
    } else {
        while (d.digits % 10 == 0) {
            d.digits /= 10;
            ++d.exponent;
        }
    }
    const int n = decimalLength(d.digits);
    const int e = d.exponent;
    const int pointPlace = n + e; // digits before the point
    if (e < 0 && pointPlace > 0 && n <= 8) {
        // The common case, plain and never longer than scientific: the
        // point goes into the word of digits.
        const uint64_t word = eightDigits(uint32_t(d.digits)) >> (8 * (8 - n));
        const uint64_t whole = word & ((uint64_t(1) << (8 * pointPlace)) - 1); // pointPlace < n
        const uint64_t fraction = word >> (8 * pointPlace);
        std::memcpy(out, &whole, 8);
        out[pointPlace] = '.';
        std::memcpy(out + pointPlace + 1, &fraction, 8);
        return out + n + 1;
    }
    const int exponent = pointPlace - 1;
    const int exponentDigits = (exponent >= 100 || exponent <= -100) ? 3 : 2;
    const int scientificLength = n + (n > 1) + 2 + exponentDigits;
    const int plainLength = e >= 0 ? n + e : pointPlace > 0 ? n + 1 : 2 - pointPlace + n;
    if (plainLength <= scientificLength) {
        if (q > 0)
            return putWhole(out, (unsigned __int128)c << q);
        if (e >= 0) { // a few zeros at most, or scientific would be shorter
            putDigits(out, d.digits, n);
            std::memcpy(out + n, "00000000", 8);
            return out + n + e;
        }
        if (pointPlace > 0) {
            char digits[32];
            putDigits(digits, d.digits, n);
            copyShort(out, digits, std::size_t(pointPlace));
            out[pointPlace] = '.';
            copyShort(out + pointPlace + 1, digits + pointPlace, std::size_t(-e));
            return out + n + 1;
        }
        std::memcpy(out, "0.000000", 8);
        out += 2 - pointPlace;
        putDigits(out, d.digits, n);
        return out + n;
    }
    putDigits(out + 1, d.digits, n);
    out[0] = out[1];
    if (n > 1) {
        out[1] = '.';
        out += n + 1;
    } else {
        out += 1;
    }
    *out++ = 'e';
    *out++ = exponent < 0 ? '-' : '+';
    putDigits(out, uint64_t(exponent < 0 ? -exponent : exponent), exponentDigits);
    return out + exponentDigits;
}

inline char* special(char* out, bool negative, bool nan)
{
    const char* s = nan ? (negative ? "-nan" : "nan") : (negative ? "-inf" : "inf");
    const std::size_t n = std::strlen(s);
    std::memcpy(out, s, n);
    return out + n;
}

} // namespace shortest_text

// Write the text and return its end, as std::to_chars does; they need 40
// bytes of room, some of it for scratch.
template <typename Real>
    requires std::same_as<Real, float> || std::same_as<Real, double>
inline char* shortestText(char* out, Real value)
{
    using namespace shortest_text;
    constexpr bool single = std::same_as<Real, float>;
    using Bits = std::conditional_t<single, uint32_t, uint64_t>;
    constexpr int mantissaBits = single ? 23 : 52;
    constexpr int maxBiased = single ? 0xFF : 0x7FF;
    constexpr int minQ = single ? -149 : -1074; // the subnormals' binary exponent
    const auto decimal = [](int q, uint64_t c) { return single ? floatDecimal(q, c) : doubleDecimal(q, c); };

    const Bits bits = std::bit_cast<Bits>(value);
    const bool negative = bits >> (8 * sizeof(Bits) - 1);
    const uint64_t t = bits & ((Bits(1) << mantissaBits) - 1);
    const int bq = int((bits >> mantissaBits) & maxBiased);
    if (bq == maxBiased)
        return special(out, negative, t != 0);
    if (negative)
        *out++ = '-';
    if (bq == 0)
        return t ? layOut(out, decimal(minQ, t), t, minQ) : layOut(out, {0, 0}, 0, 0);
    const int mq = 1 - minQ - bq; // minus the binary exponent
    const uint64_t c = (uint64_t(1) << mantissaBits) | t;
    if (mq > 0 && mq <= mantissaBits && ((c >> mq) << mq) == c)
        return layOut(out, {c >> mq, 0}, c, -mq); // a whole number this small is its own shortest form
    return layOut(out, decimal(-mq, c), c, -mq);
}
