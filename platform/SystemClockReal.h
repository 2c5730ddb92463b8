#pragma once

#include "platform/SystemClock.h"

// The machine's clock in UTC (one source per system). Setting it needs the
// right to do so; without it `set` fails with the system's reason.
class RealSystemClock : public SystemClock {
public:
    UtcTime now() const override;
    bool set(const UtcTime& time, std::string& error) override;
};
