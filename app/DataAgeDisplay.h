#pragma once

#include <array>
#include <cstdint>
#include <limits>

class TForm_Main;

// The groups of values of the main window, each kept current by reports of
// its own: a value is as old as the last report that could have changed it.
enum class DataGroup : uint8_t { Time, Velocity, Delta, Position, Status, Satellites, Dop };
constexpr int dataGroupCount = int(DataGroup::Dop) + 1;

// The groups a decoded report keeps current, one bit per DataGroup; 0 for a
// report that writes none of them (settings, versions, replies).
uint32_t groupsKeptCurrentBy(int reportId);

// When reports last came, for the whole link and for each group, and what
// the main window shows of it.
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
    // As the group's panels are marked: -1 not yet, 0 current, 1 greyed.
    std::array<int8_t, dataGroupCount> groupMarked = [] {
        std::array<int8_t, dataGroupCount> a;
        a.fill(int8_t(-1));
        return a;
    }();
};

// A report came, decoded (`decoded`: it showed something) or not: the link
// is fresh again, and so are the groups a decoded report keeps current.
void noteReportArrived(TForm_Main& form, int reportId, bool decoded, double now);

// Every tick while the port is open: after three seconds without a report
// the status strip says for how long. Each group's value panels are greyed
// once its own reports have not come for three seconds (their texts and
// colours stay), and every group while the port is lost; they come back
// with their reports.
void showDataAge(TForm_Main& form);

// The program starts without any report heard.
void resetDataAge();
