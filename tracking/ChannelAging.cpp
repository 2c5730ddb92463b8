/*
 * Counts down how long each channel has been silent, and works out how many such passes a clock
 * reading calls for.
 */
#include "tracking/ChannelAging.h"

#include <algorithm>
#include <cmath>

void ChannelAging::reload(int channel)
{
    if (channel >= 0 && channel < channelCount)
        channelAge[std::size_t(channel)] = reloadValue;
}

std::bitset<channelCount> ChannelAging::pass()
{
    std::bitset<channelCount> expired;
    for (int c = 0; c < channelCount; ++c) {
        int32_t& age = channelAge[std::size_t(c)];
        if (age <= 0)
            continue;
        --age;
        // Reported once only: after a reload to 5 the fifth pass gets here, and later passes skip
        // the idle 0.
        if (age == 0)
            expired.set(std::size_t(c));
    }
    return expired;
}

int AgingPace::passesDue(double now)
{
    if (std::isnan(next_))
        next_ = now + 1;
    // Bounds the loop after a jump: with next_ at 11 and now at 100 it starts from 94 and gives 7
    // passes, enough to run out a countdown of 5.
    next_ = std::max(next_, now - double(ChannelAging::reloadValue + 1));
    int passes = 0;
    for (; next_ <= now; next_ += 1)
        ++passes;
    return passes;
}
