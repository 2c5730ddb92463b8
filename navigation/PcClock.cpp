#include "navigation/PcClock.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>

#include "navigation/GpsCalendar.h"
#include "platform/NumberText.h"

namespace {

constexpr double secondsPerDay = 86400.0;
constexpr double secondsPerWeek = 604800.0;
// The last second a 16-bit week number and a time of week can reach.
constexpr double lastReachableSecond = 65536.0 * secondsPerWeek;

} // namespace

double gpsSecondsOfUtc(const UtcTime& t)
{
    const double days = double(gpsDayOfDate(t.year, t.month, t.day));
    return ((days * 24 + t.hour) * 60 + t.minute) * 60 + t.second;
}

double pcClockToGpsSeconds(const SystemClock& clock)
{
    return gpsSecondsOfUtc(clock.now());
}

InitialTime initialTimeOf(double gpsSeconds)
{
    const double weeks = std::floor(gpsSeconds / secondsPerWeek);
    InitialTime t;
    t.week = uint16_t(int64_t(weeks));
    t.timeOfWeek = float(gpsSeconds - weeks * secondsPerWeek);
    return t;
}

UtcTime utcOfGpsSeconds(double gpsSeconds)
{
    // Whole seconds first, so a fraction can never round a time up into the
    // next minute or day.
    const double whole = std::floor(gpsSeconds);
    const double days = std::floor(whole / secondsPerDay);
    const auto inDay = int64_t(whole - days * secondsPerDay);
    const CalendarDate date = gpsDayToDate(int32_t(days));
    UtcTime t;
    t.year = date.year;
    t.month = date.month;
    t.day = date.day;
    t.hour = int(inDay / 3600);
    t.minute = int(inDay % 3600 / 60);
    t.second = int(inDay % 60);
    t.millisecond = 0;
    return t;
}

bool setPcClock(double gpsSeconds, SystemClock& clock)
{
    // A wild GPS-UTC offset could ask for any time at all; no receiver's
    // week number reaches beyond this, and no clock is set to it.
    if (!(gpsSeconds >= 0.0 && gpsSeconds <= lastReachableSecond))
        return true;
    std::string error;
    return !clock.set(utcOfGpsSeconds(gpsSeconds), error);
}

TimeToPcStep timeToPcStep(double lastGpsSeconds, float gpsUtcOffset, int64_t buildGpsDay, bool positionFix)
{
    if (lastGpsSeconds == 0.0)
        return {TimeToPcStep::NoGpsTime, 0};
    const double seconds = lastGpsSeconds - double(gpsUtcOffset);
    if (!positionFix)
        return {TimeToPcStep::NoPositionFix, seconds};
    // Written so that NaN is refused too.
    if (!(std::floor(seconds / secondsPerDay) >= double(buildGpsDay)))
        return {TimeToPcStep::BeforeBuildDate, seconds};
    if (!(gpsUtcOffset >= leastGpsUtcOffset && gpsUtcOffset <= mostGpsUtcOffset))
        return {TimeToPcStep::OffsetOutOfRange, seconds};
    return {TimeToPcStep::SetClock, seconds};
}

namespace {

// The date, `between`, and the time to the second.
void writeUtc(NumberText<32>& out, const UtcTime& t, char between)
{
    out.integer(t.year, 4, true).letter('-').integer(t.month, 2, true).letter('-').integer(t.day, 2, true);
    out.letter(between).integer(t.hour, 2, true).letter(':').integer(t.minute, 2, true).letter(':');
    out.integer(t.second, 2, true);
}

} // namespace

UtcText utcText(const UtcTime& t)
{
    UtcText buffer;
    NumberText out(buffer);
    writeUtc(out, t, ' ');
    return buffer;
}

UtcText isoUtcText(const UtcTime& t)
{
    UtcText buffer;
    NumberText out(buffer);
    writeUtc(out, t, 'T');
    if (t.millisecond != 0)
        out.letter('.').integer(t.millisecond, 3, true);
    out.letter('Z');
    return buffer;
}

std::string clockQuestionText(double gpsSecondsAsUtc, const UtcTime& pc)
{
    const UtcTime gps = utcOfGpsSeconds(gpsSecondsAsUtc);
    const auto apart = int64_t(gpsSecondsOfUtc(gps) - gpsSecondsOfUtc(pc));
    char digits[24];
    char* end = std::to_chars(digits, digits + sizeof digits, apart < 0 ? -apart : apart).ptr;
    std::string difference = "Difference: " + std::string(digits, end) + " s";
    if (apart > 0)
        difference += ", the PC's clock is behind";
    else if (apart < 0)
        difference += ", the PC's clock is ahead";
    return std::string("Set the PC's clock to the receiver's time?\n\nGPS time as UTC: ") + utcText(gps).data()
           + "\nPC's clock (UTC): " + utcText(pc).data() + "\n" + difference;
}
