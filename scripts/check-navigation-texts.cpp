// Holds the navigation display texts, worked out in whole numbers, to the
// forms they had before: the time of week through fmod, and every number
// through NumberText, and the date of a day count in signed 64-bit steps.
// Compares whole buffers, bytes after the text included.
//   float [FIRST LAST]  every float, or the bit patterns FIRST to LAST
//                       (hexadecimal): time of week, time of fix, both at
//                       once, "%.5f", and "%.2f" and "%.1f" of it as a double
//   days                every 32-bit GPS day count (its date and date text)
//                       and every week
//   whole               the digit writers: every 32-bit number, signed and
//                       unsigned, and every fraction of up to five digits
//   double [COUNT]      "%.2f" and "%.1f" of COUNT doubles of each family
//                       below, from a fixed seed
//   c++ -std=c++20 -O2 -pthread -I. scripts/check-navigation-texts.cpp \
//       navigation/TimeTexts.cpp navigation/GpsCalendar.cpp -o check-nav
#include <algorithm>
#include <atomic>
#include <charconv>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string_view>
#include <thread>
#include <vector>

#include "navigation/FixedText.h"
#include "navigation/GpsCalendar.h"
#include "navigation/PositionView.h"
#include "navigation/TimeTexts.h"
#include "platform/NumberText.h"

namespace before {

constexpr float secondsPerWeek = 604800.0f;

TimeText literal(const char* text)
{
    // Zeroed, so the bytes after the text are known too: the buffers are compared whole, and the
    // checked code has to leave zeros there as well.
    TimeText out{};
    NumberText(out).text(text);
    return out;
}

TimeText timeOfWeekText(float secondsOfWeek)
{
    // -1 is compared before negative times are wrapped, or it would become 604799 and read as a
    // time.
    float x = secondsOfWeek;
    if (x == -1.0f)
        return literal("<No time yet>");
    // A negative time counts back from the end of the week: -60 becomes 604740, which is day 6,
    // 23:59:00.
    if (x < 0)
        x = x + secondsPerWeek;
    // Put as a negated range so that NaN fails as well. A tiny negative such as -0.001 also ends
    // here: floats near 604800 lie 1/16 apart, so adding the week rounds it to 604800 itself.
    if (!(x >= 0 && x < secondsPerWeek))
        return literal("<Bad time>");

    const double t = x;
    // 0 to 6, as x is below 604800 = 7 * 86400, so it can index dayNames.
    const int day = int(t / 86400);
    const int hours = int(std::fmod(t / 3600, 24));
    const int minutes = int(std::fmod(t / 60, 60));
    const float seconds = float(std::fmod(t, 60));
    TimeText out{};
    NumberText(out).letter(' ').text(dayNames[day]).letter(' ').integer(hours, 2, true).letter(':')
        .integer(minutes, 2, true).letter(':').fixed(double(seconds), 2, 5, true);
    return out;
}

CalendarDate gpsDayToDate(int32_t gpsDay)
{
    // Counts days from 1 March of year 0: 719468 lead from there to 1970-01-01 and 3657 more to
    // GPS day 0. Years that begin in March have their leap day last. For day 0, z is 723125, era
    // 4, dayOfEra 138737, yearOfEra 379, dayOfYear 311 and shiftedMonth 10, which gives 6 January
    // 1980.
    const int64_t z = int64_t(gpsDay) + 3657 + 719468;
    // An era is 400 years, 146097 days. Integer division cuts toward zero, so a negative z is
    // first moved down: -1 gives era -1 with dayOfEra 146096, and dayOfEra is never negative.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t dayOfEra = z - era * 146097;
    // Takes out the leap days passed so far, so that dividing by 365 gives whole years from 0 to
    // 399.
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    CalendarDate date;
    date.day = int32_t(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    // Months 0 to 9 are March to December, 10 and 11 January and February; these two belong to the
    // next calendar year, hence the 1 added below.
    date.month = int32_t(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    date.year = int32_t(yearOfEra + era * 400 + (date.month <= 2 ? 1 : 0));
    return date;
}

TimeText gpsDateText(double lastGpsSeconds)
{
    // Cuts toward zero, so -43200 s falls on day 0 and not on day -1.
    const double days = std::trunc(lastGpsSeconds / 86400);
    // NaN fails this form of the test too. It has to come before the conversion to int32_t, which
    // is undefined for a value out of range.
    if (!(days >= double(INT32_MIN) && days <= double(INT32_MAX)))
        return literal("<Bad date>");
    const CalendarDate date = before::gpsDayToDate(int32_t(days));
    TimeText out{};
    NumberText(out).letter(' ').text(monthNames[date.month - 1]).letter(' ').integer(date.day).text(", ")
        .integer(date.year);
    return out;
}

TimeText gpsWeekText(uint16_t week)
{
    TimeText out{};
    NumberText(out).integer(week);
    return out;
}

template <std::size_t N>
std::array<char, N> fixed(double value, int precision)
{
    std::array<char, N> out{};
    NumberText(out).fixed(value, precision);
    return out;
}

} // namespace before

namespace {

// Shared by all the workers, hence atomic; it also decides the exit status.
std::atomic<uint64_t> failures{0};

template <std::size_t N>
void expectSame(const char* what, double input, const std::array<char, N>& want, const std::array<char, N>& got)
{
    // The order matters: failures++ runs only after a mismatch. All are counted, but just the
    // first 20 of the run are printed, with the input in %a so that it can be repeated exactly.
    if (want != got && failures++ < 20)
        std::printf("%s of %a: want \"%s\" got \"%s\"\n", what, input, want.data(), got.data());
}

template <int Precision, typename Real, std::size_t N>
void expectFixed(const char* what, Real value)
{
    // Zeroed like the reference buffer, since the bytes after the text are compared.
    std::array<char, N> got{};
    const char* end = fixedText<Precision>(got, value);
    expectSame(what, double(value), before::fixed<N>(double(value), Precision), got);
    // fixedText also returns where its text ends; callers that append there need it to be the NUL.
    if (end != got.data() + std::strlen(got.data()) && failures++ < 20)
        std::printf("%s of %a: end not at the NUL\n", what, double(value));
}

template <typename Work>
void inParallel(Work work)
{
    // hardware_concurrency may give 0 when it does not know, so at least one worker is started.
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> workers;
    // Each worker gets its number and the count of workers, and steps by that count: of 4 workers,
    // number 1 takes 1, 5, 9 and so on. Together they cover each value once without sharing a
    // counter.
    for (unsigned w = 0; w < threads; ++w)
        workers.emplace_back(work, w, threads);
    for (auto& w : workers)
        w.join();
}

void checkFloat(float x)
{
    const TimeText week = before::timeOfWeekText(x);
    const SecondsText tow = before::fixed<std::tuple_size_v<SecondsText>>(double(x), 2);
    expectSame("timeOfWeekText", x, week, timeOfWeekText(x));
    expectSame("timeOfFixText", x, tow, timeOfFixText(x));
    TimeOfFixView both{};
    // Writes both texts in one call, so it is held to the same two references as the separate
    // functions above.
    timeOfFixTexts(x, both.time, both.tow);
    expectSame("timeOfFixTexts time", x, week, both.time);
    expectSame("timeOfFixTexts tow", x, tow, both.tow);
    // Tried on the float itself; the reference gets it widened to double, which changes no value.
    expectFixed<5, float, 48>("%.5f", x);
    expectFixed<2, double, std::tuple_size_v<CoordinateText>>("%.2f double", double(x));
    expectFixed<1, double, std::tuple_size_v<CoordinateText>>("%.1f double", double(x));
}

void floats(uint64_t first, uint64_t last)
{
    inParallel([=](unsigned w, unsigned threads) {
        // Counted in 64 bits: a 32-bit counter would wrap after FFFFFFFF and the loop would not
        // end.
        for (uint64_t b = first + w; b <= last; b += threads)
            checkFloat(std::bit_cast<float>(uint32_t(b)));
    });
    // Without a line end: main completes the line with the number of differences.
    std::printf("floats %llx to %llx: ", (unsigned long long)first, (unsigned long long)last);
}

void days()
{
    inParallel([](unsigned w, unsigned threads) {
        // 64 bits here too, so that d can step past INT32_MAX and end the loop.
        for (int64_t d = int64_t(INT32_MIN) + w; d <= INT32_MAX; d += threads) {
            const CalendarDate want = before::gpsDayToDate(int32_t(d));
            const CalendarDate got = gpsDayToDate(int32_t(d));
            if ((want.year != got.year || want.month != got.month || want.day != got.day) && failures++ < 20)
                std::printf("gpsDayToDate of %lld: want %d-%d-%d got %d-%d-%d\n", (long long)d, want.year,
                            want.month, want.day, got.year, got.month, got.day);
            // Noon, and the last half second of the day.
            const double noon = double(d) * 86400 + 43200;
            expectSame("gpsDateText", noon, before::gpsDateText(noon), gpsDateText(noon));
            // For a negative d both times are cut toward zero to day d + 1: noon of d = -1 is
            // -43200 s, day 0.
            const double late = double(d) * 86400 + 86399.5;
            expectSame("gpsDateText", late, before::gpsDateText(late), gpsDateText(late));
        }
        // Wider than a week number for the same reason: a uint16_t would wrap to 0 after 65535.
        for (uint32_t week = w; week <= UINT16_MAX; week += threads)
            expectSame("gpsWeekText", week, before::gpsWeekText(uint16_t(week)), gpsWeekText(uint16_t(week)));
    });
    // What the loop above cannot give: no number, values far outside, and the first day beyond
    // either end, 2147483648 being INT32_MAX + 1 and -2147483649 INT32_MIN - 1.
    for (const double s : {std::nan(""), 1e30, -1e30, 86400.0 * 2147483648.0, -86400.0 * 2147483649.0})
        expectSame("gpsDateText", s, before::gpsDateText(s), gpsDateText(s));
    std::printf("every day count and week: ");
}

void wholeNumbers()
{
    inParallel([](unsigned w, unsigned threads) {
        for (uint64_t n = w; n <= UINT32_MAX; n += threads) {
            char want[16], got[16];
            // The standard library is the reference here. to_chars writes no NUL, so the two texts
            // are compared by length.
            char* wantEnd = std::to_chars(want, want + sizeof want, uint32_t(n)).ptr;
            char* gotEnd = fixed_text::writeWhole(got, uint32_t(n));
            if (std::string_view(want, std::size_t(wantEnd - want)) != std::string_view(got, std::size_t(gotEnd - got))
                && failures++ < 20)
                std::printf("writeWhole of %llu: got %.*s\n", (unsigned long long)n, int(gotEnd - got), got);
            // The same 32 bits read as signed, so the negative numbers are covered too: 4294967295
            // becomes -1.
            const auto i = int32_t(uint32_t(n));
            wantEnd = std::to_chars(want, want + sizeof want, i).ptr;
            *wantEnd = '\0';
            // Unlike writeWhole, this one has to end its text with a NUL, which strcmp relies on.
            gotEnd = fixed_text::writeInteger(got, i);
            if ((gotEnd != got + (wantEnd - want) || std::strcmp(want, got) != 0) && failures++ < 20)
                std::printf("writeInteger of %d: got %s\n", i, got);
        }
    });
    for (uint32_t n = 0; n < 100000; ++n) {
        char want[8], got[8];
        const auto expectFraction = [&](auto write, int count) {
            // Fractions keep their leading zeros: 42 in five digits is 00042. The conditions below
            // admit only numbers that fit the count, so `want` holds five digits and a NUL at
            // most.
            std::snprintf(want, sizeof want, "%0*u", count, n);
            const char* end = write(got);
            // Only `count` characters are compared; no NUL is asked of writeFraction.
            if ((end != got + count || std::memcmp(want, got, std::size_t(count)) != 0) && failures++ < 20)
                std::printf("writeFraction<%d> of %u: got %.*s\n", count, n, count, got);
        };
        expectFraction([&](char* at) { return fixed_text::writeFraction<5>(at, n); }, 5);
        if (n < 10000)
            expectFraction([&](char* at) { return fixed_text::writeFraction<4>(at, n); }, 4);
        if (n < 1000)
            expectFraction([&](char* at) { return fixed_text::writeFraction<3>(at, n); }, 3);
        if (n < 100)
            expectFraction([&](char* at) { return fixed_text::writeFraction<2>(at, n); }, 2);
        if (n < 10)
            expectFraction([&](char* at) { return fixed_text::writeFraction<1>(at, n); }, 1);
    }
    std::printf("every 32-bit number and fraction: ");
}

void checkDouble(double v)
{
    expectFixed<2, double, std::tuple_size_v<CoordinateText>>("%.2f double", v);
    expectFixed<1, double, std::tuple_size_v<CoordinateText>>("%.1f double", v);
}

void doubles(uint64_t count)
{
    inParallel([=](unsigned w, unsigned threads) {
        // Each worker has its own seed, so their numbers differ. Which doubles are tried therefore
        // depends on the number of threads, and a run repeats exactly only with the same number.
        std::mt19937_64 random(54321 + w);
        for (uint64_t i = w; i < count; i += threads) {
            // One random number feeds every family of this step. In the second, the exponent field
            // runs from 0 to 1066, and 1066 - 1023 = 43 keeps the values below 2^44.
            const uint64_t r = random();
            checkDouble(std::bit_cast<double>(r));                                           // any bits
            // Any bits below 2^44, where the whole-number path ends.
            checkDouble(std::bit_cast<double>((r & 0x800FFFFFFFFFFFFFull) | ((r >> 20) % 1067) << 52));
            // Halves of the last decimal and their neighbours, ties of binary
            // fractions included.
            const double tie = (double(int64_t(r % 20000000001) - 10000000000) + 0.5) / (r & 1 ? 100 : 10);
            // With r odd and a remainder of 10000000012, this is 12.5 / 100 = 0.125, an exact tie
            // at two decimals. Most others have no exact double, so the neighbours on both sides
            // are tried as well.
            checkDouble(tie);
            checkDouble(std::nextafter(tie, 0.0));
            checkDouble(std::nextafter(tie, 1e300));
            // k runs from -2^52 to 2^52 - 1 and n from 0 to 63, so each value is an exact binary
            // fraction.
            checkDouble(std::ldexp(double(int64_t(r >> 11) - (int64_t(1) << 52)), -int(r % 64))); // k/2^n
            checkDouble(std::bit_cast<double>((r & 0x7FF0000000000000ull) | (r % 3)));          // 2^n and next up
            // With an exponent field of 0 the subtraction can wrap to nearly all ones, which is a
            // NaN and just one more input.
            checkDouble(std::bit_cast<double>((r & 0x7FF0000000000000ull) - (r % 3)));          // and next down
            checkDouble(std::bit_cast<double>(r % 100000));                                     // small subnormals
        }
    });
    // 8796093022208 is 2^43. 0.125 and 0.375 are exact ties at two decimals; 9.995, 99.995 and
    // 999.95 lie where rounding may carry into a new digit.
    const double edges[] = {0.0, -0.0, 8796093022208.0, -8796093022208.0, std::nextafter(8796093022208.0, 0.0),
                            0.005, 0.015, 0.025, 0.05, 0.15, 0.125, 0.375, 9.995, 99.995, 999.95,
                            std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                            std::nan(""), std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min()};
    for (const double v : edges)
        checkDouble(v);
    std::printf("%llu doubles of each family: ", (unsigned long long)count);
}

} // namespace

int main(int argc, char** argv)
{
    const std::string_view mode = argc > 1 ? argv[1] : "";
    // FIRST and LAST count only when both are given; with one alone the whole range is run.
    if (mode == "float")
        floats(argc == 4 ? std::strtoull(argv[2], nullptr, 16) : 0, argc == 4 ? std::strtoull(argv[3], nullptr, 16) : 0xFFFFFFFF);
    else if (mode == "days")
        days();
    else if (mode == "whole")
        wholeNumbers();
    else if (mode == "double")
        doubles(argc == 3 ? std::strtoull(argv[2], nullptr, 10) : 100000000);
    else {
        std::fprintf(stderr, "usage: %s float [FIRST LAST] | days | whole | double [COUNT]\n", argv[0]);
        return 2;
    }
    // Ends the line that the chosen check began.
    std::printf("%llu differ\n", (unsigned long long)failures.load());
    // 1 for any difference, apart from the 2 of a wrong call, so a script can tell them apart.
    return failures ? 1 : 0;
}
