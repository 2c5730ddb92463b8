#pragma once

// Initialize > "&Upload Almanac...": the blocks of an almanac data file into
// the receiver, one 0x38 load and its 0x58 answer at a time.

// 1 when the file was opened and read to its end or to its first bad block;
// 0 when cancelled, or the file could not be opened or is no almanac file (a
// device, a FIFO, more than 1 MiB). The last line logged says how many blocks
// the receiver took.
int uploadAlmanac();
// Reads, sends and waits for the answer to the next block of the open file;
// 0 at the end of the file, at a bad block and when the receiver does not
// answer.
int loadNextBlock();
