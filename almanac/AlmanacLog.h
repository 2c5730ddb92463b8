#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "almanac/AlmanacReply.h"

// The lines the almanac window logs. Each ends with "\r\n".

using AlmanacLogLine = std::array<char, 80>;

constexpr const char* almanacFileNotOpened = "Couldn't open almanac data file!\r\n";
constexpr const char* almanacFileNotWritten = "Couldn't write almanac data file!\r\n";
constexpr const char* almanacDownloadDone = "Almanac download complete.\r\n";
constexpr const char* almanacDownloadNothingSaved = "Almanac download failed: nothing saved.\r\n";
constexpr const char* almanacUploadDone = "System data load complete.\r\n";
constexpr const char* almanacUploadNothingLoaded = "System data load failed: nothing loaded.\r\n";
constexpr const char* almanacUploadNoBlock = "System data load failed: no almanac block in the file.\r\n";
constexpr const char* almanacNotRegularFile = "Not an almanac data file: a device, FIFO or folder, not a file!\r\n";
constexpr const char* almanacFileTooLarge = "Not an almanac data file: larger than 1 MiB!\r\n";
constexpr const char* almanacNotAvailable = "Data not available!\r\n";
constexpr const char* almanacNoAnswer = "No answer from the receiver!\r\n";
constexpr const char* almanacUnknownType = "Unknown data block type! \r\n";
constexpr const char* almanacEndOfBlockError = "End of block format error! \r\n";

// Download: the request of one block ("SV 5 almanac requested...").
AlmanacLogLine almanacRequestLine(uint8_t type, uint8_t prn);
// Download: what a matching reply means for its block: "   received,
// length = n", not available, or cut short (the length byte claims more data
// than the reply carries).
AlmanacLogLine almanacDownloadReplyLine(const AlmanacBlockReply& reply);
// Upload: the block about to be sent ("Almanac data for SV 05...").
AlmanacLogLine almanacAnnounceLine(uint8_t type, uint8_t prn);
// Upload: acknowledged (status 1) or rejected.
AlmanacLogLine almanacUploadReplyLine(const AlmanacBlockReply& reply);
// Upload: a block with more data than a 0x38 load carries is not sent.
AlmanacLogLine almanacBlockTooLongLine(int length);

// The last line of a transfer: "complete" only when every block went
// through; otherwise how many of them did, or that none did.
AlmanacLogLine almanacDownloadEndLine(int saved);
AlmanacLogLine almanacUploadEndLine(int loaded, int blocksInFile);

// What the program knows of the receiver's almanac as a download starts.
struct ReceiverAlmanacState {
    double secondsSinceColdReset = -1; // since a cold reset the program sent; below 0 for none
    bool reportedIncomplete = false;   // its last machine status: not complete and current
};

// A receiver collects a whole almanac from the sky in about 12.5 minutes
// after a cold start; a download this soon after a cold reset may find a
// block missing.
constexpr double almanacCollectionSeconds = 15 * 60;

// Why a download found a block not available, or got no answer, when the
// receiver has no complete almanac yet: lines for after the last one, or
// none when nothing says so.
std::string almanacIncompleteLines(const ReceiverAlmanacState& receiver);
