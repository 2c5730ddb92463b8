/*
 * Keeps one process-wide pointer that decides which clock callers get: systemClock() returns the
 * installed clock or, while the pointer is null, a fallback that reads the time and refuses to set
 * it. The pointer is not owned, so an installed clock must stay alive until another is installed
 * or nullptr is passed.
 */
#include "platform/SystemClock.h"

#include <chrono>

namespace {

class RefusingClock : public SystemClock {
public:
    UtcTime now() const override
    {
        using namespace std::chrono;
        const auto t = system_clock::now();
        const auto days = floor<std::chrono::days>(t);
        const year_month_day date(days);
        // t - days is the time since UTC midnight, so 13:05:00.250 splits into 13, 5, 0 and 250.
        const hh_mm_ss<milliseconds> time(floor<milliseconds>(t - days));
        return UtcTime{int(date.year()), int(unsigned(date.month())), int(unsigned(date.day())),
                       int(time.hours().count()), int(time.minutes().count()), int(time.seconds().count()),
                       int(time.subseconds().count())};
    }
    bool set(const UtcTime&, std::string& error) override
    {
        error = "the machine's clock is not in use";
        return false;
    }
};

SystemClock* installed = nullptr;

} // namespace

SystemClock& systemClock()
{
    if (installed)
        return *installed;
    static RefusingClock refusing;
    return refusing;
}

void setSystemClock(SystemClock* clock)
{
    installed = clock;
}
