#include "reports/TrackFixes.h"

#include <cmath>
#include <numbers>

#include "navigation/Geodesy.h"
#include "navigation/PcClock.h"
#include "navigation/PositionReport.h"

namespace {

constexpr double secondsPerWeek = 604800.0;
constexpr double degreesPerRadian = 180.0 / std::numbers::pi;

// A receiver with no time reports week 0 and time 0, as the program's clock
// command takes it; a time of week outside the week is no time either.
bool validTime(const GpsTime& t)
{
    const double tow = double(t.timeOfWeek);
    return !(t.week == 0 && tow == 0.0) && tow >= 0.0 && tow < secondsPerWeek && std::isfinite(double(t.gpsUtcOffset));
}

} // namespace

void TrackFixes::take(int id, const uint8_t* payload, int length, std::vector<TrackPoint>& out)
{
    auto fromLla = [&](const LlaPosition& p) {
        takeFix({p.latitude * degreesPerRadian, p.longitude * degreesPerRadian, p.altitude, double(p.timeOfFix)}, out);
    };
    auto fromEcef = [&](const EcefPosition& p) {
        // The origin, or anything short of the Earth's surface, is no fix:
        // a receiver without one may report zeros.
        if (!(std::hypot(p.x, p.y, p.z) > 6.0e6)) {
            ++skippedWithoutPosition_;
            return;
        }
        const Geodetic g = geodeticFromEcef({p.x, p.y, p.z});
        takeFix({g.latitude * degreesPerRadian, g.longitude * degreesPerRadian, g.altitude, double(p.timeOfFix)}, out);
    };
    switch (id) {
    case 0x41:
        if (const auto t = parseGpsTime(payload, length)) {
            time_ = *t;
            timeKnown_ = true;
            for (const Fix& fix : waiting_)
                takeFix(fix, out);
            waiting_.clear();
        }
        break;
    case 0x4A:
        if (const auto p = parseLlaPosition(payload, length))
            fromLla(*p);
        break;
    case 0x84:
        if (const auto p = parseLlaPositionDouble(payload, length))
            fromLla(*p);
        break;
    case 0x42:
        if (const auto p = parseEcefPosition(payload, length))
            fromEcef(*p);
        break;
    case 0x83:
        if (const auto p = parseEcefPositionDouble(payload, length))
            fromEcef(*p);
        break;
    default:
        break;
    }
}

void TrackFixes::takeFix(const Fix& fix, std::vector<TrackPoint>& out)
{
    if (!(std::fabs(fix.latitude) <= 90.0) || !std::isfinite(fix.longitude) || !std::isfinite(fix.altitude)) {
        ++skippedWithoutPosition_;
        return;
    }
    if (!(fix.timeOfFix >= 0.0 && fix.timeOfFix < secondsPerWeek)) {
        ++skippedWithoutTime_;
        return;
    }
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

void TrackFixes::date(const Fix& fix, std::vector<TrackPoint>& out) const
{
    // The fix and the time report may lie on either side of the week's end.
    double week = time_.week;
    const double apart = fix.timeOfFix - double(time_.timeOfWeek);
    if (apart > secondsPerWeek / 2)
        week -= 1;
    else if (apart < -secondsPerWeek / 2)
        week += 1;
    const double utc = week * secondsPerWeek + fix.timeOfFix - double(time_.gpsUtcOffset);
    double longitude = std::fmod(fix.longitude, 360.0);
    if (longitude >= 180.0)
        longitude -= 360.0;
    else if (longitude < -180.0)
        longitude += 360.0;
    out.push_back({fix.latitude, longitude, fix.altitude, std::llround(utc * 1000.0)});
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
