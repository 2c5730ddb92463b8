#pragma once

#include <cstdint>
#include <istream>

// The almanac data file: two zero bytes, then blocks back to back, each
// 0x82, data type, the satellite only for types 1 and 2, length n, n data
// bytes, 0x83. No header, count or checksum; the length, not a marker, says
// where the data end, so data may hold 0x82 and 0x83.

constexpr uint8_t almanacBlockStart = 0x82;
constexpr uint8_t almanacBlockEnd = 0x83;
// Health page, 32 satellites, ionosphere, UTC.
constexpr int almanacBlockCount = 35;
// The largest block in the file: marker, type, satellite, length, 255 data, marker.
constexpr int maxAlmanacBlockSize = 5 + 255;

struct AlmanacFileBlock {
    uint8_t type = 0;   // 1 raw almanac, 2 almanac, 3 health page, 4 ionosphere, 5 UTC
    uint8_t prn = 0;    // 1 to 32 for types 1 and 2, 0 for the others
    uint8_t length = 0;
    uint8_t data[255] = {};
};

enum class AlmanacRead {
    Ok,
    End,          // no further start marker: the normal end of the file
    CutShort,     // the file ends inside a block
    BadPrn,       // type 1 or 2 with a satellite outside 1 to 32
    BadType,      // a type other than 1 to 5
    BadEndMarker, // the byte after the data is not 0x83
};

// True for the types that carry a satellite number.
bool carriesPrn(uint8_t type);

// Reading is split in two so the upload can announce a block before its data
// are read. The header skips to the next start marker, then takes the type
// and, for types 1 and 2, the satellite.
AlmanacRead readAlmanacBlockHeader(std::istream& in, AlmanacFileBlock& block);
// The length, the data and the end marker of the block whose header was read.
AlmanacRead readAlmanacBlockBody(std::istream& in, AlmanacFileBlock& block);
AlmanacRead readAlmanacBlock(std::istream& in, AlmanacFileBlock& block);

// Blocks the reading of a whole file goes through: the complete ones, and
// whether a bad or cut-short block stopped it.
struct AlmanacFileCount {
    int blocks = 0;
    bool stoppedEarly = false;
};
AlmanacFileCount countAlmanacBlocks(std::istream& in);

// The filter of the almanac file dialogs.
constexpr const char* almanacFileFilter = "Data Files (*.dat)|*.dat|All Files (*.*)|*.*";

// The two zero bytes a file starts with.
constexpr char almanacFileStart[2] = {0, 0};
// One block into `out` (at least maxAlmanacBlockSize bytes); its size.
int encodeAlmanacBlock(uint8_t type, uint8_t prn, uint8_t length, const uint8_t* data, uint8_t* out);
