/*
 * Holds the last report of each channel beside the latest list of PRNs in the fix. Reports,
 * selections and aging each update their own part, and the two are matched by PRN only when
 * inFix() is asked.
 */
#include "views/SatelliteSky.h"

#include <algorithm>

#include "protocol/Angles.h"

void SatelliteSky::take(const TrackingStatus& status, double now)
{
    const int c = status.channel;
    // Keeps a PRN on one channel at most. The status must come with a channel below 8, as
    // parseTrackingStatus ensures, because the index is not checked here.
    for (auto& other : channels_)
        if (other && other->prn == status.prn)
            other.reset();
    SkySatellite s;
    s.prn = status.prn;
    s.channel = c;
    s.level = status.signalLevel;
    s.azimuthDegrees = double(status.azimuth) * degreesPerRadian;
    s.elevationDegrees = double(status.elevation) * degreesPerRadian;
    s.heardAt = now;
    channels_[std::size_t(c)] = s;
    // Kept apart from the satellite, so it outlasts a reset by aging or by a move to another
    // channel.
    channelHeardAt_[std::size_t(c)] = now;
}

void SatelliteSky::select(const SatelliteSelection& selection)
{
    // The full count, even when the list is cut to 16 entries.
    fixCount_ = int(selection.prns.size());
    const std::size_t kept = std::min(selection.prns.size(), fix_.size());
    std::copy_n(selection.prns.begin(), kept, fix_.begin());
    // Clears what a longer earlier selection left behind; inFix() refuses PRN 0, so the filler
    // never matches.
    std::fill(fix_.begin() + std::ptrdiff_t(kept), fix_.end(), uint8_t(0));
    pdop_ = selection.pdop;
    selectionKnown_ = true;
}

void SatelliteSky::age(const ChannelAging& aging)
{
    for (int c = 0; c < channelCount; ++c)
        if (aging.channelAge[std::size_t(c)] <= 0)
            channels_[std::size_t(c)].reset();
}

bool SatelliteSky::inFix(uint8_t prn) const
{
    return prn != 0 && std::find(fix_.begin(), fix_.end(), prn) != fix_.end();
}
