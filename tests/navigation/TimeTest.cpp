/*
 * Checks how GPS times become text and how the ten-byte 0x41 payload is read. The main path runs
 * from parseGpsTime() through gpsSeconds(), which joins the week and the time of week, to
 * gpsDateText(); time of week, week number and time of fix each have a text function of their own.
 * The expected texts are literal, down to the leading blanks, the rounding and the sign of a
 * negative zero. Values that cannot be shown must give a fixed "bad" text and not a wrong date.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "PayloadBuilder.h"
#include "navigation/TimeReport.h"
#include "navigation/TimeTexts.h"

namespace {

// The name becomes part of the test's name, so it has to be unique and made of letters, digits and
// underscores only.
struct TowCase {
    const char* name;
    float seconds;
    const char* text;
};

// Failures name the row rather than dumping its bytes.
void PrintTo(const TowCase& c, std::ostream* os)
{
    *os << c.name;
}

// Exactly -1 means no time yet; other negative values down to -604800 count back from the end of
// the week, so -1.5 becomes 604798.5, Saturday 23:59:58.50. As a worked row, 309909.25 less three
// days of 86400 leaves 50709.25, which is 14:05:09.25 on Wednesday. Near the end of the week
// floats lie 0.0625 apart, so -0.1 lands on 604799.875 and shows 59.88.
const TowCase towCases[] = {
    {"noTimeYet", -1.0f, "<No time yet>"},
    {"oneAndAHalfSecondsBeforeTheWeek", -1.5f, " Sat 23:59:58.50"},
    {"startOfWeek", 0.0f, " Sun 00:00:00.00"},
    {"startOfMonday", 86400.0f, " Mon 00:00:00.00"},
    {"wednesdayAfternoon", 309909.25f, " Wed 14:05:09.25"},
    {"lastHalfSecond", 604799.5f, " Sat 23:59:59.50"},
    {"endOfWeek", 604800.0f, "<Bad time>"},
    {"farBeyondTheWeek", 1e9f, "<Bad time>"},
    {"justOneWeekBack", -604800.0f, " Sun 00:00:00.00"},
    {"moreThanAWeekBack", -604801.0f, "<Bad time>"},
    {"notANumber", std::numeric_limits<float>::quiet_NaN(), "<Bad time>"},
    {"infinity", std::numeric_limits<float>::infinity(), "<Bad time>"},
    {"minusInfinity", -std::numeric_limits<float>::infinity(), "<Bad time>"},
    // The seconds are rounded on their own: from 59.995 on they show 60.00
    // and the minute does not carry.
    {"secondsRoundUpToSixty", 59.996f, " Sun 00:00:60.00"},
    {"lastSecondsOfAnHour", 3599.9998f, " Sun 00:59:60.00"},
    {"lastFloatOfTheWeek", 604799.9375f, " Sat 23:59:59.94"},
    {"lastFloatBeforeTheWeek", -0.1f, " Sat 23:59:59.88"},
    // Hundredths exactly half way go to the even one, as printf rounds.
    {"halfHundredthDown", 309909.125f, " Wed 14:05:09.12"},
    {"halfHundredthUp", 0.375f, " Sun 00:00:00.38"},
    {"smallestFloat", std::numeric_limits<float>::denorm_min(), " Sun 00:00:00.00"},
    {"negativeZeroKeepsItsSign", -0.0f, " Sun 00:00:-0.00"},
};

class TimeOfWeekText : public testing::TestWithParam<TowCase> {};

TEST_P(TimeOfWeekText, ShowsDayAndTimeOfDay)
{
    EXPECT_STREQ(timeOfWeekText(GetParam().seconds).data(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Times, TimeOfWeekText, testing::ValuesIn(towCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GpsDateText, ShowsMonthDayAndYearWithALeadingBlank)
{
    EXPECT_STREQ(gpsDateText(0.0).data(), " Jan 6, 1980");
    EXPECT_STREQ(gpsDateText(604800.0).data(), " Jan 13, 1980");
    // 604800000 seconds are 1000 weeks, or 7000 days after 6 January 1980.
    EXPECT_STREQ(gpsDateText(604800000.0).data(), " Mar 7, 1999");
    // The last second of a day still belongs to it.
    EXPECT_STREQ(gpsDateText(361 * 86400.0 - 0.5).data(), " Dec 31, 1980");
    // A date past the end of 2011.
    EXPECT_STREQ(gpsDateText(16797 * 86400.0 + 43200).data(), " Jan 1, 2026");
}

TEST(GpsDateText, ShowsDatesBeforeTheEpochAndAtTheEndsOfTheDayCount)
{
    EXPECT_STREQ(gpsDateText(-86400.0).data(), " Jan 5, 1980");
    // The Unix epoch lies 3657 days before the GPS one, so this is the day before it. Dates there
    // need no special treatment.
    EXPECT_STREQ(gpsDateText(-3658 * 86400.0).data(), " Dec 31, 1969");
    EXPECT_STREQ(gpsDateText(-726838 * 86400.0).data(), " Dec 31, -11");
    // The day count is held in 32 bits with a sign, and these are its two ends. A double holds
    // both products exactly, so the division by 86400 gives back the exact day.
    EXPECT_STREQ(gpsDateText(INT32_MIN * 86400.0).data(), " Jun 27, -5877631");
    EXPECT_STREQ(gpsDateText(INT32_MAX * 86400.0).data(), " Jul 16, 5881590");
}

TEST(GpsWeekText, ShowsTheWholeWeekNumber)
{
    EXPECT_STREQ(gpsWeekText(0).data(), "0");
    EXPECT_STREQ(gpsWeekText(9).data(), "9");
    EXPECT_STREQ(gpsWeekText(10).data(), "10");
    // The full sixteen bits are shown; the number is not cut to ten bits.
    EXPECT_STREQ(gpsWeekText(65535).data(), "65535");
}

// 1e30 seconds are about 1.2e25 days, far outside 32 bits. Converting such a value or a NaN to an
// integer is undefined in C++, so it has to be refused before the conversion.
TEST(GpsDateText, RefusesSecondsNoDayCountHolds)
{
    EXPECT_STREQ(gpsDateText(std::nan("")).data(), "<Bad date>");
    EXPECT_STREQ(gpsDateText(1e30).data(), "<Bad date>");
    EXPECT_STREQ(gpsDateText(-1e30).data(), "<Bad date>");
}

TEST(GpsTimeReport, ReadsTimeWeekAndOffset)
{
    // 0x41: time of week 0, week 03 E8 (1000), offset 13 s.
    const PayloadBuilder p = PayloadBuilder().single(0).u16(1000).single(13);
    const auto time = parseGpsTime(p.data(), p.size());
    ASSERT_TRUE(time);
    EXPECT_EQ(time->week, 1000);
    EXPECT_EQ(time->gpsUtcOffset, 13.0f);
    // The 13 s offset is not taken off here: the result is plain GPS time, 1000 * 604800 + 0.
    EXPECT_EQ(gpsSeconds(*time), 604800000.0);
    EXPECT_STREQ(gpsWeekText(time->week).data(), "1000");
    EXPECT_STREQ(gpsDateText(gpsSeconds(*time)).data(), " Mar 7, 1999");
}

TEST(GpsTimeReport, TakesTheWeekUnsigned)
{
    // The week bytes 80 01 are 32769. Read as a signed number they would be -32767, and the
    // seconds would turn negative.
    const uint8_t payload[10] = {0x00, 0x00, 0x00, 0x00, 0x80, 0x01, 0x00, 0x00, 0x00, 0x00};
    const auto time = parseGpsTime(payload, 10);
    ASSERT_TRUE(time);
    EXPECT_STREQ(gpsWeekText(time->week).data(), "32769");
    EXPECT_GT(gpsSeconds(*time), 0.0);
}

TEST(GpsTimeReport, AddsTheTimeOfWeekInDoublePrecision)
{
    const PayloadBuilder p = PayloadBuilder().single(309909.25).u16(2400).single(18);
    const auto time = parseGpsTime(p.data(), p.size());
    ASSERT_TRUE(time);
    // The sum is 1451829909.25. Floats of that size are 128 apart, so adding in single precision
    // would lose minutes.
    EXPECT_EQ(gpsSeconds(*time), 2400.0 * 604800 + 309909.25);
}

TEST(GpsTimeReport, ShortReportIsIgnored)
{
    const PayloadBuilder p = PayloadBuilder().single(0).u16(1000).single(13);
    EXPECT_FALSE(parseGpsTime(p.data(), 4));
    // Nine bytes hold the time and the week but cut the offset short by one byte, and the report
    // as a whole is refused.
    EXPECT_FALSE(parseGpsTime(p.data(), 9));
    EXPECT_TRUE(parseGpsTime(p.data(), 10));
}

TEST(TimeOfFixText, ShowsSecondsWithTwoDecimals)
{
    // Here -1 has no special meaning and is printed as a number, unlike in timeOfWeekText().
    EXPECT_STREQ(timeOfFixText(-1.0f).data(), "-1.00");
    EXPECT_STREQ(timeOfFixText(309909.25f).data(), "309909.25");
    EXPECT_STREQ(timeOfFixText(604799.9375f).data(), "604799.94");
    EXPECT_STREQ(timeOfFixText(-0.0f).data(), "-0.00");
    // The longest text in this test, 24 characters, so the buffer needs room for at least that and
    // the terminator.
    EXPECT_STREQ(timeOfFixText(1e20f).data(), "100000002004087734272.00");
    EXPECT_STREQ(timeOfFixText(std::numeric_limits<float>::quiet_NaN()).data(), "nan");
}

} // namespace
