/*
 * Checks the conversion between a day number counted from 6 January 1980 and a calendar date, in
 * both directions. One table of known dates drives both parameterised suites, and a separate walk
 * compares a long run of consecutive days with a simple calendar kept in the test itself.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "navigation/GpsCalendar.h"

namespace {

struct DateCase {
    const char* name;
    int32_t gpsDay;
    int32_t year, month, day;
};

// Failures name the row rather than dumping its bytes.
void PrintTo(const DateCase& c, std::ostream* os)
{
    *os << c.name;
}

// Day 0 is 6 January 1980, so 31 December of that leap year, its 366th day, is 366 - 6 = 360.
// Dates before the epoch have negative numbers.
const DateCase dateCases[] = {
    {"epoch", 0, 1980, 1, 6},
    {"secondWeek", 7, 1980, 1, 13},
    {"endOf1980", 360, 1980, 12, 31},
    {"firstDayOf1981", 361, 1981, 1, 1},
    {"week1000", 7000, 1999, 3, 7},
    {"leapDay2000", 7359, 2000, 2, 29},
    {"lastDayOfOldTable", 11682, 2011, 12, 31},
    {"firstDayBeyondOldTable", 11683, 2012, 1, 1},
    {"leapDay2024", 16125, 2024, 2, 29},
    {"newYear2026", 16797, 2026, 1, 1},
    {"midsummer2026", 16981, 2026, 7, 4},
    {"newYearsEve2026", 17161, 2026, 12, 31},
    {"year2100NotLeap", 43883, 2100, 2, 28},
    {"march2100", 43884, 2100, 3, 1},
    {"year2400Leap", 153456, 2400, 2, 29},
    {"beforeEpoch", -6, 1979, 12, 31},
};

class GpsDayToDate : public testing::TestWithParam<DateCase> {};

TEST_P(GpsDayToDate, GivesTheGregorianDate)
{
    const DateCase& c = GetParam();
    const CalendarDate date = gpsDayToDate(c.gpsDay);
    EXPECT_EQ(date.year, c.year);
    EXPECT_EQ(date.month, c.month);
    EXPECT_EQ(date.day, c.day);
}

// The row name becomes part of the test name, so it must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Days, GpsDayToDate, testing::ValuesIn(dateCases),
                         [](const auto& info) { return std::string(info.param.name); });

class GpsDayOfDate : public testing::TestWithParam<DateCase> {};

TEST_P(GpsDayOfDate, GivesTheDayBack)
{
    const DateCase& c = GetParam();
    EXPECT_EQ(gpsDayOfDate(c.year, c.month, c.day), c.gpsDay);
}

INSTANTIATE_TEST_SUITE_P(Dates, GpsDayOfDate, testing::ValuesIn(dateCases),
                         [](const auto& info) { return std::string(info.param.name); });

bool isLeap(int year)
{
    // 2100 divides by 100 but not by 400 and is a common year; 2400 is a leap year.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int monthLength(int year, int month)
{
    static const int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeap(year) ? 29 : lengths[month - 1];
}

// Every day from 1980 to past 2400 follows its predecessor by one calendar
// day: no date skipped or repeated at month, year or century ends.
TEST(GpsDayToDateWalk, EachDayFollowsThePreviousOne)
{
    // The walk takes this first date as given; the epoch row of the table checks it.
    CalendarDate previous = gpsDayToDate(0);
    for (int32_t n = 1; n < 160000; ++n) {
        const CalendarDate date = gpsDayToDate(n);
        CalendarDate expected = previous;
        // After 28 February 2100 the day becomes 29, which is above 28, so 1 March is expected.
        if (++expected.day > monthLength(expected.year, expected.month)) {
            expected.day = 1;
            if (++expected.month > 12) {
                expected.month = 1;
                ++expected.year;
            }
        }
        ASSERT_TRUE(date.year == expected.year && date.month == expected.month && date.day == expected.day)
            << "GPS day " << n << " gave " << date.year << "-" << date.month << "-" << date.day;
        // The inverse is checked on the same day, so the two functions cannot drift apart
        // unnoticed.
        ASSERT_EQ(gpsDayOfDate(date.year, date.month, date.day), n);
        previous = date;
    }
}

} // namespace
