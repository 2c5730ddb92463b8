// skyvane32-decode: record files and raw captures as the windows would show
// them, one line per packet.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/BinaryStreams.h"
#include "reports/decode/ProfileCommand.h"
#include "reports/decode/RegularFile.h"
#include "reports/ReportLines.h"
#include "reports/ReportTable.h"
#include "reports/StreamDecoder.h"
#include "reports/TrackWriter.h"

namespace {

const char usage[] =
    "Usage: skyvane32-decode [--json] [--stats] [FILE...]\n"
    "  or:  skyvane32-decode --gpx|--kml [FILE...]\n"
    "  or:  skyvane32-decode --profile PROFILE\n"
    "Decode RNBX record files and raw captures: one line per packet with its\n"
    "offset, id, name and the texts the program's windows show for it.\n"
    "With no FILE, or when FILE is -, read standard input.\n"
    "\n"
    "  --json     JSON Lines: one object per packet, with its decoded values\n"
    "             and the text of each control (\"shown\")\n"
    "  --stats    print only a summary on standard error: bytes, packets per\n"
    "             id, bytes outside frames, frames cut short or overrun\n"
    "  --gpx      write the fixes as a track for maps, GPX 1.1: one track per\n"
    "             FILE, each point with its elevation and UTC time\n"
    "  --kml      the same as KML 2.2: the path as a line, with placemarks at\n"
    "             its start and end\n"
    "  --profile PROFILE\n"
    "             print a receiver profile (a .json file that the program's\n"
    "             Save Profile writes) as text: each setting, its bytes and\n"
    "             its fields; a damaged profile is refused with PROFILE:LINE:\n"
    "             and the reason on standard error\n"
    "  --help     show this text\n"
    "  --version  show the version\n"
    "\n"
    "A track takes the position reports (0x4A and 0x84; 0x42 and 0x83 turned\n"
    "into latitude, longitude and height) and dates them with the week and\n"
    "UTC offset of the GPS time reports (0x41). Fixes without a valid time\n"
    "(the receiver had none yet, a GPS-UTC offset outside 0 to 60 s, a week\n"
    "after 8191) or a valid position (a height outside -1000 to 100000 m)\n"
    "are skipped. Where the time runs backwards or leaps more than an hour\n"
    "ahead (files joined, say), the fixes wait for the next time report and\n"
    "start a new segment. Standard error says, for each\n"
    "FILE, how many points the track has and how many fixes were skipped.\n"
    "Heights and coordinates are written as reported, in the receiver's datum.\n"
    "\n"
    "A FILE or PROFILE must be a regular file: a pipe or a device is refused\n"
    "(a FILE may come through standard input instead).\n"
    "\n"
    "Exit status: 0, or 1 when a file could not be read or is no regular file,\n"
    "a profile is damaged, or standard output or standard error could not be\n"
    "written.\n";

// Gpx and Kml run through trackStream, the others through decodeStream. Text stands until an
// option changes it.
enum class Mode { Text, Json, Stats, Gpx, Kml };

// 0 when everything written to `stream` has reached it, else why not;
// `earlier` is a failure already seen while writing.
int writeError(std::FILE* stream, int earlier)
{
    // Cleared so that a reason left by some earlier call is not taken for the flush's own.
    errno = 0;
    // Flushed even when `earlier` is set, so that what is still buffered gets its chance to be
    // written.
    const bool flushed = std::fflush(stream) == 0;
    if (earlier != 0)
        return earlier;
    if (flushed && !std::ferror(stream))
        return 0;
    // An older write may have set the error flag while this flush succeeds; errno is then still 0,
    // and EIO stands in so that a failure does not come back as 0.
    return errno ? errno : EIO;
}

// Output that cannot be written ends the run: saying so is all that is left,
// on standard error if that still takes it.
int outputFailed(const char* what, int error)
{
    std::fprintf(stderr, "skyvane32-decode: %s: %s\n", what, std::strerror(error));
    return 1;
}

// For --help and --version, which write through stdio and not through an OutputBuffer, so there is
// no earlier error to pass on.
int endWithStandardOutput()
{
    const int error = writeError(stdout, 0);
    return error ? outputFailed("standard output", error) : 0;
}

// The next piece of `in`; where reading fails, `error` takes the reason as
// the failed read left it.
std::size_t readPiece(std::FILE* in, uint8_t* piece, std::size_t size, int& error)
{
    errno = 0;
    const std::size_t n = std::fread(piece, 1, size, in);
    // A short count is also what the end of the file gives; only ferror tells the two apart. The
    // first reason is kept, and the bytes read before the failure are still returned for decoding.
    if (n < size && std::ferror(in) && error == 0)
        error = errno ? errno : EIO;
    return n;
}

// Tallies added up over all the files; main prints them only for --stats.
struct Counts {
    uint64_t unknown = 0;
    uint64_t shortReports = 0;
};

// Decodes one stream into `out`; 0, or why reading it failed.
int decodeStream(std::FILE* in, Mode mode, OutputBuffer& out, StreamStats& total, Counts& counts)
{
    // New for each stream, so an unfinished frame or the state left by one file does not reach
    // into the next. The totals and counts come from the caller and go on adding up.
    StreamDecoder decoder;
    ReportState state;
    static ReportOutput shown; // large; one for the run
    // 64 KiB kept off the stack. Being static, it and `shown` rule out decoding two streams at
    // once.
    static uint8_t chunk[1 << 16];
    auto onPacket = [&](uint64_t offset, int id, const uint8_t* payload, int length) {
        // Statistics need the kind of report and its length only, so nothing is decoded or
        // written. A payload shorter than the kind's layoutLength counts as short, an id without a
        // kind as unknown.
        if (mode == Mode::Stats) {
            const ReportKind* kind = findReportKind(id, payload, length);
            if (!kind)
                ++counts.unknown;
            else if (length < kind->layoutLength)
                ++counts.shortReports;
            return;
        }
        // Changes `state` as well as `shown`, so the packets have to pass through here in the
        // order of the stream.
        decodeReport(state, id, payload, length, shown);
        if (shown.status == ReportStatus::Unknown)
            ++counts.unknown;
        else if (shown.status == ReportStatus::Short)
            ++counts.shortReports;
        const PacketLine line{offset, id, payload, length};
        if (mode == Mode::Json)
            writeJsonLine(out, line, shown);
        else
            writeTextLine(out, line, shown);
    };
    std::size_t n;
    int readError = 0;
    // good() is asked first, so nothing more is read once the output has failed. A piece cut short
    // by a read error is still fed, and the loop ends when a read gives nothing.
    while (out.good() && (n = readPiece(in, chunk, sizeof chunk, readError)) > 0)
        decoder.feed(chunk, n, onPacket);
    // Comes before stats() is read: only here does the decoder learn that no more bytes follow.
    decoder.finish();
    const StreamStats& s = decoder.stats();
    total.bytes += s.bytes;
    total.packets += s.packets;
    for (std::size_t i = 0; i < s.packetsPerId.size(); ++i)
        total.packetsPerId[i] += s.packetsPerId[i];
    total.bytesOutsideFrames += s.bytesOutsideFrames;
    total.framesCutShort += s.framesCutShort;
    total.framesOverrun += s.framesOverrun;
    return readError;
}

// Reads one stream into `track`; 0, or why reading it failed. Says on
// standard error what the track holds.
int trackStream(std::FILE* in, const std::string& name, TrackWriter& track, OutputBuffer& out)
{
    static uint8_t chunk[1 << 16];
    StreamDecoder decoder;
    TrackFixes fixes;
    // One report may yield no point, one or several. The list is emptied after each packet so that
    // no point is written twice, and its memory is used again.
    std::vector<TrackPoint> dated;
    // The track is named by the file, as a map lists it.
    const std::size_t slash = name.find_last_of("/\\");
    // Both kinds of separator count: "logs/a.bin" gives "a.bin". A name without one, such as
    // "standard input", is taken whole.
    track.beginTrack(slash == std::string::npos ? name : name.substr(slash + 1));
    auto onPacket = [&](uint64_t, int id, const uint8_t* payload, int length) {
        fixes.take(parseReport(id, payload, length), dated);
        for (const TrackPoint& p : dated)
            track.point(p);
        dated.clear();
    };
    std::size_t n;
    int readError = 0;
    while (out.good() && (n = readPiece(in, chunk, sizeof chunk, readError)) > 0)
        decoder.feed(chunk, n, onPacket);
    decoder.finish();
    // After the decoder, whose packets feed the fixes, and before the skipped counts are read
    // below.
    fixes.finish();
    track.endTrack();
    // points() is read after endTrack, so TrackWriter has to keep its count until the next track
    // begins.
    std::fprintf(stderr, "skyvane32-decode: %s: %llu %s in the track; %llu fixes skipped without a valid time",
                 name.c_str(), static_cast<unsigned long long>(track.points()), track.points() == 1 ? "point" : "points",
                 static_cast<unsigned long long>(fixes.skippedWithoutTime()));
    if (fixes.skippedWithoutPosition() > 0)
        std::fprintf(stderr, ", %llu without a valid position",
                     static_cast<unsigned long long>(fixes.skippedWithoutPosition()));
    std::fputs("\n", stderr);
    return readError;
}

} // namespace

int main(int argc, char** argv)
{
    // Before the first byte passes: on Windows, text mode would change line ends and take a 0x1A
    // byte for the end of the input.
    useBinaryStandardStreams();
    Mode mode = Mode::Text;
    std::vector<std::string> files;
    bool optionsEnd = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // The arguments are taken from left to right, and the first --help or --version ends the
        // run; whatever follows it is not looked at.
        if (!optionsEnd && a == "--help") {
            std::fputs(usage, stdout);
            return endWithStandardOutput();
        }
        if (!optionsEnd && a == "--version") {
            std::puts("skyvane32-decode " SKYVANE_VERSION);
            return endWithStandardOutput();
        }
        if (!optionsEnd && a == "--profile") {
            // Both tests are needed. With "--json --profile" argc is 3, but i is 2 and no file
            // follows; with "--profile a b" a file follows, but argc is 4.
            if (i + 1 >= argc || argc != 3) {
                std::fprintf(stderr, "skyvane32-decode: --profile takes one file and nothing else (see --help)\n");
                // 2 is kept for a command line that cannot be used; files and output that fail
                // give 1.
                return 2;
            }
            // printProfile does not look at whether its text was written, so standard output is
            // tested here, and a failure there goes before the status.
            const int status = printProfile(argv[i + 1]);
            const int error = writeError(stdout, 0);
            return error ? outputFailed("standard output", error) : status;
        }
        if (!optionsEnd && (a == "--json" || a == "--stats" || a == "--gpx" || a == "--kml")) {
            // A track is an output of its own; --stats over --json as before.
            const bool wantsTrack = a == "--gpx" || a == "--kml";
            // Once a track is chosen any further output option is refused, even the same one
            // again. "--json --gpx" fails because the mode is no longer Text, while --stats and
            // --json together end as Stats in either order.
            if (mode == Mode::Gpx || mode == Mode::Kml || (wantsTrack && mode != Mode::Text)) {
                std::fprintf(stderr, "skyvane32-decode: %s cannot be combined with the other outputs (see --help)\n", a.c_str());
                return 2;
            }
            if (wantsTrack)
                mode = a == "--gpx" ? Mode::Gpx : Mode::Kml;
            else if (a == "--stats")
                mode = Mode::Stats;
            else if (mode != Mode::Stats)
                mode = Mode::Json;
        } else if (!optionsEnd && a == "--") {
            // From here on "--json" is a file name too. "-" still means standard input, as the
            // name is compared later; a file called that has to be given as "./-".
            optionsEnd = true;
        } else if (!optionsEnd && a.size() > 1 && a[0] == '-') {
            // A lone "-" does not come here, since the condition asks for more than one character;
            // it goes to the files.
            std::fprintf(stderr, "skyvane32-decode: unknown option %s (see --help)\n", a.c_str());
            return 2;
        } else {
            files.push_back(a);
        }
    }
    if (files.empty())
        files.push_back("-");

    OutputBuffer out(stdout);
    // Stays empty unless a track was asked for, and that alone chooses the function for each file
    // below. The writer keeps a reference to `out`, which therefore has to be declared before it.
    std::optional<TrackWriter> track;
    if (mode == Mode::Gpx || mode == Mode::Kml)
        track.emplace(out, mode == Mode::Gpx ? TrackFormat::Gpx : TrackFormat::Kml, "skyvane32-decode " SKYVANE_VERSION);
    StreamStats total;
    Counts counts;
    int status = 0;
    for (const std::string& name : files) {
        // Further files would be read for nothing; the reason is reported after the loop.
        if (!out.good())
            break;
        const bool standardInput = name == "-";
        std::string why;
        std::FILE* in = standardInput ? stdin : openRegularFile(name.c_str(), why);
        if (!in) {
            // Hands over what earlier files gave before the message about this one. The run goes
            // on with the next file, and status keeps the 1.
            out.flush();
            std::fprintf(stderr, "skyvane32-decode: %s: %s\n", name.c_str(), why.c_str());
            status = 1;
            continue;
        }
        // One TrackWriter serves all the files: they become tracks of a single document, each
        // named after its file.
        const int readError = track ? trackStream(in, standardInput ? "standard input" : name, *track, out)
                                    : decodeStream(in, mode, out, total, counts);
        if (readError) {
            out.flush();
            std::fprintf(stderr, "skyvane32-decode: %s: %s\n", standardInput ? "standard input" : name.c_str(),
                         std::strerror(readError));
            status = 1;
        }
        // Standard input was not opened here and is left open.
        if (!standardInput)
            std::fclose(in);
    }
    // Also when some files could not be read, so that the tracks already written still get the
    // document's closing part.
    if (track)
        track->end();
    // First our own buffer into stdio's, then writeError flushes that one; the other way round the
    // last bytes would not be tested. out.error() brings in a failure seen during the loop.
    out.flush();
    if (const int error = writeError(stdout, out.error()))
        return outputFailed("standard output", error);
    if (mode == Mode::Stats) {
        OutputBuffer err(stderr);
        writeStats(err, total);
        err.put("unknown reports: ");
        err.putUnsigned(counts.unknown);
        err.put("\nreports shorter than their layout: ");
        err.putUnsigned(counts.shortReports);
        err.put('\n');
        err.flush();
        if (const int error = writeError(stderr, err.error()))
            return outputFailed("standard error", error);
    }
    // A line standard error did not take (a track's count): there is no
    // place left to say so.
    if (std::ferror(stderr))
        return 1;
    // 1 when any file failed, even though the others were decoded.
    return status;
}
