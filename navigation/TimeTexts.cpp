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
    // integer conversion below.
    if (!(x >= 0 && x < secondsPerWeek))
        return literal("<Bad time>");

    const auto whole = uint32_t(x);
    const uint32_t minutes = whole / 60;
    // Exact, and rounded on their own: from 59.995 on they show "60.00" and
    // the minute does not carry; -0 keeps its sign.
    const double seconds = double(x) - 60.0 * minutes;
    TimeText out{};
    // " %s %02d:%02d:%05.2f"
    NumberText(out).letter(' ').text(dayNames[whole / 86400]).letter(' ').integer(whole / 3600 % 24, 2, true)
        .letter(':').integer(minutes % 60, 2, true).letter(':').fixed(seconds, 2, 5, true);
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
