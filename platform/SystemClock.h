#pragma once

#include <cstdint>
#include <string>

// A moment of UTC with millisecond resolution, as the system clock gives it.
struct UtcTime {
    int year = 1980;
    int month = 1;
    int day = 6;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;

    bool operator==(const UtcTime&) const = default;
};

class SystemClock {
public:
    virtual ~SystemClock() = default;
    virtual UtcTime now() const = 0;
    // False when the system refuses; `error` then says why.
    virtual bool set(const UtcTime& time, std::string& error) = 0;
};

// The clock the program reads and sets. Until the program installs the
// machine's clock, it is one that reads the time but refuses every set, so
// that nothing but the program itself can ever change the machine's clock.
SystemClock& systemClock();
void setSystemClock(SystemClock* clock); // nullptr puts the refusing one back
