#include "navigation/TimeTexts.h"

#include <cmath>
#include "navigation/GpsCalendar.h"
#include "platform/NumberText.h"

namespace {

constexpr float secondsPerWeek = 604800.0f;

TimeText literal(const char* text)
{
    TimeText out{};
    NumberText(out).text(text);
    return out;
}

} // namespace

TimeText timeOfWeekText(float secondsOfWeek)
{
    float x = secondsOfWeek;
    if (x == -1.0f)
        return literal("<No time yet>");
    if (x < 0)
        x = x + secondsPerWeek;
    // Written so that NaN is refused too: it would otherwise reach the
    // integer conversions below.
    if (!(x >= 0 && x < secondsPerWeek))
        return literal("<Bad time>");

    const double t = x;
    const int day = int(t / 86400);
    const int hours = int(std::fmod(t / 3600, 24));
    const int minutes = int(std::fmod(t / 60, 60));
    const float seconds = float(std::fmod(t, 60));
    TimeText out{};
    // " %s %02d:%02d:%05.2f"
    NumberText(out).letter(' ').text(dayNames[day]).letter(' ').integer(hours, 2, true).letter(':')
        .integer(minutes, 2, true).letter(':').fixed(double(seconds), 2, 5, true);
    return out;
}

TimeText gpsDateText(double lastGpsSeconds)
{
    const double days = std::trunc(lastGpsSeconds / 86400);
    if (!(days >= double(INT32_MIN) && days <= double(INT32_MAX)))
        return literal("<Bad date>");
    const CalendarDate date = gpsDayToDate(int32_t(days));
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

SecondsText timeOfFixText(float timeOfFix)
{
    SecondsText out{};
    NumberText(out).fixed(double(timeOfFix), 2);
    return out;
}
