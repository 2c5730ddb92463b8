// Time between the PC's clock and the receiver, on the fake clock only.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <ostream>
#include <string_view>

#include "navigation/BuildDate.h"
#include "navigation/GpsCalendar.h"
#include "navigation/PcClock.h"
#include "navigation/TimeAccepted.h"
#include "platform/FakeSystemClock.h"

namespace {

// One PC time with the GPS seconds, week and time of week it must turn into. The columns stay
// consistent: gpsSeconds = week * 604800 + timeOfWeek.
struct ToReceiverCase {
    const char* name;
    UtcTime pc;
    double gpsSeconds;
    uint16_t week;
    float timeOfWeek;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type. A failure then prints the row's name instead of its raw bytes.
void PrintTo(const ToReceiverCase& c, std::ostream* os)
{
    *os << c.name;
}

// Seconds are written as days since 6 January 1980 times 86400 plus the time of day, with no leap
// seconds added. Day 7359 is 1051 * 7 + 2, so leapDay2000 expects week 1051 and two days plus 3723
// s (01:02:03) as time of week. Day 6629 is exactly 947 * 7, which leaves only the 43200 s of
// noon.
const ToReceiverCase toReceiverCases[] = {
    {"epoch", {1980, 1, 6, 0, 0, 0, 0}, 0.0, 0, 0.0f},
    // Day 6629.
    {"march1998", {1998, 3, 1, 12, 0, 0, 0}, 6629.0 * 86400 + 43200, 947, 43200.0f},
    {"millisecondsDropped", {1998, 3, 1, 12, 0, 0, 999}, 6629.0 * 86400 + 43200, 947, 43200.0f},
    {"lastSecondOfAWeek", {1980, 1, 12, 23, 59, 59, 0}, 604799.0, 0, 604799.0f},
    {"leapDay2000", {2000, 2, 29, 1, 2, 3, 0}, 7359.0 * 86400 + 3723, 1051, 2.0f * 86400 + 3723},
    {"december2026", {2026, 12, 15, 12, 0, 0, 0}, 17145.0 * 86400 + 43200, 2449, 2.0f * 86400 + 43200},
    // 2100 is not a leap year, so 1 March follows 28 February.
    {"march2100", {2100, 3, 1, 0, 0, 0, 0}, 43884.0 * 86400, 6269, 1.0f * 86400},
};

class ClockToReceiver : public ::testing::TestWithParam<ToReceiverCase> {};

// Exact comparison works here because the values are whole seconds: they fit a double exactly, and
// a time of week below 604800 also fits a float exactly.
TEST_P(ClockToReceiver, PcUtcIsSentAsGpsWeekAndTime)
{
    const ToReceiverCase& c = GetParam();
    FakeSystemClock clock;
    clock.time = c.pc;
    const double seconds = pcClockToGpsSeconds(clock);
    EXPECT_EQ(seconds, c.gpsSeconds);
    const InitialTime t = initialTimeOf(seconds);
    EXPECT_EQ(t.week, c.week);
    EXPECT_EQ(t.timeOfWeek, c.timeOfWeek);
    // Reading the PC's time must not write it; the fake records each attempt to set the clock in
    // sets.
    EXPECT_TRUE(clock.sets.empty());
}

// The row names become part of the test names, so they must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(PcClock, ClockToReceiver, ::testing::ValuesIn(toReceiverCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Week 65537 is 65536 + 1, so 16 bits keep 1. The time of week must come from the full week
// number: taking the seconds less the wrapped week would leave 65536 weeks too many instead of 10
// s.
TEST(PcClock, WeekBeyond16BitsKeepsItsLowBitsAndTimeOfWeek)
{
    const InitialTime t = initialTimeOf(65537.0 * 604800 + 10);
    EXPECT_EQ(t.week, 1);
    EXPECT_EQ(t.timeOfWeek, 10.0f);
}

struct ToPcCase {
    const char* name;
    double seconds;
    UtcTime set;
};

void PrintTo(const ToPcCase& c, std::ostream* os)
{
    *os << c.name;
}

// Here the leap second offset is already taken off by the caller. In week1000, 100 - 12 leaves 88
// s after the start of the week, which is 00:01:28 on 7 March 1999. Fractions are cut, not
// rounded: rounding 86399.999 would carry into the next day.
const ToPcCase toPcCases[] = {
    {"epoch", 0.0, {1980, 1, 6, 0, 0, 0, 0}},
    // Week 1000, time of week 100, offset 12.
    {"week1000", 1000.0 * 604800 + 100 - 12, {1999, 3, 7, 0, 1, 28, 0}},
    {"fractionDropped", 1000.0 * 604800 + 100.75 - 12, {1999, 3, 7, 0, 1, 28, 0}},
    {"almostTheNextDay", 17145.0 * 86400 + 86399.999, {2026, 12, 15, 23, 59, 59, 0}},
    {"december2026", 17145.0 * 86400 + 43200 + 61, {2026, 12, 15, 12, 1, 1, 0}},
    {"leapDay2400", 153456.0 * 86400 + 3600, {2400, 2, 29, 1, 0, 0, 0}},
};

class ClockFromGps : public ::testing::TestWithParam<ToPcCase> {};

// setPcClock returns true on failure, so false is the good result here.
TEST_P(ClockFromGps, SetsWholeSecondsOfUtc)
{
    const ToPcCase& c = GetParam();
    FakeSystemClock clock;
    EXPECT_FALSE(setPcClock(c.seconds, clock)) << "refused";
    // An assertion that stops the test, because sets[0] is read next and would not exist if no
    // attempt was made.
    ASSERT_EQ(clock.sets.size(), 1u);
    EXPECT_EQ(clock.sets[0], c.set);
    EXPECT_EQ(clock.time, c.set);
}

INSTANTIATE_TEST_SUITE_P(PcClock, ClockFromGps, ::testing::ValuesIn(toPcCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A refusal by the system differs from a time rejected beforehand: the attempt is recorded once,
// the result is true and the clock keeps its old time.
TEST(PcClock, RefusalIsReported)
{
    FakeSystemClock clock;
    clock.refuse = true;
    const UtcTime before = clock.time;
    EXPECT_TRUE(setPcClock(1000.0 * 604800, clock));
    EXPECT_EQ(clock.sets.size(), 1u);
    EXPECT_EQ(clock.time, before);
}

// These are rejected before the system clock is touched, hence the empty sets: a time before the
// GPS epoch, a week above 65535, infinity and not-a-number.
TEST(PcClock, TimesNoWeekNumberReachesAreNotSet)
{
    for (double seconds : {-1.0, 65537.0 * 604800, std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN()}) {
        FakeSystemClock clock;
        EXPECT_TRUE(setPcClock(seconds, clock)) << seconds;
        EXPECT_TRUE(clock.sets.empty()) << seconds;
    }
}

TEST(PcClock, TimeToPcStepRefusesWhatCannotBeTheTime)
{
    const int64_t buildDay = gpsDayOfDate(2026, 12, 15);
    const double buildMidnight = double(buildDay) * 86400;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Row {
        const char* name;
        double lastGpsSeconds;
        float offset;
        bool positionFix;
        TimeToPcStep::Kind kind;
    };
    // The rows fix the order of the checks as well as their limits: GPS time, position fix, build
    // date, then offset. Rows that fail two checks show it: noFixAndRolledOver reports the missing
    // fix, and notANumberOffset reports the build date rather than the offset. The build date is
    // compared after the offset is taken off, so midnight + 10 with offset 18 falls 8 s short,
    // while midnight + 18 lands on midnight and passes. Offsets of exactly 10 and 40 are accepted.
    const Row rows[] = {
        {"noGpsTime", 0.0, 18.0f, true, TimeToPcStep::NoGpsTime},
        {"noGpsTimeWhateverTheOffset", 0.0, 0.0f, true, TimeToPcStep::NoGpsTime},
        {"noGpsTimeNorFix", 0.0, 18.0f, false, TimeToPcStep::NoGpsTime},
        {"noFix", buildMidnight + 43200, 18.0f, false, TimeToPcStep::NoPositionFix},
        {"noFixAndRolledOver", buildMidnight - 1024.0 * 604800, 18.0f, false, TimeToPcStep::NoPositionFix},
        // A receiver whose 10-bit week rolled over: 1024 weeks back, 2007.
        {"rolledOverWeek", buildMidnight + 43200 - 1024.0 * 604800, 18.0f, true, TimeToPcStep::BeforeBuildDate},
        {"dayBeforeTheBuild", buildMidnight - 1, 0.0f, true, TimeToPcStep::BeforeBuildDate},
        {"offsetTakesItBack", buildMidnight + 10, 18.0f, true, TimeToPcStep::BeforeBuildDate},
        {"noTimeOfWeekYet", -1.0, 0.0f, true, TimeToPcStep::BeforeBuildDate},
        {"notANumberOffset", buildMidnight + 43200, nan, true, TimeToPcStep::BeforeBuildDate},
        {"offsetZero", buildMidnight + 43200, 0.0f, true, TimeToPcStep::OffsetOutOfRange},
        {"offsetJustBelow", buildMidnight + 43200, 9.99f, true, TimeToPcStep::OffsetOutOfRange},
        {"offsetJustAbove", buildMidnight + 43200, 40.01f, true, TimeToPcStep::OffsetOutOfRange},
        {"offsetNegative", buildMidnight + 43200, -18.0f, true, TimeToPcStep::OffsetOutOfRange},
        {"offsetLeast", buildMidnight + 43200, 10.0f, true, TimeToPcStep::SetClock},
        {"offsetMost", buildMidnight + 43200, 40.0f, true, TimeToPcStep::SetClock},
        {"buildDay", buildMidnight + 18, 18.0f, true, TimeToPcStep::SetClock},
        {"later", buildMidnight + 86400.0 * 365, 18.0f, true, TimeToPcStep::SetClock},
    };
    for (const Row& r : rows) {
        const TimeToPcStep step = timeToPcStep(r.lastGpsSeconds, r.offset, buildDay, r.positionFix);
        EXPECT_EQ(step.kind, r.kind) << r.name;
        // The seconds are compared only for SetClock; for the other kinds the test asks nothing of
        // them.
        if (r.kind == TimeToPcStep::SetClock) {
            EXPECT_EQ(step.seconds, r.lastGpsSeconds - r.offset) << r.name;
        }
    }
    // The example of 1999 is set when the build lies before it.
    const double week1000 = 1000.0 * 604800 + 100;
    // Build day 0 is the GPS epoch, so week 1000 lies after it and passes; with the 2026 build day
    // the same input is too old.
    EXPECT_EQ(timeToPcStep(week1000, 12.0f, 0, true).kind, TimeToPcStep::SetClock);
    EXPECT_EQ(timeToPcStep(week1000, 12.0f, 0, true).seconds, week1000 - 12);
    EXPECT_EQ(timeToPcStep(week1000, 12.0f, buildDay, true).kind, TimeToPcStep::BeforeBuildDate);
}

// Both times are cut to whole seconds before they are subtracted, so the difference agrees with
// the two lines shown. For behind, 12:00:05.75 and 11:59:58.900 give 5 - (-2) = 7 s, though the
// real gap is 6.85 s. For agrees, .75 and .999 both vanish and no direction is named.
TEST(PcClock, QuestionShowsBothTimesAndHowFarApart)
{
    const double gps = gpsSecondsOfUtc({2026, 12, 15, 12, 0, 5, 0}) + 0.75;
    struct Row {
        const char* name;
        UtcTime pc;
        const char* lastLines;
    };
    const Row rows[] = {
        {"behind", {2026, 12, 15, 11, 59, 58, 900},
         "PC's clock (UTC): 2026-12-15 11:59:58\nDifference: 7 s, the PC's clock is behind"},
        {"ahead", {2026, 12, 15, 12, 1, 0, 0},
         "PC's clock (UTC): 2026-12-15 12:01:00\nDifference: 55 s, the PC's clock is ahead"},
        {"agrees", {2026, 12, 15, 12, 0, 5, 999}, "PC's clock (UTC): 2026-12-15 12:00:05\nDifference: 0 s"},
        {"daysBehind", {2026, 12, 13, 12, 0, 5, 0},
         "PC's clock (UTC): 2026-12-13 12:00:05\nDifference: 172800 s, the PC's clock is behind"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(clockQuestionText(gps, r.pc), std::string("Set the PC's clock to the receiver's time?\n\n"
                                                             "GPS time as UTC: 2026-12-15 12:00:05\n")
                                                     + r.lastLines)
            << r.name;
    }
}

TEST(PcClock, BuildDateIsTheDayOfThisBuild)
{
    // The day the configure step wrote, "yyyy-mm-dd": not the clock, which
    // may be behind or move on.
    const std::string_view day = SKYVANE_CONFIGURED_DAY;
    // The slices below read fixed positions up to 10 and step over the dashes at 4 and 7, so a
    // text of another length must stop the test here.
    ASSERT_EQ(day.size(), 10u);
    int32_t year = 0, month = 0, date = 0;
    std::from_chars(day.data(), day.data() + 4, year);
    std::from_chars(day.data() + 5, day.data() + 7, month);
    std::from_chars(day.data() + 8, day.data() + 10, date);
    EXPECT_EQ(buildGpsDay(), gpsDayOfDate(year, month, date)) << day;
}

// Only a capital 'Y' counts as yes. With length 0 the result is empty although the buffer holds
// 'Y', so a missing answer stays distinct from a refusal.
TEST(TimeAccepted, YesIsGreenAnythingElseRed)
{
    const uint8_t yes[] = {'Y'}, no[] = {'N'}, lower[] = {'y'}, zero[] = {0};
    EXPECT_EQ(parseTimeAccepted(yes, 1), true);
    EXPECT_EQ(parseTimeAccepted(no, 1), false);
    EXPECT_EQ(parseTimeAccepted(lower, 1), false);
    EXPECT_EQ(parseTimeAccepted(zero, 1), false);
    EXPECT_EQ(parseTimeAccepted(yes, 0), std::nullopt);
    EXPECT_EQ(timeAcceptedColor(true), clLime);
    EXPECT_EQ(timeAcceptedColor(false), clRed);
}

} // namespace
