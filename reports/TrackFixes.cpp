#include "reports/TrackFixes.h"

#include <cmath>
#include <numbers>

#include "navigation/Geodesy.h"
#include "navigation/PcClock.h"

namespace {

constexpr double secondsPerWeek = 604800.0;
// Exact, not the 180 / 3.14159 the windows show angles with.
constexpr double exactDegreesPerRadian = 180.0 / std::numbers::pi;
// The widest week count the satellites send is 13 bits: no receiver's time
// reaches past its end, in 2137.
constexpr unsigned lastWeek = 8191;
// Leap seconds: 18 since 2017, and never many more.
constexpr double mostGpsUtcOffset = 60.0;
// Below the lowest land and above where anything flies is no height.
constexpr double lowestAltitude = -1000.0;
constexpr double highestAltitude = 100000.0;
// A time report and a fix may come in either order this far apart; fixes
// follow one another in time.
constexpr double reportLag = 10.0;

// A receiver with no time reports week 0 and time 0, as the program's clock
// command takes it; a time of week outside the week, a week or an offset no
// receiver can have, are no time either.
bool validTime(const GpsTime& t)
{
    const double tow = double(t.timeOfWeek);
    const double offset = double(t.gpsUtcOffset);
    return !(t.week == 0 && tow == 0.0) && tow >= 0.0 && tow < secondsPerWeek && t.week <= lastWeek
        && offset >= 0.0 && offset <= mostGpsUtcOffset;
}

} // namespace

void TrackFixes::take(const ParsedReport& report, std::vector<TrackPoint>& out)
{
    if (const auto* time = std::get_if<GpsTime>(&report)) {
        takeTime(*time, out);
    } else if (const auto* lla = std::get_if<LlaPosition>(&report)) {
        takeFix({lla->latitude * exactDegreesPerRadian, lla->longitude * exactDegreesPerRadian, lla->altitude,
                 double(lla->timeOfFix)},
                out);
    } else if (const auto* xyz = std::get_if<EcefPosition>(&report)) {
        // The origin, or anything short of the Earth's surface, is no fix:
        // a receiver without one may report zeros.
        if (!(std::hypot(xyz->x, xyz->y, xyz->z) > 6.0e6)) {
            ++skippedWithoutPosition_;
            return;
        }
        const Geodetic g = geodeticFromEcef({xyz->x, xyz->y, xyz->z});
        takeFix({g.latitude * exactDegreesPerRadian, g.longitude * exactDegreesPerRadian, g.altitude, double(xyz->timeOfFix)},
                out);
    }
}

void TrackFixes::takeTime(const GpsTime& time, std::vector<TrackPoint>& out)
{
    // One with no time says nothing of the stream's course; the fixes it
    // would date are skipped.
    if (validTime(time))
        follow(double(time.timeOfWeek), false);
    time_ = time;
    timeKnown_ = true;
    for (const Fix& fix : waiting_) {
        if (validTime(time_))
            date(fix, out);
        else
            ++skippedWithoutTime_;
    }
    waiting_.clear();
}

void TrackFixes::takeFix(const Fix& fix, std::vector<TrackPoint>& out)
{
    if (!(std::fabs(fix.latitude) <= 90.0) || !std::isfinite(fix.longitude)
        || !(fix.altitude >= lowestAltitude && fix.altitude <= highestAltitude)) {
        ++skippedWithoutPosition_;
        return;
    }
    if (!(fix.timeOfFix >= 0.0 && fix.timeOfFix < secondsPerWeek)) {
        ++skippedWithoutTime_;
        return;
    }
    follow(fix.timeOfFix, true);
    if (!timeKnown_) {
        waiting_.push_back(fix);
        return;
    }
    if (!validTime(time_)) {
        ++skippedWithoutTime_;
        return;
    }
    date(fix, out);
}

void TrackFixes::follow(double timeOfWeek, bool isFix)
{
    if (anyTime_) {
        double ahead = timeOfWeek - lastTimeOfWeek_;
        // Across the week's end, either way.
        if (ahead < -secondsPerWeek / 2)
            ahead += secondsPerWeek;
        else if (ahead >= secondsPerWeek / 2)
            ahead -= secondsPerWeek;
        const double mayGoBack = isFix && lastWasFix_ ? 0.0 : reportLag;
        if (ahead < -mayGoBack || ahead > maximumGap) {
            // Another stream, or the same after a long silence: the time
            // reports before say nothing of it.
            skippedWithoutTime_ += waiting_.size();
            waiting_.clear();
            timeKnown_ = false;
            newSegment_ = anyPoint_;
        }
    }
    anyTime_ = true;
    lastTimeOfWeek_ = timeOfWeek;
    lastWasFix_ = isFix;
}

void TrackFixes::date(const Fix& fix, std::vector<TrackPoint>& out)
{
    // The fix and the time report may lie on either side of the week's end.
    double week = time_.week;
    const double apart = fix.timeOfFix - double(time_.timeOfWeek);
    if (apart > secondsPerWeek / 2)
        week -= 1;
    else if (apart < -secondsPerWeek / 2)
        week += 1;
    // Week, time and offset are bounded, so this is far inside int64_t.
    const double utc = week * secondsPerWeek + fix.timeOfFix - double(time_.gpsUtcOffset);
    double longitude = std::fmod(fix.longitude, 360.0);
    if (longitude >= 180.0)
        longitude -= 360.0;
    else if (longitude < -180.0)
        longitude += 360.0;
    const int64_t ms = std::llround(utc * 1000.0);
    out.push_back({fix.latitude, longitude, fix.altitude, ms, newSegment_ || (anyPoint_ && ms < lastUtc_)});
    newSegment_ = false;
    anyPoint_ = true;
    lastUtc_ = ms;
}

void TrackFixes::finish()
{
    skippedWithoutTime_ += waiting_.size();
    waiting_.clear();
}

std::string_view utcTimeText(std::array<char, 32>& buffer, int64_t utcMilliseconds)
{
    // Whole seconds rounded down, so a time before the epoch keeps its
    // milliseconds positive.
    int64_t seconds = utcMilliseconds / 1000;
    int64_t ms = utcMilliseconds % 1000;
    if (ms < 0) {
        ms += 1000;
        --seconds;
    }
    UtcTime t = utcOfGpsSeconds(double(seconds));
    t.millisecond = int(ms);
    buffer = isoUtcText(t);
    return buffer.data();
}
