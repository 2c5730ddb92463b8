#pragma once

#include <array>
#include <bit>
#include <concepts>
#include <optional>
#include <type_traits>
#include <cstdint>
#include <cstring>

#include "platform/DecimalDigits.h"
#include "platform/DecimalScales.h"

// The shortest text that reads back as the same float or double, byte for
// byte what std::to_chars(first, last, value) writes, at a fraction of its
// cost: the decoder writes a few for nearly every report. The digits come
// from the value scaled by a power of ten; where that is too close to call,
// from the ends of the value's rounding interval scaled and rounded to odd,
// exact enough to decide every case. The check programs in scripts/ hold
// them to std::to_chars.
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

// For a float of binary exponent q, the scale by 10^-k and the shift that
// lines c up with it, worked out once for each q: 63 bits of the scale
// suffice. Below a power of two the interval is half as wide on one side,
// so k may be one less there.
struct FloatScale {
    uint64_t g;
    int k;
    int h;
    uint64_t halfWidth; // 2^(q-1) * 10^-k in units of 2^-33, less than one too low
};

constexpr FloatScale floatScale(int q, bool even)
{
    const int k = even ? floorLog10Pow2(q) : floorLog10ThreeQuartersPow2(q);
    const uint64_t g = decimal_scales::table[k - decimal_scales::minK].upper + 1;
    const int h = q + floorLog2Pow10(-k) + 33;
    return {g, k, h, g >> (63 - h)};
}

constexpr int floatMinQ = -149, floatMaxQ = 104;

inline constexpr auto floatScales = [] {
    std::array<FloatScale, floatMaxQ - floatMinQ + 1> scales{};
    for (int q = floatMinQ; q <= floatMaxQ; ++q)
        scales[std::size_t(q - floatMinQ)] = floatScale(q, true);
    return scales;
}();

// c * 2^q for a float, from both ends of its interval.
[[gnu::noinline]] inline Decimal floatDecimalFromEnds(int q, uint64_t c)
{
    const auto roundToOdd = [](uint64_t g, uint64_t cp) {
        const uint64_t x1 = multiplyHigh(g, cp);
        return (x1 >> 31) | (((x1 & 0xFFFFFFFFu) + 0xFFFFFFFFu) >> 32);
    };
    const bool even = c != (uint64_t(1) << 23) || q == floatMinQ;
    const FloatScale s = even ? floatScales[std::size_t(q - floatMinQ)] : floatScale(q, false);
    const uint64_t cb = c << 2;
    return choose(roundToOdd(s.g, cb << s.h), roundToOdd(s.g, (cb - (even ? 2 : 1)) << s.h),
                  roundToOdd(s.g, (cb + 2) << s.h), c & 1, s.k);
}

// Mostly the value alone decides, without the ends of its interval: the
// interval is as wide on both sides and at least one unit of 10^k, so it
// holds the integer nearest the value, and it holds the multiple of ten
// below or above the value when that is nearer than its half width w. x is
// v * 10^-k with Bits bits below the point; x and w are each within a bit
// over one of exact, so where the comparisons are closer than three,
// nothing is decided and the ends are worked out.
template <int Bits>
inline std::optional<Decimal> decideFromValue(uint64_t x, uint64_t w, int k)
{
    constexpr uint64_t unit = uint64_t(1) << Bits;
    constexpr int64_t margin = 3;
    const uint64_t s = x >> Bits;
    const uint64_t sp10 = s / 10 * 10;
    const uint64_t below = x - sp10 * unit; // from sp10 up to v
    const uint64_t above = (sp10 + 10) * unit - x; // from v up to the next ten
    if (below + margin <= w)
        return Decimal{sp10, k};
    if (above + margin <= w)
        return Decimal{sp10 + 10, k};
    if (below < w + margin || above < w + margin)
        return std::nullopt;
    const int64_t fromMiddle = int64_t(x - s * unit - unit / 2); // from s + 1/2 up to v
    if (fromMiddle < margin && fromMiddle > -margin)
        return std::nullopt;
    return Decimal{fromMiddle < 0 ? s : s + 1, k};
}

// c * 2^q for a float: v * 10^-k to 33 bits below the point from one
// product, within one of exact.
inline Decimal floatDecimal(int q, uint64_t c)
{
    if (c != (uint64_t(1) << 23) || q == floatMinQ) [[likely]] {
        const FloatScale& scale = floatScales[std::size_t(q - floatMinQ)];
        if (const auto d = decideFromValue<33>(multiplyHigh(scale.g, c << (scale.h + 2)), scale.halfWidth, scale.k))
            return *d;
    }
    return floatDecimalFromEnds(q, c);
}

// c * 2^q for a double, from both ends of its interval: all 126 bits of the
// scale.
[[gnu::noinline]] inline Decimal doubleDecimalFromEnds(int q, uint64_t c)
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

// c * 2^q for a double: 4 * v * 10^-k is taken from the scale as in
// roundToOdd above, kept to 5 more bits of its fraction: v * 10^-k to 7
// bits below the point, a bit over one too low at most. The half width,
// 2^(q-1) * 10^-k in those units, is within one of the scale's upper half
// shifted.
inline Decimal doubleDecimal(int q, uint64_t c)
{
    if (c != (uint64_t(1) << 52) || q == -1074) [[likely]] {
        const int k = floorLog10Pow2(q);
        const int h = q + floorLog2Pow10(-k) + 2;
        const decimal_scales::Scale& g = scaleFor(k);
        const uint64_t cp = c << (h + 2);
        const uint64_t z = ((g.upper * cp) >> 1) + multiplyHigh(g.lower, cp);
        const uint64_t whole = multiplyHigh(g.upper, cp) + (z >> 63);
        const uint64_t x = (whole << 5) | ((z << 1) >> 59);
        if (const auto d = decideFromValue<7>(x, g.upper >> (58 - h), k))
            return *d;
    }
    return doubleDecimalFromEnds(q, c);
}

// The eight decimal digits of v < 10^8, one in each byte (values 0 to 9,
// not yet ASCII), the first digit in the lowest byte: halves, quarters and
// eighths split in every lane at once.
inline uint64_t eightDigitValues(uint32_t v)
{
    uint64_t x = uint64_t(v / 10000) | (uint64_t(v % 10000) << 32);
    const uint64_t hundreds = ((x * 10486) >> 20) & 0x0000007F0000007Full; // lane / 100 below 10^4
    x = hundreds | ((x - hundreds * 100) << 16);
    const uint64_t tens = ((x * 103) >> 10) & 0x000F000F000F000Full; // lane / 10 below 100
    return tens | ((x - tens * 10) << 8);
}

constexpr uint64_t asciiZeros = 0x3030303030303030ull;

inline uint64_t eightDigits(uint32_t v) { return eightDigitValues(v) + asciiZeros; }

// Of eight digit values, not all zero: the zeros before the first nonzero
// digit, and after the last. Builtins, as the standard ones test for zero.
inline int leadingZeroDigits(uint64_t values) { return __builtin_ctzll(values) / 8; }
inline int trailingZeroDigits(uint64_t values) { return __builtin_clzll(values) / 8; }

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
[[gnu::noinline]] inline char* putWhole(char* out, unsigned __int128 v)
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

// d.dddde+XX from `count` digits; rare in what the decoder writes, so kept
// out of the way of the plain forms.
[[gnu::noinline]] inline char* scientific(char* out, const char* digits, int count, int exponent)
{
    out[0] = digits[0];
    if (count > 1) {
        out[1] = '.';
        std::memcpy(out + 2, digits + 1, 16);
        out += count + 1;
    } else {
        out += 1;
    }
    *out++ = 'e';
    *out++ = exponent < 0 ? '-' : '+';
    const int exponentDigits = (exponent >= 100 || exponent <= -100) ? 3 : 2;
    putDigits(out, uint64_t(exponent < 0 ? -exponent : exponent), exponentDigits);
    return out + exponentDigits;
}

// Plain or scientific, whichever is shorter; plain on a tie. Plain, a
// value of c * 2^q with q > 0 is whole and is written exactly: as many
// characters as the shortest digits with zeros, and nearer. Width is the
// most digits a nonzero d can have: 9 for floats, 17 for doubles.
template <int Width>
inline char* layOut(char* out, Decimal d, uint64_t c, int q)
{
    static_assert(Width == 9 || Width == 17);
    // Eight zeros or more at the end are rare: divided away one by one.
    const auto stripZeros = [&d] {
        do {
            d.digits /= 10;
            ++d.exponent;
        } while (d.digits % 10 == 0);
    };
    // All Width digits with leading zeros, then bytes that the block copies
    // below carry past the end of the text. The zero bytes of the digit
    // values count the zeros at the start and at the end, where dividing
    // them away would cost more.
    char buffer[Width + 24];
    std::memset(buffer + Width, 0, 24);
    uint64_t lowValues;
    int n; // digits without the zeros at the start
    if constexpr (Width == 9) {
        uint32_t high = uint32_t(d.digits) / 100000000, low = uint32_t(d.digits) % 100000000;
        if (low == 0) [[unlikely]] {
            stripZeros(); // one digit is left
            high = 0;
            low = uint32_t(d.digits);
        }
        lowValues = eightDigitValues(low);
        buffer[0] = char('0' + high);
        n = high ? 9 : 8 - leadingZeroDigits(lowValues);
    } else {
        if (d.digits % 100000000 == 0) [[unlikely]]
            stripZeros();
        const uint64_t high = d.digits / 100000000;
        const uint32_t top = uint32_t(high / 100000000);
        const uint64_t middleValues = eightDigitValues(uint32_t(high % 100000000));
        const uint64_t middleText = middleValues + asciiZeros;
        lowValues = eightDigitValues(uint32_t(d.digits % 100000000));
        buffer[0] = char('0' + top);
        std::memcpy(buffer + 1, &middleText, 8);
        n = top ? 17 : middleValues ? 16 - leadingZeroDigits(middleValues) : 8 - leadingZeroDigits(lowValues);
    }
    const uint64_t lowText = lowValues + asciiZeros;
    std::memcpy(buffer + Width - 8, &lowText, 8);
    const int count = n - trailingZeroDigits(lowValues); // without the zeros at the end
    const int pointPlace = n + d.exponent; // digits before the point
    const char* const digits = buffer + Width - n;
    constexpr std::size_t block = Width == 9 ? 8 : 16; // covers any part of the digits but all
    if (pointPlace > 0 && pointPlace < count) { // the common case: d.ddd
        std::memcpy(out, digits, block);
        out[pointPlace] = '.';
        std::memcpy(out + pointPlace + 1, digits + pointPlace, block);
        return out + count + 1;
    }
    if (pointPlace <= 0 && pointPlace >= -2 - (count > 1)) { // 0.00ddd
        std::memcpy(out, "0.000000", 8);
        out += 2 - pointPlace;
        std::memcpy(out, digits, block + 8);
        return out + count;
    }
    if (pointPlace >= count && pointPlace - count <= 4 + (count > 1)) { // ddd00
        if (q > 0)
            return putWhole(out, (unsigned __int128)c << q);
        std::memcpy(out, digits, block + 8);
        std::memcpy(out + count, "00000000", 8);
        return out + pointPlace;
    }
    return scientific(out, digits, count, pointPlace - 1);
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
    constexpr int width = single ? 9 : 17;
    const auto decimal = [](int q, uint64_t c) { return single ? floatDecimal(q, c) : doubleDecimal(q, c); };

    const Bits bits = std::bit_cast<Bits>(value);
    const bool negative = bits >> (8 * sizeof(Bits) - 1);
    const uint64_t t = bits & ((Bits(1) << mantissaBits) - 1);
    const int bq = int((bits >> mantissaBits) & maxBiased);
    if (bq == maxBiased) [[unlikely]]
        return special(out, negative, t != 0);
    *out = '-';
    out += negative;
    if (bq == 0) {
        if (t == 0) {
            *out = '0';
            return out + 1;
        }
        return layOut<width>(out, decimal(minQ, t), t, minQ);
    }
    const int mq = 1 - minQ - bq; // minus the binary exponent
    const uint64_t c = (uint64_t(1) << mantissaBits) | t;
    if (mq > 0 && mq <= __builtin_ctzll(c)) // a whole number this small is its own shortest form
        return layOut<width>(out, {c >> mq, 0}, c, -mq);
    return layOut<width>(out, decimal(-mq, c), c, -mq);
}
