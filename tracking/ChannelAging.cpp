#include "tracking/ChannelAging.h"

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
        if (age == 0)
            expired.set(std::size_t(c));
    }
    return expired;
}
