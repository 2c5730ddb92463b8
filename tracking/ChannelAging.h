#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <limits>

#include "tracking/TrackingStatus.h"

// Per-channel countdowns that blank a channel's row when its tracking
// reports stop. 0 is idle: nothing to age.
struct ChannelAging {
    static constexpr int32_t reloadValue = 5; // passes

    std::array<int32_t, channelCount> channelAge{};

    // An accepted tracking report for `channel` (0-based).
    void reload(int channel);
    // One aging pass: counts every running countdown down and gives the
    // channels whose countdown has just run out (bit c is row c + 1). Their
    // rows are to be emptied and their satellite panel set back to clWindow.
    std::bitset<channelCount> pass();
};

// Aging passes paced by a clock instead of the polling tick: one a second of
// it. A replay ages its channels by the file's own time, so that a paused or
// ended replay keeps its rows and a fast one ages them as the receiver's
// seconds go by.
class AgingPace {
public:
    // The passes due once the clock reads `now`: none at its first reading,
    // then one for each whole second since; never more than a countdown
    // holds, since more change nothing more.
    int passesDue(double now);
    // The next reading is a first one again.
    void restart() { next_ = std::numeric_limits<double>::quiet_NaN(); }

private:
    double next_ = std::numeric_limits<double>::quiet_NaN();
};
