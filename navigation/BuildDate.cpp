#include "navigation/BuildDate.h"

#include "navigation/GpsCalendar.h"

// SKYVANE_BUILD_DATE is yyyymmdd in UTC, written by CMake when the build is
// configured (SOURCE_DATE_EPOCH, where set, makes it reproducible).
int64_t buildGpsDay()
{
    constexpr long date = SKYVANE_BUILD_DATE;
    return gpsDayOfDate(int32_t(date / 10000), int32_t(date / 100 % 100), int32_t(date % 100));
}
