/*
 * Keeps samples of levels and of the fix in fixed-size rings, thinned to a minimum step for each
 * PRN and for the selections.
 */
#include "views/SignalHistory.h"

#include <limits>

namespace {
// 600 s at 0.5 s, plus one for both ends, makes 1201 samples.
constexpr std::size_t samplesPerSeries = std::size_t(historySeconds / SignalHistory::minimumStep) + 1;
// Minus infinity makes the first sample's wait infinite, so it is taken at any clock reading.
constexpr double never = -std::numeric_limits<double>::infinity();
} // namespace

SignalHistory::SignalHistory()
    : levels_(samplesPerSeries * satellitesAtOnce), selections_(samplesPerSeries)
{
    clear();
}

void SignalHistory::takeLevel(uint8_t prn, float level, bool inFix, double now)
{
    double& last = lastLevelAt_[prn];
    // A clock that went back (a replay started again) starts the series anew.
    if (now - last < minimumStep && now >= last)
        return;
    last = now;
    levels_.push({now, level, prn, inFix});
}

void SignalHistory::takeSelection(float pdop, int fixCount, double now)
{
    if (now - lastSelectionAt_ < minimumStep && now >= lastSelectionAt_)
        return;
    lastSelectionAt_ = now;
    selections_.push({now, pdop, fixCount});
}

void SignalHistory::clear()
{
    levels_.clear();
    selections_.clear();
    lastLevelAt_.fill(never);
    lastSelectionAt_ = never;
}
