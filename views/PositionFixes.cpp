/*
 * Keeps a set of timed positions whose heights share one reference. take() drops unusable fixes,
 * has adopt() settle the reference and then stores the fix. The ring drops old entries by count,
 * not by age, so recent() applies the time limit when it is asked.
 */
#include "views/PositionFixes.h"

#include <cmath>

bool differ(const HeightReference& a, const HeightReference& b)
{
    using Height = HeightReference::Height;
    // Ellipsoid with datum -1 and Unknown with datum 5 do not differ, for instance, and adopt()
    // merges them. fromXyz has no unknown state, so it is compared every time.
    return a.fromXyz != b.fromXyz || (a.height != Height::Unknown && b.height != Height::Unknown && a.height != b.height)
           || (a.datum >= 0 && b.datum >= 0 && a.datum != b.datum);
}

void PositionFixes::adopt(const HeightReference& reference)
{
    if (differ(reference_, reference)) {
        fixes_.clear();
        reference_ = reference;
        return;
    }
    if (reference.height != HeightReference::Height::Unknown)
        reference_.height = reference.height;
    if (reference.datum >= 0)
        reference_.datum = reference.datum;
}

void PositionFixes::take(const Geodetic& at, double now, const HeightReference& reference)
{
    // One position that is not a number would spoil every figure of the hour.
    if (!fixing_ || !std::isfinite(at.latitude) || !std::isfinite(at.longitude) || !std::isfinite(at.altitude))
        return;
    // Before the push, because adopt() may empty the ring and would take the new fix with it.
    adopt(reference);
    fixes_.push({now, at});
}

void PositionFixes::referTo(const HeightReference& reference)
{
    if (!reference_.fromXyz || fixes_.size() == 0)
        adopt(reference);
}

std::vector<Geodetic> PositionFixes::recent(double now) const
{
    std::vector<Geodetic> out;
    out.reserve(fixes_.size());
    for (std::size_t i = 0; i < fixes_.size(); ++i) {
        const TimedFix& f = fixes_[i];
        // A fix exactly an hour old still counts; one timed later than `now` does not.
        if (now - f.t <= scatterSeconds && f.t <= now)
            out.push_back(f.at);
    }
    return out;
}
