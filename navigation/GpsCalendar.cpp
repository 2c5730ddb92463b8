#include "navigation/GpsCalendar.h"

const char* const monthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const dayNames[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

namespace {

// Days from 1 January 1970 to 6 January 1980.
constexpr int64_t epochDaysFrom1970 = 3657;

} // namespace

CalendarDate gpsDayToDate(int32_t gpsDay)
{
    // Counted in 400-year eras starting on 1 March, so that the leap day is
    // the last day of a year and every era has the same 146097 days. The
    // count is moved on by whole eras to be positive for every 32-bit day,
    // so that all within an era is unsigned 32-bit work.
    constexpr int64_t erasAhead = 14700;
    const auto z = uint64_t(int64_t(gpsDay) + epochDaysFrom1970 + 719468 + erasAhead * 146097);
    const uint64_t era = z / 146097;
    const auto dayOfEra = uint32_t(z - era * 146097);
    const uint32_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const uint32_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const uint32_t shiftedMonth = (5 * dayOfYear + 2) / 153; // 0 = March
    CalendarDate date;
    date.day = int32_t(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    date.month = int32_t(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    date.year = int32_t(int64_t(yearOfEra) + (int64_t(era) - erasAhead) * 400 + (date.month <= 2 ? 1 : 0));
    return date;
}

int64_t gpsDayOfDate(int32_t year, int32_t month, int32_t day)
{
    // The same eras as above, run the other way.
    const int64_t y = int64_t(year) - (month <= 2 ? 1 : 0);
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yearOfEra = y - era * 400;
    const int64_t shiftedMonth = month > 2 ? month - 3 : month + 9; // 0 = March
    const int64_t dayOfYear = (153 * shiftedMonth + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468 - epochDaysFrom1970;
}
