/*
 * Reads and sets the machine's real-time clock through POSIX calls, converting between UtcTime and
 * the C library's broken-down time, which counts years from 1900 and months from 0.
 */
#include "platform/SystemClockReal.h"

#include <cerrno>
#include <cstring>
#include <ctime>

UtcTime RealSystemClock::now() const
{
    timespec ts{};
    ::clock_gettime(CLOCK_REALTIME, &ts);
    tm parts{};
    ::gmtime_r(&ts.tv_sec, &parts);
    return UtcTime{parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour,
                   parts.tm_min, parts.tm_sec, static_cast<int>(ts.tv_nsec / 1000000)};
}

bool RealSystemClock::set(const UtcTime& time, std::string& error)
{
    tm parts{};
    parts.tm_year = time.year - 1900;
    parts.tm_mon = time.month - 1;
    parts.tm_mday = time.day;
    parts.tm_hour = time.hour;
    parts.tm_min = time.minute;
    parts.tm_sec = time.second;
    // timegm returns -1 both on failure and for the valid moment 1969-12-31 23:59:59, so errno is
    // cleared here and -1 counts as a failure only when errno has become nonzero.
    errno = 0;
    const time_t seconds = ::timegm(&parts);
    if (seconds == static_cast<time_t>(-1) && errno != 0) {
        error = std::strerror(errno);
        return false;
    }
    const timespec ts{seconds, static_cast<long>(time.millisecond) * 1000000L};
    if (::clock_settime(CLOCK_REALTIME, &ts) != 0) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}
