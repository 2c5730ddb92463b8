// The decoder's numbers must read exactly as std::to_chars writes them: the
// texts made here are compared with it, at the edges where shortest-digit
// algorithms go wrong and over a sweep of bit patterns.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "platform/ShortestText.h"

namespace {

template <typename T>
std::string viaToChars(T v)
{
    char text[64];
    return std::string(text, std::to_chars(text, text + sizeof text, v).ptr);
}

template <typename T>
std::string viaShortestText(T v)
{
    char text[64];
    return std::string(text, shortestText(text, v));
}

template <typename T>
void expectSameAsToChars(T v)
{
    EXPECT_EQ(viaShortestText(v), viaToChars(v)) << std::hexfloat << v;
}

template <typename T>
void expectEdgesSameAsToChars()
{
    using L = std::numeric_limits<T>;
    const T edges[] = {T(0), -T(0), T(1), T(-1), T(0.1), T(26), T(517081.5), T(1e6), T(1.2e6), T(1e7), T(123456789),
                       T(16777216), T(9007199254740992.0), T(576460752303423488.0), T(1e21), T(1e22), T(1e23),
                       T(1e-5), T(1.5e-5), T(0.001), L::min(), L::denorm_min(), T(2) * L::denorm_min(),
                       T(7) * L::denorm_min(), T(21) * L::denorm_min(), L::max(), L::lowest(), L::epsilon(),
                       L::infinity(), -L::infinity(), L::quiet_NaN(), -L::quiet_NaN()};
    for (const T v : edges) {
        expectSameAsToChars(v);
        expectSameAsToChars(std::nextafter(v, L::infinity()));
        expectSameAsToChars(std::nextafter(v, -L::infinity()));
    }
    // Powers of two have a narrower interval below them.
    for (int e = L::min_exponent - L::digits; e <= L::max_exponent; ++e)
        expectSameAsToChars(std::ldexp(T(1), e - 1));
    // Powers of ten and their neighbours.
    for (int e = L::min_exponent10 - 8; e <= L::max_exponent10; ++e) {
        const T p = T(std::pow(10.0L, e));
        expectSameAsToChars(p);
        expectSameAsToChars(std::nextafter(p, L::infinity()));
        expectSameAsToChars(std::nextafter(p, T(0)));
    }
}

TEST(ShortestText, FloatEdgesReadAsToChars) { expectEdgesSameAsToChars<float>(); }

TEST(ShortestText, DoubleEdgesReadAsToChars) { expectEdgesSameAsToChars<double>(); }

// Runs of consecutive floats, where the ends of a float's interval land on
// round decimals often (exact fractions near 1, whole numbers past 2^24
// and 10^10) and one product cannot tell which side of them the digits are.
TEST(ShortestText, ConsecutiveFloatsReadAsToChars)
{
    for (const float middle : {1.0f, 16777216.0f, 1e10f, 0.1f, std::numeric_limits<float>::min()}) {
        const uint32_t first = std::bit_cast<uint32_t>(middle) - (1 << 15);
        for (uint32_t bits = first; bits < first + (1 << 16); ++bits) {
            expectSameAsToChars(std::bit_cast<float>(bits));
            if (HasFailure())
                return;
        }
    }
}

// Bit patterns from a fixed seed, and the round decimals receivers send.
// scripts/check-shortest-texts.cpp goes through every float.
TEST(ShortestText, SweepReadsAsToChars)
{
    std::mt19937_64 random(2026);
    for (int i = 0; i < 200000; ++i) {
        const uint64_t r = random();
        expectSameAsToChars(std::bit_cast<float>(uint32_t(r)));
        expectSameAsToChars(std::bit_cast<double>(r));
        expectSameAsToChars(float(int(r % 2000001) - 1000000) / 100.0f);
        expectSameAsToChars(double(int64_t(r % 2000000001) - 1000000000) / 1e4);
        if (HasFailure())
            return;
    }
}

} // namespace
