#include "session/DataAgeState.h"

#include <QString>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "session/EventLog.h"
#include "views/DataAge.h"

namespace {

constexpr uint32_t bit(DataGroup group)
{
    return uint32_t(1) << unsigned(group);
}

// The time of fix is written with every position, as is the delta from the
// start point; the week and date come with the GPS time.
constexpr uint32_t positionGroups = bit(DataGroup::Time) | bit(DataGroup::Position) | bit(DataGroup::Delta);

QString secondsText(double seconds)
{
    char digits[24];
    const long whole = seconds > 0 ? long(std::min(seconds, 1e9)) : 0;
    const char* end = std::to_chars(digits, digits + sizeof digits, whole).ptr;
    return QString::fromLatin1(digits, qsizetype(end - digits)) + QStringLiteral(" s");
}

void logSilence(DataAgeState& age, bool stale, double now, EventLog& log)
{
    if (stale) {
        age.silentFrom = age.heardAt;
        log.add(QStringLiteral("No reports from the receiver for ") + secondsText(now - age.heardAt));
    } else if (!std::isnan(age.silentFrom) && !std::isnan(age.heardAt)) {
        // Back: the silence lasted from the last report before it to this one.
        log.add(QStringLiteral("Reports again after ") + secondsText(age.heardAt - age.silentFrom));
    }
    age.silentFrom = stale ? age.silentFrom : DataAgeState::never;
}

} // namespace

uint32_t groupsKeptCurrentBy(int reportId)
{
    switch (reportId) {
    case 0x41: return bit(DataGroup::Time);
    case 0x42:
    case 0x4A:
    case 0x83:
    case 0x84: return positionGroups;
    case 0x43:
    case 0x56: return bit(DataGroup::Velocity);
    case 0x46:
    case 0x4B:
    case 0x82: return bit(DataGroup::Status);
    case 0x5C: return bit(DataGroup::Satellites);
    case 0x6D: return bit(DataGroup::Status) | bit(DataGroup::Dop); // the mode and the DOPs
    default: return 0;
    }
}

void noteReportArrived(DataAgeState& age, int reportId, bool decoded, double now)
{
    age.heardAt = now;
    if (!decoded)
        return;
    const uint32_t groups = groupsKeptCurrentBy(reportId);
    for (int g = 0; g < dataGroupCount; ++g)
        if (groups & (uint32_t(1) << g))
            age.groupHeardAt[std::size_t(g)] = now;
}

DataAgeView stepDataAge(DataAgeState& age, bool open, bool lost, double now, EventLog& log)
{
    if (!open) {
        age.heardAt = DataAgeState::never;
    } else if (std::isnan(age.heardAt)) {
        // Counted from when the port was first seen open: a group that has
        // had no report since is as old as that.
        age.heardAt = now;
        for (double& heard : age.groupHeardAt)
            if (std::isnan(heard))
                heard = now;
    }
    DataAgeView view;
    view.silent = open && isStale(age.heardAt, now);
    if (view.silent)
        view.silentFor = now - age.heardAt;
    if (view.silent != age.silent) {
        age.silent = view.silent;
        logSilence(age, view.silent, now, log);
    }
    for (int g = 0; g < dataGroupCount; ++g)
        view.groupOld[std::size_t(g)] = lost || (open && isStale(age.groupHeardAt[std::size_t(g)], now));
    return view;
}
