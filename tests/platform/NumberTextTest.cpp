// The display texts must read exactly as printf would format them: the
// numbers formatted here are compared with snprintf's.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

#include "platform/NumberText.h"

namespace {

struct FixedFormat {
    int precision;
    int width;
    bool zeroPad;
};

std::string viaPrintf(double value, const FixedFormat& f)
{
    char format[16];
    std::snprintf(format, sizeof format, "%%%s%d.%df", f.zeroPad ? "0" : "", f.width, f.precision);
    char text[512];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string viaNumberText(double value, const FixedFormat& f)
{
    std::array<char, 512> text{};
    NumberText(text).fixed(value, f.precision, f.width, f.zeroPad);
    return text.data();
}

// Every format the displays use.
const FixedFormat formats[] = {{1, 0, false}, {2, 0, false}, {5, 0, false}, {1, 5, false}, {1, 6, false},
                               {1, 7, false}, {1, 8, false}, {1, 10, false}, {2, 5, true}};

TEST(NumberText, FixedMatchesPrintfOnTiesAndSpecialValues)
{
    const double values[] = {0.0, -0.0, 0.125, 0.375, 2.5, -2.5, 0.05, -0.05, 0.045, 9.995, 59.995, -0.004,
                             1e300, -1e300, 5e-324, std::numeric_limits<double>::quiet_NaN(),
                             -std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(), 309909.25, 604799.995};
    for (const FixedFormat& f : formats)
        for (double v : values)
            EXPECT_EQ(viaNumberText(v, f), viaPrintf(v, f)) << v << " %" << f.width << "." << f.precision;
}

TEST(NumberText, FixedMatchesPrintfOnRandomSinglesAndDoubles)
{
    std::mt19937_64 random(20261215);
    std::uniform_int_distribution<uint64_t> bits;
    for (int i = 0; i < 20000; ++i) {
        const auto single = double(std::bit_cast<float>(uint32_t(bits(random))));
        const auto wide = std::bit_cast<double>(bits(random));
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
    const Case cases[] = {{7, 2, true, "07"}, {-7, 4, true, "-007"}, {123, 2, true, "123"},
                          {5, 4, false, "   5"}, {-5, 3, false, " -5"}, {0, 0, false, "0"}};
    for (const Case& c : cases) {
        std::array<char, 32> text{};
        NumberText(text).integer(c.value, c.width, c.zeroPad);
        EXPECT_STREQ(text.data(), c.printed);
    }
}

TEST(NumberText, CutsOffWhatDoesNotFitAndStaysTerminated)
{
    std::array<char, 6> text{};
    NumberText(text).text("Ver ").integer(255).text(".").integer(255);
    EXPECT_STREQ(text.data(), "Ver 2");
}

} // namespace
