#pragma once

#include <cstdint>
#include <string_view>

#include "reports/TrackFixes.h"

class OutputBuffer;

enum class TrackFormat { Gpx, Kml };

// Writes tracks for maps as their fixes come: GPX 1.1 (a track per stream,
// each point with its elevation and time, in segments), or KML 2.2 (a folder
// per stream with the path as a line per segment and placemarks at its start
// and end). Nothing is held but the first and last fix, and the first of the
// segment.
class TrackWriter {
public:
    TrackWriter(OutputBuffer& out, TrackFormat format, std::string_view creator);

    void beginTrack(std::string_view name);
    void point(const TrackPoint& p);
    void endTrack();
    // Closes the document; once, after the last track.
    void end();

    uint64_t points() const { return points_; } // of the track being written

private:
    void coordinates(const TrackPoint& p);
    void placemark(std::string_view name, const TrackPoint& p);
    void endLine();

    OutputBuffer& out_;
    TrackFormat format_;
    uint64_t points_ = 0;
    uint64_t segmentPoints_ = 0;
    TrackPoint first_;
    TrackPoint last_;
    TrackPoint segmentFirst_;
};

// `text` with &, <, > and " written as XML entities.
void putXmlText(OutputBuffer& out, std::string_view text);
