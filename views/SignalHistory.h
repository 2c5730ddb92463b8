#pragma once

#include <array>
#include <cstdint>

#include "views/Ring.h"

// The last ten minutes of the satellites' levels and of the fix, for the
// signal levels view. A report coming more often than twice a second adds
// nothing more: the curves need no more, and the room is fixed.
struct LevelSample {
    double t = 0; // view seconds
    float level = 0;
    uint8_t prn = 0;
    bool inFix = false;
};

struct SelectionSample {
    double t = 0;
    float pdop = 0;
    int fixCount = 0;
};

constexpr double historySeconds = 600.0;

class SignalHistory {
public:
    static constexpr double minimumStep = 0.5;        // s between two samples of one series
    static constexpr int satellitesAtOnce = 16;      // room for this many satellites sampled at the full rate

    SignalHistory();
    void takeLevel(uint8_t prn, float level, bool inFix, double now);
    void takeSelection(float pdop, int fixCount, double now);
    void clear();

    const Ring<LevelSample>& levels() const { return levels_; }
    const Ring<SelectionSample>& selections() const { return selections_; }

private:
    Ring<LevelSample> levels_;
    Ring<SelectionSample> selections_;
    std::array<double, 256> lastLevelAt_;
    double lastSelectionAt_;
};
