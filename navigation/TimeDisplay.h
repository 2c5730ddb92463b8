#pragma once

#include <cstdint>

class Panel;

// Seconds since the GPS epoch from the last 0x41 report; 0.0 until one has
// arrived.
extern double lastGpsSeconds;

// Report 0x41: Panel_Week and Panel_Date, and lastGpsSeconds; sets the PC's
// clock when "Down&load Time To PC" asked for it.
void showGpsTime(const uint8_t* payload, int length);
// Day and time of day of a time of week into `panel`.
void showTimeOfWeek(float secondsOfWeek, Panel* panel);
// The date of lastGpsSeconds into `panel`.
void showGpsDate(Panel* panel);
