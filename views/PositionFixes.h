#pragma once

#include <vector>

#include "navigation/Geodesy.h"
#include "views/Ring.h"

struct TimedFix {
    double t = 0; // view seconds
    Geodetic at;
};

constexpr double scatterSeconds = 3600.0;

// The fixes of the last hour for the position scatter, taken only while the
// receiver says it is doing position fixes (or has not said otherwise).
class PositionFixes {
public:
    // An hour of fixes at up to five a second; beyond, the oldest go first.
    static constexpr std::size_t room = 5 * 3600;

    PositionFixes() : fixes_(room) {}
    void take(const Geodetic& at, double now);
    // From the receiver's health: fixes reported while it is not doing
    // position fixes are old or made up, and are left out.
    void setFixing(bool fixing) { fixing_ = fixing; }
    bool fixing() const { return fixing_; }
    void clear() { fixes_.clear(); }

    // The fixes of the hour before `now`, oldest first.
    std::vector<Geodetic> recent(double now) const;
    std::size_t size() const { return fixes_.size(); }

private:
    Ring<TimedFix> fixes_;
    bool fixing_ = true;
};
