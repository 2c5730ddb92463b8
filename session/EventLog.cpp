/*
 * Keeps a bounded list of time-stamped single-line entries and announces each one through added();
 * commands are first turned into text and then take the same path.
 */
#include "session/EventLog.h"

#include "config/CommandLog.h"
#include "navigation/PcClock.h"

void EventLog::add(const QString& text)
{
    QString oneLine = text.simplified();
    // The oldest line leaves before the new one enters, so the list never exceeds
    // eventLogCapacity.
    if (lines_.size() == std::size_t(eventLogCapacity))
        lines_.pop_front();
    lines_.push_back({systemClock().now(), std::move(oneLine)});
    emit added(lines_.back());
}

void EventLog::addCommand(const uint8_t* bytes, int32_t size)
{
    const std::string line = commandLogLine(bytes, size);
    if (!line.empty())
        add(QString::fromStdString(line));
}

QString eventLogText(const EventLogLine& line)
{
    return QString::fromLatin1(utcText(line.time).data()) + QStringLiteral(" UTC  ") + line.text;
}
