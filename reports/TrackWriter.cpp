/*
 * Writes dated track points as a GPX or KML document, straight into an output buffer as they
 * arrive. The constructor writes the document's head; each track then needs beginTrack, its points
 * and endTrack, and a last call to end closes the root element. Point counts for the track and for
 * the current segment decide when a segment or line is opened and closed. For KML, a few points
 * are also kept back, for the start of a line and for the markers at the end of a track.
 */
#include "reports/TrackWriter.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "reports/OutputBuffer.h"

namespace {

// Schema checkers take decimals of at most this many digits (libxml2 does),
// a leading 0 before the point not counted.
constexpr int mostDigits = 24;

// Skips the lone 0 before the point, with its sign: "-0.25" counts 2 digits, "10.5" counts 3.
int digitsIn(std::string_view text)
{
    const std::size_t start = text.starts_with("0.") ? 1 : text.starts_with("-0.") ? 2 : 0;
    return int(std::count_if(text.begin() + std::ptrdiff_t(start), text.end(),
                             [](char c) { return c >= '0' && c <= '9'; }));
}

// The shortest text that reads back as the same double, never with an
// exponent: the schemas take plain decimals only. Coordinates and heights
// far below a micrometre are rounded there to fit mostDigits.
void putDecimal(OutputBuffer& out, double value)
{
    // Room for any finite double in fixed form, the tiniest of which run to well over 300
    // characters, so the result's error code is not looked at.
    char text[400];
    auto r = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    std::string_view written(text, std::size_t(r.ptr - text));
    const int digits = digitsIn(written);
    if (digits > mostDigits) {
        // Digits before the point, the lone 0 not counted. A number with nine zeros after "0." and
        // 17 significant digits has 26 digits and whole 0, so it is written again with 24
        // decimals.
        const int whole = digits - int(written.size() - written.find('.') - 1);
        r = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, std::max(0, mostDigits - whole));
        written = std::string_view(text, std::size_t(r.ptr - text));
        // A fixed precision pads with zeros. A value such as -1e-30 rounds to all zeros and
        // shrinks here to "-0", which then loses its sign.
        while (written.ends_with('0'))
            written.remove_suffix(1);
        if (written.ends_with('.'))
            written.remove_suffix(1);
        if (written == "-0")
            written = "0";
    }
    out.put(written);
}

void putTime(OutputBuffer& out, int64_t utcMilliseconds)
{
    // The returned view points into this array, so the array must live until the text is put.
    std::array<char, 32> text;
    out.put(utcTimeText(text, utcMilliseconds));
}

} // namespace

// Fit for element content and for attributes in double quotes; a single quote passes unchanged, so
// do not use it inside single-quoted attributes. Bytes of UTF-8 characters pass through as they
// are.
void putXmlText(OutputBuffer& out, std::string_view text)
{
    for (const char c : text) {
        switch (c) {
        case '&': out.put("&amp;"); break;
        case '<': out.put("&lt;"); break;
        case '>': out.put("&gt;"); break;
        case '"': out.put("&quot;"); break;
        default: out.put(c); break;
        }
    }
}

TrackWriter::TrackWriter(OutputBuffer& out, TrackFormat format, std::string_view creator)
    : out_(out), format_(format)
{
    out_.put("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    if (format_ == TrackFormat::Gpx) {
        // The namespace and the schema's place are the format's own names.
        out_.put("<gpx version=\"1.1\" creator=\"");
        putXmlText(out_, creator);
        out_.put("\" xmlns=\"http://www.topografix.com/GPX/1/1\""
                 " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
                 " xsi:schemaLocation=\"http://www.topografix.com/GPX/1/1 http://www.topografix.com/GPX/1/1/gpx.xsd\">\n");
    } else {
        out_.put("<kml xmlns=\"http://www.opengis.net/kml/2.2\">\n<Document>\n<name>");
        putXmlText(out_, creator);
        out_.put("</name>\n");
    }
}

void TrackWriter::beginTrack(std::string_view name)
{
    // With points_ at zero, the first point of this track replaces the first_ and last_ left by
    // the one before.
    points_ = 0;
    segmentPoints_ = 0;
    if (format_ == TrackFormat::Gpx) {
        out_.put(" <trk>\n  <name>");
        putXmlText(out_, name);
        out_.put("</name>\n  <trkseg>\n");
    } else {
        out_.put("<Folder>\n <name>");
        putXmlText(out_, name);
        out_.put("</name>\n");
    }
}

// KML wants longitude before latitude, the reverse of the order in which point writes the GPX
// attributes.
void TrackWriter::coordinates(const TrackPoint& p)
{
    putDecimal(out_, p.longitude);
    out_.put(',');
    putDecimal(out_, p.latitude);
    out_.put(',');
    putDecimal(out_, p.altitude);
}

void TrackWriter::point(const TrackPoint& p)
{
    // beginTrack has already opened a segment, so a break on the track's first point is ignored;
    // it would leave an empty segment. endLine reads segmentPoints_, so the reset must come after
    // it.
    if (p.startsSegment && points_ > 0) {
        if (format_ == TrackFormat::Gpx)
            out_.put("  </trkseg>\n  <trkseg>\n");
        else
            endLine();
        segmentPoints_ = 0;
    }
    ++points_;
    ++segmentPoints_;
    if (format_ == TrackFormat::Gpx) {
        out_.put("   <trkpt lat=\"");
        putDecimal(out_, p.latitude);
        out_.put("\" lon=\"");
        putDecimal(out_, p.longitude);
        out_.put("\"><ele>");
        putDecimal(out_, p.altitude);
        out_.put("</ele><time>");
        putTime(out_, p.utcMilliseconds);
        out_.put("</time></trkpt>\n");
    } else {
        // A line needs two points: it opens with the second.
        if (segmentPoints_ == 2) {
            // Of three points, the first writes nothing, the second writes this opening, the kept
            // first point and itself, and the third just itself.
            out_.put(" <Placemark>\n  <name>Track</name>\n  <LineString>\n   <tessellate>1</tessellate>\n   <coordinates>\n");
            coordinates(segmentFirst_);
            out_.put('\n');
        }
        if (segmentPoints_ >= 2) {
            coordinates(p);
            out_.put('\n');
        }
    }
    if (points_ == 1)
        first_ = p;
    if (segmentPoints_ == 1)
        segmentFirst_ = p;
    last_ = p;
}

void TrackWriter::endLine()
{
    // A segment of one point never opened a line, so there is nothing to close.
    if (segmentPoints_ >= 2)
        out_.put("   </coordinates>\n  </LineString>\n </Placemark>\n");
}

void TrackWriter::placemark(std::string_view name, const TrackPoint& p)
{
    out_.put(" <Placemark>\n  <name>");
    // Put without escaping, so the name must hold no markup characters; endTrack passes plain
    // words.
    out_.put(name);
    out_.put("</name>\n  <TimeStamp><when>");
    putTime(out_, p.utcMilliseconds);
    out_.put("</when></TimeStamp>\n  <Point><coordinates>");
    coordinates(p);
    out_.put("</coordinates></Point>\n </Placemark>\n");
}

void TrackWriter::endTrack()
{
    if (format_ == TrackFormat::Gpx) {
        out_.put("  </trkseg>\n </trk>\n");
        return;
    }
    endLine();
    // A track of one point gets both markers at the same place; an empty one gets none, as first_
    // and last_ are not its own.
    if (points_ >= 1) {
        placemark("Start", first_);
        placemark("End", last_);
    }
    out_.put("</Folder>\n");
}

void TrackWriter::end()
{
    out_.put(format_ == TrackFormat::Gpx ? "</gpx>\n" : "</Document>\n</kml>\n");
}
