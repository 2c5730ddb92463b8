#pragma once

#include "tracking/ChannelAging.h"

// The countdowns the tracking decoder reloads and the polling tick ages.
extern ChannelAging channelAging;

// One aging pass: empties the rows of channels that stopped reporting.
void ageChannels();
