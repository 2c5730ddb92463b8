#pragma once

#include <array>
#include <cstdint>

// Captions of the Time group, formatted into fixed buffers (the receive path
// allocates nothing). Plain ASCII.

using TimeText = std::array<char, 40>;

// Day and time of day of a time of week, with a leading blank
// (" Wed 14:05:09.25"), or "<No time yet>" for exactly -1 and "<Bad time>"
// for a time outside the week even after folding one week back.
TimeText timeOfWeekText(float secondsOfWeek);

// The GPS date of a count of seconds since the epoch, with a leading blank
// (" Mar 5, 1998"); "<Bad date>" when the day lies beyond a 32-bit day count.
TimeText gpsDateText(double lastGpsSeconds);

TimeText gpsWeekText(uint16_t week);

// Time of fix for Panel_TOW, "%.2f" seconds.
using SecondsText = std::array<char, 48>;
SecondsText timeOfFixText(float timeOfFix);
