/*
 * Converts between UTC and GPS time, from the machine's clock or from a calendar date, by moving
 * the epoch and adding the leap-second offset.
 */
#include "sim/SimClock.h"

#include <chrono>
#include <thread>

RealSimClock::RealSimClock(double gpsUtcOffset)
    : gpsUtcOffset_(gpsUtcOffset)
{
}

double RealSimClock::now() const
{
    const auto sinceUnixEpoch = std::chrono::system_clock::now().time_since_epoch();
    const double unixSeconds = std::chrono::duration<double>(sinceUnixEpoch).count();
    return unixSeconds - gpsEpochUnixSeconds + gpsUtcOffset_;
}

void RealSimClock::pause(double seconds)
{
    // A zero or negative pause returns at once.
    if (seconds > 0)
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

namespace {

// Days from 1970-01-01 to a Gregorian date (proleptic, any year).
long daysFromCivil(int year, int month, int day)
{
    // January and February count as months of the previous year, which puts the leap day at the
    // very end of a year.
    year -= month <= 2 ? 1 : 0;
    const long era = (year >= 0 ? year : year - 399) / 400;
    const long yearOfEra = year - era * 400;
    const long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

} // namespace

double gpsSecondsFromUtc(int year, int month, int day, int hour, int minute, double second,
                         double gpsUtcOffset)
{
    // 1980-01-06 00:00:00 is day 3657, or 315964800 s, so the result for that moment is just the
    // offset.
    const double unixSeconds = double(daysFromCivil(year, month, day)) * 86400.0
                               + hour * 3600.0 + minute * 60.0 + second;
    return unixSeconds - gpsEpochUnixSeconds + gpsUtcOffset;
}
