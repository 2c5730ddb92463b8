#include "navigation/TimeTexts.h"

#include <cmath>
#include <cstring>

#include "navigation/FixedText.h"
#include "navigation/GpsCalendar.h"
#include "platform/DecimalDigits.h"
#include "platform/NumberText.h"

namespace {

constexpr float secondsPerWeek = 604800.0f;

TimeText literal(const char* text)
{
    TimeText out{};
    NumberText(out).text(text);
    return out;
}

void putPair(char* at, uint32_t twoDigits)
{
    std::memcpy(at, decimalPairs + 2 * twoDigits, 2);
}

// " %s %02d:%02d:%05.2f" of day, hours, minutes and seconds of x in
// [0, 604800), given x's "%.2f" scaled by 100. All in whole numbers: with
// s = floor(x) the day, hour and minute are s / 86400, s / 3600 % 24 and
// s / 60 % 60, and the seconds' hundredths are the hundredths of x less
// 6000 per whole minute, an even number, so the rounding of x's hundredths
// is theirs. scripts/check-navigation-texts.cpp holds this to the fmod form
// for every float.
void writeTimeOfWeek(char* at, float x, uint64_t hundredths)
{
    const auto whole = uint32_t(x);
    const uint32_t minutes = whole / 60;
    const uint32_t hours = whole / 3600;
    const uint32_t day = whole / 86400;
    // Up to 6000: seconds from 59.995 on show as 60.00.
    const auto secondHundredths = uint32_t(hundredths - uint64_t(minutes) * 6000);
    at[0] = ' ';
    std::memcpy(at + 1, dayNames[day], 3);
    at[4] = ' ';
    putPair(at + 5, hours - day * 24);
    at[7] = ':';
    putPair(at + 8, minutes - hours * 60);
    at[10] = ':';
    putPair(at + 11, secondHundredths / 100);
    at[13] = '.';
    putPair(at + 14, secondHundredths % 100);
    at[16] = '\0';
    if (std::signbit(x))
        std::memcpy(at + 11, "-0.00", 5); // printf keeps the sign of -0
}

// Hundredths of x in [0, 604800), which a float always gives.
uint64_t hundredthsOf(float x)
{
    uint64_t hundredths = 0;
    scaledExactly(double(x), 2, hundredths);
    return hundredths;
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
    TimeText out{};
    writeTimeOfWeek(out.data(), x, hundredthsOf(x));
    return out;
}

TimeText gpsDateText(double lastGpsSeconds)
{
    const double days = std::trunc(lastGpsSeconds / 86400);
    if (!(days >= double(INT32_MIN) && days <= double(INT32_MAX)))
        return literal("<Bad date>");
    const CalendarDate date = gpsDayToDate(int32_t(days));
    // " %s %d, %d": at most 21 bytes.
    TimeText out{};
    char* at = out.data();
    at[0] = ' ';
    std::memcpy(at + 1, monthNames[date.month - 1], 3);
    at[4] = ' ';
    at = fixed_text::writeInteger(at + 5, date.day);
    std::memcpy(at, ", ", 2);
    fixed_text::writeInteger(at + 2, date.year);
    return out;
}

TimeText gpsWeekText(uint16_t week)
{
    TimeText out{};
    fixed_text::writeInteger(out.data(), week);
    return out;
}

SecondsText timeOfFixText(float timeOfFix)
{
    SecondsText out{};
    fixedText<2>(out, timeOfFix);
    return out;
}

// Out of line: its copies would cost the common case a stack frame.
[[gnu::noinline]] static void eachAlone(float timeOfFix, TimeText& time, SecondsText& tow)
{
    time = timeOfWeekText(timeOfFix);
    tow = timeOfFixText(timeOfFix);
}

void timeOfFixTexts(float timeOfFix, TimeText& time, SecondsText& tow)
{
    // Within the week both texts come from the same hundredths.
    if (timeOfFix >= 0 && timeOfFix < secondsPerWeek) {
        const uint64_t hundredths = hundredthsOf(timeOfFix);
        writeTimeOfWeek(time.data(), timeOfFix, hundredths);
        fixed_text::write<2>(tow.data(), std::signbit(timeOfFix), hundredths);
        return;
    }
    eachAlone(timeOfFix, time, tow);
}
