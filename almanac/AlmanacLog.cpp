/*
 * Builds the log lines of both transfers. Fixed or single-number lines go into an 80-character
 * array returned by value, so a caller may use data() only while that array lives. The longer
 * explanation of an incomplete almanac does not fit there and is a string. Nothing here logs or
 * keeps state; the choice of line rests on the arguments alone.
 */
#include "almanac/AlmanacLog.h"

#include <charconv>
#include <cstdio>

#include "almanac/AlmanacFile.h"
#include "config/Commands.h"

namespace {

AlmanacLogLine text(const char* line)
{
    AlmanacLogLine out{};
    // Going through %s keeps a percent sign in the line literal. At most 79 characters fit before
    // the terminator; a longer line would be cut.
    std::snprintf(out.data(), out.size(), "%s", line);
    return out;
}

} // namespace

AlmanacLogLine almanacRequestLine(uint8_t type, uint8_t prn)
{
    AlmanacLogLine out{};
    switch (type) {
    case 3: return text("Almanac health page, t_oa, wn_oa requested...\r\n");
    case 4: return text("Ionospheric data requested...\r\n");
    case 5: return text("UTC time data requested...\r\n");
    default:
        std::snprintf(out.data(), out.size(), "SV %d almanac requested...\r\n", prn);
        return out;
    }
}

AlmanacLogLine almanacDownloadReplyLine(const AlmanacBlockReply& reply)
{
    AlmanacLogLine out{};
    // Status is tested first, since the length means nothing when no block follows.
    if (reply.status != almanacBlockFollows)
        return text(almanacNotAvailable);
    // A length byte of 30 with 20 bytes present logs "length = 30, 20 bytes received".
    if (reply.carried < reply.length)
        std::snprintf(out.data(), out.size(), "   cut short: length = %d, %d bytes received!\r\n", reply.length,
                      reply.carried);
    else
        std::snprintf(out.data(), out.size(), "   received, length = %d\r\n", reply.length);
    return out;
}

AlmanacLogLine almanacAnnounceLine(uint8_t type, uint8_t prn)
{
    AlmanacLogLine out{};
    switch (type) {
    case 1: std::snprintf(out.data(), out.size(), "Almanac raw for SV %02d...\r\n", prn); return out;
    case 2: std::snprintf(out.data(), out.size(), "Almanac data for SV %02d...\r\n", prn); return out;
    case 3: return text("Almanac health page, t_oa, wn_oa... \r\n");
    case 4: return text("Ionosphere data... \r\n");
    case 5: return text("UTC time correction data... \r\n");
    default: return text(almanacUnknownType);
    }
}

AlmanacLogLine almanacUploadReplyLine(const AlmanacBlockReply& reply)
{
    return text(reply.status == almanacBlockAccepted ? "   Data block acknowledged\r\n" : "   Data block rejected\r\n");
}

AlmanacLogLine almanacBlockTooLongLine(int length)
{
    AlmanacLogLine out{};
    std::snprintf(out.data(), out.size(), "   Data block not sent: %d bytes, at most %d fit!\r\n", length,
                  maxAlmanacData);
    return out;
}

AlmanacLogLine almanacDownloadEndLine(int saved)
{
    // Only the full 35 counts as complete; 34 gives "34 of 35 blocks saved".
    if (saved == almanacBlockCount)
        return text(almanacDownloadDone);
    if (saved <= 0)
        return text(almanacDownloadNothingSaved);
    AlmanacLogLine out{};
    std::snprintf(out.data(), out.size(), "Almanac download incomplete: %d of %d blocks saved.\r\n", saved,
                  almanacBlockCount);
    return out;
}

AlmanacLogLine almanacUploadEndLine(int loaded, int blocksInFile)
{
    // Must come first: with no blocks in the file, loaded is 0 as well, and the later tests would
    // give the wrong reason or even "complete".
    if (blocksInFile <= 0)
        return text(almanacUploadNoBlock);
    if (loaded <= 0)
        return text(almanacUploadNothingLoaded);
    if (loaded == blocksInFile)
        return text(almanacUploadDone);
    AlmanacLogLine out{};
    std::snprintf(out.data(), out.size(), "System data load incomplete: %d of %d blocks loaded.\r\n", loaded,
                  blocksInFile);
    return out;
}

std::string almanacIncompleteLines(const ReceiverAlmanacState& receiver)
{
    const double since = receiver.secondsSinceColdReset;
    // A negative value means no cold reset was sent. The window is 900 seconds, a little longer
    // than the 12.5 minutes named in the text.
    if (since >= 0 && since < almanacCollectionSeconds) {
        std::string out = "The receiver has no complete almanac yet.\r\nA cold reset was sent ";
        // Whole minutes, rounded down: 59 seconds gives "less than a minute", 119 gives "1
        // minute", 899 gives "14 minutes". The window keeps this to two digits, well within the
        // buffer.
        const long minutes = long(since / 60);
        if (minutes < 1) {
            out += "less than a minute";
        } else {
            char digits[8];
            const auto r = std::to_chars(digits, digits + sizeof digits, minutes);
            out.append(digits, r.ptr);
            out += minutes == 1 ? " minute" : " minutes";
        }
        out += " ago; after one it needs about 12.5 minutes of open sky to collect the almanac. "
               "Download again after that.\r\n";
        return out;
    }
    // Also reached when a cold reset is 15 minutes old or more, so the receiver's own report still
    // counts then.
    if (receiver.reportedIncomplete)
        return "The receiver reports its almanac is not yet complete.\r\nAfter a cold start it needs about 12.5 "
               "minutes of open sky to collect the almanac. Download again after that.\r\n";
    // Empty tells the caller to log nothing.
    return {};
}
