#include "views/PositionFixes.h"

#include <cmath>

void PositionFixes::take(const Geodetic& at, double now)
{
    // One position that is not a number would spoil every figure of the hour.
    if (!fixing_ || !std::isfinite(at.latitude) || !std::isfinite(at.longitude) || !std::isfinite(at.altitude))
        return;
    fixes_.push({now, at});
}

std::vector<Geodetic> PositionFixes::recent(double now) const
{
    std::vector<Geodetic> out;
    out.reserve(fixes_.size());
    for (std::size_t i = 0; i < fixes_.size(); ++i) {
        const TimedFix& f = fixes_[i];
        if (now - f.t <= scatterSeconds && f.t <= now)
            out.push_back(f.at);
    }
    return out;
}
