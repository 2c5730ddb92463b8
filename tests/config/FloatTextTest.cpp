/*
 * Checks how typed text becomes a double and what message refuses it. A table pairs each text and
 * decimal separator with either the expected value or no value, and one parameterised test runs
 * textToFloat over every row. The separator is passed in with each call, so comma and point
 * conventions are tested without touching the locale. A separate test covers the wording of the
 * error text.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "config/FloatText.h"

namespace {

// value counts only where converts is true; the refused rows just carry 0. The separator is a
// string because it can take more than one byte in UTF-8.
struct ConversionCase {
    const char* name;
    const char* text;
    const char* separator;
    bool converts;
    double value;
};

void PrintTo(const ConversionCase& c, std::ostream* os)
{
    *os << c.name;
}

// A sign, outer blanks and an exponent are accepted, as in 25e-1 for 2.5, but only the given
// separator: 5.5 is refused where that is a comma. 1e400 is well formed yet refused, since the
// largest double is about 1.8e308.
const ConversionCase conversionCases[] = {
    {"integer", "5", ".", true, 5.0},
    {"fraction", "30.9", ".", true, 30.9},
    {"minusOne", "-1", ".", true, -1.0},
    {"plusSign", "+2.5", ".", true, 2.5},
    {"blanksAround", "  12.5  ", ".", true, 12.5},
    {"exponent", "1.5E3", ".", true, 1500.0},
    {"smallExponent", "25e-1", ".", true, 2.5},
    {"exponentWithPlus", "2e+2", ".", true, 200.0},
    {"noDigitsBeforeSeparator", ".5", ".", true, 0.5},
    {"noDigitsAfterSeparator", "5.", ".", true, 5.0},
    {"commaLocale", "5,5", ",", true, 5.5},
    {"longSeparator", "3\u066B25", "\u066B", true, 3.25}, // the Arabic decimal separator, two bytes
    {"letters", "abc", ".", false, 0},
    {"empty", "", ".", false, 0},
    {"onlyBlanks", "   ", ".", false, 0},
    {"onlySign", "-", ".", false, 0},
    {"onlySeparator", ".", ".", false, 0},
    {"pointInCommaLocale", "5.5", ",", false, 0},
    {"commaInPointLocale", "5,5", ".", false, 0},
    {"thousandsSeparator", "1,000.5", ".", false, 0},
    {"twoSeparators", "1.2.3", ".", false, 0},
    {"trailingLetter", "12a", ".", false, 0},
    {"blankInside", "1 2", ".", false, 0},
    {"twoSigns", "--1", ".", false, 0},
    {"exponentWithoutDigits", "1e", ".", false, 0},
    {"exponentWithoutMantissa", "e5", ".", false, 0},
    {"hexadecimal", "0x10", ".", false, 0},
    {"infinityWord", "inf", ".", false, 0},
    {"notANumberWord", "nan", ".", false, 0},
    {"tab", "\t5", ".", false, 0},
    {"beyondADouble", "1e400", ".", false, 0},
};

class Conversion : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(Conversion, AcceptsOnlyPlainNumbers)
{
    const ConversionCase& c = GetParam();
    const std::optional<double> value = textToFloat(c.text, c.separator);
    // ASSERT rather than EXPECT: reading *value from an empty optional would be undefined.
    ASSERT_EQ(value.has_value(), c.converts);
    if (c.converts) {
        EXPECT_DOUBLE_EQ(*value, c.value);
    }
}

INSTANTIATE_TEST_SUITE_P(FloatText, Conversion, ::testing::ValuesIn(conversionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FloatText, ErrorTextQuotesTheTextAsTyped)
{
    EXPECT_EQ(notAFloatText("abc"), "'abc' is not a valid floating point value.");
    EXPECT_EQ(notAFloatText(""), "'' is not a valid floating point value.");
    EXPECT_EQ(notAFloatText(" 1x "), "' 1x ' is not a valid floating point value.");
}

} // namespace
