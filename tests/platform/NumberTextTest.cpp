// The display texts must read exactly as printf would format them: the
// numbers formatted here are compared with snprintf's.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/NumberText.h"

namespace {

struct FixedFormat {
    int precision;
    int width;
    bool zeroPad;
};

// Gives the expected text, built by the C library at run time from the same precision, width and
// padding.
std::string viaPrintf(double value, const FixedFormat& f)
{
    char format[16];
    // Precision 2, width 5 and zero padding make "%05.2f". A width of 0 gives "%0.1f", where
    // printf reads the 0 as a flag without a width, so nothing is padded.
    std::snprintf(format, sizeof format, "%%%s%d.%df", f.zeroPad ? "0" : "", f.width, f.precision);
    // The largest double has 309 digits before the point, so 512 leaves room for sign, point and
    // decimals, and nothing is cut off.
    char text[512];
    // C libraries differ on a NaN's sign (Windows' drops it); the texts keep
    // it, as the GNU one does: a NaN is laid out as the infinity of its sign.
    std::snprintf(text, sizeof text, format, std::isnan(value) ? std::copysign(HUGE_VAL, value) : value);
    // "inf" and "nan" are equally long, so swapping them keeps sign and padding: a negative NaN at
    // width 5 turns from " -inf" into " -nan".
    std::string written = text;
    if (std::isnan(value))
        written.replace(written.find("inf"), 3, "nan");
    return written;
}

std::string viaNumberText(double value, const FixedFormat& f)
{
    // As large as the buffer in viaPrintf, so a difference between the two texts is never due to
    // one being cut off.
    std::array<char, 512> text{};
    NumberText(text).fixed(value, f.precision, f.width, f.zeroPad);
    return text.data();
}

// Every format the displays use.
const FixedFormat formats[] = {{1, 0, false}, {2, 0, false}, {5, 0, false}, {1, 5, false}, {1, 6, false},
                               {1, 7, false}, {1, 8, false}, {1, 10, false}, {2, 5, true}};

TEST(NumberText, FixedMatchesPrintfOnTiesAndSpecialValues)
{
    // Ties exact in binary go to the even digit; decimals that only look
    // like ties (1.005, 2.675, 0.15) round by their exact binary value.
    const double values[] = {0.0, -0.0, 0.125, 0.375, 2.5, -2.5, 0.05, -0.05, 0.045, 9.995, 59.995, -0.004,
                             1.005, 2.675, 0.15, -0.15, 1.0000005, 1e22, 1e23, 123456789.125,
                             1e300, -1e300, 5e-324, std::numeric_limits<double>::quiet_NaN(),
                             -std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(), 309909.25, 604799.995};
    for (const FixedFormat& f : formats)
        for (double v : values)
            EXPECT_EQ(viaNumberText(v, f), viaPrintf(v, f)) << v << " %" << f.width << "." << f.precision;
}

TEST(NumberText, FixedMatchesPrintfOnRandomSinglesAndDoubles)
{
    // A fixed seed, so a failure comes back on the next run.
    std::mt19937_64 random(20261215);
    std::uniform_int_distribution<uint64_t> bits;
    for (int i = 0; i < 20000; ++i) {
        // Any 32-bit pattern is taken as a float, which brings in NaNs, infinities and denormals.
        // Widening to double keeps the value exact.
        const auto single = double(std::bit_cast<float>(uint32_t(bits(random))));
        const auto wide = std::bit_cast<double>(bits(random));
        // Random bit patterns mostly give huge or tiny numbers. This one is a 32-bit integer
        // divided by 2^0 to 2^39, so it is of ordinary size and ends in an exact binary fraction,
        // often with decimals to round.
        const double scaled = std::ldexp(double(uint32_t(bits(random))), -int(bits(random) % 40));
        for (const FixedFormat& f : formats)
            for (double v : {single, wide, scaled, -scaled})
                ASSERT_EQ(viaNumberText(v, f), viaPrintf(v, f)) << v;
    }
}

TEST(NumberText, IntegersPadAsPrintfDoes)
{
    struct Case {
        long long value;
        int width;
        bool zeroPad;
        const char* printed;
    };
    // The width is a minimum that counts the sign: -7 in width 4 becomes "-007", while 123 in
    // width 2 is written whole.
    const Case cases[] = {{7, 2, true, "07"}, {-7, 4, true, "-007"}, {123, 2, true, "123"},
                          {5, 4, false, "   5"}, {-5, 3, false, " -5"}, {0, 0, false, "0"}};
    for (const Case& c : cases) {
        std::array<char, 32> text{};
        NumberText(text).integer(c.value, c.width, c.zeroPad);
        EXPECT_STREQ(text.data(), c.printed);
    }
}

// Awkward values: a number just filling or just overflowing its field, the
// 32-bit and 64-bit limits, halves that are exact in binary, and long binary
// fractions whose exact value decides the rounding.
TEST(NumberText, FixedMatchesPrintfOnAwkwardValues)
{
    // Several values sit at the 32-bit limit once counted in units of their last decimal:
    // 42949672.95 is 4294967295 hundredths, and 4294967.295 is as many thousandths. 8796093022208
    // is 2^43.
    std::vector<double> values = {0.0, -0.0, 0.25, -0.25, 0.125, 1.0625, 2.5, 3.5, 0.5, 1.5, -0.5, -1.5,
                                  -0.04, -0.004, -0.00000499, 9.95, 99.95, 999.95, 9999.95, -99.95,
                                  42949672.95, 42949672.94, 4294967.295, 429496.7295, 4294967295.0,
                                  4294967296.0, -4294967295.5, 8796093022207.5, 8796093022208.0,
                                  -8796093022208.0, 123456789.5, 1e15, 5e-324, std::ldexp(1.0, -1074)};
    for (int p = 0; p <= 6; ++p) {
        for (int digits = 1; digits <= 10; ++digits) {
            const double top = std::pow(10.0, digits - p); // 10^digits units of the last decimal
            // With p = 2 and digits = 3 these are 10, 9.99 and 9.995: the first number with one
            // more digit, the last one without it, and the halfway point where rounding decides
            // between them.
            for (double v : {top, top - std::pow(10.0, -p), top - 0.5 * std::pow(10.0, -p)}) {
                values.push_back(v);
                values.push_back(-v);
                // The nearest doubles on either side. v is positive here, so 2 * v lies away from
                // zero. Around a halfway point they must round in opposite directions.
                values.push_back(std::nextafter(v, 0.0));
                values.push_back(std::nextafter(v, 2 * v));
            }
        }
    }
    // Each m fits in 53 bits, so the conversion to double is exact and ldexp only moves the binary
    // point. For 2^47 the results run from 128 at shift 40 through 1 at shift 47 down to 2^-33 at
    // shift 80.
    for (int shift = 40; shift <= 80; ++shift)
        for (uint64_t m : {uint64_t(1), (uint64_t(1) << 47) - 1, uint64_t(1) << 47, (uint64_t(1) << 53) - 1,
                           uint64_t(0x1FFFFF), uint64_t(0x1FFFFF) << 24})
            values.push_back(std::ldexp(double(m), -shift));
    // Fractions of 50 and more bits, ending far below the last decimal.
    for (uint64_t scale : {uint64_t(10000), uint64_t(100000)})
        for (int shift = 1; shift < 64; ++shift)
            for (uint64_t m : {UINT64_MAX / scale | 1, (UINT64_MAX / scale | 1) + 2})
                values.push_back(std::ldexp(double(m), -shift));
    // Seven precisions, twelve widths and both paddings: 168 formats for each value. The widths
    // reach from none to wider than many of the texts, so padding and overflowing the field both
    // occur.
    for (int p = 0; p <= 6; ++p)
        for (int width : {0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12})
            for (bool zeroPad : {false, true})
                for (double v : values) {
                    const FixedFormat f{p, width, zeroPad};
                    ASSERT_EQ(viaNumberText(v, f), viaPrintf(v, f)) << v << " %" << width << "." << p;
                }
}

TEST(NumberText, IntegersMatchPrintfAtTheirLimits)
{
    // The smallest long long has no positive counterpart, so its digits cannot be had by simply
    // negating it.
    std::vector<long long> values = {0, 1, -1, 9, 10, -9, -10, 99, 100, 4294967295LL, 4294967296LL,
                                     -4294967295LL, -4294967296LL, std::numeric_limits<long long>::max(),
                                     std::numeric_limits<long long>::min()};
    // Numbers on both sides of each change in length, such as 99 and 100, with their negatives.
    for (long long power = 1; power <= 1000000000000LL; power *= 10)
        for (long long v : {power - 1, power, -power + 1, -power})
            values.push_back(v);
    for (int width = 0; width <= 12; ++width)
        for (bool zeroPad : {false, true})
            for (long long v : values) {
                char printed[64];
                // The * takes the width from the arguments, so one format string serves all
                // widths.
                std::snprintf(printed, sizeof printed, zeroPad ? "%0*lld" : "%*lld", width, v);
                std::array<char, 64> text{};
                NumberText(text).integer(v, width, zeroPad);
                ASSERT_STREQ(text.data(), printed) << v << " width " << width;
            }
}

// Whatever the room left, a number is the printf text cut at the end of the
// buffer.
TEST(NumberText, NumbersCutOffAtAnyRoomAsTheirPrintfText)
{
    const double reals[] = {3.8, -3.8, 12345.678, -0.04, 1e20};
    const long long integers[] = {7, -7, 12345, -1234567890123LL};
    // The buffer holds 11 characters and the terminator. The prefix grows from nothing until it
    // fills all 11, so the cut falls at each place in the number, and at last before its first
    // character.
    for (std::size_t used = 0; used < 12; ++used) {
        const std::string prefix(used, 'x');
        for (int width : {0, 5, 8}) {
            for (double v : reals) {
                const std::string whole = prefix + viaPrintf(v, {2, width, false});
                std::array<char, 12> text{};
                NumberText(text).text(prefix).fixed(v, 2, width);
                // With nine characters used and no width, 3.80 leaves "3." at the end. A text
                // shorter than 11 passes through substr whole.
                ASSERT_EQ(std::string(text.data()), whole.substr(0, 11)) << v << " after " << used;
            }
            for (long long v : integers) {
                char printed[32];
                std::snprintf(printed, sizeof printed, "%*lld", width, v);
                const std::string whole = prefix + printed;
                std::array<char, 12> text{};
                NumberText(text).text(prefix).integer(v, width);
                ASSERT_EQ(std::string(text.data()), whole.substr(0, 11)) << v << " after " << used;
            }
        }
    }
}

// The spaces already in "  1.5" count as part of the text, so width 8 adds three more. A text
// longer than its field is written whole, and an empty one gives only the padding.
TEST(NumberText, FieldRightAlignsATextFormattedNarrower)
{
    std::array<char, 32> text{};
    NumberText(text).field("  1.5", 8).field("123456.7", 3).field("", 2);
    EXPECT_STREQ(text.data(), "     1.5123456.7  ");
}

TEST(NumberText, CutsOffWhatDoesNotFitAndStaysTerminated)
{
    // Five characters fit beside the terminator. The full text would be "Ver 255.255": the first
    // number is cut after one digit, and the calls after it add nothing.
    std::array<char, 6> text{};
    NumberText(text).text("Ver ").integer(255).text(".").integer(255);
    EXPECT_STREQ(text.data(), "Ver 2");
}

} // namespace
