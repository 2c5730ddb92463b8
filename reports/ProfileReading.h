#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "reports/Profile.h"

// The receiver's answers to a profile's queries, gathered as the reports
// come in, with the time it may take.
struct ProfileReading {
    static constexpr double waitSeconds = 3.0;

    bool active = false;
    double startedAt = 0;
    Profile got;

    void start(double now);
    // Keeps the report when it is one a profile holds; nothing is allocated.
    void take(int id, const uint8_t* payload, int length);
    bool complete() const;
    bool timedOut(double now) const { return now - startedAt >= waitSeconds; }
    // The settings still unanswered.
    std::vector<ProfileSetting> missing() const;
};

// "Datum (0x8E-15) and Serial Port 2 (0xBC 01)".
std::string settingList(const std::vector<ProfileSetting>& settings, bool withQuery);
