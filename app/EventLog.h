#pragma once

#include <functional>

#include <QString>

#include <cstdint>
#include <deque>

#include "platform/SystemClock.h"

// The program's notices with the moment they happened, in UTC from the
// system clock: the link lost and back, port changes, recording on and off,
// every message box, every command that changes the receiver, and the first
// fixes after resets.
struct EventLogLine {
    UtcTime time;
    QString text;
};

// The last this many lines are kept.
constexpr int eventLogCapacity = 5000;

// Adds a notice at the system clock's present time; a text of several lines
// becomes one.
void logEvent(const QString& text);

// A packet that went to the receiver: a line for each command that changes
// something there, none for a query.
void logCommandSent(const uint8_t* bytes, int32_t size);

const std::deque<EventLogLine>& eventLogLines();
void clearEventLog();

// "2026-12-15 12:00:05 UTC  Recording on: track.rnb"
QString eventLogText(const EventLogLine& line);

// Every message box goes into the log from now on.
void logMessageBoxes();

// Told of each line as it is added (the log window); nullptr for none.
using EventLogListener = std::function<void(const EventLogLine& line)>;
void listenToEventLog(EventLogListener listener);
