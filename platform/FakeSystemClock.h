#pragma once

#include <string>
#include <vector>

#include "platform/SystemClock.h"

// A clock for tests: shows `time`, records every attempt to set it, and
// refuses when told to (the time then stays as it was).
class FakeSystemClock : public SystemClock {
public:
    UtcTime time;
    bool refuse = false;
    std::string refusal = "Operation not permitted";
    std::vector<UtcTime> sets; // every attempt, refused ones too

    UtcTime now() const override { return time; }
    bool set(const UtcTime& newTime, std::string& error) override
    {
        sets.push_back(newTime);
        if (refuse) {
            error = refusal;
            return false;
        }
        time = newTime;
        return true;
    }
};
