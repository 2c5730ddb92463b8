#pragma once

#include <array>
#include <bitset>
#include <cstdint>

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
