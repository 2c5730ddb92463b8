#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/SystemClock.h"

// Time between the PC's clock and the receiver. The PC's UTC reading goes to
// the receiver as GPS time with no leap seconds applied; GPS time comes back
// to the PC less the receiver's GPS-UTC offset.

// Whole seconds since 6 January 1980 00:00:00 of a UTC reading; the
// milliseconds are dropped. Right for every date.
double gpsSecondsOfUtc(const UtcTime& time);
// The same for the clock's present reading.
double pcClockToGpsSeconds(const SystemClock& clock);

// What "&Set Time" sends: the week (its low 16 bits) and the rest as the
// time of week.
struct InitialTime {
    float timeOfWeek = 0;
    uint16_t week = 0;
};
InitialTime initialTimeOf(double gpsSeconds);

// The record the clock is set to for a count of seconds since the epoch
// (0 up to the end of week 65535): whole seconds, the fraction dropped,
// milliseconds 0.
UtcTime utcOfGpsSeconds(double gpsSeconds);

// Sets the clock to `gpsSeconds`; true when the system refused, or when the
// time lies outside what a GPS week number can reach (the clock is then
// not asked).
bool setPcClock(double gpsSeconds, SystemClock& clock);

// What a 0x41 does to the PC's clock while "Down&load Time To PC" waits for it.
struct TimeToPcStep {
    enum Kind {
        NoGpsTime,       // no GPS time yet: the box "GPS time is not available yet."
        NoPositionFix,   // a receiver without a fix may not have its time right
        BeforeBuildDate, // a date before the program existed: a rolled-over week
        OffsetOutOfRange, // a GPS-UTC offset no receiver reports
        SetClock,        // ask, then set the clock to `seconds`
    } kind = NoGpsTime;
    double seconds = 0;
};

// The GPS-UTC offsets (leap seconds) taken as plausible, in seconds: from
// well before the program's time to well after.
constexpr float leastGpsUtcOffset = 10.0f;
constexpr float mostGpsUtcOffset = 40.0f;

// `buildGpsDay` is the GPS day of the program's build date: a receiver whose
// week number has rolled over reports a date decades back, which must not
// reach the PC's clock. `positionFix`: the receiver says it is doing
// position fixes.
TimeToPcStep timeToPcStep(double lastGpsSeconds, float gpsUtcOffset, int64_t buildGpsDay, bool positionFix);

// "2026-12-15 12:00:05": a clock reading to the second, as the program writes
// one for a person.
using UtcText = std::array<char, 32>;
UtcText utcText(const UtcTime& time);
// "2026-12-15T12:00:05Z", as files for other programs write it, with
// ".470" before the Z when there are milliseconds.
UtcText isoUtcText(const UtcTime& time);

// The question asked before the clock is set: the GPS time as UTC, the PC's
// clock, and how far apart they are in whole seconds.
std::string clockQuestionText(double gpsSecondsAsUtc, const UtcTime& pc);

// The boxes; their text and caption stand as the program has always had them.
constexpr const char* cantSetTimeText = "Can't set time";
constexpr const char* noGpsTimeCaption = "GPS time is not available yet.";
constexpr const char* timeSetFailureCaption = "Time set failure.";
constexpr const char* beforeBuildDateCaption = "The GPS date is earlier than this program's build date.";
constexpr const char* noPositionFixCaption = "The receiver is not doing position fixes.";
constexpr const char* offsetOutOfRangeCaption = "The receiver's GPS-UTC offset is outside 10 to 40 seconds.";
constexpr const char* clockQuestionCaption = "Set PC clock?";
