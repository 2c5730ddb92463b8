#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "tracking/ChannelAging.h"
#include "tracking/SatelliteSelection.h"
#include "tracking/TrackingStatus.h"

// A satellite as the views draw it: the last tracking report for it.
struct SkySatellite {
    uint8_t prn = 0;
    int channel = 0;                                // 0-based
    float level = 0;                                // AMU
    double azimuthDegrees = 0, elevationDegrees = 0; // as the tracking window turns radians into degrees
    double heardAt = 0;                             // view seconds of its last report
};

// The satellites the tracking rows hold, and which of them are in the fix.
// A satellite heard on a new channel leaves its old one at once; a channel
// whose rows channel aging empties loses its satellite with them.
class SatelliteSky {
public:
    static constexpr int fixListRoom = 16; // bits 4-7 of the selection count up to 15

    void take(const TrackingStatus& status, double now);
    void select(const SatelliteSelection& selection);
    void age(const ChannelAging& aging);

    const std::array<std::optional<SkySatellite>, channelCount>& channels() const { return channels_; }
    // When a tracking report last came for each channel, whichever satellite
    // it named; -1 never.
    double channelHeardAt(int channel) const { return channelHeardAt_[std::size_t(channel)]; }
    // From the last satellite selection; PRN 0 is never in the fix.
    bool inFix(uint8_t prn) const;
    int fixCount() const { return fixCount_; }
    float pdop() const { return pdop_; }
    bool selectionKnown() const { return selectionKnown_; }

private:
    std::array<std::optional<SkySatellite>, channelCount> channels_{};
    std::array<double, channelCount> channelHeardAt_ = {-1, -1, -1, -1, -1, -1, -1, -1};
    std::array<uint8_t, fixListRoom> fix_{};
    int fixCount_ = 0;
    float pdop_ = 0;
    bool selectionKnown_ = false;
};
