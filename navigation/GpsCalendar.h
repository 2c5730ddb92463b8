#pragma once

#include <cstdint>

// Calendar of GPS days. Day 0 is Sunday 6 January 1980, the GPS epoch.

struct CalendarDate {
    int32_t year = 0;
    int32_t month = 0; // 1..12
    int32_t day = 0;   // 1..31
};

// The Gregorian date `gpsDay` days after 6 January 1980, for every day a
// 32-bit count can hold (before the epoch too).
CalendarDate gpsDayToDate(int32_t gpsDay);

// The GPS day of a Gregorian date, its inverse: every date, leap centuries
// counted as the calendar does (2100 is a common year). Month 1..12.
int64_t gpsDayOfDate(int32_t year, int32_t month, int32_t day);

extern const char* const monthNames[12]; // "Jan" .. "Dec"
extern const char* const dayNames[7];    // "Sun" .. "Sat", day 0 of the GPS week first
