#pragma once

#include <cstdint>
#include <vector>

#include "navigation/Geodesy.h"
#include "views/Ring.h"

// What the heights of a set of fixes are measured from. The receiver
// reports latitude, longitude and height in its datum, above the ellipsoid or
// above mean sea level as its I/O options say; XYZ positions are turned into
// heights above the WGS-84 ellipsoid here. Heights of two references differ
// by tens of metres: one set never mixes them.
struct HeightReference {
    enum class Height : uint8_t { Unknown, Ellipsoid, SeaLevel };
    Height height = Height::Unknown;
    int datum = -1;       // the receiver's datum index; -1 not known
    bool fromXyz = false; // turned from XYZ here: the WGS-84 ellipsoid
    bool operator==(const HeightReference&) const = default;
};

// Two references that cannot be the same; one not known yet is taken to be
// the other.
bool differ(const HeightReference& a, const HeightReference& b);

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
    // A fix whose heights are of another reference than the set's starts a
    // new set.
    void take(const Geodetic& at, double now, const HeightReference& reference = {});
    // The reference the receiver now reports in: a set of another starts
    // anew, as the next fix would. An XYZ set is left to its next fix.
    void referTo(const HeightReference& reference);
    // The reference of the set's heights, as far as it is known.
    const HeightReference& reference() const { return reference_; }
    // From the receiver's health: fixes reported while it is not doing
    // position fixes are old or made up, and are left out.
    void setFixing(bool fixing) { fixing_ = fixing; }
    bool fixing() const { return fixing_; }
    void clear() { fixes_.clear(); }

    // The fixes of the hour before `now`, oldest first.
    std::vector<Geodetic> recent(double now) const;
    std::size_t size() const { return fixes_.size(); }

private:
    // The set starts anew in `reference`, or learns what was not known of it.
    void adopt(const HeightReference& reference);

    Ring<TimedFix> fixes_;
    bool fixing_ = true;
    HeightReference reference_;
};
