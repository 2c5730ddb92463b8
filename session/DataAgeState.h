#pragma once

#include <array>
#include <cstdint>
#include <limits>

class EventLog;

// The groups of values of the main window, each kept current by reports of
// its own: a value is as old as the last report that could have changed it.
enum class DataGroup : uint8_t { Time, Velocity, Delta, Position, Status, Satellites, Dop };
constexpr int dataGroupCount = int(DataGroup::Dop) + 1;

// The groups a decoded report keeps current, one bit per DataGroup; 0 for a
// report that writes none of them (settings, versions, replies).
uint32_t groupsKeptCurrentBy(int reportId);

// When reports last came, for the whole link and for each group.
struct DataAgeState {
    static constexpr double never = std::numeric_limits<double>::quiet_NaN();
    // When the last report came, or when the port was first seen open since.
    double heardAt = never;
    // The last report before a silence, for the log when reports come back.
    double silentFrom = never;
    bool silent = false; // "No data for ..." is shown
    std::array<double, dataGroupCount> groupHeardAt = [] {
        std::array<double, dataGroupCount> a;
        a.fill(never);
        return a;
    }();
};

// A report came, decoded (`decoded`: it showed something) or not: the link
// is fresh again, and so are the groups a decoded report keeps current.
void noteReportArrived(DataAgeState& age, int reportId, bool decoded, double now);

// How old the data is at one tick, for the main window to show.
struct DataAgeView {
    bool silent = false;    // nothing for three seconds with the port open
    double silentFor = 0;   // seconds since the last report, while silent
    std::array<bool, dataGroupCount> groupOld{}; // the group's panels are greyed
};

// Every tick: the age at `now` with the port `open` or not, and `lost` (a
// lost port brings nothing: whatever it brought is old). The silence's start
// and end go into `log`.
DataAgeView stepDataAge(DataAgeState& age, bool open, bool lost, double now, EventLog& log);
