/*
 * Keeps the notices in one list for the whole program and tells a single listener of each new one.
 * Commands and message boxes are turned into text and go through logEvent too.
 */
#include "app/EventLog.h"

#include "config/CommandLog.h"
#include "navigation/PcClock.h"
#include "platform/Dialogs.h"

namespace {

std::deque<EventLogLine> lines;
EventLogListener listener = nullptr;

} // namespace

void logEvent(const QString& text)
{
    QString oneLine = text.simplified();
    // The oldest line goes before the new one is added, so the list never exceeds 5000.
    if (lines.size() == std::size_t(eventLogCapacity))
        lines.pop_front();
    lines.push_back({systemClock().now(), std::move(oneLine)});
    if (listener)
        listener(lines.back());
}

void logCommandSent(const uint8_t* bytes, int32_t size)
{
    const std::string line = commandLogLine(bytes, size);
    if (!line.empty())
        logEvent(QString::fromStdString(line));
}

const std::deque<EventLogLine>& eventLogLines()
{
    return lines;
}

void clearEventLog()
{
    // The listener is not told of this.
    lines.clear();
}

QString eventLogText(const EventLogLine& line)
{
    return QString::fromLatin1(utcText(line.time).data()) + QStringLiteral(" UTC  ") + line.text;
}

void logMessageBoxes()
{
    watchMessages([](const QString& text, const QString& caption, const QString& detail) {
        // Both texts go in by one arg call, so a "%2" inside the caption is not filled in.
        QString line = QStringLiteral("Box \"%1\": %2").arg(caption, text);
        if (!detail.isEmpty())
            line += QStringLiteral(" (%1)").arg(detail);
        logEvent(line);
    });
}

void listenToEventLog(EventLogListener l)
{
    // Replaces the listener set before.
    listener = l;
}
