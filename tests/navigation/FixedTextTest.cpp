/*
 * Compares fixed-decimal number formatting with what printf writes for the same value. The tables
 * of doubles and singles go through expectAsPrintf at two precisions each, which checks the text
 * and the returned end pointer; separate tests cover a buffer too small for the number and plain
 * integers.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "navigation/FixedText.h"

namespace {

// Where the whole-number path gives way to NumberText.
constexpr double twoTo43 = 8796093022208.0;

// Precision is named by the caller and Real is deduced, so fixedText gets the float or double
// itself; widening a float to double for printf is exact.
template <int Precision, typename Real>
void expectAsPrintf(Real value)
{
    char want[400];
    std::snprintf(want, sizeof want, "%.*f", Precision, double(value));
    // The longest case, 1e300 at two decimals, takes 304 characters and a terminator.
    std::array<char, 320> got{};
    const char* end = fixedText<Precision>(got, value);
    EXPECT_STREQ(got.data(), want) << Precision << " decimals of " << std::hexfloat << double(value);
    EXPECT_EQ(end, got.data() + std::strlen(got.data()));
}

// Doubles, as the coordinates, deltas and altitude come.
const double doubleCases[] = {
    0.0, -0.0, 0.004, -0.004, 0.005, 0.015, 0.125, 0.375, -0.625, 2.5, 9.995, 99.995, 99.999, 999.95,
    -2700000.125, 4300000.5, 6378137.0 * 3.14159, 4294967295.994, 4294967296.0 * 100, twoTo43 - 0.001,
    std::nextafter(twoTo43, 0.0), twoTo43, -twoTo43, 1e300, std::numeric_limits<double>::denorm_min(),
    -std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::infinity(),
    -std::numeric_limits<double>::infinity(), std::nan(""),
};

TEST(FixedText, DoublesAsPrintfWritesThem)
{
    for (const double v : doubleCases) {
        expectAsPrintf<2>(v);
        expectAsPrintf<1>(v);
    }
}

// Singles, as the minutes, speeds and times of fix come: 1/64 and 3/64 are
// exact ties at five decimals.
const float floatCases[] = {
    0.0f, -0.0f, 0.015625f, 0.046875f, 0.125f, 0.375f, 38.87489f, 59.999996f, 9.999996f, 99.99999f,
    604799.9375f, -3.456f, 16777216.0f, 8796092497920.0f, 8796093022208.0f, 1e20f,
    std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min(),
    std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(),
};

TEST(FixedText, SinglesAsPrintfWritesThem)
{
    for (const float v : floatCases) {
        expectAsPrintf<5>(v);
        expectAsPrintf<2>(v);
    }
}

// A text the buffer does not hold is cut as NumberText cuts it.
TEST(FixedText, LongTextIsCutAtTheEndOfTheBuffer)
{
    // Room for 23 characters and the terminator, while the full text has 34.
    std::array<char, 24> out{};
    const char* end = fixedText<2>(out, 1e30);
    EXPECT_EQ(std::string(out.data()), std::string("1000000000000000019884624838656.00").substr(0, 23));
    EXPECT_EQ(end, out.data() + 23);
}

TEST(FixedText, WholeNumbersAsPrintfWritesThem)
{
    // INT32_MIN has no positive counterpart in 32 bits, so a plain negation would fail on it.
    for (const int32_t v : {0, 9, 10, 99, 100, -1, -10, 65535, 1000000000, INT32_MAX, INT32_MIN}) {
        char want[16];
        std::snprintf(want, sizeof want, "%d", v);
        char got[16];
        // Filled with x so that the terminator has to come from writeInteger and not from a zero
        // already there.
        std::memset(got, 'x', sizeof got);
        const char* end = fixed_text::writeInteger(got, v);
        EXPECT_STREQ(got, want);
        EXPECT_EQ(end, got + std::strlen(want));
    }
}

} // namespace
